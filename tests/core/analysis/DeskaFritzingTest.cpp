// A board as Fritzing writes it (tests/data/fritzing: deska.fz in Fritzing's sketch format, made by
// hand, written by Fritzing 0.9.6's own batch export, vyrob.sh): copper without X2 attributes named
// "deska_copperTop.gtl" and "deska_copperBottom.gbl", its header of deprecated statements (%AS,
// %OF, %SF, %LN, G70, G90), a drill file in inches without a format statement whose plated tools
// start at T100. The board's parts as Fritzing's part files make them: resistors with 400 and
// 300 mil pin spacing on 75 mil pads with 35 mil drills, a 5 mm LED on 1.6 mm pads with 0.8 mm
// drills, a via of 1.0 mm on 0.4 mm, a 2.2 mm mounting hole without copper.
#include "KontrolaMedi.h"

#include "Excellon.h"
#include "Gerber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {
const QString kData = QStringLiteral(DIRKOMAT_TEST_DATA "/fritzing/");

struct TOtvor {
    double x, y, prumer; // mm, Y up
};
} // namespace

TEST(DeskaFritzing, LayersAreKnownByTheNamesFritzingGivesThem) {
    for (auto [jmeno, druh, strana] : std::vector<std::tuple<const char*, TDruhVrstvy, TStranaVrstvy>>{
             {"deska_copperTop.gtl", TDruhVrstvy::Med, TStranaVrstvy::Horni},
             {"deska_copperBottom.gbl", TDruhVrstvy::Med, TStranaVrstvy::Dolni},
             {"deska_maskTop.gts", TDruhVrstvy::Maska, TStranaVrstvy::Horni},
             {"deska_contour.gm1", TDruhVrstvy::Obrys, TStranaVrstvy::Neznama}}) {
        const TGerberVrstva v = NactiGerberSoubor(kData + QLatin1String(jmeno));
        EXPECT_EQ(v.Druh, druh) << jmeno;
        EXPECT_EQ(v.Strana, strana) << jmeno;
        EXPECT_EQ(v.Zdroj, TZdrojDruhu::Jmeno) << jmeno;
        EXPECT_FALSE(StranaNeurcena(v)) << jmeno;
    }
    // Its header's deprecated statements are read and named, none refused.
    const TGerberVrstva horni = NactiGerberSoubor(kData + QStringLiteral("deska_copperTop.gtl"));
    for (const char* s : {"AS", "OF", "SF", "LN"})
        EXPECT_TRUE(horni.Poznamka.contains(QStringLiteral("zastaralý příkaz %1").arg(QLatin1String(s))))
            << s << ": " << horni.Poznamka.toStdString();
    EXPECT_TRUE(horni.Palce);
}

TEST(DeskaFritzing, EveryPlatedHoleOnItsPadWithTheRingOfItsPart) {
    const TGerberVrstva horni = NactiGerberSoubor(kData + QStringLiteral("deska_copperTop.gtl"));
    const TGerberVrstva dolni = NactiGerberSoubor(kData + QStringLiteral("deska_copperBottom.gbl"));
    const TRozhodnutiFormatu r = RozhodniFormatSouboru(kData + QStringLiteral("deska_drill.txt"), nullptr);
    const TExcellonData& d = r.Data;
    ASSERT_EQ(d.X.size(), 8u);
    std::map<std::uint8_t, double> prumery;
    for (const TExcellonNastroj& n : d.Nastroje)
        prumery[std::uint8_t(n.Cislo)] = n.PrumerMm;
    std::vector<TOtvor> otvory;
    for (std::size_t i = 0; i < d.X.size(); ++i)
        otvory.push_back({d.X[i] / 100.0, -d.Y[i] / 100.0, prumery[d.T[i]]});
    // The holes of the parts by their drills.
    auto sDrilem = [&](double mm) {
        std::vector<TOtvor> v;
        for (const TOtvor& o : otvory)
            if (std::abs(o.prumer - mm) < 0.001) v.push_back(o);
        std::sort(v.begin(), v.end(),
                  [](const TOtvor& a, const TOtvor& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
        return v;
    };
    const std::vector<TOtvor> odpory = sDrilem(0.889), led = sDrilem(0.8), prokov = sDrilem(0.4),
                              diry = sDrilem(2.2);
    ASSERT_EQ(odpory.size(), 4u);
    ASSERT_EQ(led.size(), 2u);
    ASSERT_EQ(prokov.size(), 1u);
    ASSERT_EQ(diry.size(), 1u);
    // R2 (300 mil) below R1 (400 mil), their first pins above each other; the LED's pins 2.5 mm
    // apart.
    EXPECT_NEAR(odpory[1].x - odpory[0].x, 7.62, 0.01);
    EXPECT_NEAR(odpory[3].x - odpory[2].x, 10.16, 0.01);
    EXPECT_NEAR(odpory[2].x, odpory[0].x, 0.01);
    EXPECT_NEAR(led[1].y - led[0].y, 2.5, 0.01);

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
    data.Vrstvy = VrstvyKeKontrole(std::vector<const TGerberVrstva*>{&horni, &dolni}, TStranaKontroly::Obe);
    ASSERT_EQ(data.Vrstvy.size(), 2u);
    TVysledekMedi v;
    KontrolaMedi(data, v);
    EXPECT_EQ(v.NaPloskach, 7);
    // Each plated hole on a pad of both layers, its ring (pad − drill) / 2 of its part, less the
    // hundredth of a mil by which Fritzing writes the drill file finer than the copper.
    for (std::size_t i = 0; i < d.X.size(); ++i) {
        const double mm = prumery[d.T[i]];
        const double ring = std::abs(mm - 0.889) < 0.001 ? (0.075 - 0.035) * 25.4 / 2
                            : std::abs(mm - 0.8) < 0.001 ? (1.6 - 0.8) / 2
                            : std::abs(mm - 0.4) < 0.001 ? (1.0 - 0.4) / 2
                                                         : -1;
        for (std::size_t l = 0; l < 2; ++l) {
            const TMedOtvoru& m = v.Otvory[i * 2 + l];
            if (ring < 0) {
                EXPECT_EQ(m.Druh, TDruhMedi::Zadna) << "the mounting hole";
                continue;
            }
            EXPECT_EQ(m.Druh, TDruhMedi::Ploska) << mm << " layer " << l;
            EXPECT_NEAR(m.MezikruziMm, ring, 0.02) << mm << " layer " << l;
        }
    }
}
