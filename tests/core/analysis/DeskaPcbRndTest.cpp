// A board as pcb-rnd writes it (tests/data/pcb-rnd: deska.pcb in gEDA PCB's format, made by hand,
// written by pcb-rnd's own "gerber:fixed_topbottom" job): copper without X2 attributes, named
// "deska.top.gbr" and "deska.bottom.gbr", square and octagonal pads drawn as regions, a pour;
// drill files in inches without a format statement, named ".plated-drill.cnc" and
// ".unplated-drill.cnc". The holes and pads come from deska.pcb: mils, Y down on a 1600 mil board.
#include "KontrolaMedi.h"

#include "Excellon.h"
#include "Gerber.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace {
const QString kData = QStringLiteral(DIRKOMAT_TEST_DATA "/pcb-rnd/");

// A hole of deska.pcb in the drill file's coordinates (hundredths of a millimetre, Y up), its drill
// and its pad's ring in mils.
struct TOtvor {
    double xMil, yMil, vrtaniMil, kruziMil;
    std::int32_t X() const { return std::int32_t(std::lround(xMil * 2.54)); }
    std::int32_t Y() const { return std::int32_t(std::lround((1600 - yMil) * 2.54)); }
};

// Vias 40 mil on 20 mil; U1 (one square, three round, four octagonal pins) 60 mil on 32 mil; J1
// 70 mil on 40 mil.
const std::vector<TOtvor> kProkovene = {
    {1800, 400, 20, 10}, {1900, 400, 20, 10}, {400, 400, 32, 14},  {500, 400, 32, 14},  {600, 400, 32, 14},
    {700, 400, 32, 14},  {700, 700, 32, 14},  {600, 700, 32, 14},  {500, 700, 32, 14},  {400, 700, 32, 14},
    {1200, 400, 40, 15}, {1200, 500, 40, 15}, {1200, 600, 40, 15}};
const std::vector<TOtvor> kNeprokovene = {{150, 150, 125, 0}, {2250, 1450, 125, 0}};

std::set<std::tuple<std::int32_t, std::int32_t, long>> Mnozina(const TExcellonData& d) {
    std::set<std::tuple<std::int32_t, std::int32_t, long>> m;
    for (std::size_t i = 0; i < d.X.size(); ++i) {
        double prumer = 0;
        for (const TExcellonNastroj& n : d.Nastroje)
            if (std::uint8_t(n.Cislo) == d.T[i]) prumer = n.PrumerMm;
        m.insert({d.X[i], -d.Y[i], std::lround(prumer / 0.0254)});
    }
    return m;
}

std::set<std::tuple<std::int32_t, std::int32_t, long>> Mnozina(const std::vector<TOtvor>& v) {
    std::set<std::tuple<std::int32_t, std::int32_t, long>> m;
    for (const TOtvor& o : v)
        m.insert({o.X(), o.Y(), std::lround(o.vrtaniMil)});
    return m;
}

TRozhodnutiFormatu Rozhodni(const QString& soubor) {
    return RozhodniFormatSouboru(kData + soubor, nullptr);
}
} // namespace

TEST(DeskaPcbRnd, DrillFilesReadAsTheBoardOrRefusedWhenTwoReadingsAreAlike) {
    // 13 plated holes: inches 2.4 stands out.
    const TRozhodnutiFormatu p = Rozhodni(QStringLiteral("deska.plated-drill.cnc"));
    EXPECT_TRUE(p.Nejistota.isEmpty()) << p.Nejistota.toStdString();
    EXPECT_EQ(Mnozina(p.Data), Mnozina(kProkovene));
    // Two mounting holes 53 mm apart read as well 533 mm apart: no reading is taken on a guess,
    // both are offered, the board's first; never the one ten times too small, whose "board" is
    // hardly wider than its two 3.2 mm holes.
    const TRozhodnutiFormatu n = Rozhodni(QStringLiteral("deska.unplated-drill.cnc"));
    EXPECT_FALSE(n.Nejistota.isEmpty());
    ASSERT_GE(n.Kandidati.size(), 2u);
    EXPECT_EQ(Mnozina(n.Kandidati[0].Data), Mnozina(kNeprokovene));
    EXPECT_EQ(n.Kandidati[0].Format.Cele, 2);
    EXPECT_EQ(n.Kandidati[0].Format.Desetinne, 4);
    EXPECT_GT(n.Kandidati[0].Skore, n.Kandidati.back().Skore);
    // Plated or not by the names pcb-rnd gives the files.
    EXPECT_EQ(ProkoveniSouboruExcellonu(kData + QStringLiteral("deska.plated-drill.cnc")).Soubor,
              std::optional<bool>(true));
    EXPECT_EQ(ProkoveniSouboruExcellonu(kData + QStringLiteral("deska.unplated-drill.cnc")).Soubor,
              std::optional<bool>(false));
}

TEST(DeskaPcbRnd, EveryHoleInItsPadSquareOctagonalOrRoundWithItsRing) {
    const TGerberVrstva horni = NactiGerberSoubor(kData + QStringLiteral("deska.top.gbr"));
    const TGerberVrstva dolni = NactiGerberSoubor(kData + QStringLiteral("deska.bottom.gbr"));
    EXPECT_EQ(horni.Druh, TDruhVrstvy::Med);
    EXPECT_EQ(horni.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(dolni.Druh, TDruhVrstvy::Med);
    EXPECT_EQ(dolni.Strana, TStranaVrstvy::Dolni);
    EXPECT_EQ(VrstvyKeKontrole(std::vector<const TGerberVrstva*>{&horni, &dolni}, TStranaKontroly::Obe).size(),
              2u);

    const TExcellonData d = Rozhodni(QStringLiteral("deska.plated-drill.cnc")).Data;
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
    data.Vrstvy = {&horni, &dolni};
    data.MinMezikruziMm = 0.2;
    TVysledekMedi v;
    KontrolaMedi(data, v);
    EXPECT_EQ(v.Vad, 0);
    EXPECT_TRUE(v.Nalezy.empty());
    EXPECT_EQ(v.NaPloskach, 13);
    // Each ring as deska.pcb makes it: (pad − drill) / 2, on both layers.
    for (std::size_t i = 0; i < d.X.size(); ++i) {
        const TOtvor* o = nullptr;
        for (const TOtvor& e : kProkovene)
            if (e.X() == d.X[i] && e.Y() == -d.Y[i]) o = &e;
        ASSERT_NE(o, nullptr);
        for (std::size_t l = 0; l < 2; ++l) {
            const TMedOtvoru& m = v.Otvory[i * 2 + l];
            EXPECT_EQ(m.Druh, TDruhMedi::Ploska) << d.X[i] << ", " << -d.Y[i];
            EXPECT_NEAR(m.MezikruziMm, o->kruziMil * 0.0254, 0.001) << d.X[i] << ", " << -d.Y[i];
        }
    }
}
