// The built command-line program, run as a script runs it: each subcommand on small boards of our
// own, its output, its files and its exit status; and the same tables and figures as the windows'
// commands on generated boards and on the sample board.
#include "AnalyzaDat.h"
#include "Dirkomat_Analiza.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "Dirkomat_ZasobnikVrtaku.h"
#include "Excellon.h"
#include "Gerber.h"
#include "KontrolaMedi.h"
#include "SpusteniCli.h"
#include "TestUtil.h"
#include "ZapisDat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {
using spusteni::Obsah;
using spusteni::Spust;
using spusteni::TBeh;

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

// One run of the program in a table of them.
struct Pripad {
    const char* nazev;
    QStringList argumenty;
    int kod;
    std::string out; // exact standard output ("*" not compared, "~text" contains the text)
    std::string err; // a text standard error must contain ("" = must be empty)
    QString soubor;  // an output file and its exact content ("<none>" = not written)
    std::string obsah;
};

// Runs every case in its order (a case may read what an earlier one wrote).
void OverPripady(const std::vector<Pripad>& pripady) {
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
}
} // namespace

TEST_F(CliTest, HelpAndVersionWithoutADisplay) {
    const TBeh napoveda = Spust({QStringLiteral("--help")});
    EXPECT_EQ(napoveda.kod, 0) << napoveda.err;
    EXPECT_NE(napoveda.out.find("Použití: dirkomat-cli PŘÍKAZ"), std::string::npos) << napoveda.out;
    for (const char* prikaz : {"info", "convert", "order", "check", "panel", "fit", "pins", "rack-log"})
        EXPECT_NE(napoveda.out.find(std::string("  ") + prikaz + " "), std::string::npos) << prikaz;
    EXPECT_EQ(napoveda.err, "");

    const TBeh order = Spust({QStringLiteral("order"), QStringLiteral("--help")});
    EXPECT_EQ(order.kod, 0);
    for (const char* volba :
         {"--sort", "--nearest", "--shorten", "-o, --output VÝSTUP", "--dri SOUBOR", "--rack SOUBOR"})
        EXPECT_NE(order.out.find(volba), std::string::npos) << volba << "\n" << order.out;
    struct Volby {
        const char* prikaz;
        std::vector<const char*> volby;
    };
    for (const Volby& v : std::vector<Volby>{
             {"info", {"--rack SOUBOR", "--json", "--material MATERIÁL"}},
             {"rack-log", {"--rack SOUBOR", "--again", "--material MATERIÁL", "--dri SOUBOR"}},
             {"panel",
              {"--rows R", "--cols C", "--step-x MM", "--step-y MM", "--rotate", "-o, --output VÝSTUP"}},
             {"fit", {"--ref X,Y=MX,MY", "-o, --output VÝSTUP"}},
             {"pins", {"--axis x|y", "--at MM", "--distance MM", "--drill N", "-o, --output VÝSTUP"}},
             {"copper",
              {"--gerber SOUBOR", "--min-ring MM", "--side top|bottom|both", "--plating plated|non-plated",
               "--align", "-o, --output VÝSTUP"}}}) {
        const TBeh b = Spust({QString::fromLatin1(v.prikaz), QStringLiteral("--help")});
        EXPECT_EQ(b.kod, 0) << v.prikaz;
        for (const char* volba : v.volby)
            EXPECT_NE(b.out.find(volba), std::string::npos) << v.prikaz << " " << volba << "\n" << b.out;
    }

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
    // Four runs of three drills; the rack has a 0.8 mm bit in slot 5 for the first two and a
    // 1.2 mm bit without a slot for the third.
    Soubor(QStringLiteral("rack.mer"), "T1\nX0Y0\nT2\nX100Y0\nT3\nX200Y0\nT1\nX300Y0\n");
    Soubor(QStringLiteral("rack.DRI"), "T01 0.79 mm\nT02 0.813 mm\nT03 1.2 mm\n");
    Soubor(QStringLiteral("rack1.dri"), "T01 0.79 mm\n");
    Soubor(QStringLiteral("zasobnik.txt"), "# bits\n0.8 5\n1,2\n");
    Soubor(QStringLiteral("slot3.txt"), "0.8 3\n");
    Soubor(QStringLiteral("vadny.txt"), "0.8 5\nvrták\n");
    Soubor(QStringLiteral("prazdny.txt"), "# nothing on hand\n");
    Soubor(QStringLiteral("opotrebeny.txt"), "# bits\n0.8 5 hits=999 limit=1000\n1,2\n");
    Soubor(QStringLiteral("ptfe.txt"), "0.8 5 hits=499\n1,2\n");
    Soubor(QStringLiteral("cislo.txt"), "0.8 5\n1.2 1.5\n");
    Soubor(QStringLiteral("pole.txt"), "0.8 5 hit=5\n");
    // Drill 1 in a 1 mm row, drill 2 above: a board 1 × 2 mm.
    Soubor(QStringLiteral("p.mer"), "T1\nX0Y0\nX100Y0\nT2\nX0Y200\n");
    // Three holes of a 10 mm right angle, for the fit and the pins.
    Soubor(QStringLiteral("f.mer"), "T1\nX0Y0\nX1000Y0\nX0Y1000\n");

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
         "T1\nX100Y0\nX500Y0\nX1000Y0\nM30\n"},
        {"order --sort groups the drills",
         {QStringLiteral("order"), Cesta(QStringLiteral("neserazena.mer")), QStringLiteral("--sort"),
          QStringLiteral("-o"), Cesta(QStringLiteral("s.mer"))},
         0,
         "*",
         "",
         Cesta(QStringLiteral("s.mer")),
         "T1\nX2Y0\nT2\nX1Y0\nX3Y0\nM30\n"},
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
        {"order --rack maps the drills onto the bits, smallest bit first, slot numbers kept",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("zasobnik.txt")), QStringLiteral("-o"), Cesta(QStringLiteral("r.mer"))},
         0,
         // Four runs of one hole each become two: two tool changes of 30 s fewer, moves and
         // holes (4 × 0.8 s) as before, by the default profile.
         "Celková délka pojezdu před : 3.00 mm\nCelková délka pojezdu po : 4.00 mm\n"
         "Odhadovaný čas práce před : 2:04 (123.623 s)\nOdhadovaný čas práce po : 1:04 (63.632 s)\n"
         "Vrtáků : před 4, po 2\nVýměn nástroje : před 4, po 2\n"
         "Opotřebení vrtáků (materiál FR4) :\nT5 0,8 mm: 3 otvory, zásahy 0 → 3, limit 1500\n"
         "T1 1,2 mm: 1 otvor, zásahy 0 → 1, limit 1500\n",
         "",
         Cesta(QStringLiteral("r.mer")),
         "T5\nX0Y0\nX100Y0\nX300Y0\nT1\nX200Y0\nM30\n"},
        {"order --rack splits the run of a bit one hit short of its limit; the time counts the change",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("opotrebeny.txt")), QStringLiteral("-o"), Cesta(QStringLiteral("ro.mer"))},
         0,
         "Celková délka pojezdu před : 3.00 mm\nCelková délka pojezdu po : 4.00 mm\n"
         "Odhadovaný čas práce před : 2:04 (123.623 s)\nOdhadovaný čas práce po : 1:34 (93.632 s)\n"
         "Vrtáků : před 4, po 3\nVýměn nástroje : před 4, po 3\n"
         "Opotřebení vrtáků (materiál FR4) :\n"
         "T5 0,8 mm: 3 otvory, zásahy 999 → 2, limit 1000, 1 nový vrták (limit dosažen)\n"
         "T1 1,2 mm: 1 otvor, zásahy 0 → 1, limit 1500\n"
         "Výměny opotřebených vrtáků : 1\n"
         "T5 0,8 mm: po 1 otvoru výměna za nový vrták, dál jako T2 (limit 1000 zásahů)\n",
         "",
         Cesta(QStringLiteral("ro.mer")),
         "T5\nX0Y0\nT2\nX100Y0\nX300Y0\nT1\nX200Y0\nM30\n"},
        {"order --rack with PTFE boards: the table's lower limit",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("ptfe.txt")), QStringLiteral("--material"), QStringLiteral("ptfe"),
          QStringLiteral("-o"), Cesta(QStringLiteral("rt.mer"))},
         0,
         "~Opotřebení vrtáků (materiál PTFE) :\nT5 0,8 mm: 3 otvory, zásahy 499 → 2, limit 500, 1 nový vrták",
         "",
         Cesta(QStringLiteral("rt.mer")),
         "T5\nX0Y0\nT2\nX100Y0\nX300Y0\nT1\nX200Y0\nM30\n"},
        {"order --rack with a material the table does not know",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("zasobnik.txt")), QStringLiteral("--material"), QStringLiteral("keramika"),
          QStringLiteral("-o"), Cesta(QStringLiteral("rk.mer"))},
         2,
         "",
         "Volba --material: materiál „keramika“ tabulka limitů nezná; zná FR4, PTFE.",
         Cesta(QStringLiteral("rk.mer")),
         "<none>"},
        {"order --rack names a rack line whose text after the diameter is no slot",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("cislo.txt")), QStringLiteral("-o"), Cesta(QStringLiteral("rc.mer"))},
         2,
         "",
         "Soubor zásobníku vrtáků „cislo.txt“ nelze načíst.\nŘádek 2: „1.5“ za průměrem vrtáku není pozice, "
         "pole "
         "hits= nebo limit= ani poznámka; poznámku uvozuje # nebo ;.",
         Cesta(QStringLiteral("rc.mer")),
         "<none>"},
        {"info --rack names a rack line with a field it does not know",
         {QStringLiteral("info"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("pole.txt"))},
         2,
         "",
         "Řádek 1: neznámé pole „hit=5“ (vrták zásobníku má jen pole hits= a limit=).",
         {},
         {}},
        {"order --rack to Excellon writes the bits' diameters, not the design's",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("zasobnik.txt")), QStringLiteral("-o"), Cesta(QStringLiteral("r.drl"))},
         0,
         "*",
         "",
         Cesta(QStringLiteral("r.drl")),
         "M48\r\nMETRIC,TZ\r\nFMAT,2\r\nT01C1.20000\r\nT05C0.80000\r\n%\r\nT05\r\nX0.00Y0.00\r\n"
         "X1.00Y0.00\r\nX3.00Y0.00\r\nT01\r\nX2.00Y0.00\r\nM30\r\n"},
        {"order --rack then --nearest orders within the bits' runs",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("zasobnik.txt")), QStringLiteral("--nearest"), QStringLiteral("-o"),
          Cesta(QStringLiteral("rn.mer"))},
         0,
         "~Výměn nástroje : před 4, po 2\n",
         "",
         Cesta(QStringLiteral("rn.mer")),
         "T5\nX0Y0\nX100Y0\nX300Y0\nT1\nX200Y0\nM30\n"},
        {"order --rack keeps the flagged drills' numbers, after the bits, and warns",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--dri"),
          Cesta(QStringLiteral("rack1.dri")), QStringLiteral("--rack"), Cesta(QStringLiteral("zasobnik.txt")),
          QStringLiteral("-o"), Cesta(QStringLiteral("rf.mer"))},
         0,
         "~Vrtáků : před 4, po 3\nVýměn nástroje : před 4, po 3\n",
         "vrtáků bez vrtáku v zásobníku: 2",
         Cesta(QStringLiteral("rf.mer")),
         "T5\nX0Y0\nX300Y0\nT2\nX100Y0\nT3\nX200Y0\nM30\n"},
        {"order --rack refuses a slot that a flagged drill holds, and writes nothing",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--dri"),
          Cesta(QStringLiteral("rack1.dri")), QStringLiteral("--rack"), Cesta(QStringLiteral("slot3.txt")),
          QStringLiteral("-o"), Cesta(QStringLiteral("r3.mer"))},
         2,
         "",
         "Vrtáky nelze přiřadit ze zásobníku",
         Cesta(QStringLiteral("r3.mer")),
         "<none>"},
        {"order --rack with a bad line of the rack names it",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("vadny.txt")), QStringLiteral("-o"), Cesta(QStringLiteral("rv.mer"))},
         2,
         "",
         "Řádek 2",
         Cesta(QStringLiteral("rv.mer")),
         "<none>"},
        {"order --rack with an empty rack",
         {QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("prazdny.txt")), QStringLiteral("-o"), Cesta(QStringLiteral("rp.mer"))},
         2,
         "",
         "je prázdný",
         Cesta(QStringLiteral("rp.mer")),
         "<none>"},
        {"info --rack reports the mapping and the tool changes",
         {QStringLiteral("info"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("zasobnik.txt"))},
         0,
         "~\nZásobník vrtáků : " + Cesta(QStringLiteral("zasobnik.txt")).toStdString() +
             "\nVrták\tPrůměr\tBit\tRozdíl\tOtvorů\tNový vrták\nT 1\t0.79000 mm\t0.80000 mm\t0.01000 "
             "mm\t2\tT 5\n"
             "T 2\t0.81300 mm\t0.80000 mm\t-0.01300 mm\t1\tT 5\nT 3\t1.20000 mm\t1.20000 mm\t0.00000 "
             "mm\t1\tT 1\n"
             "Vrtáků bez vrtáku v zásobníku : 0\nVýměn nástroje : před 4, po 2\n",
         "",
         {},
         {}},
        {"info --rack marks a drill without a diameter",
         {QStringLiteral("info"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--dri"),
          Cesta(QStringLiteral("rack1.dri")), QStringLiteral("--rack"),
          Cesta(QStringLiteral("zasobnik.txt"))},
         0,
         "~T 2\t-\tbez vrtáku\t-\t1\tT 2\nT 3\t-\tbez vrtáku\t-\t1\tT 3\nVrtáků bez vrtáku v zásobníku : 2\n",
         "",
         {},
         {}},
        {"info --rack refuses what order refuses",
         {QStringLiteral("info"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--dri"),
          Cesta(QStringLiteral("rack1.dri")), QStringLiteral("--rack"), Cesta(QStringLiteral("slot3.txt"))},
         2,
         "",
         "Vrtáky nelze přiřadit ze zásobníku",
         {},
         {}},
        {"panel with given steps: each drill stays one run",
         {QStringLiteral("panel"), Cesta(QStringLiteral("p.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("p2.mer")), QStringLiteral("--rows"), QStringLiteral("2"),
          QStringLiteral("--cols"), QStringLiteral("2"), QStringLiteral("--step-x"), QStringLiteral("10"),
          QStringLiteral("--step-y=20")},
         0,
         "Panel 2 × 2, krok X 10.00 mm, Y 20.00 mm\nPočet otvorů : 12\n",
         "",
         Cesta(QStringLiteral("p2.mer")),
         "T1\nX0Y0\nX100Y0\nX1000Y0\nX1100Y0\nX0Y2000\nX100Y2000\nX1000Y2000\nX1100Y2000\n"
         "T2\nX0Y200\nX1000Y200\nX0Y2200\nX1000Y2200\nM30\n"},
        {"panel with the default step: the board's size plus 5 mm",
         {QStringLiteral("panel"), Cesta(QStringLiteral("p.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("p3.mer")), QStringLiteral("--rows"), QStringLiteral("1"),
          QStringLiteral("--cols"), QStringLiteral("2")},
         0,
         "Panel 1 × 2, krok X 6.00 mm, Y 7.00 mm\nPočet otvorů : 6\n",
         "",
         Cesta(QStringLiteral("p3.mer")),
         "T1\nX0Y0\nX100Y0\nX600Y0\nX700Y0\nT2\nX0Y200\nX600Y200\nM30\n"},
        {"panel with no rows",
         {QStringLiteral("panel"), Cesta(QStringLiteral("p.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("p4.mer")), QStringLiteral("--rows"), QStringLiteral("0"),
          QStringLiteral("--cols"), QStringLiteral("2")},
         2,
         "",
         "Počet řad a sloupců musí být celé číslo",
         Cesta(QStringLiteral("p4.mer")),
         "<none>"},
        {"panel beyond the table's capacity",
         {QStringLiteral("panel"), Cesta(QStringLiteral("p.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("p5.mer")), QStringLiteral("--rows"), QStringLiteral("100"),
          QStringLiteral("--cols"), QStringLiteral("101")},
         2,
         "",
         "10000",
         Cesta(QStringLiteral("p5.mer")),
         "<none>"},
        {"fit on two holes turned by 90 degrees",
         {QStringLiteral("fit"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("f2.mer")), QStringLiteral("--ref"), QStringLiteral("0.1,0.1=0,0"),
          QStringLiteral("--ref=10,0=0,10")},
         0,
         "~Otočení: 90.00000°\n",
         "",
         Cesta(QStringLiteral("f2.mer")),
         "T1\nX0Y0\nX0Y1000\nX-1000Y0\nM30\n"},
        {"fit on three holes: a shift",
         {QStringLiteral("fit"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("f3.mer")), QStringLiteral("--ref"), QStringLiteral("0,0=1,2"),
          QStringLiteral("--ref"), QStringLiteral("10,0=11,2"), QStringLiteral("--ref"),
          QStringLiteral("0,10=1,12")},
         0,
         "Referenční otvor 1: č. 1, X 0.00 mm, Y 0.00 mm, naměřeno X 1.000 mm, Y 2.000 mm\n"
         "Referenční otvor 2: č. 2, X 10.00 mm, Y 0.00 mm, naměřeno X 11.000 mm, Y 2.000 mm\n"
         "Referenční otvor 3: č. 3, X 0.00 mm, Y 10.00 mm, naměřeno X 1.000 mm, Y 12.000 mm\n"
         "Posun: X 1.000 mm, Y 2.000 mm\nOtočení: 0.00000°\nMěřítko: 0 ppm (X 0 ppm, Y 0 ppm)\n"
         "Zbytkové chyby: 1: 0.000 mm; 2: 0.000 mm; 3: 0.000 mm\n",
         "",
         Cesta(QStringLiteral("f3.mer")),
         "T1\nX100Y200\nX1100Y200\nX100Y1200\nM30\n"},
        {"fit refuses a scale 1 % off, where the dialog warns",
         {QStringLiteral("fit"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("f4.mer")), QStringLiteral("--ref"), QStringLiteral("0,0=0,0"),
          QStringLiteral("--ref"), QStringLiteral("10,0=10.1,0")},
         2,
         "~Měřítko: 10000 ppm (X 10000 ppm, Y 10000 ppm)\n",
         "výstup nebyl zapsán",
         Cesta(QStringLiteral("f4.mer")),
         "<none>"},
        {"fit on the same hole twice",
         {QStringLiteral("fit"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("f5.mer")), QStringLiteral("--ref"), QStringLiteral("0,0=0,0"),
          QStringLiteral("--ref"), QStringLiteral("0.2,0=10,0")},
         2,
         "",
         "tentýž bod",
         Cesta(QStringLiteral("f5.mer")),
         "<none>"},
        {"fit with a reference that is no pair of points",
         {QStringLiteral("fit"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("f6.mer")), QStringLiteral("--ref"), QStringLiteral("0,0"),
          QStringLiteral("--ref"), QStringLiteral("10,0=10,0")},
         2,
         "",
         "nemá tvar X,Y=MX,MY",
         Cesta(QStringLiteral("f6.mer")),
         "<none>"},
        {"fit with one reference",
         {QStringLiteral("fit"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("f7.mer")), QStringLiteral("--ref"), QStringLiteral("0,0=1,1")},
         2,
         "",
         "dva až čtyři referenční otvory",
         Cesta(QStringLiteral("f7.mer")),
         "<none>"},
        {"pins on the vertical axis through the centre, a new drill's run",
         {QStringLiteral("pins"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("k.mer")), QStringLiteral("--axis"), QStringLiteral("x"),
          QStringLiteral("--distance"), QStringLiteral("5"), QStringLiteral("--drill"), QStringLiteral("7")},
         0,
         "Kolíky T7: X 5.00 mm, Y -5.00 mm; X 5.00 mm, Y 15.00 mm\n",
         "",
         Cesta(QStringLiteral("k.mer")),
         "T1\nX0Y0\nX1000Y0\nX0Y1000\nT7\nX500Y-500\nX500Y1500\nM30\n"},
        {"pins on the horizontal axis at a position, joining the last run's drill",
         {QStringLiteral("pins"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("k2.mer")), QStringLiteral("--axis"), QStringLiteral("y"),
          QStringLiteral("--at"), QStringLiteral("2"), QStringLiteral("--distance"), QStringLiteral("3"),
          QStringLiteral("--drill"), QStringLiteral("1")},
         0,
         "Kolíky T1: X -3.00 mm, Y 2.00 mm; X 13.00 mm, Y 2.00 mm\n",
         "",
         Cesta(QStringLiteral("k2.mer")),
         "T1\nX0Y0\nX1000Y0\nX0Y1000\nX-300Y200\nX1300Y200\nM30\n"},
        {"pins with drill 0",
         {QStringLiteral("pins"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("k3.mer")), QStringLiteral("--axis"), QStringLiteral("x"),
          QStringLiteral("--distance"), QStringLiteral("5"), QStringLiteral("--drill"), QStringLiteral("0")},
         2,
         "",
         "Číslo vrtáku musí být od 1 do 255",
         Cesta(QStringLiteral("k3.mer")),
         "<none>"},
        {"pins on an axis that is neither",
         {QStringLiteral("pins"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("k4.mer")), QStringLiteral("--axis"), QStringLiteral("z"),
          QStringLiteral("--distance"), QStringLiteral("5"), QStringLiteral("--drill"), QStringLiteral("2")},
         2,
         "",
         "zadejte osu převrácení",
         Cesta(QStringLiteral("k4.mer")),
         "<none>"},
        {"pins without a distance",
         {QStringLiteral("pins"), Cesta(QStringLiteral("f.mer")), QStringLiteral("-o"),
          Cesta(QStringLiteral("k5.mer")), QStringLiteral("--axis"), QStringLiteral("x"),
          QStringLiteral("--drill"), QStringLiteral("2")},
         2,
         "",
         "Vzdálenost od desky musí být kladné číslo",
         Cesta(QStringLiteral("k5.mer")),
         "<none>"},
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
    OverPripady(pripady);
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

    // The rack's mapping: drill 2 has no diameter and stays as it is, drill 1 goes to slot 4.
    Soubor(QStringLiteral("zasobnik.txt"), "0.5 9\n1.05 4\n");
    Soubor(QStringLiteral("jen1.dri"), "T01 1.0 mm\n");
    const TBeh zasobnik =
        Spust({QStringLiteral("info"), QStringLiteral("--json"), Cesta(QStringLiteral("deska.mer")),
               QStringLiteral("--dri"), Cesta(QStringLiteral("jen1.dri")), QStringLiteral("--rack"),
               Cesta(QStringLiteral("zasobnik.txt"))});
    ASSERT_EQ(zasobnik.kod, 0) << zasobnik.err;
    const QJsonObject z = QJsonDocument::fromJson(QByteArray::fromStdString(zasobnik.out), &chyba).object();
    ASSERT_EQ(chyba.error, QJsonParseError::NoError) << zasobnik.out;
    EXPECT_EQ(z[QStringLiteral("holes")].toInt(), 3);
    const QJsonObject rack = z[QStringLiteral("rack")].toObject();
    EXPECT_EQ(rack[QStringLiteral("flagged")].toInt(), 1);
    EXPECT_EQ(rack[QStringLiteral("tool_changes_before")].toInt(), 2);
    EXPECT_EQ(rack[QStringLiteral("tool_changes_after")].toInt(), 2);
    const QJsonArray prirazeni = rack[QStringLiteral("drills")].toArray();
    ASSERT_EQ(prirazeni.size(), 2);
    const QJsonObject v1 = prirazeni[0].toObject(), v2 = prirazeni[1].toObject();
    EXPECT_EQ(v1[QStringLiteral("drill")].toInt(), 1);
    EXPECT_DOUBLE_EQ(v1[QStringLiteral("bit_mm")].toDouble(), 1.05);
    EXPECT_EQ(v1[QStringLiteral("slot")].toInt(), 4);
    EXPECT_DOUBLE_EQ(v1[QStringLiteral("difference_mm")].toDouble(), 0.05);
    EXPECT_EQ(v1[QStringLiteral("new_drill")].toInt(), 4);
    EXPECT_EQ(v1[QStringLiteral("holes")].toInt(), 2);
    EXPECT_FALSE(v1[QStringLiteral("flagged")].toBool());
    EXPECT_TRUE(v2[QStringLiteral("flagged")].toBool());
    EXPECT_TRUE(v2[QStringLiteral("bit_mm")].isNull());
    EXPECT_TRUE(v2[QStringLiteral("diameter_mm")].isNull());
    EXPECT_EQ(v2[QStringLiteral("new_drill")].toInt(), 2);
}

TEST_F(CliTest, RackLogAddsAJobsHitsOnce) {
    // Four holes: three for the 0.8 mm bit in slot 5, one hit short of its limit, one for the 1.2 mm bit.
    Soubor(QStringLiteral("rack.mer"), "T1\nX0Y0\nT2\nX100Y0\nT3\nX200Y0\nT1\nX300Y0\n");
    Soubor(QStringLiteral("rack.DRI"), "T01 0.79 mm\nT02 0.813 mm\nT03 1.2 mm\n");
    const QString zasobnik =
        Soubor(QStringLiteral("z.txt"), "# dílna\n0.8 5 hits=999 limit=1000 # karbid\n\n1,2\n");
    const QString puvodni = Soubor(QStringLiteral("z0.txt"), Obsah(zasobnik));

    // The job as order --rack writes it, diameters included: the split's T2 is the same job.
    const TBeh order =
        Spust({QStringLiteral("order"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"), puvodni,
               QStringLiteral("-o"), Cesta(QStringLiteral("prace.drl"))});
    ASSERT_EQ(order.kod, 0) << order.err;

    // Before: info gives per bit the job's hits, the count before and after, the limit.
    const TBeh info = Spust({QStringLiteral("info"), QStringLiteral("--json"),
                             Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"), zasobnik});
    ASSERT_EQ(info.kod, 0) << info.err;
    QJsonParseError chyba;
    const QJsonObject rack = QJsonDocument::fromJson(QByteArray::fromStdString(info.out), &chyba)
                                 .object()[QStringLiteral("rack")]
                                 .toObject();
    ASSERT_EQ(chyba.error, QJsonParseError::NoError) << info.out;
    EXPECT_EQ(rack[QStringLiteral("material")].toString(), QStringLiteral("FR4"));
    EXPECT_EQ(rack[QStringLiteral("added_tool_changes")].toInt(), 1);
    EXPECT_EQ(rack[QStringLiteral("tool_changes_after")].toInt(), 3);
    const QJsonArray bity = rack[QStringLiteral("bits")].toArray();
    ASSERT_EQ(bity.size(), 2);
    const QJsonObject b0 = bity[0].toObject(), b1 = bity[1].toObject();
    EXPECT_DOUBLE_EQ(b0[QStringLiteral("bit_mm")].toDouble(), 0.8);
    EXPECT_EQ(b0[QStringLiteral("slot")].toInt(), 5);
    EXPECT_EQ(b0[QStringLiteral("holes")].toInt(), 3);
    EXPECT_EQ(b0[QStringLiteral("hits_before")].toInt(), 999);
    EXPECT_EQ(b0[QStringLiteral("hits_after")].toInt(), 2);
    EXPECT_EQ(b0[QStringLiteral("limit")].toInt(), 1000);
    EXPECT_TRUE(b0[QStringLiteral("limit_reached")].toBool());
    EXPECT_EQ(b0[QStringLiteral("fresh_bits")].toInt(), 1);
    EXPECT_FALSE(b0[QStringLiteral("spare")].toBool());
    EXPECT_TRUE(b1[QStringLiteral("slot")].isNull());
    EXPECT_EQ(b1[QStringLiteral("hits_after")].toInt(), 1);
    EXPECT_EQ(b1[QStringLiteral("limit")].toInt(), 1500);
    EXPECT_FALSE(b1[QStringLiteral("limit_reached")].toBool());
    EXPECT_EQ(rack[QStringLiteral("wear_changes")].toArray().at(0).toString(),
              QStringLiteral("T5 0,8 mm: po 1 otvoru výměna za nový vrták, dál jako T2 (limit 1000 zásahů)"));

    // Logged: the counts as the plan leaves them, the comments and the file's line ends kept.
    const TBeh zapis = Spust(
        {QStringLiteral("rack-log"), Cesta(QStringLiteral("prace.drl")), QStringLiteral("--rack"), zasobnik});
    ASSERT_EQ(zapis.kod, 0) << zapis.err;
    EXPECT_NE(
        zapis.out.find("T5 0,8 mm: 3 otvory, zásahy 999 → 2, limit 1000, 1 nový vrták (limit dosažen)\n"),
        std::string::npos)
        << zapis.out;
    TZasobnik z;
    TZapsanePrace prace;
    ASSERT_EQ(NactiZasobnik(zasobnik, z, &prace), QString());
    ASSERT_EQ(prace.size(), 1u);
    EXPECT_EQ(Obsah(zasobnik),
              "# dílna\n0.8 5 hits=2 limit=1000 # karbid\n\n1.2 hits=1\n# Zapsané vyvrtané práce\njob=" +
                  prace[0] + "\n");
    EXPECT_NE(zapis.out.find("(job=" + prace[0] + ")"), std::string::npos) << zapis.out;

    // Once per job: the design it came from is the same job, refused, the file as it was.
    const std::string po = Obsah(zasobnik);
    for (const QString& vstup : {Cesta(QStringLiteral("prace.drl")), Cesta(QStringLiteral("rack.mer"))}) {
        const TBeh znovu = Spust({QStringLiteral("rack-log"), vstup, QStringLiteral("--rack"), zasobnik});
        EXPECT_EQ(znovu.kod, 2);
        EXPECT_NE(znovu.err.find("Tato práce už je v zásobníku zapsána (job=" + prace[0] + ")"),
                  std::string::npos)
            << znovu.err;
        EXPECT_NE(znovu.err.find("volba --again"), std::string::npos) << znovu.err;
        EXPECT_EQ(Obsah(zasobnik), po);
    }
    // The same board drilled once more, said so.
    const TBeh opet = Spust({QStringLiteral("rack-log"), Cesta(QStringLiteral("rack.mer")),
                             QStringLiteral("--rack"), zasobnik, QStringLiteral("--again")});
    ASSERT_EQ(opet.kod, 0) << opet.err;
    ASSERT_EQ(NactiZasobnik(zasobnik, z, &prace), QString());
    EXPECT_EQ(z[0].Zasahu, 5);
    EXPECT_EQ(z[1].Zasahu, 2);
    EXPECT_EQ(prace.size(), 1u);

    // Refusals: no --rack, a bad rack line.
    const TBeh bez = Spust({QStringLiteral("rack-log"), Cesta(QStringLiteral("rack.mer"))});
    EXPECT_EQ(bez.kod, 2);
    EXPECT_NE(bez.err.find("chybí volba --rack SOUBOR"), std::string::npos) << bez.err;
    const QString spatny = Soubor(QStringLiteral("spatny.txt"), "0.8 5 limit=0\n");
    const TBeh vadny = Spust(
        {QStringLiteral("rack-log"), Cesta(QStringLiteral("rack.mer")), QStringLiteral("--rack"), spatny});
    EXPECT_EQ(vadny.kod, 2);
    EXPECT_NE(vadny.err.find("Řádek 1: limit zásahů nesmí být 0."), std::string::npos) << vadny.err;
    EXPECT_EQ(Obsah(spatny), "0.8 5 limit=0\n");
}

// The windows and the command line plan a job against a worn rack alike (one core function): the
// same table, the same changes; and log it alike.
TEST_F(CliTest, RackPlanAndLogAreTheWindows) {
    const QString zasobnik =
        Soubor(QStringLiteral("dilna.txt"), "0.8 1 hits=1490\n1.0 2 limit=10 hits=3\n0.4 3 hits=950\n"
                                            "0.7 4\n1.2 5\n3.2 6\n0.8 9 hits=20 limit=30\n");
    const QString kopie = Soubor(QStringLiteral("dilna2.txt"), Obsah(zasobnik));
    TZasobnikVrtakuForm* z = ZasobnikVrtakuForm;
    ASSERT_EQ(NactiZasobnik(zasobnik, z->Zasobnik, &z->Prace), QString());
    z->Pravidlo = {};
    z->Limity = {};
    Otevri(Example(QStringLiteral("zasobnik.mer")));
    DialogSeam::Reset();
    DialogSeam::PushResult(mrOk);
    DirkomatForm->Piaditvrtkyzezsobnku1->trigger();
    // As the window's save writes it: the file's head and line end kept.
    const std::string okna = TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
                                     TvarSouboru.Hlavicka, TvarSouboru.KonecRadku);
    ASSERT_FALSE(Zpravy().empty());
    const QString zpravaOken = Zpravy().back();

    const QString vystup = Cesta(QStringLiteral("planovana.mer"));
    const TBeh b = Spust({QStringLiteral("order"), Example(QStringLiteral("zasobnik.mer")),
                          QStringLiteral("--rack"), zasobnik, QStringLiteral("-o"), vystup});
    ASSERT_EQ(b.kod, 0) << b.err;
    EXPECT_EQ(PrvniRozdil(Obsah(vystup), okna), "");
    // Each change the windows name, the command line names too.
    const QStringList vymeny =
        zpravaOken.section(QStringLiteral("Výměny opotřebených vrtáků:\n"), 1).split(QLatin1Char('\n'));
    ASSERT_GE(vymeny.size(), 3) << zpravaOken.toStdString();
    for (const QString& v : vymeny)
        EXPECT_NE(b.out.find(v.toStdString() + "\n"), std::string::npos) << v.toStdString() << "\n" << b.out;

    // Logged by both: the same counts and the same job.
    DialogSeam::Reset();
    DirkomatForm->Zapsatvyvrtanouprci1->trigger();
    const TBeh log = Spust({QStringLiteral("rack-log"), Example(QStringLiteral("zasobnik.mer")),
                            QStringLiteral("--rack"), kopie});
    ASSERT_EQ(log.kod, 0) << log.err;
    TZasobnik zCli;
    TZapsanePrace praceCli;
    ASSERT_EQ(NactiZasobnik(kopie, zCli, &praceCli), QString());
    EXPECT_EQ(zCli, z->Zasobnik);
    EXPECT_EQ(praceCli, z->Prace);
    z->Zasobnik.clear();
    z->Prace.clear();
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
            // As the window's save writes it: the file's head and line end kept.
            const std::string okna = TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
                                             TvarSouboru.Hlavicka, TvarSouboru.KonecRadku);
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

TEST_F(CliTest, SlotsCountedConvertedAndTheirRidgeSet) {
    // One G85 slot of a 0.8 mm bit, 2 mm long, and a hole.
    Soubor(QStringLiteral("drazka.drl"),
           "M48\nMETRIC\nT1C0.8\n%\nT1\nX1.0Y1.0\nX10.0Y5.0G85X12.0Y5.0\nM30\n");
    const QString drl = Cesta(QStringLiteral("drazka.drl"));
    const long long zasahu = PocetZasahuDrazky(2.0, 0.8, VychoziHrebenDrazky);

    const TBeh info = Spust({QStringLiteral("info"), drl, QStringLiteral("--json")});
    ASSERT_EQ(info.kod, 0) << info.err;
    const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object();
    EXPECT_EQ(j.value(QStringLiteral("holes")).toInt(), 1 + zasahu);
    EXPECT_EQ(j.value(QStringLiteral("slots")).toInt(), 1);
    EXPECT_EQ(j.value(QStringLiteral("slot_holes")).toInt(), zasahu);
    const TBeh text = Spust({QStringLiteral("info"), drl});
    EXPECT_NE(text.out.find("Počet drážek : 1 (vyvrtány jako " + std::to_string(zasahu) + " otvorů)"),
              std::string::npos)
        << text.out;

    // A deeper ridge: fewer hits.
    const TBeh hrubsi = Spust({QStringLiteral("info"), drl, QStringLiteral("--json"),
                               QStringLiteral("--slot-cusp"), QStringLiteral("0,1")});
    ASSERT_EQ(hrubsi.kod, 0) << hrubsi.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(hrubsi.out))
                  .object()
                  .value(QStringLiteral("slot_holes"))
                  .toInt(),
              PocetZasahuDrazky(2.0, 0.8, 0.1));
    for (const char* spatne : {"0", "-1", "1e400", "x", "0.6"}) {
        const TBeh b =
            Spust({QStringLiteral("info"), drl, QStringLiteral("--slot-cusp"), QString::fromLatin1(spatne)});
        EXPECT_EQ(b.kod, 2) << spatne;
        EXPECT_NE(b.err.find("--slot-cusp"), std::string::npos) << b.err;
    }

    // Sorted and converted to Excellon, the slot is written back as a slot; to .mer, as its hits.
    const QString vystup = Cesta(QStringLiteral("vystup.drl"));
    const TBeh order =
        Spust({QStringLiteral("order"), drl, QStringLiteral("-o"), vystup, QStringLiteral("--nearest")});
    ASSERT_EQ(order.kod, 0) << order.err;
    QFile f(vystup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string obsah = f.readAll().toStdString();
    EXPECT_NE(obsah.find("X10.00Y5.00G85X12.00Y5.00"), std::string::npos) << obsah;
    const TBeh mer =
        Spust({QStringLiteral("convert"), drl, QStringLiteral("-o"), Cesta(QStringLiteral("hity.mer"))});
    ASSERT_EQ(mer.kod, 0) << mer.err;
    const TBeh infoMer =
        Spust({QStringLiteral("info"), Cesta(QStringLiteral("hity.mer")), QStringLiteral("--json")});
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(infoMer.out))
                  .object()
                  .value(QStringLiteral("holes"))
                  .toInt(),
              1 + zasahu);
}

// The coordinate format of Excellon files that leave it open, on files in the styles of their
// writers: decided as the import decides it (the same holes as the window), said by info, taken
// from --format, and refused where a guess could as well be another reading.
TEST_F(CliTest, ExcellonFormatFromAllTheEvidence) {
    auto priklad = [](const char* jmeno) {
        return QStringLiteral(DIRKOMAT_TEST_DATA "/excellon/") + QLatin1String(jmeno);
    };
    struct Pripad {
        const char* soubor;
        QStringList volby;
        const char* zdroj; // "source" of the JSON
        const char* jednotky;
        const char* volba;    // the format as --format names it
        std::string velikost; // the board's size in X, mm
        std::string radek;    // the text output's line of the format
    };
    const std::vector<Pripad> pripady = {
        {"eagle-2.5.drl",
         {},
         "guessed",
         "inch",
         "inch,tz,2.5",
         "25.40",
         "Formát souřadnic : palce, TZ, 2:5 – odhadnut podle věrohodnosti (--format inch,tz,2.5)\n"},
        {"allegro-mm.drl",
         {},
         "inferred",
         "mm",
         "mm,tz,3.3",
         "65.00",
         "Formát souřadnic : milimetry, s desetinnou tečkou – doplněn podle komentářů souboru (--format "
         "mm,tz,3.3)\n"},
        {"allegro-mm-nuly.drl", {}, "guessed", "mm", "mm,lz,3.3", "65.00", "(--format mm,lz,3.3)\n"},
        {"kicad-format.drl",
         {},
         "inferred",
         "mm",
         "mm,tz,3.3",
         "27.00",
         "Formát souřadnic : milimetry, TZ, 3:3 – doplněn podle komentářů souboru (--format mm,tz,3.3)\n"},
        {"nejasny.drl",
         {QStringLiteral("--format"), QStringLiteral("MM,TZ,3:3")},
         "option",
         "mm",
         "mm,tz,3.3",
         "5.00",
         "Formát souřadnic : milimetry, TZ, 3:3 – zadán volbou --format (--format mm,tz,3.3)\n"},
        {"nejasny.drl",
         {QStringLiteral("--format=inch,lz,2.4")},
         "option",
         "inch",
         "inch,lz,2.4",
         "1270.00",
         "– zadán volbou --format"},
        // What the file states stands: inches; the option's zeros, and the usual digits of inches
        // since the option names those of millimetres.
        {"eagle-2.5.drl",
         {QStringLiteral("--format=mm,tz,3.3")},
         "option",
         "inch",
         "inch,tz,2.4",
         "254.00",
         "Formát souřadnic : palce, TZ, 2:4 – zadán volbou --format"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::string(p.soubor) + " " + p.volby.join(QLatin1Char(' ')).toStdString());
        const QString soubor = priklad(p.soubor);
        const TBeh json =
            Spust(QStringList{QStringLiteral("info"), soubor, QStringLiteral("--json")} + p.volby);
        ASSERT_EQ(json.kod, 0) << json.err;
        QJsonParseError chyba;
        const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &chyba).object();
        ASSERT_EQ(chyba.error, QJsonParseError::NoError) << json.out;
        const QJsonObject f = j[QStringLiteral("coordinate_format")].toObject();
        EXPECT_EQ(f[QStringLiteral("source")].toString().toStdString(), p.zdroj);
        EXPECT_EQ(f[QStringLiteral("units")].toString().toStdString(), p.jednotky);
        EXPECT_EQ(f[QStringLiteral("option")].toString().toStdString(), p.volba);
        EXPECT_NE(json.out.find("\"size_x\": " + p.velikost + ","), std::string::npos) << json.out;

        const TBeh text = Spust(QStringList{QStringLiteral("info"), soubor} + p.volby);
        ASSERT_EQ(text.kod, 0) << text.err;
        EXPECT_NE(text.out.find(p.radek), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("Maximální rozměr v ose X : " + p.velikost + " mm\n"), std::string::npos);

        // The format named reads the file to the same holes, and so does the window's import.
        const QString mer = Cesta(QStringLiteral("vystup.mer")), znovu = Cesta(QStringLiteral("znovu.mer"));
        QFile::remove(mer);
        QFile::remove(znovu);
        const TBeh prevod =
            Spust(QStringList{QStringLiteral("convert"), soubor, QStringLiteral("-o"), mer} + p.volby);
        ASSERT_EQ(prevod.kod, 0) << prevod.err;
        const TBeh podleVolby = Spust({QStringLiteral("convert"), soubor, QStringLiteral("-o"), znovu,
                                       QStringLiteral("--format"), QString::fromLatin1(p.volba)});
        ASSERT_EQ(podleVolby.kod, 0) << podleVolby.err;
        EXPECT_EQ(Obsah(znovu), Obsah(mer));
        if (p.volby.isEmpty()) {
            DialogSeam::Reset();
            DialogSeam::PushResult(mrOk); // the format preview, when a part was guessed
            DirkomatForm->ImportujExcellon(soubor);
            EXPECT_EQ(TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru), Obsah(mer));
        }
    }
}

// Where two readings are nearly as plausible, every subcommand that reads the file stops before
// writing anything and lists the readings with their boards; --format lets it through. A value of
// --format that is no format stops the command; on a .mer file the option is refused.
TEST_F(CliTest, AGuessThatCouldBeAnotherReadingIsRefused) {
    const QString nejasny = QStringLiteral(DIRKOMAT_TEST_DATA "/excellon/nejasny.drl");
    const QString vystup = Cesta(QStringLiteral("vystup.mer"));
    const std::vector<QStringList> prikazy = {
        {QStringLiteral("info")},
        {QStringLiteral("info"), QStringLiteral("--json")},
        {QStringLiteral("convert"), QStringLiteral("-o"), vystup},
        {QStringLiteral("order"), QStringLiteral("--sort"), QStringLiteral("-o"), vystup},
        {QStringLiteral("check"), QStringLiteral("--gap"), QStringLiteral("0.2")},
        {QStringLiteral("panel"), QStringLiteral("--rows"), QStringLiteral("2"), QStringLiteral("--cols"),
         QStringLiteral("1"), QStringLiteral("-o"), vystup},
        {QStringLiteral("fit"), QStringLiteral("--ref"), QStringLiteral("2.54,-2.54=2.54,-2.54"),
         QStringLiteral("--ref"), QStringLiteral("15.24,-2.54=15.24,-2.54"), QStringLiteral("-o"), vystup},
        {QStringLiteral("pins"), QStringLiteral("--axis"), QStringLiteral("x"), QStringLiteral("--distance"),
         QStringLiteral("5"), QStringLiteral("--drill"), QStringLiteral("9"), QStringLiteral("-o"), vystup},
    };
    for (const QStringList& prikaz : prikazy) {
        SCOPED_TRACE(prikaz.join(QLatin1Char(' ')).toStdString());
        QStringList argumenty = prikaz;
        argumenty.insert(1, nejasny);
        const TBeh b = Spust(argumenty);
        EXPECT_EQ(b.kod, 2);
        EXPECT_EQ(b.out, "");
        for (const char* cast :
             {"neuvádí úplný formát souřadnic a odhad není spolehlivý: dvě nejvěrohodnější čtení "
              "jsou téměř stejně věrohodná (3.00 a 3.00).\nNic nebylo zapsáno. Zadejte formát "
              "volbou --format JEDNOTKY,NULY,ČÍSLICE.",
              "\n  --format inch,tz,2.4   deska 12.70 × 0.00 mm, 11 otvorů, věrohodnost 3.00\n"
              "  --format mm,tz,3.3     deska 5.00 × 0.00 mm, 11 otvorů, věrohodnost 3.00\n",
              "… a další méně věrohodná čtení: 1\n"})
            EXPECT_NE(b.err.find(cast), std::string::npos) << b.err;
        EXPECT_FALSE(QFileInfo::exists(vystup));
        const TBeh s =
            Spust(argumenty + QStringList{QStringLiteral("--format"), QStringLiteral("inch,tz,2.4")});
        EXPECT_EQ(s.err.find("odhad není spolehlivý"), std::string::npos) << s.err;
        // The check stops on the missing diameters instead, as on any file without them.
        EXPECT_EQ(s.kod, prikaz[0] == QLatin1String("check") ? 2 : 0) << s.err;
        QFile::remove(vystup);
    }

    const QString mer = Soubor(QStringLiteral("deska.mer"), kDeska);
    for (const char* spatny :
         {"inch,lz", "cm,lz,2.4", "inch,xz,2.4", "inch,lz,25", "inch,lz,0.0", "inch,lz,2.4,x", ""}) {
        SCOPED_TRACE(spatny);
        for (const QString& soubor : {nejasny, mer}) {
            const TBeh b = Spust({QStringLiteral("convert"), soubor, QStringLiteral("-o"), vystup,
                                  QStringLiteral("--format"), QString::fromLatin1(spatny)});
            EXPECT_EQ(b.kod, 2);
            EXPECT_NE(b.err.find("nemá tvar JEDNOTKY,NULY,ČÍSLICE"), std::string::npos) << b.err;
            EXPECT_FALSE(QFileInfo::exists(vystup));
        }
    }
    // A .mer has one format: a format given for it would be ignored, so it is refused.
    for (const QStringList& prikaz :
         {QStringList{QStringLiteral("convert"), mer, QStringLiteral("-o"), vystup},
          QStringList{QStringLiteral("info"), mer},
          QStringList{QStringLiteral("check"), mer, QStringLiteral("--gap"), QStringLiteral("0.2")}}) {
        SCOPED_TRACE(prikaz.join(QLatin1Char(' ')).toStdString());
        const TBeh zMer =
            Spust(prikaz + QStringList{QStringLiteral("--format"), QStringLiteral("mm,tz,3.3")});
        EXPECT_EQ(zMer.kod, 2);
        EXPECT_EQ(zMer.out, "");
        EXPECT_EQ(zMer.err, "Volba --format platí jen pro soubory Excellon a soubor „" + mer.toStdString() +
                                "“ se čte jako soubor .mer, jehož souřadnice jsou vždy v setinách milimetru. "
                                "Vynechte volbu --format.\n");
        EXPECT_FALSE(QFileInfo::exists(vystup));
    }

    for (const char* prikaz : {"info", "convert", "order", "check", "panel", "fit", "pins", "rack-log"}) {
        const TBeh b = Spust({QString::fromLatin1(prikaz), QStringLiteral("--help")});
        EXPECT_NE(b.out.find("    --format JEDNOTKY,NULY,ČÍSLICE  formát souřadnic souboru Excellon"),
                  std::string::npos)
            << prikaz << "\n"
            << b.out;
    }
    EXPECT_NE(Spust({QStringLiteral("--help")}).out.find("--format inch,lz,2.5"), std::string::npos);
}

// What a user ran into with the commands of the last round: a renumbered board's stale diameters
// file, a fit that hid its bad check hole, silent overflow, tool numbers above 255, a head lost
// when writing over the input, numbers beyond range, and the JSON's and help's loose ends.
TEST_F(CliTest, FaultsFoundByUsers) {
    Soubor(QStringLiteral("b.mer"), "T1\nX0Y0\nT2\nX100Y0\n");
    Soubor(QStringLiteral("b.DRI"), "T01 0.30 mm\nT02 0.79 mm\n");
    Soubor(QStringLiteral("z.txt"), "0.8 4\n0.3 2\n");
    Soubor(QStringLiteral("c.mer"), "T1\nX0Y0\n");
    Soubor(QStringLiteral("c2.DRI"), "T01 1.0 mm\n");
    Soubor(QStringLiteral("prazdne.dri"), "\n");
    Soubor(QStringLiteral("hlava.mer"), "; Dirkomat hlavicka\n% komentar\nT1\nX1000Y0\nX100Y0\n");
    // A square of 10 mm: three holes to fit on, the fourth to check.
    Soubor(QStringLiteral("f4.mer"), "T1\nX0Y0\nX1000Y0\nX0Y1000\nX1000Y1000\n");
    Soubor(QStringLiteral("okraj.mer"), "T1\nX0Y0\nX2147480000Y0\nX2147483000Y0\n");
    Soubor(QStringLiteral("okrajy.mer"), "T1\nX0Y-2147483000\nX0Y-2147482000\n");
    Soubor(QStringLiteral("t257.mer"), "T257\nX0Y0\nT1\nX100Y0\n");
    Soubor(QStringLiteral("ymin.mer"), "T1\nX0Y-2147483648\n");
    Soubor(QStringLiteral("neserazena.mer"), "T2\nX1Y0\nT1\nX2Y0\nT2\nX3Y0\n");
    Soubor(QStringLiteral("absurdni.ini"), "[vrtacka]\ncas_vymeny = 1e9\n");
    const auto C = [this](const char* jmeno) { return Cesta(QString::fromUtf8(jmeno)); };
    const QString o = QStringLiteral("-o");
    OverPripady({
        {"order -o IN --rack renumbers the drills and rewrites the companion that no longer matches",
         {QStringLiteral("order"), C("b.mer"), o, C("b.mer"), QStringLiteral("--rack"), C("z.txt")},
         0,
         "*",
         "Soubor průměrů „" + C("b.DRI").toStdString() + "“ přepsán",
         C("b.DRI"),
         "T02 0.30000 mm\r\nT04 0.80000 mm\r\n"},
        {"... and the next info shows the bits' diameters",
         {QStringLiteral("info"), C("b.mer")},
         0,
         "~T 2\t0.30000 mm\t1\nT 4\t0.80000 mm\t1\n",
         "",
         C("b.mer"),
         "T2\nX0Y0\nT4\nX100Y0\nM30\n"},
        {"a companion that cannot be made to match: nothing is written",
         {QStringLiteral("convert"), C("c.mer"), QStringLiteral("--dri"), C("prazdne.dri"), o, C("c2.mer")},
         2,
         "",
         "Nic nebylo zapsáno",
         C("c2.mer"),
         "<none>"},
        {"order -o IN keeps the head and comment lines and the line end",
         {QStringLiteral("order"), C("hlava.mer"), o, C("hlava.mer"), QStringLiteral("--nearest")},
         0,
         "*",
         "",
         C("hlava.mer"),
         "; Dirkomat hlavicka\n% komentar\nT1\nX100Y0\nX1000Y0\nM30\n"},
        {"fit on four: a check hole off by 0.1 mm is named and nothing is written",
         {QStringLiteral("fit"), C("f4.mer"), o, C("f4a.mer"), QStringLiteral("--ref=0,0=1,2"),
          QStringLiteral("--ref=10,0=11,2"), QStringLiteral("--ref=0,10=1,12"),
          QStringLiteral("--ref=10,10=11.1,12")},
         2,
         "~Zbytkové chyby: 1: 0.000 mm; 2: 0.000 mm; 3: 0.000 mm; 4 (kontrolní): 0.100 mm\n",
         "Kontrolní otvor 4 je 0.100 mm od své naměřené polohy, více než 0.050 mm",
         C("f4a.mer"),
         "<none>"},
        {"fit on four within a wider tolerance: the three fitted holes exactly where measured",
         {QStringLiteral("fit"), C("f4.mer"), o, C("f4b.mer"), QStringLiteral("--ref=0,0=1,2"),
          QStringLiteral("--ref=10,0=11,2"), QStringLiteral("--ref=0,10=1,12"),
          QStringLiteral("--ref=10,10=11.1,12"), QStringLiteral("--tolerance=0,2")},
         0,
         "*",
         "",
         C("f4b.mer"),
         "T1\nX100Y200\nX1100Y200\nX100Y1200\nX1100Y1200\nM30\n"},
        {"panel beyond the right edge of the range",
         {QStringLiteral("panel"), C("okraj.mer"), o, C("p1.mer"), QStringLiteral("--rows=1"),
          QStringLiteral("--cols=2"), QStringLiteral("--step-x=10")},
         2,
         "",
         "mimo rozsah souřadnic vrtačky",
         C("p1.mer"),
         "<none>"},
        {"panel beyond the lower edge, where a copy would flip to the top",
         {QStringLiteral("panel"), C("okrajy.mer"), o, C("p2.mer"), QStringLiteral("--rows=2"),
          QStringLiteral("--cols=1"), QStringLiteral("--step-y=-10")},
         2,
         "",
         "mimo rozsah souřadnic vrtačky",
         C("p2.mer"),
         "<none>"},
        {"fit that moves a hole beyond the range",
         {QStringLiteral("fit"), C("okraj.mer"), o, C("f5.mer"), QStringLiteral("--ref=0,0=10,0"),
          QStringLiteral("--ref=21474800,0=21474810,0")},
         2,
         "*",
         "Lícování by otvory posunulo mimo rozsah",
         C("f5.mer"),
         "<none>"},
        {"a tool number above 255 is named with the drill it became",
         {QStringLiteral("info"), C("t257.mer")},
         0,
         "~Upozornění : Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T1.\n",
         "",
         {},
         {}},
        {"a gap of 1e400 is refused",
         {QStringLiteral("check"), C("c.mer"), QStringLiteral("--gap"), QStringLiteral("1e400")},
         2,
         "",
         "Mezera „1e400“ není číslo",
         {},
         {}},
        {"a reference of 1e400 is refused",
         {QStringLiteral("fit"), C("f4.mer"), o, C("f6.mer"), QStringLiteral("--ref=1e400,0=0,0"),
          QStringLiteral("--ref=10,0=10,0")},
         2,
         "",
         "nemá tvar X,Y=MX,MY",
         C("f6.mer"),
         "<none>"},
        {"a step of 1e400 is refused",
         {QStringLiteral("panel"), C("c.mer"), o, C("p3.mer"), QStringLiteral("--rows=1"),
          QStringLiteral("--cols=2"), QStringLiteral("--step-x=1e400")},
         2,
         "",
         "Krok musí být číslo",
         C("p3.mer"),
         "<none>"},
        {"Y-2147483648 has no stored value: refused",
         {QStringLiteral("info"), C("ymin.mer")},
         2,
         "",
         "Souřadnice Y-2147483648 je mimo rozsah",
         {},
         {}},
        {"a tool change of 10^9 s is refused with the field's range",
         {QStringLiteral("info"), C("c.mer"), QStringLiteral("--profile"), C("absurdni.ini")},
         2,
         "",
         "Hodnota „Čas výměny nástroje (s)“ musí být od 0 do 3600.",
         {},
         {}},
        {"drills that come back are not sorted, however many drill-list entries",
         {QStringLiteral("info"), C("neserazena.mer"), QStringLiteral("--json")},
         0,
         "~\"sorted\": false",
         "",
         {},
         {}},
        {"help on no command is an error",
         {QStringLiteral("help"), QStringLiteral("bogus")},
         2,
         "",
         "Neznámý příkaz „bogus“",
         {},
         {}},
    });

    // The diameters file is named by its absolute path in JSON as in the text, however the board was named.
    const TBeh json =
        Spust({QStringLiteral("info"), QStringLiteral("b.mer"), QStringLiteral("--json")}, m_dir.path());
    ASSERT_EQ(json.kod, 0) << json.err;
    const QJsonObject o2 = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(o2.value(QStringLiteral("diameters_from")).toString(), C("b.DRI"));
    const TBeh text = Spust({QStringLiteral("info"), QStringLiteral("b.mer")}, m_dir.path());
    EXPECT_NE(text.out.find("Průměry vrtáků : " + C("b.DRI").toStdString() + "\n"), std::string::npos)
        << text.out;
}

// The copper check: its rows and exit status on the fixture boards, the same rows as the core's
// check on the same data, what it refuses, and a misread drill file put back on its pads.
TEST_F(CliTest, CopperCheckAndAlignment) {
    auto G = [](const char* jmeno) {
        return QStringLiteral(DIRKOMAT_TEST_DATA "/gerber/") + QLatin1String(jmeno);
    };
    const QString kicad = G("kicad-PTH.drl"), horni = G("kicad-F_Cu.gbr"), dolni = G("kicad-B_Cu.gbr");
    auto K = [](const char* jmeno) {
        return QStringLiteral(DIRKOMAT_TEST_DATA "/kicad6/") + QLatin1String(jmeno);
    };
    const QString copper = QStringLiteral("copper"), gerber = QStringLiteral("--gerber");
    std::vector<Pripad> pripady = {
        {"two layers: J1 pin 3 has no hole on either",
         {copper, kicad, gerber, horni, gerber, dolni},
         1,
         "druh\tvrstva\totvor\tX\tY\tT\tmezikruží\tk mědi\n"
         "ploška bez otvoru\tkicad-F_Cu.gbr\t-\t15.24\t-30.48\t-\t-\t-\n"
         "ploška bez otvoru\tkicad-B_Cu.gbr\t-\t15.24\t-30.48\t-\t-\t-\n",
         "Otvorů: 14, na ploškách: 14 (100.0 %), vad: 2",
         {},
         {}},
        {"the bottom side only",
         {copper, kicad, gerber, horni, gerber, dolni, QStringLiteral("--side"), QStringLiteral("bottom")},
         1,
         "druh\tvrstva\totvor\tX\tY\tT\tmezikruží\tk mědi\n"
         "ploška bez otvoru\tkicad-B_Cu.gbr\t-\t15.24\t-30.48\t-\t-\t-\n",
         "vad: 1",
         {},
         {}},
        {"a ring minimum above U1 pin 5's 0.3 mm",
         {copper, kicad, gerber, horni, QStringLiteral("--min-ring"), QStringLiteral("0.35")},
         1,
         "~malé mezikruží\tkicad-F_Cu.gbr\t9\t38.20\t-17.48\t2\t0.300 mm\t0.300 mm\n",
         "vad: 4",
         {},
         {}},
        {"the non-plated file says so itself: no fault",
         {copper, G("kicad-NPTH.drl"), gerber, horni},
         0,
         "druh\tvrstva\totvor\tX\tY\tT\tmezikruží\tk mědi\nneprokovený "
         "otvor\tkicad-F_Cu.gbr\t1\t50.80\t-5.08\t1\t-\t-\n",
         "vad: 0",
         {},
         {}},
        {"the same holes taken as plated",
         {copper, G("kicad-NPTH.drl"), gerber, horni, QStringLiteral("--plating"), QStringLiteral("plated")},
         1,
         "~mimo měď\tkicad-F_Cu.gbr\t1\t50.80\t-5.08\t1\t-\t-\n",
         "Většina otvorů míjí plošky",
         {},
         {}},
        {"Eagle: the stray hole",
         {copper, G("eagle.drd"), gerber, G("eagle.cmp"), gerber, G("eagle.sol")},
         1,
         "~mimo měď\teagle.sol\t16\t60.00\t30.00\t3\t-\t-\n",
         "zastaralý kód G54",
         {},
         {}},
        {"KiCad's one file of plated and non-plated holes: its mounting holes are non-plated",
         {copper, K("spolecny/deska.drl"), gerber, K("deska-F_Cu.gbr"), gerber, K("deska-B_Cu.gbr")},
         0,
         "druh\tvrstva\totvor\tX\tY\tT\tmezikruží\tk mědi\n"
         "neprokovený otvor\tdeska-F_Cu.gbr\t17\t4.00\t36.00\t5\t-\t-\n"
         "neprokovený otvor\tdeska-B_Cu.gbr\t17\t4.00\t36.00\t5\t-\t-\n"
         "neprokovený otvor\tdeska-F_Cu.gbr\t18\t4.00\t4.00\t5\t-\t-\n"
         "neprokovený otvor\tdeska-B_Cu.gbr\t18\t4.00\t4.00\t5\t-\t-\n"
         "neprokovený otvor\tdeska-F_Cu.gbr\t19\t56.00\t36.00\t5\t-\t-\n"
         "neprokovený otvor\tdeska-B_Cu.gbr\t19\t56.00\t36.00\t5\t-\t-\n"
         "neprokovený otvor\tdeska-F_Cu.gbr\t20\t56.00\t4.00\t5\t-\t-\n"
         "neprokovený otvor\tdeska-B_Cu.gbr\t20\t56.00\t4.00\t5\t-\t-\n",
         "Otvorů: 44, na ploškách: 40 (90.9 %), vad: 0",
         {},
         {}},
        {"no --gerber", {copper, kicad}, 2, "", "chybí volba --gerber", {}, {}},
        {"a ring that is no number",
         {copper, kicad, gerber, horni, QStringLiteral("--min-ring"), QStringLiteral("x")},
         2,
         "",
         "Nejmenší mezikruží „x“",
         {},
         {}},
        {"an unknown side",
         {copper, kicad, gerber, horni, QStringLiteral("--side"), QStringLiteral("left")},
         2,
         "",
         "Strana „left“",
         {},
         {}},
        {"--align without an output",
         {copper, kicad, gerber, horni, QStringLiteral("--align")},
         2,
         "",
         "--align potřebuje -o",
         {},
         {}},
        {"no copper of the side asked",
         {copper, kicad, gerber, dolni, QStringLiteral("--side"), QStringLiteral("top")},
         2,
         "",
         "není měděná vrstva",
         {},
         {}},
        {"a damaged Gerber file names its line",
         {copper, kicad, gerber, G("eagle.drd")},
         2,
         "",
         "nelze načíst: Soubor nelze načíst jako Gerber: řádek 1",
         {},
         {}},
        {"a Gerber file that is not there",
         {copper, kicad, gerber, G("neni.gbr")},
         2,
         "",
         "neexistuje",
         {},
         {}},
    };
    OverPripady(pripady);

    // The JSON rows are the core's rows on the same data.
    const TBeh json = Spust({copper, G("altium-Plated.TXT"), gerber, G("altium.GTL"), gerber, G("altium.GBL"),
                             QStringLiteral("--json")});
    EXPECT_EQ(json.kod, 1) << json.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    const TExcellonData d = NactiExcellonSoubor(G("altium-Plated.TXT"));
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    for (std::size_t i = 0; i < d.X.size(); ++i)
        X.push_back(d.X[i]), Y.push_back(d.Y[i]), T.push_back(d.T[i]);
    const TGerberVrstva a = NactiGerberSoubor(G("altium.GTL")), b = NactiGerberSoubor(G("altium.GBL"));
    TDataKontrolyMedi data;
    data.X = X.data(), data.Y = Y.data(), data.T = T.data(), data.Pocet = int(d.X.size());
    for (const TExcellonNastroj& n : d.Nastroje)
        data.PrumerMm[std::uint8_t(n.Cislo)] = n.PrumerMm, data.MaPrumer[std::uint8_t(n.Cislo)] = true;
    data.Vrstvy = {&a, &b};
    TVysledekMedi v;
    KontrolaMedi(data, v);
    const QJsonArray radky = o.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(radky.size(), qsizetype(v.Nalezy.size()));
    ASSERT_EQ(radky.size(), 3);
    for (qsizetype i = 0; i < radky.size(); ++i) {
        const QJsonObject r = radky[i].toObject();
        const TNalezMedi& z = v.Nalezy[std::size_t(i)];
        EXPECT_EQ(r.value(QStringLiteral("kind")).toString(), QStringLiteral("small_ring"));
        EXPECT_EQ(r.value(QStringLiteral("hole")).toInt(), z.Otvor);
        EXPECT_EQ(r.value(QStringLiteral("layer")).toInt(), z.Vrstva);
        EXPECT_NEAR(r.value(QStringLiteral("ring_mm")).toDouble(), z.MezikruziMm, 0.0005);
        EXPECT_NEAR(r.value(QStringLiteral("copper_ring_mm")).toDouble(), z.MezikruziKMediMm, 0.0005);
        EXPECT_TRUE(r.value(QStringLiteral("fault")).toBool());
    }
    EXPECT_EQ(o.value(QStringLiteral("holes")).toInt(), 15);
    EXPECT_EQ(o.value(QStringLiteral("on_pads")).toInt(), v.NaPloskach);
    EXPECT_EQ(o.value(QStringLiteral("faults")).toInt(), 3);
    EXPECT_FALSE(o.value(QStringLiteral("alignment_suggested")).toBool());

    // Altium's plated holes written 10 times too large and shifted: the check sees them off the pads
    // and says so; --align finds the transform and writes the holes back onto their pads.
    std::string mer = "T2\r\n";
    for (std::size_t i = 0; i < d.X.size(); ++i)
        mer += "X" + std::to_string(d.X[i] * 10 + 500) + "Y" + std::to_string(-d.Y[i] * 10 - 300) + "\r\n";
    const QString spatne = Soubor(QStringLiteral("spatne.mer"), mer),
                  opravene = Cesta(QStringLiteral("opravene.mer"));
    const TBeh pred = Spust({copper, spatne, gerber, G("altium.GTL")});
    EXPECT_EQ(pred.kod, 1);
    EXPECT_NE(pred.err.find("Většina otvorů míjí plošky"), std::string::npos) << pred.err;
    const TBeh zarovnani = Spust(
        {copper, spatne, gerber, G("altium.GTL"), QStringLiteral("--align"), QStringLiteral("-o"), opravene});
    EXPECT_NE(zarovnani.err.find("Zarovnání na měď: zvětšení 1/10, posun X −0.50 mm, Y +0.30 mm"),
              std::string::npos)
        << zarovnani.err;
    EXPECT_NE(zarovnani.err.find("na ploškách: 15 (100.0 %)"), std::string::npos) << zarovnani.err;
    const TBeh po = Spust({copper, opravene, gerber, G("altium.GTL"), QStringLiteral("--json")});
    const QJsonObject p = QJsonDocument::fromJson(QByteArray::fromStdString(po.out)).object();
    EXPECT_EQ(p.value(QStringLiteral("on_pads")).toInt(), 15) << po.out;
    EXPECT_FALSE(p.value(QStringLiteral("alignment_suggested")).toBool());
}

// A check of part of a board never passes as a check of the board: a file cut at the table's 30000
// holes fails the overlap and copper checks with exit status 2, says so and is "truncated" in JSON,
// although the part loaded is clean (two holes on one place come after the cut). A board of exactly
// 30000 holes is whole.
TEST_F(CliTest, ACheckOfPartOfABoardFails) {
    // Holes 1 mm apart in rows of 200: with 0.5 mm drills no pair comes within 0.1 mm.
    auto deska = [](int otvoru) {
        std::string t = "T1\n";
        for (int i = 0; i < otvoru; ++i)
            t += "X" + std::to_string(i % 200 * 100) + "Y" + std::to_string(i / 200 * 100) + "\n";
        return t;
    };
    const QString cela = Soubor(QStringLiteral("cela.mer"), deska(KapacitaOtvoru));
    const QString orezana = Soubor(QStringLiteral("orezana.mer"), deska(KapacitaOtvoru) + "X50Y50\nX50Y50\n");
    Soubor(QStringLiteral("cela.DRI"), "T01 0.5 mm\n");
    Soubor(QStringLiteral("orezana.DRI"), "T01 0.5 mm\n");
    const QString vrstva = QStringLiteral(DIRKOMAT_TEST_DATA "/gerber/kicad-F_Cu.gbr");
    const std::string zprava =
        "Soubor obsahuje více než 30000 otvorů. Načteno je prvních 30000 otvorů. Zkontrolována je jen "
        "tato načtená část desky, ne celá deska.\n";
    struct TPripad {
        const char* nazev;
        QStringList argumenty;
        int kod;
        bool orezana;
    };
    const QString json = QStringLiteral("--json");
    const QStringList check = {QStringLiteral("check"), QStringLiteral("--gap"), QStringLiteral("0.1")};
    const QStringList copper = {QStringLiteral("copper"), QStringLiteral("--gerber"), vrstva};
    const TPripad pripady[] = {
        {"check of the cut board", check + QStringList{orezana, json}, 2, true},
        {"check of the whole board", check + QStringList{cela, json}, 0, false},
        // The holes lie off the layer's pads: faults, status 1, unless the board was cut.
        {"copper of the cut board", copper + QStringList{orezana, json}, 2, true},
        {"copper of the whole board", copper + QStringList{cela, json}, 1, false},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TBeh b = Spust(p.argumenty);
        EXPECT_EQ(b.kod, p.kod) << b.err;
        QJsonParseError chyba;
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(b.out), &chyba).object();
        ASSERT_EQ(chyba.error, QJsonParseError::NoError) << b.out.substr(0, 200);
        ASSERT_TRUE(o.contains(QStringLiteral("truncated")));
        EXPECT_EQ(o.value(QStringLiteral("truncated")).toBool(), p.orezana);
        // The message is the last word on standard error.
        const bool konci = b.err.size() >= zprava.size() &&
                           b.err.compare(b.err.size() - zprava.size(), zprava.size(), zprava) == 0;
        EXPECT_EQ(konci, p.orezana) << b.err;
        if (p.argumenty[0] == QLatin1String("check")) {
            EXPECT_TRUE(o.value(QStringLiteral("pairs")).toArray().isEmpty());
        } else {
            EXPECT_EQ(o.value(QStringLiteral("holes")).toInt(), KapacitaOtvoru);
        }
    }
    // The text output fails the same way.
    const TBeh text = Spust(check + QStringList{orezana});
    EXPECT_EQ(text.kod, 2);
    EXPECT_EQ(text.out, "X\tY\tT\tpřekryv\tX\tY\tT\n");
    EXPECT_EQ(text.err, "Nalezeno překryvů: 0\n" + zprava);
}

// The command line's .mer number errors name their line and show it, as the Excellon and Gerber
// readers' errors do; the plain hole lines the reader takes straight from its buffer are counted
// and shown as written too.
TEST_F(CliTest, MerNumberErrorsNameTheirLine) {
    std::string dlouha = "T1\n";
    for (int i = 0; i < 5000; ++i)
        dlouha += "X" + std::to_string(i) + "Y0\n";
    struct TPripad {
        const char* nazev;
        std::string text;
        std::string chyba; // after "Soubor „…“ nelze načíst: "
    };
    const TPripad pripady[] = {
        {"a decimal point", "T1\nX100Y100\nX12.5Y0\n", "řádek 3 „X12.5Y0“ – „12.5“ není platné celé číslo."},
        {"head lines and CR LF", "; hlavicka\r\n\r\nT1\r\nX0Y0\r\nX0Y99999999999\r\n",
         "řádek 5 „X0Y99999999999“ – „99999999999“ není platné celé číslo."},
        {"lone CRs", "T1\rX0Y0\rX1Y1\rX1.0Y1\r", "řádek 4 „X1.0Y1“ – „1.0“ není platné celé číslo."},
        {"after 5000 plain holes", dlouha + "X1Y+\n", "řádek 5002 „X1Y+“ – „+“ není platné celé číslo."},
        {"a Y the table cannot hold, on a plain hole line with zeros", dlouha + "X007Y-2147483648\n",
         "řádek 5002 „X007Y-2147483648“ – Souřadnice Y-2147483648 je mimo rozsah"},
        {"bytes outside ASCII shown as ?, a long line shortened",
         "T1\nX1,5Y0 ; ž " + std::string(80, 'a') + "\n",
         "řádek 2 „X1,5Y0 ; ?? " + std::string(48, 'a') + "...“ – „1,5“ není platné celé číslo."},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString mer = Soubor(QStringLiteral("chyba.mer"), p.text);
        const TBeh b = Spust({QStringLiteral("info"), mer});
        EXPECT_EQ(b.kod, 2);
        EXPECT_EQ(b.out, "");
        const std::string zacatek = "Soubor „" + mer.toStdString() + "“ nelze načíst: " + p.chyba;
        EXPECT_EQ(b.err.substr(0, zacatek.size()), zacatek) << b.err;
    }
}

// A panel whose copies would lie on one another is refused with the core's message and nothing is
// written; copies that interlock without a common hole are made as before.
TEST_F(CliTest, PanelOfCopiesOnOneAnotherIsRefused) {
    // A 10 mm board with holes at both edges; a comb whose teeth interlock 5 mm apart.
    const QString deska = Soubor(QStringLiteral("deska.mer"), "T1\nX0Y0\nX1000Y0\nX400Y300\n");
    const QString hrebinek = Soubor(QStringLiteral("hrebinek.mer"), "T1\nX0Y0\nX200Y0\nX600Y500\nX800Y500\n");
    const QString vystup = Cesta(QStringLiteral("panel.mer"));
    struct TPripad {
        const char* nazev;
        QString vstup;
        QStringList volby;
        std::string chyba; // empty: written
    };
    const TPripad pripady[] = {
        {"step X 0",
         deska,
         {QStringLiteral("--rows=1"), QStringLiteral("--cols=2"), QStringLiteral("--step-x=0")},
         "Krok X je 0 mm: kopie v jedné řadě panelu by ležely na sobě. Nic nebylo změněno.\n"},
        {"step Y 0,00",
         deska,
         {QStringLiteral("--rows=3"), QStringLiteral("--cols=1"), QStringLiteral("--step-y=0,00")},
         "Krok Y je 0 mm: kopie v jednom sloupci panelu by ležely na sobě. Nic nebylo změněno.\n"},
        {"a step as wide as the board",
         deska,
         {QStringLiteral("--rows=1"), QStringLiteral("--cols=2"), QStringLiteral("--step-x=10")},
         "Kopie panelu by ležely na sobě: otvor kopie v řadě 1, sloupci 2 na X 10.00 mm, Y 0.00 mm by padl "
         "na otvor kopie v řadě 1, sloupci 1. Zvětšete krok. Nic nebylo změněno.\n"},
        {"step X 0 where X does not repeat",
         deska,
         {QStringLiteral("--rows=2"), QStringLiteral("--cols=1"), QStringLiteral("--step-x=0")},
         ""},
        {"interlocking copies",
         hrebinek,
         {QStringLiteral("--rows=1"), QStringLiteral("--cols=2"), QStringLiteral("--step-x=5")},
         ""},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        QFile::remove(vystup);
        const TBeh b =
            Spust(QStringList{QStringLiteral("panel"), p.vstup, QStringLiteral("-o"), vystup} + p.volby);
        if (p.chyba.empty()) {
            EXPECT_EQ(b.kod, 0) << b.err;
            EXPECT_TRUE(QFileInfo::exists(vystup));
        } else {
            EXPECT_EQ(b.kod, 2);
            EXPECT_EQ(b.err, p.chyba);
            EXPECT_EQ(b.out, "");
            EXPECT_FALSE(QFileInfo::exists(vystup));
        }
    }
}

// A board joined from a plated and a non-plated drill file: the window ("Připojit Excellon", then
// the copper check's data as its dialog takes them from the table) and `copper --add` give the same
// rows, the non-plated file's mounting holes never "mimo měď"; the sort by drill moves each hole's
// plating with it.
TEST_F(CliTest, CopperRowsOfABoardJoinedFromPlatedAndNonPlatedFiles) {
    auto K = [](const char* jmeno) {
        return QStringLiteral(DIRKOMAT_TEST_DATA "/kicad6/") + QLatin1String(jmeno);
    };
    const QString pth = K("mm/deska-PTH.drl"), npth = K("mm/deska-NPTH.drl"), horni = K("deska-F_Cu.gbr"),
                  dolni = K("deska-B_Cu.gbr");
    const TBeh b =
        Spust({QStringLiteral("copper"), pth, QStringLiteral("--add"), npth, QStringLiteral("--gerber"),
               horni, QStringLiteral("--gerber"), dolni, QStringLiteral("--json")});
    ASSERT_NE(b.kod, 2) << b.err;
    EXPECT_NE(b.err.find("Připojen soubor Excellon „deska-NPTH.drl“"), std::string::npos) << b.err;
    const QJsonArray radky = QJsonDocument::fromJson(QByteArray::fromStdString(b.out))
                                 .object()
                                 .value(QStringLiteral("rows"))
                                 .toArray();

    DialogSeam::Reset();
    DirkomatForm->ImportujExcellon(pth);
    const int plated = PocetOtvoru;
    ASSERT_TRUE(DirkomatForm->PripojExcellon(npth));
    ASSERT_GT(PocetOtvoru, plated);
    const TGerberVrstva a = NactiGerberSoubor(horni), c = NactiGerberSoubor(dolni);
    auto kontrola = [&] {
        TVysledekMedi v;
        KontrolaMedi(DataKontrolyMediTabulky(PocetOtvoru, PrumerVrtaku, {&a, &c}), v);
        return v;
    };
    const TVysledekMedi v = kontrola();
    auto druh = [](TDruhNalezu d) {
        return d == TDruhNalezu::MimoMed           ? "no_copper"
               : d == TDruhNalezu::MaleMezikruzi   ? "small_ring"
               : d == TDruhNalezu::PloskaBezOtvoru ? "pad_without_hole"
               : d == TDruhNalezu::VRozliteMedi    ? "in_pour"
                                                   : "non_plated";
    };
    ASSERT_EQ(radky.size(), qsizetype(v.Nalezy.size())) << b.out;
    int neprokovenych = 0;
    for (qsizetype i = 0; i < radky.size(); ++i) {
        const QJsonObject r = radky[i].toObject();
        const TNalezMedi& z = v.Nalezy[std::size_t(i)];
        EXPECT_EQ(r.value(QStringLiteral("kind")).toString().toStdString(), druh(z.Druh)) << i;
        EXPECT_EQ(r.value(QStringLiteral("hole")).toInt(), z.Otvor) << i;
        EXPECT_EQ(r.value(QStringLiteral("layer")).toInt(), z.Vrstva) << i;
        EXPECT_NE(z.Druh, TDruhNalezu::MimoMed) << i;
        neprokovenych += z.Druh == TDruhNalezu::Neprokoveny;
        if (z.Druh == TDruhNalezu::Neprokoveny) {
            EXPECT_GT(z.Otvor, plated) << i;
        }
    }
    EXPECT_GT(neprokovenych, 0);

    // After the sort the same findings, each on the hole at the same place.
    auto mista = [](const TVysledekMedi& x) {
        std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, int>> m;
        for (const TNalezMedi& z : x.Nalezy)
            m.emplace_back(z.X, z.Y, z.Vrstva, int(z.Druh));
        std::sort(m.begin(), m.end());
        return m;
    };
    DirkomatForm->Setditotvorydlevrtk1->trigger();
    EXPECT_EQ(mista(kontrola()), mista(v));
}
