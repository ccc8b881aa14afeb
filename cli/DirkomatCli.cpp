#include "DirkomatCli.h"

#include "Spolecne.h"

#include "AnalyzaDat.h"
#include "CasPrace.h"
#include "Drazky.h"
#include "Editace.h"
#include "Excellon.h"
#include "Koliky.h"
#include "KontrolaPrekryvu.h"
#include "Licovani.h"
#include "Model.h"
#include "NejkratsiPojezd.h"
#include "PanelDesky.h"
#include "PrirazeniVrtaku.h"
#include "PrumeryVrtaku.h"
#include "Reader.h"
#include "SouborMer.h"
#include "SouborZasobniku.h"
#include "TrideniOtvoru.h"
#include "UpravyOtvoru.h"
#include "Volby.h"
#include "ZapisDat.h"
#include "ZapisExcellon.h"
#include "ZapisPrumeru.h"
#include "ZkraceniPojezdu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <tuple>

#ifndef DIRKOMAT_VERSION
#define DIRKOMAT_VERSION "0"
#endif

namespace cli {
namespace {
struct TPrikaz {
    TPopisPrikazu Popis;
    std::function<int(TKonzole&, const TArgumenty&)> Spust;
};

const std::vector<TPrikaz>& Prikazy() {
    static const std::vector<TPrikaz> prikazy = {
        {{QStringLiteral("info"),
          QStringLiteral("SOUBOR [--json] [--dri SOUBOR] [--profile SOUBOR] [--rack SOUBOR]\n"
                         "        [--material MATERIÁL] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Vypíše druh a formát souboru, počet otvorů, vrtáky s průměry a počty otvorů,\n"
                         "rozměry v mm a délku pojezdu celkem i po vrtácích, jak je počítá analýza dat,\n"
                         "a odhadovaný čas práce podle profilu vrtačky. S volbou --rack i přiřazení\n"
                         "vrtáků ze zásobníku, počet výměn nástroje a po vrtácích zásahy práce, počet\n"
                         "zásahů před a po ní a limit."),
          {QStringLiteral("SOUBOR")},
          {kVolbaJson, kVolbaDri, kVolbaHreben, kVolbaProfil, kVolbaRack, kVolbaMaterial, kVolbaFormat}},
         Info},
        {{QStringLiteral("convert"),
          QStringLiteral("VSTUP -o VÝSTUP [--dri SOUBOR] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Převede soubor .mer nebo Excellon. Přípona výstupu určuje, co se zapíše:\n"
                         ".mer (otvory), .dri (průměry vrtáků), .drl, .xln nebo .exc (Excellon)."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup, kVolbaDri, kVolbaHreben, kVolbaFormat}},
         Convert},
        {{QStringLiteral("order"),
          QStringLiteral(
              "VSTUP -o VÝSTUP [--rack SOUBOR [--material MATERIÁL]] [--sort] [--nearest] [--shorten]\n"
              "        [--dri SOUBOR] [--profile SOUBOR] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Seřadí otvory jako příkazy nabídky Data a zapíše je do souboru .mer nebo\n"
                         "Excellon (.drl, .xln, .exc); vypíše délku pojezdu a čas práce před a po. Více\n"
                         "voleb se provede v pořadí přiřazení ze zásobníku, setřídění, nejkratší pojezd,\n"
                         "zkrácení pojezdu; se zásobníkem vypíše i počet výměn nástroje před a po,\n"
                         "opotřebení vrtáků a výměny vrtáků, které dosáhnou svého limitu zásahů."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup,
           {QStringLiteral("sort"), QChar(), QString(), QStringLiteral("setřídit otvory dle vrtáků")},
           {QStringLiteral("nearest"), QChar(), QString(),
            QStringLiteral("nejkratší pojezd (nejbližší soused)")},
           {QStringLiteral("shorten"), QChar(), QString(),
            QStringLiteral(
                "zkrátit čas práce podle profilu vrtačky, od pořadí v souboru (po --nearest od něj)")},
           kVolbaRack,
           kVolbaMaterial,
           kVolbaDri,
           kVolbaHreben,
           kVolbaProfil,
           kVolbaFormat}},
         Order},
        {{QStringLiteral("check"),
          QStringLiteral("VSTUP --gap MM [--json] [--dri SOUBOR] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Kontrola překryvu vrtáků: vypíše dvojice otvorů, jejichž okraje jsou blíže než\n"
                         "zadaná mezera. Návratový kód 1, když je nalezena nějaká dvojice."),
          {QStringLiteral("VSTUP")},
          {{QStringLiteral("gap"), QChar(), QStringLiteral("MM"),
            QStringLiteral("minimální mezera mezi okraji otvorů v mm (desetinná tečka i čárka)")},
           kVolbaJson,
           kVolbaDri,
           kVolbaHreben,
           kVolbaFormat}},
         Check},
        {{QStringLiteral("panel"),
          QStringLiteral("VSTUP -o VÝSTUP --rows R --cols C [--step-x MM] [--step-y MM] [--rotate] "
                         "[--dri SOUBOR]\n        [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Panel: R × C kopií desky; kopie (r, c) od 0 je posunuta o c·krok X a r·krok Y.\n"
                         "Krok je jinak rozměr desky plus 5 mm."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup,
           {QStringLiteral("rows"), QChar(), QStringLiteral("R"), QStringLiteral("počet řad")},
           {QStringLiteral("cols"), QChar(), QStringLiteral("C"), QStringLiteral("počet sloupců")},
           {QStringLiteral("step-x"), QChar(), QStringLiteral("MM"), QStringLiteral("krok v ose X v mm")},
           {QStringLiteral("step-y"), QChar(), QStringLiteral("MM"), QStringLiteral("krok v ose Y v mm")},
           {QStringLiteral("rotate"), QChar(), QString(),
            QStringLiteral("každou druhou kopii otočit o 90° proti směru hodinových ručiček")},
           kVolbaDri,
           kVolbaHreben,
           kVolbaFormat}},
         Panel},
        {{QStringLiteral("fit"),
          QStringLiteral("VSTUP -o VÝSTUP --ref X,Y=MX,MY --ref X,Y=MX,MY [--ref ...] [--tolerance MM]\n"
                         "        [--dri SOUBOR] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Lícování na referenční otvory: otvor nejbližší bodu X,Y (mm) se posune na\n"
                         "naměřenou polohu MX,MY. Dva otvory: posun, otočení a měřítko; tři: afinní\n"
                         "lícování; čtvrtý je kontrolou a do lícování se nepočítá. Vypíše transformaci a\n"
                         "zbytkové chyby; při měřítku mimo 0,5 % nebo chybě kontrolního otvoru nad\n"
                         "toleranci nic nezapíše (kód 2), stejně jako když by otvory vyšly mimo rozsah."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup,
           {QStringLiteral("ref"), QChar(), QStringLiteral("X,Y=MX,MY"),
            QStringLiteral("referenční otvor a jeho naměřená poloha v mm (volba se opakuje)")},
           {QStringLiteral("tolerance"), QChar(), QStringLiteral("MM"),
            QStringLiteral("nejvyšší chyba kontrolního (čtvrtého) otvoru v mm (výchozí 0,05)")},
           kVolbaDri,
           kVolbaHreben,
           kVolbaFormat}},
         Fit},
        {{QStringLiteral("pins"),
          QStringLiteral("VSTUP -o VÝSTUP --axis x|y [--at MM] --distance MM --drill N [--dri SOUBOR]\n"
                         "        [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Otvory pro kolíky: dva otvory vrtáku N na ose převrácení desky, každý o zadanou\n"
                         "vzdálenost za okrajem desky."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup,
           {QStringLiteral("axis"), QChar(), QStringLiteral("x|y"),
            QStringLiteral("x: svislá přímka X = poloha, y: vodorovná přímka Y = poloha")},
           {QStringLiteral("at"), QChar(), QStringLiteral("MM"),
            QStringLiteral("poloha osy v mm (jinak středem desky)")},
           {QStringLiteral("distance"), QChar(), QStringLiteral("MM"),
            QStringLiteral("vzdálenost kolíků od okraje desky v mm")},
           {QStringLiteral("drill"), QChar(), QStringLiteral("N"),
            QStringLiteral("číslo vrtáku kolíků (1 až 255)")},
           kVolbaDri,
           kVolbaHreben,
           kVolbaFormat}},
         Pins},
        {{QStringLiteral("rack-log"),
          QStringLiteral("VSTUP --rack SOUBOR [--material MATERIÁL] [--again] [--dri SOUBOR]\n"
                         "        [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Zapíše vyvrtanou práci do souboru zásobníku: připočte zásahy jejích otvorů k\n"
                         "počtům zásahů vrtáků (vrták vyměněný u limitu za nový začíná od nuly). Každou\n"
                         "práci jen jednou: zapsanou práci pozná a odmítne (kód 2)."),
          {QStringLiteral("VSTUP")},
          {{QStringLiteral("rack"), QChar(), QStringLiteral("SOUBOR"),
            QStringLiteral("soubor zásobníku vrtáků, do něhož se práce zapíše")},
           kVolbaMaterial,
           {QStringLiteral("again"), QChar(), QString(),
            QStringLiteral("zapsat znovu práci už zapsanou (tutéž desku vyvrtanou ještě jednou)")},
           kVolbaDri,
           kVolbaHreben,
           kVolbaFormat}},
         RackLog},
        {{QStringLiteral("gcode"),
          QStringLiteral(
              "VSTUP -o VÝSTUP [--post grbl|linuxcnc|marlin|mach3] [--gcode-profile SOUBOR]\n"
              "        [--per-tool] [--rack SOUBOR [--material MATERIÁL]] [--nearest] [--shorten]\n"
              "        [--dri SOUBOR] [--profile SOUBOR] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Zapíše otvory v pořadí tabulky jako G-kód pro GRBL, LinuxCNC, Marlin nebo Mach3\n"
                         "(po přiřazení ze zásobníku a seřazení, když je volby žádají); s --per-tool jeden\n"
                         "soubor pro každý nástroj (VÝSTUP-T01-0.80mm.nc). Vypíše zapsané soubory a čas\n"
                         "práce odhadnutý podle G-kódu."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup,
           {QStringLiteral("post"), QChar(), QStringLiteral("grbl|linuxcnc|marlin|mach3"),
            QStringLiteral(
                "postprocesor, tedy řídicí systém vrtačky (jinak podle profilu G-kódu, výchozí grbl)")},
           {QStringLiteral("gcode-profile"), QChar(), QStringLiteral("SOUBOR"),
            QStringLiteral("profil G-kódu (soubor INI, sekce [gkod]): výšky, hloubka, posuvy, otáčky, výměna "
                           "nástroje; jinak výchozí hodnoty")},
           {QStringLiteral("per-tool"), QChar(), QString(), QStringLiteral("jeden soubor pro každý nástroj")},
           kVolbaRack,
           kVolbaMaterial,
           {QStringLiteral("nearest"), QChar(), QString(),
            QStringLiteral("nejkratší pojezd (nejbližší soused)")},
           {QStringLiteral("shorten"), QChar(), QString(),
            QStringLiteral(
                "zkrátit čas práce podle profilu vrtačky, od pořadí v souboru (po --nearest od něj)")},
           kVolbaDri,
           kVolbaHreben,
           kVolbaProfil,
           kVolbaFormat}},
         Gcode},
        {{QStringLiteral("copper"),
          QStringLiteral("VSTUP [--add SOUBOR ...] --gerber SOUBOR [--gerber SOUBOR ...] [--min-ring MM]\n"
                         "        [--top SOUBOR] [--bottom SOUBOR]\n"
                         "        [--side top|bottom|both] [--plating plated|non-plated] [--json]\n"
                         "        [--align -o VÝSTUP] [--dri SOUBOR]\n"
                         "        [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral(
              "Kontrola proti mědi: pro každý otvor ploška měděné vrstvy (Gerber), na které leží,\n"
              "a mezikruží (nejmenší vzdálenost okraje otvoru od okraje plošky, záporné, když otvor\n"
              "plošku přesahuje). Vypíše otvory mimo měď, mezikruží pod minimem a plošky\n"
              "průchozích součástek bez otvoru, nejhorší napřed; otvory v rozlité mědi a\n"
              "neprokovené otvory odliší. S volbou --align nejdřív najde posun, zrcadlení,\n"
              "měřítko (10^k, 25,4) a malé otočení, které posadí otvory na plošky, a zapíše\n"
              "zarovnaná data. Návratový kód 1, když kontrola najde vadu. Stranu vrstvy určí\n"
              "atribut .FileFunction, úloha .gbrjob vedle ní nebo jméno, jaké dávají návrhové\n"
              "programy; jinak ji zadá volba --top nebo --bottom, jinak se kontrola odmítne."),
          {QStringLiteral("VSTUP")},
          {{QStringLiteral("gerber"), QChar(), QStringLiteral("SOUBOR"),
            QStringLiteral("měděná vrstva ve formátu Gerber (volba se opakuje)")},
           {QStringLiteral("top"), QChar(), QStringLiteral("SOUBOR"),
            QStringLiteral("horní měděná vrstva (Gerber), jejíž stranu neurčí atribut .FileFunction, "
                           "úloha .gbrjob ani jméno souboru")},
           {QStringLiteral("bottom"), QChar(), QStringLiteral("SOUBOR"),
            QStringLiteral("spodní měděná vrstva (Gerber), jako u --top")},
           {QStringLiteral("add"), QChar(), QStringLiteral("SOUBOR"),
            QStringLiteral("připojit další soubor Excellon jako „Připojit Excellon“, např. neprokovené "
                           "otvory k prokoveným (volba se opakuje)")},
           {QStringLiteral("min-ring"), QChar(), QStringLiteral("MM"),
            QStringLiteral("nejmenší dovolené mezikruží v mm (výchozí 0,15)")},
           {QStringLiteral("side"), QChar(), QStringLiteral("top|bottom|both"),
            QStringLiteral("kontrolované vrstvy: horní, dolní nebo obě (výchozí)")},
           {QStringLiteral("plating"), QChar(), QStringLiteral("plated|non-plated"),
            QStringLiteral(
                "všechny otvory prokovené nebo neprokovené (jinak každý otvor podle svého souboru Excellon "
                "a jeho vrtáku, výchozí prokovené)")},
           kVolbaJson,
           {QStringLiteral("align"), QChar(), QString(),
            QStringLiteral("zarovnat otvory na plošky a zapsat je do výstupu (-o)")},
           kVolbaVystup,
           kVolbaDri,
           kVolbaHreben,
           kVolbaFormat}},
         Copper},
    };
    return prikazy;
}

QString Napoveda() {
    QString t =
        QStringLiteral(
            "Použití: %1 PŘÍKAZ [VOLBY] SOUBOR\n\n"
            "Data vrtačky KR7400 bez okna: čte soubory .mer (s průměry .dri) a Excellon,\n"
            "převádí je, řadí otvory, přiřazuje vrtáky ze zásobníku a zapisuje jejich\n"
            "opotřebení, kontroluje překryvy, skládá panely, lícuje na referenční otvory,\n"
            "přidává otvory pro kolíky a kontroluje otvory proti měděným vrstvám (Gerber).\n\nPříkazy:\n")
            .arg(kProgram);
    for (const TPrikaz& p : Prikazy())
        t += QStringLiteral("  %1 %2\n").arg(p.Popis.Jmeno, p.Popis.Pouziti);
    t += QStringLiteral("\nVolby:\n"
                        "  -h, --help     tato nápověda; za příkazem nápověda příkazu (%1 order --help)\n"
                        "  --version      verze programu\n\n"
                        "Soubor Excellon, který neuvádí úplný formát souřadnic (jednotky, nuly,\n"
                        "číslice), se čte podle svých komentářů, jinak nejvěrohodnějším čtením. Když jsou\n"
                        "dvě čtení téměř stejně věrohodná nebo nejlepší dává desku menší než 5 mm či větší\n"
                        "než 1 m, příkaz nic nezapíše, vypíše možná čtení a skončí s kódem 2; formát pak\n"
                        "určí volba --format (např. --format inch,lz,2.5).\n\n"
                        "Návratový kód: 0 v pořádku, 1 kontrola našla překryvy (nebo vady proti mědi),\n"
                        "2 chyba.\n")
             .arg(kProgram);
    return t;
}
} // namespace
} // namespace cli

int DirkomatCli(const QStringList& argumenty, std::FILE* out, std::FILE* err, bool prubeh) {
    using namespace cli;
    TKonzole k(out, err, prubeh);
    // Numbers are written with a decimal point whatever the regional settings, for scripts; the
    // caller's default comes back afterwards.
    struct TMistni {
        const QLocale puvodni;
        TMistni() { QLocale::setDefault(QLocale::c()); }
        ~TMistni() { QLocale::setDefault(puvodni); }
    } mistni;
    const QString napovedaChyby = QStringLiteral("Nápověda: %1 --help").arg(kProgram);
    if (argumenty.isEmpty()) {
        k.Zprava(QStringLiteral("Chybí příkaz.\n") + napovedaChyby);
        return kChyba;
    }
    const QString prvni = argumenty.first();
    if (prvni == QLatin1String("--help") || prvni == QLatin1String("-h") || prvni == QLatin1String("help")) {
        if (prvni == QLatin1String("help") && argumenty.size() > 1) {
            for (const TPrikaz& p : Prikazy())
                if (p.Popis.Jmeno == argumenty[1]) {
                    k.Vypis(NapovedaPrikazu(kProgram, p.Popis));
                    return kHotovo;
                }
            // Help on a command that does not exist is an error, as the command itself is.
            k.Zprava(QStringLiteral("Neznámý příkaz %1.\n").arg(Uvozovky(argumenty[1])) + napovedaChyby);
            return kChyba;
        }
        k.Vypis(Napoveda());
        return kHotovo;
    }
    if (prvni == QLatin1String("--version")) {
        k.Vypis(QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(DIRKOMAT_VERSION)));
        return kHotovo;
    }
    for (const TPrikaz& p : Prikazy()) {
        if (p.Popis.Jmeno != prvni) continue;
        TArgumenty a;
        bool napoveda = false;
        const QString chyba = RozeberArgumenty(p.Popis, argumenty.mid(1), a, napoveda);
        if (napoveda) {
            k.Vypis(NapovedaPrikazu(kProgram, p.Popis));
            return kHotovo;
        }
        if (!chyba.isEmpty()) {
            k.Zprava(chyba + QLatin1Char('\n') + napovedaChyby);
            return kChyba;
        }
        // The slots' ridge holds for this command only.
        struct THreben {
            const double puvodni = HrebenDrazkyMm;
            ~THreben() { HrebenDrazkyMm = puvodni; }
        } hreben;
        if (a.Ma(QStringLiteral("slot-cusp"))) {
            const QString text = a.Hodnota(QStringLiteral("slot-cusp"));
            bool ok = false;
            const double mm = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok || !(mm >= 0.001 && mm <= 0.5)) {
                k.Zprava(QStringLiteral("Volba --slot-cusp: %1 není výška hřebínku od 0,001 do 0,5 mm.")
                             .arg(Uvozovky(text)));
                return kChyba;
            }
            HrebenDrazkyMm = mm;
        }
        try {
            return p.Spust(k, a);
        } catch (const TChyba& e) {
            k.Zprava(e.Zprava);
        } catch (const Exception& e) {
            k.Zprava(CeskyText(e.Message));
        } catch (const std::bad_alloc&) {
            k.Zprava(QStringLiteral("Nedostatek paměti."));
        } catch (const std::exception& e) {
            k.Zprava(QString::fromLocal8Bit(e.what()));
        }
        return kChyba;
    }
    k.Zprava(QStringLiteral("Neznámý příkaz %1.\n").arg(Uvozovky(prvni)) + napovedaChyby);
    return kChyba;
}
