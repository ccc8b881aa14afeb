// The table edits without windows: the one-pass deletion against removing the holes one at a time,
// and the transforms at the ends of the 32-bit range.
#include "UpravyOtvoru.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {
// Every entry of every column, the unused entries past the count included.
void OcekavejStejne(const TTabulkaOtvoru& a, const TTabulkaOtvoru& b) {
    if (a.OtvorX == b.OtvorX && a.OtvorY == b.OtvorY && a.OtvorVrtak == b.OtvorVrtak &&
        a.OtvorBarva == b.OtvorBarva && a.OtvorBarvaVyberu == b.OtvorBarvaVyberu &&
        a.OtvorZobrazen == b.OtvorZobrazen && a.OtvorVybran == b.OtvorVybran)
        return;
    // Where they differ first.
    for (std::size_t i = 0; i <= KapacitaOtvoru; ++i) {
        ASSERT_EQ(a.OtvorX[i], b.OtvorX[i]) << "entry " << i;
        ASSERT_EQ(a.OtvorY[i], b.OtvorY[i]) << "entry " << i;
        ASSERT_EQ(a.OtvorVrtak[i], b.OtvorVrtak[i]) << "entry " << i;
        ASSERT_EQ(a.OtvorBarva[i], b.OtvorBarva[i]) << "entry " << i;
        ASSERT_EQ(a.OtvorBarvaVyberu[i], b.OtvorBarvaVyberu[i]) << "entry " << i;
        ASSERT_EQ(a.OtvorZobrazen[i], b.OtvorZobrazen[i]) << "entry " << i;
        ASSERT_EQ(a.OtvorVybran[i], b.OtvorVybran[i]) << "entry " << i;
    }
}

// Entries 0..konec told apart by their values, with duplicates and the ends of the range among the
// coordinates.
void Nahodna(TTabulkaOtvoru& t, std::size_t konec, std::mt19937& rng) {
    const std::int32_t kraje[] = {0, 1, -1, INT32_MAX, INT32_MIN, 254, -254};
    std::uniform_int_distribution<std::int32_t> c(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> k(0, 9), b(0, 255);
    for (std::size_t i = 0; i <= konec; ++i) {
        t.OtvorX[i] = k(rng) < 2 ? kraje[std::size_t(k(rng)) % std::size(kraje)] : c(rng);
        t.OtvorY[i] = k(rng) < 2 ? kraje[std::size_t(k(rng)) % std::size(kraje)] : c(rng);
        t.OtvorVrtak[i] = std::uint8_t(b(rng));
        t.OtvorBarva[i] = TColor(i);
        t.OtvorBarvaVyberu[i] = TColor(c(rng));
        t.OtvorZobrazen[i] = std::uint8_t(b(rng) & 1);
        t.OtvorVybran[i] = 0;
    }
}

using TKroky = std::vector<std::pair<std::int32_t, std::int32_t>>;
} // namespace

TEST(UpravyOtvoru, OnePassDeletionEqualsStepByStepRemoval) {
    auto a = std::make_unique<TTabulkaOtvoru>();
    auto b = std::make_unique<TTabulkaOtvoru>();
    std::mt19937 rng(13);
    for (int pokus = 0; pokus < 300; ++pokus) {
        SCOPED_TRACE(pokus);
        // Small tables mostly; now and then a long one with a few selected holes, or a full one.
        const int druh = pokus % 10;
        const std::int32_t n = druh == 9   ? KapacitaOtvoru
                               : druh == 8 ? std::uniform_int_distribution<std::int32_t>(1000, 5000)(rng)
                                           : std::uniform_int_distribution<std::int32_t>(0, 60)(rng);
        // The entries past the count as well: they end as the removal leaves them.
        Nahodna(*a, std::size_t(std::min(n + 3, KapacitaOtvoru)), rng);
        // Density of the selection: none, all, a few, half, most; or runs at both ends.
        const double hustoty[] = {0.0, 1.0, 0.05, 0.5, 0.9};
        const double p = druh >= 8 ? 0.002 : hustoty[std::size_t(pokus / 10) % std::size(hustoty)];
        std::bernoulli_distribution vyber(p);
        for (std::int32_t i = 1; i <= n; ++i)
            a->OtvorVybran[std::size_t(i)] = vyber(rng) ? 1 : 0;
        if (pokus % 7 == 0 && n > 0) a->OtvorVybran[std::size_t(n)] = 1;
        if (pokus % 11 == 0 && n > 0) a->OtvorVybran[1] = 1;
        // Selection flags past the count do not count.
        a->OtvorVybran[std::size_t(std::min(n + 1, KapacitaOtvoru))] = 1;
        *b = *a;

        TKroky krokyA, krokyB;
        const std::int32_t na =
            SmazVybraneOtvory(*a, n, [&](std::int32_t m, std::int32_t i) { krokyA.emplace_back(m, i); });
        const std::int32_t nb = SmazVybraneOtvoryPostupne(
            *b, n, [&](std::int32_t m, std::int32_t i) { krokyB.emplace_back(m, i); });
        ASSERT_EQ(na, nb);
        ASSERT_NO_FATAL_FAILURE(OcekavejStejne(*a, *b));
        ASSERT_EQ(krokyA, krokyB);
        ASSERT_EQ(krokyA.size(), std::size_t(n));
    }
}

TEST(UpravyOtvoru, RemovingOneHole) {
    struct Pripad {
        std::int32_t n, index;
        std::vector<std::int32_t> x; // entries 1..5 afterwards
        std::int32_t noveN;
    };
    const std::vector<Pripad> pripady = {
        {5, 2, {10, 30, 40, 50, 50}, 4}, {5, 5, {10, 20, 30, 40, 50}, 4}, {1, 1, {10, 20, 30, 40, 50}, 0},
        {5, 0, {10, 20, 30, 40, 50}, 5}, {5, 6, {10, 20, 30, 40, 50}, 5}, {3, 5, {10, 20, 30, 40, 50}, 3},
    };
    auto t = std::make_unique<TTabulkaOtvoru>();
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.n << " " << p.index);
        for (std::size_t i = 1; i <= 5; ++i) {
            t->OtvorX[i] = std::int32_t(10 * i);
            t->OtvorBarva[i] = TColor(i);
            t->OtvorVybran[i] = std::uint8_t(i % 2);
        }
        std::int32_t n = p.n;
        OdstranZTabulky(*t, n, p.index);
        EXPECT_EQ(n, p.noveN);
        for (std::size_t i = 1; i <= 5; ++i) {
            EXPECT_EQ(t->OtvorX[i], p.x[i - 1]) << i;
            // The other columns move with X.
            EXPECT_EQ(t->OtvorBarva[i], TColor(p.x[i - 1] / 10)) << i;
            EXPECT_EQ(t->OtvorVybran[i], std::uint8_t(p.x[i - 1] / 10 % 2)) << i;
        }
    }
}

TEST(UpravyOtvoru, TransformsStopAtTheEndsOfTheRange) {
    auto t = std::make_unique<TTabulkaOtvoru>();
    const std::vector<std::pair<std::int32_t, std::int32_t>> otvory = {
        {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0, 0}, {-5, 7}};
    auto nastav = [&] {
        for (std::size_t i = 0; i < otvory.size(); ++i) {
            t->OtvorX[i + 1] = otvory[i].first;
            t->OtvorY[i + 1] = otvory[i].second;
        }
    };
    const std::int32_t n = 4;

    // The origin moved to hole 2: differences past the range stop at its ends; a stored Y at
    // -INT32_MAX, since INT32_MIN would save as a Y that no reader takes back.
    nastav();
    TKroky kroky;
    PosunOtvory(*t, n, INT32_MIN, INT32_MAX,
                [&](std::int32_t m, std::int32_t i) { kroky.emplace_back(m, i); });
    EXPECT_EQ(kroky, (TKroky{{4, 1}, {4, 2}, {4, 3}, {4, 4}}));
    const std::vector<std::pair<std::int32_t, std::int32_t>> posunute = {
        {INT32_MAX, -INT32_MAX}, {0, 0}, {INT32_MAX, -INT32_MAX}, {INT32_MAX - 4, 7 - INT32_MAX}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t->OtvorX[i + 1], posunute[i].first) << i + 1;
        EXPECT_EQ(t->OtvorY[i + 1], posunute[i].second) << i + 1;
    }
    // The extents widen by 3000 up to the ends.
    EXPECT_EQ(RozsahSOkrajem(*t, n), (TRozsahOtvoru{-3000, INT32_MIN, INT32_MAX, 3000}));

    // The swap negates; the smallest value turns into the largest.
    nastav();
    PrehodXaY(*t, n);
    const std::vector<std::pair<std::int32_t, std::int32_t>> prehozene = {
        {INT32_MAX, -INT32_MAX}, {-INT32_MAX, INT32_MAX}, {0, 0}, {-7, 5}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t->OtvorX[i + 1], prehozene[i].first) << i + 1;
        EXPECT_EQ(t->OtvorY[i + 1], prehozene[i].second) << i + 1;
    }
    EXPECT_EQ(PrehozenyRozsah({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}),
              (TRozsahOtvoru{-INT32_MAX, -INT32_MAX, INT32_MAX, INT32_MAX}));

    // The mirror over the whole range: lo + hi - a = -1 - a, exact, and back again.
    nastav();
    kroky.clear();
    PrevratSloupec(t->OtvorX, n, [&](std::int32_t m, std::int32_t i) { kroky.emplace_back(m, i); });
    EXPECT_EQ(t->OtvorX[1], INT32_MIN);
    EXPECT_EQ(t->OtvorX[2], INT32_MAX);
    EXPECT_EQ(t->OtvorX[3], -1);
    EXPECT_EQ(t->OtvorX[4], 4);
    EXPECT_EQ(kroky, (TKroky{{12, 1}, {12, 2}, {12, 3}, {12, 4}, {12, 5}, {12, 6}, {12, 7}, {12, 8}}));
    PrevratSloupec(t->OtvorX, n);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(t->OtvorX[i + 1], otvory[i].first) << i + 1;
}

TEST(UpravyOtvoru, SwappedExtentsCarryTheirMargins) {
    // A board 100 x 80 mm after a load: X -3000..13000, stored Y -11000..3000.
    EXPECT_EQ(PrehozenyRozsah({-3000, -11000, 13000, 3000}), (TRozsahOtvoru{-3000, -13000, 11000, 3000}));
}
