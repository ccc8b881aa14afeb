// The travel path over the board: its legs from the zero point and from hole to hole in the drill
// colours, none for a hidden drill, under the crosses, following the table's order; the toggle.
#include "Kresleni.h"
#include "Pohled.h"

#include <functional>
#include <utility>

namespace {
// At scale 100 the view starts at (-30, -70): the zero point is pixel (30, 70), and the holes lie
// at (50, 50), (70, 50), (70, 30), (90, 30), (90, 50) in the drills T1, T1, T2, T3, T4.
const char* kCesta = "T1\nX2000Y2000\nX4000Y2000\nT2\nX4000Y4000\nT3\nX6000Y4000\nT4\nX6000Y2000\n";

// Swaps two holes in all seven columns, as the commands that reorder holes do.
void Prohod(std::size_t a, std::size_t b) {
    std::swap(OtvorX[a], OtvorX[b]);
    std::swap(OtvorY[a], OtvorY[b]);
    std::swap(OtvorVrtak[a], OtvorVrtak[b]);
    std::swap(OtvorBarva[a], OtvorBarva[b]);
    std::swap(OtvorBarvaVyberu[a], OtvorBarvaVyberu[b]);
    std::swap(OtvorZobrazen[a], OtvorZobrazen[b]);
    std::swap(OtvorVybran[a], OtvorVybran[b]);
}
} // namespace

class DrahaTest : public PohledTest {
protected:
    // Moves the scroll bar by d, or back by d where it stands at its end.
    static void Posun(TScrollBar* bar, int d) {
        const int pred = bar->Position();
        bar->SetPosition(pred + d);
        if (bar->Position() == pred) bar->SetPosition(pred - d);
    }
};

TEST_F(DrahaTest, LegsInTheDrillColoursUnderTheCrosses) {
    OtevriText(kCesta);
    ASSERT_EQ(QPoint(-PosX(), -PosY()), QPoint(30, 70));
    ASSERT_EQ(Stred(3), QPoint(70, 30));
    struct Bod {
        const char* co;
        QPoint p;
        TColor barva;
    };
    // With the path shown; the background where it is hidden.
    const Bod useky[] = {
        {"from the zero point, diagonal", {40, 60}, clBlack},
        {"from the zero point, next to last pixel", {49, 51}, clBlack},
        {"hole 1 to 2", {60, 50}, clBlack},
        {"hole 2 to 3, the next drill's colour", {70, 40}, clMaroon},
        {"hole 3 to 4", {80, 30}, clGreen},
        {"hole 4 to 5", {90, 40}, clOlive},
    };
    for (const Bod& b : useky)
        EXPECT_EQ(Px(b.p), clBtnFace) << b.co;

    f->Zobrazitdrhupojezdu1->Click();
    ASSERT_TRUE(ZobrazitDrahu);
    for (const Bod& b : useky)
        EXPECT_EQ(Px(b.p), b.barva) << b.co;
    // The crosses lie over the legs: hole 3's arms on the leg to hole 4, hole 2's on the leg to 3.
    EXPECT_EQ(Px(72, 30), clMaroon);
    EXPECT_EQ(Px(73, 30), clGreen);
    EXPECT_EQ(Px(70, 48), clBlack);
    EXPECT_EQ(Px(70, 47), clMaroon);
    // Nothing beyond the last hole, nothing off the legs.
    EXPECT_EQ(Px(90, 53), clBtnFace);
    EXPECT_EQ(Px(60, 40), clBtnFace);

    // A selected hole keeps its leg in the drill's own colour.
    OtvorVybran[2] = 1;
    f->PaintBoxPaint();
    EXPECT_EQ(Px(60, 50), clBlack);
    EXPECT_EQ(Px(Stred(2)), clWhite);

    // Drill T3 hidden: no leg leads to its hole, but the path goes on from there.
    f->SeznamVrtaku->ToggleCheck(2);
    ASSERT_EQ(OtvorZobrazen[4], 0);
    EXPECT_EQ(Px(80, 30), clBtnFace);
    EXPECT_EQ(Px(90, 29), clBtnFace);
    EXPECT_EQ(Px(90, 40), clOlive);
    EXPECT_EQ(Px(70, 40), clMaroon);
    // The first hole's drill hidden: no leg from the zero point either.
    f->SeznamVrtaku->ToggleCheck(0);
    EXPECT_EQ(Px(40, 60), clBtnFace);
    EXPECT_EQ(Px(60, 50), clBtnFace);
    EXPECT_EQ(Px(70, 40), clMaroon);
}

TEST_F(DrahaTest, FollowsAReorderOfTheTable) {
    OtevriText("T1\nX2000Y2000\nX4000Y2000\nX4000Y4000\n");
    f->DrahaPojezduClick();
    const QImage pred = f->PaintBox->Image().copy();
    EXPECT_EQ(Px(60, 50), clBlack); // hole 1 to 2
    EXPECT_EQ(Px(60, 40), clBtnFace);

    Prohod(2, 3);
    f->PaintBoxPaint();
    EXPECT_EQ(Px(60, 50), clBtnFace);
    EXPECT_EQ(Px(60, 40), clBlack); // hole 1 now goes diagonally to the one above
    EXPECT_EQ(Px(70, 40), clBlack);

    Prohod(2, 3);
    f->PaintBoxPaint();
    EXPECT_EQ(f->PaintBox->Image(), pred);
}

TEST_F(DrahaTest, MenuItemAndToolbarToggleTogether) {
    OtevriText(kCesta);
    EXPECT_FALSE(f->Zobrazitdrhupojezdu1->Checked());
    EXPECT_FALSE(f->DrahaPojezdu->Down());
    const unsigned long long kresleni = PocetVykresleni;
    f->DrahaPojezdu->Click();
    EXPECT_TRUE(ZobrazitDrahu);
    EXPECT_TRUE(f->Zobrazitdrhupojezdu1->Checked());
    EXPECT_TRUE(f->DrahaPojezdu->Down());
    EXPECT_EQ(PocetVykresleni, kresleni + 1);
    EXPECT_EQ(Px(60, 50), clBlack);
    f->Zobrazitdrhupojezdu1->trigger();
    EXPECT_FALSE(ZobrazitDrahu);
    EXPECT_FALSE(f->Zobrazitdrhupojezdu1->Checked());
    EXPECT_FALSE(f->DrahaPojezdu->Down());
    EXPECT_EQ(Px(60, 50), clBtnFace);
}

TEST_F(DrahaTest, LegsFarOutsideTheViewAreCutExactly) {
    // Holes at the ends of the coordinate range: at scale 1 every leg runs far beyond the image.
    OtevriText("T1\nX-2147483647Y2147483647\nX2147483647Y-2147483647\nX0Y0\nX5000Y0\n");
    f->DrahaPojezduClick();
    f->Meritko->SetPosition(1);
    f->ScrollBarX->SetPosition(-200);
    f->ScrollBarY->SetPosition(-200);
    ASSERT_EQ(QPoint(-PosX(), -PosY()), QPoint(200, 200));
    // The leg from hole 1 (top left) to hole 2 (bottom right) passes through the zero point on the
    // image's diagonal; the leg from 2 back to the zero point lies on it as well.
    for (int t = -150; t <= 150; t += 50)
        EXPECT_EQ(Px(200 + t, 200 + t), clBlack) << t;
    // The leg from the zero point to hole 4 runs along the X axis to the right edge.
    EXPECT_EQ(Px(300, 200), clBlack);
    EXPECT_EQ(Px(W() - 1, 200), clBlack);
    EXPECT_EQ(Px(150, 250), clBtnFace);
}

// The path's layer is copied only while nothing it was drawn from has changed: after each change
// of order, view, scale, data or colours the picture is the one a paint from scratch gives, and
// an unchanged repaint copies the layer instead of drawing the legs.
TEST_F(DrahaTest, ThePathLayerIsNeverStale) {
    struct Zmena {
        const char* nazev;
        std::function<void()> proved;
    };
    const std::vector<Zmena> zmeny = {
        {"order: two holes swap", [] { Prohod(2, 4); }},
        {"order: a sort command", [this] { f->SetriditOtvoryClick(); }},
        {"a hole moves", [] { OtvorX[3] += 700; }},
        {"scale", [this] { f->Meritko->SetPosition(S() == 2 ? 3 : 2); }},
        {"scroll sideways", [this] { Posun(f->ScrollBarX, 7); }},
        {"scroll up or down", [this] { Posun(f->ScrollBarY, 5); }},
        {"the whole board", [this] { f->LupaVseClick(); }},
        {"a drill hidden",
         [this] {
             f->SeznamVrtaku->SetChecked(1, false);
             f->SeznamVrtakuClickCheck();
         }},
        {"a drill's colour", [] { OtvorBarva[1] = clRed; }},
        {"a hole deleted", [this] { f->SmazOtvor(2); }},
        {"zero point to hole 3", [this] { f->PosunNulovyBodDoOtvoru(3); }},
        {"mirrored", [this] { f->Prevrat(true); }},
        {"undo", [this] { f->Zpet1Click(); }},
        {"the view resized", [this] { ZmenSirku(f->width() - 40); }},
        {"a hole added to the table",
         [] {
             ++PocetOtvoru;
             const auto i = std::size_t(PocetOtvoru);
             OtvorX[i] = 100;
             OtvorY[i] = -100;
             OtvorVrtak[i] = 1;
             OtvorBarva[i] = clNavy;
             OtvorZobrazen[i] = 1;
         }},
    };
    OtevriText("T1\nX2000Y2000\nX4000Y2000\nT2\nX4000Y4000\nT3\nX6000Y4000\nT1\nX6000Y2000\nT2\nX100Y900\n");
    f->DrahaPojezduClick();
    ASSERT_TRUE(ZobrazitDrahu);
    for (const Zmena& z : zmeny) {
        SCOPED_TRACE(z.nazev);
        f->PaintBoxPaint();
        const QImage pred = f->PaintBox->Image();
        // Unchanged: copied, and the same picture.
        const unsigned long long kresleni = PocetKresleniDrahy;
        f->PaintBoxPaint();
        EXPECT_EQ(PocetKresleniDrahy, kresleni) << "an unchanged repaint drew the path again";
        EXPECT_EQ(f->PaintBox->Image(), pred);

        z.proved();
        f->PaintBoxPaint();
        const QImage svrstvou = f->PaintBox->Image();
        EXPECT_GT(PocetKresleniDrahy, kresleni);
        EXPECT_NE(svrstvou, pred) << "the change shows on the screen";
        ZahodVrstvuDrahy();
        f->PaintBoxPaint();
        EXPECT_EQ(svrstvou, f->PaintBox->Image());
    }
    f->DrahaPojezduClick();
}
