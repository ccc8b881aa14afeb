// dirkomat-cli gcode, run as a script runs it: every post's file read by the tests' own G-code
// reader, one file per tool, the G-code profile's INI file and its errors by line and field, the
// rack's mapping and the orderings carried over as "order" makes them, nothing written on an
// error, and the estimate in G-code mode as the core computes it.
#include "CasGkodu.h"
#include "Model.h"
#include "OvereniGkodu.h"
#include "SouborMer.h"
#include "SpusteniCli.h"
#include "TestUtil.h"
#include "ZapisGkodu.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <string>
#include <vector>

namespace {
using spusteni::Obsah;
using spusteni::Spust;
using spusteni::TBeh;

// Two holes of drill 1 (1.0 mm), one of drill 2 (0.5 mm).
const std::string kDeska = "M48\r\nT1\r\nX0Y0\r\nX300Y400\r\nT2\r\nX300Y0\r\nM30\r\n";
const std::string kDeskaDri = "T01 1.0 mm\r\nT02 0.5 mm\r\n";
const std::int32_t X[] = {0, 0, 300, 300};
const std::int32_t Y[] = {0, 0, -400, 0};
const std::uint8_t T[] = {0, 1, 1, 2};
bool Prumer(std::uint8_t t, double& mm) {
    mm = t == 1 ? 1.0 : 0.5;
    return t == 1 || t == 2;
}

class GkodCliTest : public DirkomatTest {
protected:
    QString Cesta(const QString& jmeno) const { return m_dir.filePath(jmeno); }
    QString D() { return Soubor(QStringLiteral("deska.mer"), kDeska); }
    void SetUp() override {
        DirkomatTest::SetUp();
        Soubor(QStringLiteral("deska.DRI"), kDeskaDri);
    }
};
} // namespace

TEST_F(GkodCliTest, HelpNamesTheCommandAndItsOptions) {
    const TBeh b = Spust({QStringLiteral("--help")});
    EXPECT_NE(b.out.find("  gcode VSTUP -o VÝSTUP"), std::string::npos) << b.out;
    const TBeh g = Spust({QStringLiteral("gcode"), QStringLiteral("--help")});
    EXPECT_EQ(g.kod, 0);
    for (const char* volba :
         {"--post grbl|linuxcnc|marlin|mach3", "--gcode-profile SOUBOR", "--per-tool", "--rack SOUBOR",
          "--nearest", "--shorten", "-o, --output VÝSTUP", "--profile SOUBOR"})
        EXPECT_NE(g.out.find(volba), std::string::npos) << volba << "\n" << g.out;
}

TEST_F(GkodCliTest, EveryPostWritesTheBoard) {
    const QString d = D();
    for (int i = 0; i < int(TPostprocesor::Pocet); ++i) {
        TProfilGkodu p;
        p.Post = TPostprocesor(i);
        SCOPED_TRACE(KlicPostprocesoru(p.Post));
        const QString nc = Cesta(QStringLiteral("deska-%1.nc").arg(i));
        const TBeh b = Spust({QStringLiteral("gcode"), d, QStringLiteral("--post"),
                              QString::fromLatin1(KlicPostprocesoru(p.Post)), QStringLiteral("-o"), nc});
        ASSERT_EQ(b.kod, 0) << b.err;
        EXPECT_EQ(b.err, "");
        EXPECT_EQ(ctecka::OverGkod(Obsah(nc), p, X, Y, T, ctecka::Radky(3), Prumer), "");
        // What it wrote, and the job in G-code mode as the core estimates it by the defaults.
        const double cas = CasPraceGkodu({X, Y, T, 3}, TProfilStroje{}, p).Celkem();
        EXPECT_EQ(b.out, "Postprocesor : " + NazevPostprocesoru(p.Post).toStdString() +
                             "\nZapsáno : " + QDir::toNativeSeparators(nc).toStdString() +
                             " (3 otvorů, 2 výměn nástroje)\nOtvorů : 3\nVýměn nástroje : 2\n"
                             "Odhadovaný čas práce (G-kód) : " +
                             TextCasu(cas).toStdString() + " (" + QString::number(cas, 'f', 3).toStdString() +
                             " s)\n");
    }
}

TEST_F(GkodCliTest, TheProfileFileAndItsErrors) {
    const QString d = D();
    const QString ini =
        Soubor(QStringLiteral("dilna.ini"), "[gkod]\npost = linuxcnc\njednotky = in\nkrok = 0.5\n"
                                            "hloubka = -1,7\notacky_vrtaku = T2=20000\n");
    const QString nc = Cesta(QStringLiteral("deska.ngc"));
    TBeh b =
        Spust({QStringLiteral("gcode"), d, QStringLiteral("--gcode-profile"), ini, QStringLiteral("-o"), nc});
    ASSERT_EQ(b.kod, 0) << b.err;
    TProfilGkodu p;
    p.Post = TPostprocesor::LinuxCnc;
    p.Palce = true;
    p.Krok = 0.5;
    p.Hloubka = -1.7;
    p.OtackyVrtaku = {{2, 20000}};
    const std::string text = Obsah(nc);
    EXPECT_EQ(ctecka::OverGkod(text, p, X, Y, T, ctecka::Radky(3), Prumer), "");
    EXPECT_NE(text.find("G83 "), std::string::npos);
    EXPECT_NE(text.find("M3 S20000"), std::string::npos);

    // --post over the file: Marlin cannot write inches, and says which field.
    const QString nic = Cesta(QStringLiteral("nic.gcode"));
    b = Spust({QStringLiteral("gcode"), d, QStringLiteral("--gcode-profile"), ini, QStringLiteral("--post"),
               QStringLiteral("marlin"), QStringLiteral("-o"), nic});
    EXPECT_EQ(b.kod, 2);
    EXPECT_NE(
        b.err.find("Profil G-kódu pro postprocesor Marlin: Hodnota „Jednotky programu“: postprocesor Marlin "
                   "píše jen milimetry"),
        std::string::npos)
        << b.err;
    EXPECT_EQ(Obsah(nic), "<none>");
    // A drill depth above the surface, by its line.
    const QString spatny = Soubor(QStringLiteral("spatny.ini"), "[gkod]\n\nhloubka = 0.5\n");
    b = Spust(
        {QStringLiteral("gcode"), d, QStringLiteral("--gcode-profile"), spatny, QStringLiteral("-o"), nic});
    EXPECT_EQ(b.kod, 2);
    EXPECT_NE(
        b.err.find("Řádek 3 souboru profilu G-kódu: Hodnota „Hloubka vrtání (mm)“ musí ležet pod povrchem"),
        std::string::npos)
        << b.err;
    EXPECT_EQ(Obsah(nic), "<none>");
    // A safe height below the depth.
    const QString nizko = Soubor(QStringLiteral("nizko.ini"), "hloubka = -2\nbezpecna_z = -3\n");
    b = Spust(
        {QStringLiteral("gcode"), d, QStringLiteral("--gcode-profile"), nizko, QStringLiteral("-o"), nic});
    EXPECT_EQ(b.kod, 2);
    EXPECT_NE(
        b.err.find("Řádek 2 souboru profilu G-kódu: Hodnota „Bezpečná výška Z (mm)“ nesmí ležet pod hloubkou "
                   "vrtání (-2 mm)."),
        std::string::npos)
        << b.err;
    // Unknown post, missing output, missing profile file, an output that cannot be written.
    b = Spust({QStringLiteral("gcode"), d, QStringLiteral("--post"), QStringLiteral("fanuc"),
               QStringLiteral("-o"), nic});
    EXPECT_EQ(b.kod, 2);
    EXPECT_NE(b.err.find("Volba --post: „fanuc“ není postprocesor"), std::string::npos) << b.err;
    b = Spust({QStringLiteral("gcode"), d});
    EXPECT_EQ(b.kod, 2);
    EXPECT_NE(b.err.find("Příkaz gcode: chybí volba -o VÝSTUP."), std::string::npos) << b.err;
    b = Spust({QStringLiteral("gcode"), d, QStringLiteral("--gcode-profile"),
               Cesta(QStringLiteral("neni.ini")), QStringLiteral("-o"), nic});
    EXPECT_EQ(b.kod, 2);
    EXPECT_NE(b.err.find("Soubor profilu G-kódu „"), std::string::npos) << b.err;
    b = Spust({QStringLiteral("gcode"), d, QStringLiteral("-o"), Cesta(QStringLiteral("neni/deska.nc"))});
    EXPECT_EQ(b.kod, 2);
    EXPECT_NE(b.err.find("nelze uložit"), std::string::npos) << b.err;
    EXPECT_EQ(Obsah(nic), "<none>");
}

TEST_F(GkodCliTest, OneFilePerTool) {
    const QString d = D();
    const QString nc = Cesta(QStringLiteral("deska.nc"));
    const TBeh b =
        Spust({QStringLiteral("gcode"), d, QStringLiteral("--per-tool"), QStringLiteral("-o"), nc});
    ASSERT_EQ(b.kod, 0) << b.err;
    const QString t1 = Cesta(QStringLiteral("deska-T01-1.00mm.nc")),
                  t2 = Cesta(QStringLiteral("deska-T02-0.50mm.nc"));
    EXPECT_NE(b.out.find("Zapsáno : " + QDir::toNativeSeparators(t1).toStdString() +
                         " (2 otvorů, 1 výměn nástroje)\n"
                         "Zapsáno : " +
                         QDir::toNativeSeparators(t2).toStdString() + " (1 otvorů, 1 výměn nástroje)\n"),
              std::string::npos)
        << b.out;
    EXPECT_EQ(Obsah(nc), "<none>");
    const TProfilGkodu p;
    EXPECT_EQ(ctecka::OverGkod(Obsah(t1), p, X, Y, T, {1, 2}, Prumer), "");
    EXPECT_EQ(ctecka::OverGkod(Obsah(t2), p, X, Y, T, {3}, Prumer), "");
}

TEST_F(GkodCliTest, TheRackAndTheOrderCarryOverAsOrderMakesThem) {
    // Four runs of three drills onto a rack of two bits; then the nearest neighbour and the
    // shortening.
    const QString mer =
        Soubor(QStringLiteral("rack.mer"), "T1\nX0Y0\nT2\nX100Y0\nT3\nX200Y0\nT1\nX300Y0\nT2\nX"
                                           "5000Y100\nX-40Y2500\nT3\nX700Y-900\nX10Y10\n");
    Soubor(QStringLiteral("rack.DRI"), "T01 0.79 mm\nT02 0.813 mm\nT03 1.2 mm\n");
    const QString rack = Soubor(QStringLiteral("zasobnik.txt"), "0.8 5\n1,2\n");
    for (const QStringList& razeni :
         {QStringList{}, QStringList{QStringLiteral("--nearest")},
          QStringList{QStringLiteral("--nearest"), QStringLiteral("--shorten")}}) {
        SCOPED_TRACE(razeni.join(QLatin1Char(' ')).toStdString());
        const QString serazena = Cesta(QStringLiteral("serazena.mer")), nc = Cesta(QStringLiteral("rack.nc"));
        TBeh o = Spust(QStringList{QStringLiteral("order"), mer, QStringLiteral("--rack"), rack} + razeni +
                       QStringList{QStringLiteral("-o"), serazena});
        ASSERT_EQ(o.kod, 0) << o.err;
        TBeh g = Spust(QStringList{QStringLiteral("gcode"), mer, QStringLiteral("--rack"), rack} + razeni +
                       QStringList{QStringLiteral("-o"), nc});
        ASSERT_EQ(g.kod, 0) << g.err;
        // The holes of the ordered file, in its order, with the bits' diameters.
        PocatecniStavModelu();
        NulujModelPredNactenim();
        ASSERT_EQ(NactiOtvoryMer(serazena, [](std::uint8_t, TColor) {}), QString());
        const std::vector<std::int32_t> x(OtvorX.begin(), OtvorX.begin() + PocetOtvoru + 1),
            y(OtvorY.begin(), OtvorY.begin() + PocetOtvoru + 1);
        const std::vector<std::uint8_t> t(OtvorVrtak.begin(), OtvorVrtak.begin() + PocetOtvoru + 1);
        const int n = PocetOtvoru;
        ASSERT_EQ(n, 8);
        const TPrumerVrtaku bity = [](std::uint8_t v, double& mm) {
            mm = v == 5 ? 0.8 : 1.2;
            return true;
        };
        ctecka::TVysledek v;
        EXPECT_EQ(ctecka::OverGkod(Obsah(nc), TProfilGkodu{}, x.data(), y.data(), t.data(), ctecka::Radky(n),
                                   bity, &v),
                  "");
        EXPECT_EQ(v.Vymeny.size(), 2u);
        PocatecniStavModelu();
        NulujModelPredNactenim();
    }

    // A worn 0.8 mm bit: both commands split its run at the limit alike, and the program pauses for
    // the fresh bit.
    const QString opotrebeny = Soubor(QStringLiteral("opotrebeny.txt"), "0.8 5 hits=1497 limit=1500\n1,2\n");
    const QString serazena = Cesta(QStringLiteral("opotrebena.mer")),
                  nc = Cesta(QStringLiteral("opotrebena.nc"));
    const TBeh o = Spust(
        {QStringLiteral("order"), mer, QStringLiteral("--rack"), opotrebeny, QStringLiteral("-o"), serazena});
    ASSERT_EQ(o.kod, 0) << o.err;
    const TBeh g =
        Spust({QStringLiteral("gcode"), mer, QStringLiteral("--rack"), opotrebeny, QStringLiteral("-o"), nc});
    ASSERT_EQ(g.kod, 0) << g.err;
    const std::size_t od = o.out.find("Opotřebení vrtáků"), odG = g.out.find("Opotřebení vrtáků");
    ASSERT_NE(od, std::string::npos) << o.out;
    ASSERT_NE(odG, std::string::npos) << g.out;
    EXPECT_EQ(g.out.substr(odG), o.out.substr(od));
    EXPECT_NE(g.out.find("po 3 otvorech výměna za nový vrták"), std::string::npos) << g.out;
    const std::string program = Obsah(nc);
    auto pocet = [&](const std::string& co) {
        int k = 0;
        for (std::size_t i = program.find(co); i != std::string::npos; i = program.find(co, i + 1))
            ++k;
        return k;
    };
    EXPECT_EQ(pocet("\nM0 "), 3); // the 0.8 mm bit, its fresh one, the 1.2 mm bit
    EXPECT_EQ(pocet("\nG1 Z"), 8);
}
