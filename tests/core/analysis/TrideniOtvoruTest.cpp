// The fast sort permutation against the exchange sort's double loop, on many generated tables.
#include "TrideniOtvoru.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
// Drill numbers of rows 1..n, entry 0 unused.
using TVrtaky = std::vector<std::uint8_t>;

TVrtaky Tabulka(std::initializer_list<int> drills) {
    TVrtaky t{0};
    for (int d : drills)
        t.push_back(std::uint8_t(d));
    return t;
}

std::vector<int> Rychle(const TVrtaky& t) {
    return PermutaceTrideni(t.data(), int(t.size()) - 1);
}
std::vector<int> Doslovne(const TVrtaky& t) {
    return PermutaceTrideniDoslovne(t.data(), int(t.size()) - 1);
}
} // namespace

TEST(TrideniOtvoru, KnownOrdersOfTheExchangeSort) {
    struct Pripad {
        TVrtaky vrtaky;
        std::vector<int> poradi;
    };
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
    for (const Pripad& p : pripady) {
        EXPECT_EQ(Rychle(p.vrtaky), p.poradi) << "table of " << p.vrtaky.size() - 1 << " holes";
        EXPECT_EQ(Doslovne(p.vrtaky), p.poradi) << "table of " << p.vrtaky.size() - 1 << " holes";
    }
}

TEST(TrideniOtvoru, SamePermutationAsTheDoubleLoopOnGeneratedTables) {
    std::mt19937 rng(7400);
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
             std::sort(t.begin() + 1, t.end(), std::greater<>());
             return t;
         }},
        {"descending blocks over the whole range",
         [&](int n) {
             TVrtaky t{0};
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(255 - i % 256));
             return t;
         }},
        {"sorted with a few holes moved",
         [&](int n) {
             TVrtaky t{0};
             for (int i = 0; i < n; ++i)
                 t.push_back(std::uint8_t(i * 10 / std::max(n, 1)));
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
                for (std::size_t p = 2; p < rychle.size(); ++p)
                    ASSERT_LE(t[std::size_t(rychle[p - 1])], t[std::size_t(rychle[p])]);
                std::sort(rows.begin(), rows.end());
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

TEST(TrideniOtvoru, ReportsEveryPassForTheProgressDisplay) {
    const TVrtaky t = Tabulka({3, 1, 2, 1, 1, 0});
    std::vector<int> passes;
    PermutaceTrideni(t.data(), 6, [&](int i) { passes.push_back(i); });
    EXPECT_EQ(passes, (std::vector<int>{1, 2, 3, 4, 5}));
}
