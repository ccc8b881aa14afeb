// The data-analysis dialog, opened from the menu as the user opens it: its figures, its grid of
// runs, the question when the holes are not grouped by drill and both of its answers.
#include "AnalyzaDat.h"
#include "Dirkomat_Analiza.h"
#include "TestUtil.h"

#include <QCoreApplication>
#include <QLocale>

#include <string>
#include <vector>

namespace {
TAnalizaDatForm* A() {
    return AnalizaDatForm;
}

const QString kOtazka = QStringLiteral("Dotaz: Otvory nejsou setriděny. Provest setřídění ?");
const QString kNelze = QStringLiteral("Analizu nelze dokončit !");
const QString kZadnaData = QStringLiteral("Informace: Nejsou načtena žádná data !");

// The figures of the dialog, in the order the user reads them.
struct THodnoty {
    QString vrtaky, otvoru, celkem, minX, minY, maxX, maxY, rozmerX, rozmerY, rozmerX00, rozmerY00;
    bool operator==(const THodnoty&) const = default;
};
void PrintTo(const THodnoty& h, std::ostream* os) {
    for (const QString* s : {&h.vrtaky, &h.otvoru, &h.celkem, &h.minX, &h.minY, &h.maxX, &h.maxY, &h.rozmerX,
                             &h.rozmerY, &h.rozmerX00, &h.rozmerY00})
        *os << '"' << s->toStdString() << "\" ";
}
THodnoty Hodnoty() {
    return {A()->Vrtaky->Caption(),    A()->Otvoru->Caption(),    A()->PojezdCelkem->Caption(),
            A()->minXLabel->Caption(), A()->minYLabel->Caption(), A()->maxXLabel->Caption(),
            A()->maxYLabel->Caption(), A()->RozmerX->Caption(),   A()->RozmerY->Caption(),
            A()->RozmerX00->Caption(), A()->RozmerY00->Caption()};
}
// The data rows of the grid, each as "Vrták | Počet | Pojezd".
std::vector<QString> Radky() {
    std::vector<QString> out;
    for (int r = 1; r < A()->PojezdyVrtaku->RowCount(); ++r)
        out.push_back(A()->PojezdyVrtaku->Cell(0, r) + " | " + A()->PojezdyVrtaku->Cell(1, r) + " | " +
                      A()->PojezdyVrtaku->Cell(2, r));
    return out;
}
bool Kompletni() {
    return A()->AnalizaKompletni->isVisibleTo(A()) && !A()->AnalizaPrubeh->isVisibleTo(A());
}

class AnalyzaTest : public DirkomatTest {
protected:
    void SetUp() override {
        DirkomatTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Opens the dialog from the menu; the dialog's own questions get the answers given.
    void Analyzuj(const std::vector<int>& odpovedi = {}) {
        DialogSeam::Reset();
        DialogSeam::PushResult(mrOk); // the modal showing of the dialog
        for (int o : odpovedi)
            DialogSeam::PushResult(o);
        DirkomatForm->Analizovat1->trigger();
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
    static std::vector<QString> Ocekavane(std::initializer_list<QString> zpravy) { return zpravy; }
};
} // namespace

TEST_F(AnalyzaTest, FiguresOfGroupedTables) {
    struct Pripad {
        const char* nazev;
        std::string soubor;
        THodnoty hodnoty;
        std::vector<QString> radky;
    };
    const std::vector<Pripad> pripady = {
        {"one hole at stored (1000, -2000)",
         "T5\nX1000Y2000\n",
         {"1", "1", "0,00", "10,00", "20,00", "10,00", "20,00", "0,00", "0,00", "10,00", "20,00"},
         {"T 5 | 1 | 0,00"}},
        // 5,00 inside the run of drill 1 plus 4,00 to the first hole of drill 2.
        {"3-4-5",
         "T1\nX0Y0\nX300Y400\nT2\nX300Y0\n",
         {"2", "3", "9,00", "0,00", "0,00", "3,00", "4,00", "3,00", "4,00", "3,00", "4,00"},
         {"T 1 | 2 | 9,00", "T 2 | 1 | 0,00"}},
        {"grouped, not ascending",
         "T2\nX0Y0\nX0Y100\nT1\nX0Y200\nX0Y300\n",
         {"2", "4", "3,00", "0,00", "0,00", "0,00", "3,00", "0,00", "3,00", "0,00", "3,00"},
         {"T 2 | 2 | 2,00", "T 1 | 2 | 1,00"}},
        // The reader made three entries, so three runs pass.
        {"1 2 1 as loaded",
         "T1\nX0Y0\nT2\nX100Y0\nT1\nX100Y100\n",
         {"3", "3", "2,00", "0,00", "0,00", "1,00", "1,00", "1,00", "1,00", "1,00", "1,00"},
         {"T 1 | 1 | 1,00", "T 2 | 1 | 1,00", "T 1 | 1 | 0,00"}},
        // Y is shown with the file's sign; the extents from the zero point may be negative.
        {"negative coordinates",
         "T1\nX-500Y-300\nX-200Y-700\n",
         {"1", "2", "5,00", "-5,00", "-7,00", "-2,00", "-3,00", "3,00", "4,00", "-2,00", "-3,00"},
         {"T 1 | 2 | 5,00"}},
        // Differences of coordinates at the ends of the 32-bit range are taken in 64 bits.
        {"the 32-bit extremes",
         "T1\nX-2147483648Y2147483647\nX2147483647Y-2147483647\n",
         {"1", "2", "60740009,98", "-21474836,48", "-21474836,47", "21474836,47", "21474836,47",
          "42949672,95", "42949672,94", "21474836,47", "21474836,47"},
         {"T 1 | 2 | 60740009,98"}},
        // The smallest Y a file can have (its negation is the stored Y), shown as the file has it.
        {"the file's smallest Y",
         "T1\nX0Y-2147483647\nX0Y0\n",
         {"1", "2", "21474836,47", "0,00", "-21474836,47", "0,00", "0,00", "0,00", "21474836,47", "0,00",
          "0,00"},
         {"T 1 | 2 | 21474836,47"}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        OtevriText(p.soubor);
        Analyzuj();
        ASSERT_EQ(DialogSeam::Log().size(), 1u);
        EXPECT_EQ(DialogSeam::Log()[0].caption, QStringLiteral("Analíza dat"));
        EXPECT_EQ(Hodnoty(), p.hodnoty);
        EXPECT_EQ(Radky(), p.radky);
        EXPECT_TRUE(Kompletni());
        EXPECT_EQ(A()->AnalizaPrubeh->MaxValue(), PocetOtvoru);
        EXPECT_EQ(DataZmenena, 0);
    }
}

// The choice of read-out unit in the view menu: inches with four decimals and "in" beside every
// length; back in millimetres the dialog shows exactly what it always showed.
TEST_F(AnalyzaTest, LengthsInTheChosenUnit) {
    struct Pripad {
        const char* nazev;
        TMenuItem* TDirkomatForm::*jednotka;
        THodnoty hodnoty;
        std::vector<QString> radky;
        QString jednotky, nadpis;
    };
    // 5 mm inside the run of drill 1 plus 4 mm to the first hole of drill 2.
    const THodnoty mm = {"2", "3", "9,00", "0,00", "0,00", "3,00", "4,00", "3,00", "4,00", "3,00", "4,00"};
    const std::vector<Pripad> pripady = {
        {"millimetres", &TDirkomatForm::Milimetry1, mm, {"T 1 | 2 | 9,00", "T 2 | 1 | 0,00"}, "mm", "Pojezd"},
        {"inches",
         &TDirkomatForm::Palce1,
         {"2", "3", "0.3543", "0.0000", "0.0000", "0.1181", "0.1575", "0.1181", "0.1575", "0.1181", "0.1575"},
         {"T 1 | 2 | 0.3543", "T 2 | 1 | 0.0000"},
         "in",
         "Pojezd (in)"},
        {"millimetres again",
         &TDirkomatForm::Milimetry1,
         mm,
         {"T 1 | 2 | 9,00", "T 2 | 1 | 0,00"},
         "mm",
         "Pojezd"},
    };
    OtevriText("T1\nX0Y0\nX300Y400\nT2\nX300Y0\n");
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        (DirkomatForm->*p.jednotka)->trigger();
        Analyzuj();
        EXPECT_EQ(Hodnoty(), p.hodnoty);
        EXPECT_EQ(Radky(), p.radky);
        EXPECT_EQ(A()->PojezdyVrtaku->Cell(2, 0), p.nadpis);
        // One unit label beside each of the nine lengths, none beside the counts.
        int jednotek = 0, jinych = 0;
        for (QLabel* l : A()->findChildren<QLabel*>()) {
            jednotek += l->text() == p.jednotky;
            jinych += l->text() == QStringLiteral("mm") || l->text() == QStringLiteral("in");
        }
        EXPECT_EQ(jednotek, 9);
        EXPECT_EQ(jinych, 9);
        EXPECT_TRUE(Kompletni());
    }
}

TEST_F(AnalyzaTest, UngroupedHolesAskToSortAndAnalyseAgainAfterYes) {
    // Holes without a tool before holes of drill 1: one entry, two runs.
    OtevriText("X0Y0\nX300Y400\nT1\nX300Y0\nX0Y0\n");
    ASSERT_EQ(PocetVrtaku, 1);

    // No: the figures of the unsorted table stay, with the runs that have a row.
    Analyzuj({mrNo});
    EXPECT_EQ(Zpravy(), Ocekavane({kOtazka, QCoreApplication::applicationName() + ": " + kNelze}));
    EXPECT_EQ(Radky(), std::vector<QString>{"T 0 | 2 | 9,00"});
    EXPECT_EQ(Hodnoty().celkem, QStringLiteral("12,00"));
    EXPECT_FALSE(A()->AnalizaKompletni->isVisibleTo(A()));
    EXPECT_TRUE(A()->AnalizaPrubeh->isVisibleTo(A()));
    EXPECT_EQ(DataZmenena, 0);

    // Yes: sorted, then analysed once more, now one row per drill.
    Analyzuj({mrYes});
    EXPECT_EQ(Zpravy(), Ocekavane({kOtazka}));
    EXPECT_EQ(Radky(), (std::vector<QString>{"T 0 | 2 | 9,00", "T 1 | 2 | 3,00"}));
    EXPECT_EQ(Hodnoty().vrtaky, QStringLiteral("2"));
    EXPECT_EQ(Hodnoty().celkem, QStringLiteral("12,00"));
    EXPECT_TRUE(Kompletni());
    EXPECT_EQ(DataZmenena, 1);
    EXPECT_EQ(DirkomatForm->SeznamVrtaku->Text(0), QStringLiteral("T 0"));
}

TEST_F(AnalyzaTest, AllHolesWithoutDrillAskAgainUntilNo) {
    OtevriText("X0Y0\nX100Y0\n");
    ASSERT_EQ(PocetVrtaku, 0);
    Analyzuj({mrYes, mrOk, mrNo});
    EXPECT_EQ(Zpravy(),
              Ocekavane({kOtazka, kZadnaData, kOtazka, QCoreApplication::applicationName() + ": " + kNelze}));
    EXPECT_EQ(Hodnoty().vrtaky, QStringLiteral("0"));
    EXPECT_EQ(Hodnoty().celkem, QStringLiteral("1,00"));
    // No entry, no row for the run: the grid keeps its heading and one empty row.
    EXPECT_EQ(A()->PojezdyVrtaku->Cell(0, 0), QStringLiteral("Vrták"));
    EXPECT_EQ(Radky(), std::vector<QString>{" |  | "});
    EXPECT_FALSE(Kompletni());
    EXPECT_EQ(DataZmenena, 0);
}

TEST_F(AnalyzaTest, EnglishSettingsShowAPointWithoutGrouping) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    OtevriText("T1\nX0Y0\nX123456Y0\n");
    Analyzuj();
    EXPECT_EQ(Hodnoty().celkem, QStringLiteral("1234.56"));
    EXPECT_EQ(Hodnoty().maxX, QStringLiteral("1234.56"));
    EXPECT_EQ(Radky(), std::vector<QString>{"T 1 | 2 | 1234.56"});
}

TEST_F(AnalyzaTest, LabelsKeepTheirValuesAndAGeneratedBoardMatchesTheBareLoop) {
    // Runs of several drills, a drill coming back, far more holes than one screen update covers.
    std::string soubor;
    unsigned s = 99;
    int t = 1;
    for (int i = 1; i <= 5000; ++i) {
        s = s * 1103515245u + 12345u;
        if ((s >> 16) % 97 == 0) t = 1 + int((s >> 20) % 6);
        const int x = int((s >> 8) % 20000) - 5000, y = int((s >> 3) % 15000) - 2000;
        soubor += "T" + std::to_string(t) + "\nX" + std::to_string(x) + "Y" + std::to_string(y) + "\n";
    }
    OtevriText(soubor);
    ASSERT_EQ(PocetOtvoru, 5000);
    Analyzuj();
    const TAnalyzaOtvoru a = AnalyzujOtvory(PocetOtvoru);
    ASSERT_EQ(int(a.Behy.size()), PocetVrtaku);
    std::vector<QString> radky;
    for (const TBehVrtaku& b : a.Behy)
        radky.push_back("T " + QString::number(b.Vrtak) + " | " + QString::number(b.Pocet) + " | " +
                        TextMilimetru(b.Pojezd));
    EXPECT_EQ(Radky(), radky);
    EXPECT_EQ(Hodnoty().celkem, TextMilimetru(a.Celkem));
    EXPECT_EQ(Hodnoty().minX, TextSetin(a.MinX));
    EXPECT_EQ(Hodnoty().maxY, TextSetin(a.MaxY));
    EXPECT_EQ(Hodnoty().rozmerY, TextSetin(a.MaxY - a.MinY));
    EXPECT_EQ(A()->AnalizaPrubeh->Progress(), 5000);
    EXPECT_TRUE(Kompletni());

    // Closing the file leaves the dialog's figures as they were.
    const THodnoty pred = Hodnoty();
    DirkomatForm->Zavtsoubor1->trigger();
    EXPECT_EQ(Hodnoty(), pred);
}

// Values of extreme coordinates (up to 12 characters) stand whole in their column, clear of their
// captions, and the column has room for 13; the grid's columns fit their longest texts.
TEST_F(AnalyzaTest, ExtremeValuesStandClearOfTheirCaptions) {
    const std::string desky[] = {
        "T1\nX-2147483648Y-2147483647\nT2\nX2147483647Y2147483647\n",
        "T1\nX-2147483648Y2147483647\nX-2147483648Y-2147483647\nT255\nX2147483647Y-2147483647\n",
    };
    for (const std::string& deska : desky) {
        SCOPED_TRACE(deska);
        OtevriText(deska);
        Analyzuj();
        ASSERT_TRUE(Kompletni());
        TLabel* hodnoty[] = {A()->PojezdCelkem, A()->minXLabel, A()->minYLabel,
                             A()->maxXLabel,    A()->maxYLabel, A()->RozmerX,
                             A()->RozmerY,      A()->RozmerX00, A()->RozmerY00};
        int delsich = 0;
        for (TLabel* h : hodnoty) {
            SCOPED_TRACE(h->objectName().toStdString());
            const QFontMetrics fm(h->font());
            const QString text = h->Caption();
            delsich += text.size() >= 11;
            EXPECT_GE(h->width(), fm.horizontalAdvance(QString(13, QLatin1Char('0'))));
            EXPECT_LE(fm.horizontalAdvance(text), h->width());
            // The captions on the value's line end before the value's column begins.
            for (QLabel* popisek : A()->findChildren<QLabel*>()) {
                if (popisek == h || popisek->wordWrap() || popisek->text() == QStringLiteral("mm")) continue;
                if (popisek->geometry().bottom() < h->y() || popisek->y() > h->geometry().bottom()) continue;
                if (popisek->x() > h->x()) continue;
                const QFontMetrics pm(popisek->font());
                EXPECT_LT(popisek->x() + pm.horizontalAdvance(popisek->text()), h->x())
                    << popisek->text().toStdString();
            }
        }
        EXPECT_GE(delsich, 4) << "the board has values of 11 and more characters";
        // The dialog holds its columns: the grid and the button stand right of the values' "mm".
        EXPECT_GT(A()->PojezdyVrtaku->x(), A()->RozmerX->geometry().right() + 20);
        EXPECT_LE(A()->PojezdyVrtaku->geometry().right(), A()->width());
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < A()->PojezdyVrtaku->RowCount(); ++r)
                EXPECT_GE(A()->PojezdyVrtaku->ColWidth(c),
                          A()->PojezdyVrtaku->SirkaTextu(A()->PojezdyVrtaku->Cell(c, r), r == 0));
    }
}
