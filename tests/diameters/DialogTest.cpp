// The diameters dialog: its layout and events, the row synchronisation FormPaint, the unit
// conversions while typing, "Definovat dle T typu" and the diameter lookup.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "PrumeryTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

namespace {
class DialogTest : public DirkomatTest {
protected:
    TDefinicePrumeruVrtakuForm* Dialog() { return DefinicePrumeruVrtakuForm; }
};

// What the headings look like before the dialog was ever shown.
const Radek kPrazdny{};
} // namespace

TEST_F(DialogTest, LayoutAsDesigned) {
    TDefinicePrumeruVrtakuForm* d = Dialog();
    EXPECT_EQ(d->Caption(), QStringLiteral("Definování průměru vrtáků"));
    EXPECT_EQ(d->Client()->size(), QSize(313, 207));
    EXPECT_EQ(d->minimumSize(), d->maximumSize()); // fixed border
    EXPECT_EQ(d->Prumery->geometry(), QRect(4, 4, 305, 165));
    EXPECT_EQ(d->BitBtn3->geometry(), QRect(8, 176, 137, 25));
    EXPECT_EQ(d->BitBtn3->text(), QStringLiteral("Definovat dle T typu"));
    EXPECT_EQ(d->BitBtn1->geometry(), QRect(232, 176, 75, 25));
    EXPECT_EQ(d->Timer1->Interval(), 500);
    EXPECT_FALSE(d->Timer1->Enabled());

    TStringGrid* g = d->Prumery;
    EXPECT_EQ(g->ColCount(), 4);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 1);
    EXPECT_EQ(g->DefaultRowHeight(), 18);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g->ColWidth(c), 70);
    EXPECT_TRUE(g->Editing());
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::AllEditTriggers); // the editor is always shown
    NastavRadky({kNadpisy, {"T 1", "", "", ""}});
    g->Sync();
    const QAbstractItemModel* m = g->model();
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    for (int c = 1; c < 4; ++c)
        EXPECT_TRUE(m->flags(m->index(0, c)) & Qt::ItemIsEditable);
}

TEST_F(DialogTest, ShownWhereLaidOutNotCentred) {
    const QPoint misto = Dialog()->pos();
    DirkomatForm->Definovatprmryvrtk1Click();
    QApplication::processEvents();
    EXPECT_EQ(Dialog()->pos(), misto);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NE(Dialog()->frameGeometry().center(), screen.center());
    Dialog()->Close();
}

TEST_F(DialogTest, ShowingWritesHeadingsAndRunsTheTimerUntilClosed) {
    NastavRadky({{"T 3", "x", "y", "z"}, {"T 1", "", "", ""}});
    DirkomatForm->Definovatprmryvrtk1Click();
    EXPECT_TRUE(Dialog()->Visible());
    EXPECT_TRUE(Dialog()->Timer1->Enabled());
    EXPECT_EQ(Radky().front(), kNadpisy);
    // OK closes and stops the timer.
    Dialog()->BitBtn1->Click();
    EXPECT_FALSE(Dialog()->Visible());
    EXPECT_FALSE(Dialog()->Timer1->Enabled());
    // Written again on every showing.
    Prumery()->SetCell(1, 0, QStringLiteral("?"));
    DirkomatForm->Definovatprmryvrtk1Click();
    EXPECT_EQ(Radky().front(), kNadpisy);
    Dialog()->Close();
    EXPECT_FALSE(Dialog()->Timer1->Enabled());
}

TEST_F(DialogTest, FormPaintKeepsRowsInLineWithTheDrillList) {
    struct Case {
        const char* name;
        std::vector<Radek> before;
        std::vector<std::string> drills;
        std::vector<Radek> after;
    };
    const std::vector<Case> cases = {
        {"new drills fill the first empty rows; a repeated drill gets one row",
         {kNadpisy, {"", "", "", ""}},
         {"T 1", "T 2", "T 1"},
         {kNadpisy, {"T 1", "", "", ""}, {"T 2", "", "", ""}, {"", "", "", ""}}},
        {"rows that stay keep their places and values",
         {kNadpisy, {"T 2", "0.6", "a", "b"}, {"T 1", "0.8", "c", "d"}},
         {"T 1", "T 2"},
         {kNadpisy, {"T 2", "0.6", "a", "b"}, {"T 1", "0.8", "c", "d"}}},
        {"an empty row goes like a lost drill's; a gained drill takes the first empty row",
         {kNadpisy, {"T 1", "0.8", "", ""}, {"", "9", "", ""}, {"T 2", "0.6", "", ""}},
         {"T 1", "T 2", "T 3"},
         {kNadpisy, {"T 1", "0.8", "", ""}, {"T 2", "0.6", "", ""}, {"T 3", "", "", ""}}},
        {"a lost drill's row goes, the rows below move up",
         {kNadpisy, {"T 1", "0.8", "m", "i"}, {"T 2", "0.6", "", ""}, {"T 3", "1.0", "x", "y"}},
         {"T 1", "T 3"},
         {kNadpisy, {"T 1", "0.8", "m", "i"}, {"T 3", "1.0", "x", "y"}}},
        {"two lost drills in a row go in one run, and the live drill below keeps its diameter",
         {kNadpisy, {"T 5", "0.5", "", ""}, {"T 6", "0.6", "", ""}, {"T 1", "0.8", "", ""}},
         {"T 1"},
         {kNadpisy, {"T 1", "0.8", "", ""}}},
        {"gain and loss at once, with a repeat",
         {kNadpisy, {"T 4", "0.4", "", ""}, {"T 2", "0.6", "", ""}, {"T 9", "0.9", "", ""}},
         {"T 2", "T 7", "T 2", "T 8"},
         {kNadpisy, {"T 2", "0.6", "", ""}, {"T 7", "", "", ""}, {"T 8", "", "", ""}, {"", "", "", ""}}},
        {"an empty list leaves one empty row",
         {kNadpisy, {"T 1", "0.8", "1", "2"}, {"T 2", "0.6", "", ""}},
         {},
         {kNadpisy, {"", "", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NastavRadky(c.before);
        NastavVrtaky(c.drills);
        Dialog()->FormPaint();
        EXPECT_EQ(Radky(), c.after);
        // Once in line, another run changes nothing.
        Dialog()->FormPaint();
        EXPECT_EQ(Radky(), c.after);
    }
}

TEST_F(DialogTest, BeforeTheFirstShowingTheHeadingCellTakesADrill) {
    // The fixture leaves the grid as at start-up: no headings yet.
    ASSERT_EQ(Radky().front(), kPrazdny);
    NastavVrtaky({"T 1", "T 2"});
    Dialog()->FormPaint();
    EXPECT_EQ(Radky(), (std::vector<Radek>{{"T 1", "", "", ""}, {"T 2", "", "", ""}, {"", "", "", ""}}));
    // The drill in the heading cell is T 1's row for the lookup (its diameter column is empty).
    double mm = -1;
    EXPECT_TRUE(PrumerVrtaku(1, mm));
    EXPECT_EQ(mm, 0);

    // The showing writes the headings over it; the next synchronisation gives T 1 a row.
    Dialog()->Show();
    EXPECT_EQ(Radky().front(), kNadpisy);
    Dialog()->Timer1->OnTimer();
    EXPECT_EQ(Radky(), (std::vector<Radek>{kNadpisy, {"T 2", "", "", ""}, {"T 1", "", "", ""}}));
    Dialog()->Close();
}

TEST_F(DialogTest, TheTimerFollowsTheDrillListWhileShown) {
    OtevriText("T1\nX100Y100\nT2\nX200Y100\nT3\nX300Y100\n");
    DirkomatForm->Definovatprmryvrtk1Click();
    Dialog()->Timer1->OnTimer();
    ASSERT_EQ(Radky().size(), 4u);
    Prumery()->SetCell(1, 3, QStringLiteral("1.0"));
    // A drill deleted elsewhere: its row goes by the timer on its own.
    DirkomatForm->SeznamVrtaku->Delete(1);
    QTRY_COMPARE_WITH_TIMEOUT(Radky().size(), 3u, 5000);
    EXPECT_EQ(Radky(), (std::vector<Radek>{kNadpisy, {"T 1", "", "", ""}, {"T 3", "1.0", "", ""}}));
    Dialog()->Close();
    // Closed: no more synchronisation.
    DirkomatForm->SeznamVrtaku->Delete(0);
    QTest::qWait(700);
    EXPECT_EQ(Radky().size(), 3u);
}

TEST_F(DialogTest, TypingInOneUnitRewritesTheOtherTwo) {
    struct Step {
        int col;
        const char* typed;
        Radek row;
    };
    const std::vector<Step> steps = {
        {1, "1", {"T 1", "1", "39.37008", "0.03937"}},
        {1, "1,", {"T 1", "1,", "39.37008", "0.03937"}},
        {1, "1,5", {"T 1", "1,5", "59.05512", "0.05906"}},
        {1, "", {"T 1", "", "0.00000", "0.00000"}},
        {1, "abc", {"T 1", "abc", "0.00000", "0.00000"}},
        {2, "1000", {"T 1", "25.40000", "1000", "1.00000"}},
        {2, "31,5", {"T 1", "0.80010", "31,5", "0.03150"}},
        {3, "1", {"T 1", "25.40000", "1000.00000", "1"}},
        {3, ".0315", {"T 1", "0.80010", "31.50000", ".0315"}},
        {3, "-1", {"T 1", "-25.40000", "-1000.00000", "-1"}},
    };
    NastavRadky({kNadpisy, {"T 1", "", "", ""}, {"T 2", "0.6", "", ""}});
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "column " << s.col << " typed '" << s.typed << "'");
        Prumery()->EditedText(s.col, 1, QString::fromUtf8(s.typed));
        const std::vector<Radek> radky = Radky();
        EXPECT_EQ(radky[1], s.row);
        EXPECT_EQ(radky[2], (Radek{"T 2", "0.6", "", ""})); // other rows untouched
    }
}

TEST_F(DialogTest, KeystrokesInTheCellEditor) {
    NastavRadky({kNadpisy, {"T 1", "", "", ""}});
    DirkomatForm->Definovatprmryvrtk1Click();
    Prumery()->Sync();
    const QModelIndex cell = Prumery()->model()->index(0, 1);
    Prumery()->setCurrentIndex(cell); // opens the editor: it is always shown
    auto* editor = Prumery()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("15"));
    EXPECT_EQ(Radky()[1], (Radek{"T 1", "15", "590.55118", "0.59055"}));
    // The caret stays where the user put it while the other cells change.
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Comma);
    QApplication::processEvents();
    EXPECT_EQ(Radky()[1], (Radek{"T 1", "1,5", "59.05512", "0.05906"}));
    QTest::keyClick(editor, Qt::Key_2);
    QApplication::processEvents();
    EXPECT_EQ(Radky()[1], (Radek{"T 1", "1,25", "49.21260", "0.04921"}));
    EXPECT_EQ(editor->text(), QStringLiteral("1,25"));

    // The program writes the cell while its editor stands open: closing the dialog keeps the write.
    Prumery()->SetCell(1, 1, QStringLiteral("0.80000"));
    Dialog()->Close();
    QApplication::processEvents();
    EXPECT_EQ(Prumery()->Cell(1, 1), QStringLiteral("0.80000"));
}

TEST_F(DialogTest, DefineByToolNumber) {
    NastavRadky(
        {kNadpisy, {"T 8", "5", "5", "5"}, {"T 30", "", "", ""}, {"T 12", "", "", ""}, {"", "7", "", ""}});
    Dialog()->BitBtn3->Click();
    const std::vector<Radek> expected = {kNadpisy,
                                         {"T 8", "0.8", "31.49606", "0.03150"},
                                         {"T 30", "3.0", "118.11024", "0.11811"},
                                         {"T 12", "1.2", "47.24409", "0.04724"},
                                         {"", "0.0", "0.00000", "0.00000"}};
    EXPECT_EQ(Radky(), expected);
}

TEST_F(DialogTest, LookupTakesTheFirstRowOfTheDrill) {
    struct Case {
        std::uint8_t drill;
        bool found;
        double mm;
    };
    NastavRadky({kNadpisy,
                 {"T 1", "0.80000", "", ""},
                 {"T 2", "", "", ""},
                 {"T 3", "abc", "", ""},
                 {"T 4", "1,5", "", ""},
                 {"T 1", "2.0", "", ""},
                 {"T 255", "6.5", "", ""},
                 {"t 6", "1", "", ""},
                 {"T 06", "1", "", ""}});
    const std::vector<Case> cases = {
        {1, true, 0.8},   {2, true, 0},   {3, true, 0},   {4, true, 1.5},
        {255, true, 6.5}, {5, false, -1}, {6, false, -1}, {0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.drill));
        double mm = -1;
        EXPECT_EQ(PrumerVrtaku(c.drill, mm), c.found);
        EXPECT_EQ(mm, c.mm);
    }
    // Before the dialog exists (start-up) there is no diameter at all.
    TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
    DefinicePrumeruVrtakuForm = nullptr;
    double mm = -1;
    const bool found = PrumerVrtaku(1, mm);
    DefinicePrumeruVrtakuForm = dialog;
    EXPECT_FALSE(found);
}

TEST_F(DialogTest, LosingTheFocusRepaintsTheDrawing) {
    TPaintBox* pb = DirkomatForm->PaintBox;
    pb->EnsureImage();
    TCanvas& c = pb->Canvas();
    c.Brush.Color = clRed;
    c.Pen.Color = clRed;
    c.Rectangle(10, 10, 40, 40);
    ASSERT_EQ(pb->Image().pixel(20, 20), ToPixel(clRed));
    Dialog()->FormDeactivate();
    EXPECT_EQ(pb->Image().pixel(20, 20), ToPixel(clBtnFace));
    // It is the dialog's deactivation event.
    c.Rectangle(10, 10, 40, 40);
    Dialog()->OnDeactivate();
    EXPECT_EQ(pb->Image().pixel(20, 20), ToPixel(clBtnFace));
}
