// Putting a misread drill file back on its pads: generated boards whose holes were shifted,
// mirrored, scaled by a wrong digit count or the inch, or turned, each found again and applied.
#include "ZarovnaniNaMed.h"

#include "Gerber.h"
#include "Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct TDeska {
    TGerberVrstva Vrstva;
    std::vector<std::pair<double, double>> Plosky; // mm
};

// Through-hole pads in rows on a 2.54 mm grid (connectors, DIPs) and vias at random, with SMD pads
// between them that no hole belongs to.
TDeska Deska(unsigned seed, int pocet) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> krok(0, 30);
    std::uniform_real_distribution<double> nahodna(1, 79);
    std::ostringstream s;
    s << "%FSLAX46Y46*%\n%MOMM*%\n%TA.AperFunction,ComponentPad*%\n%ADD10C,1.6*%\n%TA.AperFunction,ViaPad*%\n"
         "%ADD11C,0.6*%\n%TA.AperFunction,SMDPad,CuDef*%\n%ADD12R,1X0.6*%\n%TD*%\n";
    TDeska d;
    auto flash = [&](int clona, double x, double y) {
        s << "D" << clona << "*X" << std::llround(x * 1e6) << "Y" << std::llround(y * 1e6) << "D03*\n";
    };
    for (int i = 0; i < pocet; ++i) {
        double x, y;
        if (i % 3 == 2) {
            x = std::round(nahodna(g) * 100) / 100, y = std::round(nahodna(g) * 100) / 100;
            flash(11, x, y);
        } else {
            x = 5 + 2.54 * krok(g), y = 3 + 2.54 * krok(g);
            flash(10, x, y);
        }
        d.Plosky.push_back({x, y});
        flash(12, std::round(nahodna(g) * 100) / 100, std::round(nahodna(g) * 100) / 100);
    }
    s << "M02*\n";
    d.Vrstva = NactiGerber(s.str());
    return d;
}
} // namespace

TEST(ZarovnaniNaMed, FindsShiftMirrorScaleAndTurn) {
    struct Pripad {
        const char* nazev;
        // The misreading: a pad at (x, y) mm becomes a hole at f(x, y) mm.
        std::function<std::pair<double, double>(double, double)> chyba;
        const char* popis; // what the description must contain
        double meritko;
        bool zrcadleniX, zrcadleniY;
    };
    const std::vector<Pripad> pripady = {
        {"posun",
         [](double x, double y) {
             return std::pair{x - 1.27, y + 0.5};
         },
         "posun X +1.27 mm, Y −0.50 mm", 1, false, false},
        {"zrcadlení X",
         [](double x, double y) {
             return std::pair{-x + 3, y};
         },
         "zrcadlení X", 1, true, false},
        {"zrcadlení Y",
         [](double x, double y) {
             return std::pair{x, 100 - y};
         },
         "zrcadlení Y", 1, false, true},
        {"10×",
         [](double x, double y) {
             return std::pair{x * 10, y * 10};
         },
         "zvětšení 1/10", 0.1, false, false},
        {"1/10",
         [](double x, double y) {
             return std::pair{x / 10, y / 10};
         },
         "zvětšení 10", 10, false, false},
        {"25,4×",
         [](double x, double y) {
             return std::pair{x * 25.4, y * 25.4};
         },
         "zvětšení 1/25.4", 1 / 25.4, false, false},
        {"10× a posun",
         [](double x, double y) {
             return std::pair{x * 10 + 50, y * 10 - 20};
         },
         "zvětšení 1/10", 0.1, false, false},
        {"otočení",
         [](double x, double y) {
             const double u = -0.5 * M_PI / 180;
             return std::pair{x * std::cos(u) - y * std::sin(u) + 2, x * std::sin(u) + y * std::cos(u)};
         },
         "otočení 0.5°", 1, false, false},
    };
    for (unsigned seed : {1u, 2u}) {
        const TDeska d = Deska(seed, 150);
        for (const Pripad& p : pripady) {
            // The table as an import would fill it: hundredths, Y stored negated; every third pad
            // (the vias) only half the time, as a drill file may leave some out.
            std::vector<std::int32_t> X{0}, Y{0};
            std::vector<std::size_t> pady;
            for (std::size_t i = 0; i < d.Plosky.size(); ++i) {
                if (i % 6 == 5) continue;
                const auto [hx, hy] = p.chyba(d.Plosky[i].first, d.Plosky[i].second);
                X.push_back(std::int32_t(std::lround(hx * 100)));
                Y.push_back(-std::int32_t(std::lround(hy * 100)));
                pady.push_back(i);
            }
            const int n = int(X.size()) - 1;
            const TZarovnani z = NajdiZarovnani(X.data(), Y.data(), n, {&d.Vrstva});
            ASSERT_TRUE(z.Nalezeno) << p.nazev;
            EXPECT_TRUE(z.Popis.contains(QString::fromUtf8(p.popis)))
                << p.nazev << ": " << z.Popis.toStdString();
            EXPECT_DOUBLE_EQ(z.Meritko, p.meritko) << p.nazev;
            EXPECT_EQ(z.ZrcadleniX, p.zrcadleniX) << p.nazev;
            EXPECT_EQ(z.ZrcadleniY, p.zrcadleniY) << p.nazev;
            EXPECT_LT(z.PodilPred, 0.2) << p.nazev;
            EXPECT_EQ(z.Podil, 1.0) << p.nazev;
            // Applied to the table, every hole lands on its pad's centre.
            for (int i = 1; i <= n; ++i) {
                TabulkaOtvoru.OtvorX[std::size_t(i)] = X[std::size_t(i)];
                TabulkaOtvoru.OtvorY[std::size_t(i)] = Y[std::size_t(i)];
            }
            ASSERT_EQ(PouzijZarovnani(TabulkaOtvoru, n, z), QString()) << p.nazev;
            double nejvic = 0;
            for (int i = 1; i <= n; ++i) {
                const auto [px, py] = d.Plosky[pady[std::size_t(i - 1)]];
                nejvic = std::max(nejvic, std::hypot(TabulkaOtvoru.OtvorX[std::size_t(i)] / 100.0 - px,
                                                     -TabulkaOtvoru.OtvorY[std::size_t(i)] / 100.0 - py));
            }
            // The table's hundredths, magnified by the scale, are the only error left.
            EXPECT_LT(nejvic, 0.02 + 0.0075 * p.meritko) << p.nazev;
        }
    }
}

TEST(ZarovnaniNaMed, DataOnTheirPadsNeedNothingAndRangeIsGuarded) {
    const TDeska d = Deska(7, 60);
    std::vector<std::int32_t> X{0}, Y{0};
    for (const auto& [x, y] : d.Plosky) {
        X.push_back(std::int32_t(std::lround(x * 100)));
        Y.push_back(-std::int32_t(std::lround(y * 100)));
    }
    const TZarovnani z = NajdiZarovnani(X.data(), Y.data(), int(X.size()) - 1, {&d.Vrstva});
    EXPECT_FALSE(z.Nalezeno);
    EXPECT_EQ(z.Popis, QStringLiteral("beze změny"));
    EXPECT_EQ(z.PodilPred, 1.0);
    // A transform that would carry a hole beyond the table's range is refused, nothing moved.
    TZarovnani velke;
    velke.T.A = 100;
    TabulkaOtvoru.OtvorX[1] = 2000000000;
    TabulkaOtvoru.OtvorY[1] = 0;
    EXPECT_FALSE(PouzijZarovnani(TabulkaOtvoru, 1, velke).isEmpty());
    EXPECT_EQ(TabulkaOtvoru.OtvorX[1], 2000000000);
    // The words.
    TZarovnani p;
    p.ZrcadleniX = true, p.Meritko = 25.4, p.UhelStupnu = -0.25, p.PosunXMm = 1.274, p.PosunYMm = -0.5;
    EXPECT_EQ(PopisZarovnani(p),
              QStringLiteral("zrcadlení X, zvětšení 25.4, otočení −0.25°, posun X +1.27 mm, Y "
                             "−0.50 mm"));
}
