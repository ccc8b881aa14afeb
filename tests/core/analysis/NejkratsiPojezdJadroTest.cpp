// The indexed travel ordering against the literal loop: the identical permutation of whole rows on
// boards full of equal distances (2.54 mm lattices, duplicates), with several runs, and near the
// 32-bit extremes where the differences wrap and distinct exact distances round alike.
#include "NejkratsiPojezd.h"
#include "NahodneDesky.h"

#include <gtest/gtest.h>

#include <climits>

TEST(NejkratsiPojezd, DistanceTakes32BitDifferencesThenExtendedPrecision) {
    EXPECT_EQ(VzdalenostPojezdu(0, 0, 300, -400), 5.0L);
    // INT32_MAX and INT32_MIN lie one unit apart when the difference is taken in 32 bits.
    EXPECT_EQ(VzdalenostPojezdu(INT32_MAX, 0, INT32_MIN, 0), 0.01L);
}

TEST(NejkratsiPojezd, IndexedOrderingEqualsTheLiteralLoop) {
    std::mt19937 rng(7400);
    for (int kolo = 0; kolo < 120; ++kolo) {
        SCOPED_TRACE(kolo);
        const auto druh = TDruhDesky(kolo % int(TDruhDesky::Pocet));
        const int n = std::uniform_int_distribution<>(0, 260)(rng);
        TNahodnaDeska d = NahodnaDeska(rng, druh, n, 3);
        // Long runs mostly, so that the index does the work; sometimes the generator's short ones.
        if (kolo % 4 != 3) {
            const int behu = std::uniform_int_distribution<>(1, 3)(rng);
            for (int i = 1; i <= d.Pocet(); ++i)
                d.T[std::size_t(i)] = std::uint8_t(1 + (i - 1) * behu / std::max(1, d.Pocet()) % 2);
        }
        std::vector<int> poradi;
        const auto rychle = NejkratsiPojezd(d.X.data(), d.Y.data(), d.T.data(), d.Pocet(),
                                            [&](int, int, int i) { poradi.push_back(i); });
        const auto doslovne = NejkratsiPojezdDoslovne(d.X.data(), d.Y.data(), d.T.data(), d.Pocet());
        ASSERT_EQ(rychle, doslovne);
        // Every position reported once, in order.
        ASSERT_EQ(int(poradi.size()), d.Pocet());
        for (int i = 0; i < d.Pocet(); ++i)
            EXPECT_EQ(poradi[std::size_t(i)], i + 1);
    }
}

TEST(NejkratsiPojezd, LargeCoordinatesWhereDistinctDistancesRoundAlike) {
    // Holes around a far point at exact squared distances a unit or two apart: their computed
    // distances coincide, and the lowest row must win as in the literal loop.
    std::mt19937 rng(5);
    for (int kolo = 0; kolo < 40; ++kolo) {
        TNahodnaDeska d;
        const std::int64_t zx = INT32_MIN / 2 - std::int64_t(rng() % 1000), zy = INT32_MAX / 2;
        for (int i = 0; i < 120; ++i)
            d.Pridej(zx + std::int64_t(rng() % 7) - 3 + (rng() % 2 ? INT32_MAX : 0),
                     zy + std::int64_t(rng() % 7) - 3, 1);
        ASSERT_EQ(NejkratsiPojezd(d.X.data(), d.Y.data(), d.T.data(), d.Pocet()),
                  NejkratsiPojezdDoslovne(d.X.data(), d.Y.data(), d.T.data(), d.Pocet()));
    }
}
