#include "CasGkodu.h"

#include "ZapisGkodu.h"

#include <cmath>

double CasOtvoruGkodu(const TProfilGkodu& p) {
    double z = p.BezpecnaZ, cas = 0;
    for (const TPohybZ& m : PohybyOtvoru(p)) {
        cas += std::fabs(m.Z - z) * 60.0 / (m.Posuv ? p.Posuv : p.Rychloposuv);
        z = m.Z;
    }
    return cas;
}

TCasPrace CasPraceGkodu(const TDataPojezdu& data, const TProfilStroje& stroj, const TProfilGkodu& gkod,
                        const std::vector<std::int32_t>& poradi) {
    TCasPrace vysledek;
    if (data.Pocet <= 0) return vysledek;
    const TModelCasu model(stroj);
    auto radek = [&](int i) { return poradi.empty() ? i : int(poradi[std::size_t(i)]); };
    // A hole's place in the program's frame, millimetres: X as stored, Y the file's, plus the offset.
    auto x = [&](int r) { return double(data.X[r]) / 100.0 + gkod.PosunX; };
    auto y = [&](int r) { return -double(data.Y[r]) / 100.0 + gkod.PosunY; };
    const bool mimoDesku = gkod.StrojniSouradnice;
    const double rychle = 60.0 / gkod.Rychloposuv;
    const double otvor = CasOtvoruGkodu(gkod);
    const double nahoru = mimoDesku ? 0 : (gkod.ZVymeny - gkod.BezpecnaZ) * rychle;
    double vymena = stroj.CasVymeny + 2 * nahoru + gkod.Prodleva;
    if (gkod.Sonda && !mimoDesku) {
        const double dolu = gkod.ZVymeny - gkod.SondaVyska;
        vymena += dolu * 60.0 / gkod.SondaPosuv + dolu * rychle;
    }
    // Where the bit stands before each run's first hole: the change position, or the setter.
    const double startX = gkod.Sonda ? gkod.SondaX : gkod.XVymeny,
                 startY = gkod.Sonda ? gkod.SondaY : gkod.YVymeny;
    const int n = data.Pocet;
    for (int i = 1; i <= n;) {
        const std::uint8_t vrtak = data.T[radek(i)];
        TCasBehu beh;
        beh.Vrtak = vrtak;
        beh.Prvni = i;
        // The program raises the head from wherever it stands before the first change: only the
        // way down from the change height counts there.
        beh.Vymena = i == 1 ? vymena - nahoru : vymena;
        double presuny = 0;
        const int r0 = radek(i);
        if (!mimoDesku) {
            // From the previous run's last hole (or the start) to the change position, on to the
            // setter, to the first hole.
            if (i > 1) {
                const int p = radek(i - 1);
                presuny += model.Presun(gkod.XVymeny - x(p), gkod.YVymeny - y(p));
            }
            if (gkod.Sonda) presuny += model.Presun(gkod.SondaX - gkod.XVymeny, gkod.SondaY - gkod.YVymeny);
            presuny += model.Presun(x(r0) - startX, y(r0) - startY);
        } else if (i > 1) {
            const int p = radek(i - 1);
            presuny += model.Presun(x(r0) - x(p), y(r0) - y(p));
        }
        int otvoru = 0;
        do {
            if (otvoru > 0) {
                const int p = radek(i - 1), r = radek(i);
                presuny += model.Presun(x(r) - x(p), y(r) - y(p));
            }
            ++otvoru;
            ++i;
        } while (i <= n && data.T[radek(i)] == vrtak);
        beh.Presuny = presuny;
        beh.Vrtani = otvor * otvoru;
        beh.Otvoru = otvoru;
        vysledek.Behy.push_back(beh);
    }
    // The end: up to the tool-change height, over to the end position.
    TCasBehu& posledni = vysledek.Behy.back();
    posledni.Presuny += nahoru;
    if (!mimoDesku) {
        const int p = radek(n);
        posledni.Presuny += model.Presun(gkod.KonecX - x(p), gkod.KonecY - y(p));
    }
    for (const TCasBehu& b : vysledek.Behy) {
        vysledek.Presuny += b.Presuny;
        vysledek.Vrtani += b.Vrtani;
        vysledek.Vymeny += b.Vymena;
    }
    return vysledek;
}
