// The Excellon writer against the Excellon reader: every board written and read back gives the
// identical table; the header defines the drills that have a usable diameter and names the others.
// Also the diameter table that the command-line program keeps in place of the diameters dialog.
#include "ZapisExcellon.h"
#include "Excellon.h"
#include "Model.h"
#include "NahodneDesky.h"
#include "PrumeryVrtaku.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <random>

namespace {
TPrumerVrtaku Prumery(std::array<std::optional<double>, 256> mm) {
    return [mm](std::uint8_t t, double& v) {
        if (!mm[t]) return false;
        v = *mm[t];
        return true;
    };
}

// Written and read back: the same X, stored Y, drill and order, hole for hole.
void OverZpatecniCestu(const TNahodnaDeska& d, const TPrumerVrtaku& prumer, const std::string& jmeno) {
    const TTextExcellon t = TextExcellon(d.X.data(), d.Y.data(), d.T.data(), d.Pocet(), prumer);
    const TExcellonData zpet = NactiExcellon(t.Text);
    ASSERT_EQ(int(zpet.X.size()), d.Pocet()) << jmeno;
    for (int i = 1; i <= d.Pocet(); ++i) {
        const auto k = std::size_t(i - 1), r = std::size_t(i);
        ASSERT_EQ(zpet.X[k], d.X[r]) << jmeno << " hole " << i;
        ASSERT_EQ(zpet.Y[k], d.Y[r]) << jmeno << " hole " << i;
        ASSERT_EQ(zpet.T[k], d.T[r]) << jmeno << " hole " << i;
    }
    // The reader says nothing about an assumed format: the file states it all.
    EXPECT_TRUE(zpet.Poznamka.isEmpty()) << jmeno << ": " << zpet.Poznamka.toStdString();
    // Every tool definition is read back with the diameter written.
    for (const TExcellonNastroj& n : zpet.Nastroje) {
        double mm = 0;
        ASSERT_TRUE(prumer(std::uint8_t(n.Cislo), mm)) << jmeno << " T" << n.Cislo;
        EXPECT_NEAR(n.PrumerMm, mm, 5e-6) << jmeno << " T" << n.Cislo;
    }
}
} // namespace

TEST(ZapisExcellon, WritesTheHeaderToolsAndHolesExactly) {
    // Drill 3 has a diameter, drill 0 none; Y written with the file's sign; a change of drill and
    // a return to a drill each get their tool line.
    const std::vector<std::int32_t> X{0, 100, -5, INT32_MIN, 7};
    const std::vector<std::int32_t> Y{0, -250, 1, INT32_MIN, 0};
    const std::vector<std::uint8_t> T{0, 3, 3, 0, 3};
    std::array<std::optional<double>, 256> mm;
    mm[3] = 0.8;
    const TTextExcellon t = TextExcellon(X.data(), Y.data(), T.data(), 4, Prumery(mm));
    // The header defines drill 3 only; drill 0 is named as having no diameter.
    EXPECT_EQ(t.Text, "M48\r\nMETRIC,TZ\r\nFMAT,2\r\nT03C0.80000\r\n%\r\n"
                      "T03\r\nX1.00Y2.50\r\nX-0.05Y-0.01\r\n"
                      "T00\r\nX-21474836.48Y-21474836.48\r\nT03\r\nX0.07Y0.00\r\nM30\r\n");
    EXPECT_EQ(t.BezPrumeru, std::vector<std::uint8_t>{0});
    EXPECT_EQ(TextBezPrumeru(t.BezPrumeru).toStdString(),
              "Vrták T 0 nemá zadaný použitelný průměr; v souboru Excellon je bez definice průměru.");
}

TEST(ZapisExcellon, UnusableDiametersAreLeftOutAndNamed) {
    const std::vector<std::int32_t> X{0, 1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> T{0, 1, 2, 3, 4, 5, 6};
    std::array<std::optional<double>, 256> mm;
    mm[1] = 0;     // no usable size
    mm[2] = -0.5;  // typed negative
    mm[3] = 100.5; // beyond any drill
    mm[4] = NAN;   // absurd arithmetic
    mm[5] = 100;   // the largest kept
    const TTextExcellon t = TextExcellon(X.data(), X.data(), T.data(), 6, Prumery(mm));
    EXPECT_EQ(t.BezPrumeru, (std::vector<std::uint8_t>{1, 2, 3, 4, 6}));
    EXPECT_NE(t.Text.find("T05C100.00000\r\n"), std::string::npos);
    EXPECT_EQ(t.Text.find("C", t.Text.find("T05C") + 4), std::string::npos) << t.Text;
    EXPECT_EQ(TextBezPrumeru(t.BezPrumeru).toStdString(),
              "Vrtáky T 1, T 2, T 3, T 4, T 6 nemají zadaný použitelný průměr; v souboru Excellon jsou bez "
              "definice průměru.");
    // Read back, the holes are all there, in their drills, with or without a definition.
    const TExcellonData zpet = NactiExcellon(t.Text);
    EXPECT_EQ(zpet.T, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(ZapisExcellon, GeneratedBoardsReadBackIdentical) {
    std::mt19937 rng(2323);
    for (int kolo = 0; kolo < 40; ++kolo) {
        const auto druh = TDruhDesky(kolo % int(TDruhDesky::Pocet));
        TNahodnaDeska d = NahodnaDeska(rng, druh, 1 + int(rng() % 3000), 1 + int(rng() % 12));
        // Drill 0 and the highest drill number take part too, and the four corners of the range
        // (a stored Y never reaches INT32_MIN, which has no negation).
        for (std::size_t i = 1; i < d.T.size(); i += 97)
            d.T[i] = rng() % 2 ? 0 : 255;
        for (std::int32_t& y : d.Y)
            y = std::max(y, -INT32_MAX);
        d.Pridej(INT32_MIN, -INT32_MAX, 0);
        d.Pridej(INT32_MAX, INT32_MAX, 255);
        d.Pridej(INT32_MIN, INT32_MAX, 7);
        d.Pridej(INT32_MAX, -INT32_MAX, 7);
        std::array<std::optional<double>, 256> mm;
        for (int t = 0; t < 256; ++t)
            if (rng() % 4) mm[std::size_t(t)] = double(1 + rng() % 654321) / 1e5;
        OverZpatecniCestu(d, Prumery(mm), "board " + std::to_string(kolo));
    }
}

TEST(ZapisExcellon, WritesThroughTheSafeSave) {
    QTemporaryDir dir;
    PocatecniStavModelu();
    PocetOtvoru = 2;
    OtvorX[1] = 100;
    OtvorY[1] = -200;
    OtvorVrtak[1] = 1;
    OtvorX[2] = 300;
    OtvorY[2] = -400;
    OtvorVrtak[2] = 2;
    std::vector<std::uint8_t> bez;
    const QString path = dir.filePath(QStringLiteral("deska.drl"));
    EXPECT_TRUE(ZapisExcellon(path, Prumery({}), bez).isEmpty());
    EXPECT_EQ(bez, (std::vector<std::uint8_t>{1, 2}));
    const TExcellonData zpet = NactiExcellonSoubor(path);
    EXPECT_EQ(zpet.X, (std::vector<std::int32_t>{100, 300}));
    EXPECT_EQ(zpet.Y, (std::vector<std::int32_t>{-200, -400}));
    // A target that cannot be written: the Czech reason, and nothing left behind.
    const QString spatne = dir.filePath(QStringLiteral("chybi/deska.drl"));
    EXPECT_FALSE(ZapisExcellon(spatne, Prumery({}), bez).isEmpty());
    EXPECT_FALSE(QFile::exists(spatne));
    PocatecniStavModelu();
    PocetOtvoru = 0;
}

TEST(TabulkaPrumeru, KeepsTheRowsAndTextsTheDialogKeeps) {
    QTemporaryDir dir;
    const QString dri = dir.filePath(QStringLiteral("d.dri"));
    {
        QFile f(dri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // T7 has no row; T02 twice, the later line wins; the inch unit is converted; a diameter
        // with more decimals is kept as the dialog's 5-decimal text.
        f.write(
            "T01 0.8 mm\r\nT02 1.0 mm\r\nT07 3 mm\r\nT02 1,2 mm\r\nT03 0.031(inch)\r\nT05 0.1234567 mm\r\n");
    }
    TTabulkaPrumeru t;
    t.Radky({1, 2, 3, 2, 5, 9});
    ASSERT_EQ(t.RadkyTabulky().size(), 5u) << "one row per drill, in list order";
    EXPECT_TRUE(t.NactiSoubor(dri));
    std::vector<std::pair<std::string, std::string>> radky;
    for (const TRadekPrumeru& r : t.RadkyTabulky())
        radky.emplace_back(r.Vrtak, r.Mm);
    EXPECT_EQ(
        radky,
        (std::vector<std::pair<std::string, std::string>>{
            {"T 1", "0.80000"}, {"T 2", "1.20000"}, {"T 3", "0.78740"}, {"T 5", "0.12346"}, {"T 9", ""}}));
    double mm = -1;
    EXPECT_TRUE(t.Prumer(9, mm));
    EXPECT_EQ(mm, 0) << "a row without a diameter reads as 0";
    EXPECT_FALSE(t.Prumer(7, mm)) << "no row";
    EXPECT_TRUE(t.Prumer(5, mm));
    EXPECT_DOUBLE_EQ(mm, 0.12346);
    // Imported tools replace every diameter; the last definition of a drill number counts.
    t.ZNastroju({{1, 0.5}, {257, 0.9}, {3, 2.0}});
    EXPECT_TRUE(t.Prumer(1, mm));
    EXPECT_DOUBLE_EQ(mm, 0.9);
    EXPECT_TRUE(t.Prumer(2, mm));
    EXPECT_EQ(mm, 0);
    // A file that cannot be read throws, as the reader does.
    EXPECT_THROW(t.NactiSoubor(dir.filePath(QStringLiteral("nic.dri"))), EInOutError);
}
