// The coordinate grid's drawing, the blinking of the grid's current hole and the pointer read-out.
#include "AnalyzaDat.h"
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Model.h"
#include "NastrojeMysi.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

namespace {
// The centre of hole r lies in the view (the paint's test, both edges included) and its drill is
// shown; (x, y) receive its pixel in the drawing area.
bool OtvorVPohledu(const TDirkomatForm& f, int r, int& x, int& y) {
    const int s = f.Meritko->Position();
    const std::int64_t px = f.ScrollBarX->Position(), py = f.ScrollBarY->Position();
    const std::int64_t sx = OtvorX[std::size_t(r)] / s, sy = OtvorY[std::size_t(r)] / s;
    if (sx < px || sx > px + f.PaintBox->Width() || sy < py || sy > py + f.PaintBox->Height()) return false;
    if (OtvorZobrazen[std::size_t(r)] == 0) return false;
    x = int(sx - px);
    y = int(sy - py);
    return true;
}

TColor BarvaOtvoru(int r) {
    return OtvorVybran[std::size_t(r)] != 0 ? OtvorBarvaVyberu[std::size_t(r)] : OtvorBarva[std::size_t(r)];
}
} // namespace

QString TDirkomatForm::SouradniceZobrazenyText(int ACol, int ARow) const {
    const std::string& text = Souradnice->CellUtf8(ACol, ARow);
    if (ARow < Souradnice->FixedRows() || ACol != 1 || text.empty()) return QString::fromStdString(text);
    // The cell keeps the stored Y; the user sees the file's Y. A stored Y is the file's negated with
    // 32-bit wrapping, so its negation wraps the same way: the smallest value is its own negation,
    // and the file's -2147483648 shows as itself.
    long long v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return QString::fromStdString(text);
    if (v >= INT32_MIN && v <= INT32_MAX) return QString::number(Wrap32(-v));
    return v != LLONG_MIN ? QString::number(-v) : QString::fromStdString(text);
}

void TDirkomatForm::SouradniceDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState,
                                       TCanvas& Canvas) {
    if (ARow < Souradnice->FixedRows() || (ACol != 0 && ACol != 1)) return;
    Canvas.FillRect(Rect);
    const QString shown = SouradniceZobrazenyText(ACol, ARow);
    if (shown.isEmpty()) return;
    // Right-aligned: QRect's right() is the last pixel, so the far edge is right() + 1.
    Canvas.TextOut(Rect.right() + 1 - Canvas.TextWidth(shown) - 1, Rect.top() + 2, shown);
}

void TDirkomatForm::SouradniceClick() {
    if (PocetOtvoru <= 0) return;
    const int h = BlikajiciOtvor;
    if (h < 1 || h > PocetOtvoru) return;
    // Restores the hole that blinked until now, in case the last tick had erased it.
    int x, y;
    if (OtvorVPohledu(*this, h, x, y)) KresliOtvor(x, y, OtvorVrtak[std::size_t(h)], BarvaOtvoru(h));
}

void TDirkomatForm::BlikaniBoduTimer() {
    if (PocetOtvoru <= 0) return;
    const int r = Souradnice->Row();
    BlikajiciOtvor = r;
    if (r < 1 || r > PocetOtvoru) return;
    int x, y;
    // Out of view or hidden: no blink, and the phase waits for the hole's return.
    if (!OtvorVPohledu(*this, r, x, y)) return;
    TColor barva = BarvaOtvoru(r);
    if (FazeBlikani != 0) barva = clBtnFace;
    FazeBlikani ^= 1;
    KresliOtvor(x, y, OtvorVrtak[std::size_t(r)], barva);
}

QString TDirkomatForm::TextUkazatele(std::int32_t x, std::int32_t y) const {
    // The file's hundredths in the unit of the read-outs, as the measuring tool gives them.
    const double delitel = Palce ? 2540 : 100;
    return QStringLiteral("X : ") + CisloNaText(Palce ? 4 : 2, double(x) / delitel) +
           QStringLiteral("  Y : ") + CisloNaText(Palce ? 4 : 2, double(y) / delitel) + QLatin1Char(' ') +
           JednotkaDelky(Palce);
}

void TDirkomatForm::PaintBoxMouseMove(TShiftState, int X, int Y) {
    const std::int64_t s = Meritko->Position();
    // 32-bit results as the machine gives them, computed without overflow.
    const std::int32_t x = Wrap32((std::int64_t(X) - 3) * s + (ScrollBarX->Position() + std::int64_t(3)) * s);
    const std::int32_t y =
        Wrap32(-((std::int64_t(Y) - 3) * s + (ScrollBarY->Position() + std::int64_t(3)) * s));
    UkazatelX = x;
    UkazatelY = y;
    UkazatelZnam = true;
    StatusBar->SetPanelText(1, TextUkazatele(x, y));
    if (Tazeni) PosunRamecku(X, Y);
    if (MereniTazeni) MereniPohyb(*this, X, Y, false);
}
