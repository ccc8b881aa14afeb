// Hole rendering: the background, the axes through the zero point and every shown hole in the
// colour of its drill, as a cross or as a circle of the drill's diameter; the drill checklist.
#include "Kresleni.h"
#include "PodkladGerber.h"

#include "Canvas.h"

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Drazky.h"
#include "Model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QImage>

unsigned long long PocetVykresleni = 0;

namespace {
// The diameters looked up during one paint, per drill number. The grid cannot change while a
// paint runs, so every hole of a drill gets the same answer as its own lookup would give; outside
// a paint (the blink tick) each call looks up afresh.
struct TPrumeryVykresleni {
    bool platne = false;
    std::array<std::uint8_t, 256> stav{}; // 0 not looked up yet, 1 has a row, 2 has none
    std::array<double, 256> prumer{};
};
TPrumeryVykresleni PrumeryVykresleni;

bool Prumer(std::uint8_t vrtak, double& prumerMm) {
    if (!PrumeryVykresleni.platne) return PrumerVrtaku(vrtak, prumerMm);
    std::uint8_t& stav = PrumeryVykresleni.stav[vrtak];
    if (stav == 0) stav = PrumerVrtaku(vrtak, PrumeryVykresleni.prumer[vrtak]) ? 1 : 2;
    prumerMm = PrumeryVykresleni.prumer[vrtak];
    return stav == 1;
}

// The paint's cache lives exactly as long as the paint, also when drawing throws.
struct TPlatnostPrumeru {
    TPlatnostPrumeru() {
        PrumeryVykresleni.stav.fill(0);
        PrumeryVykresleni.platne = true;
    }
    ~TPlatnostPrumeru() { PrumeryVykresleni.platne = false; }
};

// Radius in pixels of a drill of d millimetres at s hundredths per pixel, to the nearest integer
// with ties to the even neighbour. Radii far beyond any screen are capped: the visible pixels of
// such a circle are its interior either way.
int Polomer(double d, int s) {
    double r = std::nearbyint(d * 100 / s / 2);
    if (std::isnan(r)) r = 0;
    constexpr double mez = 1 << 24;
    return int(std::clamp(r, -mez, mez));
}

// What the drawing shows, in words, for assistive technologies: "Výkres otvorů, 260 otvorů,
// měřítko 1:100".
QString PopisVykresu(int otvoru, int meritko) {
    const int n = std::max(otvoru, 0);
    const char* tvar = n == 1 ? "otvor" : n >= 2 && n <= 4 ? "otvory" : "otvorů";
    return QStringLiteral("Výkres otvorů, %1 %2, měřítko 1:%3")
        .arg(n)
        .arg(QString::fromUtf8(tvar))
        .arg(meritko);
}

// A cross of k pixels on each side of the centre in the pen's colour. A line leaves out its end
// point, hence the + 1.
inline void Kriz(TCanvas& c, int X, int Y, int k) {
    c.Kriz(X, Y, k);
}

// One leg of the travel path from (ax, ay) to (bx, by), in drawing units that may lie anywhere in
// 64 bits. Only what can reach the drawing is drawn: the leg is cut to a frame two units wider
// than the drawing on each side (its cut ends fall outside the drawing, so rounding them moves no
// visible pixel by more than the rounding of the line itself).
void UsekDrahy(TCanvas& c, std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t W,
               std::int64_t H) {
    const std::int64_t l = -2, t = -2, r = W + 1, d = H + 1;
    if ((ax < l && bx < l) || (ax > r && bx > r) || (ay < t && by < t) || (ay > d && by > d)) return;
    if (ax >= l && ax <= r && bx >= l && bx <= r && ay >= t && ay <= d && by >= t && by <= d) {
        c.Line(int(ax), int(ay), int(bx), int(by));
        return;
    }
    // Liang-Barsky: the part of the leg inside the frame.
    const double x0 = double(ax), y0 = double(ay), dx = double(bx - ax), dy = double(by - ay);
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - double(l), double(r) - x0, y0 - double(t), double(d) - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, u);
        else
            t1 = std::min(t1, u);
    }
    if (t0 > t1) return;
    // The leg's own end stays exact when it is not cut, so its end point is still left out.
    const auto kraj = [](double v, double lo, double hi) {
        return int(std::clamp(std::nearbyint(v), lo, hi));
    };
    const int cx0 = t0 > 0 ? kraj(x0 + t0 * dx, double(l), double(r)) : int(ax);
    const int cy0 = t0 > 0 ? kraj(y0 + t0 * dy, double(t), double(d)) : int(ay);
    const int cx1 = t1 < 1 ? kraj(x0 + t1 * dx, double(l), double(r)) : int(bx);
    const int cy1 = t1 < 1 ? kraj(y0 + t1 * dy, double(t), double(d)) : int(by);
    c.Line(cx0, cy0, cx1, cy1);
}
} // namespace

bool ZobrazitDrahu = false;
unsigned long long PocetKresleniDrahy = 0;

namespace {
// The background, the axes and the travel path of the last paint into an image, kept with what
// they were drawn from: the view (scale, scroll positions, size, pens and colours) and the four
// columns the path follows. A paint that finds all of them equal copies the pixels instead of
// drawing the 30000 legs again; any other change (order, view, scale, data, colours, a hidden
// drill) draws anew. The columns are compared whole, so no writer of the table can leave the
// layer stale.
struct TVrstvaDrahy {
    bool platna = false;
    TParametryKresleni p;
    QSize velikost;
    QImage::Format format = QImage::Format_Invalid;
    std::vector<std::int32_t> X, Y;
    std::vector<TColor> barva;
    std::vector<std::uint8_t> zobrazen;
    QImage obraz;

    template <class T, class Sloupec>
    static bool Stejny(const std::vector<T>& kopie, const Sloupec& sloupec, std::size_t n) {
        return kopie.size() == n && (n == 0 || std::memcmp(kopie.data(), &sloupec[1], n * sizeof(T)) == 0);
    }
    static bool StejnyPohled(const TParametryKresleni& a, const TParametryKresleni& b) {
        return a.s == b.s && a.px == b.px && a.py == b.py && a.W == b.W && a.H == b.H &&
               a.sirkaPera == b.sirkaPera && a.sirkaDrahy == b.sirkaDrahy && a.pozadi == b.pozadi &&
               a.osy == b.osy && a.mistoPozadi == b.mistoPozadi && a.podklad == b.podklad &&
               a.zespodu == b.zespodu;
    }
    bool Plati(const TParametryKresleni& q, const QImage& img, std::size_t n) const {
        return platna && img.size() == velikost && img.format() == format && StejnyPohled(p, q) &&
               Stejny(X, OtvorX, n) && Stejny(Y, OtvorY, n) && Stejny(barva, OtvorBarva, n) &&
               Stejny(zobrazen, OtvorZobrazen, n);
    }
    void Uloz(const TParametryKresleni& q, const QImage& img, std::size_t n) {
        p = q;
        velikost = img.size();
        format = img.format();
        X.assign(&OtvorX[1], &OtvorX[1] + n);
        Y.assign(&OtvorY[1], &OtvorY[1] + n);
        barva.assign(&OtvorBarva[1], &OtvorBarva[1] + n);
        zobrazen.assign(&OtvorZobrazen[1], &OtvorZobrazen[1] + n);
        // In the image's own pixels: a HiDPI image has several per drawing unit.
        const std::int64_t d = std::max(1, int(std::lround(img.devicePixelRatio())));
        obraz = img.copy(0, 0, int(std::min<std::int64_t>(q.W * d, img.width())),
                         int(std::min<std::int64_t>(q.H * d, img.height())));
        platna = !obraz.isNull();
    }
    // The kept pixels into the same place of the image.
    void Obnov(QImage& img) const {
        const qsizetype bajtu = qsizetype(obraz.width()) * 4;
        for (int y = 0; y < obraz.height(); ++y)
            std::memcpy(img.scanLine(y), obraz.constScanLine(y), std::size_t(bajtu));
    }
};
TVrstvaDrahy VrstvaDrahy;

bool VrstvaMozna(const TCanvas& c) {
    const QImage* img = c.Image();
    return img && !img->isNull() &&
           (img->format() == QImage::Format_RGB32 || img->format() == QImage::Format_ARGB32 ||
            img->format() == QImage::Format_ARGB32_Premultiplied);
}
} // namespace

void ZahodVrstvuDrahy() {
    VrstvaDrahy = TVrstvaDrahy{};
}

// The outlines of the slots: a stadium of the bit's width around each straight piece.
template <class Viditelna>
void KresliObrysyDrazek(TCanvas& c, const TParametryKresleni& p, Viditelna&& viditelna);

void KresliDesku(TCanvas& c, const TParametryKresleni& p) {
    const int s = p.s;
    const std::int64_t px = p.px, py = p.py, W = p.W, H = p.H;
    const std::size_t n = std::size_t(std::max(PocetOtvoru, 0));
    const auto viditelna = [&p](TColor barva) { return barva == p.pozadi ? p.mistoPozadi : barva; };

    // Only an image canvas keeps a layer (the exports draw once through painters).
    const bool vrstva = p.draha && VrstvaMozna(c);
    const bool zVrstvy = vrstva && VrstvaDrahy.Plati(p, *c.Image(), n);
    if (zVrstvy) {
        // The holes' bulk scope below schedules the widget's update.
        VrstvaDrahy.Obnov(*c.Image());
    } else {
        c.Pen.Width = p.sirkaPera;
        c.Brush.Style = bsSolid;
        c.Brush.Color = p.pozadi;
        c.Pen.Color = p.pozadi;
        c.Rectangle(0, 0, int(W), int(H));
        // The copper under everything else.
        KresliPodklad(c, p);

        // An axis that lies beyond the far edge would draw nothing on the screen; a vector picture
        // would show it outside the board.
        c.Pen.Style = psDot;
        c.Pen.Color = p.osy;
        if (py <= 0 && -py <= H) {
            c.MoveTo(0, Saturate32(-py));
            c.LineTo(int(W), Saturate32(-py));
        }
        if (px <= 0 && -px <= W) {
            c.MoveTo(Saturate32(-px), 0);
            c.LineTo(Saturate32(-px), int(H));
        }
        c.Pen.Style = psSolid;
    }
    c.Pen.Width = p.sirkaPera;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;

    // With the path, its pass divides each hole's coordinates once for both passes: the leg and
    // the hole then cost no more divisions than the hole alone.
    static thread_local std::vector<std::int32_t> deleno;
    const bool drahou = p.draha && !zVrstvy;
    if (drahou) {
        ++PocetKresleniDrahy;
        const TCanvas::TBulk hromadne(c);
        // Under the holes: from the zero point to the first hole and on in table order. A hidden
        // drill's holes are passed through, but the legs that lead to them are not drawn.
        deleno.resize(2 * n + 2);
        c.Pen.Width = p.sirkaDrahy;
        std::int64_t ax = -px, ay = -py; // the zero point: 0 div s is 0
        for (std::size_t i = 1; i <= n; ++i) {
            // X div s lies within 32 bits for every s of 1 and more.
            const std::int32_t x = OtvorX[i] / s, y = OtvorY[i] / s;
            deleno[2 * i] = x;
            deleno[2 * i + 1] = y;
            const std::int64_t bx = x - px, by = y - py;
            if (OtvorZobrazen[i] != 0) {
                c.Pen.Color = viditelna(OtvorBarva[i]);
                UsekDrahy(c, ax, ay, bx, by, W, H);
            }
            ax = bx;
            ay = by;
        }
        c.Pen.Width = p.sirkaPera;
    }
    if (vrstva && !zVrstvy) VrstvaDrahy.Uloz(p, *c.Image(), n);

    const TPlatnostPrumeru prumery;
    const TCanvas::TBulk hromadne(c);
    const bool kriz = p.rezim == 0;
    const int k = p.k;
    const std::int64_t pravy = px + W, dolni = py + H;
    const std::int32_t* const xy = drahou ? deleno.data() : nullptr;
    // The next shown hole whose centre lies in the drawing, in table order: its place in the
    // drawing and its colour; false past the last one. Only the centre decides, both edges
    // included: a centre one pixel past the far edge is still drawn (clipped).
    std::size_t i = 0;
    const auto dalsi = [&](int& X, int& Y, TColor& barva) {
        while (++i <= n) {
            const std::int64_t x = xy ? xy[2 * i] : OtvorX[i] / s; // truncates toward zero
            if (x < px || x > pravy) continue;
            const std::int64_t y = xy ? xy[2 * i + 1] : OtvorY[i] / s;
            if (y < py || y > dolni || OtvorZobrazen[i] == 0) continue;
            X = int(x - px);
            Y = int(y - py);
            barva = viditelna(OtvorVybran[i] != 0 ? OtvorBarvaVyberu[i] : OtvorBarva[i]);
            return true;
        }
        return false;
    };
    if (kriz) {
        // The cross mode of KresliOtvorNa, without a call per hole.
        c.Krize(k, dalsi);
    } else {
        int X, Y;
        TColor barva;
        while (dalsi(X, Y, barva))
            KresliOtvorNa(c, X, Y, OtvorVrtak[i], barva, p.rezim, s, k);
    }
    KresliObrysyDrazek(c, p, viditelna);
}

namespace {
// A stadium's outline around the straight piece from (ax, ay) to (bx, by) with radius r, in
// drawing units: the two sides and a half circle at each end, as short lines.
void Stadion(TCanvas& c, double ax, double ay, double bx, double by, double r) {
    const double dx = bx - ax, dy = by - ay, delka = std::hypot(dx, dy);
    // The normal of the piece (any direction for a piece without length).
    const double nx = delka > 0 ? -dy / delka : 0, ny = delka > 0 ? dx / delka : 1;
    const double uhel = std::atan2(ny, nx);
    const int kroku = std::clamp(int(r / 2), 8, 48);
    auto bod = [](double v) { return int(std::lround(v)); };
    // From the side at +n around the end at b to the side at -n, back along it and around a.
    c.MoveTo(bod(ax + nx * r), bod(ay + ny * r));
    c.LineTo(bod(bx + nx * r), bod(by + ny * r));
    for (int j = 1; j <= kroku; ++j) {
        const double u = uhel - M_PI * j / kroku;
        c.LineTo(bod(bx + std::cos(u) * r), bod(by + std::sin(u) * r));
    }
    c.LineTo(bod(ax - nx * r), bod(ay - ny * r));
    for (int j = 1; j <= kroku; ++j) {
        const double u = uhel + M_PI - M_PI * j / kroku;
        c.LineTo(bod(ax + std::cos(u) * r), bod(ay + std::sin(u) * r));
    }
}
} // namespace

template <class Viditelna>
void KresliObrysyDrazek(TCanvas& c, const TParametryKresleni& p, Viditelna&& viditelna) {
    const int n = std::clamp(PocetOtvoru, 0, KapacitaOtvoru);
    const TObrysyDrazek obrysy = ObrysyDrazek(OtvorDrazka.data(), n);
    if (obrysy.Pocet() == 0) return;
    const int s = p.s;
    const double W = double(p.W), H = double(p.H);
    c.Pen.Style = psSolid;
    c.Pen.Width = p.sirkaPera;
    c.Brush.Style = bsClear;
    for (std::size_t d = 0; d < obrysy.Pocet(); ++d) {
        const std::size_t od = obrysy.Zacatek[d], doo = obrysy.Zacatek[d + 1];
        if (doo == od) continue;
        const auto prvni = std::size_t(obrysy.Radky[od]);
        if (OtvorZobrazen[prvni] == 0) continue;
        double prumer = 0;
        if (!Prumer(OtvorVrtak[prvni], prumer) || !(prumer > 0)) continue;
        const double r = std::max(1, Polomer(prumer, s));
        // A slot with any hit selected shows in the selection colour.
        bool vybrana = false;
        for (int radek = obrysy.Radky[od]; radek <= n && OtvorDrazka[std::size_t(radek)] != 0 &&
                                           std::abs(std::int64_t(OtvorDrazka[std::size_t(radek)])) ==
                                               std::abs(std::int64_t(OtvorDrazka[prvni]));
             ++radek)
            vybrana = vybrana || OtvorVybran[std::size_t(radek)] != 0;
        c.Pen.Color = viditelna(vybrana ? OtvorBarvaVyberu[prvni] : OtvorBarva[prvni]);
        // The centres truncated as the holes' are, so that the outline meets its hits.
        auto x = [&](std::size_t i) { return double(OtvorX[i] / s - p.px); };
        auto y = [&](std::size_t i) { return double(OtvorY[i] / s - p.py); };
        for (std::size_t k = od; k < doo; ++k) {
            const auto a = std::size_t(obrysy.Radky[k]);
            const auto b = std::size_t(obrysy.Radky[k + 1 < doo ? k + 1 : k]);
            if (k + 1 == doo && doo - od > 1) break;
            const double ax = x(a), ay = y(a), bx = x(b), by = y(b);
            // Pieces wholly outside the drawing are left out; so are any far beyond it, whose
            // pixels could not be told apart anyway.
            if (std::max(ax, bx) + r < 0 || std::min(ax, bx) - r > W || std::max(ay, by) + r < 0 ||
                std::min(ay, by) - r > H)
                continue;
            if (std::max({std::abs(ax), std::abs(bx), std::abs(ay), std::abs(by)}) + r > 1e6) continue;
            Stadion(c, ax, ay, bx, by, r);
        }
    }
}

void KresliOtvorNa(TCanvas& c, int X, int Y, std::uint8_t Vrtak, TColor Barva, std::uint8_t rezim, int s,
                   int k) {
    c.Pen.Color = Barva;
    switch (rezim) {
    case 0:
        Kriz(c, X, Y, k);
        return;
    case 1:
    case 2:
    case 3: {
        if (rezim == 2) c.Brush.Color = Barva;
        double d = 0;
        // A drill without a diameter can only be shown by its centre.
        if (!Prumer(Vrtak, d)) {
            Kriz(c, X, Y, k);
            return;
        }
        int r = Polomer(d, s);
        if (rezim == 1) {
            c.Brush.Style = bsClear;
        } else if (rezim == 3) {
            // The gaps of the hatch keep what lies beneath.
            c.Brush.Style = bsFDiagonal;
            c.Brush.Color = Barva;
        }
        // Mode 2 keeps the solid brush that the paint set.
        if (r == 0) r = 1;
        c.Ellipse(X - r, Y - r, X + r, Y + r);
        return;
    }
    default:
        return;
    }
}

void TDirkomatForm::PaintBoxPaint() {
    ++PocetVykresleni;
    PaintBox->EnsureImage();
    TParametryKresleni p;
    p.s = Meritko->Position();
    p.px = ScrollBarX->Position();
    p.py = ScrollBarY->Position();
    p.W = PaintBox->Width();
    p.H = PaintBox->Height();
    p.k = VelikostKrize;
    p.rezim = RezimZobrazeni;
    p.draha = ZobrazitDrahu;
    p.podklad = GeneracePodkladu;
    p.zespodu = PaintBox->Zrcadleni();
    KresliDesku(PaintBox->Canvas(), p);
    KresliMereni();
    const QString popis = PopisVykresu(PocetOtvoru, p.s);
    if (PaintBox->accessibleDescription() != popis) PaintBox->setAccessibleDescription(popis);
}

void TDirkomatForm::KresliOtvor(int X, int Y, std::uint8_t Vrtak, TColor Barva) {
    KresliOtvorNa(PaintBox->Canvas(), X, Y, Vrtak, Barva, RezimZobrazeni, Meritko->Position(), VelikostKrize);
}

void TDirkomatForm::KresliKriz(int X, int Y) {
    Kriz(PaintBox->Canvas(), X, Y, VelikostKrize);
}

void TDirkomatForm::DrahaPojezduClick() {
    ZobrazitDrahu = !ZobrazitDrahu;
    Zobrazitdrhupojezdu1->setChecked(ZobrazitDrahu);
    DrahaPojezdu->SetDown(ZobrazitDrahu);
    PaintBoxPaint();
}

void TDirkomatForm::Zobrazovatpouzestedyotvor1Click() {
    Zobrazovatpouzestedyotvor1->SetChecked(true);
    RezimZobrazeni = 0;
    PaintBoxPaint();
}

void TDirkomatForm::Zobrazovatcelotvory1Click() {
    Zobrazovatcelotvory1->SetChecked(true);
    RezimZobrazeni = 1;
    PaintBoxPaint();
}

void TDirkomatForm::Zobrazovatcelotvoryrafovankruh1Click() {
    Zobrazovatcelotvoryrafovankruh1->SetChecked(true);
    RezimZobrazeni = 3;
    PaintBoxPaint();
}

void TDirkomatForm::Zobrazovatcelotvoryplnktuh1Click() {
    Zobrazovatcelotvoryplnktuh1->SetChecked(true);
    RezimZobrazeni = 2;
    PaintBoxPaint();
}

void TDirkomatForm::SeznamVrtakuDrawItem(int Index, const QRect& Rect, bool, TCanvas& Canvas) {
    // The list has set the brush for the selection highlight; the text takes the drill's colour.
    Canvas.FillRect(Rect);
    Canvas.Font.Color = SeznamVrtaku->Object(Index);
    Canvas.TextOut(Rect.left(), Rect.top(), SeznamVrtaku->Text(Index));
}

void TDirkomatForm::SeznamVrtakuClickCheck() {
    // The first item with the drill's text decides, for all holes of that drill. Looked up once
    // per drill number rather than once per hole.
    std::array<int, 256> zobrazen; // -2 not looked up yet, -1 no item, else the item's tick
    zobrazen.fill(-2);
    for (std::size_t i = 1; i <= std::size_t(std::max(PocetOtvoru, 0)); ++i) {
        int& z = zobrazen[OtvorVrtak[i]];
        if (z == -2) {
            const int p = SeznamVrtaku->IndexOf(QStringLiteral("T ") + QString::number(OtvorVrtak[i]));
            z = p < 0 ? -1 : SeznamVrtaku->Checked(p) ? 1 : 0;
        }
        if (z >= 0) OtvorZobrazen[i] = std::uint8_t(z);
    }
    PaintBoxPaint();
}
