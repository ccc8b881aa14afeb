// The job time in G-code mode, worked out by hand on a small board: the Z moves, pecks, dwells,
// the trips to the change position, the probe. That it matches the programs the writer makes is
// checked with the tests' G-code reader (tests/core/formats/ZapisGkoduTest.cpp).
#include "CasGkodu.h"

#include <gtest/gtest.h>

namespace {
// Drill 1 at (10, 0) and (10, 1.25), drill 2 at (0, 1.25) (the file's Y; stored negated).
const std::int32_t X[] = {0, 1000, 1000, 0};
const std::int32_t Y[] = {0, 0, -125, -125};
const std::uint8_t T[] = {0, 1, 1, 2};
const TDataPojezdu Deska{X, Y, T, 3};

// 100 mm/s on both axes, acceleration so high that a move takes its length at that speed.
TProfilStroje Stroj() {
    TProfilStroje s;
    s.RychlostX = s.RychlostY = 6000;
    s.ZrychleniX = s.ZrychleniY = 1e12;
    return s;
}
} // namespace

TEST(CasGkodu, AHoleAsTheControllerMovesIt) {
    TProfilGkodu p;
    // Rapid 1.5 mm at 50 mm/s, feed 2.5 mm at 5 mm/s, rapid 4 mm.
    EXPECT_NEAR(CasOtvoruGkodu(p), 0.03 + 0.5 + 0.08, 1e-12);
    // Pecks of 1 mm from R 0.5: down to -0.5, up, down to -0.246, on to -1.5, up, down to -1.246,
    // on to -2, up to the safe height.
    p.Krok = 1;
    EXPECT_NEAR(CasOtvoruGkodu(p), 0.03 + 0.2 + 0.02 + 0.01492 + 0.2508 + 0.04 + 0.03492 + 0.1508 + 0.08,
                1e-12);
}

TEST(CasGkodu, TheJobByHand) {
    const TProfilStroje s = Stroj();
    TProfilGkodu p;
    const TCasPrace c = CasPraceGkodu(Deska, s, p);
    ASSERT_EQ(c.Behy.size(), 2u);
    // Change to (10, 0) 0.1 s, on 0.0125 s; back to the change 0.1 s, to (0, 1.25) 0.0125 s; the
    // end position 0.0125 s and up to the change height 0.56 s.
    EXPECT_NEAR(c.Behy[0].Presuny, 0.1125, 1e-6);
    EXPECT_NEAR(c.Behy[1].Presuny, 0.1125 + 0.0125 + 0.56, 1e-6);
    EXPECT_NEAR(c.Presuny, 0.7975, 1e-6);
    EXPECT_NEAR(c.Vrtani, 3 * 0.61, 1e-9);
    // 30 s at the pause, 2 s of dwell, 0.56 s from the change height to the safe one (and, but
    // for the first, up to it again).
    EXPECT_NEAR(c.Behy[0].Vymena, 32.56, 1e-9);
    EXPECT_NEAR(c.Behy[1].Vymena, 33.12, 1e-9);
    EXPECT_NEAR(c.Celkem(), 0.7975 + 1.83 + 65.68, 1e-6);
    EXPECT_EQ(c.Behy[1].Prvni, 3);
    EXPECT_EQ(c.Behy[0].Otvoru, 2);

    // The probe: 30 mm down at 50 mm/min and up at rapid, and the setter 5 mm beside the change.
    TProfilGkodu sonda = p;
    sonda.Sonda = true;
    sonda.SondaX = 5;
    const TCasPrace cs = CasPraceGkodu(Deska, s, sonda);
    EXPECT_NEAR(cs.Vymeny - c.Vymeny, 2 * (36 + 0.6), 1e-9);
    // From the setter instead of the change: (5, 0) to (10, 0) and to (0, 1.25).
    EXPECT_NEAR(cs.Presuny - c.Presuny, 2 * 0.05 + (0.05 - 0.1) + (0.05 - 0.0125), 1e-6);

    // Machine coordinates: the trips to the change and the end are not known and not counted.
    TProfilGkodu g53 = p;
    g53.StrojniSouradnice = true;
    g53.ZVymeny = -5;
    const TCasPrace cg = CasPraceGkodu(Deska, s, g53);
    EXPECT_NEAR(cg.Presuny, 0.0125 + 0.1, 1e-6);
    EXPECT_NEAR(cg.Vymeny, 2 * 32, 1e-9);

    // An order given: the same rows.
    const std::vector<std::int32_t> poradi{0, 1, 2, 3};
    EXPECT_EQ(CasPraceGkodu(Deska, s, p, poradi).Celkem(), c.Celkem());
    EXPECT_EQ(CasPraceGkodu({X, Y, T, 0}, s, p).Celkem(), 0);
}
