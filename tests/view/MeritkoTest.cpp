// Scale and scrolling: ranges, positions and the numbers of the view commands.
#include "Kresleni.h"
#include "Pohled.h"

#include <QApplication>
#include <QWheelEvent>

#include <climits>

namespace {
// A board of 1 m x 0.5 m: wide enough that the ranges leave room at every scale of the tests.
const char* kVelkaDeska = "T1\nX0Y0\nX100000Y50000\nX50000Y30000\n";
} // namespace

TEST_F(PohledTest, StartStateAndLoadedRanges) {
    EXPECT_EQ(W(), 485);
    EXPECT_EQ(H(), 353);
    EXPECT_EQ(f->PaintBox->Image().size(), QSize(485, 353));
    EXPECT_EQ(S(), 100);
    EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:100"));
    EXPECT_EQ(VelikostKrize, 2);
    EXPECT_EQ(f->ScrollBarX->Min(), 0);
    EXPECT_EQ(f->ScrollBarX->Max(), 0);

    // Extents -3000..13000 and -11000..3000: at scale 100 both ranges collapse onto the minimum.
    OtevriText("T1\nX0Y0\nX10000Y8000\n");
    EXPECT_EQ(f->ScrollBarX->Min(), -30);
    EXPECT_EQ(f->ScrollBarX->Max(), -30);
    EXPECT_EQ(PosX(), -30);
    EXPECT_EQ(f->ScrollBarY->Min(), -110);
    EXPECT_EQ(f->ScrollBarY->Max(), -110);
    EXPECT_EQ(PosY(), -110);

    // At scale 10 the maximum shows MaxX div s at the right edge.
    f->Meritko->SetPosition(10);
    EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:10"));
    EXPECT_EQ(f->ScrollBarX->Min(), -300);
    EXPECT_EQ(f->ScrollBarX->Max(), 1300 - 485);
    EXPECT_EQ(f->ScrollBarY->Min(), -1100);
    EXPECT_EQ(f->ScrollBarY->Max(), 300 - 353);
    EXPECT_EQ(PosX(), -30);
    EXPECT_EQ(PosY(), -110);
}

TEST_F(PohledTest, MappingTruncatesTowardZero) {
    // X = -50 and X = 50 both give column 0 at scale 100 (-50 div 100 = 0, not -1); -150 gives -1.
    OtevriText("T1\nX-50Y-5000\nX50Y5000\nX-150Y0\n");
    ASSERT_EQ(S(), 100);
    const int px = PosX(), py = PosY();
    EXPECT_EQ(Stred(1), QPoint(0 - px, 50 - py));
    EXPECT_EQ(Stred(2), QPoint(0 - px, -50 - py));
    EXPECT_EQ(Stred(3), QPoint(-1 - px, 0 - py));
    // The crosses stand where the mapping says.
    EXPECT_EQ(Px(-px, 50 - py), clBlack);
    EXPECT_EQ(Px(-px, -50 - py), clBlack);
    EXPECT_EQ(Px(-1 - px, -py), clBlack);
}

TEST_F(PohledTest, CrossSizeFollowsTheScale) {
    OtevriText(kVelkaDeska);
    const struct { int s, k; } pripady[] = {{1, 4}, {9, 4}, {10, 3}, {19, 3}, {20, 2}, {55, 2}, {100, 2}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.s);
        f->Meritko->SetPosition(p.s);
        EXPECT_EQ(VelikostKrize, p.k);
        EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:") + QString::number(p.s));
    }
}

TEST_F(PohledTest, TrackBarKeepsThePositionsInScaledUnits) {
    OtevriText(kVelkaDeska);
    f->ScrollBarX->SetPosition(10);
    f->ScrollBarY->SetPosition(-400);
    f->Meritko->SetPosition(50);
    // The left edge moves from board X 1000 to 500: the view does not stay centred.
    EXPECT_EQ(PosX(), 10);
    EXPECT_EQ(PosY(), -400);
    // A range that no longer holds the position pulls it in.
    f->ScrollBarX->SetPosition(1500);
    ASSERT_EQ(PosX(), 1500);
    f->Meritko->SetPosition(100);
    EXPECT_EQ(PosX(), 1030 - 485);
}

TEST_F(PohledTest, ZoomOut) {
    OtevriText(kVelkaDeska);
    struct Pripad {
        const char* nazev;
        int s, px, py;
        int s1, px1, py1;
    };
    const Pripad pripady[] = {
        // L0 = 1030, hx = (482 * 20 - 482 * 10) / 2 = 2410, (1030 - 2410) div 20 = -69;
        // T0 = -9980, hy = 1750, -11730 div 20 = -586 (truncated, not -587).
        {"from 10", 10, 100, -1001, 20, -69, -586},
        // 89 gives 99.
        // L0 = 267, hx = 2410: -2143 div 99 = -21; T0 = -35333, hy = 1750: -37083 div 99 = -374.
        {"from 89", 89, 0, -400, 99, -21, -374},
        // At 100 the scale cannot grow: both positions grow by 3, then clamp (Y to its maximum -323).
        {"at 100", 100, 5, -500, 100, 8, -497},
        {"at 100, clamped", 100, 545, -323, 100, 545, -323},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        f->Meritko->SetPosition(p.s);
        f->ScrollBarX->SetPosition(p.px);
        f->ScrollBarY->SetPosition(p.py);
        ASSERT_EQ(PosX(), p.px);
        ASSERT_EQ(PosY(), p.py);
        f->ZmensitClick();
        EXPECT_EQ(S(), p.s1);
        EXPECT_EQ(PosX(), p.px1);
        EXPECT_EQ(PosY(), p.py1);
        EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:") + QString::number(p.s1));
    }
    // 90 and above give 100.
    f->Meritko->SetPosition(90);
    f->ZmensitClick();
    EXPECT_EQ(S(), 100);
}

TEST_F(PohledTest, ZoomOutRepaintsWhenTheVerticalPositionStays) {
    OtevriText(kVelkaDeska);
    // Y at the bottom of its range: the +3 is clamped away and the vertical bar raises no event,
    // but X moves by 3 and the picture must follow.
    f->ScrollBarY->SetPosition(f->ScrollBarY->Max());
    f->ScrollBarX->SetPosition(100);
    const QPoint pred = Stred(3);
    ASSERT_EQ(Px(pred), clBlack);
    const unsigned long long kresleni = PocetVykresleni;
    f->ZmensitClick();
    EXPECT_EQ(PosX(), 103);
    EXPECT_EQ(PocetVykresleni, kresleni + 1);
    EXPECT_EQ(Stred(3), pred - QPoint(3, 0));
    EXPECT_EQ(Px(Stred(3)), clBlack);
    EXPECT_EQ(Px(pred), clBtnFace);
    // The handlers are attached again.
    f->Meritko->SetPosition(50);
    EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:50"));
    const unsigned long long poZmene = PocetVykresleni;
    f->ScrollBarX->SetPosition(PosX() + 1);
    EXPECT_EQ(PocetVykresleni, poZmene + 1);
}

TEST_F(PohledTest, ShowAll) {
    struct Pripad {
        const char* nazev;
        const char* deska;
        int sirka; // client width of the window; the drawing area is 145 narrower
        int s, px, py;
    };
    const Pripad pripady[] = {
        // 100 x 80 mm: sx = 11000 / 485 -> 23, sy = 9000 / 353 -> 25.
        {"100 x 80 mm", "T1\nX0Y0\nX10000Y8000\n", 630, 25, -500 / 25, -8500 / 25},
        // One hole at the origin: sx = 1000 / 485 -> 2, sy = 1000 / 353 -> 3; -500 div 3 = -166.
        {"one hole", "T1\nX0Y0\n", 630, 3, -166, -166},
        // 9000 / 400 = 22.5 goes to the even 22 (sy = 1000 / 353 -> 3).
        // (The vertical range at 22 is -136..-136.)
        {"tie to even", "T1\nX0Y0\nX8000Y0\n", 545, 22, -22, -136},
        // More than about 48 cm does not fit: the scale stops at 100.
        {"too wide", "T1\nX0Y0\nX60000Y0\n", 630, 100, -5, -30},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        ZmenSirku(p.sirka);
        ASSERT_EQ(W(), p.sirka - 145);
        OtevriText(p.deska);
        const unsigned long long kresleni = PocetVykresleni;
        f->LupaVseClick();
        EXPECT_EQ(S(), p.s);
        EXPECT_EQ(PosX(), p.px);
        EXPECT_EQ(PosY(), p.py);
        EXPECT_EQ(VelikostKrize, p.s < 10 ? 4 : p.s < 20 ? 3 : 2);
        EXPECT_EQ(PocetVykresleni, kresleni + 1);
        // Every hole is in the picture when it fits.
        if (p.s < 100) {
            for (int i = 1; i <= PocetOtvoru; ++i)
                EXPECT_EQ(Px(Stred(i)), clBlack) << i;
        }
    }
}

TEST_F(PohledTest, ShowAllWithNothingToFit) {
    // No holes: nothing changes.
    f->LupaVseClick();
    EXPECT_EQ(S(), 100);
    EXPECT_EQ(PosX(), 0);
    // A drawing area of no width (below the window's minimum, which the test lifts): no fit either.
    OtevriText("T1\nX0Y0\nX10000Y8000\n");
    const QSize nejmensi = f->minimumSize();
    f->setMinimumSize(0, 0);
    ZmenSirku(145);
    ASSERT_EQ(W(), 0);
    f->LupaVseClick();
    EXPECT_EQ(S(), 100);
    EXPECT_EQ(PosX(), -30);
    // The handlers stayed attached.
    f->Meritko->SetPosition(50);
    EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:50"));
    f->setMinimumSize(nejmensi);
}

TEST_F(PohledTest, FindCentresTheCurrentHole) {
    OtevriText(kVelkaDeska);
    f->Meritko->SetPosition(10);
    f->Souradnice->SetRow(3);
    f->NajdiOtvorClick();
    EXPECT_EQ(PosX(), 5000 - 242);
    EXPECT_EQ(PosY(), -3000 - 176);
    EXPECT_EQ(Stred(3), QPoint(242, 176));
    EXPECT_EQ(Px(242, 176), clBlack);
    // Near the extents the ranges keep the hole off centre: at scale 100 the margin is 30 pixels.
    f->Meritko->SetPosition(100);
    f->Souradnice->SetRow(1);
    f->NajdiOtvorClick();
    EXPECT_EQ(PosX(), -30);
    EXPECT_EQ(PosY(), -323);
    EXPECT_EQ(Px(30, 323), clBlack);
    // Only the horizontal position changes (the vertical stays clamped): the view still follows.
    f->ScrollBarX->SetPosition(0);
    ASSERT_NE(Px(30, 323), clBlack);
    f->NajdiOtvorClick();
    EXPECT_EQ(PosX(), -30);
    EXPECT_EQ(Px(30, 323), clBlack);
}

TEST_F(PohledTest, FindWithNothingLoadedKeepsTheView) {
    OtevriText(kVelkaDeska);
    f->ScrollBarX->SetPosition(100);
    f->Zavtsoubor1Click();
    const int px = PosX(), py = PosY();
    f->NajdiOtvorClick();
    EXPECT_EQ(PosX(), px);
    EXPECT_EQ(PosY(), py);
}

TEST_F(PohledTest, InterimMaximaOfTheRanges) {
    // Extents far out (as zero-point moves may leave them): the horizontal minimum 15000000 lies
    // above the interim maximum 9999999 and is refused; the vertical one lies below 99999999.
    MinX = MinY = 1500000000;
    MaxX = MaxY = 1600000000;
    f->MeritkoChange();
    EXPECT_EQ(f->ScrollBarX->Min(), 0);
    EXPECT_EQ(f->ScrollBarX->Max(), 16000000 - 485);
    EXPECT_EQ(f->ScrollBarY->Min(), 15000000);
    EXPECT_EQ(f->ScrollBarY->Max(), 16000000 - 353);
    EXPECT_EQ(PosY(), 15000000);
}

TEST_F(PohledTest, ZoomTool) {
    f->ZvetsitClick();
    EXPECT_EQ(RezimMysi, 2);
    EXPECT_TRUE(f->ZvetsitMenu->Checked());
    EXPECT_TRUE(f->Zvetsit->Down());
    f->ZvetsitClick();
    EXPECT_EQ(RezimMysi, 0);
    EXPECT_FALSE(f->ZvetsitMenu->Checked());
    EXPECT_FALSE(f->Zvetsit->Down());
    // From the zero-point tool it passes through the selection tool into the zoom tool.
    f->Souradnice00Click();
    ASSERT_EQ(RezimMysi, 1);
    f->Zvetsit->Click();
    EXPECT_EQ(RezimMysi, 2);
    EXPECT_TRUE(f->Zvetsit->Down());
    EXPECT_TRUE(f->ZvetsitMenu->Checked());
    EXPECT_FALSE(f->NulovyBod->Down());
    EXPECT_FALSE(f->NulovyBodMenu->Checked());
}

TEST_F(PohledTest, ResizingRepaintsButKeepsTheRanges) {
    OtevriText(kVelkaDeska);
    f->Meritko->SetPosition(10);
    f->ScrollBarX->SetPosition(4700);
    f->ScrollBarY->SetPosition(-3100);
    ASSERT_EQ(Stred(3), QPoint(300, 100));
    const int min = f->ScrollBarX->Min(), max = f->ScrollBarX->Max();
    // Hole 1 moved to pixel 600, beyond the right edge of the 485-pixel area.
    OtvorX[1] = (4700 + 600) * 10;
    OtvorY[1] = OtvorY[3];
    f->PaintBoxPaint();
    ZmenSirku(630 + 200);
    ASSERT_EQ(W(), 685);
    EXPECT_EQ(f->PaintBox->Image().width(), 685);
    EXPECT_EQ(Px(Stred(1)), clBlack);
    EXPECT_EQ(Px(Stred(3)), clBlack);
    EXPECT_EQ(f->ScrollBarX->Min(), min);
    EXPECT_EQ(f->ScrollBarX->Max(), max);
}

// The wheel over the board scrolls it a tenth of the view a notch, with Shift sideways; with Ctrl
// it zooms, away from the user in.
TEST_F(PohledTest, TheMouseWheelScrollsAndWithCtrlZooms) {
    OtevriText("T1\nX0Y0\nX100000Y80000\n");
    f->Meritko->SetPosition(10);
    f->ScrollBarX->SetPosition(500);
    f->ScrollBarY->SetPosition(-4000); // the stored Y is the file's negated
    const auto kolecko = [&](int uhel, Qt::KeyboardModifiers klavesy) {
        const QPointF bod(W() / 2.0, H() / 2.0);
        QWheelEvent e(bod, f->PaintBox->mapToGlobal(bod), QPoint(), QPoint(0, uhel), Qt::NoButton, klavesy,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(f->PaintBox, &e);
    };
    const struct {
        int uhel;
        Qt::KeyboardModifiers klavesy;
        int x, y, meritko;
    } pripady[] = {
        {-120, Qt::NoModifier, 500, -4000 + H() / 10, 10},
        {240, Qt::NoModifier, 500, -4000 + H() / 10 - 2 * (H() / 10), 10},
        {-120, Qt::ShiftModifier, 500 + W() / 10, -4000 + H() / 10 - 2 * (H() / 10), 10},
        {120, Qt::ControlModifier, -1, -1, 9},
        {-240, Qt::ControlModifier, -1, -1, 11},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.uhel);
        kolecko(p.uhel, p.klavesy);
        EXPECT_EQ(S(), p.meritko);
        if (p.x >= 0) {
            EXPECT_EQ(PosX(), p.x);
        }
        if (p.y >= 0) {
            EXPECT_EQ(PosY(), p.y);
        }
    }
}
