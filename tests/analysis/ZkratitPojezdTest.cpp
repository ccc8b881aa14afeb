// The command that shortens the travel as a user meets it: the nearest-neighbour path laid first,
// then each run shortened, the table, grid and modified mark in step, and the closing notice with
// the regional decimal separator.
#include "Dirkomat_Prubeh.h"
#include "TestUtil.h"

#include <QLocale>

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

TEST_F(ZkratitPojezdTest, LaysTheNearestNeighbourPathThenShortensEachRun) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    // Nearest neighbour runs right from the zero point and comes back for the hole at -1 mm
    // (3,6 + 4,6 mm), then 11 mm to drill 2: 19,2 mm. Best is the left hole first: 12 mm.
    OtevriText("T1\nX270Y0\nX-100Y0\nX360Y0\nX90Y0\nX180Y0\nT2\nX1000Y0\n");
    f->Zkrtitpojezd1->Click();
    const std::vector<std::string> poradi{"-100,1", "90,1", "180,1", "270,1", "360,1", "1000,2"};
    EXPECT_EQ(Tabulka(), poradi);
    EXPECT_EQ(Mrizka(), poradi);
    EXPECT_EQ(Zpravy(), std::vector<QString>{
                            QStringLiteral("Informace: Pojezd zkrácen z 19,20 mm na 12,00 mm (o 37,5 %).")});
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá zkracování pojezdu vrtáku T2"));
    EXPECT_FALSE(Prubeh->isVisible());
    // Once more: the nearest-neighbour path is laid again from this order and shortened again.
    f->Zkrtitpojezd1->Click();
    EXPECT_EQ(Tabulka(), poradi);
    EXPECT_EQ(Zpravy().back(),
              QStringLiteral("Informace: Pojezd zkrácen z 19,20 mm na 12,00 mm (o 37,5 %)."));
}

TEST_F(ZkratitPojezdTest, NothingToShortenSaysNothing) {
    f->Zkrtitpojezd1->Click();
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_FALSE(Prubeh->isVisible());
    // One hole: nothing moves, and the travel stays what it was.
    OtevriText("T3\nX300Y400\n");
    f->Zkrtitpojezd1->Click();
    EXPECT_EQ(Tabulka(), std::vector<std::string>{"300,3"});
    EXPECT_EQ(Zpravy().back(), QStringLiteral("Informace: Pojezd zkrácen z 5.00 mm na 5.00 mm (o 0.0 %)."));
}
