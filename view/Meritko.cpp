// Scale and scrolling: the ranges of the scroll bars for the current scale, the scale label, the
// cross size, and the view commands (zoom out, zoom tool, show all, find the current hole).
#include "Dirkomat_Poject.h"
#include "Kresleni.h"
#include "Model.h"
#include "PodkladGerber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// One range update of a scroll bar for the scale s. The interim maximum lies above every minimum
// the extents give, so the new minimum is not refused; the position is pulled down to the new
// maximum before that maximum is set, so a bar with its handler attached repaints at most twice.
void NastavRozsah(TScrollBar* bar, int prozatimniMaximum, std::int32_t minimum, std::int32_t maximum,
                  int velikost, int s) {
    bar->SetMax(prozatimniMaximum);
    const std::int64_t dolni = minimum / s; // truncates toward zero
    bar->SetMin(int(dolni));
    // Between dolni and maximum / s, so it fits in 32 bits.
    const std::int64_t m = std::max<std::int64_t>(std::int64_t(maximum / s) - velikost, dolni);
    if (m < bar->Position()) bar->SetPosition(int(m));
    bar->SetMax(int(m));
}
} // namespace

TRozsahPohledu RozsahPohledu() {
    TRozsahPohledu r{MinX, MinY, MaxX, MaxY};
    bool prazdny = PocetOtvoru <= 0;
    for (const TPodkladovaVrstva& l : PodkladGerber) {
        const TRamecek& b = l.Vrstva.Ramecek;
        if (!l.Zobrazena || b.Prazdny()) continue;
        // The stored Y is the file's negated: the box's top is the stored minimum.
        std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!BodDoTabulky({b.MinX, b.MaxY}, x1, y1) || !BodDoTabulky({b.MaxX, b.MinY}, x2, y2)) continue;
        // The margin a load gives the holes.
        x1 = Saturate32(std::int64_t(x1) - 3000), y1 = Saturate32(std::int64_t(y1) - 3000);
        x2 = Saturate32(std::int64_t(x2) + 3000), y2 = Saturate32(std::int64_t(y2) + 3000);
        if (prazdny) {
            r = {x1, y1, x2, y2};
            prazdny = false;
        } else {
            r = {std::min(r.MinX, x1), std::min(r.MinY, y1), std::max(r.MaxX, x2), std::max(r.MaxY, y2)};
        }
    }
    return r;
}

void TDirkomatForm::NastavMeritko(bool Prekreslit) {
    const TRozsahPohledu r = RozsahPohledu();
    NastavRozsah(ScrollBarX, 9999999, r.MinX, r.MaxX, PaintBox->Width(), Meritko->Position());
    NastavRozsah(ScrollBarY, 99999999, r.MinY, r.MaxY, PaintBox->Height(), Meritko->Position());
    const int s = Meritko->Position();
    LupaLabel->SetCaption(QStringLiteral("1:") + QString::number(s));
    VelikostKrize = s < 10 ? 4 : s < 20 ? 3 : 2;
    if (Prekreslit) PaintBoxPaint();
}

void TDirkomatForm::MeritkoChange() {
    NastavMeritko(true);
}

void TDirkomatForm::ScrollBarYChange() {
    PaintBoxPaint();
}

// The commands below end with a vertical position that repaints through the bar's event when it
// changes. When it does not, the scale or the horizontal position may still have changed, so they
// repaint themselves: the view never shows a stale picture.
void TDirkomatForm::NastavPoziciYaPrekresli(int pozice) {
    const unsigned long long kresleni = PocetVykresleni;
    ScrollBarY->SetPosition(pozice);
    if (kresleni == PocetVykresleni) PaintBoxPaint();
}

void TDirkomatForm::ZmensitClick() {
    const std::int64_t s = Meritko->Position();
    const std::int64_t px = ScrollBarX->Position(), py = ScrollBarY->Position();
    const std::int64_t W = PaintBox->Width(), H = PaintBox->Height();
    const std::int64_t L0 = (px + 3) * s, T0 = (py + 3) * s;
    const std::int64_t R0 = (W - 3) * s + (px + 3) * s, B0 = (H - 3) * s + (py + 3) * s;

    Meritko->OnChange = nullptr;
    ScrollBarX->OnChange = nullptr;
    Meritko->SetPosition(s < Meritko->Max() - 10 ? int(s) + 10 : Meritko->Max());
    NastavMeritko(false);

    const std::int64_t s1 = Meritko->Position();
    const std::int64_t px1 = ScrollBarX->Position(), py1 = ScrollBarY->Position();
    const std::int64_t L1 = (px1 + 3) * s1, T1 = (py1 + 3) * s1;
    const std::int64_t R1 = (W - 3) * s1 + (px1 + 3) * s1, B1 = (H - 3) * s1 + (py1 + 3) * s1;
    const std::int64_t hx = ((R1 - L1) - (R0 - L0)) / 2, hy = ((B1 - T1) - (B0 - T0)) / 2;
    // Saturating only anticipates the bar's own clamping.
    ScrollBarX->SetPosition(Saturate32((L0 - hx) / s1));
    NastavPoziciYaPrekresli(Saturate32((T0 - hy) / s1));

    Meritko->OnChange = [this] { MeritkoChange(); };
    ScrollBarX->OnChange = [this] { ScrollBarYChange(); };
}

void TDirkomatForm::ZvetsitClick() {
    if (RezimMysi == 1 || RezimMysi == 3) RezimMysi = 0;
    if (RezimMysi == 0)
        RezimMysi = 2;
    else if (RezimMysi == 2)
        RezimMysi = 0;
    // The zoom item and button follow the tool; leaving the zero-point tool releases its own.
    SynchronizujNastroje();
}

void TDirkomatForm::LupaVseClick() {
    const bool vrstva =
        std::any_of(PodkladGerber.begin(), PodkladGerber.end(),
                    [](const TPodkladovaVrstva& l) { return l.Zobrazena && !l.Vrstva.Ramecek.Prazdny(); });
    if (PocetOtvoru <= 0 && !vrstva) return;
    const int W = PaintBox->Width(), H = PaintBox->Height();
    // A window shrunk to nothing has no fit.
    if (W <= 0 || H <= 0) return;
    const TRozsahPohledu r = RozsahPohledu();
    // Ties go to the even neighbour (the default rounding mode).
    const double sx = std::nearbyint(double(std::int64_t(r.MaxX) - r.MinX - 5000) / W);
    const double sy = std::nearbyint(double(std::int64_t(r.MaxY) - r.MinY - 5000) / H);

    Meritko->OnChange = nullptr;
    ScrollBarX->OnChange = nullptr;
    ScrollBarY->OnChange = nullptr;
    // The track bar clamps to 1..100 anyway; limiting first keeps the conversion defined.
    Meritko->SetPosition(int(std::clamp(std::max(sx, sy), -1e9, 1e9)));
    NastavMeritko(false);
    const int s = Meritko->Position();
    ScrollBarX->SetPosition(Saturate32((std::int64_t(r.MinX) + 2500) / s));
    ScrollBarY->OnChange = [this] { ScrollBarYChange(); };
    NastavPoziciYaPrekresli(Saturate32((std::int64_t(r.MinY) + 2500) / s));
    Meritko->OnChange = [this] { MeritkoChange(); };
    ScrollBarX->OnChange = [this] { ScrollBarYChange(); };
}

QPoint MistoNalezenehoOtvoru(QSize plocha, QRect zakryto) {
    const QRect cela(QPoint(0, 0), plocha);
    const QRect z = zakryto & cela;
    if (z.isEmpty() || !z.contains(cela.center())) return cela.center();
    // The largest part of the area beside the window, so the hole has room around it too.
    const QRect volne[] = {QRect(0, 0, z.left(), cela.height()),
                           QRect(z.right() + 1, 0, cela.width() - z.right() - 1, cela.height()),
                           QRect(0, 0, cela.width(), z.top()),
                           QRect(0, z.bottom() + 1, cela.width(), cela.height() - z.bottom() - 1)};
    const QRect* nejvetsi = nullptr;
    for (const QRect& v : volne)
        if (!v.isEmpty() && (!nejvetsi || std::int64_t(v.width()) * v.height() >
                                              std::int64_t(nejvetsi->width()) * nejvetsi->height()))
            nejvetsi = &v;
    return nejvetsi ? nejvetsi->center() : cela.center();
}

void TDirkomatForm::KoleckoMysi(double kroky, Qt::KeyboardModifiers klavesy) {
    if (kroky == 0) return;
    if (klavesy & Qt::ControlModifier) {
        // Away from the user zooms in: a tenth of the scale a notch, at least one step.
        const int s = Meritko->Position();
        const int krok = std::max(1, int(std::lround(std::abs(kroky) * std::max(1, s / 10))));
        Meritko->SetPosition(kroky > 0 ? s - krok : s + krok);
        return;
    }
    // A tenth of the view a notch; the bars' change events repaint.
    const bool doStrany = (klavesy & Qt::ShiftModifier) != 0;
    TScrollBar* bar = doStrany ? ScrollBarX : ScrollBarY;
    const int pohled = doStrany ? PaintBox->Width() : PaintBox->Height();
    const double posun = -kroky * std::max(1, pohled / 10);
    bar->SetPosition(Saturate32(std::int64_t(bar->Position()) + std::llround(posun)));
}

void TDirkomatForm::NajdiOtvorClick() {
    NajdiOtvorMimo(QRect());
}

void TDirkomatForm::NajdiOtvorMimo(const QRect& zakryto) {
    // With nothing loaded there is no current hole to find.
    if (PocetOtvoru <= 0) return;
    const int r = Souradnice->Row();
    if (r < 1 || r > PocetOtvoru) return;
    QRect z;
    if (!zakryto.isEmpty()) {
        z = QRect(PaintBox->mapFromGlobal(zakryto.topLeft()), zakryto.size());
        // From below the screen shows the image mirrored: the covered part in the image's pixels.
        if (PaintBox->Zrcadleni()) z.moveLeft(PaintBox->Width() - 1 - z.right());
    }
    const QPoint misto = MistoNalezenehoOtvoru(QSize(PaintBox->Width(), PaintBox->Height()), z);
    const int s = Meritko->Position();
    ScrollBarX->OnChange = nullptr;
    ScrollBarX->SetPosition(Saturate32(std::int64_t(OtvorX[std::size_t(r)] / s) - misto.x()));
    ScrollBarX->OnChange = [this] { ScrollBarYChange(); };
    NastavPoziciYaPrekresli(Saturate32(std::int64_t(OtvorY[std::size_t(r)] / s) - misto.y()));
}
