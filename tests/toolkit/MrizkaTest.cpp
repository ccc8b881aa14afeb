// The string grid: texts by column and row, and the click event on every change of the current row,
// whether a command or the user moves it.
#include "TestUtil.h"

#include <QHeaderView>
#include <QTest>

namespace {
class MrizkaTest : public DirkomatTest {
protected:
    void SetUp() override {
        DirkomatTest::SetUp();
        g.SetColCount(3);
        g.SetFixedCols(0);
        g.SetFixedRows(1);
        g.SetRowCount(20);
        g.SetDefaultRowHeight(15);
        g.SetRowSelect(true);
        for (int r = 1; r < 20; ++r)
            g.SetCellNumber(0, r, r * 10);
        g.resize(200, 400);
        g.show();
        g.Sync();
        g.OnClick = [this] { radky.push_back(g.Row()); };
    }
    // A click on the cell in grid row `row`, as the user does.
    void Klik(int row, int col = 1) {
        const QRect r = g.visualRect(g.model()->index(row - g.FixedRows(), col));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    TStringGrid g;
    std::vector<int> radky; // the current row at each click event
};
} // namespace

TEST_F(MrizkaTest, ClickEventOnEveryChangeOfTheCurrentRow) {
    EXPECT_EQ(g.Row(), 1);
    g.SetRow(5);
    g.SetRow(5);  // the same row: no event
    g.SetRow(0);  // the heading row cannot be current
    g.SetRow(20); // beyond the last row
    g.SetRow(-3);
    EXPECT_EQ(g.Row(), 5);
    Klik(8);
    Klik(8);
    Klik(3, 0);
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Up);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(radky, (std::vector<int>{5, 8, 3, 4, 3, 2}));
    // The view's current row follows the commands.
    g.SetRow(17);
    EXPECT_EQ(g.currentIndex().row(), 16);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 18);
    EXPECT_EQ(radky.back(), 18);
}

TEST_F(MrizkaTest, ShrinkingClampsTheRowSilently) {
    g.SetRow(15);
    radky.clear();
    g.SetRowCount(6);
    EXPECT_EQ(g.Row(), 5);
    g.Sync();
    EXPECT_EQ(g.currentIndex().row(), 4);
    // Growing again keeps the row; the rows added are empty, the ones kept keep their texts.
    g.SetRowCount(10);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Cell(0, 5), QStringLiteral("50"));
    EXPECT_EQ(g.Cell(0, 6), QString());
    QCoreApplication::processEvents(); // the view catches up by itself
    EXPECT_EQ(g.model()->rowCount(), 9);
    EXPECT_EQ(g.currentIndex().row(), 4);
    Klik(5);
    EXPECT_TRUE(radky.empty());
    // A grid cut back to its heading keeps one row below it.
    g.SetRowCount(0);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(radky.empty());
}

TEST_F(MrizkaTest, DetachedClickEventIsNotRaised) {
    g.OnClick = nullptr;
    g.SetRow(4);
    Klik(6);
    EXPECT_EQ(g.Row(), 6);
    g.OnClick = [this] { radky.push_back(g.Row()); };
    g.SetRow(7);
    EXPECT_EQ(radky, std::vector<int>{7});
}

TEST_F(MrizkaTest, CellsAndTheModelThatAssistiveTechnologyReads) {
    g.SetCell(0, 0, QStringLiteral("X"));
    g.SetCell(1, 0, QStringLiteral("Y"));
    g.SetCell(2, 0, QStringLiteral("Vr."));
    g.SetCell(1, 3, QStringLiteral("-2000"));
    g.SetCellNumber(2, 3, -2147483648LL);
    // Outside the grid: ignored, and read as empty.
    g.SetCell(3, 1, QStringLiteral("mimo"));
    g.SetCell(0, 20, QStringLiteral("mimo"));
    EXPECT_EQ(g.Cell(3, 1), QString());
    EXPECT_EQ(g.Cell(0, 20), QString());
    EXPECT_EQ(g.Cell(-1, -1), QString());
    g.Sync();
    const QAbstractItemModel* m = g.model();
    EXPECT_EQ(m->rowCount(), 19);
    EXPECT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Vr."));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(), QStringLiteral("X"));
    EXPECT_EQ(m->data(m->index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("-2000"));
    EXPECT_EQ(m->data(m->index(2, 1), Qt::AccessibleTextRole).toString(), QStringLiteral("-2000"));
    EXPECT_EQ(m->data(m->index(2, 2), Qt::DisplayRole).toString(), QStringLiteral("-2147483648"));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("10"));
    g.SetColWidth(0, 35);
    g.SetColWidth(2, 20);
    EXPECT_EQ(g.ColWidth(0), 35);
    EXPECT_EQ(g.columnWidth(2), 20);
    EXPECT_EQ(g.verticalHeader()->defaultSectionSize(), 15);
}

TEST_F(MrizkaTest, CurrentRowStaysHighlighted) {
    // Rows 1..5 only, so that the viewport has empty space below the last row.
    g.SetRowCount(6);
    g.SetRow(3);
    g.Sync();
    radky.clear();
    auto zvyrazneno = [this] {
        std::vector<int> out;
        for (const QModelIndex& i : g.selectionModel()->selectedRows())
            out.push_back(i.row() + g.FixedRows());
        return out;
    };
    ASSERT_EQ(zvyrazneno(), std::vector<int>{3});
    struct Pripad {
        const char* nazev;
        std::function<void()> akce;
    };
    const QRect posledni = g.visualRect(g.model()->index(4, 1));
    const std::vector<Pripad> pripady = {
        {"click below the last row",
         [&] {
             QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(posledni.center().x(), posledni.bottom() + 40));
         }},
        {"Ctrl+click on the current row",
         [&] {
             const QRect r = g.visualRect(g.model()->index(2, 1));
             QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
         }},
        {"Ctrl+Space", [&] { QTest::keyClick(&g, Qt::Key_Space, Qt::ControlModifier); }},
        {"selection cleared by the program", [&] { g.selectionModel()->clearSelection(); }},
    };
    ASSERT_LT(posledni.bottom() + 40, g.viewport()->height());
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        g.selectionModel()->select(g.model()->index(2, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_EQ(zvyrazneno(), std::vector<int>{3});
        p.akce();
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(zvyrazneno(), std::vector<int>{3});
    }
    EXPECT_TRUE(radky.empty());
    // A click on another row still moves the highlight with the current row.
    Klik(5);
    EXPECT_EQ(zvyrazneno(), std::vector<int>{5});
    EXPECT_EQ(radky, std::vector<int>{5});
}

TEST_F(MrizkaTest, ExactRowCountMayLeaveTheHeadingAlone) {
    g.SetRow(4);
    radky.clear();
    g.SetRowCountExact(3);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Row(), 2);
    g.SetRowCountExact(1);
    EXPECT_EQ(g.RowCount(), 1);
    g.Sync();
    EXPECT_EQ(g.model()->rowCount(), 0);
    EXPECT_EQ(g.Cell(0, 0), QString()); // the heading's cell stays (empty in this grid)
    g.SetRowCountExact(-5);
    EXPECT_EQ(g.RowCount(), 1);
    // Rows again: the first one below the heading is current, without a click event.
    g.SetRowCount(4);
    EXPECT_EQ(g.Row(), 1);
    g.Sync();
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_TRUE(radky.empty());
}
