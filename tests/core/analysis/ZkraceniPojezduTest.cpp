// Shortening the travel: boards whose best path is known come out optimal (checked against an
// exhaustive search), and on generated boards of every kind each run keeps its holes and place and
// the travel from the zero point never grows.
#include "ZkraceniPojezdu.h"
#include "NahodneDesky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

TDataPojezdu Data(const TNahodnaDeska& d) {
    return {d.X.data(), d.Y.data(), d.T.data(), d.Pocet()};
}

// The nearest-neighbour path, the plain loop: each run from the last hole before it (first run: the
// zero point), always the nearest hole left, of equal ones the lowest row.
void NejblizsiSoused(TNahodnaDeska& d) {
    std::int32_t cx = 0, cy = 0;
    for (int s = 1; s <= d.Pocet();) {
        int e = s;
        while (e < d.Pocet() && d.T[std::size_t(e + 1)] == d.T[std::size_t(s)])
            ++e;
        for (int i = s; i <= e; ++i) {
            long double nej = std::numeric_limits<long double>::infinity();
            int vybran = i;
            for (int k = i; k <= e; ++k) {
                const long double v = KrokPojezdu(cx, cy, d.X[std::size_t(k)], d.Y[std::size_t(k)]);
                if (v < nej) {
                    nej = v;
                    vybran = k;
                }
            }
            std::swap(d.X[std::size_t(i)], d.X[std::size_t(vybran)]);
            std::swap(d.Y[std::size_t(i)], d.Y[std::size_t(vybran)]);
            cx = d.X[std::size_t(i)];
            cy = d.Y[std::size_t(i)];
        }
        s = e + 1;
    }
}

// The shortest open path from the zero point through every hole of a one-run board, by dynamic
// programming over the subsets of holes.
long double NejkratsiCesta(const TNahodnaDeska& d) {
    const int n = d.Pocet();
    const std::size_t vse = std::size_t(1) << n;
    std::vector<long double> nej(vse * std::size_t(n), std::numeric_limits<long double>::infinity());
    auto krok = [&](int a, int b) {
        return KrokPojezdu(d.X[std::size_t(a + 1)], d.Y[std::size_t(a + 1)], d.X[std::size_t(b + 1)],
                           d.Y[std::size_t(b + 1)]);
    };
    for (int i = 0; i < n; ++i)
        nej[(std::size_t(1) << i) * std::size_t(n) + std::size_t(i)] =
            KrokPojezdu(0, 0, d.X[std::size_t(i + 1)], d.Y[std::size_t(i + 1)]);
    for (std::size_t mn = 1; mn < vse; ++mn)
        for (int i = 0; i < n; ++i) {
            const long double v = nej[mn * std::size_t(n) + std::size_t(i)];
            if (!(mn >> i & 1) || std::isinf(v)) continue;
            for (int j = 0; j < n; ++j) {
                if (mn >> j & 1) continue;
                long double& w = nej[(mn | std::size_t(1) << j) * std::size_t(n) + std::size_t(j)];
                w = std::min(w, v + krok(i, j));
            }
        }
    long double vysledek = std::numeric_limits<long double>::infinity();
    for (int i = 0; i < n; ++i)
        vysledek = std::min(vysledek, nej[(vse - 1) * std::size_t(n) + std::size_t(i)]);
    return vysledek;
}

TNahodnaDeska Deska(std::vector<std::pair<std::int64_t, std::int64_t>> body, std::mt19937& rng) {
    std::shuffle(body.begin(), body.end(), rng);
    TNahodnaDeska d;
    for (const auto& [x, y] : body)
        d.Pridej(x, y, 1);
    return d;
}

// Checks the order against the table: a permutation that keeps every row inside its run.
void KontrolujPoradi(const TNahodnaDeska& d, const std::vector<std::int32_t>& poradi) {
    ASSERT_EQ(poradi.size(), d.X.size());
    EXPECT_EQ(poradi[0], 0);
    std::vector<int> videno(d.X.size(), 0);
    for (int i = 1; i <= d.Pocet(); ++i) {
        const int r = poradi[std::size_t(i)];
        ASSERT_GE(r, 1);
        ASSERT_LE(r, d.Pocet());
        ++videno[std::size_t(r)];
        // Rows i and r lie in one run: no other drill stands between them.
        const int od = std::min(i, r), po = std::max(i, r);
        for (int k = od; k <= po; ++k)
            ASSERT_EQ(d.T[std::size_t(k)], d.T[std::size_t(i)]) << "row " << r << " left its run for " << i;
    }
    for (int i = 1; i <= d.Pocet(); ++i)
        EXPECT_EQ(videno[std::size_t(i)], 1) << "row " << i;
}

} // namespace

TEST(ZkraceniPojezdu, BoardsWithAKnownBestPathComeOutOptimal) {
    std::mt19937 rng(16);
    std::vector<std::pair<std::int64_t, std::int64_t>> prsten;
    // A ring of 12 holes 2 mm apart round the square (1, 1)..(7, 7) mm: every path needs 11 steps of
    // 2 mm at least, and the nearest hole to the zero point is the corner (1, 1).
    for (int k = 0; k < 3; ++k) {
        prsten.push_back({100 + 200 * k, 100});
        prsten.push_back({700, 100 + 200 * k});
        prsten.push_back({700 - 200 * k, 700});
        prsten.push_back({100, 700 - 200 * k});
    }
    // The same ring round the zero point.
    std::vector<std::pair<std::int64_t, std::int64_t>> kolem;
    for (const auto& [x, y] : prsten)
        kolem.push_back({x - 400, y - 350});
    const struct {
        const char* Nazev;
        std::vector<std::pair<std::int64_t, std::int64_t>> Body;
        long double Znama; // the best travel where it is known by hand, otherwise 0
        bool NnHorsi;      // the nearest-neighbour path is longer than the best
    } pripady[] = {
        // The nearest hole lies to the right, so the path runs right and comes back for the one at
        // the left; best is the left one first.
        {"line", {{-100, 0}, {90, 0}, {180, 0}, {270, 0}, {360, 0}}, 1 + 1 + 3.6L, true},
        {"line both sides",
         {{-130, 0}, {-260, 0}, {120, 0}, {240, 0}, {360, 0}, {480, 0}, {600, 0}, {-390, 0}},
         3.9L * 2 + 6,
         true},
        {"ring near the zero point", prsten, std::sqrt(2.0L) + 22, false},
        {"ring round the zero point", kolem, 0, false},
        // Two clusters: the near one has a hole reached best on the way to the far one.
        {"two clusters",
         {{300, 0},
          {400, 50},
          {350, -60},
          {500, 0},
          {2000, 100},
          {2100, 0},
          {2050, 150},
          {1950, 40},
          {2200, 80},
          {420, 300}},
         0,
         true},
        {"two clusters on a line", {{100, 0}, {200, 0}, {-150, 0}, {1500, 0}, {1600, 0}, {1400, 0}}, 0, true},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.Nazev);
        // From the nearest-neighbour path, as the command starts, of the table in shuffled orders.
        for (int kolo = 0; kolo < 3; ++kolo) {
            TNahodnaDeska d = Deska(p.Body, rng);
            NejblizsiSoused(d);
            const long double nn = DelkaPojezdu(Data(d), true);
            const long double nejlepsi = NejkratsiCesta(d);
            EXPECT_EQ(nn > nejlepsi + 1e-9L, p.NnHorsi) << double(nn) << " " << double(nejlepsi);
            if (p.Znama > 0) {
                EXPECT_NEAR(double(nejlepsi), double(p.Znama), 1e-9);
            }
            const auto poradi = ZkraceniPojezdu(Data(d));
            KontrolujPoradi(d, poradi);
            EXPECT_NEAR(double(DelkaPojezdu(Data(d), true, poradi)), double(nejlepsi), 1e-9)
                << "from " << double(nn);
        }
    }
}

TEST(ZkraceniPojezdu, RunsKeepTheirHolesAndPlaceAndTheTravelNeverGrows) {
    std::mt19937 rng(1616);
    int zkraceno = 0;
    for (int kolo = 0; kolo < 160; ++kolo) {
        SCOPED_TRACE(kolo);
        const auto druh = TDruhDesky(kolo % int(TDruhDesky::Pocet));
        const int n = std::uniform_int_distribution<>(0, kolo % 8 == 0 ? 400 : 60)(rng);
        TNahodnaDeska d = NahodnaDeska(rng, druh, n, 1 + kolo % 4);
        if (kolo % 2) NejblizsiSoused(d);
        const long double pred = DelkaPojezdu(Data(d), true);
        const auto poradi = ZkraceniPojezdu(Data(d));
        KontrolujPoradi(d, poradi);
        const long double po = DelkaPojezdu(Data(d), true, poradi);
        EXPECT_LE(po, pred);
        zkraceno += po < pred;
        // Shortening again finds little more and never lengthens.
        TNahodnaDeska e = d;
        for (int i = 1; i <= d.Pocet(); ++i) {
            e.X[std::size_t(i)] = d.X[std::size_t(poradi[std::size_t(i)])];
            e.Y[std::size_t(i)] = d.Y[std::size_t(poradi[std::size_t(i)])];
        }
        EXPECT_LE(DelkaPojezdu(Data(e), true, ZkraceniPojezdu(Data(e))), po);
    }
    EXPECT_GT(zkraceno, 80);
}

TEST(ZkraceniPojezdu, OneHoleOrOneHolePerRunChangesNothing) {
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 7, 40}) {
        TNahodnaDeska d;
        for (int i = 0; i < n; ++i)
            d.Pridej(std::uniform_int_distribution<>(-5000, 5000)(rng),
                     std::uniform_int_distribution<>(-5000, 5000)(rng),
                     1 + i % 2); // drills 1, 2, 1, 2, ...: every run one hole
        std::vector<std::int32_t> stejne(d.X.size());
        for (std::size_t i = 0; i < stejne.size(); ++i)
            stejne[i] = std::int32_t(i);
        std::vector<std::pair<std::uint8_t, int>> behy;
        EXPECT_EQ(ZkraceniPojezdu(Data(d), {}, [&](std::uint8_t t, int r) { behy.emplace_back(t, r); }),
                  stejne);
        // Each run is announced with its drill and first row.
        ASSERT_EQ(int(behy.size()), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(behy[std::size_t(i)], std::make_pair(std::uint8_t(1 + i % 2), i + 1));
    }
}

TEST(ZkraceniPojezdu, TravelIsMeasuredFromTheZeroPointOrFromTheFirstHole) {
    TNahodnaDeska d;
    d.Pridej(300, 400, 1);   // 5 mm from the zero point
    d.Pridej(300, 0, 1);     // 4 mm further
    d.Pridej(300, -1200, 2); // 12 mm further
    EXPECT_NEAR(double(DelkaPojezdu(Data(d), true)), 21.0, 1e-12);
    EXPECT_NEAR(double(DelkaPojezdu(Data(d), false)), 16.0, 1e-12);
    EXPECT_NEAR(double(DelkaPojezdu(Data(d), false, {0, 3, 1, 2})), 16.0 + 4, 1e-12);
    // Opposite corners of the 32-bit range: the differences need 64 bits.
    EXPECT_NEAR(double(KrokPojezdu(INT32_MIN, 0, INT32_MAX, 0)), 42949672.95, 1e-6);
}

namespace {

// The cheapest path from the zero point through every hole of a one-run board under a cost, to a
// free end or back to the zero point, by dynamic programming over the subsets of holes.
template <class C> double NejlevnejsiCesta(const TNahodnaDeska& d, const C& cena, bool zpet) {
    const int n = d.Pocet();
    const std::size_t vse = std::size_t(1) << n;
    std::vector<double> nej(vse * std::size_t(n), std::numeric_limits<double>::infinity());
    auto x = [&](int i) { return d.X[std::size_t(i + 1)]; };
    auto y = [&](int i) { return d.Y[std::size_t(i + 1)]; };
    for (int i = 0; i < n; ++i)
        nej[(std::size_t(1) << i) * std::size_t(n) + std::size_t(i)] = cena(0, 0, x(i), y(i));
    for (std::size_t mn = 1; mn < vse; ++mn)
        for (int i = 0; i < n; ++i) {
            const double v = nej[mn * std::size_t(n) + std::size_t(i)];
            if (!(mn >> i & 1) || std::isinf(v)) continue;
            for (int j = 0; j < n; ++j) {
                if (mn >> j & 1) continue;
                double& w = nej[(mn | std::size_t(1) << j) * std::size_t(n) + std::size_t(j)];
                w = std::min(w, v + cena(x(i), y(i), x(j), y(j)));
            }
        }
    double vysledek = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i)
        vysledek = std::min(vysledek, nej[(vse - 1) * std::size_t(n) + std::size_t(i)] +
                                          (zpet ? cena(x(i), y(i), 0, 0) : 0.0));
    return vysledek;
}

} // namespace

TEST(ZkraceniPojezdu, TimeOptimisedPathsMatchExhaustiveSearch) {
    // Random boards of up to 11 holes of one drill, the time of several profiles as the cost, from
    // a random order: the search must find the fastest job, or come within a hair of it.
    std::mt19937 rng(2424);
    TProfilStroje pomaly;
    pomaly.RychlostX = 1200;
    pomaly.ZrychleniY = 80;
    pomaly.SoucasnyPohyb = false;
    const TProfilStroje profily[] = {TProfilStroje{}, pomaly};
    int nejlepsich = 0, pripadu = 0;
    double nejhorsi = 0;
    for (int kolo = 0; kolo < 60; ++kolo) {
        TProfilStroje profil = profily[kolo % 2];
        profil.NavratDoNuly = kolo % 3 != 0;
        const int n = 4 + kolo % 8;
        const auto druh = TDruhDesky(kolo % int(TDruhDesky::Extremy));
        TNahodnaDeska d = NahodnaDeska(rng, druh, n, 1);
        std::fill(d.T.begin() + 1, d.T.end(), std::uint8_t(1));
        if (d.Pocet() > 12) continue;
        const TModelCasu model(profil);
        const double pohyby = CasPrace(Data(d), profil).Presuny,
                     nejlepsi = NejlevnejsiCesta(
                         d, [&](auto x1, auto y1, auto x2, auto y2) { return model.Presun(x1, y1, x2, y2); },
                         profil.NavratDoNuly);
        const auto poradi = ZkraceniCasu(Data(d), profil, true);
        KontrolujPoradi(d, poradi);
        const double po = CasPrace(Data(d), profil, poradi).Presuny;
        EXPECT_LE(po, pohyby + 1e-12) << kolo;
        EXPECT_GE(po, nejlepsi - 1e-9) << kolo;
        ++pripadu;
        nejlepsich += po <= nejlepsi + 1e-9;
        nejhorsi = std::max(nejhorsi, (po - nejlepsi) / nejlepsi);
    }
    // The gap to the optimum, as the search reports on small boards.
    EXPECT_GE(nejlepsich * 10, pripadu * 9) << nejlepsich << " of " << pripadu;
    EXPECT_LT(nejhorsi, 0.02);
}

TEST(ZkraceniPojezdu, AGoodOrderBeforeStaysAndNothingIsClaimedTwice) {
    // The best order already in the table; the nearest-neighbour path (right first, then back for
    // the hole at -1 mm) is worse. Whatever the cost, the table's order comes back unchanged.
    TNahodnaDeska d;
    for (const int x : {-100, 90, 180, 270, 360})
        d.Pridej(x, 0, 1);
    d.Pridej(1000, 0, 2);
    std::vector<std::int32_t> stejne(d.X.size());
    std::iota(stejne.begin(), stejne.end(), 0);
    EXPECT_EQ(ZkraceniPojezdu(Data(d)), stejne);
    EXPECT_EQ(ZkraceniCasu(Data(d), TProfilStroje{}, true), stejne);
    // From a worse order, the first run finds the best, and a second run on its result finds
    // nothing more.
    TNahodnaDeska e = d;
    std::swap(e.X[1], e.X[4]);
    const auto poradi = ZkraceniCasu(Data(e), TProfilStroje{}, true);
    EXPECT_NE(poradi, stejne);
    TNahodnaDeska f = e;
    for (int i = 1; i <= e.Pocet(); ++i)
        f.X[std::size_t(i)] = e.X[std::size_t(poradi[std::size_t(i)])];
    EXPECT_EQ(f.X, d.X);
    EXPECT_EQ(ZkraceniCasu(Data(f), TProfilStroje{}, true), stejne);
}

TEST(ZkraceniPojezdu, ABudgetOfStepsGivesTheSameOrderEveryTimeAndNeverAWorseOne) {
    std::mt19937 rng(99);
    TNahodnaDeska d = NahodnaDeska(rng, TDruhDesky::Smes, 1500, 3);
    const long double pred = DelkaPojezdu(Data(d), true);
    for (const std::int64_t kroku : {std::int64_t(1), std::int64_t(500), std::int64_t(20000)}) {
        SCOPED_TRACE(kroku);
        TNastaveniZkraceni n;
        n.Rozpocet.Kroku = kroku;
        const auto a = ZkraceniPojezdu(Data(d), n), b = ZkraceniPojezdu(Data(d), n);
        EXPECT_EQ(a, b);
        KontrolujPoradi(d, a);
        EXPECT_LE(DelkaPojezdu(Data(d), true, a), pred);
    }
    // More steps, a shorter path.
    TNastaveniZkraceni malo, vic;
    malo.Rozpocet.Kroku = 2000;
    vic.Rozpocet.Kroku = 200000;
    EXPECT_LT(DelkaPojezdu(Data(d), true, ZkraceniPojezdu(Data(d), vic)),
              DelkaPojezdu(Data(d), true, ZkraceniPojezdu(Data(d), malo)));
}
