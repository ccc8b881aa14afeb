// The built command-line program, run as a script runs it: each subcommand on small boards of our
// own, its output, its files and its exit status; and the same tables and figures as the windows'
// commands on generated boards and on the sample board.
#include "AnalyzaDat.h"
#include "Dirkomat_Analiza.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "Excellon.h"
#include "TestUtil.h"
#include "ZapisDat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <random>
#include <string>
#include <vector>

namespace {
struct TBeh {
    int kod = -1;
    std::string out, err;
};

// Runs the built program without any display: no QT_QPA_PLATFORM, no DISPLAY, no WAYLAND_DISPLAY.
TBeh Spust(const QStringList& argumenty, const QString& slozka = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    if (!slozka.isEmpty()) p.setWorkingDirectory(slozka);
    p.start(QStringLiteral(DIRKOMAT_CLI), argumenty);
    TBeh b;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        b.err = "timed out";
        return b;
    }
    b.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    b.out = p.readAllStandardOutput().toStdString();
    b.err = p.readAllStandardError().toStdString();
    return b;
}

// Where two texts part: the line number and both lines, for a readable failure on long outputs.
std::string PrvniRozdil(const std::string& a, const std::string& b) {
    std::size_t i = 0, radek = 1;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        if (a[i++] == '\n') ++radek;
    if (i == a.size() && i == b.size()) return {};
    auto radekOd = [](const std::string& s, std::size_t k) {
        const std::size_t z = s.rfind('\n', k == 0 ? 0 : k - 1);
        const std::size_t start = z == std::string::npos || k == 0 ? 0 : z + 1;
        return s.substr(start, s.find('\n', start) - start);
    };
    return "line " + std::to_string(radek) + ": \"" + radekOd(a, i) + "\" against \"" + radekOd(b, i) + "\"";
}

std::string Obsah(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}

// Two holes of drill 1 and one of drill 2, the example the analysis is known by: total 9.00 mm.
const std::string kDeska = "M48\r\nT1\r\nX0Y0\r\nX300Y400\r\nT2\r\nX300Y0\r\nM30\r\n";
const std::string kDeskaDri = "T01 1.0 mm\r\nT02 0.5 mm\r\n";
// Drill 1 of 1.00 mm, centres 1.20 mm apart: a gap of 0.3 mm is 0.10 mm short.
const std::string kBlizko = "T1\nX0Y0\nX120Y0\nX5000Y0\n";
const std::string kBlizkoDri = "T01 1.00 mm\n";

class CliTest : public DirkomatTest {
protected:
    QString Cesta(const QString& jmeno) const { return m_dir.filePath(jmeno); }
};
} // namespace

TEST_F(CliTest, HelpAndVersionWithoutADisplay) {
    const TBeh napoveda = Spust({QStringLiteral("--help")});
    EXPECT_EQ(napoveda.kod, 0) << napoveda.err;
    EXPECT_NE(napoveda.out.find("Použití: dirkomat-cli PŘÍKAZ"), std::string::npos) << napoveda.out;
    for (const char* prikaz : {"info", "convert", "order", "check"})
        EXPECT_NE(napoveda.out.find(std::string("  ") + prikaz + " "), std::string::npos) << prikaz;
    EXPECT_EQ(napoveda.err, "");

    const TBeh order = Spust({QStringLiteral("order"), QStringLiteral("--help")});
    EXPECT_EQ(order.kod, 0);
    for (const char* volba : {"--sort", "--nearest", "--shorten", "-o, --output VÝSTUP", "--dri SOUBOR"})
        EXPECT_NE(order.out.find(volba), std::string::npos) << volba << "\n" << order.out;

    const TBeh verze = Spust({QStringLiteral("--version")});
    EXPECT_EQ(verze.kod, 0);
    EXPECT_EQ(verze.out, "dirkomat-cli " DIRKOMAT_VERSION "\n");
}

TEST_F(CliTest, SubcommandsOnSmallBoards) {
    Soubor(QStringLiteral("deska.mer"), kDeska);
    Soubor(QStringLiteral("deska.DRI"), kDeskaDri);
    Soubor(QStringLiteral("blizko.mer"), kBlizko);
    Soubor(QStringLiteral("blizko.dri"), kBlizkoDri);
    Soubor(QStringLiteral("bez.mer"), kBlizko);
    Soubor(QStringLiteral("rada.mer"), "T1\nX1000Y0\nX100Y0\nX500Y0\n");
    Soubor(QStringLiteral("neserazena.mer"), "T2\nX1Y0\nT1\nX2Y0\nT2\nX3Y0\n");
    Soubor(QStringLiteral("nula.mer"), "X1Y0\nT1\nX2Y0\n");
    Soubor(QStringLiteral("excellon.drl"),
           "M48\nMETRIC,TZ\nT1C0.8\nT2C1.25\n%\nT1\nX1.5Y2.25\nX-3.00Y0.01\nT2\nX10.0Y10.\nM30\n");
    Soubor(QStringLiteral("chyba.mer"), "T1\nX100Y100\nX12.5Y0\n");
    Soubor(QStringLiteral("chyba.drl"), "M48\nMETRIC\n%\nQ77\n");
    Soubor(QStringLiteral("existujici.mer"), "puvodni");

    struct Pripad {
        const char* nazev;
        QStringList argumenty;
        int kod;
        std::string out; // exact standard output ("*" not compared, "~text" contains the text)
        std::string err; // a text standard error must contain ("" = must be empty)
        QString soubor;  // an output file and its exact content ("<none>" = not written)
        std::string obsah;
    };
    const QString D = Cesta(QStringLiteral("deska.mer"));
    const std::vector<Pripad> pripady = {
        {"info finds the companion diameters and measures as the analysis",
         {QStringLiteral("info"), D},
         0,
         "Soubor : " + D.toStdString() + "\nFormát : data vrtačky (.mer)\nPrůměry vrtáků : " +
             Cesta(QStringLiteral("deska.DRI")).toStdString() +
             "\nPočet použitých vrtáků : 2\nPočet otvorů : 3\n\nVrták\tPrůměr\tOtvorů\nT 1\t1.00000 mm\t2\n"
             "T 2\t0.50000 mm\t1\n\nCelková délka pojezdu : 9.00 mm\n"
             // The default profile: moves 0 + 0,179 + 0,179 + 0,155 s home, 3 holes, 2 changes.
             "Odhadovaný čas práce : 1:03 (62.913 s)\nMinimální souřadnice X : 0.00 mm\n"
             "Minimální souřadnice Y : 0.00 mm\nMaximální souřadnice X : 3.00 mm\nMaximální souřadnice Y : "
             "4.00 "
             "mm\nMaximální rozměr v ose X : 3.00 mm\nMaximální rozměr v ose Y : 4.00 mm\nMaximální rozměr v "
             "ose X od nulového bodu : 3.00 mm\nMaximální rozměr v ose Y od nulového bodu : 4.00 mm\n\n"
             "Vrták\tPočet\tPojezd\tČas\nT 1\t2\t9.00 mm\t0:32\nT 2\t1\t0.00 mm\t0:31\n",
         "",
         {},
         {}},
        {"info of a board with more runs than drill entries says so",
         {QStringLiteral("info"), Cesta(QStringLiteral("nula.mer"))},
         0,
         "~Otvory nejsou setříděny: 2 úseků vrtáků, v seznamu vrtáků 1 položek",
         "",
         {},
         {}},
        {"info of a missing file",
         {QStringLiteral("info"), Cesta(QStringLiteral("nic.mer"))},
         2,
         "",
         "neexistuje",
         {},
         {}},
        {"convert .mer to Excellon with the companion diameters",
         {QStringLiteral("convert"), D, QStringLiteral("-o"), Cesta(QStringLiteral("out.drl"))},
         0,
         "",
         "",
         Cesta(QStringLiteral("out.drl")),
         "M48\r\nMETRIC,TZ\r\nFMAT,2\r\nT01C1.00000\r\nT02C0.50000\r\n%\r\nT01\r\nX0.00Y0.00\r\nX3.00Y4."
         "00\r\n"
         "T02\r\nX3.00Y0.00\r\nM30\r\n"},
        {"convert Excellon to .mer",
         {QStringLiteral("convert"), Cesta(QStringLiteral("excellon.drl")),
          QStringLiteral("--output=") + Cesta(QStringLiteral("z.mer"))},
         0,
         "",
         "",
         Cesta(QStringLiteral("z.mer")),
         "T1\r\nX150Y225\r\nX-300Y1\r\nT2\r\nX1000Y1000\r\nM30\r\n"},
        {"convert Excellon to .dri: the tools' diameters",
         {QStringLiteral("convert"), Cesta(QStringLiteral("excellon.drl")), QStringLiteral("-o"),
          Cesta(QStringLiteral("z.dri"))},
         0,
         "",
         "",
         Cesta(QStringLiteral("z.dri")),
         "T01 0.80000 mm\r\nT02 1.25000 mm\r\n"},
        {"convert with --dri in place of the companion",
         {QStringLiteral("convert"), D, QStringLiteral("--dri"), Cesta(QStringLiteral("blizko.dri")),
          QStringLiteral("-o"), Cesta(QStringLiteral("d2.drl"))},
         0,
         "",
         "Vrták T 2 nemá zadaný použitelný průměr",
         Cesta(QStringLiteral("d2.drl")),
         "M48\r\nMETRIC,TZ\r\nFMAT,2\r\nT01C1.00000\r\n%\r\nT01\r\nX0.00Y0.00\r\nX3.00Y4.00\r\n"
         "T02\r\nX3.00Y0.00\r\nM30\r\n"},
        {"convert of a broken .mer leaves no file",
         {QStringLiteral("convert"), Cesta(QStringLiteral("chyba.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("c.drl"))},
         2,
         "",
         "není platné celé číslo",
         Cesta(QStringLiteral("c.drl")),
         "<none>"},
        {"convert of a broken Excellon keeps the existing output",
         {QStringLiteral("convert"), Cesta(QStringLiteral("chyba.drl")), QStringLiteral("-o"),
          Cesta(QStringLiteral("existujici.mer"))},
         2,
         "",
         "řádek 4",
         Cesta(QStringLiteral("existujici.mer")),
         "puvodni"},
        {"convert to an unknown extension",
         {QStringLiteral("convert"), D, QStringLiteral("-o"), Cesta(QStringLiteral("out.txt"))},
         2,
         "",
         "nemá známou příponu",
         Cesta(QStringLiteral("out.txt")),
         "<none>"},
        {"convert into a folder that does not exist",
         {QStringLiteral("convert"), D, QStringLiteral("-o"), Cesta(QStringLiteral("nic/out.mer"))},
         2,
         "",
         "nelze uložit",
         {},
         {}},
        {"order --nearest from the zero point, travel before and after",
         {QStringLiteral("order"), Cesta(QStringLiteral("rada.mer")), QStringLiteral("--nearest"),
          QStringLiteral("-o"), Cesta(QStringLiteral("rada2.mer"))},
         0,
         "Celková délka pojezdu před : 13.00 mm\nCelková délka pojezdu po : 9.00 mm\n"
         // 10, 9, 4 mm and 5 mm home, then 1, 4, 5 and 10 mm home; 3 holes and a change besides.
         "Odhadovaný čas práce před : 0:33 (33.359 s)\nOdhadovaný čas práce po : 0:33 (33.168 s)\n",
         "",
         Cesta(QStringLiteral("rada2.mer")),
         "T1\r\nX100Y0\r\nX500Y0\r\nX1000Y0\r\nM30\r\n"},
        {"order --sort groups the drills",
         {QStringLiteral("order"), Cesta(QStringLiteral("neserazena.mer")), QStringLiteral("--sort"),
          QStringLiteral("-o"), Cesta(QStringLiteral("s.mer"))},
         0,
         "*",
         "",
         Cesta(QStringLiteral("s.mer")),
         "T1\r\nX2Y0\r\nT2\r\nX1Y0\r\nX3Y0\r\nM30\r\n"},
        {"order without an ordering",
         {QStringLiteral("order"), D, QStringLiteral("-o"), Cesta(QStringLiteral("o.mer"))},
         2,
         "",
         "zadejte alespoň jednu z voleb",
         Cesta(QStringLiteral("o.mer")),
         "<none>"},
        {"order cannot write diameters",
         {QStringLiteral("order"), D, QStringLiteral("--sort"), QStringLiteral("-o"),
          Cesta(QStringLiteral("o.dri"))},
         2,
         "",
         "nemá známou příponu",
         {},
         {}},
        {"check finds the pair: status 1",
         {QStringLiteral("check"), Cesta(QStringLiteral("blizko.mer")), QStringLiteral("--gap"),
          QStringLiteral("0,3"), QStringLiteral("--dri"), Cesta(QStringLiteral("blizko.dri"))},
         1,
         "X\tY\tT\tpřekryv\tX\tY\tT\n0\t0\tT1\t0.10mm\t120\t0\tT1\n",
         "Nalezeno překryvů: 1",
         {},
         {}},
        {"check with no pair: status 0",
         {QStringLiteral("check"), Cesta(QStringLiteral("blizko.mer")), QStringLiteral("--gap=0.1"),
          QStringLiteral("--dri"), Cesta(QStringLiteral("blizko.dri"))},
         0,
         "X\tY\tT\tpřekryv\tX\tY\tT\n",
         "Nalezeno překryvů: 0",
         {},
         {}},
        {"check without diameters cannot finish: status 2",
         {QStringLiteral("check"), Cesta(QStringLiteral("bez.mer")), QStringLiteral("--gap"),
          QStringLiteral("0.3")},
         2,
         "X\tY\tT\tpřekryv\tX\tY\tT\n",
         "Nejsou definovány průmery vrtáků !!!",
         {},
         {}},
        {"check with a gap that is no number",
         {QStringLiteral("check"), D, QStringLiteral("--gap"), QStringLiteral("x1")},
         2,
         "",
         "Mezera „x1“ není číslo",
         {},
         {}},
        {"check without a gap", {QStringLiteral("check"), D}, 2, "", "chybí volba --gap", {}, {}},
        {"no subcommand", {}, 2, "", "Chybí příkaz", {}, {}},
        {"unknown subcommand", {QStringLiteral("vrtej"), D}, 2, "", "Neznámý příkaz „vrtej“", {}, {}},
        {"unknown option",
         {QStringLiteral("info"), D, QStringLiteral("--rychle")},
         2,
         "",
         "Neznámá volba „--rychle“",
         {},
         {}},
        {"option without its value",
         {QStringLiteral("check"), D, QStringLiteral("--gap")},
         2,
         "",
         "vyžaduje hodnotu MM",
         {},
         {}},
        {"switch with a value",
         {QStringLiteral("info"), D, QStringLiteral("--json=1")},
         2,
         "",
         "nemá žádnou hodnotu",
         {},
         {}},
        {"missing input", {QStringLiteral("info")}, 2, "", "chybí SOUBOR", {}, {}},
        {"extra argument", {QStringLiteral("info"), D, D}, 2, "", "nadbytečný argument", {}, {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TBeh b = Spust(p.argumenty);
        EXPECT_EQ(b.kod, p.kod) << b.err;
        if (p.out.rfind('~', 0) == 0) {
            EXPECT_NE(b.out.find(p.out.substr(1)), std::string::npos) << b.out;
        } else if (p.out != "*") {
            EXPECT_EQ(b.out, p.out);
        }
        if (p.err.empty()) {
            EXPECT_EQ(b.err, "");
        } else {
            EXPECT_NE(b.err.find(p.err), std::string::npos) << b.err;
        }
        if (!p.soubor.isEmpty()) {
            EXPECT_EQ(Obsah(p.soubor), p.obsah);
        }
    }
    // Nothing but the outputs asked for: no temporary file of a failed save stays behind.
    for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
        EXPECT_FALSE(f.contains(QLatin1String(".tmp")) || f.endsWith(QLatin1Char('~'))) << f.toStdString();
}

TEST_F(CliTest, JsonOutputs) {
    Soubor(QStringLiteral("deska.mer"), kDeska);
    Soubor(QStringLiteral("deska.DRI"), kDeskaDri);
    Soubor(QStringLiteral("blizko.mer"), kBlizko);
    Soubor(QStringLiteral("blizko.DRI"), kBlizkoDri);
    const TBeh info =
        Spust({QStringLiteral("info"), QStringLiteral("--json"), Cesta(QStringLiteral("deska.mer"))});
    ASSERT_EQ(info.kod, 0) << info.err;
    QJsonParseError chyba;
    const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(info.out), &chyba).object();
    ASSERT_EQ(chyba.error, QJsonParseError::NoError) << info.out;
    EXPECT_EQ(j[QStringLiteral("format")].toString(), QStringLiteral("mer"));
    EXPECT_EQ(j[QStringLiteral("holes")].toInt(), 3);
    EXPECT_EQ(j[QStringLiteral("drill_list_entries")].toInt(), 2);
    EXPECT_DOUBLE_EQ(j[QStringLiteral("travel_mm")].toDouble(), 9.0);
    EXPECT_TRUE(j[QStringLiteral("sorted")].toBool());
    const QJsonArray vrtaky = j[QStringLiteral("drills")].toArray();
    ASSERT_EQ(vrtaky.size(), 2);
    EXPECT_DOUBLE_EQ(vrtaky[1].toObject()[QStringLiteral("diameter_mm")].toDouble(), 0.5);
    EXPECT_EQ(vrtaky[1].toObject()[QStringLiteral("holes")].toInt(), 1);
    const QJsonObject rozmery = j[QStringLiteral("extents_mm")].toObject();
    EXPECT_DOUBLE_EQ(rozmery[QStringLiteral("max_y")].toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(rozmery[QStringLiteral("size_x")].toDouble(), 3.0);
    const QJsonArray behy = j[QStringLiteral("runs")].toArray();
    ASSERT_EQ(behy.size(), 2);
    EXPECT_DOUBLE_EQ(behy[0].toObject()[QStringLiteral("travel_mm")].toDouble(), 9.0);
    // The job time by the default profile, in seconds with three decimals.
    EXPECT_NE(info.out.find("\"job_time_s\": 62.913,"), std::string::npos) << info.out;
    EXPECT_DOUBLE_EQ(behy[1].toObject()[QStringLiteral("time_s")].toDouble(), 31.134);

    // A profile file: no tool changes and no way home; moves 0 + 0,179 + 0,179 s, 3 holes of 0,8 s.
    const QString profil =
        Soubor(QStringLiteral("stroj.ini"), "[vrtacka]\ncas_vymeny = 0\nnavrat_do_nuly = ne\n");
    const TBeh sProfilem = Spust({QStringLiteral("info"), QStringLiteral("--json"),
                                  Cesta(QStringLiteral("deska.mer")), QStringLiteral("--profile"), profil});
    ASSERT_EQ(sProfilem.kod, 0) << sProfilem.err;
    EXPECT_NE(sProfilem.out.find("\"job_time_s\": 2.758,"), std::string::npos) << sProfilem.out;
    // A broken one: the line and the fault named, status 2, nothing written.
    const QString spatny = Soubor(QStringLiteral("spatny.ini"), "rychlost_x = 0\n");
    for (const QStringList& prikaz : {QStringList{QStringLiteral("info"), Cesta(QStringLiteral("deska.mer"))},
                                      QStringList{QStringLiteral("order"), Cesta(QStringLiteral("deska.mer")),
                                                  QStringLiteral("--shorten"), QStringLiteral("-o"),
                                                  Cesta(QStringLiteral("zkracena.mer"))}}) {
        const TBeh b = Spust(prikaz + QStringList{QStringLiteral("--profile"), spatny});
        EXPECT_EQ(b.kod, 2);
        EXPECT_NE(
            b.err.find("Řádek 1 souboru profilu: Hodnota „Rychlost posuvu X (mm/min)“ musí být větší než "
                       "nula."),
            std::string::npos)
            << b.err;
    }
    EXPECT_FALSE(QFileInfo::exists(Cesta(QStringLiteral("zkracena.mer"))));

    const TBeh kontrola = Spust({QStringLiteral("check"), Cesta(QStringLiteral("blizko.mer")),
                                 QStringLiteral("--gap=0.3"), QStringLiteral("--json")});
    ASSERT_EQ(kontrola.kod, 1) << kontrola.err;
    const QJsonObject k = QJsonDocument::fromJson(QByteArray::fromStdString(kontrola.out), &chyba).object();
    ASSERT_EQ(chyba.error, QJsonParseError::NoError) << kontrola.out;
    const QJsonArray pary = k[QStringLiteral("pairs")].toArray();
    ASSERT_EQ(pary.size(), 1);
    EXPECT_EQ(pary[0].toObject()[QStringLiteral("x2")].toInt(), 120);
    EXPECT_DOUBLE_EQ(pary[0].toObject()[QStringLiteral("shortfall_mm")].toDouble(), 0.1);
    EXPECT_FALSE(k[QStringLiteral("missing_diameters")].toBool());
}

TEST_F(CliTest, OrderGivesTheMenuCommandsTables) {
    // Boards with runs of returning drills, drill 0 in front, lattice ties and duplicates.
    auto deska = [](std::mt19937& rng, int n) {
        std::string text = "X1Y1\n";
        for (int i = 0; i < n; ++i) {
            if (rng() % 40 == 0) text += "T" + std::to_string(1 + rng() % 6) + "\n";
            const long long x = rng() % 3 ? 254LL * (rng() % 40) : long(rng() % 20000) - 5000;
            const long long y = rng() % 3 ? 254LL * (rng() % 30) : long(rng() % 16000) - 8000;
            text += "X" + std::to_string(x) + "Y" + std::to_string(y) + "\n";
        }
        return text;
    };
    struct Prikaz {
        QStringList volby;
        std::vector<TMenuItem * TDirkomatForm::*> menu;
    };
    const std::vector<Prikaz> prikazy = {
        {{QStringLiteral("--sort")}, {&TDirkomatForm::Setditotvorydlevrtk1}},
        {{QStringLiteral("--nearest")}, {&TDirkomatForm::Nejkradpojezd1}},
        // The shortening starts from the file's order; after the nearest-neighbour path that order
        // is the one the menu command also starts from.
        {{QStringLiteral("--nearest"), QStringLiteral("--shorten")},
         {&TDirkomatForm::Nejkradpojezd1, &TDirkomatForm::Zkrtitpojezd1}},
        {{QStringLiteral("--sort"), QStringLiteral("--nearest")},
         {&TDirkomatForm::Setditotvorydlevrtk1, &TDirkomatForm::Nejkradpojezd1}},
        {{QStringLiteral("--shorten"), QStringLiteral("--sort"), QStringLiteral("--nearest")},
         {&TDirkomatForm::Setditotvorydlevrtk1, &TDirkomatForm::Nejkradpojezd1,
          &TDirkomatForm::Zkrtitpojezd1}},
    };
    std::mt19937 rng(23);
    for (int kolo = 0; kolo < 6; ++kolo) {
        const QString vstup =
            Soubor(QStringLiteral("deska%1.mer").arg(kolo), deska(rng, 200 + int(rng() % 1500)));
        for (const Prikaz& p : prikazy) {
            SCOPED_TRACE(p.volby.join(QLatin1Char(' ')).toStdString() + " board " + std::to_string(kolo));
            // The previous command's changes are let go, so the open command asks nothing.
            DirkomatForm->ZrusZmenu();
            Otevri(vstup);
            ASSERT_EQ(JmenoSouboru, QFileInfo(vstup).absoluteFilePath());
            for (auto polozka : p.menu)
                (DirkomatForm->*polozka)->trigger();
            const std::string okna = TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru);
            const QString vystup = Cesta(QStringLiteral("serazena.mer"));
            const TBeh b =
                Spust(QStringList{QStringLiteral("order"), vstup, QStringLiteral("-o"), vystup} + p.volby);
            ASSERT_EQ(b.kod, 0) << b.err;
            EXPECT_EQ(PrvniRozdil(Obsah(vystup), okna), "");
        }
    }
}

TEST_F(CliTest, SampleBoardFiguresAreTheWindows) {
    // The analysis dialog on the sample board, with the regional settings' point.
    Otevri(Example(QStringLiteral("deska.mer")));
    DialogSeam::Reset();
    DialogSeam::PushResult(mrOk);
    DirkomatForm->Analizovat1->trigger();
    const TBeh info = Spust({QStringLiteral("info"), Example(QStringLiteral("deska.mer"))});
    ASSERT_EQ(info.kod, 0) << info.err;
    TAnalizaDatForm* a = AnalizaDatForm;
    for (auto [text, label] :
         std::vector<std::pair<std::string, TLabel*>>{{"Celková délka pojezdu : ", a->PojezdCelkem},
                                                      {"Minimální souřadnice X : ", a->minXLabel},
                                                      {"Minimální souřadnice Y : ", a->minYLabel},
                                                      {"Maximální souřadnice X : ", a->maxXLabel},
                                                      {"Maximální souřadnice Y : ", a->maxYLabel},
                                                      {"Maximální rozměr v ose X : ", a->RozmerX},
                                                      {"Maximální rozměr v ose Y : ", a->RozmerY}})
        EXPECT_NE(info.out.find(text + label->Caption().toStdString() + " mm\n"), std::string::npos)
            << text << label->Caption().toStdString() << "\n"
            << info.out;
    for (int r = 1; r < a->PojezdyVrtaku->RowCount(); ++r) {
        const std::string radek = a->PojezdyVrtaku->Cell(0, r).toStdString() + "\t" +
                                  a->PojezdyVrtaku->Cell(1, r).toStdString() + "\t" +
                                  a->PojezdyVrtaku->Cell(2, r).toStdString() + " mm\t" +
                                  a->PojezdyVrtaku->Cell(3, r).toStdString() + "\n";
        EXPECT_NE(info.out.find(radek), std::string::npos) << radek;
    }

    // The overlap check with the sample board's diameters: the same rows as the result dialog.
    for (const char* mezera : {"0,3", "2", "6"}) {
        Otevri(Example(QStringLiteral("deska.mer")));
        DialogSeam::Reset();
        DialogSeam::Push(
            {mrOk, {}, [mezera] { KontrolaPrekryvuForm->Mezera->SetText(QString::fromLatin1(mezera)); }});
        Application->Dispatch([] { DirkomatForm->Kontorlapekryvuvrtk1Click(); });
        std::string okna = "X\tY\tT\tpřekryv\tX\tY\tT\n";
        TStringGrid* g = VysledekPrekryvuForm->Vysledek;
        for (int r = 1; r + 1 < g->RowCount(); ++r)
            for (int c = 0; c < 7; ++c)
                okna += g->CellUtf8(c, r) + (c < 6 ? "\t" : "\n");
        const TBeh b = Spust({QStringLiteral("check"), Example(QStringLiteral("deska.mer")),
                              QStringLiteral("--gap"), QString::fromLatin1(mezera)});
        EXPECT_EQ(b.kod, g->RowCount() > 2 ? 1 : 0) << mezera << b.err;
        EXPECT_EQ(b.out, okna) << mezera;
    }
}
