// The boards and profiles the G-code tests run every post on: the sample boards with their
// diameters, Excellon files of the test data, generated boards (drill 0, drills coming back,
// duplicates, the 32-bit extremes), and per post its defaults and what its users change.
#pragma once

#include "Excellon.h"
#include "Model.h"
#include "NahodneDesky.h"
#include "PostprocesoryGkodu.h"
#include "ProfilGkodu.h"
#include "PrumeryVrtaku.h"
#include "SouborMer.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace desky_gkodu {

struct TDeska {
    std::string Jmeno;
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    std::array<std::optional<double>, 256> Mm{};
    int Pocet() const { return int(X.size()) - 1; }
    TPrumerVrtaku Prumer() const {
        return [mm = Mm](std::uint8_t t, double& v) {
            if (!mm[t]) return false;
            v = *mm[t];
            return true;
        };
    }
};

inline TDeska ZMer(const QString& mer, const QString& dri) {
    TDeska d;
    d.Jmeno = mer.toStdString();
    PocatecniStavModelu();
    NulujModelPredNactenim();
    EXPECT_EQ(NactiOtvoryMer(mer, [](std::uint8_t, TColor) {}), QString());
    for (int i = 1; i <= PocetOtvoru; ++i) {
        d.X.push_back(OtvorX[std::size_t(i)]);
        d.Y.push_back(OtvorY[std::size_t(i)]);
        d.T.push_back(OtvorVrtak[std::size_t(i)]);
    }
    if (!dri.isEmpty()) {
        TTabulkaPrumeru t;
        std::vector<std::uint8_t> vrtaky;
        for (int v = 0; v < 256; ++v)
            vrtaky.push_back(std::uint8_t(v));
        t.Radky(vrtaky);
        t.NactiSoubor(dri);
        for (int v = 0; v < 256; ++v) {
            double mm = 0;
            if (t.Prumer(std::uint8_t(v), mm) && mm > 0) d.Mm[std::size_t(v)] = mm;
        }
    }
    return d;
}

inline TDeska ZExcellonu(const QString& drl) {
    TDeska d;
    d.Jmeno = drl.toStdString();
    const TRozhodnutiFormatu r = RozhodniFormatSouboru(drl);
    for (std::size_t i = 0; i < r.Data.X.size(); ++i) {
        d.X.push_back(r.Data.X[i]);
        d.Y.push_back(r.Data.Y[i]);
        d.T.push_back(r.Data.T[i]);
    }
    d.Mm = PrumeryNastroju(r.Data.Nastroje);
    return d;
}

// A generated board: drill 0 in front, runs of drills coming back, duplicates, the 32-bit
// extremes; drill 4 without a diameter.
inline TDeska Nahodna(unsigned seme, TDruhDesky druh) {
    std::mt19937 rng(seme);
    const TNahodnaDeska n = NahodnaDeska(rng, druh, 300, 5);
    TDeska d;
    d.Jmeno = "nahodna " + std::to_string(seme);
    d.X.push_back(-1);
    d.Y.push_back(-1);
    d.T.push_back(0);
    for (int i = 1; i <= n.Pocet(); ++i) {
        d.X.push_back(n.X[std::size_t(i)]);
        d.Y.push_back(n.Y[std::size_t(i)]);
        d.T.push_back(n.T[std::size_t(i)]);
    }
    d.Mm[1] = 0.8;
    d.Mm[2] = 1.0;
    d.Mm[3] = 0.031 * 25.4;
    d.Mm[5] = 3.175;
    return d;
}

inline const std::vector<TDeska>& Desky() {
    static const std::vector<TDeska> desky = [] {
        std::vector<TDeska> d;
        const QString ex = QStringLiteral(DIRKOMAT_EXAMPLES "/");
        d.push_back(ZMer(ex + QStringLiteral("deska.mer"), ex + QStringLiteral("deska.DRI")));
        d.push_back(ZMer(ex + QStringLiteral("zasobnik.mer"), ex + QStringLiteral("zasobnik.DRI")));
        const QString data = QStringLiteral(DIRKOMAT_TEST_DATA "/excellon/");
        for (const char* f :
             {"kicad-format.drl", "allegro-mm.drl", "eagle-2.5.drl", "format-v-komentari.drl"})
            d.push_back(ZExcellonu(data + QString::fromLatin1(f)));
        d.push_back(Nahodna(35, TDruhDesky::Smes));
        d.push_back(Nahodna(36, TDruhDesky::Mrizka));
        return d;
    }();
    return desky;
}

// The profiles each post is tried with: its defaults, then what its users change.
inline std::vector<std::pair<std::string, TProfilGkodu>> Profily(TPostprocesor post) {
    std::vector<std::pair<std::string, TProfilGkodu>> v;
    TProfilGkodu z;
    z.Post = post;
    const auto& pp = PostprocesorGkodu(post);
    v.push_back({"výchozí", z});
    {
        TProfilGkodu p = z;
        p.Krok = 0.6;
        p.VyskaR = 1.0;
        p.Hloubka = -2.3;
        v.push_back({"kroky", p});
    }
    {
        TProfilGkodu p = z;
        p.PosunX = 12.5;
        p.PosunY = -3.25;
        p.KonecX = 100;
        p.KonecY = 50;
        p.XVymeny = 5;
        p.YVymeny = 200;
        p.VyskaR = 2;
        p.Komentare = false;
        p.Prodleva = 0;
        p.Otacky = 10000;
        p.OtackyVrtaku = {{1, 15000}, {3, 9000.5}};
        v.push_back({"posun, bez komentářů, bez prodlevy, otáčky podle vrtáků", p});
    }
    {
        TProfilGkodu p = z;
        p.Posuv = 123.4;
        p.Rychloposuv = 2500;
        p.Prodleva = 0.75;
        p.BezpecnaZ = 1.5;
        p.VyskaR = 0;
        p.ZVymeny = 1.5;
        v.push_back({"R na povrchu, výměna v bezpečné výšce", p});
    }
    if (pp.Jednotky) {
        TProfilGkodu p = z;
        p.Palce = true;
        p.Krok = 0.5;
        p.PosunX = 0.01;
        v.push_back({"palce", p});
    }
    if (pp.M6) {
        TProfilGkodu p = z;
        p.M6 = false;
        v.push_back({"bez M6", p});
    }
    if (post == TPostprocesor::Mach3) {
        TProfilGkodu p = z;
        p.Mach3G4Ms = false;
        v.push_back({"G4 v sekundách", p});
    }
    if (pp.SondaG38) {
        TProfilGkodu p = z;
        p.Sonda = true;
        p.SondaX = -5;
        p.SondaY = 7.5;
        p.SondaVyska = -1.6;
        p.SondaHloubka = -15;
        p.SondaPosuv = 40;
        v.push_back({"sonda", p});
        p.Palce = true;
        p.Krok = 0.7;
        v.push_back({"sonda v palcích s kroky", p});
    }
    if (pp.G53) {
        TProfilGkodu p = z;
        p.StrojniSouradnice = true;
        p.ZVymeny = -5;
        p.XVymeny = -10;
        p.YVymeny = -20;
        p.KonecX = -1;
        p.KonecY = -2;
        if (pp.SondaG38) {
            p.Sonda = true;
            p.SondaX = -30;
            p.SondaY = -40;
            p.SondaVyska = -1.6;
            p.SondaHloubka = -20;
        }
        v.push_back({"strojní souřadnice", p});
    }
    for (auto& [jmeno, p] : v)
        EXPECT_FALSE(ChybaProfiluGkodu(p)) << jmeno;
    return v;
}

inline const TPostprocesor Posty[] = {TPostprocesor::Grbl, TPostprocesor::LinuxCnc, TPostprocesor::Marlin,
                                      TPostprocesor::Mach3};

} // namespace desky_gkodu
