// Hole rendering: the pixels of crosses, circles, axes, the visibility edge, hidden drills and the
// selection colour, read from the drawing area's image.
#include "Kresleni.h"
#include "Pohled.h"

#include <QPixmap>

#include <cstdlib>
#include <functional>

namespace {
// Hole 1 at the origin (drill 1, black), hole 2 at 50 x 50 mm (drill 2, maroon; selected: red).
const char* kDveDesky = "T1\nX0Y0\nT2\nX5000Y5000\n";
} // namespace

class KresleniTest : public PohledTest {
protected:
    // Centres hole i in the view as the find command does.
    QPoint Vystred(int i) {
        f->Souradnice->SetRow(i);
        f->NajdiOtvorClick();
        return Stred(i);
    }
    // Checks the (2m+1) x (2m+1) box around c: the cross of arm k in colour barva, the rest background.
    void OverKriz(QPoint c, int k, TColor barva, int m = 5) {
        for (int dy = -m; dy <= m; ++dy)
            for (int dx = -m; dx <= m; ++dx) {
                const bool naKrizi = (dx == 0 && std::abs(dy) <= k) || (dy == 0 && std::abs(dx) <= k);
                EXPECT_EQ(Px(c.x() + dx, c.y() + dy), naKrizi ? barva : clBtnFace) << dx << "," << dy;
            }
    }
};

TEST_F(KresleniTest, CrossPixelsPerScale) {
    OtevriText(kDveDesky);
    const struct { int s, k; } pripady[] = {{100, 2}, {10, 3}, {5, 4}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.s);
        f->Meritko->SetPosition(p.s);
        const QPoint c = Vystred(2);
        OverKriz(c, p.k, clMaroon);
    }
    // Selected: the drill's selection colour.
    OtvorVybran[2] = 1;
    f->PaintBoxPaint();
    OverKriz(Stred(2), 4, clRed);
}

TEST_F(KresleniTest, LaterHolesCoverEarlierOnes) {
    OtevriText("T1\nX5000Y5000\nT2\nX5000Y5000\nT3\nX5000Y5000\n");
    const QPoint c = Stred(1);
    EXPECT_EQ(Px(c), clGreen);
    OtvorZobrazen[3] = 0;
    f->PaintBoxPaint();
    EXPECT_EQ(Px(c), clMaroon);
}

TEST_F(KresleniTest, DottedWhiteAxesOnlyThroughTheOriginInView) {
    // Nothing loaded: the origin is the top-left corner.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Px(i, 0), i % 2 == 0 ? clWhite : clBtnFace) << i;
        EXPECT_EQ(Px(0, i), i % 2 == 0 ? clWhite : clBtnFace) << i;
    }
    EXPECT_EQ(Pocet(clBtnFace) + Pocet(clWhite), W() * H());

    OtevriText("T1\nX5000Y5000\n");
    const int ox = -PosX(), oy = -PosY();
    ASSERT_EQ(QPoint(ox, oy), QPoint(30, 80));
    for (int x = 0; x < W(); ++x)
        EXPECT_EQ(Px(x, oy), x % 2 == 0 ? clWhite : clBtnFace) << x;
    for (int y = 0; y < H(); ++y)
        EXPECT_EQ(Px(ox, y), y % 2 == 0 ? clWhite : clBtnFace) << y;
    EXPECT_EQ(Pocet(clWhite), (W() + 1) / 2 + (H() + 1) / 2 - 1);

    // Scrolled so that the origin lies left of and below the view: no axis at all.
    f->Meritko->SetPosition(10);
    f->ScrollBarX->SetPosition(100);
    f->ScrollBarY->SetPosition(-800);
    ASSERT_EQ(PosX(), 100);
    ASSERT_EQ(PosY(), -800);
    EXPECT_EQ(Pocet(clWhite), 0);
    EXPECT_EQ(Px(Stred(1)), clBlack);
    // Only the vertical axis back in view.
    f->ScrollBarX->SetPosition(-10);
    EXPECT_EQ(Pocet(clWhite), (H() + 1) / 2);
    EXPECT_EQ(Px(10, 0), clWhite);
}

TEST_F(KresleniTest, VisibilityIncludesBothEdgesOfTheCentre) {
    OtevriText("T1\nX0Y0\nX100Y100\n");
    const int px = PosX(), py = PosY();
    const int x0 = 200 - px, y0 = 100 - py; // a point inside, away from the axes
    struct Pripad {
        const char* nazev;
        std::int64_t x, y; // scaled coordinates of the centre
        QPoint arm;        // a pixel of the cross inside the area
        bool kresleno;
    };
    const Pripad pripady[] = {
        {"right edge", px + W(), y0 + py, QPoint(W() - 2, y0), true},
        {"past the right edge", px + W() + 1, y0 + py, QPoint(W() - 1, y0), false},
        {"bottom edge", x0 + px, py + H(), QPoint(x0, H() - 2), true},
        {"past the bottom edge", x0 + px, py + H() + 1, QPoint(x0, H() - 1), false},
        {"left edge", px, y0 + py, QPoint(1, y0), true},
        {"left of the left edge", px - 1, y0 + py, QPoint(0, y0), false},
        {"top edge", x0 + px, py, QPoint(x0, 1), true},
        {"above the top edge", x0 + px, py - 1, QPoint(x0, 0), false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // A remainder below the scale still truncates to the same pixel.
        OtvorX[2] = std::int32_t(p.x * 100 + (p.x >= 0 ? 99 : -99));
        OtvorY[2] = std::int32_t(p.y * 100);
        f->PaintBoxPaint();
        EXPECT_EQ(Px(p.arm), p.kresleno ? clBlack : clBtnFace);
    }
}

TEST_F(KresleniTest, HiddenDrillsAndTheFirstItemOfAText) {
    // Items "T 1", "T 2", "T 1": the first "T 1" decides for all holes of drill 1.
    OtevriText("T1\nX1000Y1000\nT2\nX2000Y2000\nT1\nX3000Y3000\n");
    ASSERT_EQ(f->SeznamVrtaku->Count(), 3);
    OtvorVybran[1] = 1; // selected holes hide as well
    f->PaintBoxPaint();
    const QPoint a = Stred(1), b = Stred(2), c = Stred(3);
    ASSERT_EQ(Px(a), clWhite);
    ASSERT_EQ(Px(b), clMaroon);
    ASSERT_EQ(Px(c), clGreen); // the third entry's colour

    f->SeznamVrtaku->ToggleCheck(2);
    EXPECT_FALSE(f->SeznamVrtaku->Checked(2));
    EXPECT_EQ(OtvorZobrazen[1] + OtvorZobrazen[2] + OtvorZobrazen[3], 3);
    EXPECT_EQ(Px(c), clGreen);

    f->SeznamVrtaku->ToggleCheck(0);
    EXPECT_EQ(OtvorZobrazen[1], 0);
    EXPECT_EQ(OtvorZobrazen[2], 1);
    EXPECT_EQ(OtvorZobrazen[3], 0);
    EXPECT_EQ(Px(a), clBtnFace);
    EXPECT_EQ(Px(b), clMaroon);
    EXPECT_EQ(Px(c), clBtnFace);

    f->SeznamVrtaku->ToggleCheck(0);
    EXPECT_EQ(Px(a), clWhite);
    EXPECT_EQ(Px(c), clGreen);
}

TEST_F(KresleniTest, DisplayModesFormOneRadioGroup) {
    struct Pripad {
        std::function<void()> prikaz;
        TMenuItem* polozka;
        int rezim;
    };
    const Pripad pripady[] = {
        {[this] { f->Zobrazovatcelotvory1Click(); }, f->Zobrazovatcelotvory1, 1},
        {[this] { f->Zobrazovatcelotvoryplnktuh1Click(); }, f->Zobrazovatcelotvoryplnktuh1, 2},
        {[this] { f->Zobrazovatcelotvoryrafovankruh1Click(); }, f->Zobrazovatcelotvoryrafovankruh1, 3},
        {[this] { f->Zobrazovatpouzestedyotvor1Click(); }, f->Zobrazovatpouzestedyotvor1, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.rezim);
        const unsigned long long kresleni = PocetVykresleni;
        p.prikaz();
        EXPECT_EQ(RezimZobrazeni, p.rezim);
        EXPECT_EQ(PocetVykresleni, kresleni + 1);
        for (const Pripad& q : pripady)
            EXPECT_EQ(q.polozka->Checked(), q.rezim == p.rezim);
    }
}

TEST_F(KresleniTest, DrillsWithoutADiameterStayCrosses) {
    OtevriText(kDveDesky);
    Prumer(1, QStringLiteral("2.0"));
    for (TMenuItem* polozka :
         {f->Zobrazovatcelotvory1, f->Zobrazovatcelotvoryplnktuh1, f->Zobrazovatcelotvoryrafovankruh1}) {
        polozka->Click();
        ASSERT_NE(RezimZobrazeni, 0);
        SCOPED_TRACE(RezimZobrazeni);
        OverKriz(Stred(2), 2, clMaroon);
    }
}

TEST_F(KresleniTest, CircleRadius) {
    OtevriText(kDveDesky);
    f->Zobrazovatcelotvoryplnktuh1Click();
    struct Pripad {
        const char* prumer;
        int s, r;
    };
    const Pripad pripady[] = {
        {"0.8", 100, 1},                 // 0.4 gives 0, drawn as 1
        {"0.8", 1, 40},  {"1.0", 20, 2}, // 2.5: ties go to the even neighbour
        {"3.5", 50, 4},                  // 3.5 likewise, upwards
        {"4.5", 10, 22},                 // 22.5
        {"3.0", 20, 8},                  // 7.5
        {"1,5", 20, 4},                  // 3.75; a decimal comma counts as a point
        {"0.25", 10, 1},                 // 1.25
        {"abc", 10, 1},                  // not a number: 0, radius 1
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::string(p.prumer) + " at " + std::to_string(p.s));
        ObnovStartovniStav();
        OtevriText(kDveDesky);
        f->Zobrazovatcelotvoryplnktuh1Click();
        Prumer(2, QString::fromLatin1(p.prumer));
        f->Meritko->SetPosition(p.s);
        const QPoint c = Vystred(2);
        // The bounding rectangle X - r .. X + r excludes its right and bottom edges.
        EXPECT_EQ(Px(c.x() - p.r, c.y()), clMaroon);
        EXPECT_EQ(Px(c.x() + p.r - 1, c.y()), clMaroon);
        EXPECT_EQ(Px(c.x() - p.r - 1, c.y()), clBtnFace);
        EXPECT_EQ(Px(c.x() + p.r, c.y()), clBtnFace);
        EXPECT_EQ(Px(c.x(), c.y() - p.r), clMaroon);
        EXPECT_EQ(Px(c.x(), c.y() + p.r - 1), clMaroon);
        EXPECT_EQ(Px(c.x(), c.y() - p.r - 1), clBtnFace);
        EXPECT_EQ(Px(c.x(), c.y() + p.r), clBtnFace);
    }
}

TEST_F(KresleniTest, EmptyFilledAndHatchedCircles) {
    // Hole 1 at the origin: both axes run through its circle of radius 40 at scale 1.
    OtevriText(kDveDesky);
    Prumer(1, QStringLiteral("0.8"));
    f->Meritko->SetPosition(1);
    const QPoint c = Vystred(1);
    ASSERT_EQ(c, QPoint(242, 176));
    ASSERT_EQ(QPoint(-PosX(), -PosY()), c);
    const int m = 25; // a box well inside the circle
    const int plocha = (2 * m + 1) * (2 * m + 1);
    auto uvnitr = [&](TColor barva) { return Pocet(barva, c.x() - m, c.y() - m, c.x() + m, c.y() + m); };

    // Empty: the outline only; the axes inside stay.
    f->Zobrazovatcelotvory1Click();
    EXPECT_EQ(Px(c.x() - 40, c.y() - 1), clBlack);
    EXPECT_EQ(Px(c.x() + 39, c.y() - 1), clBlack);
    EXPECT_EQ(uvnitr(clBlack), 0);
    // The dots stand on even pixels (242 and 176 are even): 25 in the row, 25 in the column, one shared.
    EXPECT_EQ(uvnitr(clWhite), 25 + 25 - 1);
    EXPECT_EQ(uvnitr(clBtnFace), plocha - uvnitr(clWhite));

    // Filled: the disc covers the axes.
    f->Zobrazovatcelotvoryplnktuh1Click();
    EXPECT_EQ(uvnitr(clBlack), plocha);

    // Hatched: lines of the colour, and the gaps keep what lay beneath (background and axis dots).
    f->Zobrazovatcelotvoryrafovankruh1Click();
    EXPECT_EQ(Px(c.x() - 40, c.y() - 1), clBlack);
    const int cerne = uvnitr(clBlack), bile = uvnitr(clWhite), pozadi = uvnitr(clBtnFace);
    EXPECT_EQ(cerne + bile + pozadi, plocha);
    EXPECT_GT(cerne, plocha / 10);
    EXPECT_LT(cerne, plocha / 6);
    EXPECT_GT(bile, m);
    EXPECT_GT(pozadi, plocha / 2);
    // A diagonal hatch: along a row the lines stand at a fixed spacing.
    std::vector<int> cary;
    for (int x = c.x() - m; x <= c.x() + m; ++x)
        if (Px(x, c.y() + 5) == clBlack) cary.push_back(x);
    ASSERT_GE(cary.size(), 5u);
    for (std::size_t i = 1; i < cary.size(); ++i)
        EXPECT_EQ(cary[i] - cary[i - 1], cary[1] - cary[0]);
    // One row down the lines are one pixel to the right: they fall from left to right ("\"), and
    // nothing stands one pixel to the left, as it would on a rising line.
    for (const int x : cary) {
        EXPECT_EQ(Px(x + 1, c.y() + 6), clBlack) << x;
        EXPECT_NE(Px(x - 1, c.y() + 6), clBlack) << x;
        EXPECT_EQ(Px(x + 2, c.y() + 7), clBlack) << x;
    }

    // Back to the filled mode: the paint's solid brush, not the hatch, fills the disc.
    f->Zobrazovatcelotvoryplnktuh1Click();
    EXPECT_EQ(uvnitr(clBlack), plocha);
}

TEST_F(KresleniTest, HugeCircleCoversTheView) {
    OtevriText(kDveDesky);
    Prumer(2, QStringLiteral("1000000"));
    f->Zobrazovatcelotvoryplnktuh1Click();
    f->Meritko->SetPosition(1);
    Vystred(2);
    EXPECT_EQ(Pocet(clMaroon), W() * H());
    // Empty: the outline lies far outside, so the view shows no trace of the circle.
    f->Zobrazovatcelotvory1Click();
    EXPECT_EQ(Pocet(clMaroon), 0);
}

TEST_F(KresleniTest, EllipseCutByTheImageEdgesKeepsItsPixels) {
    // The same ellipses drawn whole into a large image and cut by the edges of a small one.
    auto kresli = [](QImage& img, int dx, int dy, TBrushStyle styl) {
        img.fill(Qt::white);
        TCanvas c;
        c.SetImage(&img);
        c.Pen.Color = clMaroon;
        c.Brush.Color = clNavy;
        c.Brush.Style = styl;
        c.Ellipse(-30 + dx, -20 + dy, 31 + dx, 25 + dy); // over the top-left corner
        c.Ellipse(20 + dx, 30 + dy, 70 + dx, 90 + dy);   // over the bottom edge
    };
    for (TBrushStyle styl : {bsClear, bsSolid}) {
        SCOPED_TRACE(int(styl));
        QImage male(50, 50, QImage::Format_RGB32), velke(150, 150, QImage::Format_RGB32);
        kresli(male, 0, 0, styl);
        kresli(velke, 50, 50, styl);
        EXPECT_EQ(male, velke.copy(50, 50, 50, 50));
    }
}

TEST_F(KresleniTest, ChecklistDrawsEachDrillInItsColour) {
    OtevriText("T1\nX1000Y1000\nT2\nX2000Y2000\nT3\nX3000Y3000\n");
    f->SeznamVrtaku->clearSelection();
    f->SeznamVrtaku->setCurrentRow(-1);
    const QImage obraz = f->SeznamVrtaku->grab().toImage();
    const TColor barvy[] = {clBlack, clMaroon, clGreen};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect r = f->SeznamVrtaku->visualItemRect(f->SeznamVrtaku->item(i));
        int vBarve = 0, jine = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + 16; x <= r.right(); ++x) {
                const QColor q = obraz.pixelColor(x, y);
                const TColor px = FromQColor(q);
                if (px == barvy[i]) ++vBarve;
                // Text pixels of another drill's colour must not appear.
                for (const TColor jina : barvy)
                    if (jina != barvy[i] && px == jina) ++jine;
            }
        EXPECT_GT(vBarve, 3);
        EXPECT_EQ(jine, 0);
    }
}

TEST_F(KresleniTest, EmptyTableShowsBackgroundAndAxes) {
    OtevriText(kDveDesky);
    f->Zavtsoubor1Click();
    EXPECT_EQ(Pocet(clBtnFace) + Pocet(clWhite), W() * H());
    EXPECT_GT(Pocet(clWhite), 0);
}

TEST_F(KresleniTest, PaintGivesWhatDrawingEachHoleAloneGives) {
    // The paint looks each drill's diameter up once; drawing hole by hole outside a paint looks it
    // up every time. Both must give the same picture, drills without a row and repeated drills too.
    std::string text;
    for (int i = 0; i < 600; ++i) {
        if (i % 50 == 0) text += "T" + std::to_string(1 + (i / 50) % 5) + "\n";
        text += "X" + std::to_string((i * 7919) % 16000) + "Y" + std::to_string((i * 104729) % 10000) + "\n";
    }
    OtevriText(text);
    Prumer(1, QStringLiteral("0.8"));
    Prumer(3, QStringLiteral("3,2"));
    Prumer(4, QStringLiteral("x"));
    Prumer(3, QStringLiteral("9")); // a later row of the same drill does not count
    OtvorVybran[7] = OtvorVybran[120] = 1;
    f->Meritko->SetPosition(20);
    // The cross mode too: the paint draws crosses straight into the pixels, a lone hole by the pen.
    for (TMenuItem* polozka : {f->Zobrazovatcelotvoryplnktuh1, f->Zobrazovatcelotvoryrafovankruh1,
                               f->Zobrazovatpouzestedyotvor1}) {
        polozka->Click();
        SCOPED_TRACE(RezimZobrazeni);
        const QImage celek = f->PaintBox->Image().copy();
        const int pocet = PocetOtvoru;
        PocetOtvoru = 0;
        f->PaintBoxPaint();
        ASSERT_NE(f->PaintBox->Image(), celek);
        PocetOtvoru = pocet;
        for (int i = 1; i <= PocetOtvoru; ++i) {
            const QPoint c = Stred(i);
            if (c.x() < 0 || c.x() > W() || c.y() < 0 || c.y() > H()) continue;
            f->KresliOtvor(c.x(), c.y(), OtvorVrtak[std::size_t(i)],
                           OtvorVybran[std::size_t(i)] ? OtvorBarvaVyberu[std::size_t(i)]
                                                       : OtvorBarva[std::size_t(i)]);
        }
        EXPECT_EQ(f->PaintBox->Image(), celek);
    }
}

TEST_F(KresleniTest, ASlotIsOutlinedAsAStadiumInEveryMode) {
    // Four hits of a 2 mm bit from 10 to 16 mm along X, its ends first, and a hole beside it.
    OtevriText("T1\nX1000Y1000\nX1600Y1000\nX1300Y1000\nX1150Y1000\nT2\nX3000Y1000\n");
    for (int i = 1; i <= 4; ++i)
        OtvorDrazka[std::size_t(i)] = i <= 2 ? -1 : 1;
    Prumer(1, QStringLiteral("2.0"));
    f->Meritko->SetPosition(10); // 0.1 mm a pixel: the bit's radius is 10 pixels
    for (int rezim = 0; rezim < 4; ++rezim) {
        SCOPED_TRACE(rezim);
        RezimZobrazeni = std::uint8_t(rezim);
        const QPoint a = Vystred(1), b = Stred(2);
        ASSERT_EQ(b - a, QPoint(60, 0));
        // Both sides run between the ends 10 pixels off the centre line, the ends round beyond them.
        for (int x = a.x() + 12; x <= b.x() - 12; x += 4) {
            EXPECT_EQ(Px(x, a.y() - 10), clBlack) << x;
            EXPECT_EQ(Px(x, a.y() + 10), clBlack) << x;
        }
        EXPECT_EQ(Px(b.x() + 10, b.y()), clBlack);
        EXPECT_EQ(Px(a.x() - 10, a.y()), clBlack);
        // Nothing of it outside the stadium.
        EXPECT_EQ(Pocet(clBlack, a.x() - 20, a.y() - 20, b.x() + 20, a.y() - 12), 0);
        // The plain hole beside it has no outline of its kind.
        const QPoint c = Stred(5);
        EXPECT_NE(Px(c.x(), c.y() - 10), clBlack);
    }
    // Hidden with its drill: no outline either.
    RezimZobrazeni = 0;
    for (int i = 1; i <= 4; ++i)
        OtvorZobrazen[std::size_t(i)] = 0;
    f->PaintBoxPaint();
    const QPoint a = Stred(1);
    EXPECT_EQ(Px(a.x() + 30, a.y() - 10), clBtnFace);
}
