// The measuring tool: press on one point of the drawing and release on another; each end snaps to
// the nearest hole centre within 8 pixels. The status bar shows the distance, dX and dY in
// millimetres and inches, and the line stays drawn until the next click. Also the choice of the
// read-out unit.
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Model.h"
#include "NastrojeMysi.h"

#include <cmath>

namespace {
constexpr std::int64_t DosahPrichyceni = 8; // pixels

// The drawn pixel of a stored coordinate, as the drawing places a hole's centre.
std::int64_t Pixel(std::int32_t souradnice, int s, int pozice) {
    return std::int64_t(souradnice / s) - pozice;
}
} // namespace

TBodSveta PrichycenyBod(const TDirkomatForm& f, int X, int Y) {
    const int s = f.Meritko->Position();
    const int px = f.ScrollBarX->Position(), py = f.ScrollBarY->Position();
    std::int64_t nejlepsi = DosahPrichyceni * DosahPrichyceni + 1;
    int index = 0;
    for (int i = 1; i <= PocetOtvoru; ++i) {
        const auto k = std::size_t(i);
        if (OtvorZobrazen[k] == 0) continue;
        const std::int64_t dx = Pixel(OtvorX[k], s, px) - X, dy = Pixel(OtvorY[k], s, py) - Y;
        if (std::abs(dx) > DosahPrichyceni || std::abs(dy) > DosahPrichyceni) continue;
        const std::int64_t d = dx * dx + dy * dy;
        if (d < nejlepsi) {
            nejlepsi = d;
            index = i;
        }
    }
    if (index > 0) return {OtvorX[std::size_t(index)], OtvorY[std::size_t(index)]};
    return SvetovyBod(f, X, Y);
}

QString TDirkomatForm::TextMereni(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    // In the file's sense: Y grows upwards, the stored Y is its negation.
    const double dx = double(x2) - x1, dy = double(y1) - y2;
    const double d = std::hypot(dx, dy);
    auto obe = [this](double setiny) {
        const QString mm = CisloNaText(2, setiny / 100) + QStringLiteral(" mm");
        const QString in = CisloNaText(4, setiny / 2540) + QStringLiteral(" in");
        return Palce ? in + QStringLiteral(" (") + mm + QLatin1Char(')')
                     : mm + QStringLiteral(" (") + in + QLatin1Char(')');
    };
    return QStringLiteral("Vzdálenost %1  dX %2  dY %3").arg(obe(d), obe(dx), obe(dy));
}

void MereniStisk(TDirkomatForm& f, int X, int Y) {
    const TBodSveta b = PrichycenyBod(f, X, Y);
    f.MereniX1 = f.MereniX2 = b.X;
    f.MereniY1 = f.MereniY2 = b.Y;
    f.MereniTazeni = true;
    f.UkazMereni(true);
    f.StatusBar->SetPanelText(4, f.TextMereni(b.X, b.Y, b.X, b.Y));
    f.PaintBoxPaint();
}

void MereniPohyb(TDirkomatForm& f, int X, int Y, bool konec) {
    if (!f.MereniTazeni) return;
    const TBodSveta b = PrichycenyBod(f, X, Y);
    f.MereniX2 = b.X;
    f.MereniY2 = b.Y;
    if (konec) f.MereniTazeni = false;
    f.StatusBar->SetPanelText(4, f.TextMereni(f.MereniX1, f.MereniY1, f.MereniX2, f.MereniY2));
    f.PaintBoxPaint();
}

void TDirkomatForm::KresliMereni() {
    if (!MereniCara) return;
    const int s = Meritko->Position();
    const std::int64_t x1 = Pixel(MereniX1, s, ScrollBarX->Position()),
                       y1 = Pixel(MereniY1, s, ScrollBarY->Position());
    const std::int64_t x2 = Pixel(MereniX2, s, ScrollBarX->Position()),
                       y2 = Pixel(MereniY2, s, ScrollBarY->Position());
    // Far outside the view a line is not drawn at all rather than overflow the canvas' int.
    constexpr std::int64_t mez = 1 << 20;
    if (std::abs(x1) > mez || std::abs(y1) > mez || std::abs(x2) > mez || std::abs(y2) > mez) return;
    TCanvas& c = PaintBox->Canvas();
    c.Pen.Color = clRed;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.MoveTo(int(x1), int(y1));
    c.LineTo(int(x2), int(y2));
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        c.MoveTo(int(x) - 4, int(y) - 4);
        c.LineTo(int(x) + 5, int(y) + 5);
        c.MoveTo(int(x) - 4, int(y) + 4);
        c.LineTo(int(x) + 5, int(y) - 5);
    }
}

void TDirkomatForm::ZmeritClick() {
    RezimMysi = RezimMysi == 3 ? 0 : 3;
    SynchronizujNastroje();
}

void TDirkomatForm::UkazMereni(bool ukaz) {
    MereniCara = ukaz;
    for (int i = 0; i < 4; ++i)
        StatusBar->Panel(i)->setVisible(!ukaz);
    StatusBar->Panel(4)->setVisible(ukaz);
}

void TDirkomatForm::JednotkyClick(bool palce) {
    Palce = palce;
    Milimetry1->SetChecked(!palce);
    Palce1->SetChecked(palce);
    if (MereniCara) StatusBar->SetPanelText(4, TextMereni(MereniX1, MereniY1, MereniX2, MereniY2));
    if (UkazatelZnam) StatusBar->SetPanelText(1, TextUkazatele(UkazatelX, UkazatelY));
}
