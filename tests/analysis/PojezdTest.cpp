// The shortest-travel ordering as a user meets it: the new order of whole rows in the table and
// the grid, the progress texts, the modified mark, and no other command while it runs.
#include "Dirkomat_Prubeh.h"
#include "TestUtil.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

namespace {
class PojezdTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;

    // The table as "X,Y,T" texts in row order (Y as stored).
    static std::vector<std::string> Tabulka() {
        std::vector<std::string> out;
        for (int i = 1; i <= PocetOtvoru; ++i)
            out.push_back(std::to_string(OtvorX[std::size_t(i)]) + "," +
                          std::to_string(OtvorY[std::size_t(i)]) + "," +
                          std::to_string(OtvorVrtak[std::size_t(i)]));
        return out;
    }
    std::vector<std::string> Mrizka() const {
        std::vector<std::string> out;
        for (int r = 1; r <= PocetOtvoru; ++r)
            out.push_back(f->Souradnice->CellUtf8(0, r) + "," + f->Souradnice->CellUtf8(1, r) + "," +
                          f->Souradnice->CellUtf8(2, r));
        return out;
    }
};
} // namespace

TEST_F(PojezdTest, OrdersEachRunFromTheZeroPointOn) {
    struct Pripad {
        const char* nazev;
        std::string mer;
        std::vector<std::string> poradi;
        QString text; // the progress text at the end
    };
    const Pripad pripady[] = {
        {"one hole", "T1\nX700Y300\n", {"700,-300,1"}, QStringLiteral("Probíhá optimalizace vrtáku T1")},
        {"runs of one hole",
         "T1\nX700Y0\nT2\nX100Y0\nT3\nX400Y0\n",
         {"700,0,1", "100,0,2", "400,0,3"},
         QStringLiteral("Probíhá optimalizace vrtáku T3")},
        {"10, 1, 5 mm",
         "T1\nX1000Y0\nX100Y0\nX500Y0\n",
         {"100,0,1", "500,0,1", "1000,0,1"},
         QStringLiteral("Probíhá optimalizace vrtáku T1")},
        {"equal distances: the lower row first",
         "T1\nX300Y0\nX-300Y0\n",
         {"300,0,1", "-300,0,1"},
         QStringLiteral("Probíhá optimalizace vrtáku T1")},
        {"drills 1, 2, 1: three runs, one path",
         "T1\nX1000Y0\nX100Y0\nT2\nX5000Y0\nX900Y0\nT1\nX200Y0\nX3000Y0\n",
         {"100,0,1", "1000,0,1", "900,0,2", "5000,0,2", "3000,0,1", "200,0,1"},
         QStringLiteral("Probíhá optimalizace vrtáku T1")},
        {"a last run of drill 0",
         "T1\nX100Y0\nT0\nX900Y0\nX500Y0\n",
         {"100,0,1", "500,0,0", "900,0,0"},
         QStringLiteral("Probíhá optimalizace vrtáku T0")},
        {"a lattice full of ties",
         "T4\nX254Y254\nX0Y254\nX254Y0\nX0Y0\nX-254Y0\n",
         {"0,0,4", "0,-254,4", "254,-254,4", "254,0,4", "-254,0,4"},
         QStringLiteral("Probíhá optimalizace vrtáku T4")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        OtevriText(p.mer);
        ASSERT_EQ(f->StatusBar->PanelText(2), QString());
        f->Nejkradpojezd1->Click();
        EXPECT_EQ(Tabulka(), p.poradi);
        EXPECT_EQ(Mrizka(), p.poradi);
        EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
        EXPECT_EQ(Prubeh->InfoText->Caption(), p.text);
        EXPECT_FALSE(Prubeh->isVisible());
        // A second run changes nothing.
        f->Nejkradpojezd1->Click();
        EXPECT_EQ(Tabulka(), p.poradi);
    }
}

TEST_F(PojezdTest, HiddenAndSelectedHolesMoveWithTheirColoursAndFlags) {
    OtevriText("T1\nX1000Y0\nX100Y0\nT2\nX300Y0\nX200Y0\n");
    OtvorVybran[1] = 1;                    // the hole at 10 mm, selected
    f->SeznamVrtaku->SetChecked(1, false); // drill 2 hidden
    f->SeznamVrtakuClickCheck();
    ASSERT_EQ(OtvorZobrazen[3], 0);
    const TColor barva2 = OtvorBarva[3], vyber1 = OtvorBarvaVyberu[1];
    f->Nejkradpojezd1->Click();
    EXPECT_EQ(Tabulka(), (std::vector<std::string>{"100,0,1", "1000,0,1", "300,0,2", "200,0,2"}));
    EXPECT_EQ(OtvorVybran[2], 1);
    EXPECT_EQ(OtvorVybran[1], 0);
    EXPECT_EQ(OtvorBarvaVyberu[2], vyber1);
    EXPECT_EQ(OtvorBarva[3], barva2);
    EXPECT_EQ(OtvorZobrazen[3], 0);
    EXPECT_EQ(OtvorZobrazen[4], 0);
    EXPECT_EQ(OtvorZobrazen[1], 1);
}

TEST_F(PojezdTest, EmptyTableOnlyMarksTheDataModified) {
    ASSERT_EQ(PocetOtvoru, 0);
    f->Nejkradpojezd1->Click();
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá optimalizace"));
    EXPECT_FALSE(Prubeh->isVisible());
    EXPECT_EQ(f->Souradnice->RowCount(), 2);
}

TEST_F(PojezdTest, NoOtherCommandWhileItRuns) {
    std::string mer = "T1\n";
    for (int i = 0; i < 600; ++i)
        mer += "X" + std::to_string(254 * ((i * 37) % 30)) + "Y" + std::to_string(254 * (i / 30)) + "\n";
    OtevriText(mer);
    f->Souradnice00Click();
    ASSERT_EQ(RezimMysi, 1);
    auto soucet = [] {
        long long s = 0;
        for (int i = 1; i <= PocetOtvoru; ++i)
            s += OtvorX[std::size_t(i)];
        return s;
    };
    const long long pred = soucet();
    // A click of the zero-point tool and a second start of the command wait while it runs.
    QCoreApplication::postEvent(f->PaintBox,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(40, 40), QPointF(40, 40),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(f->PaintBox,
                                new QMouseEvent(QEvent::MouseButtonRelease, QPointF(40, 40), QPointF(40, 40),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    std::vector<long long> behem;
    QTimer hlidka;
    hlidka.setInterval(0);
    QObject::connect(&hlidka, &QTimer::timeout, [&] {
        if (Prubeh->isVisible()) behem.push_back(soucet());
    });
    hlidka.start();
    QThread::msleep(20);
    f->Nejkradpojezd1->Click();
    hlidka.stop();
    ASSERT_FALSE(behem.empty());
    for (const long long s : behem)
        EXPECT_EQ(s, pred);
    for (int i = 0; i < 5 && soucet() == pred; ++i)
        QCoreApplication::processEvents();
    EXPECT_NE(soucet(), pred);
}
