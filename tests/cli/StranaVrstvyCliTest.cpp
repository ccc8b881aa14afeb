// dirkomat-cli copper and the side of each layer: the names the design programs write, a Gerber job
// file beside the layers, and --top / --bottom where nothing else says it; a layer of no known side
// refused by its name with how to give it.
#include "SpusteniCli.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <string>
#include <vector>

using namespace spusteni;

namespace {
QString G(const char* jmeno) {
    return QStringLiteral(DIRKOMAT_TEST_DATA "/gerber/") + QLatin1String(jmeno);
}

// The check's rows as "kind hole layer-side", and the layers' sides, from the JSON output.
struct TJson {
    std::vector<std::string> radky;
    std::vector<std::string> strany;
};
TJson Json(const TBeh& b) {
    TJson j;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(b.out)).object();
    for (const QJsonValue& l : o.value(QStringLiteral("layers")).toArray())
        j.strany.push_back(l.toObject().value(QStringLiteral("side")).toString().toStdString());
    for (const QJsonValue& r : o.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject x = r.toObject();
        const int vrstva = x.value(QStringLiteral("layer")).toInt();
        j.radky.push_back(x.value(QStringLiteral("kind")).toString().toStdString() + " " +
                          std::to_string(x.value(QStringLiteral("hole")).toInt()) + " " +
                          (vrstva >= 0 && std::size_t(vrstva) < j.strany.size()
                               ? j.strany[std::size_t(vrstva)]
                               : std::string("?")));
    }
    return j;
}
} // namespace

class StranaVrstvyCliTest : public DirkomatTest {
protected:
    // A file in a folder of this test's folder.
    QString SouborV(const QString& jmeno, const std::string& obsah) {
        QDir(m_dir.path()).mkpath(QFileInfo(jmeno).path());
        return Soubor(jmeno, obsah);
    }
    // A copy of a fixture under another name.
    QString Kopie(const char* zdroj, const QString& jmeno) {
        QFile f(G(zdroj));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return SouborV(jmeno, f.readAll().toStdString());
    }
    const QString vrtani = G("altium-Plated.TXT");
    const QString copper = QStringLiteral("copper"), gerber = QStringLiteral("--gerber"),
                  top = QStringLiteral("--top"), bottom = QStringLiteral("--bottom"),
                  json = QStringLiteral("--json");
};

TEST_F(StranaVrstvyCliTest, TheNamesOfEveryProgramGiveTheSameCheck) {
    // Altium's own names: the reference.
    const TBeh vzor = Spust({copper, vrtani, gerber, G("altium.GTL"), gerber, G("altium.GBL"), json});
    ASSERT_EQ(vzor.kod, 1) << vzor.err;
    const TJson ocekavany = Json(vzor);
    ASSERT_EQ(ocekavany.strany, (std::vector<std::string>{"top", "bottom"}));
    ASSERT_FALSE(ocekavany.radky.empty());
    // The same two layers under the names the other programs give their top and bottom copper.
    const std::vector<std::pair<const char*, const char*>> jmena = {
        {"TOP.art", "BOTTOM.art"},                               // Allegro
        {"ETCH_TOP.art", "ETCH_BOTTOM.art"},                     // Allegro
        {"Top.pho", "Bottom.pho"},                               // PADS
        {"EtchLayerTop.gdo", "EtchLayerBottom.gdo"},             // Xpedition
        {"ZXINET.GTL", "ZXINET.GBL"},                            // P-CAD
        {"deska.cmp", "deska.sol"},                              // Eagle
        {"copper_top.gbr", "copper_bottom.gbr"},                 // EAGLE 9
        {"deska-F_Cu.gbr", "deska-B_Cu.gbr"},                    // KiCad
        {"deska.top.gbr", "deska.bottom.gbr"},                   // gEDA PCB, pcb-rnd
        {"projekt_COPPER-TOP.gbr", "projekt_COPPER-BOTTOM.gbr"}, // LibrePCB
        {"deska.Top", "deska.Bot"},                              // Target 3001
        {"design_export.gtl", "design_export.gbl"},              // Upverter
        {"Gerber_TopLayer.GTL", "Gerber_BottomLayer.GBL"},       // EasyEDA
        {"mainboard_Top.gbr", "mainboard_Bottom.gbr"},           // DipTrace
        {"deska_copperTop.gtl", "deska_copperBottom.gbl"},       // Fritzing
    };
    for (std::size_t k = 0; k < jmena.size(); ++k) {
        const auto [h, d] = jmena[k];
        SCOPED_TRACE(h);
        // Each pair in a folder of its own: DipTrace's and Target's names would meet otherwise.
        const QString slozka = QStringLiteral("p%1/").arg(k);
        const QString horni = Kopie("altium.GTL", slozka + QLatin1String(h));
        const QString dolni = Kopie("altium.GBL", slozka + QLatin1String(d));
        const TBeh b = Spust({copper, vrtani, gerber, dolni, gerber, horni, json});
        EXPECT_EQ(b.kod, vzor.kod) << b.err;
        const TJson j = Json(b);
        EXPECT_EQ(j.strany, (std::vector<std::string>{"bottom", "top"}));
        std::vector<std::string> a = j.radky, o = ocekavany.radky;
        std::sort(a.begin(), a.end());
        std::sort(o.begin(), o.end());
        EXPECT_EQ(a, o);
    }
}

TEST_F(StranaVrstvyCliTest, ALayerOfNoKnownSideIsRefusedUntilTheUserGivesIt) {
    const QString l1 = Kopie("altium.GTL", QStringLiteral("l1_primary.art"));
    const QString l4 = Kopie("altium.GBL", QStringLiteral("l4_secondary.art"));
    // Refused: each file named, and how to give its side.
    const TBeh odmitnuti = Spust({copper, vrtani, gerber, l1, gerber, l4});
    EXPECT_EQ(odmitnuti.kod, 2);
    EXPECT_EQ(odmitnuti.out, "");
    for (const char* co :
         {"l1_primary.art", "l4_secondary.art", "není známo, zda je to horní, nebo spodní měď",
          "--top SOUBOR nebo --bottom SOUBOR"})
        EXPECT_NE(odmitnuti.err.find(co), std::string::npos) << co << "\n" << odmitnuti.err;
    // One known, one not: still refused, naming only the unknown one.
    const TBeh jedna = Spust({copper, vrtani, gerber, G("altium.GTL"), gerber, l4});
    EXPECT_EQ(jedna.kod, 2);
    EXPECT_NE(jedna.err.find("l4_secondary.art"), std::string::npos) << jedna.err;
    EXPECT_EQ(jedna.err.find("altium.GTL“: není známo"), std::string::npos) << jedna.err;

    // Given: the same check as Altium's own names; with --gerber too, each file once.
    const TJson vzor = Json(Spust({copper, vrtani, gerber, G("altium.GTL"), gerber, G("altium.GBL"), json}));
    for (const QStringList& volby :
         {QStringList{top, l1, bottom, l4}, QStringList{gerber, l1, gerber, l4, top, l1, bottom, l4},
          QStringList{gerber, l1, bottom, l4, top, l1}}) {
        SCOPED_TRACE(volby.join(QLatin1Char(' ')).toStdString());
        const TBeh b = Spust(QStringList{copper, vrtani} + volby + QStringList{json});
        EXPECT_EQ(b.kod, 1) << b.err;
        const TJson j = Json(b);
        EXPECT_EQ(j.strany, (std::vector<std::string>{"top", "bottom"}));
        EXPECT_EQ(j.radky, vzor.radky);
    }
    // Only the side asked: the bottom given, the top left out.
    const TJson spodni = Json(Spust(
        {copper, vrtani, top, l1, bottom, l4, QStringLiteral("--side"), QStringLiteral("bottom"), json}));
    EXPECT_EQ(spodni.strany, (std::vector<std::string>{"bottom"}));
    // One file cannot be both.
    const TBeh obe = Spust({copper, vrtani, top, l1, bottom, l1});
    EXPECT_EQ(obe.kod, 2);
    EXPECT_NE(obe.err.find("horní i spodní"), std::string::npos) << obe.err;
    // The side given beats the file's name, and says so.
    const TBeh proti = Spust({copper, vrtani, bottom, G("altium.GTL"), json});
    EXPECT_EQ(Json(proti).strany, (std::vector<std::string>{"bottom"}));
    EXPECT_NE(proti.err.find("kontroluje se jako spodní, jak říká volba --bottom"), std::string::npos)
        << proti.err;
    // No layer at all.
    const TBeh zadna = Spust({copper, vrtani});
    EXPECT_EQ(zadna.kod, 2);
    EXPECT_NE(zadna.err.find("--top či --bottom"), std::string::npos) << zadna.err;
    // The help names both options.
    const TBeh napoveda = Spust({copper, QStringLiteral("--help")});
    EXPECT_NE(napoveda.out.find("--top SOUBOR"), std::string::npos);
    EXPECT_NE(napoveda.out.find("--bottom SOUBOR"), std::string::npos);
}

TEST_F(StranaVrstvyCliTest, AGerberJobFileBesideTheLayersSaysTheirSides) {
    const QString a = Kopie("altium.GTL", QStringLiteral("gerber/vrstva-a.gbr"));
    const QString b = Kopie("altium.GBL", QStringLiteral("gerber/vrstva-b.gbr"));
    // Without the job: nothing says.
    EXPECT_EQ(Spust({copper, vrtani, gerber, a, gerber, b}).kod, 2);
    SouborV(QStringLiteral("gerber/deska-job.gbrjob"), R"({
  "Header": {"GenerationSoftware": {"Vendor": "Autodesk", "Application": "EAGLE", "Version": "9.6.2"}},
  "FilesAttributes": [
    {"Path": "vrstva-a.gbr", "FileFunction": "Copper,L1,Top", "FilePolarity": "Positive"},
    {"Path": "vrstva-b.gbr", "FileFunction": "Copper,L2,Bot", "FilePolarity": "Positive"}
  ]
})");
    const TBeh s = Spust({copper, vrtani, gerber, a, gerber, b, json});
    EXPECT_EQ(s.kod, 1) << s.err;
    const TJson j = Json(s);
    EXPECT_EQ(j.strany, (std::vector<std::string>{"top", "bottom"}));
    EXPECT_EQ(j.radky,
              Json(Spust({copper, vrtani, gerber, G("altium.GTL"), gerber, G("altium.GBL"), json})).radky);
}
