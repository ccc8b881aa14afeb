// The fast sort permutation against the exchange sort's double loop, on many generated tables.
#include "TrideniOtvoru.h"

#include "Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {
// Drill numbers of rows 1..n, entry 0 unused.
using TVrtaky = std::vector<std::uint8_t>;

// Puts a filler entry at index 0 so that row r sits at t[r]: Tabulka({7}) gives {0, 7}, and the
// number of holes is size() - 1.
TVrtaky Tabulka(std::initializer_list<int> drills) {
    TVrtaky t{0};
    for (int d : drills)
        t.push_back(std::uint8_t(d));
    return t;
}

// The filler is not counted, so an empty table is passed as 0 holes, for which the expected order
// is just {0}.
std::vector<int> Rychle(const TVrtaky& t) {
    return PermutaceTrideni(t.data(), int(t.size()) - 1);
}
// Takes the table in the same form as Rychle and returns the order in the same form, so the two
// vectors compare directly.
std::vector<int> Doslovne(const TVrtaky& t) {
    return PermutaceTrideniDoslovne(t.data(), int(t.size()) - 1);
}
} // namespace

TEST(TrideniOtvoru, KnownOrdersOfTheExchangeSort) {
    // poradi[p] names the original row that ends at position p. For drills 3, 1, 2, 1 position 1
    // gets row 2 and position 4 gets row 1.
    struct Pripad {
        TVrtaky vrtaky;
        std::vector<int> poradi;
    };
    // Equal drills do not keep their table order: a stable sort would turn 2, 2, 1 into rows 3, 1,
    // 2, while the swaps give 3, 2, 1. These cases pin that down, so a stable sort cannot stand in
    // for the exchange sort.
    const std::vector<Pripad> pripady = {
        {Tabulka({}), {0}},
        {Tabulka({7}), {0, 1}},
        // A, B, C of drills 2, 2, 1 end as C, B, A.
        {Tabulka({2, 2, 1}), {0, 3, 2, 1}},
        // a, b, c, d of drills 3, 1, 2, 1 end as b, d, c, a.
        {Tabulka({3, 1, 2, 1}), {0, 2, 4, 3, 1}},
        {Tabulka({1, 2, 1}), {0, 1, 3, 2}},
        {Tabulka({0, 0, 1, 1, 2}), {0, 1, 2, 3, 4, 5}},
        {Tabulka({1, 0}), {0, 2, 1}},
        {Tabulka({255, 0, 255, 0}), {0, 2, 4, 3, 1}},
    };
    // Both versions are held against orders written by hand, since an error common to both would
    // pass a test that only compares them with each other.
    for (const Pripad& p : pripady) {
        EXPECT_EQ(Rychle(p.vrtaky), p.poradi) << "table of " << p.vrtaky.size() - 1 << " holes";
        EXPECT_EQ(Doslovne(p.vrtaky), p.poradi) << "table of " << p.vrtaky.size() - 1 << " holes";
    }
}

TEST(TrideniOtvoru, SamePermutationAsTheDoubleLoopOnGeneratedTables) {
    // The standard fixes the output of mt19937 for a given seed, so a failing table comes back on
    // the next run. The generators below draw from this one sequence, so a change in one of them
    // changes the tables made after it.
    std::mt19937 rng(7400);
    // Gives 0 to n - 1; n must be above 0, because the remainder by zero is undefined.
    auto pod = [&](int n) { return int(rng() % unsigned(n)); };
    struct Druh {
        const char* nazev;
        std::function<TVrtaky(int n)> tabulka;
    };
    const std::vector<Druh> druhy = {
        {"random, 12 drills",
         [&](int n) {
             TVrtaky t{0};
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(1 + pod(12)));
             return t;
         }},
        {"random, 2 drills",
         [&](int n) {
             TVrtaky t{0};
             // Gives drill 0 or 255, the two ends of the byte range.
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(pod(2) * 255));
             return t;
         }},
        {"random, all 256 drills",
         [&](int n) {
             TVrtaky t{0};
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(pod(256)));
             return t;
         }},
        {"long equal runs",
         [&](int n) {
             TVrtaky t{0};
             // size() counts the filler too, so the table is full at n + 1 entries. The inner loop
             // tests the same bound, which cuts the last run short instead of letting it pass n
             // holes.
             while (int(t.size()) <= n) {
                 const auto d = std::uint8_t(pod(6));
                 for (int k = pod(40) + 1; k > 0 && int(t.size()) <= n; --k)
                     t.push_back(d);
             }
             return t;
         }},
        {"already sorted",
         [&](int n) {
             TVrtaky t{0};
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(pod(20)));
             std::sort(t.begin() + 1, t.end());
             return t;
         }},
        {"reversed",
         [&](int n) {
             TVrtaky t{0};
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(pod(20)));
             // Sorting starts after the filler; with the descending order a 0 at the front would
             // otherwise move towards the end and shift the rows.
             std::sort(t.begin() + 1, t.end(), std::greater<>());
             return t;
         }},
        {"descending blocks over the whole range",
         [&](int n) {
             TVrtaky t{0};
             // Runs from 255 down to 0 and starts over: 600 holes make two full blocks and a third
             // of 88 holes, ending at drill 168.
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(255 - i % 256));
             return t;
         }},
        {"sorted with a few holes moved",
         [&](int n) {
             TVrtaky t{0};
             // Ascending drills 0 to 9 in nearly equal runs; 5 holes give 0, 2, 4, 6, 8.
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(i * 10 / std::max(n, 1)));
             // A swap may draw the same row twice and change nothing. The order in which the two
             // indices are drawn does not matter, as swapping is symmetric.
             for (int k = 0; k < 5 && n > 1; ++k)
                 std::swap(t[std::size_t(1 + pod(n))], t[std::size_t(1 + pod(n))]);
             return t;
         }},
    };
    for (const Druh& d : druhy)
        for (int n : {2, 3, 5, 17, 64, 257, 600}) {
            for (int opakovani = 0; opakovani < 8; ++opakovani) {
                const TVrtaky t = d.tabulka(n);
                const std::vector<int> rychle = Rychle(t);
                ASSERT_EQ(rychle, Doslovne(t)) << d.nazev << ", " << n << " holes";
                // The result is ascending and a permutation of the rows.
                std::vector<int> rows(rychle.begin() + 1, rychle.end());
                // Starts at 2 so that the filler at position 0 is never compared with a hole.
                for (std::size_t p = 2; p < rychle.size(); ++p)
                    ASSERT_LE(t[std::size_t(rychle[p - 1])], t[std::size_t(rychle[p])]);
                std::sort(rows.begin(), rows.end());
                // Once sorted, the rows must read 1 to n; a repeated row shows at once, as 1, 1, 3
                // has a 1 where 2 belongs.
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(rows[std::size_t(i)], i + 1);
            }
        }
    // Tables longer than 4096 rows, whose bit sets need more than one summary word.
    for (const Druh& d : druhy) {
        const TVrtaky t = d.tabulka(9000);
        ASSERT_EQ(Rychle(t), Doslovne(t)) << d.nazev << ", 9000 holes";
    }
}

TEST(TrideniOtvoru, ReportsThePassesTheProgressDisplayAsksFor) {
    const TVrtaky t = Tabulka({3, 1, 2, 1, 1, 0, 2, 2, 1, 3});
    const std::vector<int> poradi = Doslovne(t);
    struct Pripad {
        const char* nazev;
        std::function<int(int)> dalsi; // the pass asked for after pass i
        std::vector<int> ocekavane;
    };
    // Ten holes have nine passes, as the last row has nothing after it to compare with. Every
    // third pass therefore stops at 7, since 10 lies past the end, and 100 ends the reports the
    // same way.
    const std::vector<Pripad> pripady = {
        {"every pass", [](int i) { return i + 1; }, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"every third", [](int i) { return i + 3; }, {1, 4, 7}},
        {"a pass already past means the next", [](int) { return 0; }, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"pass 6 and then none", [](int i) { return i < 6 ? 6 : 100; }, {1, 6}},
    };
    for (const Pripad& p : pripady) {
        std::vector<int> passes;
        // The callback's return value picks the next report only. Pass 1 is reported unasked, and
        // the resulting order must be the same whatever is returned.
        const std::vector<int> vysledek = PermutaceTrideni(t.data(), 10, [&](int i) {
            passes.push_back(i);
            return p.dalsi(i);
        });
        EXPECT_EQ(passes, p.ocekavane) << p.nazev;
        EXPECT_EQ(vysledek, poradi) << p.nazev;
    }
}

TEST(TrideniOtvoru, SortedTableTakesEachDrillsFirstColoursOnGeneratedTables) {
    // Random drills, colours (palette pairs, strangers, mixed within a drill), visibility and
    // selection; the result is checked against the double loop's order and the colour rule applied
    // literally, row by row.
    std::mt19937 rng(2718);
    const auto pod = [&](unsigned n) { return rng() % n; };
    for (int n : {1, 2, 7, 300, 5000}) {
        for (int opakovani = 0; opakovani < 4; ++opakovani) {
            // Three rounds use at most 12 drills, so the runs are long on large tables; the fourth
            // allows up to 200.
            const unsigned drills = 1 + pod(opakovani == 3 ? 200 : 12);
            std::vector<std::int32_t> x(std::size_t(n) + 1), y(std::size_t(n) + 1);
            TVrtaky vrtak(std::size_t(n) + 1), zobrazen(std::size_t(n) + 1), vybran(std::size_t(n) + 1);
            std::vector<TColor> barva(std::size_t(n) + 1), vyber(std::size_t(n) + 1);
            // Each row goes both into local vectors and into the global table. SetridOtvory
            // rearranges the global one, and the local copy keeps the original rows to check
            // against.
            for (std::size_t r = 1; r <= std::size_t(n); ++r) {
                x[r] = std::int32_t(rng());
                y[r] = std::int32_t(rng());
                vrtak[r] = std::uint8_t(pod(drills));
                const unsigned b = pod(10);
                // Eight draws in ten take one of the first eight palette colours, the others an
                // arbitrary 24-bit colour.
                barva[r] = b < 8 ? PaletaBarev[b].Normalni : TColor(rng() & 0xffffff);
                vyber[r] = TColor(rng() & 0xffffff);
                zobrazen[r] = std::uint8_t(pod(2));
                vybran[r] = std::uint8_t(pod(2));
                OtvorX[r] = x[r];
                OtvorY[r] = y[r];
                OtvorVrtak[r] = vrtak[r];
                OtvorBarva[r] = barva[r];
                OtvorBarvaVyberu[r] = vyber[r];
                OtvorZobrazen[r] = zobrazen[r];
                OtvorVybran[r] = vybran[r];
            }
            const std::vector<TVrtakSeznamu> seznam = SetridOtvory(n);
            const std::vector<int> poradi = Doslovne(vrtak);
            std::vector<TVrtakSeznamu> ocekavanySeznam;
            // The first colour of a drill is that of its first row in sorted order, which need not
            // be its first row in the original table.
            std::map<int, TColor> prvni;
            for (std::size_t p = 1; p <= std::size_t(n); ++p) {
                const auto o = std::size_t(poradi[p]);
                ASSERT_EQ(OtvorX[p], x[o]) << n << " holes, row " << p;
                ASSERT_EQ(OtvorY[p], y[o]) << n << " holes, row " << p;
                ASSERT_EQ(OtvorVrtak[p], vrtak[o]) << n << " holes, row " << p;
                ASSERT_EQ(OtvorVybran[p], vybran[o]) << n << " holes, row " << p;
                // Rows hidden before the sort are expected to be shown after it.
                ASSERT_EQ(OtvorZobrazen[p], 1) << n << " holes, row " << p;
                TColor b = barva[o], v = vyber[o];
                if (!prvni.count(vrtak[o])) {
                    prvni[vrtak[o]] = b;
                    ocekavanySeznam.push_back({vrtak[o], b});
                } else {
                    b = prvni[vrtak[o]];
                    // A later row of a drill takes the selection colour paired with the drill's
                    // first colour. The search skips palette entry 0 and stops at the first match;
                    // without a match the row keeps its own selection colour.
                    for (std::size_t q = 1; q < PaletaBarev.size(); ++q)
                        if (PaletaBarev[q].Normalni == b) {
                            v = PaletaBarev[q].Vyber;
                            break;
                        }
                }
                ASSERT_EQ(OtvorBarva[p], b) << n << " holes, row " << p;
                ASSERT_EQ(OtvorBarvaVyberu[p], v) << n << " holes, row " << p;
            }
            EXPECT_EQ(seznam, ocekavanySeznam) << n << " holes";
            // The returned list holds every drill found, while the global count stops at
            // MaxVrtaku.
            EXPECT_EQ(PocetVrtaku, std::min<std::size_t>(ocekavanySeznam.size(), MaxVrtaku));
        }
    }
}

TEST(TrideniOtvoru, ReorderMovesEveryColumnWithItsRow) {
    std::mt19937 rng(31);
    const int n = 2000;
    std::vector<int> poradi(std::size_t(n) + 1);
    // Entry 0 stays out of the shuffle, so poradi[0] remains 0 and the rest is a permutation of 1
    // to n.
    std::iota(poradi.begin(), poradi.end(), 0);
    std::shuffle(poradi.begin() + 1, poradi.end(), rng);
    // Each column holds a value derived from the row, so any row can be recognised in any column.
    for (std::size_t r = 1; r <= std::size_t(n); ++r) {
        OtvorX[r] = std::int32_t(r * 3);
        OtvorY[r] = -std::int32_t(r * 5);
        // The remainder stays below 251 and so fits a byte without wrapping; row 252 gives 1.
        OtvorVrtak[r] = std::uint8_t(r % 251);
        OtvorBarva[r] = TColor(r * 7);
        OtvorBarvaVyberu[r] = TColor(r * 11);
        OtvorZobrazen[r] = std::uint8_t(r % 2);
        OtvorVybran[r] = std::uint8_t(r % 3 == 0);
    }
    OtvorX[std::size_t(n) + 1] = 424242; // past the rows: stays
    PreskupOtvory(poradi);
    for (std::size_t p = 1; p <= std::size_t(n); ++p) {
        // The order is read as "position p receives row poradi[p]". With {0, 3, 1, 2} position 1
        // gets row 3; applying it the other way round would send row 1 to position 3 and fail
        // here.
        const auto r = std::size_t(poradi[p]);
        ASSERT_EQ(OtvorX[p], std::int32_t(r * 3));
        ASSERT_EQ(OtvorY[p], -std::int32_t(r * 5));
        ASSERT_EQ(OtvorVrtak[p], std::uint8_t(r % 251));
        ASSERT_EQ(OtvorBarva[p], TColor(r * 7));
        ASSERT_EQ(OtvorBarvaVyberu[p], TColor(r * 11));
        ASSERT_EQ(OtvorZobrazen[p], std::uint8_t(r % 2));
        ASSERT_EQ(OtvorVybran[p], std::uint8_t(r % 3 == 0));
    }
    EXPECT_EQ(OtvorX[std::size_t(n) + 1], 424242);
}
