// Pin holes on the mirror axis: the board turned over lands its pins on the same pins; their drill
// run and colours; what does not fit.
#include "Koliky.h"
#include "UpravyOtvoru.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {
// A board of random holes (two drills) in 0..hranice of the file's coordinates, with corners fixing
// the bounding box at (x0, y0)..(x1, y1).
std::int32_t Deska(TTabulkaOtvoru& t, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int32_t> dx(x0, x1), dy(y0, y1);
    std::int32_t n = 0;
    auto pridej = [&](std::int32_t x, std::int32_t y, std::uint8_t v) {
        const auto i = std::size_t(++n);
        t.OtvorX[i] = x;
        t.OtvorY[i] = -y;
        t.OtvorVrtak[i] = v;
        t.OtvorBarva[i] = TColor(10 + v);
        t.OtvorBarvaVyberu[i] = TColor(20 + v);
    };
    pridej(x0, y0, 1);
    pridej(x1, y1, 1);
    for (int k = 0; k < 200; ++k)
        pridej(dx(rng), dy(rng), k < 100 ? 1 : 2);
    return n;
}
} // namespace

TEST(Koliky, BoardTurnedOverLandsOnItsPins) {
    struct TPripad {
        bool svisla;
        std::int32_t x0, y0, x1, y1;
    };
    const TPripad pripady[] = {
        {true, 1000, 2000, 11000, 8000},
        {false, 1000, 2000, 11000, 8000},
        {true, -5000, -300, 4000, 6000},
        {false, -5000, -300, 4000, 6000},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(testing::Message() << (pr.svisla ? "vertical" : "horizontal") << " " << pr.x0);
        auto t = std::make_unique<TTabulkaOtvoru>();
        std::int32_t n = Deska(*t, pr.x0, pr.y0, pr.x1, pr.y1);
        std::uint8_t vrtaku = 2;
        TParametryKoliku p;
        p.SvislaOsa = pr.svisla;
        p.Vzdalenost = 700;
        p.Vrtak = 9;
        ASSERT_EQ(PridejKoliky(*t, n, vrtaku, p), QString());
        ASSERT_EQ(n, 204);
        const std::int32_t cx = (pr.x0 + pr.x1) / 2, cy = (pr.y0 + pr.y1) / 2;
        // On the axis, 7 mm beyond the holes on each side (stored Y negated).
        if (pr.svisla) {
            EXPECT_EQ(t->OtvorX[203], cx);
            EXPECT_EQ(t->OtvorX[204], cx);
            EXPECT_EQ(t->OtvorY[203], -(pr.y0 - 700));
            EXPECT_EQ(t->OtvorY[204], -(pr.y1 + 700));
        } else {
            EXPECT_EQ(t->OtvorY[203], -cy);
            EXPECT_EQ(t->OtvorY[204], -cy);
            EXPECT_EQ(t->OtvorX[203], pr.x0 - 700);
            EXPECT_EQ(t->OtvorX[204], pr.x1 + 700);
        }
        // Turned over with the mirror command's own routine, the pins stay where they were while the
        // board's holes move.
        auto pred = std::make_unique<TTabulkaOtvoru>(*t);
        PrevratSloupec(pr.svisla ? t->OtvorX : t->OtvorY, n);
        for (std::size_t i = 203; i <= 204; ++i) {
            EXPECT_EQ(t->OtvorX[i], pred->OtvorX[i]);
            EXPECT_EQ(t->OtvorY[i], pred->OtvorY[i]);
        }
        EXPECT_NE(pr.svisla ? t->OtvorX[5] : t->OtvorY[5], pr.svisla ? pred->OtvorX[5] : pred->OtvorY[5]);
    }
}

TEST(Koliky, TypedAxisAndOddCentre) {
    auto t = std::make_unique<TTabulkaOtvoru>();
    std::int32_t n = Deska(*t, 0, 0, 1001, 3000);
    TParametryKoliku p;
    p.SvislaOsa = true;
    p.StredemDesky = false;
    p.Poloha = 250;
    p.Vzdalenost = 1;
    TKoliky k = SpocitejKoliky(*t, n, p);
    EXPECT_EQ(k.Chyba, QString());
    EXPECT_EQ(k.X1, 250);
    EXPECT_EQ(k.X2, 250);
    EXPECT_EQ(k.Y1, -1);
    EXPECT_EQ(k.Y2, 3001);
    // The centre 500.5 lies between hundredths: rounded away from zero.
    p.StredemDesky = true;
    k = SpocitejKoliky(*t, n, p);
    EXPECT_EQ(k.X1, 501);
}

TEST(Koliky, JoinTheLastRunOrOpenANewOne) {
    for (std::uint8_t vrtak : {std::uint8_t(2), std::uint8_t(5)}) {
        SCOPED_TRACE(int(vrtak));
        auto t = std::make_unique<TTabulkaOtvoru>();
        std::int32_t n = Deska(*t, 0, 0, 1000, 1000); // the last run has drill 2
        std::uint8_t vrtaku = 3;
        TParametryKoliku p;
        p.Vrtak = vrtak;
        ASSERT_EQ(PridejKoliky(*t, n, vrtaku, p), QString());
        const bool stejny = vrtak == 2;
        EXPECT_EQ(vrtaku, stejny ? 3 : 4);
        // The last hole's colours, or the palette's fourth pair.
        const TColor normalni = stejny ? TColor(12) : PaletaBarev[4].Normalni;
        const TColor vyber = stejny ? TColor(22) : PaletaBarev[4].Vyber;
        for (std::size_t i = 203; i <= 204; ++i) {
            EXPECT_EQ(t->OtvorVrtak[i], vrtak);
            EXPECT_EQ(t->OtvorBarva[i], normalni);
            EXPECT_EQ(t->OtvorBarvaVyberu[i], vyber);
            EXPECT_EQ(t->OtvorZobrazen[i], 1);
            EXPECT_EQ(t->OtvorVybran[i], 0);
        }
    }
}

TEST(Koliky, RefusedWithoutChange) {
    struct TPripad {
        const char* nazev;
        std::int32_t n;
        std::uint8_t vrtaku, vrtak;
        std::int32_t vzdalenost;
        const char* cast;
    };
    const TPripad pripady[] = {
        {"no holes", 0, 0, 1, 500, "Nejsou načtena"},
        {"table full", KapacitaOtvoru - 1, 1, 1, 500, "nejvýše 30000 otvorů"},
        {"too many drills", 10, 255, 7, 500, "nejvýše 255krát"},
        {"no distance", 10, 1, 1, 0, "kladná"},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(pr.nazev);
        auto t = std::make_unique<TTabulkaOtvoru>();
        for (std::int32_t i = 1; i <= pr.n; ++i) {
            t->OtvorX[std::size_t(i)] = i;
            t->OtvorVrtak[std::size_t(i)] = 1;
        }
        auto pred = std::make_unique<TTabulkaOtvoru>(*t);
        std::int32_t n = pr.n;
        std::uint8_t vrtaku = pr.vrtaku;
        TParametryKoliku p;
        p.Vrtak = pr.vrtak;
        p.Vzdalenost = pr.vzdalenost;
        const QString chyba = PridejKoliky(*t, n, vrtaku, p);
        EXPECT_TRUE(chyba.contains(QString::fromUtf8(pr.cast))) << chyba.toStdString();
        EXPECT_EQ(n, pr.n);
        EXPECT_EQ(vrtaku, pr.vrtaku);
        EXPECT_TRUE(t->OtvorX == pred->OtvorX && t->OtvorVrtak == pred->OtvorVrtak);
    }
    // Beyond the 32-bit range the pins would not lie outside the board.
    auto t = std::make_unique<TTabulkaOtvoru>();
    t->OtvorX[1] = 0;
    t->OtvorY[1] = -(INT32_MAX - 5);
    TParametryKoliku p;
    p.Vzdalenost = 100;
    EXPECT_FALSE(SpocitejKoliky(*t, 1, p).Chyba.isEmpty());
}
