// Step and repeat over the hole table: where each copy lands, the runs of drills, the limits.
#include "PanelDesky.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {
struct TOtvor {
    std::int32_t X, Y; // the file's coordinates
    std::uint8_t T;
};

// Holes 1..n from file coordinates, with a colour per drill and the first hole selected.
std::int32_t Napln(TTabulkaOtvoru& t, const std::vector<TOtvor>& otvory) {
    std::int32_t n = 0;
    for (const TOtvor& o : otvory) {
        const auto i = std::size_t(++n);
        t.OtvorX[i] = o.X;
        t.OtvorY[i] = -o.Y;
        t.OtvorVrtak[i] = o.T;
        t.OtvorBarva[i] = TColor(0x100 + o.T);
        t.OtvorBarvaVyberu[i] = TColor(0x200 + o.T);
        t.OtvorZobrazen[i] = o.T != 3;
        t.OtvorVybran[i] = i == 1;
    }
    return n;
}

std::int32_t Behu(const TTabulkaOtvoru& t, std::int32_t n) {
    std::int32_t b = 0;
    for (std::int32_t i = 1; i <= n; ++i)
        if (i == 1 || t.OtvorVrtak[std::size_t(i)] != t.OtvorVrtak[std::size_t(i - 1)]) ++b;
    return b;
}
} // namespace

TEST(Panel, CopiesRunByRunShiftedInFileCoordinates) {
    auto t = std::make_unique<TTabulkaOtvoru>();
    // Drill 1 comes back after drill 2: three runs that must stay three.
    const std::vector<TOtvor> deska = {{0, 0, 1}, {100, 0, 1}, {50, 200, 2}, {-30, 70, 3}, {10, 10, 1}};
    std::int32_t n = Napln(*t, deska);
    const TParametryPanelu p{2, 3, 1000, 2500, false};
    ASSERT_EQ(VytvorPanel(*t, n, p), QString());
    ASSERT_EQ(n, 30);
    EXPECT_EQ(Behu(*t, n), 4); // runs of 1, 2, 3, 1

    // Expected order: per run of the board, copies (0,0), (0,1), (0,2), (1,0), (1,1), (1,2).
    const std::vector<std::pair<int, int>> behy = {{0, 1}, {2, 2}, {3, 3}, {4, 4}};
    std::size_t m = 1;
    for (auto [od, po] : behy)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                for (int i = od; i <= po; ++i, ++m) {
                    const TOtvor& o = deska[std::size_t(i)];
                    SCOPED_TRACE(testing::Message() << "entry " << m << " copy " << r << "," << c);
                    EXPECT_EQ(t->OtvorX[m], o.X + c * 1000);
                    EXPECT_EQ(t->OtvorY[m], -(o.Y + r * 2500));
                    EXPECT_EQ(t->OtvorVrtak[m], o.T);
                    EXPECT_EQ(t->OtvorBarva[m], TColor(0x100 + o.T));
                    EXPECT_EQ(t->OtvorBarvaVyberu[m], TColor(0x200 + o.T));
                    EXPECT_EQ(t->OtvorZobrazen[m], o.T != 3);
                    // Only the original of the selected hole stays selected.
                    EXPECT_EQ(t->OtvorVybran[m], i == 0 && r == 0 && c == 0);
                }
}

TEST(Panel, EveryOtherCopyTurnedAboutTheBoardCentre) {
    struct TPripad {
        const char* nazev;
        TOtvor otvor;
        std::int32_t okrajX, okrajY; // a second hole fixing the bounding box with (0, 0)
        std::int32_t ocekavanaX, ocekavanaY;
    };
    const TPripad pripady[] = {
        // Box 0..200 x 0..100, centre (100, 50): (200, 0) turns anticlockwise to (150, 150).
        {"corner", {200, 0, 1}, 200, 100, 150, 150},
        {"centre stays", {100, 50, 1}, 200, 100, 100, 50},
        // Box 0..101 x 0..0, centre (50.5, 0): (101, 0) goes to (50.5, 50.5), rounded away from 0.
        {"half hundredths", {101, 0, 1}, 101, 0, 51, 51},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(pr.nazev);
        auto t = std::make_unique<TTabulkaOtvoru>();
        std::int32_t n = Napln(*t, {{0, 0, 1}, {pr.okrajX, pr.okrajY, 1}, pr.otvor});
        ASSERT_EQ(VytvorPanel(*t, n, {2, 2, 5000, 7000, true}), QString());
        ASSERT_EQ(n, 12);
        // Copies in order (0,0), (0,1) turned, (1,0) turned, (1,1) not; three holes each.
        EXPECT_EQ(t->OtvorX[3], pr.otvor.X);
        EXPECT_EQ(t->OtvorY[3], -pr.otvor.Y);
        EXPECT_EQ(t->OtvorX[6], pr.ocekavanaX + 5000);
        EXPECT_EQ(t->OtvorY[6], -pr.ocekavanaY);
        EXPECT_EQ(t->OtvorX[9], pr.ocekavanaX);
        EXPECT_EQ(t->OtvorY[9], -(pr.ocekavanaY + 7000));
        EXPECT_EQ(t->OtvorX[12], pr.otvor.X + 5000);
        EXPECT_EQ(t->OtvorY[12], -(pr.otvor.Y + 7000));
    }
}

TEST(Panel, LimitsRefuseAndChangeNothing) {
    struct TPripad {
        std::int32_t n, radky, sloupce;
        bool jde;
        const char* vMessage; // a part of the message
    };
    const TPripad pripady[] = {
        {1875, 4, 4, true, ""},                  // exactly 30000 holes
        {1875, 4, 5, false, "nejvýše 16 kopií"}, // 37500
        {1, 30000, 1, true, ""},
        {1, 30001, 1, false, "nejvýše 30000 kopií"},
        {7, 100000, 100000, false, "nejvýše 4285 kopií"}, // the count itself beyond 32 bits
        {5, 0, 3, false, "alespoň 1"},
        {5, 3, -1, false, "alespoň 1"},
        {0, 1, 1, false, "Nejsou načtena"},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(testing::Message() << pr.n << " holes, " << pr.radky << " x " << pr.sloupce);
        auto t = std::make_unique<TTabulkaOtvoru>();
        for (std::int32_t i = 1; i <= pr.n; ++i) {
            t->OtvorX[std::size_t(i)] = i;
            t->OtvorVrtak[std::size_t(i)] = std::uint8_t(1 + i % 2);
        }
        auto pred = std::make_unique<TTabulkaOtvoru>(*t);
        std::int32_t n = pr.n;
        // Columns far apart, rows 1 mm apart: the board is a line along X, so no copy meets another.
        const QString chyba = VytvorPanel(*t, n, {pr.radky, pr.sloupce, 100000, 100, false});
        if (pr.jde) {
            EXPECT_EQ(chyba, QString());
            EXPECT_EQ(n, pr.n * pr.radky * pr.sloupce);
        } else {
            EXPECT_TRUE(chyba.contains(QString::fromUtf8(pr.vMessage))) << chyba.toStdString();
            EXPECT_EQ(n, pr.n);
            EXPECT_TRUE(t->OtvorX == pred->OtvorX && t->OtvorVrtak == pred->OtvorVrtak);
        }
    }
}

TEST(Panel, CopiesBeyondTheRangeAreRefusedAndChangeNothing) {
    // A copy is never clamped onto an edge nor flipped to the other one: the panel is refused.
    struct TPripad {
        const char* nazev;
        std::int32_t x, y; // the one hole, file's coordinates
        TParametryPanelu p;
        bool jde;
    };
    const TPripad pripady[] = {
        {"to the right edge exactly", INT32_MAX - 100, 0, {1, 2, 100, 100, false}, true},
        {"past the right edge", INT32_MAX - 10, 0, {1, 2, 100, 100, false}, false},
        {"past the top", 0, INT32_MAX - 10, {2, 1, 100, 100, false}, false},
        {"down to the lowest Y a stored Y can negate", 0, -INT32_MAX + 100, {2, 1, 100, -100, false}, true},
        {"one below it", 0, -INT32_MAX + 99, {2, 1, 100, -100, false}, false},
        {"left of the left edge", INT32_MIN + 50, 0, {1, 2, -100, 100, false}, false},
        {"turned about its own centre", INT32_MAX - 10, 0, {2, 1, 0, 100, true}, true},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(pr.nazev);
        auto t = std::make_unique<TTabulkaOtvoru>();
        std::int32_t n = Napln(*t, {{pr.x, pr.y, 1}});
        auto pred = std::make_unique<TTabulkaOtvoru>(*t);
        const QString chyba = VytvorPanel(*t, n, pr.p);
        EXPECT_EQ(chyba, KontrolaRozsahuPanelu(*pred, 1, pr.p));
        if (pr.jde) {
            EXPECT_EQ(chyba, QString());
            EXPECT_EQ(n, 2);
        } else {
            EXPECT_TRUE(chyba.startsWith(QStringLiteral("Panel by otvory posunulo mimo rozsah")))
                << chyba.toStdString();
            EXPECT_EQ(n, 1);
            EXPECT_TRUE(t->OtvorX == pred->OtvorX && t->OtvorY == pred->OtvorY);
        }
    }
}

TEST(Panel, DefaultStepIsTheSizePlusFiveMillimetres) {
    auto t = std::make_unique<TTabulkaOtvoru>();
    const std::int32_t n = Napln(*t, {{-100, 300, 1}, {900, -200, 2}});
    std::int32_t kx = 0, ky = 0;
    VychoziKrokPanelu(*t, n, false, kx, ky);
    EXPECT_EQ(kx, 1500);
    EXPECT_EQ(ky, 1000);
    VychoziKrokPanelu(*t, n, true, kx, ky);
    EXPECT_EQ(kx, 1500);
    EXPECT_EQ(ky, 1500);
}

// Copies on one another are refused before anything changes: a step of 0 in a direction that
// repeats, or a hole of one copy where another copy has one. Copies that only come close, or whose
// outlines interlock while their holes stay apart, are made as before.
TEST(Panel, CopiesOnOneAnotherAreRefusedAndChangeNothing) {
    // Holes on a 10 mm wide board: the left and right edges, and one in between.
    const std::vector<TOtvor> deska = {{0, 0, 1}, {1000, 0, 1}, {400, 300, 2}};
    // Two holes only on the left half at the bottom and the right half at the top: a copy 5 mm to
    // the right interlocks with it without a common hole.
    const std::vector<TOtvor> hrebinek = {{0, 0, 1}, {200, 0, 1}, {600, 500, 1}, {800, 500, 1}};
    struct TPripad {
        const char* nazev;
        std::vector<TOtvor> otvory;
        TParametryPanelu p;
        QString chyba; // empty: the panel is made
    };
    const QString nic = QStringLiteral(" Nic nebylo změněno.");
    const QString nulaX =
        QStringLiteral("Krok X je 0 mm: kopie v jedné řadě panelu by ležely na sobě.") + nic;
    const QString nulaY =
        QStringLiteral("Krok Y je 0 mm: kopie v jednom sloupci panelu by ležely na sobě.") + nic;
    const TPripad pripady[] = {
        {"step X 0 with two columns", deska, {1, 2, 0, 1500, false}, nulaX},
        {"step Y 0 with three rows", deska, {3, 1, 1500, 0, false}, nulaY},
        {"step X 0 with turned copies", deska, {1, 2, 0, 1500, true}, nulaX},
        {"step X 0 with one column: X does not repeat", deska, {2, 1, 0, 1500, false}, {}},
        {"step Y 0 with one row", deska, {1, 3, 1500, 0, false}, {}},
        {"step as wide as the board: the right edge hole on the next copy's left one",
         deska,
         {1, 3, 1000, 1500, false},
         QStringLiteral("Kopie panelu by ležely na sobě: otvor kopie v řadě 1, sloupci 2 na X 10.00 mm, "
                        "Y 0.00 mm by padl na otvor kopie v řadě 1, sloupci 1. Zvětšete krok.") +
             nic},
        {"a hole of the copy up and to the right on one of the first",
         deska,
         {2, 2, 400, 300, false},
         QStringLiteral("Kopie panelu by ležely na sobě: otvor kopie v řadě 2, sloupci 2 na X 4.00 mm, "
                        "Y 3.00 mm by padl na otvor kopie v řadě 1, sloupci 1. Zvětšete krok.") +
             nic},
        {"a negative step that lands on the first copy",
         deska,
         {1, 2, -1000, 0, false},
         QStringLiteral("Kopie panelu by ležely na sobě: otvor kopie v řadě 1, sloupci 2 na X 0.00 mm, "
                        "Y 0.00 mm by padl na otvor kopie v řadě 1, sloupci 1. Zvětšete krok.") +
             nic},
        {"a step of a hundredth beside the edge: close, not on", deska, {1, 2, 1001, 0, false}, {}},
        {"a small step whose copies keep their holes apart", hrebinek, {1, 2, 500, 0, false}, {}},
        // Box 0..1000 x 0..300, centre (500, 150): the turned holes (650, -350), (650, 650) and
        // (350, 50), 15 mm to the right, meet none of the board's.
        {"a turned copy beside the board", deska, {1, 2, 1500, 0, true}, {}},
        // A square's corners turned about its centre are its corners again: (0, 10) mm turns to
        // (0, 0) and lands, 10 mm to the right, on the board's (10, 0).
        {"a turned copy whose corner lands on the board's",
         {{0, 0, 1}, {1000, 0, 1}, {0, 1000, 1}, {1000, 1000, 1}},
         {1, 2, 1000, 0, true},
         QStringLiteral("Kopie panelu by ležely na sobě: otvor kopie v řadě 1, sloupci 2 na X 10.00 mm, "
                        "Y 0.00 mm by padl na otvor kopie v řadě 1, sloupci 1. Zvětšete krok.") +
             nic},
        {"the board's own two holes on one place stay the board's affair",
         {{0, 0, 1}, {0, 0, 1}},
         {2, 2, 500, 500, false},
         {}},
    };
    for (const TPripad& pr : pripady) {
        SCOPED_TRACE(pr.nazev);
        auto t = std::make_unique<TTabulkaOtvoru>();
        std::int32_t n = Napln(*t, pr.otvory);
        const std::int32_t puvodne = n;
        auto pred = std::make_unique<TTabulkaOtvoru>(*t);
        EXPECT_EQ(KontrolaKrokuPanelu(*t, n, pr.p), pr.chyba);
        EXPECT_EQ(KontrolyPanelu(*t, n, pr.p), pr.chyba);
        const QString chyba = VytvorPanel(*t, n, pr.p);
        EXPECT_EQ(chyba, pr.chyba);
        if (pr.chyba.isEmpty()) {
            EXPECT_EQ(n, puvodne * pr.p.Radky * pr.p.Sloupce);
        } else {
            EXPECT_EQ(n, puvodne);
            EXPECT_TRUE(t->OtvorX == pred->OtvorX && t->OtvorY == pred->OtvorY);
        }
    }
}
