// Helpers of the drawing view's tests: pixels of the drawing area, the pixel of a hole under the
// current view, the view's scale and positions, diameters in the diameter grid.
#pragma once

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "TestUtil.h"

#include <QPoint>

class PohledTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;

    // Outside the image: a value that is no colour, so a test looking in the wrong place fails.
    TColor Px(int x, int y) const {
        const QImage& img = f->PaintBox->Image();
        if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0xffffffffu;
        return f->PaintBox->Canvas().Pixel(x, y);
    }
    TColor Px(QPoint p) const { return Px(p.x(), p.y()); }
    int W() const { return f->PaintBox->Width(); }
    int H() const { return f->PaintBox->Height(); }
    int S() const { return f->Meritko->Position(); }
    int PosX() const { return f->ScrollBarX->Position(); }
    int PosY() const { return f->ScrollBarY->Position(); }

    // Resizes the window as a user does; the drawing area is 145 pixels narrower than the client area.
    void ZmenSirku(int sirka) const { f->resize(sirka, f->height()); }

    // The pixel of hole i's centre under the current view.
    QPoint Stred(int i) const {
        return QPoint(OtvorX[std::size_t(i)] / S() - PosX(), OtvorY[std::size_t(i)] / S() - PosY());
    }

    // Appends a row "T n" with the diameter text to the diameter grid.
    void Prumer(int vrtak, const QString& mm) const {
        TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
        int r = 1;
        while (r < g->RowCount() && !g->Cell(0, r).isEmpty())
            ++r;
        if (r >= g->RowCount()) g->SetRowCount(r + 1);
        g->SetCell(0, r, QStringLiteral("T ") + QString::number(vrtak));
        g->SetCell(1, r, mm);
    }

    // Counts the pixels of colour c within the rectangle [x0, x1] x [y0, y1] (inclusive).
    int Pocet(TColor c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Px(x, y) == c) ++n;
        return n;
    }
    int Pocet(TColor c) const { return Pocet(c, 0, 0, W() - 1, H() - 1); }
};
