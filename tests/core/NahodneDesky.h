// Generated boards for the property tests of the core algorithms: holes on a 2.54 mm grid with
// massive ties, random clusters, duplicates, a few drills and runs, and coordinates at the 32-bit
// extremes. Columns are 1-based like the hole table's (entry 0 unused).
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

struct TNahodnaDeska {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    int Pocet() const { return int(X.size()) - 1; }
    void Pridej(std::int64_t x, std::int64_t y, int t) {
        X.push_back(std::int32_t(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)));
        Y.push_back(std::int32_t(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX)));
        T.push_back(std::uint8_t(t));
    }
};

enum class TDruhDesky { Mrizka, Shluky, Extremy, Smes, Pocet };

// A board of about n holes of the given kind; `vrtaku` drill numbers 1..vrtaku, in runs.
inline TNahodnaDeska NahodnaDeska(std::mt19937& rng, TDruhDesky druh, int n, int vrtaku) {
    auto cislo = [&](std::int64_t od, std::int64_t po) {
        return std::uniform_int_distribution<std::int64_t>(od, po)(rng);
    };
    TNahodnaDeska d;
    int t = int(cislo(1, vrtaku));
    for (int i = 0; i < n; ++i) {
        // Runs of a few holes, drills coming back.
        if (cislo(0, 7) == 0) t = int(cislo(1, vrtaku));
        // A duplicate of an earlier hole now and then.
        if (d.Pocet() > 0 && cislo(0, 15) == 0) {
            const int k = int(cislo(1, d.Pocet()));
            d.Pridej(d.X[std::size_t(k)], d.Y[std::size_t(k)], cislo(0, 1) ? t : d.T[std::size_t(k)]);
            continue;
        }
        TDruhDesky k = druh == TDruhDesky::Smes ? TDruhDesky(cislo(0, 2)) : druh;
        switch (k) {
        case TDruhDesky::Mrizka:
            d.Pridej(254 * cislo(-12, 12), 254 * cislo(-8, 8), t);
            break;
        case TDruhDesky::Shluky: {
            const std::int64_t cx = 5000 * cislo(-3, 3), cy = 5000 * cislo(-3, 3);
            d.Pridej(cx + cislo(-300, 300), cy + cislo(-300, 300), t);
            break;
        }
        default: {
            // Near the corners of the 32-bit square, and a few at the very limits.
            const std::int64_t rx = cislo(0, 1) ? INT32_MAX : INT32_MIN;
            const std::int64_t ry = cislo(0, 1) ? INT32_MAX : INT32_MIN;
            d.Pridej(rx - (rx > 0 ? 1 : -1) * cislo(0, 600), ry - (ry > 0 ? 1 : -1) * cislo(0, 600), t);
            break;
        }
        }
    }
    return d;
}
