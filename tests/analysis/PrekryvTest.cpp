// The overlap check as a user meets it: the gap dialog, the result dialog with its pairs and
// texts, the message about missing diameters, the stop at the pair limit, picking either hole of
// a pair into the coordinate grid, and the table kept safe while the check runs.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "TestUtil.h"

#include <QLayout>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {
class PrekryvTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    TVysledekPrekryvuForm* v = VysledekPrekryvuForm;

    // Loads the board with its diameters file beside it (when given).
    void Deska(const std::string& mer, const std::string& dri = {}) {
        if (!dri.empty()) Soubor(QStringLiteral("deska.DRI"), dri);
        OtevriText(mer);
        DialogSeam::Reset();
    }
    // Runs the command, the gap dialog answering "Kontrolovat" with this text in Mezera.
    void Kontroluj(const QString& mezera) {
        DialogSeam::Push({mrOk, {}, [mezera] { KontrolaPrekryvuForm->Mezera->SetText(mezera); }});
        Application->Dispatch([this] { f->Kontorlapekryvuvrtk1Click(); });
    }
    // The result grid's rows below the headings, each as its seven texts joined by spaces.
    std::vector<std::string> Radky() const {
        std::vector<std::string> out;
        for (int r = 1; r < v->Vysledek->RowCount(); ++r) {
            std::string radek;
            for (int c = 0; c < 7; ++c)
                radek += v->Vysledek->CellUtf8(c, r) + (c < 6 ? " " : "");
            out.push_back(radek);
        }
        return out;
    }
};

const QString kChybi = QStringLiteral("Chyba: Nejsou definovány průmery vrtáků !!!");
} // namespace

TEST_F(PrekryvTest, ReportsThePairsThatComeTooClose) {
    struct Pripad {
        const char* nazev;
        std::string mer, dri;
        QString mezera;
        std::vector<std::string> radky; // the empty last row included
        bool chybi;
    };
    const std::string d1 = "T01 1.00 mm\n";
    const std::string prazdny = "      ";
    const Pripad pripady[] = {
        {"1.20 mm apart: 0.10 short",
         "T1\nX0Y0\nX120Y0\n",
         d1,
         "0,3",
         {"0 0 T1 0.10mm 120 0 T1", prazdny},
         false},
        {"1.40 mm apart: clear", "T1\nX0Y0\nX140Y0\n", d1, "0,3", {prazdny}, false},
        {"gap 0, touching circles", "T1\nX0Y0\nX100Y0\n", d1, "0", {prazdny}, false},
        {"gap 0, overlap", "T1\nX0Y0\nX0Y-90\n", d1, "0", {"0 0 T1 0.10mm 0 -90 T1", prazdny}, false},
        {"gap no number counts 0",
         "T1\nX0Y0\nX100Y0\nX0Y90\n",
         d1,
         "abc",
         {"0 0 T1 0.10mm 0 90 T1", prazdny},
         false},
        {"gap with a point", "T1\nX0Y0\nX120Y0\n", d1, "0.25", {"0 0 T1 0.05mm 120 0 T1", prazdny}, false},
        {"one place: radii plus gap",
         "T1\nX700Y-300\nX700Y-300\n",
         d1,
         "0,3",
         {"700 -300 T1 1.30mm 700 -300 T1", prazdny},
         false},
        {"50 mm holes 45 mm apart", "T1\nX0Y0\nX4500Y0\n", "T01 50.00 mm\n", "0", {prazdny}, false},
        {"600 mm apart", "T1\nX0Y0\nX60000Y0\n", d1, "0,3", {prazdny}, false},
        {"drill without diameter near others: message once",
         "T1\nX0Y0\nX120Y0\nT2\nX50Y50\nX60Y60\n",
         d1,
         "0,3",
         {"0 0 T1 0.10mm 120 0 T1", prazdny},
         true},
        {"drill without diameter far from all others",
         "T1\nX0Y0\nX120Y0\nT2\nX9000Y0\n",
         d1,
         "0,3",
         {"0 0 T1 0.10mm 120 0 T1", prazdny},
         false},
        {"in the order of the loop",
         "T1\nX0Y0\nX500Y0\nX80Y0\nX560Y0\nX40Y0\n",
         d1,
         "0",
         {"0 0 T1 0.20mm 80 0 T1", "0 0 T1 0.60mm 40 0 T1", "500 0 T1 0.40mm 560 0 T1",
          "80 0 T1 0.60mm 40 0 T1", prazdny},
         false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        Deska(p.mer, p.dri);
        Kontroluj(p.mezera);
        EXPECT_EQ(Radky(), p.radky);
        const std::vector<QString> ocekavane =
            p.chybi ? std::vector<QString>{kChybi} : std::vector<QString>{};
        EXPECT_EQ(Zpravy(), ocekavane);
    }
}

TEST_F(PrekryvTest, DialogsAsLaidOutAndTheGapTextStays) {
    KontrolaPrekryvuForm->Show();
    EXPECT_EQ(KontrolaPrekryvuForm->Client()->size(), QSize(289, 68));
    KontrolaPrekryvuForm->hide();
    EXPECT_EQ(KontrolaPrekryvuForm->Caption(), QStringLiteral("Kontrola překryvu otvorů"));
    EXPECT_EQ(KontrolaPrekryvuForm->StaticText1->Caption(),
              QStringLiteral("Minimální mezera mezi okraji otvorů :"));
    EXPECT_EQ(KontrolaPrekryvuForm->Mezera->Text(), QStringLiteral("0,3"));
    EXPECT_EQ(KontrolaPrekryvuForm->BitBtn1->text(), QStringLiteral("&Kontrolovat"));
    EXPECT_EQ(KontrolaPrekryvuForm->BitBtn2->text(), QStringLiteral("&Zrušit"));
    EXPECT_EQ(f->Kontorlapekryvuvrtk1->text(), QStringLiteral("&Kontorla překryvu vrtáků"));

    Deska("T1\nX0Y0\nX120Y0\n", "T01 1.00 mm\n");
    Kontroluj(QStringLiteral("0,5"));
    // The result dialog stays up, not modal, with its headings, the gauge gone and the buttons back.
    ASSERT_TRUE(v->Visible());
    EXPECT_FALSE(v->isModal());
    EXPECT_EQ(v->Caption(), QStringLiteral("Výsledky kontroly překryvu vrtáků"));
    EXPECT_EQ(v->Client()->size(), QSize(384, 210));
    EXPECT_EQ(Radky().front(), "0 0 T1 0.30mm 120 0 T1");
    std::vector<QString> nadpisy;
    for (int c = 0; c < 7; ++c)
        nadpisy.push_back(v->Vysledek->Cell(c, 0));
    EXPECT_EQ(nadpisy, (std::vector<QString>{"X", "Y", "T", QStringLiteral("překryv"), "X", "Y", "T"}));
    EXPECT_FALSE(v->Prubeh->isVisible());
    EXPECT_TRUE(v->Levy->isVisible());
    EXPECT_TRUE(v->Pravy->isVisible());
    EXPECT_EQ(v->Prubeh->MaxValue(), 2);

    // The grid follows a larger dialog; the OK button keeps to the bottom right corner.
    v->resize(v->width() + 100, v->height() + 50);
    EXPECT_EQ(v->Vysledek->width(), 484);
    EXPECT_EQ(v->BitBtn1->geometry().topLeft(), QPoint(405, 231));

    // The next check starts with the text typed last; Cancel leaves the results as they are.
    QString videno;
    DialogSeam::Push({mrCancel, {}, [&] { videno = KontrolaPrekryvuForm->Mezera->Text(); }});
    Application->Dispatch([this] { f->Kontorlapekryvuvrtk1Click(); });
    EXPECT_EQ(videno, QStringLiteral("0,5"));
    EXPECT_EQ(Radky().front(), "0 0 T1 0.30mm 120 0 T1");

    // OK closes the result dialog; a new check brings it up again, reset.
    v->BitBtn1->Click();
    EXPECT_FALSE(v->Visible());
    Kontroluj(QStringLiteral("0"));
    EXPECT_TRUE(v->Visible());
    EXPECT_EQ(Radky(), std::vector<std::string>{"      "});
}

TEST_F(PrekryvTest, PicksEitherHoleOfAPairWhereItBlinks) {
    // Rows 2 and 4 are the same hole: the upper one is always found.
    Deska("T1\nX5000Y5000\nX0Y1000\nX90Y1000\nX0Y1000\nT2\nX3000Y0\n", "T01 1.00 mm\nT02 0.50 mm\n");
    Kontroluj(QStringLiteral("0"));
    ASSERT_EQ(Radky(), (std::vector<std::string>{"0 1000 T1 0.10mm 90 1000 T1", "0 1000 T1 1.00mm 0 1000 T1",
                                                 "90 1000 T1 0.10mm 0 1000 T1", "      "}));
    const int posX = f->ScrollBarX->Position(), posY = f->ScrollBarY->Position();

    // A mouse click on the first pair, which is the current row already.
    auto klikni = [this](int radek) {
        v->Vysledek->Sync();
        const QRect bunka = v->Vysledek->visualRect(v->Vysledek->model()->index(radek - 1, 0));
        QTest::mouseClick(v->Vysledek->viewport(), Qt::LeftButton, {}, bunka.center());
    };
    ASSERT_EQ(v->Vysledek->Row(), 1);
    klikni(1);
    EXPECT_EQ(f->Souradnice->Row(), 2);
    EXPECT_EQ(v->Levy->text(), QStringLiteral("X0Y1000T1"));
    EXPECT_EQ(v->Pravy->text(), QStringLiteral("X90Y1000T1"));
    f->BlikaniBoduTimer();
    EXPECT_EQ(BlikajiciOtvor, 2);
    v->Pravy->Click();
    EXPECT_EQ(f->Souradnice->Row(), 3);
    f->BlikaniBoduTimer();
    EXPECT_EQ(BlikajiciOtvor, 3);
    v->Levy->Click();
    EXPECT_EQ(f->Souradnice->Row(), 2);
    v->Vysledek->SetRow(3);
    v->Pravy->Click();
    EXPECT_EQ(f->Souradnice->Row(), 2); // the upper of the two identical holes
    EXPECT_EQ(Zpravy(), std::vector<QString>{});
    // The drawing was not scrolled to the picked holes.
    EXPECT_EQ(f->ScrollBarX->Position(), posX);
    EXPECT_EQ(f->ScrollBarY->Position(), posY);

    // Clicking the current row again picks its hole again.
    f->Souradnice->SetRow(5);
    klikni(3);
    EXPECT_EQ(v->Vysledek->Row(), 3);
    EXPECT_EQ(f->Souradnice->Row(), 3);

    // The empty last row: nothing found, both captions empty.
    v->Vysledek->SetRow(4);
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: Nenalezen otvor !!")});
    EXPECT_EQ(v->Levy->text(), QString());
    EXPECT_EQ(v->Pravy->text(), QString());
    EXPECT_EQ(f->Souradnice->Row(), 3);

    // A hole moved after the check is no longer found.
    DialogSeam::Reset();
    f->Souradnice->SetCell(0, 2, QStringLiteral("1"));
    f->Souradnice->SetCell(0, 4, QStringLiteral("1"));
    v->Vysledek->SetRow(2);
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: Nenalezen otvor !!")});
}

TEST_F(PrekryvTest, StopsListingAtAMillionPairs) {
    // 1500 holes at one place and a gap of a metre: 1124250 pairs, of which the first million show.
    std::string mer = "T1\n";
    for (int i = 0; i < 1500; ++i)
        mer += "X100Y200\n";
    Deska(mer, "T01 1.00 mm\n");
    Kontroluj(QStringLiteral("1000"));
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral(
                            "POZOR: Nalezeno více než 1000000 překryvů. Zobrazeno je prvních 1000000.")});
    ASSERT_EQ(v->Vysledek->RowCount(), 1000002);
    EXPECT_EQ(v->Vysledek->CellUtf8(3, 1000000), "1001.00mm");
    // The last listed pair is (1, 1000001 - ...): hole 1 pairs with 1499 others, hole 2 with 1498, ...
    EXPECT_EQ(v->Vysledek->CellUtf8(0, 1000001), "");
    EXPECT_FALSE(v->Prubeh->isVisible());
    EXPECT_TRUE(v->Levy->isVisible());
}

TEST_F(PrekryvTest, NoCommandChangesTheTableWhileTheCheckRuns) {
    // A click of the zero-point tool waits in the queue while the check processes messages.
    std::string mer = "T1\n";
    for (int i = 0; i < 500; ++i)
        mer += "X" + std::to_string(254 * (i % 25)) + "Y" + std::to_string(254 * (i / 25)) + "\n";
    Deska(mer, "T01 0.80 mm\n");
    f->Souradnice00Click();
    ASSERT_EQ(RezimMysi, 1);
    const std::int32_t x1 = OtvorX[1];
    QCoreApplication::postEvent(f->PaintBox,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(40, 40), QPointF(40, 40),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(f->PaintBox,
                                new QMouseEvent(QEvent::MouseButtonRelease, QPointF(40, 40), QPointF(40, 40),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    // A timer records the table whenever the check lets messages through.
    std::vector<std::int32_t> behem;
    QTimer hlidka;
    hlidka.setInterval(0);
    QObject::connect(&hlidka, &QTimer::timeout, [&] {
        if (v->Prubeh->isVisible()) behem.push_back(OtvorX[1]);
    });
    hlidka.start();
    QThread::msleep(20); // past the throttle of the last message processing
    Kontroluj(QStringLiteral("2"));
    hlidka.stop();
    ASSERT_FALSE(behem.empty());
    for (const std::int32_t x : behem)
        EXPECT_EQ(x, x1);
    // The click was held, not lost: once the check has ended it moves the origin.
    for (int i = 0; i < 5 && OtvorX[1] == x1; ++i)
        QCoreApplication::processEvents();
    EXPECT_NE(OtvorX[1], x1);
}

// Every column of the result is as wide as its longest text, the shortfall column too, as the
// pairs come in; a new check starts from the narrow columns again.
TEST_F(PrekryvTest, ColumnsFitTheirLongestText) {
    struct Pripad {
        const char* nazev;
        std::string mer, dri;
    };
    const Pripad pripady[] = {
        {"a shortfall of 11.30mm", "T2\nX10000Y0\nX10000Y0\n", "T02 11.30 mm\n"},
        {"extreme coordinates",
         "T1\nX-2147483648Y-2147483647\nX-2147483648Y2147483600\nT255\nX2147483647Y2147483647\n"
         "X2147483647Y2147483600\n",
         "T01 1.00 mm\nT255 1.00 mm\n"},
        {"no pair", "T1\nX0Y0\n", "T01 1.00 mm\n"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        Deska(p.mer, p.dri);
        Kontroluj(QStringLiteral("0"));
        for (int c = 0; c < 7; ++c) {
            int nejsirsi = 0;
            for (int r = 0; r < v->Vysledek->RowCount(); ++r)
                nejsirsi = std::max(nejsirsi, v->Vysledek->SirkaTextu(v->Vysledek->Cell(c, r), r == 0));
            EXPECT_GE(v->Vysledek->ColWidth(c), nejsirsi) << "column " << c;
            EXPECT_EQ(v->Vysledek->ColWidth(c), std::max(48, nejsirsi)) << "column " << c;
            // The view's own column is as wide.
            EXPECT_EQ(v->Vysledek->columnWidth(c), v->Vysledek->ColWidth(c));
        }
    }
    // The shortfall text itself is there whole.
    Deska(pripady[0].mer, pripady[0].dri);
    Kontroluj(QStringLiteral("0"));
    EXPECT_EQ(v->Vysledek->Cell(3, 1), QStringLiteral("11.30mm"));
    const QFontMetrics fm(v->Vysledek->font());
    EXPECT_GT(v->Vysledek->ColWidth(3), fm.horizontalAdvance(QStringLiteral("11.30mm")) + 4);
}

// The two buttons tell a screen reader which hole they pick, and pick a hole at the end of the
// range by the Y the file has.
TEST_F(PrekryvTest, ButtonsNameTheirHoleToScreenReaders) {
    // A pair at the lower end of the range of the file's Y.
    Deska("T2\nX10000Y0\nX10000Y70\nT3\nX0Y-2147483647\nX0Y-2147483600\n", "T02 1.00 mm\nT03 1.00 mm\n");
    Kontroluj(QStringLiteral("0"));
    ASSERT_EQ(Radky(), (std::vector<std::string>{"10000 0 T2 0.30mm 10000 70 T2",
                                                 "0 -2147483647 T3 0.53mm 0 -2147483600 T3", "      "}));
    const struct {
        int radek;
        QString levy, pravy;
        int levyOtvor, pravyOtvor;
    } pripady[] = {
        {1, QStringLiteral("X10000Y0T2"), QStringLiteral("X10000Y70T2"), 1, 2},
        {2, QStringLiteral("X0Y-2147483647T3"), QStringLiteral("X0Y-2147483600T3"), 3, 4},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.radek);
        v->Vysledek->SetRow(p.radek);
        v->VysledekClick(); // the row may be the current one already
        EXPECT_EQ(v->Levy->text(), p.levy);
        EXPECT_EQ(v->Pravy->text(), p.pravy);
        EXPECT_EQ(v->Levy->accessibleName(), QStringLiteral("Vybrat první otvor ") + p.levy);
        EXPECT_EQ(v->Pravy->accessibleName(), QStringLiteral("Vybrat druhý otvor ") + p.pravy);
        EXPECT_EQ(v->Levy->accessibleDescription(), p.levy);
        v->Pravy->Click();
        EXPECT_EQ(f->Souradnice->Row(), p.pravyOtvor);
        v->Levy->Click();
        EXPECT_EQ(f->Souradnice->Row(), p.levyOtvor);
    }
    EXPECT_EQ(Zpravy(), std::vector<QString>{});
}

// A second check after another row was picked: the grid starts again at its first row, and the
// buttons name the holes of that row's pair, which they pick; with no pair, they name nothing.
TEST_F(PrekryvTest, CaptionsFollowTheCurrentRowAfterAnotherCheck) {
    Deska("T1\nX0Y0\nX90Y0\nX5000Y0\nX5090Y0\n", "T01 1.00 mm\n");
    const struct {
        const char* nazev;
        QString mezera; // of the second check
        QString levy, pravy;
        int pravyOtvor; // the hole the right button picks (0: none)
    } pripady[] = {
        {"pairs again", QStringLiteral("0"), QStringLiteral("X0Y0T1"), QStringLiteral("X90Y0T1"), 2},
        {"no pair left", QStringLiteral("-1"), QString(), QString(), 0},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        Kontroluj(QStringLiteral("0"));
        ASSERT_EQ(Radky(), (std::vector<std::string>{"0 0 T1 0.10mm 90 0 T1", "5000 0 T1 0.10mm 5090 0 T1",
                                                     "      "}));
        v->Vysledek->SetRow(2);
        ASSERT_EQ(v->Pravy->text(), QStringLiteral("X5090Y0T1"));
        Kontroluj(p.mezera);
        EXPECT_EQ(v->Levy->text(), p.levy);
        EXPECT_EQ(v->Pravy->text(), p.pravy);
        if (p.pravyOtvor > 0) {
            f->Souradnice->SetRow(4);
            v->Pravy->Click();
            EXPECT_EQ(f->Souradnice->Row(), p.pravyOtvor);
        }
    }
    EXPECT_EQ(Zpravy(), std::vector<QString>{});
}

// A gap written as a number but beyond every range is refused, not checked as 0; a text that is no
// number still checks with no gap.
TEST_F(PrekryvTest, AGapBeyondTheRangeIsRefused) {
    Deska("T1\nX0Y0\nX90Y0\n", "T01 1.00 mm\n");
    const struct {
        QString mezera;
        std::vector<QString> zpravy;
        std::vector<std::string> radky;
    } pripady[] = {
        {QStringLiteral("1e400"),
         {QStringLiteral("Chyba: Mezera 1e400 je mimo rozsah: nejvýše ±21474836,47 mm.")},
         {"      "}},
        {QStringLiteral("1e300"),
         {QStringLiteral("Chyba: Mezera 1e300 je mimo rozsah: nejvýše ±21474836,47 mm.")},
         {"      "}},
        {QStringLiteral("x"), {}, {"0 0 T1 0.10mm 90 0 T1", "      "}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.mezera.toStdString());
        v->Vynuluj();
        DialogSeam::Reset();
        Kontroluj(p.mezera);
        EXPECT_EQ(Zpravy(), p.zpravy);
        EXPECT_EQ(Radky(), p.radky);
    }
}

// A check of part of a board never reads as a check of the board: after a load cut at a limit of
// the table, from a .mer or an Excellon import, the result says so above the pairs; a whole load
// after it and closing the file take the line away.
TEST_F(PrekryvTest, AResultOfACutLoadSaysOnlyPartWasChecked) {
    Soubor(QStringLiteral("velka.DRI"), "T01 0.50 mm\n");
    std::string velka = "T1\n";
    for (int i = 0; i < KapacitaOtvoru; ++i)
        velka += "X" + std::to_string(i % 200 * 100) + "Y" + std::to_string(i / 200 * 100) + "\n";
    // Two holes on one place after the cut: the check cannot see them.
    velka += "X50Y50\nX50Y50\n";
    // Two tools in turn, 260 runs: the 256th change of drill stops the import.
    std::string stridave = "M48\nMETRIC\nT1C0.5\nT2C0.6\n%\n";
    for (int i = 0; i < 260; ++i)
        stridave += "T" + std::to_string(i % 2 + 1) + "\nX" + std::to_string(i) + ".0Y1.0\n";
    const QString drl = Soubor(QStringLiteral("stridave.drl"), stridave);
    const QString otvoryOmezeni =
        QStringLiteral("Soubor obsahuje více než 30000 otvorů. Načteno je prvních 30000 otvorů.");
    const QString vrtakyOmezeni =
        QStringLiteral("Soubor mění vrták více než 255krát. Načteny jsou otvory před 256. změnou vrtáku.");
    const struct {
        const char* nazev;
        std::function<void()> nacti;
        QString omezeni; // empty: a whole load
    } pripady[] = {
        {"a .mer beyond 30000 holes", [&] { OtevriText(velka, QStringLiteral("velka.mer")); }, otvoryOmezeni},
        {"a whole .mer after it", [&] { OtevriText("T1\nX0Y0\nX500Y0\n"); }, {}},
        {"an Excellon file changing drill 259 times",
         [&] {
             DialogSeam::PushFile(drl);
             f->ImportujExcellon1->trigger();
         },
         vrtakyOmezeni},
        {"the same .mer again", [&] { OtevriText(velka, QStringLiteral("velka.mer")); }, otvoryOmezeni},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        DialogSeam::Reset();
        p.nacti();
        DialogSeam::Reset();
        Kontroluj(QStringLiteral("0,1"));
        EXPECT_EQ(Radky(), std::vector<std::string>{"      "});
        EXPECT_EQ(!v->CastDesky->isHidden(), !p.omezeni.isEmpty());
        EXPECT_EQ(v->CastDesky->Caption(),
                  p.omezeni.isEmpty()
                      ? QString()
                      : p.omezeni +
                            QStringLiteral(" Zkontrolována je jen tato načtená část desky, ne celá deska."));
        if (!p.omezeni.isEmpty()) {
            // Above the pairs, which keep the rest of their place.
            v->CastDesky->parentWidget()->layout()->activate();
            EXPECT_LE(v->CastDesky->geometry().bottom(), v->Vysledek->geometry().top());
            EXPECT_EQ(v->Vysledek->geometry().bottom(), v->CastDesky->parentWidget()->height() - 1);
        }
    }
    DialogSeam::Reset();
    f->Zavtsoubor1Click();
    EXPECT_EQ(OmezeniNacteni, QString());
}
