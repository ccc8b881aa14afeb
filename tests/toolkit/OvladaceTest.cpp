// The controls' semantics that the behaviour relies on: ranges that clamp, a scroll bar that refuses
// a minimum above its maximum, change events only on a real change and only while attached, the
// gauge's percentage, toolbar buttons and radio menu items.
#include "TestUtil.h"

#include <QActionGroup>
#include <QTest>

#include <climits>

namespace {
// One step on a range control and the state after it.
struct Krok {
    char co; // 'm' SetMin, 'M' SetMax, 'p' SetPosition
    int hodnota;
    int min, max, pozice;
    int udalosti; // OnChange calls so far
};

template <class Ovladac> void ProjdiKroky(Ovladac& o, const std::vector<Krok>& kroky) {
    int udalosti = 0;
    o.OnChange = [&] { ++udalosti; };
    for (std::size_t i = 0; i < kroky.size(); ++i) {
        const Krok& k = kroky[i];
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << k.co << "(" << k.hodnota << ")");
        if (k.co == 'm')
            o.SetMin(k.hodnota);
        else if (k.co == 'M')
            o.SetMax(k.hodnota);
        else
            o.SetPosition(k.hodnota);
        EXPECT_EQ(o.Min(), k.min);
        EXPECT_EQ(o.Max(), k.max);
        EXPECT_EQ(o.Position(), k.pozice);
        EXPECT_EQ(udalosti, k.udalosti);
        // The Qt widget shows the same values.
        EXPECT_EQ(o.minimum(), k.min);
        EXPECT_EQ(o.maximum(), k.max);
        EXPECT_EQ(o.value(), k.pozice);
    }
}

// What a scroll bar and a track bar share: clamping, and change events only on a real change.
const std::vector<Krok> kSpolecne = {
    {'M', 100, 0, 100, 0, 0},
    {'p', 50, 0, 100, 50, 1},
    {'p', 50, 0, 100, 50, 1}, // the same position again: no event
    {'p', 150, 0, 100, 100, 2},
    {'p', 101, 0, 100, 100, 2}, // clamps onto the position it has: no event
    {'p', -5, 0, 100, 0, 3},
    {'p', 80, 0, 100, 80, 4},
    {'M', 60, 0, 60, 60, 5}, // a smaller maximum pulls the position in, with an event
    {'m', 20, 20, 60, 60, 5},
    {'m', 60, 60, 60, 60, 5}, // an empty range is allowed
    {'M', 300, 60, 300, 60, 5},
    {'m', -200, -200, 300, 60, 5},
    {'p', INT_MIN, -200, 300, -200, 6},
    {'m', -100, -100, 300, -100, 7}, // a larger minimum pushes the position up
    {'M', INT_MAX, -100, INT_MAX, -100, 7},
    {'p', INT_MAX, -100, INT_MAX, INT_MAX, 8},
};
} // namespace

TEST_F(DirkomatTest, ScrollBarClampsAndRefusesCrossedBounds) {
    TScrollBar bar(Qt::Horizontal);
    std::vector<Krok> kroky = kSpolecne;
    // A minimum above the maximum, or a maximum below the minimum, is refused outright.
    const std::vector<Krok> odmitnute = {
        {'M', 50, -100, 50, 50, 9}, {'m', 51, -100, 50, 50, 9},    {'m', 20, 20, 50, 50, 9},
        {'M', 19, 20, 50, 50, 9},   {'m', INT_MAX, 20, 50, 50, 9}, {'M', INT_MIN, 20, 50, 50, 9},
        {'p', 30, 20, 50, 30, 10},
    };
    kroky.insert(kroky.end(), odmitnute.begin(), odmitnute.end());
    ProjdiKroky(bar, kroky);
}

TEST_F(DirkomatTest, TrackBarClamps) {
    TTrackBar bar(Qt::Vertical);
    ProjdiKroky(bar, kSpolecne);
}

TEST_F(DirkomatTest, ChangeEventsOnlyWhileAttached) {
    TScrollBar bar(Qt::Horizontal);
    TTrackBar track(Qt::Horizontal);
    bar.SetMax(100);
    track.SetMax(100);
    int udalosti = 0;
    bar.OnChange = [&] { ++udalosti; };
    track.OnChange = [&] { ++udalosti; };
    bar.OnChange = nullptr;
    track.OnChange = nullptr;
    bar.SetPosition(40);
    track.SetPosition(40);
    bar.SetMax(10);
    EXPECT_EQ(udalosti, 0);
    EXPECT_EQ(bar.Position(), 10);
    EXPECT_EQ(track.Position(), 40);
    bar.OnChange = [&] { ++udalosti; };
    track.OnChange = [&] { ++udalosti; };
    bar.SetPosition(5);
    track.SetPosition(41);
    EXPECT_EQ(udalosti, 2);
}

TEST_F(DirkomatTest, UserMovingAScrollBarRaisesOneChange) {
    TScrollBar bar(Qt::Horizontal);
    bar.resize(200, 16);
    bar.show();
    bar.SetMax(1000);
    bar.SetSmallChange(10);
    bar.SetLargeChange(300);
    std::vector<int> pozice;
    bar.OnChange = [&] { pozice.push_back(bar.Position()); };
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    bar.triggerAction(QAbstractSlider::SliderToMaximum); // already there: no event
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(pozice, (std::vector<int>{10, 310, 1000, 0}));
}

TEST_F(DirkomatTest, GaugeClampsAndShowsItsPercentage) {
    struct Pripad {
        int max, progress;
        int cekanyProgress, procenta;
    };
    const std::vector<Pripad> pripady = {
        {100, 0, 0, 0},
        {100, 37, 37, 37},
        {200, 50, 50, 25},
        {3, 1, 1, 33},
        {3, 2, 2, 66},
        {7, 7, 7, 100},
        {100, 150, 100, 100},
        {100, -5, 0, 0},
        {0, 5, 0, 0},
        {1, 1, 1, 100},
        {INT_MAX, INT_MAX / 2, INT_MAX / 2, 49},
        {INT_MAX, INT_MAX, INT_MAX, 100},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.progress << " of " << p.max);
        TGauge g;
        g.SetMaxValue(p.max);
        g.SetProgress(p.progress);
        EXPECT_EQ(g.MaxValue(), p.max);
        EXPECT_EQ(g.Progress(), p.cekanyProgress);
        EXPECT_EQ(g.PercentDone(), p.procenta);
    }
    // A smaller maximum pulls the progress in; a maximum below the minimum 0 is refused.
    TGauge g;
    g.SetMaxValue(50);
    g.SetProgress(40);
    g.SetMaxValue(20);
    EXPECT_EQ(g.Progress(), 20);
    EXPECT_EQ(g.PercentDone(), 100);
    g.SetMaxValue(-1);
    EXPECT_EQ(g.MaxValue(), 20);
    // Assistive technology reads the percentage.
    g.SetProgress(5);
    EXPECT_EQ(g.accessibleDescription(), QStringLiteral("25%"));
}

TEST_F(DirkomatTest, ToolButtonKinds) {
    std::vector<TToolButton*> skupina;
    TToolButton a(tbsCheck, true), b(tbsCheck, true), c(tbsCheck, true), prepinac(tbsCheck, false),
        tlacitko(tbsButton, false);
    for (TToolButton* t : {&a, &b, &c})
        t->JoinGroup(&skupina);
    std::vector<QString> kliky;
    a.OnClick = [&] { kliky.push_back(QStringLiteral("a")); };
    b.OnClick = [&] { kliky.push_back(QStringLiteral("b")); };
    prepinac.OnClick = [&] { kliky.push_back(QStringLiteral("t")); };
    tlacitko.OnClick = [&] { kliky.push_back(QStringLiteral("p")); };
    auto stav = [&] {
        QString s;
        for (TToolButton* t : {&a, &b, &c, &prepinac, &tlacitko}) {
            s += t->Down() ? QLatin1Char('1') : QLatin1Char('0');
            // Qt's own check mark never disagrees with the button's state.
            EXPECT_EQ(t->isChecked(), t->Down());
        }
        return s;
    };
    a.SetDown(true);
    EXPECT_EQ(stav(), QStringLiteral("10000"));
    b.Click();
    EXPECT_EQ(stav(), QStringLiteral("01000"));
    b.Click(); // the button that is down stays down
    EXPECT_EQ(stav(), QStringLiteral("01000"));
    c.SetDown(true);
    EXPECT_EQ(stav(), QStringLiteral("00100"));
    prepinac.Click();
    EXPECT_EQ(stav(), QStringLiteral("00110"));
    prepinac.Click();
    EXPECT_EQ(stav(), QStringLiteral("00100"));
    tlacitko.Click();
    tlacitko.SetDown(true); // a push button never stays down
    EXPECT_EQ(stav(), QStringLiteral("00100"));
    EXPECT_EQ(kliky, (std::vector<QString>{"b", "b", "t", "t", "p"}));

    // The same by the mouse.
    kliky.clear();
    for (TToolButton* t : {&a, &b, &prepinac, &tlacitko}) {
        t->resize(23, 22);
        t->show();
    }
    QTest::mouseClick(&a, Qt::LeftButton);
    QTest::mouseClick(&a, Qt::LeftButton);
    QTest::mouseClick(&prepinac, Qt::LeftButton);
    QTest::mouseClick(&tlacitko, Qt::LeftButton);
    EXPECT_EQ(stav(), QStringLiteral("10010"));
    EXPECT_EQ(kliky, (std::vector<QString>{"a", "a", "t", "p"}));
}

TEST_F(DirkomatTest, RadioMenuItemCanBeUnchecked) {
    QActionGroup skupina(nullptr);
    TMenuItem a(QStringLiteral("&A"), nullptr), b(QStringLiteral("&B"), nullptr);
    for (TMenuItem* m : {&a, &b}) {
        m->setCheckable(true);
        skupina.addAction(m);
    }
    a.SetChecked(true);
    EXPECT_TRUE(a.Checked());
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    // The zoom and zero-point tools uncheck their items: no item of the group stays checked.
    b.SetChecked(false);
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(b.Checked());
    // The group still excludes afterwards.
    a.SetChecked(true);
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    // A plain item becomes checkable when checked.
    TMenuItem c(QStringLiteral("&C"), nullptr);
    c.SetChecked(true);
    EXPECT_TRUE(c.Checked());
    int kliky = 0;
    c.OnClick = [&] { ++kliky; };
    c.trigger();
    EXPECT_EQ(kliky, 1);
}

TEST_F(DirkomatTest, FocusRectangleDrawnTwiceRestoresThePicture) {
    TPaintBox box;
    box.resize(60, 40);
    box.EnsureImage();
    TCanvas& c = box.Canvas();
    c.Brush.Color = clBtnFace;
    c.FillRect(QRect(0, 0, 60, 40));
    c.Pen.Color = clNavy;
    c.Brush.Color = clYellow;
    c.Rectangle(5, 5, 30, 25);
    const QImage pred = box.Image().copy();
    c.DrawFocusRect(10, 8, 50, 30);
    const QImage jednou = box.Image().copy();
    EXPECT_NE(jednou, pred);
    // Only the outline changes, every other pixel of it, each pixel inverted.
    int zmenenych = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (jednou.pixel(x, y) == pred.pixel(x, y)) continue;
            ++zmenenych;
            const bool naObrysu = x == 10 || x == 49 || y == 8 || y == 29;
            EXPECT_TRUE(naObrysu && x >= 10 && x < 50 && y >= 8 && y < 30) << x << "," << y;
            EXPECT_EQ(jednou.pixel(x, y) & 0xffffffu, ~pred.pixel(x, y) & 0xffffffu) << x << "," << y;
        }
    EXPECT_GT(zmenenych, 40);
    EXPECT_LT(zmenenych, 2 * (40 + 22));
    c.DrawFocusRect(10, 8, 50, 30);
    EXPECT_EQ(box.Image(), pred);
}

TEST_F(DirkomatTest, CanvasEdgesAreExclusive) {
    TPaintBox box;
    box.resize(40, 30);
    box.EnsureImage();
    TCanvas& c = box.Canvas();
    c.Brush.Color = clWhite;
    c.FillRect(QRect(0, 0, 40, 30));
    c.Pen.Color = clRed;
    c.Brush.Color = clBlue;
    c.Rectangle(2, 3, 12, 9);
    EXPECT_EQ(c.Pixel(2, 3), clRed);
    EXPECT_EQ(c.Pixel(11, 8), clRed);   // right and bottom edges are the last ones inside
    EXPECT_EQ(c.Pixel(12, 8), clWhite); // ... and left..right-1
    EXPECT_EQ(c.Pixel(11, 9), clWhite);
    EXPECT_EQ(c.Pixel(3, 4), clBlue);
    EXPECT_EQ(c.Pixel(10, 7), clBlue);
    // A line leaves out its end point, in every direction.
    c.Pen.Color = clBlack;
    const struct {
        QPoint od, k;
    } cary[] = {{{20, 5}, {30, 5}},
                {{30, 7}, {20, 7}},
                {{22, 10}, {22, 20}},
                {{24, 20}, {24, 10}},
                {{26, 10}, {34, 18}}};
    for (const auto& l : cary) {
        SCOPED_TRACE(testing::Message()
                     << l.od.x() << "," << l.od.y() << " -> " << l.k.x() << "," << l.k.y());
        c.MoveTo(l.od.x(), l.od.y());
        c.LineTo(l.k.x(), l.k.y());
        EXPECT_EQ(c.PenPos(), l.k);
        EXPECT_EQ(c.Pixel(l.od.x(), l.od.y()), clBlack);
        EXPECT_EQ(c.Pixel(l.k.x(), l.k.y()), clWhite);
        const QPoint pred = l.k - QPoint((l.k.x() > l.od.x()) - (l.k.x() < l.od.x()),
                                         (l.k.y() > l.od.y()) - (l.k.y() < l.od.y()));
        EXPECT_EQ(c.Pixel(pred.x(), pred.y()), clBlack);
    }
    // Lines far outside the image draw nothing and take no time.
    c.MoveTo(5, INT_MIN + 1);
    c.LineTo(5, INT_MAX);
    c.MoveTo(INT_MIN + 1, 29);
    c.LineTo(INT_MAX, 29);
    EXPECT_EQ(c.Pixel(5, 0), clBlack);
    EXPECT_EQ(c.Pixel(5, 29), clBlack);
    EXPECT_EQ(c.Pixel(39, 29), clBlack);
}
