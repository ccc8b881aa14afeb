// Hole rendering: the background, the axes through the zero point and every shown hole in the
// colour of its drill, as a cross or as a circle of the drill's diameter; the drill checklist.
#include "Kresleni.h"

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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
    c.Line(X, Y - k, X, Y + k + 1);
    c.Line(X - k, Y, X + k + 1, Y);
}
} // namespace

void TDirkomatForm::PaintBoxPaint() {
    ++PocetVykresleni;
    PaintBox->EnsureImage();
    TCanvas& c = PaintBox->Canvas();
    const int s = Meritko->Position();
    const std::int64_t px = ScrollBarX->Position(), py = ScrollBarY->Position();
    const std::int64_t W = PaintBox->Width(), H = PaintBox->Height();

    c.Brush.Style = bsSolid;
    c.Brush.Color = clBtnFace;
    c.Pen.Color = clBtnFace;
    c.Rectangle(0, 0, int(W), int(H));

    c.Pen.Style = psDot;
    c.Pen.Color = clWhite;
    if (py <= 0) {
        c.MoveTo(0, Saturate32(-py));
        c.LineTo(int(W), Saturate32(-py));
    }
    if (px <= 0) {
        c.MoveTo(Saturate32(-px), 0);
        c.LineTo(Saturate32(-px), int(H));
    }
    c.Pen.Style = psSolid;

    const TPlatnostPrumeru prumery;
    const TCanvas::TBulk hromadne(c);
    const bool kriz = RezimZobrazeni == 0;
    const int k = VelikostKrize;
    const std::int64_t pravy = px + W, dolni = py + H;
    for (std::size_t i = 1; i <= std::size_t(std::max(PocetOtvoru, 0)); ++i) {
        // Only the centre decides, both edges included: a centre one pixel past the far edge is
        // still drawn (clipped).
        const std::int64_t x = OtvorX[i] / s; // truncates toward zero
        if (x < px || x > pravy) continue;
        const std::int64_t y = OtvorY[i] / s;
        if (y < py || y > dolni || OtvorZobrazen[i] == 0) continue;
        const TColor barva = OtvorVybran[i] != 0 ? OtvorBarvaVyberu[i] : OtvorBarva[i];
        if (kriz) {
            // KresliOtvor's cross mode, without two calls per hole.
            c.Pen.Color = barva;
            Kriz(c, int(x - px), int(y - py), k);
        } else {
            KresliOtvor(int(x - px), int(y - py), OtvorVrtak[i], barva);
        }
    }
    const QString popis = PopisVykresu(PocetOtvoru, s);
    if (PaintBox->accessibleDescription() != popis) PaintBox->setAccessibleDescription(popis);
}

void TDirkomatForm::KresliOtvor(int X, int Y, std::uint8_t Vrtak, TColor Barva) {
    TCanvas& c = PaintBox->Canvas();
    c.Pen.Color = Barva;
    switch (RezimZobrazeni) {
    case 0:
        KresliKriz(X, Y);
        return;
    case 1:
    case 2:
    case 3: {
        if (RezimZobrazeni == 2) c.Brush.Color = Barva;
        double d = 0;
        // A drill without a diameter can only be shown by its centre.
        if (!Prumer(Vrtak, d)) {
            KresliKriz(X, Y);
            return;
        }
        int r = Polomer(d, Meritko->Position());
        if (RezimZobrazeni == 1) {
            c.Brush.Style = bsClear;
        } else if (RezimZobrazeni == 3) {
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

void TDirkomatForm::KresliKriz(int X, int Y) {
    Kriz(PaintBox->Canvas(), X, Y, VelikostKrize);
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
