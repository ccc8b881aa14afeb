#include "PanelDesky.h"

#include "Drazky.h"
#include "Editace.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

TRozmeryDesky RozmeryDesky(const TTabulkaOtvoru& t, std::int32_t n) {
    TRozmeryDesky r;
    if (n < 1) return r;
    std::int64_t minY = INT64_MAX, maxY = INT64_MIN;
    r.MinX = INT32_MAX;
    r.MaxX = INT32_MIN;
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = std::size_t(i);
        r.MinX = std::min(r.MinX, t.OtvorX[k]);
        r.MaxX = std::max(r.MaxX, t.OtvorX[k]);
        const std::int64_t y = -std::int64_t(t.OtvorY[k]);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    r.MinY = Saturate32(minY);
    r.MaxY = Saturate32(maxY);
    return r;
}

void VychoziKrokPanelu(const TTabulkaOtvoru& t, std::int32_t n, bool otocit, std::int32_t& krokX,
                       std::int32_t& krokY) {
    const TRozmeryDesky r = RozmeryDesky(t, n);
    std::int64_t sx = r.Sirka() + 500, sy = r.Vyska() + 500;
    if (otocit) sx = sy = std::max(sx, sy);
    krokX = Saturate32(sx);
    krokY = Saturate32(sy);
}

QString KontrolaPanelu(std::int32_t n, const TParametryPanelu& p) {
    if (n < 1) return QStringLiteral("Nejsou načtena žádná data !");
    if (p.Radky < 1 || p.Sloupce < 1) return QStringLiteral("Počet řad i sloupců panelu musí být alespoň 1.");
    const std::int64_t kopii = std::int64_t(p.Radky) * p.Sloupce;
    const std::int64_t otvoru = kopii * n;
    if (otvoru > KapacitaOtvoru) {
        const std::int64_t vejde = KapacitaOtvoru / n;
        return QStringLiteral("Panel %1 × %2 by měl %3 otvorů, ale lze jich mít nejvýše %4.\n"
                              "Deska má %5 otvorů, vejde se tedy nejvýše %6 kopií.")
            .arg(p.Radky)
            .arg(p.Sloupce)
            .arg(otvoru)
            .arg(KapacitaOtvoru)
            .arg(n)
            .arg(vejde);
    }
    return {};
}

QString ChybaRozsahu(const QString& co) {
    return QStringLiteral("%1 by otvory posunulo mimo rozsah souřadnic vrtačky (±21474836.47 mm). Nic nebylo "
                          "změněno.")
        .arg(co);
}

namespace {
// Where copy (rr, c) puts a hole of the board, file's coordinates (Y with the file's sign).
struct TKopie {
    double soucetX, soucetY;
    const TParametryPanelu& p;
    void Poloha(std::int32_t rr, std::int32_t c, std::int32_t x, std::int32_t storedY, double& nx,
                double& ny) const {
        const double fx = x, fy = -double(storedY);
        nx = fx;
        ny = fy;
        if (p.Otocit && (rr + c) % 2 == 1) {
            // Anticlockwise about the centre (soucetX / 2, soucetY / 2).
            nx = (soucetX + soucetY) / 2 - fy;
            ny = (soucetY - soucetX) / 2 + fx;
        }
        nx += double(c) * p.KrokX;
        ny += double(rr) * p.KrokY;
    }
};

TKopie Kopie(const TTabulkaOtvoru& t, std::int32_t n, const TParametryPanelu& p) {
    const TRozmeryDesky r = RozmeryDesky(t, n);
    return {double(r.MinX) + r.MaxX, double(r.MinY) + r.MaxY, p};
}
} // namespace

QString KontrolaRozsahuPanelu(const TTabulkaOtvoru& t, std::int32_t n, const TParametryPanelu& p) {
    if (n < 1) return {};
    const TKopie kopie = Kopie(t, n, p);
    for (std::int32_t rr = 0; rr < p.Radky; ++rr)
        for (std::int32_t c = 0; c < p.Sloupce; ++c)
            for (std::int32_t i = 1; i <= n; ++i) {
                double nx, ny;
                kopie.Poloha(rr, c, t.OtvorX[std::size_t(i)], t.OtvorY[std::size_t(i)], nx, ny);
                if (!PolohaVRozsahu(nx, ny)) return ChybaRozsahu(QStringLiteral("Panel"));
            }
    return {};
}

QString KontrolaKrokuPanelu(const TTabulkaOtvoru& t, std::int32_t n, const TParametryPanelu& p) {
    // What KontrolaPanelu refuses is not looked at here.
    if (n < 1 || p.Radky < 1 || p.Sloupce < 1 || std::int64_t(n) * p.Radky * p.Sloupce > KapacitaOtvoru)
        return {};
    const QString nicNezmeneno = QStringLiteral(" Nic nebylo změněno.");
    // A turned copy on the same place as its neighbour need not share a hole with it, yet the two
    // lie on one another.
    if (p.Sloupce > 1 && p.KrokX == 0)
        return QStringLiteral("Krok X je 0 mm: kopie v jedné řadě panelu by ležely na sobě.") + nicNezmeneno;
    if (p.Radky > 1 && p.KrokY == 0)
        return QStringLiteral("Krok Y je 0 mm: kopie v jednom sloupci panelu by ležely na sobě.") +
               nicNezmeneno;
    // Every hole of every copy where the panel would store it, with the first copy that has a hole
    // there: a later copy with a hole on the same place is refused. Holes of one copy on one
    // another are the board's own affair.
    const TKopie kopie = Kopie(t, n, p);
    std::unordered_map<std::uint64_t, std::int32_t> prvni;
    prvni.reserve(std::size_t(n) * std::size_t(p.Radky) * std::size_t(p.Sloupce));
    for (std::int32_t rr = 0; rr < p.Radky; ++rr)
        for (std::int32_t c = 0; c < p.Sloupce; ++c) {
            const std::int32_t cislo = rr * p.Sloupce + c;
            for (std::int32_t i = 1; i <= n; ++i) {
                double nx, ny;
                kopie.Poloha(rr, c, t.OtvorX[std::size_t(i)], t.OtvorY[std::size_t(i)], nx, ny);
                const std::int32_t x = ZaokrouhliSouradnici(nx), y = ZaokrouhliSouradnici(ny);
                const std::uint64_t klic = std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y);
                const auto [kde, novy] = prvni.try_emplace(klic, cislo);
                if (novy || kde->second == cislo) continue;
                const std::int32_t jiny = kde->second;
                return QStringLiteral(
                           "Kopie panelu by ležely na sobě: otvor kopie v řadě %1, sloupci %2 na X "
                           "%3 mm, Y %4 mm by padl na otvor kopie v řadě %5, sloupci %6. "
                           "Zvětšete krok.")
                           .arg(rr + 1)
                           .arg(c + 1)
                           .arg(CisloNaText(2, x / 100.0), CisloNaText(2, y / 100.0))
                           .arg(jiny / p.Sloupce + 1)
                           .arg(jiny % p.Sloupce + 1) +
                       nicNezmeneno;
            }
        }
    return {};
}

QString KontrolyPanelu(const TTabulkaOtvoru& t, std::int32_t n, const TParametryPanelu& p) {
    QString chyba = KontrolaPanelu(n, p);
    if (chyba.isEmpty()) chyba = KontrolaRozsahuPanelu(t, n, p);
    if (chyba.isEmpty()) chyba = KontrolaKrokuPanelu(t, n, p);
    return chyba;
}

QString VytvorPanel(TTabulkaOtvoru& t, std::int32_t& n, const TParametryPanelu& p) {
    const QString chyba = KontrolyPanelu(t, n, p);
    if (!chyba.isEmpty()) return chyba;
    const std::int32_t kopii = p.Radky * p.Sloupce;
    const std::int32_t novy = n * kopii;
    const TKopie poloha = Kopie(t, n, p);

    // The copies are built beside the table, then written over it: the originals are read all the
    // way through.
    std::vector<std::int32_t> x(std::size_t(novy) + 1), y(std::size_t(novy) + 1);
    std::vector<std::int32_t> zdroj(std::size_t(novy) + 1);
    std::vector<std::uint8_t> originaly(std::size_t(novy) + 1);
    // Each copy's slots get numbers of their own, so that copies of one slot drilled one after
    // the other stay two slots.
    std::vector<std::int32_t> drazka(std::size_t(novy) + 1);
    const std::int64_t nejvyssi = NejvyssiDrazka(t.OtvorDrazka.data(), n);
    std::int32_t j = 0;
    for (std::int32_t zacatek = 1; zacatek <= n;) {
        std::int32_t konec = zacatek;
        while (konec < n && t.OtvorVrtak[std::size_t(konec + 1)] == t.OtvorVrtak[std::size_t(zacatek)])
            ++konec;
        for (std::int32_t rr = 0; rr < p.Radky; ++rr)
            for (std::int32_t c = 0; c < p.Sloupce; ++c) {
                for (std::int32_t i = zacatek; i <= konec; ++i) {
                    const auto k = std::size_t(i);
                    const auto m = std::size_t(++j);
                    zdroj[m] = i;
                    originaly[m] = rr == 0 && c == 0;
                    const std::int32_t d = t.OtvorDrazka[k];
                    const std::int64_t posun = d == 0 ? 0 : nejvyssi * (std::int64_t(rr) * p.Sloupce + c);
                    drazka[m] = Saturate32(d < 0 ? d - posun : d + posun);
                    double nx, ny;
                    poloha.Poloha(rr, c, t.OtvorX[k], t.OtvorY[k], nx, ny);
                    x[m] = ZaokrouhliSouradnici(nx);
                    y[m] = ZaokrouhliSouradnici(-ny);
                }
            }
        zacatek = konec + 1;
    }

    std::vector<std::uint8_t> vrtak(std::size_t(novy) + 1), zobrazen(std::size_t(novy) + 1),
        vybran(std::size_t(novy) + 1), neprokoveny(std::size_t(novy) + 1);
    std::vector<TColor> barva(std::size_t(novy) + 1), barvaVyberu(std::size_t(novy) + 1);
    for (std::int32_t m = 1; m <= novy; ++m) {
        const auto k = std::size_t(zdroj[std::size_t(m)]), mm = std::size_t(m);
        vrtak[mm] = t.OtvorVrtak[k];
        zobrazen[mm] = t.OtvorZobrazen[k];
        neprokoveny[mm] = t.OtvorNeprokoveny[k];
        vybran[mm] = originaly[mm] ? t.OtvorVybran[k] : 0;
        barva[mm] = t.OtvorBarva[k];
        barvaVyberu[mm] = t.OtvorBarvaVyberu[k];
    }
    for (std::int32_t m = 1; m <= novy; ++m) {
        const auto mm = std::size_t(m);
        t.OtvorX[mm] = x[mm];
        t.OtvorY[mm] = y[mm];
        t.OtvorVrtak[mm] = vrtak[mm];
        t.OtvorZobrazen[mm] = zobrazen[mm];
        t.OtvorVybran[mm] = vybran[mm];
        t.OtvorBarva[mm] = barva[mm];
        t.OtvorBarvaVyberu[mm] = barvaVyberu[mm];
        t.OtvorDrazka[mm] = drazka[mm];
        t.OtvorNeprokoveny[mm] = neprokoveny[mm];
    }
    n = novy;
    PrecislujDrazky(t.OtvorDrazka.data(), n);
    return {};
}
