// Each hole's plating is a column of the table: it comes with the hole from its drill file, also
// when a non-plated file joins a plated board, and moves with the hole's row through removal,
// the panel and undo.
#include "Excellon.h"
#include "Historie.h"
#include "Model.h"
#include "PanelDesky.h"
#include "SouborMer.h"
#include "UpravyOtvoru.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

// The plating of each hole, by its place.
std::map<std::pair<std::int32_t, std::int32_t>, int> PodleMista() {
    std::map<std::pair<std::int32_t, std::int32_t>, int> m;
    for (int i = 1; i <= PocetOtvoru; ++i)
        m[{OtvorX[std::size_t(i)], OtvorY[std::size_t(i)]}] = OtvorNeprokoveny[std::size_t(i)];
    return m;
}

TEST(ProkoveniOtvoru, KeptPerHoleThroughJoinRemovalPanelAndUndo) {
    PocatecniStavModelu();
    NulujModelPredNactenim();
    const TExcellonData pth = NactiExcellon("M48\nMETRIC\nT1C0.800\n%\nT1\nX1.0Y1.0\nX2.0Y1.0\nM30\n");
    const TExcellonData npth = NactiExcellon("M48\nMETRIC\nT1C3.200\n%\nT1\nX10.0Y10.0\nX20.0Y10.0\nM30\n");
    ASSERT_TRUE(NaplnZExcellonu(pth, {}, QStringLiteral("deska-PTH.drl")).isEmpty());
    std::array<double, 256> prumery;
    prumery.fill(std::nan(""));
    prumery[1] = 0.8;
    const TPripojeniExcellonu plan = PlanPripojeni(npth, prumery.data());
    ASSERT_TRUE(plan.Precislovani.Uspech);
    EXPECT_EQ(plan.Precislovani.Novy[1], 2) << "a drill of another size takes a free number";
    ASSERT_TRUE(PripojZExcellonu(npth, plan, {}, QStringLiteral("deska-NPTH.drl")).isEmpty());
    ASSERT_EQ(PocetOtvoru, 4);
    const std::map<std::pair<std::int32_t, std::int32_t>, int> ocekavane = {
        {{100, -100}, 0}, {{200, -100}, 0}, {{1000, -1000}, 1}, {{2000, -1000}, 1}};
    EXPECT_EQ(PodleMista(), ocekavane);

    // Undo puts back the column as it was before a removal that moved the rows up.
    TStavDat pred;
    SejmiModel(pred);
    OdstranZTabulky(TabulkaOtvoru, PocetOtvoru, 1);
    auto bezPrvniho = ocekavane;
    bezPrvniho.erase({100, -100});
    EXPECT_EQ(PodleMista(), bezPrvniho);
    ObnovModel(pred);
    EXPECT_EQ(PodleMista(), ocekavane);

    // Every copy of the panel has its holes' plating.
    TParametryPanelu p;
    p.Sloupce = 2;
    p.KrokX = 5000;
    ASSERT_TRUE(VytvorPanel(TabulkaOtvoru, PocetOtvoru, p).isEmpty());
    ASSERT_EQ(PocetOtvoru, 8);
    for (int i = 1; i <= PocetOtvoru; ++i) {
        const auto k = std::size_t(i);
        const std::int32_t x = OtvorX[k] >= 5000 ? OtvorX[k] - 5000 : OtvorX[k];
        EXPECT_EQ(int(OtvorNeprokoveny[k]), ocekavane.at({x, OtvorY[k]})) << i;
    }
}

} // namespace
