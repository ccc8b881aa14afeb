// The job-time model against values worked out by hand: one axis over lengths on both sides of
// the distance at which it reaches full speed, a move with the axes together and one after the
// other, and whole jobs on small boards (moves, holes, tool changes, the way back to the zero
// point, runs of one drill coming back).
#include "CasPrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <limits>

namespace {

struct TDeska {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    TDeska(std::initializer_list<std::tuple<std::int32_t, std::int32_t, int>> otvory) {
        for (const auto& [x, y, t] : otvory) {
            X.push_back(x);
            Y.push_back(y);
            T.push_back(std::uint8_t(t));
        }
    }
    TDataPojezdu Data() const { return {X.data(), Y.data(), T.data(), int(X.size()) - 1}; }
};

TProfilStroje Profil(bool soucasne, bool navrat) {
    TProfilStroje p;
    p.SoucasnyPohyb = soucasne;
    p.NavratDoNuly = navrat;
    return p;
}

} // namespace

TEST(CasPrace, OneAxisFromRestToRest) {
    // 3000 mm/min = 50 mm/s with 500 mm/s²: full speed is reached from v²/a = 5 mm on, and the
    // way up and down costs v/a = 0.1 s more than cruising. 6000 mm/min with 1000 mm/s²: 10 mm.
    const struct {
        double L, V, A, Cas;
    } pripady[] = {
        {0, 50, 500, 0},
        {0.05, 50, 500, 0.02},
        {1.25, 50, 500, 0.1},
        {5, 50, 500, 0.2},
        {10, 50, 500, 0.3},
        {100, 50, 500, 2.1},
        {-10, 50, 500, 0.3},
        {2.5, 100, 1000, 0.1},
        {10, 100, 1000, 0.2},
        {40, 100, 1000, 0.5},
        {4.9, 50, 500, 2 * std::sqrt(4.9 / 500)},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.L);
        EXPECT_NEAR(CasOsy(p.L, p.V, p.A), p.Cas, 1e-12);
    }
}

TEST(CasPrace, AMoveTakesTheLongerAxisOrBoth) {
    TProfilStroje rychlejsiX;
    rychlejsiX.RychlostX = 6000;
    rychlejsiX.ZrychleniX = 1000;
    const struct {
        TProfilStroje Profil;
        double Dx, Dy, Cas;
    } pripady[] = {
        {Profil(true, true), 10, 1.25, 0.3},  // X 0.3 s, Y 0.1 s
        {Profil(false, true), 10, 1.25, 0.4}, // one after the other
        {Profil(true, true), -1.25, -100, 2.1},
        {Profil(true, true), 0, 0, 0},
        {rychlejsiX, 10, 10, 0.3}, // X 0.2 s, Y 0.3 s
        {rychlejsiX, 40, 10, 0.5}, // X 0.5 s, Y 0.3 s
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.Dx << " " << p.Dy);
        EXPECT_NEAR(TModelCasu(p.Profil).Presun(p.Dx, p.Dy), p.Cas, 1e-12);
    }
    // Stored positions are in hundredths of a millimetre; far-apart ones need 64 bits.
    EXPECT_NEAR(TModelCasu(TProfilStroje{}).Presun(0, 0, 1000, -125), 0.3, 1e-12);
    EXPECT_NEAR(TModelCasu(TProfilStroje{}).Presun(INT32_MIN, 0, INT32_MAX, 0), 42949672.95 / 50 + 0.1, 1e-6);
}

TEST(CasPrace, JobTotalsOnSmallBoards) {
    // Defaults: 0.8 s a hole, 30 s a tool change.
    const struct {
        const char* Nazev;
        TDeska Deska;
        TProfilStroje Profil;
        double Presuny, Celkem;
        std::vector<std::pair<int, double>> Behy; // per run: its holes and its total
    } pripady[] = {
        // 0 -> (10, 0): 0.3; -> (10, 1.25): 0.1; change, -> (0, 1.25): 0.3; back: 0.1.
        {"two drills, back home",
         {{1000, 0, 1}, {1000, 125, 1}, {0, 125, 2}},
         Profil(true, true),
         0.8,
         0.8 + 3 * 0.8 + 60,
         {{2, 0.4 + 1.6 + 30}, {1, 0.4 + 0.8 + 30}}},
        {"two drills, staying",
         {{1000, 0, 1}, {1000, 125, 1}, {0, 125, 2}},
         Profil(true, false),
         0.7,
         0.7 + 3 * 0.8 + 60,
         {{2, 0.4 + 1.6 + 30}, {1, 0.3 + 0.8 + 30}}},
        // Diagonals: 0 -> (10, 1.25) and back to (0, 0) take 0.3 each together, 0.4 one after the
        // other; the way back from the zero point is no move.
        {"diagonals together",
         {{1000, 125, 5}, {0, 0, 5}},
         Profil(true, true),
         0.6,
         0.6 + 1.6 + 30,
         {{2, 32.2}}},
        {"diagonals in turn",
         {{1000, 125, 5}, {0, 0, 5}},
         Profil(false, true),
         0.8,
         0.8 + 1.6 + 30,
         {{2, 32.4}}},
        // Drills 1, 2, 1: three runs, three changes; a second hole on the same spot takes no move.
        {"a drill coming back",
         {{500, 0, 1}, {500, 0, 2}, {0, 0, 1}},
         Profil(true, true),
         0.4,
         0.4 + 2.4 + 90,
         {{1, 0.2 + 0.8 + 30}, {1, 0.8 + 30}, {1, 0.2 + 0.8 + 30}}},
        {"one hole", {{-10000, 0, 3}}, Profil(true, true), 4.2, 4.2 + 0.8 + 30, {{1, 35.0}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.Nazev);
        const TCasPrace cas = CasPrace(p.Deska.Data(), p.Profil);
        EXPECT_NEAR(cas.Presuny, p.Presuny, 1e-12);
        EXPECT_NEAR(cas.Celkem(), p.Celkem, 1e-12);
        ASSERT_EQ(cas.Behy.size(), p.Behy.size());
        double soucet = 0;
        for (std::size_t b = 0; b < p.Behy.size(); ++b) {
            EXPECT_EQ(cas.Behy[b].Otvoru, p.Behy[b].first) << b;
            EXPECT_NEAR(cas.Behy[b].Celkem(), p.Behy[b].second, 1e-12) << b;
            soucet += cas.Behy[b].Celkem();
        }
        EXPECT_NEAR(soucet, cas.Celkem(), 1e-12);
    }
}

TEST(CasPrace, OtherOrdersAndNothingLoaded) {
    const TDeska d{{1000, 0, 1}, {1000, 125, 1}, {0, 125, 2}};
    // The order 2, 1, 3: 0 -> (10, 1.25) 0.3, -> (10, 0) 0.1, -> (0, 1.25) 0.3, back 0.1.
    const TCasPrace cas = CasPrace(d.Data(), TProfilStroje{}, {0, 2, 1, 3});
    EXPECT_NEAR(cas.Presuny, 0.8, 1e-12);
    EXPECT_EQ(cas.Behy.size(), 2u);
    EXPECT_EQ(cas.Behy[1].Prvni, 3);
    // The time per hole and per change count as given.
    TProfilStroje p;
    p.CasOtvoru = 0;
    p.CasVymeny = 0;
    EXPECT_NEAR(CasPrace(d.Data(), p).Celkem(), 0.8, 1e-12);
    const TDeska prazdna{};
    const TCasPrace nic = CasPrace(prazdna.Data(), TProfilStroje{});
    EXPECT_EQ(nic.Celkem(), 0);
    EXPECT_TRUE(nic.Behy.empty());
}

TEST(CasPrace, TimeTexts) {
    const struct {
        double Sekund;
        const char* Text;
    } pripady[] = {
        {0, "0:00"},
        {59.4, "0:59"},
        {59.5, "1:00"},
        {61, "1:01"},
        {3599.4, "59:59"},
        {3599.5, "1:00:00"},
        {3661, "1:01:01"},
        {36000, "10:00:00"},
        {360000, "100:00:00"},
        {-5, "-0:05"},
        {std::numeric_limits<double>::infinity(), "∞"},
        {std::numeric_limits<double>::quiet_NaN(), "?"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(TextCasu(p.Sekund).toStdString(), p.Text) << p.Sekund;
}

namespace {
// The job time in one plain pass, one move at a time: the reference for CasPrace, which computes
// all moves' times first.
TCasPrace CasPraceDoslova(const TDataPojezdu& data, const TProfilStroje& profil) {
    TCasPrace v;
    const TModelCasu model(profil);
    std::int32_t x = 0, y = 0;
    for (int i = 1; i <= data.Pocet; ++i) {
        if (i == 1 || data.T[i] != data.T[i - 1]) {
            TCasBehu beh;
            beh.Vrtak = data.T[i];
            beh.Prvni = i;
            beh.Vymena = profil.CasVymeny;
            v.Behy.push_back(beh);
        }
        TCasBehu& beh = v.Behy.back();
        beh.Presuny += model.Presun(x, y, data.X[i], data.Y[i]);
        beh.Vrtani += profil.CasOtvoru;
        ++beh.Otvoru;
        x = data.X[i];
        y = data.Y[i];
    }
    if (profil.NavratDoNuly && !v.Behy.empty()) v.Behy.back().Presuny += model.Presun(x, y, 0, 0);
    for (const TCasBehu& b : v.Behy) {
        v.Presuny += b.Presuny;
        v.Vrtani += b.Vrtani;
        v.Vymeny += b.Vymena;
    }
    return v;
}
} // namespace

TEST(CasPrace, AllMovesAtOnceGiveThePlainPassToTheLastBit) {
    // Boards of odd and even sizes (the moves go two at a time), with moves of zero, moves exactly
    // at the length where an axis reaches full speed (1 mm at 600 mm/min and 100 mm/s²), tiny and
    // huge moves and the 32-bit extremes, under profiles with the axes together and apart.
    std::mt19937 g(25);
    for (int deska = 0; deska < 300; ++deska) {
        const int n = deska < 10 ? deska : int(g() % 400);
        std::vector<std::int32_t> X{0}, Y{0};
        std::vector<std::uint8_t> T{0};
        for (int i = 0; i < n; ++i) {
            const std::int32_t px = X.back(), py = Y.back();
            const auto krok = [&](std::int32_t p) -> std::int32_t {
                switch (g() % 6) {
                case 0: return p;
                case 1: return std::int32_t(std::clamp<std::int64_t>(std::int64_t(p) + (g() % 2 ? 100 : -100), INT32_MIN, INT32_MAX));
                case 2: return g() % 2 ? INT32_MAX : INT32_MIN;
                case 3: return std::int32_t(g() % 3) - 1;
                default: return std::int32_t(g() % 200001) - 100000;
                }
            };
            X.push_back(krok(px));
            Y.push_back(krok(py));
            T.push_back(std::uint8_t(1 + g() % 3));
        }
        const TDataPojezdu data{X.data(), Y.data(), T.data(), n};
        for (int profil = 0; profil < 4; ++profil) {
            TProfilStroje p;
            p.SoucasnyPohyb = profil % 2 == 0;
            p.NavratDoNuly = profil < 2;
            if (deska % 2) {
                p.RychlostX = p.RychlostY = 600;
                p.ZrychleniX = p.ZrychleniY = 100;
            } else {
                p.RychlostX = 1 + g() % 20000;
                p.RychlostY = 1 + g() % 20000;
                p.ZrychleniX = 1 + g() % 5000;
                p.ZrychleniY = 1 + g() % 5000;
            }
            const TCasPrace a = CasPrace(data, p), b = CasPraceDoslova(data, p);
            ASSERT_EQ(a.Behy.size(), b.Behy.size());
            for (std::size_t i = 0; i < a.Behy.size(); ++i) {
                // Bit for bit: the same sums of the same terms in the same order.
                ASSERT_EQ(a.Behy[i].Presuny, b.Behy[i].Presuny) << "board " << deska << ", run " << i;
                ASSERT_EQ(a.Behy[i].Otvoru, b.Behy[i].Otvoru);
                ASSERT_EQ(a.Behy[i].Prvni, b.Behy[i].Prvni);
            }
            ASSERT_EQ(a.Celkem(), b.Celkem()) << "board " << deska;
        }
    }
}
