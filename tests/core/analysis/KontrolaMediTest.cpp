// The copper check: rings measured by hand on simple pads, clear polarity, pours, pads without a
// hole, non-plated holes, the order of the rows, and the indexed check against the literal one on
// generated boards.
#include "KontrolaMedi.h"

#include "Gerber.h"
#include "Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct TDeskaTestu {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    // A hole at (x, y) mm in the file's coordinates (Y up), drill t.
    void Otvor(double x, double y, std::uint8_t t) {
        X.push_back(std::int32_t(std::lround(x * 100)));
        Y.push_back(-std::int32_t(std::lround(y * 100)));
        T.push_back(t);
    }
    TDataKontrolyMedi Data(const std::vector<const TGerberVrstva*>& vrstvy,
                           std::vector<std::pair<int, double>> prumery, bool prokovene = true) const {
        TDataKontrolyMedi d;
        d.X = X.data(), d.Y = Y.data(), d.T = T.data();
        d.Pocet = int(X.size()) - 1;
        for (auto [t, mm] : prumery) {
            d.PrumerMm[std::size_t(t)] = mm;
            d.MaPrumer[std::size_t(t)] = true;
        }
        d.Vrstvy = vrstvy;
        d.Prokovene = prokovene;
        return d;
    }
};

// Millimetres as a 4.6 coordinate.
std::string S(double mm) {
    return std::to_string(std::llround(mm * 1e6));
}
std::string Flash(double x, double y) {
    return "X" + S(x) + "Y" + S(y) + "D03*\n";
}

const std::string kHlavicka = "%FSLAX46Y46*%\n%MOMM*%\n";

void Porovnej(const TVysledekMedi& a, const TVysledekMedi& b) {
    ASSERT_EQ(a.Nalezy.size(), b.Nalezy.size());
    for (std::size_t i = 0; i < a.Nalezy.size(); ++i) {
        const TNalezMedi &x = a.Nalezy[i], &y = b.Nalezy[i];
        EXPECT_TRUE(
            x.Druh == y.Druh && x.Otvor == y.Otvor && x.Vrstva == y.Vrstva && x.Objekt == y.Objekt &&
            x.X == y.X && x.Y == y.Y &&
            (x.MezikruziMm == y.MezikruziMm || (std::isnan(x.MezikruziMm) && std::isnan(y.MezikruziMm))))
            << "row " << i;
    }
    ASSERT_EQ(a.Otvory.size(), b.Otvory.size());
    for (std::size_t i = 0; i < a.Otvory.size(); ++i) {
        EXPECT_EQ(a.Otvory[i].Objekt, b.Otvory[i].Objekt) << i;
        EXPECT_EQ(a.Otvory[i].Druh, b.Otvory[i].Druh) << i;
        // The copper ring from the square about the hole and from the whole layer's union: the
        // same chords, cut at other places.
        const double x = a.Otvory[i].MezikruziKMediMm, y = b.Otvory[i].MezikruziKMediMm;
        EXPECT_TRUE(std::abs(x - y) <= 2e-6 || (std::isnan(x) && std::isnan(y)))
            << i << ": " << x << " " << y;
    }
    EXPECT_EQ(a.Vad, b.Vad);
    EXPECT_EQ(a.NaPloskach, b.NaPloskach);
}
} // namespace

TEST(KontrolaMedi, RingsOfSimplePadsMeasuredByHand) {
    // Each pad at its own place with one hole; the ring as geometry gives it.
    const std::string t =
        kHlavicka +
        "%ADD10C,1.6*%\n%ADD11R,2X1*%\n%ADD12O,3X1*%\n"
        "%AMRoundRect*4,1,4,$2,$3,$4,$5,$6,$7,$8,$9,$2,$3,0*1,1,$1+$1,$2,$3*1,1,$1+$1,$4,$5*"
        "1,1,$1+$1,$6,$7*1,1,$1+$1,$8,$9*20,1,$1+$1,$2,$3,$4,$5,0*20,1,$1+$1,$4,$5,$6,$7,0*"
        "20,1,$1+$1,$6,$7,$8,$9,0*20,1,$1+$1,$8,$9,$2,$3,0*%\n"
        "%ADD13RoundRect,0.25X-0.75X-0.5X0.75X-0.5X0.75X0.5X-0.75X0.5*%\n"
        "%AMOC8*5,1,8,0,0,1.08239X$1,22.5*%\n%ADD14OC8,1.6*%\n"
        "%ADD15P,2X4X45*%\n"
        "D10*" +
        Flash(0, 0) + Flash(10, 0) + "D11*" + Flash(20, 0) + "D12*" + Flash(30, 0) + "D13*" + Flash(40, 0) +
        Flash(50, 0) + "D14*" + Flash(60, 0) + "D15*" + Flash(70, 0) + "M02*\n";
    const TGerberVrstva v = NactiGerber(t, QStringLiteral("a.gtl"));
    TDeskaTestu d;
    struct Pripad {
        double x, y, prumer, mezikruzi;
    };
    const double oc8 = 1.08239 * 0.8 * std::cos(22.5 * M_PI / 180); // the octagon's inner radius
    const std::vector<Pripad> pripady = {
        {0, 0, 0.8, 0.4},                                     // centred in a 1.6 disc
        {10.1, 0.05, 0.8, 0.8 - std::hypot(0.1, 0.05) - 0.4}, // off centre
        {20, 0, 0.6, 0.2},                                    // 2 × 1 rectangle: the short side
        {20.8, 0.2, 0.2, 0.1 - 0.0}, // near a corner: min(1 − 0.8, 0.5 − 0.2) − 0.1
        {31.3, 0.1, 0.3, 0.5 - std::hypot(0.3, 0.1) - 0.15}, // in the obround's round end
        {40, 0, 0.5, 0.75 - 0.25},                           // rounded rectangle 2 × 1.5, centred
        {50.7, 0.45, 0.2, 0.3 - 0.1},                        // near its rounded corner: the straight edges
        {60, 0, 0.6, oc8 - 0.3},                             // Eagle's octagon
        {70, 0, 0.4, std::sqrt(0.5) - 0.2},                  // a square turned 45°, diagonal 2
    };
    std::vector<std::pair<int, double>> prumery;
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        d.Otvor(pripady[i].x, pripady[i].y, std::uint8_t(i + 1));
        prumery.push_back({int(i + 1), pripady[i].prumer});
    }
    TDataKontrolyMedi data = d.Data({&v}, prumery);
    data.MinMezikruziMm = 0;
    TVysledekMedi r;
    KontrolaMedi(data, r);
    ASSERT_EQ(r.Otvory.size(), pripady.size());
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        EXPECT_EQ(r.Otvory[i].Druh, TDruhMedi::Ploska) << i;
        EXPECT_NEAR(r.Otvory[i].MezikruziMm, pripady[i].mezikruzi, 0.001) << i;
    }
    EXPECT_EQ(r.NaPloskach, int(pripady.size()));
    EXPECT_EQ(r.Vad, 0);
    // The same distances one object at a time: the rounded rectangle at (40, 0), from its centre and
    // from outside its right edge.
    EXPECT_NEAR(VzdalenostOdOkrajeMm(v, 4, {40 * kDelkaNaMm, 0}), 0.75, 0.001);
    EXPECT_NEAR(VzdalenostOdOkrajeMm(v, 4, {412 * kDelkaNaMm / 10, 0}), -0.2, 0.001);
    EXPECT_EQ(VzdalenostOdOkrajeMm(v, 99, {0, 0}), -std::numeric_limits<double>::infinity());
}

TEST(KontrolaMedi, ClearPolarityPoursAndRegionPads) {
    const std::string t = kHlavicka +
                          "%ADD10C,2*%\n%ADD11C,0.5*%\n"
                          // a pad with a clear disc laid over its side
                          "D10*" +
                          Flash(0, 0) + "%LPC*%\nD11*" + Flash(0.6, 0) +
                          "%LPD*%\n"
                          // a pour with a clear hole in it and a pad flashed there afterwards
                          "G36*\nX" +
                          S(10) + "Y" + S(-5) + "D02*\nX" + S(30) + "Y" + S(-5) + "D01*\nX" + S(30) + "Y" +
                          S(5) + "D01*\nX" + S(10) + "Y" + S(5) + "D01*\nX" + S(10) + "Y" + S(-5) +
                          "D01*\nG37*\n"
                          "%LPC*%\nD10*" +
                          Flash(15, 0) + Flash(25, 0) + "%LPD*%\nD11*" + Flash(15, 0) +
                          // a custom pad as a region, with a pad function
                          "%TA.AperFunction,ComponentPad*%\nG36*\nX" + S(40) + "Y" + S(-1) + "D02*\nX" +
                          S(42) + "Y" + S(-1) + "D01*\nX" + S(42) + "Y" + S(1) + "D01*\nX" + S(40) + "Y" +
                          S(1) + "D01*\nX" + S(40) + "Y" + S(-1) + "D01*\nG37*\n%TD*%\nM02*\n";
    const TGerberVrstva v = NactiGerber(t, QStringLiteral("a.gtl"));
    TDeskaTestu d;
    d.Otvor(0, 0, 1);   // ring min(1, 0.6 − 0.25) − 0.2 = 0.15
    d.Otvor(20, 0, 1);  // in the pour: no pad
    d.Otvor(15, 0, 2);  // in the pad flashed in the pour's clearance: 0.25 − 0.1
    d.Otvor(25, 0, 1);  // in the clearance with no pad: no copper
    d.Otvor(41, 0, 1);  // in the region pad: 1 − 0.2
    d.Otvor(100, 0, 1); // nowhere
    TVysledekMedi r;
    TDataKontrolyMedi data = d.Data({&v}, {{1, 0.4}, {2, 0.2}});
    data.MinMezikruziMm = 0.16;
    KontrolaMedi(data, r);
    ASSERT_EQ(r.Otvory.size(), 6u);
    EXPECT_NEAR(r.Otvory[0].MezikruziMm, 0.15, 1e-6);
    EXPECT_EQ(r.Otvory[1].Druh, TDruhMedi::Jina);
    EXPECT_EQ(r.Otvory[1].Objekt, 2);
    EXPECT_NEAR(r.Otvory[2].MezikruziMm, 0.15, 1e-6);
    EXPECT_EQ(r.Otvory[3].Druh, TDruhMedi::Zadna);
    EXPECT_EQ(r.Otvory[4].Druh, TDruhMedi::Ploska);
    EXPECT_NEAR(r.Otvory[4].MezikruziMm, 0.8, 1e-6);
    EXPECT_EQ(r.Otvory[5].Druh, TDruhMedi::Zadna);
    // Worst first: the holes on no copper, the small rings by size, then the told-apart rows.
    std::vector<std::pair<TDruhNalezu, int>> radky;
    for (const TNalezMedi& z : r.Nalezy)
        radky.push_back({z.Druh, z.Otvor});
    EXPECT_EQ(radky, (std::vector<std::pair<TDruhNalezu, int>>{{TDruhNalezu::MimoMed, 4},
                                                               {TDruhNalezu::MimoMed, 6},
                                                               {TDruhNalezu::MaleMezikruzi, 1},
                                                               {TDruhNalezu::MaleMezikruzi, 3},
                                                               {TDruhNalezu::VRozliteMedi, 2}}));
    EXPECT_EQ(r.Vad, 4);
    EXPECT_EQ(r.NaPloskach, 3);
    // Without the hole in it, the region pad is a through-hole pad without a hole, at its centre.
    TDeskaTestu bez;
    bez.Otvor(0, 0, 1);
    KontrolaMedi(bez.Data({&v}, {{1, 0.4}}), r);
    ASSERT_FALSE(r.Nalezy.empty());
    EXPECT_EQ(r.Nalezy.back().Druh, TDruhNalezu::PloskaBezOtvoru);
    EXPECT_EQ(r.Nalezy.back().X, 4100);
    EXPECT_EQ(r.Nalezy.back().Y, 0);
    // The same holes as a non-plated drill file: nothing is a fault.
    TDataKontrolyMedi np = data;
    np.Prokovene = false;
    KontrolaMedi(np, r);
    EXPECT_EQ(r.Vad, 0);
    EXPECT_EQ(r.Nalezy.size(), 5u);
    for (const TNalezMedi& z : r.Nalezy)
        EXPECT_EQ(z.Druh, TDruhNalezu::Neprokoveny);
}

TEST(KontrolaMedi, ThroughHolePadsWithoutAHoleAndBothSides) {
    const std::string horni =
        "%TF.FileFunction,Copper,L1,Top*%\n" + kHlavicka +
        "%TA.AperFunction,ComponentPad*%\n%ADD10C,1.6*%\n%TA.AperFunction,ViaPad*%\n%ADD11C,0.6*%\n"
        "%TA.AperFunction,SMDPad,CuDef*%\n%ADD12R,1X1*%\n%TD*%\n"
        "D10*" +
        Flash(0, 0) + Flash(5, 0) + "D11*" + Flash(10, 0) + "D12*" + Flash(15, 0) + "M02*\n";
    const std::string dolni = "%TF.FileFunction,Copper,L2,Bot*%\n" + kHlavicka +
                              "%TA.AperFunction,ComponentPad*%\n"
                              "%ADD10C,1.2*%\n%TD*%\nD10*" +
                              Flash(0, 0) + Flash(5, 0) + "M02*\n";
    const std::vector<TGerberVrstva> vrstvy = {NactiGerber(horni), NactiGerber(dolni)};
    EXPECT_EQ(VrstvyKeKontrole(vrstvy, TStranaKontroly::Obe), (std::vector<int>{0, 1}));
    EXPECT_EQ(VrstvyKeKontrole(vrstvy, TStranaKontroly::Horni), (std::vector<int>{0}));
    EXPECT_EQ(VrstvyKeKontrole(vrstvy, TStranaKontroly::Dolni), (std::vector<int>{1}));
    TDeskaTestu d;
    d.Otvor(0, 0, 1);
    TVysledekMedi r;
    KontrolaMedi(d.Data({&vrstvy[0], &vrstvy[1]}, {{1, 0.8}}), r);
    // One hole, two layers: rings 0.4 and 0.2 (below 0.15? no); the pads at 5 and 10 have no hole.
    ASSERT_EQ(r.Otvory.size(), 2u);
    EXPECT_NEAR(r.Otvory[0].MezikruziMm, 0.4, 1e-9);
    EXPECT_NEAR(r.Otvory[1].MezikruziMm, 0.2, 1e-9);
    std::vector<std::tuple<TDruhNalezu, int, int, std::int32_t>> radky;
    for (const TNalezMedi& z : r.Nalezy)
        radky.push_back({z.Druh, z.Vrstva, z.Objekt, z.X});
    EXPECT_EQ(radky, (std::vector<std::tuple<TDruhNalezu, int, int, std::int32_t>>{
                         {TDruhNalezu::PloskaBezOtvoru, 0, 1, 500},
                         {TDruhNalezu::PloskaBezOtvoru, 0, 2, 1000},
                         {TDruhNalezu::PloskaBezOtvoru, 1, 1, 500}}));
    EXPECT_EQ(r.Vad, 3);
    EXPECT_FALSE(r.NavrhnoutZarovnani());
    // A drill without a diameter is measured as a point and said.
    KontrolaMedi(d.Data({&vrstvy[0]}, {}), r);
    EXPECT_TRUE(r.ChybiPrumer);
    EXPECT_NEAR(r.Otvory[0].MezikruziMm, 0.8, 1e-9);
}

TEST(KontrolaMedi, IndexedCheckGivesTheLiteralRows) {
    // Random boards: pads of every kind, clear discs over some, pours, tracks; holes on pads, near
    // them and anywhere. Both forms give the same rows in the same order.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 g(seed);
        std::uniform_real_distribution<double> poloha(0, 60), male(-0.6, 0.6);
        std::ostringstream s;
        s << kHlavicka
          << "%TA.AperFunction,ComponentPad*%\n%ADD10C,1.6*%\n%ADD11R,2X1.2*%\n%ADD12O,2.4X1.2*%\n"
          << "%AMOC8*5,1,8,0,0,1.08239X$1,22.5*%\n%ADD13OC8,1.8*%\n%TD*%\n%ADD14C,0.5*%\n%ADD15C,0.3*%\n";
        std::vector<std::pair<double, double>> pady;
        // A pour first, with a clear area cut out of it.
        s << "G36*\nX" << S(40) << "Y" << S(40) << "D02*\nX" << S(60) << "Y" << S(40) << "D01*\nX" << S(60)
          << "Y" << S(60) << "D01*\nX" << S(40) << "Y" << S(60) << "D01*\nX" << S(40) << "Y" << S(40)
          << "D01*\nG37*\n";
        for (int i = 0; i < 300; ++i) {
            const double x = poloha(g), y = poloha(g);
            pady.push_back({x, y});
            s << "D1" << (i % 4) << "*" << Flash(x, y);
            if (i % 7 == 0) s << "%LPC*%\nD14*" << Flash(x + male(g), y + male(g)) << "%LPD*%\n";
            if (i % 11 == 0)
                s << "D15*X" << S(x) << "Y" << S(y) << "D02*X" << S(x + 3) << "Y" << S(y + 1) << "D01*\n";
        }
        s << "M02*\n";
        const TGerberVrstva v = NactiGerber(s.str());
        TDeskaTestu d;
        for (int i = 0; i < 500; ++i) {
            if (i % 3 == 0) {
                d.Otvor(poloha(g), poloha(g), 1);
            } else {
                const auto [x, y] = pady[std::size_t(i) % pady.size()];
                d.Otvor(x + male(g), y + male(g), std::uint8_t(1 + i % 3));
            }
        }
        const TDataKontrolyMedi data = d.Data({&v}, {{1, 0.8}, {2, 0.6}, {3, 1.0}});
        TVysledekMedi a, b;
        KontrolaMedi(data, a);
        KontrolaMediDoslovne(data, b);
        Porovnej(a, b);
        EXPECT_GT(a.Nalezy.size(), 10u);
        EXPECT_GT(a.NaPloskach, 100);
    }
}

TEST(KontrolaMedi, PlatingOfADrillFile) {
    EXPECT_EQ(ProkoveniExcellonu("M48\n; #@! TF.FileFunction,NonPlated,1,2,NPTH\n"),
              std::optional<bool>(false));
    EXPECT_EQ(ProkoveniExcellonu("M48\n; #@! TF.FileFunction,Plated,1,2,PTH\n"), std::optional<bool>(true));
    EXPECT_EQ(ProkoveniExcellonu("M48\n;TYPE=NON_PLATED\n"), std::optional<bool>(false));
    EXPECT_EQ(ProkoveniExcellonu("M48\n;TYPE=PLATED\n"), std::optional<bool>(true));
    EXPECT_EQ(ProkoveniExcellonu("M48\nMETRIC\n", QStringLiteral("/x/deska-NPTH.drl")),
              std::optional<bool>(false));
    EXPECT_EQ(ProkoveniExcellonu("M48\nMETRIC\n", QStringLiteral("/x/deska-PTH.drl")),
              std::optional<bool>(true));
    EXPECT_EQ(ProkoveniExcellonu("M48\nMETRIC\n", QStringLiteral("/x/deska.drl")), std::nullopt);
    // gEDA PCB's and pcb-rnd's names, Altium's.
    for (const auto& [jmeno, prokovene] : std::vector<std::pair<const char*, bool>>{
             {"/x/deska.unplated-drill.cnc", false},
             {"/x/deska.plated-drill.cnc", true},
             {"/x/deska.dru", false},
             {"/x/deska-NonPlated.TXT", false},
             {"/x/deska-Plated.TXT", true},
             {"/x/deska-non_plated.drl", false}})
        EXPECT_EQ(ProkoveniExcellonu("M48\nINCH\n", QString::fromLatin1(jmeno)), std::optional<bool>(prokovene))
            << jmeno;
}

TEST(KontrolaMedi, APadOfThousandsOfPrimitivesIsMeasuredAsItsBox) {
    // 2025 small discs in a square of 2 mm: too many edges to split, measured as their box (said).
    std::string makro = "%AMMNOHO*";
    for (int i = 0; i < 45; ++i)
        for (int j = 0; j < 45; ++j)
            makro += "1,1,0.1," + std::to_string(-1 + i * 2.0 / 44).substr(0, 7) + "," +
                     std::to_string(-1 + j * 2.0 / 44).substr(0, 7) + "*";
    makro += "%\n";
    const TGerberVrstva v = NactiGerber(kHlavicka + makro + "%ADD10MNOHO*%\nD10*" + Flash(0, 0) + "M02*\n");
    TDeskaTestu d;
    d.Otvor(0.3, 0, 1);
    TVysledekMedi r;
    KontrolaMedi(d.Data({&v}, {{1, 0.4}}), r);
    EXPECT_TRUE(r.Zjednoduseno);
    ASSERT_EQ(r.Otvory[0].Druh, TDruhMedi::Ploska);
    EXPECT_NEAR(r.Otvory[0].MezikruziMm, 1.05 - 0.3 - 0.2, 1e-4);
    // An ordinary pad is not.
    const TGerberVrstva w = NactiGerber(kHlavicka + "%ADD10C,2*%\nD10*" + Flash(0, 0) + "M02*\n");
    KontrolaMedi(d.Data({&w}, {{1, 0.4}}), r);
    EXPECT_FALSE(r.Zjednoduseno);
}
