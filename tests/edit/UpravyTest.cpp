// The hole edits and transforms of the menu "Úpravy", driven as a user drives them: the grid's row,
// the menu items and their keys, the answers to the questions; the table, the grid, the status bar,
// the progress dialog and the drawing read back.
#include "TestUtil.h"

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Prubeh.h"

#include <QTest>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
TDirkomatForm* F() {
    return DirkomatForm;
}

// One hole gathered from the parallel arrays into a value, so that whole tables compare with ==.
// The defaulted operator takes in the five fields, so a hole that moves up without its colour or
// its selection flag counts as a difference.
struct TOtvor {
    std::int32_t x, y; // x and stored y
    int vrtak;
    TColor barva;
    int vybran;
    friend bool operator==(const TOtvor&, const TOtvor&) = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of TOtvor.
void PrintTo(const TOtvor& o, std::ostream* os) {
    *os << "(" << o.x << ", " << o.y << ", T" << o.vrtak << ", " << o.barva << ", " << o.vybran << ")";
}

// A copy, not a view: taken before a command, it still holds the former table afterwards. The
// arrays count from 1, so hole i lands at index i - 1 of the result.
std::vector<TOtvor> Otvory() {
    std::vector<TOtvor> out;
    for (std::size_t i = 1; i <= std::size_t(PocetOtvoru); ++i)
        out.push_back({OtvorX[i], OtvorY[i], OtvorVrtak[i], OtvorBarva[i], OtvorVybran[i]});
    return out;
}

// The grid below its heading, row by row: X, stored Y, drill.
std::vector<std::vector<QString>> Mrizka() {
    std::vector<std::vector<QString>> out;
    // Row 0 is the heading, so a grid with the heading alone gives an empty vector, which equals
    // what an empty table gives below.
    for (int r = 1; r < F()->Souradnice->RowCount(); ++r)
        out.push_back(
            {F()->Souradnice->Cell(0, r), F()->Souradnice->Cell(1, r), F()->Souradnice->Cell(2, r)});
    return out;
}
// The grid that the table calls for: one row per hole.
std::vector<std::vector<QString>> MrizkaZTabulky() {
    // The numbers go through QString::number in the grid's column order, so comparing with
    // Mrizka() checks the cells' text as well as the values.
    std::vector<std::vector<QString>> out;
    for (std::size_t i = 1; i <= std::size_t(PocetOtvoru); ++i)
        out.push_back(
            {QString::number(OtvorX[i]), QString::number(OtvorY[i]), QString::number(OtvorVrtak[i])});
    return out;
}

// Writes flag i to hole i + 1, straight into the array, without a redraw or a change mark. It does
// not look at PocetOtvoru: surplus flags land in slots beyond the table, which Otvory() does not
// read, and holes without a flag keep theirs.
void NastavVybrane(const std::vector<int>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        OtvorVybran[i + 1] = std::uint8_t(flags[i]);
}

// The colour drawn at a board point (X, stored Y) under the current view.
TColor Barva(std::int32_t x, std::int32_t storedY) {
    // Board units are divided by the scale first, then the scroll position, which is in scaled
    // units, is taken off: at scale 100 and scroll position -10, X 3000 is pixel 30 + 10 = 40.
    const int s = F()->Meritko->Position();
    return F()->PaintBox->Canvas().Pixel(x / s - F()->ScrollBarX->Position(),
                                         storedY / s - F()->ScrollBarY->Position());
}

const QString Pocet0 = QStringLiteral("Počet otvorů : 0");
const QString Zmeneno = QStringLiteral("Data byla změněna");
// Zpravy() yields a message with its kind in front, so the expected texts carry "Informace: " or
// "Dotaz: ".
const QString NejsouData = QStringLiteral("Informace: Nejsou načtena žádná data !");

// Five holes of two drills (colours black/white and maroon/red), away from the axes.
const char* const Deska5 = "T1\nX1000Y1000\nX2000Y1500\nX3000Y2000\nT2\nX4000Y2500\nX5000Y3000\nM30\n";

class UpravyTest : public DirkomatTest {
protected:
    void SetUp() override {
        DirkomatTest::SetUp();
        // The delete command works only in the active main window, as Del typed there reaches it.
        F()->activateWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no delete test runs
        // against a window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(F()));
    }
    // Queues the answer Yes. It has to be called before the command is triggered, as the question
    // is asked and answered within the trigger.
    void Ano() { DialogSeam::PushResult(mrYes); }
};
} // namespace

TEST_F(UpravyTest, MenuBetweenSelectionAndDrills) {
    std::vector<QString> menus;
    for (QAction* a : F()->Menu()->actions())
        menus.push_back(a->text());
    const auto vyber = std::find(menus.begin(), menus.end(), QStringLiteral("&Výběr"));
    // Fatal, because the lines below dereference positions counted from vyber, and end() must not
    // be dereferenced.
    ASSERT_NE(vyber, menus.end());
    ASSERT_LT(vyber + 2, menus.end());
    EXPECT_EQ(*(vyber + 1), QStringLiteral("&Úpravy"));
    EXPECT_EQ(*(vyber + 2), QStringLiteral("Vr&táky"));

    // Separators are written as "-", so one comparison covers the grouping as well as the order of
    // the items.
    std::vector<QString> polozky;
    for (QAction* a : F()->UpravyMenu->actions())
        polozky.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(polozky, (std::vector<QString>{
                           QStringLiteral("&Zpět"), QStringLiteral("Z&novu"), QStringLiteral("-"),
                           QStringLiteral("Smazat &otvor"), QStringLiteral("Smazat &výběr"),
                           QStringLiteral("-"), QStringLiteral("&Posunout nulový bod do vybraného otvoru"),
                           QStringLiteral("Přehodit souřadnice &X a Y"), QStringLiteral("P&řevrátit"),
                           QStringLiteral("-"), QStringLiteral("P&anel…"), QStringLiteral("&Lícování…"),
                           QStringLiteral("Přidat otvory pro &kolíky…")}));
    EXPECT_EQ(F()->Pevrtit1->actions().size(), 2);
    EXPECT_EQ(F()->Vodorovn1->text(), QStringLiteral("&Vodorovně"));
    EXPECT_EQ(F()->Svisle1->text(), QStringLiteral("&Svisle"));
    EXPECT_EQ(F()->Smazatotvor1->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(F()->Smazatvbr1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
}

TEST_F(UpravyTest, DeleteTheChosenHole) {
    struct Pripad {
        const char* nazev;
        const char* deska;
        int radek;
        // The question quotes Y as the file has it, while the table stores it negated: the hole
        // asked about as Y2000 has the stored Y -2000. A carriage return parts the two lines.
        QString otazka;
        std::vector<int> zbyva; // former indexes of the holes left, in order
        // The selection stays on its row number, held between 1 and the holes left: row 3 of five
        // stays 3, row 5 becomes 4, and with no hole left it is still 1 although the grid has only
        // its heading.
        int novyRadek;
    };
    // The case "only" has to stay last: the checks after the loop start from the empty board it
    // leaves.
    const std::vector<Pripad> pripady = {
        {"middle", Deska5, 3, QStringLiteral("Opravdu smazat otvor ?\rX3000Y2000"), {1, 2, 4, 5}, 3},
        {"first", Deska5, 1, QStringLiteral("Opravdu smazat otvor ?\rX1000Y1000"), {2, 3, 4, 5}, 1},
        {"last", Deska5, 5, QStringLiteral("Opravdu smazat otvor ?\rX5000Y3000"), {1, 2, 3, 4}, 4},
        {"only", "T3\nX-1250Y-3400\nM30\n", 1, QStringLiteral("Opravdu smazat otvor ?\rX-1250Y-3400"), {}, 1},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        OtevriText(p.deska);
        // Selected holes are mixed in to show that this command goes by the row and not by the
        // selection, and that the flags travel with their holes: without hole 3 they read 0, 1, 1,
        // 1.
        NastavVybrane({0, 1, 0, 1, 1});
        // Taken after the flags are set, as the flags are part of the comparison.
        const std::vector<TOtvor> pred = Otvory();
        F()->Souradnice->SetRow(p.radek);
        DialogSeam::Reset();
        Ano();
        F()->Smazatotvor1->trigger();

        EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Dotaz: ") + p.otazka});
        std::vector<TOtvor> ocekavane;
        // zbyva counts holes from 1 and the snapshot from 0: former hole 4 is pred[3].
        for (int i : p.zbyva)
            ocekavane.push_back(pred[std::size_t(i - 1)]);
        EXPECT_EQ(Otvory(), ocekavane);
        EXPECT_EQ(F()->Souradnice->RowCount(), PocetOtvoru + 1);
        EXPECT_EQ(Mrizka(), MrizkaZTabulky());
        EXPECT_EQ(F()->Souradnice->Row(), p.novyRadek);
        EXPECT_EQ(F()->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : %1").arg(p.zbyva.size()));
        EXPECT_EQ(F()->StatusBar->PanelText(2), Zmeneno);
        // Redrawn: the deleted hole's place shows the background.
        EXPECT_EQ(Barva(pred[std::size_t(p.radek - 1)].x, pred[std::size_t(p.radek - 1)].y), clBtnFace);
    }
    // The only hole gone: the heading alone.
    EXPECT_EQ(F()->Souradnice->RowCount(), 1);
    EXPECT_EQ(F()->StatusBar->PanelText(0), Pocet0);
    // Nothing left: the data message, nothing else.
    DialogSeam::Reset();
    F()->Smazatotvor1->trigger();
    EXPECT_EQ(Zpravy(), std::vector<QString>{NejsouData});
}

TEST_F(UpravyTest, AnswerNoDeletesNothing) {
    OtevriText(Deska5);
    const std::vector<TOtvor> pred = Otvory();
    F()->Souradnice->SetRow(2);
    for (TMenuItem* prikaz : {F()->Smazatotvor1, F()->Smazatvbr1}) {
        DialogSeam::Reset();
        DialogSeam::PushResult(mrNo);
        prikaz->trigger();
        EXPECT_EQ(Zpravy().size(), 1u);
    }
    // Checked after both commands: a No has to end them before they touch the table, set the
    // change mark or leave the progress dialog open.
    EXPECT_EQ(Otvory(), pred);
    EXPECT_EQ(DataZmenena, 0);
    EXPECT_FALSE(Prubeh->isVisible());
}

TEST_F(UpravyTest, DelInAnotherWindowDeletesNothing) {
    OtevriText(Deska5);
    TDefinicePrumeruVrtakuForm* prumery = DefinicePrumeruVrtakuForm;
    prumery->Show();
    prumery->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(prumery));
    DialogSeam::Reset();
    // The Yes is queued although no question is expected: should the command get past its check
    // for the active window, the deletion would go through and the count below would show it.
    Ano();
    QTest::keyClick(prumery, Qt::Key_Delete);
    F()->Smazatotvor1->trigger(); // as if the key reached the command
    prumery->hide();
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(PocetOtvoru, 5);
    EXPECT_EQ(DataZmenena, 0);

    // Back in the main window, Del deletes the chosen hole and Shift+Del the selected ones.
    DialogSeam::Reset();
    F()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F()));
    Ano();
    F()->Souradnice->setFocus();
    // No row was set since the file was opened, so the choice is on row 1; the question expected
    // below names hole 1, X1000Y1000.
    QTest::keyClick(F()->Souradnice, Qt::Key_Delete);
    EXPECT_EQ(PocetOtvoru, 4);
    // Four flags, for the four holes left after the first deletion; two of them selected leave
    // two.
    NastavVybrane({1, 1, 0, 0});
    Ano();
    QTest::keyClick(F()->Souradnice, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(PocetOtvoru, 2);
    EXPECT_EQ(Zpravy(), (std::vector<QString>{QStringLiteral("Dotaz: Opravdu smazat otvor ?\rX1000Y1000"),
                                              QStringLiteral("Dotaz: Opravdu smazat vybrané otvory ?")}));
}

TEST_F(UpravyTest, DeleteTheSelectedHoles) {
    struct Pripad {
        const char* nazev;
        std::vector<int> vybrane;
        std::vector<int> zbyva;
    };
    // The case "all" has to stay last: the command after the loop expects its empty board.
    const std::vector<Pripad> pripady = {
        {"holes 2 and 3", {0, 1, 1, 0, 0}, {1, 4, 5}},
        {"none", {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}},
        {"first and last", {1, 0, 0, 0, 1}, {2, 3, 4}},
        {"all", {1, 1, 1, 1, 1}, {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        OtevriText(Deska5);
        NastavVybrane(p.vybrane);
        const std::vector<TOtvor> pred = Otvory();
        // The last row is chosen because it shows the limit: with three holes left the choice
        // drops to 3, with none to 1, and with nothing deleted it stays at 5.
        F()->Souradnice->SetRow(5);
        DialogSeam::Reset();
        Ano();
        F()->Smazatvbr1->trigger();

        EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Dotaz: Opravdu smazat vybrané otvory ?")});
        std::vector<TOtvor> ocekavane;
        for (int i : p.zbyva)
            ocekavane.push_back(pred[std::size_t(i - 1)]);
        EXPECT_EQ(Otvory(), ocekavane);
        const int n = int(p.zbyva.size());
        EXPECT_EQ(F()->Souradnice->RowCount(), n + 1);
        EXPECT_EQ(Mrizka(), MrizkaZTabulky());
        EXPECT_EQ(F()->Souradnice->Row(), std::max(1, std::min(5, n)));
        EXPECT_EQ(F()->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : %1").arg(n));
        // Marked as changed even when nothing was selected.
        EXPECT_EQ(F()->StatusBar->PanelText(2), Zmeneno);
        // The progress dialog is only hidden when the command ends, so its last caption and gauge
        // can still be read here.
        EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá mazání vybraných otvorů"));
        // The maximum follows the holes left, not those at the start: two of five deleted leave
        // three, so the gauge ends at 6 of 6.
        EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 2 * n);
        EXPECT_EQ(Prubeh->PrubehBar->Progress(), 2 * n);
        EXPECT_FALSE(Prubeh->isVisible());
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // The places come from the snapshot, since the deleted holes are no longer in the table.
        for (int i = 1; i <= 5; ++i) {
            if (p.vybrane[std::size_t(i - 1)]) {
                EXPECT_EQ(Barva(pred[std::size_t(i - 1)].x, pred[std::size_t(i - 1)].y), clBtnFace) << i;
            }
        }
    }
    DialogSeam::Reset();
    F()->Smazatvbr1->trigger();
    EXPECT_EQ(Zpravy(), std::vector<QString>{NejsouData});
}

TEST_F(UpravyTest, OnePassCommandEndsAsTheStepByStepOne) {
    // A board with repeated coordinates, both drills coming back, and a random selection.
    std::string text = "M48\n";
    // The fixed seed makes the engine give the same raw numbers on each run, so a failure can be
    // repeated.
    std::mt19937 rng(31);
    for (int i = 0; i < 400; ++i) {
        // The drill changes after 50 holes and goes round T1, T2, T3: i = 150 gives 1 + 3 % 3 = 1,
        // so T1 comes back with holes of other drills in between.
        if (i % 50 == 0) text += "T" + std::to_string(1 + i / 50 % 3) + "\n";
        // 41 values of X and 31 of Y make 1271 places for 400 holes, few enough for some to be hit
        // more than once.
        text += "X" + std::to_string(std::uniform_int_distribution<int>(0, 40)(rng) * 254) + "Y" +
                std::to_string(std::uniform_int_distribution<int>(0, 30)(rng) * 254) + "\n";
    }
    text += "M30\n";
    // The state in which both ways of deleting have to agree, the gauge's end position included.
    struct Stav {
        std::vector<TOtvor> otvory;
        std::vector<std::vector<QString>> mrizka;
        int radek, maximum, pozice;
        QString pocet;
    };
    // Rebuilds the same board before the run, so the second run does not start from what the first
    // left. It calls SmazVybraneOtvory directly and not through the menu item, so no answer is
    // queued.
    auto smaz = [&](bool postupne, const std::vector<int>& vybrane, int radek) {
        ObnovStartovniStav();
        OtevriText(text);
        NastavVybrane(vybrane);
        F()->Souradnice->SetRow(radek);
        F()->SmazVybraneOtvory(postupne);
        return Stav{Otvory(),
                    Mrizka(),
                    F()->Souradnice->Row(),
                    Prubeh->PrubehBar->MaxValue(),
                    Prubeh->PrubehBar->Progress(),
                    F()->StatusBar->PanelText(0)};
    };
    // Few, about half and nearly all holes selected. At 0.97 only about 12 of 400 are left, so the
    // random row usually lies beyond the end and has to be pulled back.
    for (double p : {0.1, 0.5, 0.97}) {
        SCOPED_TRACE(p);
        std::vector<int> vybrane;
        std::bernoulli_distribution vyber(p);
        for (int i = 0; i < 400; ++i)
            vybrane.push_back(vyber(rng));
        const int radek = std::uniform_int_distribution<int>(1, 400)(rng);
        const Stav a = smaz(false, vybrane, radek), b = smaz(true, vybrane, radek);
        EXPECT_EQ(a.otvory, b.otvory);
        EXPECT_EQ(a.mrizka, b.mrizka);
        EXPECT_EQ(a.radek, b.radek);
        EXPECT_EQ(a.maximum, b.maximum);
        EXPECT_EQ(a.pozice, b.pozice);
        EXPECT_EQ(a.pocet, b.pocet);
    }
}

TEST_F(UpravyTest, MoveTheOriginToTheChosenHole) {
    OtevriText("T1\nX1500Y1700\nT2\nX500Y700\nX-2000Y4000\nM30\n");
    F()->Souradnice->SetRow(2);
    F()->Posunoutnulovboddovybranhootvoru1->trigger();
    // The chosen hole's stored position is taken off the others: hole 1 is stored as (1500,
    // -1700), hole 2 as (500, -700), which gives (1000, -1000). Drill, colour and flag stay as
    // they were.
    EXPECT_EQ(Otvory(),
              (std::vector<TOtvor>{
                  {1000, -1000, 1, clBlack, 0}, {0, 0, 2, clMaroon, 0}, {-2500, -3300, 2, clMaroon, 0}}));
    EXPECT_EQ(Mrizka(), MrizkaZTabulky());
    // The extents lie 3000 beyond the outermost holes: the smallest X is now -2500, so MinX is
    // -5500; the largest is 1000, so MaxX is 4000.
    EXPECT_EQ(MinX, -5500);
    EXPECT_EQ(MaxX, 4000);
    EXPECT_EQ(MinY, -6300);
    EXPECT_EQ(MaxY, 3000);
    // New scroll ranges at the unchanged scale; the chosen row stays.
    EXPECT_EQ(F()->ScrollBarX->Min(), -55);
    // The scroll range is the extent divided by the scale: -6300 / 100 = -63.
    EXPECT_EQ(F()->ScrollBarY->Min(), -63);
    EXPECT_EQ(F()->Souradnice->Row(), 2);
    EXPECT_EQ(F()->StatusBar->PanelText(2), Zmeneno);
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá posun nulové souřadnice"));
    EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 3);
    EXPECT_EQ(Prubeh->PrubehBar->Progress(), 3);
    EXPECT_FALSE(Prubeh->isVisible());
    EXPECT_TRUE(Zpravy().empty());
    // Drawn at their new places.
    EXPECT_EQ(Barva(1000, -1000), clBlack);
    EXPECT_EQ(Barva(-2500, -3300), clMaroon);
}

TEST_F(UpravyTest, SwapXAndY) {
    // Holes spanning 100 x 80 mm: extents X -3000..13000, stored Y -11000..3000.
    OtevriText("T1\nX0Y0\nX10000Y8000\nX100Y300\nM30\n");
    // Fatal, because the extents expected after the swap are worked out from these four.
    ASSERT_EQ(MinX, -3000);
    ASSERT_EQ(MaxX, 13000);
    ASSERT_EQ(MinY, -11000);
    ASSERT_EQ(MaxY, 3000);
    // As Y is stored negated, a swap in file terms is a swap with both signs turned: new X is
    // minus the old stored Y, and new stored Y is minus the old X.
    F()->PehoditsouadniceXaY1->trigger();
    // The turned signs also exchange the ends: MinX becomes -MaxY = -3000, MaxX becomes -MinY =
    // 11000, and MinY becomes -MaxX = -13000.
    EXPECT_EQ(MinX, -3000);
    EXPECT_EQ(MaxX, 11000);
    EXPECT_EQ(MinY, -13000);
    EXPECT_EQ(MaxY, 3000);
    // File (100, 300) ends at file (300, 100).
    EXPECT_EQ(OtvorX[3], 300);
    EXPECT_EQ(OtvorY[3], -100);
    // Hole 2 is stored as (10000, -8000) before the swap.
    EXPECT_EQ(OtvorX[2], 8000);
    EXPECT_EQ(OtvorY[2], -10000);
    EXPECT_EQ(Mrizka(), MrizkaZTabulky());
    EXPECT_EQ(F()->ScrollBarY->Min(), -130);
    EXPECT_EQ(F()->StatusBar->PanelText(2), Zmeneno);
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá prohození souřadnic X a Y"));
    EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 3);
    EXPECT_FALSE(Prubeh->isVisible());
    EXPECT_EQ(Barva(8000, -10000), OtvorBarva[2]);
}

TEST_F(UpravyTest, MirrorBothWaysAndBack) {
    OtevriText("T1\nX0Y500\nT2\nX100Y-40\nX1000Y70\nM30\n");
    const std::vector<TOtvor> puvodni = Otvory();
    const std::int32_t minX = MinX, maxX = MaxX, minY = MinY, maxY = MaxY;
    struct Pripad {
        const char* nazev;
        // A pointer to member, so that the table can name the menu item and the loop applies it to
        // the form.
        TMenuItem* TDirkomatForm::*polozka;
        QString text;
        std::vector<std::int32_t> x, y;
    };
    // The cases form a chain: the file is opened once, and each starts from the holes the one
    // before it left, so their order matters. A mirrored value is smallest + largest - value over
    // the holes, not over the extents: X 100 between 0 and 1000 becomes 900, stored Y -70 becomes
    // -500 + 40 + 70 = -390.
    const std::vector<Pripad> pripady = {
        {"left to right",
         &TDirkomatForm::Svisle1,
         QStringLiteral("Probíhá převraceni dle osy X"),
         {1000, 900, 0},
         {-500, 40, -70}},
        {"back",
         &TDirkomatForm::Svisle1,
         QStringLiteral("Probíhá převraceni dle osy X"),
         {0, 100, 1000},
         {-500, 40, -70}},
        // Stored Y -500..40: -500 + 40 - y.
        {"upside down",
         &TDirkomatForm::Vodorovn1,
         QStringLiteral("Probíhá převraceni dle osy Y"),
         {0, 100, 1000},
         {40, -500, -390}},
        {"back",
         &TDirkomatForm::Vodorovn1,
         QStringLiteral("Probíhá převraceni dle osy Y"),
         {0, 100, 1000},
         {-500, 40, -70}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Clears the mark left by opening or by the previous case, so that DataZmenena at 1 below
        // comes from this command.
        F()->ZrusZmenu();
        (F()->*p.polozka)->trigger();
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(OtvorX[i], p.x[std::size_t(i - 1)]) << i;
            EXPECT_EQ(OtvorY[i], p.y[std::size_t(i - 1)]) << i;
        }
        EXPECT_EQ(Mrizka(), MrizkaZTabulky());
        EXPECT_EQ(Prubeh->InfoText->Caption(), p.text);
        // Three gauge steps per hole, here 3 * 3; an empty table therefore gives the maximum 0.
        EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 9);
        EXPECT_EQ(Prubeh->PrubehBar->Progress(), 9);
        EXPECT_FALSE(Prubeh->isVisible());
        EXPECT_EQ(DataZmenena, 1);
        // The box maps onto itself: the extents stay.
        EXPECT_EQ(MinX, minX);
        EXPECT_EQ(MaxX, maxX);
        EXPECT_EQ(MinY, minY);
        EXPECT_EQ(MaxY, maxY);
        EXPECT_EQ(Barva(OtvorX[3], OtvorY[3]), OtvorBarva[3]);
    }
    // Two mirrors along each axis cancel out, so drills, colours and flags must match the start as
    // well as the places.
    EXPECT_EQ(Otvory(), puvodni);
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(UpravyTest, CommandsWithoutData) {
    for (TMenuItem* prikaz : {F()->Smazatotvor1, F()->Smazatvbr1, F()->Posunoutnulovboddovybranhootvoru1,
                              F()->PehoditsouadniceXaY1}) {
        SCOPED_TRACE(prikaz->objectName().toStdString());
        DialogSeam::Reset();
        prikaz->trigger();
        // The message is the only one: without data the commands ask no question, and the mark
        // stays at 0.
        EXPECT_EQ(Zpravy(), std::vector<QString>{NejsouData});
        EXPECT_EQ(DataZmenena, 0);
    }
    // The mirrors ask nothing: they mark the data, show and close their dialog and repaint.
    for (TMenuItem* prikaz : {F()->Vodorovn1, F()->Svisle1}) {
        SCOPED_TRACE(prikaz->objectName().toStdString());
        F()->ZrusZmenu();
        DialogSeam::Reset();
        prikaz->trigger();
        EXPECT_TRUE(Zpravy().empty());
        EXPECT_EQ(F()->StatusBar->PanelText(2), Zmeneno);
        EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 0);
        EXPECT_FALSE(Prubeh->isVisible());
    }
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_EQ(MinX, 0);
}

TEST_F(UpravyTest, EndsOfTheCoordinateRange) {
    OtevriText("T1\nX2147483647Y-2147483647\nX-2147483647Y2147483647\nX0Y0\nM30\n");
    ASSERT_EQ(PocetOtvoru, 3);
    // INT32_MIN has no positive counterpart in 32 bits, which is what makes the move and the swap
    // below overflow unless they are limited.
    OtvorX[2] = INT32_MIN; // the reader cannot make it; an earlier move can
    // The origin to hole 2: what leaves the range stops at its ends; so do the extents.
    F()->Souradnice->SetRow(2);
    F()->Posunoutnulovboddovybranhootvoru1->trigger();
    // Hole 1's X would be 2147483647 + 2147483648 and stops at INT32_MAX. Hole 3's X would be
    // 2147483648, just one too many, while its Y comes to exactly 2147483647 and needs no limit.
    EXPECT_EQ(Otvory(), (std::vector<TOtvor>{{INT32_MAX, INT32_MAX, 1, clBlack, 0},
                                             {0, 0, 1, clBlack, 0},
                                             {INT32_MAX, INT32_MAX, 1, clBlack, 0}}));
    // The smallest X is now 0, less the margin of 3000; on the other side the margin no longer
    // fits, so MaxX stays at the end of the range.
    EXPECT_EQ(MinX, -3000);
    EXPECT_EQ(MaxX, INT32_MAX);
    EXPECT_EQ(MaxY, INT32_MAX);
    EXPECT_EQ(Mrizka(), MrizkaZTabulky());

    // The swap negates: the smallest value turns into the largest, the extents likewise.
    OtvorY[2] = INT32_MIN;
    // Set by hand along with the hole, so that the negation of the extent meets the smallest value
    // too.
    MinY = INT32_MIN;
    F()->PehoditsouadniceXaY1->trigger();
    EXPECT_EQ(OtvorX[2], INT32_MAX);
    // Hole 1's X was INT32_MAX; its negative fits, one above INT32_MIN, so nothing is cut off
    // here.
    EXPECT_EQ(OtvorY[1], -INT32_MAX);
    EXPECT_EQ(MaxX, INT32_MAX);
    EXPECT_EQ(MinY, -INT32_MAX);
    EXPECT_EQ(Mrizka(), MrizkaZTabulky());

    // The mirror across the whole range stays exact.
    OtvorX[1] = INT32_MIN;
    // Smallest + largest is INT32_MIN + INT32_MAX = -1, so a value x becomes -1 - x: the two ends
    // change places, and hole 3 at -INT32_MAX becomes INT32_MAX - 1. No result needs limiting.
    F()->Svisle1->trigger();
    EXPECT_EQ(OtvorX[1], INT32_MAX);
    EXPECT_EQ(OtvorX[2], INT32_MIN);
    EXPECT_EQ(OtvorX[3], INT32_MAX - 1);
    EXPECT_TRUE(Zpravy().empty());
}
