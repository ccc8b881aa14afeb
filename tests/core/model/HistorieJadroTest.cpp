// The history without windows: columns stored as runs or as they stand come back exactly, and the
// history keeps at least 50 steps but no more than its memory bound.
#include "Historie.h"
#include "Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <vector>

namespace {

TEST(HistorieJadro, SloupceSeVratiPresne) {
    std::mt19937 rng(15);
    for (int kolo = 0; kolo < 200; ++kolo) {
        const std::size_t n = rng() % 300;
        const unsigned druhu = 1 + rng() % 4; // few values: long runs; many: stored as they stand
        const unsigned behy = 1 + rng() % 40; // mean run length
        std::vector<std::uint32_t> a(n + 1, 0xdeadbeef), b(n + 2, 0xabcdef);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (rng() % behy == 0) v = druhu > 3 ? std::uint32_t(rng()) : rng() % druhu;
            a[i] = v;
        }
        TSloupecHistorie<std::uint32_t> s;
        s.Uloz(a.data(), n);
        s.Obnov(b.data());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(b[i], a[i]);
        EXPECT_EQ(b[n], 0xabcdefu) << "nothing written past the rows";
        EXPECT_LE(s.Bajtu(), n * sizeof(std::uint32_t) + 64) << "never larger than the column itself";
    }
}

TEST(HistorieJadro, SloupecPodleKliceSeVratiPresne) {
    // Colours keyed by the drill: a value per drill in a table of any order, a table where one row
    // differs from its drill's value, and sorted tables whose runs are smaller; each comes back
    // exactly, and only the first kind is kept per key.
    std::mt19937 rng(16);
    for (int kolo = 0; kolo < 200; ++kolo) {
        const std::size_t n = 1 + rng() % 3000;
        const unsigned vrtaku = 1 + rng() % 256;
        const int druh = kolo % 3; // 0: per drill, 1: one row differs, 2: sorted by drill
        std::vector<std::uint8_t> klice(n);
        for (auto& k : klice)
            k = std::uint8_t(rng() % vrtaku);
        if (druh == 2) std::sort(klice.begin(), klice.end());
        std::array<std::uint32_t, 256> barvy;
        for (auto& b : barvy)
            b = std::uint32_t(rng());
        std::vector<std::uint32_t> a(n), b(n + 1, 0xabcdef);
        for (std::size_t i = 0; i < n; ++i)
            a[i] = barvy[klice[i]];
        if (druh == 1) a[rng() % n] ^= 1;
        TSloupecHistorie<std::uint32_t> s;
        s.Uloz(a.data(), n, klice.data());
        s.Obnov(b.data(), klice.data());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(b[i], a[i]) << "round " << kolo << ", row " << i;
        EXPECT_EQ(b[n], 0xabcdefu) << "nothing written past the rows";
        EXPECT_LE(s.Bajtu(), n * sizeof(std::uint32_t) + 64) << "never larger than the column itself";
        if (druh == 0 && n > 2000 && vrtaku > 20) {
            EXPECT_LE(s.Bajtu(), 256 * sizeof(std::uint32_t)) << "one value per drill";
        }
    }
}

TEST(HistorieJadro, SouradniceVUzkemRozsahuSeVratiPresne) {
    // Coordinates in any order: within 65535 of each other they are kept at half the size, wider
    // ones as they stand; all come back exactly, at the 32-bit ends too.
    struct Pripad {
        const char* nazev;
        std::int64_t od, rozsah; // values od .. od + rozsah
        bool uzce;
    };
    const std::vector<Pripad> pripady = {
        {"a board", 0, 16000, true},
        {"negative", -40000, 30000, true},
        {"exactly 65535 wide", -100, 65535, true},
        {"65536 wide", -100, 65536, false},
        {"at the lower end", INT32_MIN, 65535, true},
        {"at the upper end", std::int64_t(INT32_MAX) - 65535, 65535, true},
        {"the whole range", INT32_MIN, std::int64_t(INT32_MAX) - INT32_MIN, false},
    };
    std::mt19937 rng(17);
    for (const Pripad& p : pripady)
        for (std::size_t n : {std::size_t(1), std::size_t(2), std::size_t(1000), std::size_t(30000)}) {
            std::vector<std::int32_t> a(n), b(n + 1, 0x5a5a5a5a);
            for (auto& v : a)
                v = std::int32_t(p.od + std::int64_t(rng() % std::uint64_t(p.rozsah + 1)));
            // Both ends of the range present.
            a[0] = std::int32_t(p.od);
            a[n - 1] = std::int32_t(p.od + (n > 1 ? p.rozsah : 0));
            TSloupecHistorie<std::int32_t> s;
            s.Uloz(a.data(), n);
            s.Obnov(b.data());
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(b[i], a[i]) << p.nazev << ", " << n << " rows, row " << i;
            EXPECT_EQ(b[n], 0x5a5a5a5a) << "nothing written past the rows";
            if (n == 30000) {
                if (p.uzce) {
                    EXPECT_LE(s.Bajtu(), n * sizeof(std::uint16_t)) << p.nazev;
                } else {
                    EXPECT_GE(s.Bajtu(), n * sizeof(std::int32_t)) << p.nazev;
                }
            }
        }
}

TEST(HistorieJadro, PametJeOmezena) {
    // A bound of 20 MiB shows the rule without filling 200 MiB: full-table steps of random
    // coordinates take about a quarter of a MiB each.
    constexpr std::size_t limit = std::size_t(20) << 20;
    THistorie h(limit);
    PocetOtvoru = KapacitaOtvoru;
    std::mt19937 rng(1);
    for (int i = 1; i <= KapacitaOtvoru; ++i) {
        OtvorX[std::size_t(i)] = std::int32_t(rng());
        OtvorY[std::size_t(i)] = std::int32_t(rng());
        OtvorVybran[std::size_t(i)] = std::uint8_t(rng() & 1);
    }
    for (int k = 0; k < 150; ++k) {
        h.Zacni(QStringLiteral("Převrátit svisle"));
        OtvorX[1] = k;
        h.Dokonci();
        if (h.PocetKroku() > THistorie::MinKroku) {
            ASSERT_LE(h.Pamet(), limit);
        }
    }
    EXPECT_GE(h.PocetKroku(), THistorie::MinKroku);
    EXPECT_LT(h.PocetKroku(), 150u) << "the oldest steps went";
    EXPECT_EQ(h.Pozice(), h.PocetKroku());
    // Each step of a full table stays well under a MiB (a few MiB is the limit).
    EXPECT_LT(h.Pamet() / h.PocetKroku(), std::size_t(1) << 20);
    // The newest step is the last one made: taking it back restores its X.
    ASSERT_TRUE(h.Zpet());
    EXPECT_EQ(OtvorX[1], 148);
    PocatecniStavModelu();
}

} // namespace
