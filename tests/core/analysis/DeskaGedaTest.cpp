// The board of tests/data/pcb-rnd/deska.pcb as gEDA PCB itself writes it (tests/data/geda,
// vyrob.sh: pcb 4.2.2's Gerber export): copper without X2 attributes named "deska.top.gbr" and
// "deska.bottom.gbr", octagonal pads drawn as regions, drill files in inches without a format
// statement. The holes and pads come from deska.pcb: mils, Y down on a 1600 mil board.
#include "KontrolaMedi.h"

#include "Excellon.h"
#include "Gerber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
const QString kData = QStringLiteral(DIRKOMAT_TEST_DATA "/geda/");

struct TOtvor {
    double xMil, yMil, vrtaniMil, kruziMil;
    std::int32_t X() const { return std::int32_t(std::lround(xMil * 2.54)); }
    std::int32_t Y() const { return std::int32_t(std::lround((1600 - yMil) * 2.54)); }
};

// Vias 40 mil on 20 mil; U1 60 mil on 32 mil; J1 70 mil on 40 mil.
const std::vector<TOtvor> kProkovene = {
    {1800, 400, 20, 10}, {1900, 400, 20, 10}, {400, 400, 32, 14}, {500, 400, 32, 14}, {600, 400, 32, 14},
    {700, 400, 32, 14},  {700, 700, 32, 14},  {600, 700, 32, 14}, {500, 700, 32, 14}, {400, 700, 32, 14},
    {1200, 400, 40, 15}, {1200, 500, 40, 15}, {1200, 600, 40, 15}};
} // namespace

TEST(DeskaGeda, EveryHoleInItsPadWithItsRingOnTheSidesItsNamesSay) {
    const TGerberVrstva horni = NactiGerberSoubor(kData + QStringLiteral("deska.top.gbr"));
    const TGerberVrstva dolni = NactiGerberSoubor(kData + QStringLiteral("deska.bottom.gbr"));
    EXPECT_EQ(horni.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(dolni.Strana, TStranaVrstvy::Dolni);
    EXPECT_EQ(horni.Zdroj, TZdrojDruhu::Jmeno);
    const std::vector<const TGerberVrstva*> vrstvy =
        VrstvyKeKontrole(std::vector<const TGerberVrstva*>{&horni, &dolni}, TStranaKontroly::Obe);
    ASSERT_EQ(vrstvy.size(), 2u);

    const TRozhodnutiFormatu r =
        RozhodniFormatSouboru(kData + QStringLiteral("deska.plated-drill.cnc"), nullptr);
    EXPECT_TRUE(r.Nejistota.isEmpty()) << r.Nejistota.toStdString();
    const TExcellonData& d = r.Data;
    ASSERT_EQ(d.X.size(), kProkovene.size());
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    X.insert(X.end(), d.X.begin(), d.X.end());
    Y.insert(Y.end(), d.Y.begin(), d.Y.end());
    T.insert(T.end(), d.T.begin(), d.T.end());
    TDataKontrolyMedi data;
    for (const TExcellonNastroj& n : d.Nastroje) {
        data.PrumerMm[std::uint8_t(n.Cislo)] = n.PrumerMm;
        data.MaPrumer[std::uint8_t(n.Cislo)] = true;
    }
    data.X = X.data(), data.Y = Y.data(), data.T = T.data();
    data.Pocet = int(d.X.size());
    data.Vrstvy = vrstvy;
    data.MinMezikruziMm = 0.2;
    TVysledekMedi v;
    KontrolaMedi(data, v);
    EXPECT_EQ(v.Vad, 0);
    EXPECT_EQ(v.NaPloskach, 13);
    for (std::size_t i = 0; i < d.X.size(); ++i) {
        const TOtvor* o = nullptr;
        for (const TOtvor& e : kProkovene)
            if (e.X() == d.X[i] && e.Y() == -d.Y[i]) o = &e;
        ASSERT_NE(o, nullptr) << d.X[i] << ", " << -d.Y[i];
        for (std::size_t l = 0; l < 2; ++l) {
            const TMedOtvoru& m = v.Otvory[i * 2 + l];
            EXPECT_EQ(m.Druh, TDruhMedi::Ploska) << d.X[i] << ", " << -d.Y[i];
            EXPECT_NEAR(m.MezikruziMm, o->kruziMil * 0.0254, 0.001) << d.X[i] << ", " << -d.Y[i];
        }
    }
}
