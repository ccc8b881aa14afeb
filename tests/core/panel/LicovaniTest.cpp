// The fit onto measured reference holes: transforms recovered from made-up measurements, leftover
// errors of noisy ones, the picks that give no transform, and the rounding of the result.
#include "Licovani.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace {
TReferencniOtvor Zmereny(const TTransformace& t, double x, double y, double sumX = 0, double sumY = 0) {
    return {x, y, t.A * x + t.B * y + t.C + sumX, t.D * x + t.E * y + t.F + sumY};
}

TTransformace Podobnost(double uhelStupnu, double meritko, double posunX, double posunY) {
    const double u = uhelStupnu * std::numbers::pi / 180;
    const double c = meritko * std::cos(u), s = meritko * std::sin(u);
    return {c, -s, posunX, s, c, posunY};
}

void OcekavejTransformaci(const TTransformace& a, const TTransformace& b) {
    EXPECT_NEAR(a.A, b.A, 1e-12);
    EXPECT_NEAR(a.B, b.B, 1e-12);
    EXPECT_NEAR(a.D, b.D, 1e-12);
    EXPECT_NEAR(a.E, b.E, 1e-12);
    EXPECT_NEAR(a.C, b.C, 1e-6);
    EXPECT_NEAR(a.F, b.F, 1e-6);
}
} // namespace

TEST(Licovani, TwoHolesRecoverTurnScaleAndShift) {
    struct TPripad {
        double uhel, meritko, posunX, posunY;
    };
    const TPripad pripady[] = {
        {0, 1, 0, 0},     {0.35, 1.0002, 123.5, -77.25}, {-1.5, 0.9998, -4000, 2500}, {90, 1, 1234, -567},
        {179.5, 1, 0, 0}, {-179.9, 1.001, 1e6, -1e6},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(testing::Message() << "angle " << pr.uhel << " scale " << pr.meritko);
        const TTransformace t = Podobnost(pr.uhel, pr.meritko, pr.posunX, pr.posunY);
        // Far from the origin, as boards placed on a machine's table are.
        const TLicovani v = SpocitejLicovani({Zmereny(t, 150000, -20000), Zmereny(t, 160000, -12000)});
        ASSERT_EQ(v.Chyba, QString());
        OcekavejTransformaci(v.T, t);
        EXPECT_NEAR(v.UhelStupnu, pr.uhel, 1e-9);
        EXPECT_NEAR(v.MeritkoPpm, (pr.meritko - 1) * 1e6, 1e-6);
        EXPECT_NEAR(v.MeritkoXPpm, (pr.meritko - 1) * 1e6, 1e-6);
        EXPECT_NEAR(v.MeritkoYPpm, (pr.meritko - 1) * 1e6, 1e-6);
        EXPECT_NEAR(v.PosunX, pr.posunX, 1e-6);
        EXPECT_NEAR(v.PosunY, pr.posunY, 1e-6);
        ASSERT_EQ(v.Zbytky.size(), 2u);
        EXPECT_NEAR(v.Zbytky[0], 0, 1e-6);
        EXPECT_NEAR(v.Zbytky[1], 0, 1e-6);
        EXPECT_EQ(v.Varovani.isEmpty(), std::abs(pr.meritko - 1) <= 0.005);
    }
}

TEST(Licovani, ThreeHolesRecoverAnAffineTransform) {
    // Shrunk differently in X and Y and slightly sheared: only the affine fit takes it.
    const TTransformace t{1.0004, 0.0003, 250.5, -0.0002, 0.9991, -1234.25};
    const TLicovani v = SpocitejLicovani({Zmereny(t, 0, 0), Zmereny(t, 10000, 500), Zmereny(t, 2000, 8000)});
    ASSERT_EQ(v.Chyba, QString());
    OcekavejTransformaci(v.T, t);
    EXPECT_NEAR(v.MeritkoXPpm, (std::hypot(1.0004, -0.0002) - 1) * 1e6, 1e-6);
    EXPECT_NEAR(v.MeritkoYPpm, (std::hypot(0.0003, 0.9991) - 1) * 1e6, 1e-6);
    EXPECT_NEAR(v.MeritkoPpm, (std::sqrt(1.0004 * 0.9991 + 0.0003 * 0.0002) - 1) * 1e6, 1e-6);
    for (double z : v.Zbytky)
        EXPECT_NEAR(z, 0, 1e-6);
    EXPECT_TRUE(v.Varovani.isEmpty()) << v.Varovani.join(' ').toStdString();
}

TEST(Licovani, AFourthHoleChecksTheFitAndIsNamed) {
    const TTransformace t = Podobnost(0.2, 1.0001, 3000, -4000);
    // Four corners of a 100 mm square, the fit on the first three: an error at the fourth stays
    // there whole (a least-squares fit on all four would spread it as e/4 onto every corner and
    // hide which measurement is wrong), and above the tolerance the check hole is named.
    struct TPripad {
        double sumX, sumY; // the error of the fourth measurement, hundredths
        double tolerance;  // hundredths
        double zbytek;     // the fourth's leftover error
        bool varovani;
    };
    const TPripad pripady[] = {
        {8, 0, LicovaniMaxZbytek, 8, true},
        {0, -3, LicovaniMaxZbytek, 3, false},
        {3, 4, LicovaniMaxZbytek, 5, false},
        {24, 0, LicovaniMaxZbytek, 24, true},
        {12, -9, 20, 15, false},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(testing::Message() << "noise " << pr.sumX << "," << pr.sumY);
        const TLicovani v = SpocitejLicovani({Zmereny(t, 0, 0), Zmereny(t, 10000, 0), Zmereny(t, 0, 10000),
                                              Zmereny(t, 10000, 10000, pr.sumX, pr.sumY)},
                                             pr.tolerance);
        ASSERT_EQ(v.Chyba, QString());
        OcekavejTransformaci(v.T, t);
        EXPECT_EQ(v.Licovanych, 3u);
        ASSERT_EQ(v.Zbytky.size(), 4u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(v.Zbytky[std::size_t(i)], 0, 1e-6);
        EXPECT_NEAR(v.Zbytky[3], pr.zbytek, 1e-6);
        ASSERT_EQ(v.Varovani.size(), pr.varovani ? 1 : 0);
        if (pr.varovani) {
            EXPECT_TRUE(v.Varovani[0].startsWith(QStringLiteral("Kontrolní otvor 4 je ")))
                << v.Varovani[0].toStdString();
        }
        EXPECT_EQ(TextLicovani(v).contains(QStringLiteral("; 4 (kontrolní): ")), true)
            << TextLicovani(v).toStdString();
    }
    // With three holes the affine fit passes through all of them whatever the noise.
    const TLicovani tri =
        SpocitejLicovani({Zmereny(t, 0, 0), Zmereny(t, 10000, 0), Zmereny(t, 0, 10000, 30, -20)});
    ASSERT_EQ(tri.Chyba, QString());
    for (double z : tri.Zbytky)
        EXPECT_NEAR(z, 0, 1e-6);
    // A check hole that is one of the fitted ones is no check.
    EXPECT_TRUE(
        SpocitejLicovani({Zmereny(t, 0, 0), Zmereny(t, 10000, 0), Zmereny(t, 0, 10000), Zmereny(t, 0, 0)})
            .Chyba.contains(QStringLiteral("1 a 4 jsou tentýž bod")));
}

TEST(Licovani, HolesThatWouldLeaveTheRangeAreRefused) {
    auto t = std::make_unique<TTabulkaOtvoru>();
    struct TPripad {
        const char* nazev;
        std::int32_t x, y; // stored
        TTransformace tr;
        bool mimo;
    };
    const TPripad pripady[] = {
        {"shifted past the right edge", 2147483000, 0, {1, 0, 1000, 0, 1, 0}, true},
        {"shifted up to the right edge", 2147482647, 0, {1, 0, 1000, 0, 1, 0}, false},
        {"file Y past the top", 0, -2147483000, {1, 0, 0, 0, 1, 1000}, true},
        {"file Y to the lowest a stored Y can negate", 0, 2147483000, {1, 0, 0, 0, 1, -647}, false},
        {"file Y one below it", 0, 2147483000, {1, 0, 0, 0, 1, -648}, true},
        {"turned half round at the left edge", INT32_MIN, 0, {-1, 0, 0, 0, -1, 0}, true},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(pr.nazev);
        t->OtvorX[1] = pr.x;
        t->OtvorY[1] = pr.y;
        const QString chyba = KontrolaRozsahuLicovani(*t, 1, pr.tr);
        EXPECT_EQ(!chyba.isEmpty(), pr.mimo) << chyba.toStdString();
        if (pr.mimo) {
            EXPECT_TRUE(chyba.startsWith(QStringLiteral("Lícování by otvory posunulo mimo rozsah")));
        }
    }
}

TEST(Licovani, WarningsForScaleAndMirror) {
    const TLicovani velke = SpocitejLicovani(
        {Zmereny(Podobnost(0, 1.006, 0, 0), 0, 0), Zmereny(Podobnost(0, 1.006, 0, 0), 10000, 0)});
    ASSERT_EQ(velke.Varovani.size(), 1);
    EXPECT_TRUE(velke.Varovani[0].contains(QStringLiteral("Měřítko se liší o 0.60 %")))
        << velke.Varovani[0].toStdString();
    const TTransformace zrcadlo{-1, 0, 0, 0, 1, 0};
    const TLicovani z =
        SpocitejLicovani({Zmereny(zrcadlo, 0, 0), Zmereny(zrcadlo, 1000, 0), Zmereny(zrcadlo, 0, 1000)});
    ASSERT_EQ(z.Chyba, QString());
    ASSERT_EQ(z.Varovani.size(), 1);
    EXPECT_TRUE(z.Varovani[0].contains(QStringLiteral("zrcadlově")));
}

TEST(Licovani, DegeneratePicksGiveAMessage) {
    const double nan = std::nan("");
    struct TPripad {
        const char* nazev;
        std::vector<TReferencniOtvor> otvory;
        const char* cast;
    };
    const TPripad pripady[] = {
        {"none", {}, "dva nebo tři"},
        {"one", {{0, 0, 5, 5}}, "dva nebo tři"},
        {"same hole twice", {{100, 200, 0, 0}, {100, 200, 50, 50}}, "tentýž bod"},
        {"same hole among three", {{0, 0, 0, 0}, {1000, 0, 1000, 0}, {0, 0, 1, 1}}, "1 a 3 jsou tentýž bod"},
        {"same measurement", {{0, 0, 7, 7}, {1000, 0, 7, 7}}, "splývají"},
        {"on one line", {{0, 0, 0, 0}, {1000, 1000, 1000, 1000}, {3000, 3000, 3000, 3000}}, "jedné přímce"},
        {"nearly on one line",
         {{0, 0, 0, 0}, {100000, 0, 100000, 0}, {50000, 0.2, 50000, 1}},
         "jedné přímce"},
        {"measured on one line",
         {{0, 0, 0, 0}, {1000, 0, 1000, 0}, {0, 1000, 2000, 0}},
         "Naměřené polohy leží"},
        {"not a number", {{0, 0, nan, 0}, {1000, 0, 1000, 0}}, "platné číslo"},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(pr.nazev);
        const TLicovani v = SpocitejLicovani(pr.otvory);
        EXPECT_TRUE(v.Chyba.contains(QString::fromUtf8(pr.cast))) << v.Chyba.toStdString();
    }
}

TEST(Licovani, AppliedExactlyRoundedAndSaturated) {
    auto t = std::make_unique<TTabulkaOtvoru>();
    // A board turned by a right angle and moved by whole hundredths comes out exactly.
    std::mt19937 rng(26);
    std::uniform_int_distribution<std::int32_t> c(-500000, 500000);
    const std::int32_t n = 1000;
    for (std::size_t i = 1; i <= std::size_t(n); ++i) {
        t->OtvorX[i] = c(rng);
        t->OtvorY[i] = c(rng);
    }
    auto pred = std::make_unique<TTabulkaOtvoru>(*t);
    const TTransformace otoceni = Podobnost(90, 1, 1234, -567);
    const TLicovani v = SpocitejLicovani({Zmereny(otoceni, pred->OtvorX[1], -double(pred->OtvorY[1])),
                                          Zmereny(otoceni, pred->OtvorX[2], -double(pred->OtvorY[2]))});
    ASSERT_EQ(v.Chyba, QString());
    PouzijLicovani(*t, n, v.T);
    for (std::size_t i = 1; i <= std::size_t(n); ++i) {
        // File (x, y) goes to (1234 - y, x - 567); stored Y is the file's negated.
        ASSERT_EQ(t->OtvorX[i], 1234 + pred->OtvorY[i]) << i;
        ASSERT_EQ(t->OtvorY[i], -(pred->OtvorX[i] - 567)) << i;
    }

    struct TPripad {
        TTransformace tr;
        std::int32_t x, y;   // stored
        std::int32_t nx, ny; // stored
    };
    const TPripad pripady[] = {
        {{1, 0, 0.5, 0, 1, 0.5}, 0, 0, 1, -1},  // halves go away from zero: file Y 0.5 -> 1
        {{1, 0, 0.5, 0, 1, 0.5}, -1, 1, -1, 1}, // -0.5 -> -1 in both
        {{1, 0, 0.49, 0, 1, -0.49}, 7, 7, 7, 7},
        {{2, 0, 0, 0, 2, 0}, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN},
        {{2, 0, 0, 0, 2, 0}, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
        {{1, 0, 0, 0, 1, 0}, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {{-1, 0, 0, 0, -1, 0}, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(testing::Message() << pr.x << "," << pr.y);
        t->OtvorX[1] = pr.x;
        t->OtvorY[1] = pr.y;
        PouzijLicovani(*t, 1, pr.tr);
        EXPECT_EQ(t->OtvorX[1], pr.nx);
        EXPECT_EQ(t->OtvorY[1], pr.ny);
    }
}

TEST(Licovani, NearestHoleToATypedPosition) {
    auto t = std::make_unique<TTabulkaOtvoru>();
    const std::int32_t xs[] = {0, 1000, 1000, 5000}, ys[] = {0, 0, 0, -3000}; // stored Y
    for (std::size_t i = 0; i < 4; ++i) {
        t->OtvorX[i + 1] = xs[i];
        t->OtvorY[i + 1] = ys[i];
    }
    EXPECT_EQ(NejblizsiOtvor(*t, 4, 10, 10), 1);
    EXPECT_EQ(NejblizsiOtvor(*t, 4, 990, -5), 2); // the first of two equal holes
    EXPECT_EQ(NejblizsiOtvor(*t, 4, 4900, 3100), 4);
    EXPECT_EQ(NejblizsiOtvor(*t, 0, 0, 0), 0);
}
