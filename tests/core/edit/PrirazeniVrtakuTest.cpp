// Mapping drills onto the rack's bits: the rule case by case, the numbering of the merged drills,
// and the regrouping of the hole table checked on generated boards against the literal loop and
// against what it must keep (every hole once, with the bit its drill mapped to).
#include "PrirazeniVrtaku.h"
#include "Model.h"
#include "NahodneDesky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <tuple>

namespace {
TZasobnik Zasobnik(std::initializer_list<double> prumery) {
    TZasobnik z;
    for (double d : prumery)
        z.push_back({d, -1, {}});
    return z;
}

std::span<const std::uint8_t> Span(const std::vector<std::uint8_t>& v) {
    return {v.data(), v.size()};
}

double Bit(const TZasobnik& z, int k) {
    return k < 0 ? -1.0 : z[std::size_t(k)].PrumerMm;
}
} // namespace

TEST(PrirazeniVrtaku, RuleCaseByCase) {
    const TPravidloPrirazeni vychozi;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* popis;
        TZasobnik zasobnik;
        TPravidloPrirazeni pravidlo;
        double prumer;
        double bit; // -1: flagged
    } pripady[] = {
        {"exact", Zasobnik({0.6, 0.8, 1.0}), vychozi, 0.8, 0.8},
        {"a little smaller wanted", Zasobnik({0.6, 0.8, 1.0}), vychozi, 0.79, 0.8},
        {"a little larger wanted", Zasobnik({0.6, 0.8, 1.0}), vychozi, 0.813, 0.8},
        {"inch conversion noise", Zasobnik({0.6, 0.8, 1.0}), vychozi, 1.0017, 1.0},
        {"tie goes to the larger bit", Zasobnik({0.65, 0.75}), vychozi, 0.7, 0.75},
        {"tie listed the other way", Zasobnik({0.75, 0.65}), vychozi, 0.7, 0.75},
        {"symmetric tie", Zasobnik({0.8, 1.0}), {0, 0.1, 0.1}, 0.9, 1.0},
        {"nearer beats larger", Zasobnik({0.8, 0.9}), vychozi, 0.83, 0.8},
        {"lower edge holds", Zasobnik({0.8}), vychozi, 0.85, 0.8},
        {"just below the lower edge", Zasobnik({0.8}), vychozi, 0.85001, -1},
        {"upper edge holds", Zasobnik({0.8}), vychozi, 0.7, 0.8},
        {"just above the upper edge", Zasobnik({0.8}), vychozi, 0.69999, -1},
        {"bit too small beyond the tolerance", Zasobnik({0.6, 1.2}), vychozi, 0.9, -1},
        {"plating allowance", Zasobnik({0.6, 0.8, 1.0}), {0.1, 0.05, 0.1}, 0.7, 0.8},
        {"allowance at the lower edge", Zasobnik({0.8}), {0.1, 0.05, 0.1}, 0.75, 0.8},
        {"allowance past the lower edge", Zasobnik({0.8}), {0.1, 0.05, 0.1}, 0.76, -1},
        {"negative allowance", Zasobnik({0.8, 1.0}), {-0.2, 0.05, 0.1}, 1.0, 0.8},
        {"zero tolerances: only exact", Zasobnik({0.8}), {0, 0, 0}, 0.8, 0.8},
        {"zero tolerances: miss", Zasobnik({0.8}), {0, 0, 0}, 0.80001, -1},
        {"same diameter twice: first listed", Zasobnik({0.8, 0.8}), vychozi, 0.8, 0.8},
        {"no diameter (0)", Zasobnik({0.8}), vychozi, 0.0, -1},
        {"negative diameter", Zasobnik({0.8}), vychozi, -0.8, -1},
        {"not a number", Zasobnik({0.8}), vychozi, nan, -1},
        {"infinite", Zasobnik({0.8}), vychozi, inf, -1},
        {"huge", Zasobnik({0.8}), vychozi, 1e300, -1},
        {"empty rack", TZasobnik{}, vychozi, 0.8, -1},
        {"negative tolerance refused", Zasobnik({0.8}), {0, -0.05, 0.1}, 0.8, -1},
    };
    for (const auto& p : pripady) {
        const int k = BitProPrumer(p.prumer, p.zasobnik, p.pravidlo);
        EXPECT_EQ(Bit(p.zasobnik, k), p.bit) << p.popis;
    }
    // Of two equal bits the first is the one taken.
    EXPECT_EQ(BitProPrumer(0.8, Zasobnik({0.6, 0.8, 0.8}), vychozi), 1);
}

TEST(PrirazeniVrtaku, DrillsOfTheBoardWithCountsAndDiameters) {
    const std::vector<std::uint8_t> t{0, 5, 5, 2, 9, 5, 2};
    const auto vrtaky = VrtakyDesky(Span(t), 6, [](std::uint8_t v, double& d) {
        if (v == 9) return false; // no row
        d = v == 2 ? 0.0 : 0.8;   // T 2: a row with an empty cell
        return true;
    });
    ASSERT_EQ(vrtaky.size(), 3u);
    EXPECT_EQ(vrtaky[0].Vrtak, 2);
    EXPECT_EQ(vrtaky[0].Otvoru, 2);
    EXPECT_FALSE(vrtaky[0].MaPrumer);
    EXPECT_EQ(vrtaky[1].Vrtak, 5);
    EXPECT_EQ(vrtaky[1].Otvoru, 3);
    EXPECT_TRUE(vrtaky[1].MaPrumer);
    EXPECT_DOUBLE_EQ(vrtaky[1].PrumerMm, 0.8);
    EXPECT_EQ(vrtaky[2].Vrtak, 9);
    EXPECT_FALSE(vrtaky[2].MaPrumer);
}

namespace {
std::vector<TVrtakDesky> Vrtaky(std::initializer_list<std::pair<int, double>> v) {
    std::vector<TVrtakDesky> out;
    for (auto [cislo, prumer] : v)
        out.push_back({std::uint8_t(cislo), prumer > 0, prumer, 1});
    return out;
}
std::map<int, int> Cisla(const TPrirazeni& p) {
    std::map<int, int> out;
    for (const TPrirazenyVrtak& v : p.Vrtaky)
        out[v.Vrtak] = v.NovyVrtak;
    return out;
}
} // namespace

TEST(PrirazeniVrtaku, MergedDrillsNumberedInAscendingSizeAroundKeptNumbers) {
    // T 2 has no diameter and keeps its number; the three bits used take 1, 3, 4 by size.
    const auto p = PriradVrtaky(Vrtaky({{1, 1.19}, {2, 0}, {3, 0.79}, {4, 0.81}, {5, 0.61}, {7, 2.5}}),
                                Zasobnik({1.2, 0.8, 0.6, 1.0}), {});
    EXPECT_TRUE(p.Chyba.isEmpty()) << p.Chyba.toStdString();
    EXPECT_EQ(Cisla(p), (std::map<int, int>{{1, 4}, {2, 2}, {3, 3}, {4, 3}, {5, 1}, {7, 7}}));
    EXPECT_EQ(p.Oznacenych(), 2);
    // Runs from the smallest bit: 0.6 (1), 0.8 (3), 1.2 (4), then the 2.5 mm drill with no bit,
    // then the drill with no diameter.
    EXPECT_EQ(p.PoradiVrtaku, (std::vector<std::uint8_t>{1, 3, 4, 7, 2}));
    EXPECT_NEAR(p.Vrtaky[0].RozdilMm, 0.01, 1e-12);
    EXPECT_EQ(p.NoveCislo[200], 200);
}

TEST(PrirazeniVrtaku, SlotsGiveTheNumbersAndBitsWithoutOneAvoidThem) {
    TZasobnik z = Zasobnik({0.6, 0.8, 1.0});
    z[1].Pozice = 1; // 0.8 in slot 1
    z[2].Pozice = 7;
    const auto p = PriradVrtaky(Vrtaky({{3, 0.6}, {4, 0.8}, {5, 1.0}, {6, 0.99}}), z, {});
    EXPECT_TRUE(p.Chyba.isEmpty());
    // 0.6 has no slot: the first number that no slot of the rack holds, 2.
    EXPECT_EQ(Cisla(p), (std::map<int, int>{{3, 2}, {4, 1}, {5, 7}, {6, 7}}));
    EXPECT_EQ(p.PoradiVrtaku, (std::vector<std::uint8_t>{2, 1, 7}));
}

TEST(PrirazeniVrtaku, SlotOnAFlaggedDrillsNumberIsRefused) {
    TZasobnik z = Zasobnik({0.8});
    z[0].Pozice = 5;
    const auto p = PriradVrtaky(Vrtaky({{1, 0.8}, {5, 3.0}}), z, {});
    EXPECT_FALSE(p.Chyba.isEmpty());
    EXPECT_TRUE(p.Chyba.contains(QStringLiteral("T 5")));
}

TEST(PrirazeniVrtaku, TwoHundredFiftySixDrills) {
    std::vector<TVrtakDesky> vsechny;
    for (int v = 0; v < 256; ++v)
        vsechny.push_back({std::uint8_t(v), true, 0.5 + 0.01 * v, 1});
    // Onto a few bits: all map, four drills remain.
    const auto malo = PriradVrtaky(vsechny, Zasobnik({0.6, 1.0, 1.5, 2.0, 2.5, 3.0}), {0, 0.3, 0.3});
    EXPECT_TRUE(malo.Chyba.isEmpty()) << malo.Chyba.toStdString();
    EXPECT_EQ(malo.Oznacenych(), 0);
    EXPECT_EQ(malo.PoradiVrtaku, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    // An empty rack flags them all, and 256 drills do not fit the drill list.
    const auto prazdny = PriradVrtaky(vsechny, {}, {});
    EXPECT_EQ(prazdny.Oznacenych(), 256);
    EXPECT_FALSE(prazdny.Chyba.isEmpty());
    for (const auto& v : prazdny.Vrtaky)
        EXPECT_EQ(v.NovyVrtak, v.Vrtak);
    // A bit per drill, none with a slot: numbers 1..255 run out for the 256th.
    TZasobnik kazdy;
    for (int v = 0; v < 256; ++v)
        kazdy.push_back({0.5 + 0.01 * v, -1, {}});
    const auto plny = PriradVrtaky(vsechny, kazdy, {0, 0.001, 0.001});
    EXPECT_EQ(plny.Oznacenych(), 0);
    EXPECT_FALSE(plny.Chyba.isEmpty());
    // 255 of them fit exactly.
    vsechny.pop_back();
    kazdy.pop_back();
    const auto tesne = PriradVrtaky(vsechny, kazdy, {0, 0.001, 0.001});
    EXPECT_TRUE(tesne.Chyba.isEmpty()) << tesne.Chyba.toStdString();
    EXPECT_EQ(tesne.PoradiVrtaku.size(), 255u);
    EXPECT_EQ(tesne.PoradiVrtaku.back(), 255);
}

TEST(PrirazeniVrtaku, RuleNumbersChecked) {
    EXPECT_TRUE(KontrolaPravidla({}).isEmpty());
    EXPECT_TRUE(KontrolaPravidla({-0.1, 0, 0}).isEmpty());
    EXPECT_FALSE(KontrolaPravidla({0, -0.01, 0.1}).isEmpty());
    EXPECT_FALSE(KontrolaPravidla({0, 0.05, -0.01}).isEmpty());
    EXPECT_FALSE(KontrolaPravidla({std::numeric_limits<double>::quiet_NaN(), 0.05, 0.1}).isEmpty());
}

TEST(PrirazeniVrtaku, ToolChangesCountRuns) {
    const std::vector<std::uint8_t> t{0, 1, 1, 2, 1, 3, 3};
    EXPECT_EQ(PocetVymenNastroje(Span(t), 6), 4);
    EXPECT_EQ(PocetVymenNastroje(Span(t), 0), 0);
    EXPECT_EQ(PocetVymenNastroje(Span(t), 1), 1);
}

namespace {
// A board into the global table, as a load leaves it.
void NaplnTabulku(const TNahodnaDeska& d) {
    PocetOtvoru = d.Pocet();
    for (int i = 1; i <= d.Pocet(); ++i) {
        const auto k = std::size_t(i);
        OtvorX[k] = d.X[k];
        OtvorY[k] = d.Y[k];
        OtvorVrtak[k] = d.T[k];
        OtvorBarva[k] = 0x123456;
        OtvorBarvaVyberu[k] = 0x654321;
        OtvorZobrazen[k] = std::uint8_t(i % 2);
        OtvorVybran[k] = std::uint8_t(i % 3 == 0);
    }
}
} // namespace

TEST(PrirazeniVrtaku, RegroupingKeepsEveryHoleAndGivesItItsBit) {
    std::mt19937 rng(25);
    for (int kolo = 0; kolo < 120; ++kolo) {
        const int vrtaku = 1 + int(rng() % 40);
        const int n = 1 + int(rng() % 800);
        const TNahodnaDeska d = NahodnaDeska(rng, TDruhDesky(rng() % int(TDruhDesky::Pocet)), n, vrtaku);
        // Diameters on a 0.05 mm grid, some drills without one; a rack of a few bits, some slotted.
        std::array<double, 256> prumer{};
        for (auto& p : prumer)
            p = rng() % 6 == 0 ? 0.0 : 0.3 + 0.05 * double(rng() % 40);
        TZasobnik z;
        const int bitu = int(rng() % 9);
        std::vector<int> sloty;
        for (int k = 0; k < bitu; ++k) {
            TBitZasobniku b{0.3 + 0.1 * double(rng() % 20), -1, {}};
            if (rng() % 3 == 0) b.Pozice = 200 + k;
            z.push_back(b);
        }
        const TPravidloPrirazeni pravidlo{0.05 * double(rng() % 3), 0.05, 0.1};
        const int pocet = d.Pocet();
        const auto vrtakyDesky = VrtakyDesky(Span(d.T), pocet, [&](std::uint8_t v, double& mm) {
            mm = prumer[v];
            return true;
        });
        const TPrirazeni p = PriradVrtaky(vrtakyDesky, z, pravidlo);
        if (!p.Chyba.isEmpty()) continue;

        // The fast order is the literal loop's.
        const auto poradi = PoradiPoPrirazeni(p, Span(d.T), pocet);
        ASSERT_EQ(poradi, PoradiPoPrirazeniDoslovne(p, Span(d.T), pocet)) << "round " << kolo;

        NaplnTabulku(d);
        const auto seznam = PouzijPrirazeni(p, pocet);

        // Every hole is still there, each with the drill its old drill mapped to.
        std::vector<std::tuple<std::int32_t, std::int32_t, int, int>> pred, po;
        for (int i = 1; i <= pocet; ++i) {
            const auto k = std::size_t(i);
            pred.emplace_back(d.X[k], d.Y[k], p.NoveCislo[d.T[k]], i % 3 == 0);
            po.emplace_back(OtvorX[k], OtvorY[k], OtvorVrtak[k], OtvorVybran[k]);
        }
        std::sort(pred.begin(), pred.end());
        std::sort(po.begin(), po.end());
        ASSERT_EQ(pred, po) << "round " << kolo;

        // One run per new drill, in the assignment's order; within a run the holes' old order.
        std::vector<std::uint8_t> behy;
        for (int i = 1; i <= pocet; ++i) {
            const auto k = std::size_t(i);
            if (i == 1 || OtvorVrtak[k] != OtvorVrtak[k - 1])
                behy.push_back(OtvorVrtak[k]);
            else
                ASSERT_LT(poradi[k - 1], poradi[k]);
            ASSERT_EQ(OtvorX[k], d.X[std::size_t(poradi[k])]);
            ASSERT_EQ(OtvorZobrazen[k], 1);
            ASSERT_EQ(OtvorBarva[k], seznam[behy.size() - 1].Barva);
        }
        ASSERT_EQ(behy, p.PoradiVrtaku);
        ASSERT_EQ(seznam.size(), behy.size());
        for (std::size_t k = 0; k < seznam.size(); ++k) {
            EXPECT_EQ(seznam[k].Text, QStringLiteral("T ") + QString::number(behy[k]));
            EXPECT_EQ(seznam[k].Barva, PaletaBarev[k % 7 + 1].Normalni);
        }
        // Bits in ascending size along the runs.
        double predchozi = 0;
        for (std::uint8_t v : behy) {
            const int bit = p.BitNovehoVrtaku(v);
            if (bit < 0) continue;
            EXPECT_GE(z[std::size_t(bit)].PrumerMm, predchozi);
            predchozi = z[std::size_t(bit)].PrumerMm;
        }
    }
    PocetOtvoru = 0;
}

TEST(PrirazeniVrtaku, DiametersFollowTheNewDrillList) {
    TZasobnik z = Zasobnik({0.8, 1.0});
    const auto p = PriradVrtaky(Vrtaky({{1, 0.79}, {2, 0.81}, {3, 5.0}, {4, 1.02}}), z, {});
    ASSERT_TRUE(p.Chyba.isEmpty());
    const std::vector<TPolozkaVrtaku> seznam{
        {QStringLiteral("T 1"), 0, true}, {QStringLiteral("T 2"), 0, true}, {QStringLiteral("T 3"), 0, true}};
    const std::vector<std::array<QString, 4>> stare{
        {QStringLiteral("T 1"), QStringLiteral("0.79000"), {}, {}},
        {QStringLiteral("T 3"), QStringLiteral("5.00000"), QStringLiteral("x"), QStringLiteral("y")}};
    const auto radky = PrumeryPoPrirazeni(p, z, seznam, stare);
    ASSERT_EQ(radky.size(), 3u);
    EXPECT_EQ(radky[0], (std::array<QString, 4>{QStringLiteral("T 1"), QStringLiteral("0.80000"),
                                                QStringLiteral("31.49606"), QStringLiteral("0.03150")}));
    EXPECT_EQ(radky[1][1], QStringLiteral("1.00000"));
    // The flagged drill keeps its row as it was.
    EXPECT_EQ(radky[2], stare[1]);
}
