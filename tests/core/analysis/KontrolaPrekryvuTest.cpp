// The indexed overlap check against the literal double loop: identical pairs, order, shortfall
// texts, missing-diameter flag and stop at the limit, on generated boards of every kind.
#include "KontrolaPrekryvu.h"
#include "NahodneDesky.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
TDataKontroly Data(const TNahodnaDeska& d, double mezera) {
    TDataKontroly data;
    data.X = d.X.data();
    data.Y = d.Y.data();
    data.T = d.T.data();
    data.Pocet = d.Pocet();
    data.Mezera = mezera;
    return data;
}

std::vector<std::string> Radky(const TVysledekKontroly& v) {
    std::vector<std::string> radky;
    for (const TPrekryv& p : v.Prekryvy) {
        std::string r;
        for (int c = 0; c < 7; ++c)
            r += TextPrekryvu(p, c) + (c < 6 ? " " : "");
        radky.push_back(r);
    }
    return radky;
}
} // namespace

TEST(KontrolaPrekryvu, RadiusRoundsHalfToEvenAndNeedsAPositiveValue) {
    EXPECT_EQ(TPolomeryVrtaku::ZPrumeru(0.25), 12);
    EXPECT_EQ(TPolomeryVrtaku::ZPrumeru(0.75), 38);
    EXPECT_EQ(TPolomeryVrtaku::ZPrumeru(1.0), 50);
    TPolomeryVrtaku p;
    p.Nastav(1, true, 0.8);
    p.Nastav(2, true, 0.005); // 0.25 rounds to 0: no usable radius
    p.Nastav(3, false, 1.0);
    p.Nastav(4, true, -1.0);
    EXPECT_TRUE(p.Pouzitelny[1]);
    EXPECT_EQ(p.Polomer[1], 40);
    EXPECT_FALSE(p.Pouzitelny[2]);
    EXPECT_FALSE(p.Pouzitelny[3]);
    EXPECT_FALSE(p.Pouzitelny[4]);
}

TEST(KontrolaPrekryvu, IndexedCheckEqualsTheDoubleLoop) {
    std::mt19937 rng(2024);
    const double mezery[] = {30, 0, -20, 254, 4100, -5000, 1e6, 1e10, -1e10, 1e300, 0.5, 3999.5};
    int nahlaseno = 0, chybi = 0, preruseno = 0;
    for (int kolo = 0; kolo < 240; ++kolo) {
        SCOPED_TRACE(kolo);
        const auto druh = TDruhDesky(kolo % int(TDruhDesky::Pocet));
        const int n = std::uniform_int_distribution<>(0, 220)(rng);
        const TNahodnaDeska deska = NahodnaDeska(rng, druh, n, 5);
        TDataKontroly data = Data(deska, mezery[rng() % std::size(mezery)]);
        // Radii from tiny to huge; some drills without a diameter or with a radius that is no use.
        for (int t = 1; t <= 5; ++t) {
            const int volba = std::uniform_int_distribution<>(0, 9)(rng);
            const double prumer = volba == 0   ? 0.0
                                  : volba == 1 ? 0.005
                                  : volba == 2 ? 45.0
                                  : volba == 3 ? 0.25 + 0.5 * (rng() % 4)
                                               : 0.3 + 0.1 * (rng() % 30);
            data.Polomery.Nastav(std::uint8_t(t), volba != 9, prumer);
        }
        data.Limit = kolo % 5 == 0 ? 40 : 1000000;

        TVysledekKontroly doslovne, rychle;
        int posledni = 0;
        KontrolaPrekryvuDoslovne(data, doslovne);
        KontrolaPrekryvu(data, rychle, [&](int a) {
            EXPECT_GT(a, posledni);
            posledni = a;
        });
        ASSERT_EQ(Radky(rychle), Radky(doslovne));
        EXPECT_EQ(rychle.ChybiPrumer, doslovne.ChybiPrumer);
        EXPECT_EQ(rychle.Preruseno, doslovne.Preruseno);
        nahlaseno += !doslovne.Prekryvy.empty();
        chybi += doslovne.ChybiPrumer;
        preruseno += doslovne.Preruseno;
    }
    // The boards exercised every outcome.
    EXPECT_GT(nahlaseno, 50);
    EXPECT_GT(chybi, 30);
    EXPECT_GT(preruseno, 5);
}

TEST(KontrolaPrekryvu, StopsListingAtTheLimitButStillSetsTheFlag) {
    // 60 holes at one place and a huge gap: 1711 pairs of the 59 holes with a diameter, of which
    // the first 100 are listed.
    TNahodnaDeska d;
    for (int i = 0; i < 60; ++i)
        d.Pridej(1000, -1000, i == 59 ? 2 : 1);
    TDataKontroly data = Data(d, 1e9);
    data.Polomery.Nastav(1, true, 1.0);
    data.Limit = 100;
    TVysledekKontroly v;
    KontrolaPrekryvu(data, v);
    ASSERT_EQ(v.Prekryvy.size(), 100u);
    EXPECT_TRUE(v.Preruseno);
    EXPECT_TRUE(v.ChybiPrumer); // drill 2 has no diameter
    // In the order of the loop: (1,2), (1,3), ... (1,58), then (2,3).
    EXPECT_EQ(Radky(v)[0], "1000 1000 T1 10000001.00mm 1000 1000 T1");
    EXPECT_EQ(Radky(v).back(), "1000 1000 T1 10000001.00mm 1000 1000 T1");
    // Exactly at the limit nothing is cut.
    data.Limit = 59 * 58 / 2;
    KontrolaPrekryvu(data, v);
    EXPECT_FALSE(v.Preruseno);
    EXPECT_EQ(v.Prekryvy.size(), data.Limit);
}
