// The command that shortens the job as a user meets it: each run improved for the machine's time
// from the order before and from the nearest-neighbour order, the table, grid, modified mark, undo
// step and job-time panel in step, and a closing notice against the order before the command,
// which claims nothing when nothing was gained.
#include "CasPrace.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "TestUtil.h"

#include <QLocale>

#include <algorithm>

namespace {
class ZkratitPojezdTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    const QLocale m_puvodni; // the regional settings before the test
    void TearDown() override {
        QLocale::setDefault(m_puvodni);
        DirkomatTest::TearDown();
    }
    static std::vector<std::string> Tabulka() {
        std::vector<std::string> out;
        for (int i = 1; i <= PocetOtvoru; ++i)
            out.push_back(std::to_string(OtvorX[std::size_t(i)]) + "," +
                          std::to_string(OtvorVrtak[std::size_t(i)]));
        return out;
    }
    std::vector<std::string> Mrizka() const {
        std::vector<std::string> out;
        for (int r = 1; r <= PocetOtvoru; ++r)
            out.push_back(f->Souradnice->CellUtf8(0, r) + "," + f->Souradnice->CellUtf8(2, r));
        return out;
    }
};
} // namespace

TEST_F(ZkratitPojezdTest, ShortensTheJobAndReportsAgainstTheOrderBefore) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    // The default profile (50 mm/s, 500 mm/s², back to the zero point). The file's order: 2,7 3,7
    // 4,6 2,7 0,9 mm along X, then 8,2 mm to drill 2 and 10 mm home: 32,8 mm, 1,307 s of moves,
    // 6 holes and 2 changes: 66,107 s. Best is the left hole first: 1 1,9 0,9 0,9 0,9 6,4 10 mm,
    // 22 mm, 0,995 s.
    OtevriText("T1\nX270Y0\nX-100Y0\nX360Y0\nX90Y0\nX180Y0\nT2\nX1000Y0\n");
    EXPECT_EQ(f->StatusBar->PanelText(3), QStringLiteral("Čas práce : 1:06"));
    f->Zkrtitpojezd1->Click();
    const std::vector<std::string> poradi{"-100,1", "90,1", "180,1", "270,1", "360,1", "1000,2"};
    EXPECT_EQ(Tabulka(), poradi);
    EXPECT_EQ(Mrizka(), poradi);
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral(
                            "Informace: Čas práce zkrácen z 1:06 na 1:06 (o 0,3 s, 0,5 %). Pojezd z 32,80 mm "
                            "na 22,00 mm včetně přejezdu z nulového bodu a návratu do něj, které analýza dat "
                            "nepočítá.")});
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá zkracování pojezdu vrtáku T2"));
    EXPECT_FALSE(Prubeh->isVisible());
    EXPECT_EQ(Historie.NazevZpet(), QStringLiteral("Zkrátit pojezd"));
    EXPECT_EQ(Historie.PocetKroku(), 1u);
    // Once more: nothing faster is found, and nothing is claimed, changed or recorded.
    f->Zkrtitpojezd1->Click();
    EXPECT_EQ(Tabulka(), poradi);
    EXPECT_EQ(Zpravy().back(),
              QStringLiteral("Informace: Rychlejší pořadí otvorů se nenašlo; pořadí zůstává "
                             "beze změny (čas práce 1:06, pojezd 22,00 mm včetně přejezdu z "
                             "nulového bodu a návratu do něj, které analýza dat nepočítá)."));
    EXPECT_EQ(Historie.PocetKroku(), 1u);
    // Undo brings the file's order back, and its job time.
    f->Zpet1->trigger();
    EXPECT_EQ(Tabulka(), (std::vector<std::string>{"270,1", "-100,1", "360,1", "90,1", "180,1", "1000,2"}));
    EXPECT_EQ(f->StatusBar->PanelText(2), QString());
}

TEST_F(ZkratitPojezdTest, AnOrderAlreadyGoodIsNeverMadeWorse) {
    // The best order as the file gives it. The nearest-neighbour order (0,9 1,8 2,7 3,6 and back to
    // -1 mm) is slower; starting from it alone, as the command once did, left the job slower and
    // reported a gain against the nearest-neighbour figures.
    OtevriText("T1\nX-100Y0\nX90Y0\nX180Y0\nX270Y0\nX360Y0\nT2\nX1000Y0\n");
    const std::vector<std::string> pred = Tabulka();
    f->Zkrtitpojezd1->Click();
    EXPECT_EQ(Tabulka(), pred);
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{QStringLiteral("Informace: Rychlejší pořadí otvorů se nenašlo; "
                                                  "pořadí zůstává beze změny (čas práce 1:06, pojezd "
                                                  "22.00 mm včetně přejezdu z nulového bodu a návratu do "
                                                  "něj, které analýza dat nepočítá).")});
    EXPECT_EQ(f->StatusBar->PanelText(2), QString());
    EXPECT_FALSE(Historie.LzeZpet());
}

TEST_F(ZkratitPojezdTest, TheProfileDecidesWhatIsFaster) {
    // Holes on a diagonal and on the axes. With the axes one after the other a diagonal costs both
    // axes' times, with the axes together the longer one only: the two profiles lay the path
    // differently, and each result is the fastest for its own profile.
    OtevriText("T1\nX1000Y0\nX1000Y1000\nX0Y1000\nX500Y500\nX1500Y500\nX500Y1500\n");
    for (const bool soucasne : {true, false}) {
        SCOPED_TRACE(soucasne);
        ProfilVrtacky.SoucasnyPohyb = soucasne;
        f->Zkrtitpojezd1->Click();
        const TDataPojezdu data{OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru};
        const double cas = CasPrace(data, ProfilVrtacky).Celkem();
        // No other order of the six holes is faster.
        std::vector<std::int32_t> p{0, 1, 2, 3, 4, 5, 6};
        double nejlepsi = cas;
        do
            nejlepsi = std::min(nejlepsi, CasPrace(data, ProfilVrtacky, p).Celkem());
        while (std::next_permutation(p.begin() + 1, p.end()));
        EXPECT_NEAR(cas, nejlepsi, 1e-9);
        EXPECT_EQ(f->StatusBar->PanelText(3), QStringLiteral("Čas práce : ") + TextCasu(cas));
    }
}

TEST_F(ZkratitPojezdTest, NothingToShortenSaysNothing) {
    f->Zkrtitpojezd1->Click();
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_FALSE(Prubeh->isVisible());
    // One hole: nothing moves, and the job stays what it was.
    OtevriText("T3\nX300Y400\n");
    f->Zkrtitpojezd1->Click();
    EXPECT_EQ(Tabulka(), std::vector<std::string>{"300,3"});
    EXPECT_EQ(Zpravy().back(),
              QStringLiteral("Informace: Rychlejší pořadí otvorů se nenašlo; pořadí zůstává "
                             "beze změny (čas práce 0:31, pojezd 10.00 mm včetně přejezdu z "
                             "nulového bodu a návratu do něj, které analýza dat nepočítá)."));
    // Without the return home the notice says that only the move from the zero point counts.
    ProfilVrtacky.NavratDoNuly = false;
    f->Zkrtitpojezd1->Click();
    ProfilVrtacky = TProfilStroje{};
    EXPECT_EQ(Zpravy().back(), QStringLiteral("Informace: Rychlejší pořadí otvorů se nenašlo; pořadí zůstává "
                                              "beze změny (čas práce 0:31, pojezd 5.00 mm včetně přejezdu z "
                                              "nulového bodu, který analýza dat nepočítá)."));
}
