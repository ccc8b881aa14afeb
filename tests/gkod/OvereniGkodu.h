// What the tests of every program that writes G-code check, through the tests' own reader
// (CteckaGkodu.h): the holes drilled are exactly the rows given, in their order, at their places,
// to the profile's depth; one pause per run of a drill at the change position naming the bit; the
// probe at the setter after every change when the profile has it. Header only: it joins the
// profile of the core with the reader, which knows nothing of the core.
#pragma once

#include "CteckaGkodu.h"
#include "Editace.h"
#include "ProfilGkodu.h"
#include "PrumeryVrtaku.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ctecka {

inline TRizeni RizeniPostu(TPostprocesor p) {
    switch (p) {
    case TPostprocesor::LinuxCnc:
        return TRizeni::LinuxCnc;
    case TPostprocesor::Marlin:
        return TRizeni::Marlin;
    case TPostprocesor::Mach3:
        return TRizeni::Mach3;
    default:
        return TRizeni::Grbl;
    }
}

// The work offset the tests' machine has when the profile's positions are machine coordinates:
// the board's zero 200 mm and 150 mm in from the machine's and 80 mm below it.
constexpr double StrojX = -200, StrojY = -150, StrojZ = -80;

// The controller as the profile's user has it set up, and what the program must keep to.
inline TNastaveni NastaveniProfilu(const TProfilGkodu& p) {
    TNastaveni n;
    n.Rizeni = RizeniPostu(p.Post);
    n.Mach3G4Ms = p.Mach3G4Ms;
    if (p.StrojniSouradnice) {
        n.OffsetX = StrojX;
        n.OffsetY = StrojY;
        n.OffsetZ = StrojZ;
    }
    n.SetrZ = p.SondaVyska;
    n.Rychloposuv = p.Rychloposuv;
    n.BezpecnaZ = p.BezpecnaZ;
    n.Hloubka = p.Hloubka;
    n.Posuv = p.Posuv;
    n.Prodleva = p.Prodleva;
    n.ZVymeny = p.ZVymeny;
    n.XVymeny = p.XVymeny;
    n.YVymeny = p.YVymeny;
    n.VymenaStrojni = p.StrojniSouradnice;
    n.SondaX = p.SondaX;
    n.SondaY = p.SondaY;
    return n;
}

// The diameter as the program writes it: two decimals, halves away from zero in its shortest
// decimal form (3.175 mm is "3.18"), as the diameters dialog rounds.
inline std::string Cislo2(double v) {
    return CisloNaTextUtf8(2, v);
}

// Empty when the program drills rows `radky` of the columns (1-based) exactly as the profile
// asks; otherwise what is wrong. `vysledek` receives the reading.
inline std::string OverGkod(std::string_view program, const TProfilGkodu& p, const std::int32_t* X,
                            const std::int32_t* Y, const std::uint8_t* T, const std::vector<int>& radky,
                            const TPrumerVrtaku& prumer, TVysledek* vysledek = nullptr) {
    const TVysledek v = Precti(program, NastaveniProfilu(p));
    if (vysledek) *vysledek = v;
    if (!v.Chyby.empty()) return Souhrn(v);
    if (!v.Konec) return "program neskončil";
    if (v.Otvory.size() != radky.size())
        return "vyvrtáno " + std::to_string(v.Otvory.size()) + " otvorů místo " +
               std::to_string(radky.size());
    const double tol = p.Palce ? 0.0015 : 0.0006;
    std::vector<int> beh(radky.size());
    int behu = 0;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        if (i == 0 || T[radky[i]] != T[radky[i - 1]]) ++behu;
        beh[i] = behu - 1;
    }
    if (int(v.Vymeny.size()) != behu)
        return std::to_string(v.Vymeny.size()) + " výměn nástroje místo " + std::to_string(behu);
    for (std::size_t i = 0; i < radky.size(); ++i) {
        const int r = radky[i];
        const TOtvor& o = v.Otvory[i];
        const double x = double(X[r]) / 100.0 + p.PosunX, y = -double(Y[r]) / 100.0 + p.PosunY;
        const std::string kde = "otvor " + std::to_string(i + 1) + " (řádek " + std::to_string(r) + "): ";
        if (std::fabs(o.X - x) > tol || std::fabs(o.Y - y) > tol)
            return kde + "vyvrtán v " + std::to_string(o.X) + ", " + std::to_string(o.Y) + " místo " +
                   std::to_string(x) + ", " + std::to_string(y);
        if (std::fabs(o.Hloubka - p.Hloubka) > tol)
            return kde + "hloubka " + std::to_string(o.Hloubka) + " místo " + std::to_string(p.Hloubka);
        if (o.Vymena != beh[i])
            return kde + "po výměně " + std::to_string(o.Vymena) + " místo " + std::to_string(beh[i]);
        if (std::fabs(o.Otacky - p.OtackyPro(T[r])) > 0.5 + 1e-6)
            return kde + "otáčky " + std::to_string(o.Otacky) + " místo " + std::to_string(p.OtackyPro(T[r]));
        if (i == 0 || beh[i] != beh[i - 1]) {
            // The pause names the bit: its number and its diameter, or that it has none.
            const TVymena& z = v.Vymeny[std::size_t(beh[i])];
            const int t = T[r];
            const std::string cislo = (t < 10 ? "T0" : "T") + std::to_string(t);
            double mm = 0;
            const bool maPrumer =
                prumer && prumer(std::uint8_t(t), mm) && std::isfinite(mm) && mm > 0 && mm <= 100;
            const std::string velikost = maPrumer ? Cislo2(mm) + " mm" : "prumer nezadan";
            if (z.Text.find(cislo + " " + velikost) == std::string::npos)
                return "výměna " + std::to_string(beh[i]) + ": „" + z.Text + "“ nejmenuje " + cislo + " " +
                       velikost;
            const bool m6 =
                (p.Post == TPostprocesor::LinuxCnc || p.Post == TPostprocesor::Mach3) && p.M6 && t != 0;
            if (z.Nastroj != (m6 ? t : -1))
                return "výměna " + std::to_string(beh[i]) + ": nástroj " + std::to_string(z.Nastroj);
        }
    }
    if (p.Sonda) {
        if (v.Sondy.size() != v.Vymeny.size())
            return std::to_string(v.Sondy.size()) + " měření sondou u " + std::to_string(v.Vymeny.size()) +
                   " výměn";
        // Without machine coordinates the tests' machine has no offset: work and machine agree.
        for (const TSonda& s : v.Sondy)
            if (std::fabs(s.X - p.SondaX) > tol || std::fabs(s.Y - p.SondaY) > tol)
                return "měření sondou mimo sondu na řádku " + std::to_string(s.Radek);
    } else if (!v.Sondy.empty()) {
        return "měření sondou, které profil nechce";
    }
    return {};
}

// The rows 1..n in order.
inline std::vector<int> Radky(int n) {
    std::vector<int> r;
    for (int i = 1; i <= n; ++i)
        r.push_back(i);
    return r;
}

} // namespace ctecka
