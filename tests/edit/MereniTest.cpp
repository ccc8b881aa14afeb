// The measuring tool driven with the mouse on the drawing: both ends snap to the holes near the
// pointer, the status bar reads the holes' own distance in millimetres or, by the choice in the
// view menu, in inches first, and the line stays drawn until the next click.
#include "TestUtil.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <vector>

namespace {
TDirkomatForm* F() {
    return DirkomatForm;
}

// Where the drawing puts a hole's centre (X, stored Y) at the current scale and scroll.
QPoint Stred(std::int32_t x, std::int32_t storedY) {
    const int s = F()->Meritko->Position();
    return {x / s - F()->ScrollBarX->Position(), storedY / s - F()->ScrollBarY->Position()};
}

void Pohyb(QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), F()->PaintBox->mapToGlobal(QPointF(p)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(F()->PaintBox, &e);
}

void Zmer(QPoint od, QPoint kam) {
    QTest::mousePress(F()->PaintBox, Qt::LeftButton, {}, od);
    Pohyb((od + kam) / 2);
    Pohyb(kam);
    QTest::mouseRelease(F()->PaintBox, Qt::LeftButton, {}, kam);
}

TColor Barva(QPoint p) {
    return F()->PaintBox->Canvas().Pixel(p.x(), p.y());
}

// Which of the status bar's five panels are shown.
std::vector<bool> Panely() {
    std::vector<bool> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(F()->StatusBar->Panel(i)->isVisibleTo(F()));
    return out;
}

// The read-out stands whole in the status bar of the window at its default size.
void ReadOutCely() {
    EXPECT_EQ(Panely(), (std::vector<bool>{false, false, false, false, true}));
    F()->StatusBar->layout()->activate();
    const QLabel* l = F()->StatusBar->Panel(4);
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width());
    EXPECT_LE(l->geometry().right(), F()->StatusBar->contentsRect().right());
}

class MereniTest : public DirkomatTest {};
} // namespace

TEST_F(MereniTest, ZmereniMeziDvemaOtvory) {
    // A at (12.34, 5.67) mm and B at (43.21, 28.90) mm in the file; a third hole far from both.
    OtevriText("T1\nX1234Y567\nX4321Y2890\nT2\nX20000Y15000\n");
    ASSERT_EQ(PocetOtvoru, 3);
    ASSERT_EQ(F()->Client()->size(), QSize(630, 430));
    EXPECT_EQ(Panely(), (std::vector<bool>{true, true, true, true, false})) << "no measurement yet";
    F()->ZmeritMenu->trigger();
    ASSERT_EQ(RezimMysi, 3);
    EXPECT_TRUE(F()->Zmerit->Down());
    EXPECT_TRUE(F()->ZmeritMenu->Checked());

    const QPoint a = Stred(OtvorX[1], OtvorY[1]), b = Stred(OtvorX[2], OtvorY[2]);
    // dX = 30.87 mm, dY = 23.23 mm, the distance 38.634... mm = 1.52102... in.
    struct TPripad {
        const char* nazev;
        QPoint od, kam;              // pressed and released: off the holes' drawn centres, within 8 pixels
        std::int32_t x1, y1, x2, y2; // the snapped ends (stored coordinates)
        QString mm, palce;
    };
    const std::vector<TPripad> pripady = {
        {"from A to B", a + QPoint(5, -4), b + QPoint(-6, 3), 1234, -567, 4321, -2890,
         QStringLiteral("Vzdálenost 38.63 mm (1.5210 in)  dX 30.87 mm (1.2154 in)  dY 23.23 mm (0.9146 in)"),
         QStringLiteral("Vzdálenost 1.5210 in (38.63 mm)  dX 1.2154 in (30.87 mm)  dY 0.9146 in (23.23 mm)")},
        {"from B to A", b + QPoint(8, 0), a + QPoint(0, -8), 4321, -2890, 1234, -567,
         QStringLiteral(
             "Vzdálenost 38.63 mm (1.5210 in)  dX -30.87 mm (-1.2154 in)  dY -23.23 mm (-0.9146 in)"),
         QStringLiteral(
             "Vzdálenost 1.5210 in (38.63 mm)  dX -1.2154 in (-30.87 mm)  dY -0.9146 in (-23.23 mm)")},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        F()->Milimetry1->trigger();
        Zmer(p.od, p.kam);
        EXPECT_FALSE(F()->MereniTazeni);
        EXPECT_EQ((std::vector<std::int32_t>{F()->MereniX1, F()->MereniY1, F()->MereniX2, F()->MereniY2}),
                  (std::vector<std::int32_t>{p.x1, p.y1, p.x2, p.y2}));
        EXPECT_EQ(F()->StatusBar->PanelText(4), p.mm);
        // The choice of unit rewrites the shown measurement at once.
        F()->Palce1->trigger();
        EXPECT_TRUE(F()->Palce);
        EXPECT_TRUE(F()->Palce1->Checked());
        EXPECT_FALSE(F()->Milimetry1->Checked());
        EXPECT_EQ(F()->StatusBar->PanelText(4), p.palce);
        ReadOutCely();
        // The line ends in a cross at each snapped hole.
        for (QPoint konec : {Stred(p.x1, p.y1), Stred(p.x2, p.y2)}) {
            EXPECT_EQ(Barva(konec + QPoint(-3, -3)), clRed);
            EXPECT_EQ(Barva(konec + QPoint(3, -3)), clRed);
        }
    }

    // A release away from every hole measures to the pointer's own board point.
    F()->Milimetry1->trigger();
    Zmer(a + QPoint(1, 1), a + QPoint(40, 1));
    EXPECT_EQ(F()->MereniX1, 1234);
    EXPECT_NE(F()->MereniX2, 4321);
    EXPECT_TRUE(F()->StatusBar->PanelText(4).startsWith(QStringLiteral("Vzdálenost ")));

    // The tool's button again leaves it; the next click with the selection tool takes the line away.
    F()->Zmerit->Click();
    EXPECT_EQ(RezimMysi, 0);
    EXPECT_FALSE(F()->Zmerit->Down());
    EXPECT_FALSE(F()->ZmeritMenu->Checked());
    EXPECT_TRUE(F()->MereniCara);
    QTest::mouseClick(F()->PaintBox, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(F()->MereniCara);
    EXPECT_EQ(Panely(), (std::vector<bool>{true, true, true, true, false})) << "the usual panels are back";
    EXPECT_NE(Barva(a + QPoint(-3, -3)), clRed);
}

TEST_F(MereniTest, AChangeOfTheDataTakesTheLineAway) {
    // The line measured the holes as they were: an edit, an undo and a new load each end it, and the
    // repaint that follows them shows no line.
    const struct {
        const char* nazev;
        std::function<void()> zmena;
    } pripady[] = {
        {"edit", [] {
             OtvorVybran[3] = 1;
             DialogSeam::PushResult(mrYes);
             F()->Smazatvbr1Click();
             ASSERT_EQ(PocetOtvoru, 2);
         }},
        {"undo", [] {
             F()->Zpet1Click();
             ASSERT_EQ(PocetOtvoru, 3);
         }},
        {"load", [this] { OtevriText("T1\nX1234Y567\nX4321Y2890\n"); }},
    };
    OtevriText("T1\nX1234Y567\nX4321Y2890\nT2\nX20000Y15000\n");
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        F()->ZmeritMenu->trigger();
        ASSERT_EQ(RezimMysi, 3);
        const QPoint a = Stred(OtvorX[1], OtvorY[1]), b = Stred(OtvorX[2], OtvorY[2]);
        Zmer(a, b);
        ASSERT_TRUE(F()->MereniCara);
        ASSERT_EQ(Barva(a + QPoint(-3, -3)), clRed);
        F()->Zmerit->Click(); // back to the selection tool
        p.zmena();
        EXPECT_FALSE(F()->MereniCara);
        EXPECT_FALSE(F()->MereniTazeni);
        EXPECT_EQ(Panely(), (std::vector<bool>{true, true, true, true, false}));
        EXPECT_NE(Barva(a + QPoint(-3, -3)), clRed) << "the line is still drawn";
    }
}
