// The panel (colour, bevel, clicks from the mouse and the keyboard, what a screen reader sees) and
// the list box (selection by the user raises OnClick, by the program does not).
#include "TestUtil.h"

#include "ListBox.h"
#include "Panel.h"

#include <QAccessible>
#include <QTest>

TEST(Panel, BevelPixelsAndClicks) {
    TPanel p;
    p.resize(25, 25);
    p.SetColor(clNavy);
    p.SetBevelWidth(3);
    p.SetBevelOuter(bvRaised);
    int kliky = 0;
    p.OnClick = [&] { ++kliky; };
    auto px = [&](int x, int y) {
        return p.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(x, y);
    };
    // Raised: light rings top left, dark bottom right, three pixels wide; the colour inside.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(px(i, 12), ToPixel(clWhite)) << i;
        EXPECT_EQ(px(24 - i, 12), ToPixel(clGray)) << i;
    }
    EXPECT_EQ(px(3, 12), ToPixel(clNavy));
    EXPECT_EQ(px(12, 12), ToPixel(clNavy));
    p.SetBevelOuter(bvLowered);
    EXPECT_EQ(px(0, 12), ToPixel(clGray));
    EXPECT_EQ(px(24, 12), ToPixel(clWhite));

    p.show();
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(12, 12));
    QTest::mouseClick(&p, Qt::RightButton, {}, QPoint(12, 12));
    EXPECT_EQ(kliky, 1);
    // Not a tab stop: no keyboard, a plain pane to a screen reader.
    QTest::keyClick(&p, Qt::Key_Space);
    EXPECT_EQ(kliky, 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&p)->role(), QAccessible::Pane);

    p.SetTabStop(true);
    QTest::keyClick(&p, Qt::Key_Space);
    QTest::keyClick(&p, Qt::Key_Return);
    EXPECT_EQ(kliky, 3);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&p);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_TRUE(a->state().checked);
    p.SetBevelOuter(bvRaised);
    EXPECT_FALSE(a->state().checked);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(kliky, 4);
}

TEST(SeznamBox, UserSelectionRaisesOnClickProgramsDoesNot) {
    TListBox l;
    l.Add(QStringLiteral("T 1"), clBlack);
    l.Add(QStringLiteral("T 2"), clMaroon);
    int kliky = 0;
    l.OnClick = [&] { ++kliky; };
    EXPECT_EQ(l.ItemIndex(), -1);
    l.SetItemIndex(1);
    EXPECT_EQ(l.ItemIndex(), 1);
    EXPECT_EQ(kliky, 0);
    l.resize(80, 60);
    l.show();
    QApplication::processEvents();
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(0)).center());
    EXPECT_EQ(l.ItemIndex(), 0);
    EXPECT_EQ(kliky, 1);
    QTest::keyClick(&l, Qt::Key_Down);
    EXPECT_EQ(l.ItemIndex(), 1);
    EXPECT_EQ(kliky, 2);
    l.SetItemIndex(-1);
    EXPECT_EQ(l.ItemIndex(), -1);
    EXPECT_EQ(kliky, 2);
    l.SetObject(1, clNavy);
    EXPECT_EQ(l.Object(1), clNavy);
    EXPECT_EQ(l.Text(1), QStringLiteral("T 2"));
}
