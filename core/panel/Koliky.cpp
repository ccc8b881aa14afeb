#include "Koliky.h"

#include "PanelDesky.h"

TKoliky SpocitejKoliky(const TTabulkaOtvoru& t, std::int32_t n, const TParametryKoliku& p) {
    TKoliky k;
    if (n < 1) {
        k.Chyba = QStringLiteral("Nejsou načtena žádná data !");
        return k;
    }
    if (p.Vzdalenost < 1) {
        k.Chyba = QStringLiteral("Vzdálenost kolíků od desky musí být kladná.");
        return k;
    }
    const TRozmeryDesky r = RozmeryDesky(t, n);
    if (p.SvislaOsa) {
        const std::int32_t osa =
            p.StredemDesky ? ZaokrouhliSouradnici((double(r.MinX) + r.MaxX) / 2) : p.Poloha;
        k.X1 = k.X2 = osa;
        k.Y1 = Saturate32(std::int64_t(r.MinY) - p.Vzdalenost);
        k.Y2 = Saturate32(std::int64_t(r.MaxY) + p.Vzdalenost);
    } else {
        const std::int32_t osa =
            p.StredemDesky ? ZaokrouhliSouradnici((double(r.MinY) + r.MaxY) / 2) : p.Poloha;
        k.Y1 = k.Y2 = osa;
        k.X1 = Saturate32(std::int64_t(r.MinX) - p.Vzdalenost);
        k.X2 = Saturate32(std::int64_t(r.MaxX) + p.Vzdalenost);
    }
    // At the end of the 32-bit range a pin would sit on the board's edge, not outside it.
    if ((p.SvislaOsa &&
         (k.Y1 != std::int64_t(r.MinY) - p.Vzdalenost || k.Y2 != std::int64_t(r.MaxY) + p.Vzdalenost)) ||
        (!p.SvislaOsa &&
         (k.X1 != std::int64_t(r.MinX) - p.Vzdalenost || k.X2 != std::int64_t(r.MaxX) + p.Vzdalenost)) ||
        k.Y1 == INT32_MIN || k.Y2 == INT32_MIN)
        k.Chyba = QStringLiteral("Kolíky by ležely mimo rozsah souřadnic.");
    return k;
}

QString PridejKoliky(TTabulkaOtvoru& t, std::int32_t& n, std::uint8_t& pocetVrtaku,
                     const TParametryKoliku& p) {
    const TKoliky k = SpocitejKoliky(t, n, p);
    if (!k.Chyba.isEmpty()) return k.Chyba;
    if (n + 2 > KapacitaOtvoru)
        return QStringLiteral("Kolíky se už nevejdou: lze mít nejvýše %1 otvorů.").arg(KapacitaOtvoru);
    const bool stejnyBeh = t.OtvorVrtak[std::size_t(n)] == p.Vrtak;
    if (!stejnyBeh && pocetVrtaku >= MaxVrtaku)
        return QStringLiteral("Kolíky se už nevejdou: vrták lze měnit nejvýše %1krát.").arg(MaxVrtaku);
    TParaBarev barvy;
    if (stejnyBeh) {
        barvy = {t.OtvorBarva[std::size_t(n)], t.OtvorBarvaVyberu[std::size_t(n)]};
    } else {
        ++pocetVrtaku;
        barvy = PaletaBarev[std::size_t((pocetVrtaku - 1) % 7 + 1)];
    }
    const std::int32_t xs[2] = {k.X1, k.X2}, ys[2] = {k.Y1, k.Y2};
    for (int j = 0; j < 2; ++j) {
        const auto i = std::size_t(++n);
        t.OtvorX[i] = xs[j];
        // The file's Y negated; the check above keeps it off the one value without a negation.
        t.OtvorY[i] = -ys[j];
        t.OtvorVrtak[i] = p.Vrtak;
        t.OtvorBarva[i] = barvy.Normalni;
        t.OtvorBarvaVyberu[i] = barvy.Vyber;
        t.OtvorZobrazen[i] = 1;
        t.OtvorVybran[i] = 0;
        t.OtvorDrazka[i] = 0;
        // Holes for the registration pins carry no copper.
        t.OtvorNeprokoveny[i] = 1;
    }
    return {};
}
