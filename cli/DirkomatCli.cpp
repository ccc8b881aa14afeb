#include "DirkomatCli.h"

#include "AnalyzaDat.h"
#include "Drazky.h"
#include "CasPrace.h"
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

namespace {
const QString kProgram = QStringLiteral("dirkomat-cli");

// A failure that ends the run with its Czech message and exit status 2.
struct TChyba {
    QString Zprava;
};

QString Uvozovky(const QString& s) {
    return QStringLiteral("„") + s + QStringLiteral("“");
}

QString Cesta(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The streams of one run.
class TKonzole {
public:
    TKonzole(std::FILE* out, std::FILE* err, bool prubeh) : m_out(out), m_err(err), m_prubeh(prubeh) {}
    void Vypis(const QString& text) { Zapis(m_out, text); }
    void Zprava(const QString& text) {
        SmazPrubeh();
        Zapis(m_err, text + QLatin1Char('\n'));
    }
    // The progress line, rewritten in place on a terminal when its text or percentage changes, at
    // most ten times a second.
    void Prubeh(const QString& text, std::int64_t hodnota, std::int64_t maximum) {
        if (!m_prubeh) return;
        const int procent = maximum > 0 ? int(std::clamp<std::int64_t>(hodnota * 100 / maximum, 0, 100)) : 0;
        if (text == m_text && procent == m_procent) return;
        if (m_hodiny.isValid() && m_hodiny.elapsed() < 100 && text == m_text) return;
        m_text = text;
        m_procent = procent;
        m_hodiny.start();
        const QString radek = QStringLiteral("%1 … %2 %").arg(text).arg(procent);
        Zapis(m_err, QLatin1Char('\r') + radek.leftJustified(m_sirka));
        m_sirka = std::max(m_sirka, radek.size());
    }
    void SmazPrubeh() {
        if (m_sirka == 0) return;
        Zapis(m_err, QLatin1Char('\r') + QString(m_sirka, QLatin1Char(' ')) + QLatin1Char('\r'));
        m_sirka = 0;
        m_text.clear();
        m_procent = -1;
    }

private:
    static void Zapis(std::FILE* f, const QString& text) {
        const QByteArray b = text.toUtf8();
        std::fwrite(b.constData(), 1, std::size_t(b.size()), f);
        std::fflush(f);
    }
    std::FILE* m_out;
    std::FILE* m_err;
    bool m_prubeh;
    QString m_text;
    int m_procent = -1;
    qsizetype m_sirka = 0;
    QElapsedTimer m_hodiny;
};

// The platform's texts of the readers' exceptions, in Czech.
QString CeskyText(const QString& zprava) {
    if (zprava == QLatin1String("File not found")) return QStringLiteral("soubor neexistuje");
    if (zprava == QLatin1String("File access denied")) return QStringLiteral("soubor nelze otevřít");
    if (zprava == QLatin1String("Disk read error")) return QStringLiteral("chyba při čtení");
    static const QRegularExpression cislo(QStringLiteral("^'(.*)' is not a valid integer value$"));
    const QRegularExpressionMatch m = cislo.match(zprava);
    if (m.hasMatch()) return QStringLiteral("%1 není platné celé číslo").arg(Uvozovky(m.captured(1)));
    if (zprava.startsWith(QLatin1String("I/O error"))) return QStringLiteral("chyba vstupu a výstupu");
    return zprava;
}

// ---------------------------------------------------------------------------------------------
// The board of a run: the global table as a load fills it, the drill list's entries, and the
// diameters as the diameters dialog would hold them.
enum class TDruhVstupu { Mer, Excellon };

struct TDeska {
    QString Soubor;
    TDruhVstupu Druh = TDruhVstupu::Mer;
    QString Poznamka; // what the Excellon reader assumed or skipped
    // The coordinate format an Excellon file was read with and where it came from.
    std::optional<TExcellonFormat> FormatSouradnic;
    TPuvodFormatu PuvodFormatu = TPuvodFormatu::Uveden;
    bool BezTecky = false; // some coordinate lacks a decimal point: zeros and digits mattered
    QString Omezeni;       // a limit of the table cut the file short
    QString Prumery;       // where the diameters came from: a diameters file, or empty
    bool ZNastroju = false;
    std::vector<std::uint8_t> Seznam; // drill-list entries in order
    TTabulkaPrumeru Tabulka;
    bool Prumer(std::uint8_t t, double& mm) const { return Tabulka.Prumer(t, mm); }
};

void NactiPrumery(TDeska& d, const QString& dri) {
    try {
        d.Tabulka.NactiSoubor(dri);
    } catch (const Exception& e) {
        throw TChyba{QStringLiteral("Soubor průměrů %1 nelze načíst: %2.")
                         .arg(Uvozovky(Cesta(dri)), CeskyText(e.Message))};
    }
    d.Prumery = dri;
    d.ZNastroju = false;
}

// "inch,lz,2.5": the format as --format takes it and as the candidates are listed. Where every
// coordinate has its point (`bezTecky` false) the digits count for nothing: the usual ones are named.
QString TextVolbyFormatu(TExcellonFormat f, bool bezTecky = true) {
    if (!bezTecky) std::tie(f.Cele, f.Desetinne) = CisliceFormatu(f.Palce).front();
    return QStringLiteral("%1,%2,%3.%4")
        .arg(f.Palce ? QStringLiteral("inch") : QStringLiteral("mm"),
             f.UvodniNuly ? QStringLiteral("lz") : QStringLiteral("tz"))
        .arg(f.Cele)
        .arg(f.Desetinne);
}

// The value of --format: units (inch, in; mm, metric), zeros (lz: leading zeros written, tz:
// trailing), digits before and after the implied point ("2.5" or "2:5"), in this order.
bool RozeberFormat(const QString& text, TExcellonFormat& f) {
    const QStringList casti = text.trimmed().toLower().split(QLatin1Char(','));
    if (casti.size() != 3) return false;
    const QString jednotky = casti[0].trimmed(), nuly = casti[1].trimmed(), cislice = casti[2].trimmed();
    if (jednotky == QLatin1String("inch") || jednotky == QLatin1String("in"))
        f.Palce = true;
    else if (jednotky == QLatin1String("mm") || jednotky == QLatin1String("metric"))
        f.Palce = false;
    else
        return false;
    if (nuly != QLatin1String("lz") && nuly != QLatin1String("tz")) return false;
    f.UvodniNuly = nuly == QLatin1String("lz");
    static const QRegularExpression vzor(QStringLiteral("^([0-9])[.:]([0-9])$"));
    const QRegularExpressionMatch m = vzor.match(cislice);
    if (!m.hasMatch()) return false;
    f.Cele = m.captured(1).toInt();
    f.Desetinne = m.captured(2).toInt();
    return f.Cele + f.Desetinne > 0;
}

const QString kTvarFormatu = QStringLiteral("JEDNOTKY,NULY,ČÍSLICE");

// The format of --format, when given; a value that is no format stops the command before any file
// is read.
std::optional<TExcellonFormat> FormatZVoleb(const TArgumenty& a) {
    if (!a.Ma(QStringLiteral("format"))) return std::nullopt;
    TExcellonFormat f;
    if (!RozeberFormat(a.Hodnota(QStringLiteral("format")), f))
        throw TChyba{
            QStringLiteral("Formát %1 nemá tvar %2: jednotky inch nebo mm, nuly lz nebo tz, číslice "
                           "před a za desetinnou tečkou (např. --format inch,lz,2.5 nebo mm,tz,3.3).")
                .arg(Uvozovky(a.Hodnota(QStringLiteral("format"))), kTvarFormatu)};
    return f;
}

// A guess that could as well be another reading is not written: the candidates with their boards,
// for the user to choose one with --format.
TChyba NejistyFormat(const QString& soubor, const TRozhodnutiFormatu& r) {
    QString t = QStringLiteral("Soubor %1 neuvádí úplný formát souřadnic a odhad není spolehlivý: %2.\n"
                               "Nic nebylo zapsáno. Zadejte formát volbou --format %3. Možná čtení, "
                               "nejvěrohodnější první:")
                    .arg(Uvozovky(Cesta(soubor)), r.Nejistota, kTvarFormatu);
    const std::size_t ukazat = std::min<std::size_t>(r.Kandidati.size(), 10);
    for (std::size_t i = 0; i < ukazat; ++i) {
        const TExcellonKandidat& k = r.Kandidati[i];
        t += QStringLiteral("\n  --format %1  deska %2 × %3 mm, %4 otvorů, věrohodnost %5")
                 .arg(TextVolbyFormatu(k.Format).leftJustified(12), QString::number(k.SirkaMm, 'f', 2),
                      QString::number(k.VyskaMm, 'f', 2))
                 .arg(k.Data.X.size())
                 .arg(k.Skore, 0, 'f', 2);
    }
    if (r.Kandidati.size() > ukazat)
        t += QStringLiteral("\n  … a další méně věrohodná čtení: %1").arg(r.Kandidati.size() - ukazat);
    return TChyba{t};
}

// Reads a drill file as the windows open it: an Excellon file (recognised as the import recognises
// it) with its tools' diameters, any other as a drill-data file with its companion diameters file;
// --dri, when given, is read instead, as "Načti průměry vrtáků" would read it afterwards. The
// format of an Excellon file is decided as the import decides it, or taken from --format where
// the file leaves it open; a guess that is not safe stops the command.
void NactiDesku(TDeska& d, const TArgumenty& a) {
    const QString soubor = a.Pozicni[0], dri = a.Hodnota(QStringLiteral("dri"));
    const std::optional<TExcellonFormat> zadany = FormatZVoleb(a);
    d.Soubor = soubor;
    const QFileInfo info(soubor);
    if (!info.exists()) throw TChyba{QStringLiteral("Soubor %1 neexistuje.").arg(Uvozovky(Cesta(soubor)))};
    if (!info.isFile()) throw TChyba{QStringLiteral("%1 není soubor.").arg(Uvozovky(Cesta(soubor)))};
    if (!dri.isEmpty() && !QFileInfo(dri).isFile())
        throw TChyba{QStringLiteral("Soubor průměrů %1 neexistuje.").arg(Uvozovky(Cesta(dri)))};

    PocatecniStavModelu();
    NulujModelPredNactenim();
    auto novyVrtak = [&d](std::uint8_t vrtak, TColor) { d.Seznam.push_back(vrtak); };
    try {
        if (JeSouborExcellon(soubor)) {
            d.Druh = TDruhVstupu::Excellon;
            TRozhodnutiFormatu r = RozhodniFormatSouboru(soubor, zadany ? &*zadany : nullptr);
            if (r.Puvod == TPuvodFormatu::Odhadnut && !r.Nejistota.isEmpty()) throw NejistyFormat(soubor, r);
            TExcellonData& data = r.Data;
            d.FormatSouradnic = data.Format;
            d.PuvodFormatu = r.Puvod;
            d.BezTecky = data.BezTecky;
            d.Omezeni = NaplnZExcellonu(data, novyVrtak);
            d.Poznamka = data.Poznamka;
            d.Tabulka.Radky(d.Seznam);
            d.Tabulka.ZNastroju(data.Nastroje);
            d.ZNastroju = true;
        } else {
            d.Omezeni = NactiOtvoryMer(soubor, novyVrtak);
            d.Tabulka.Radky(d.Seznam);
        }
    } catch (const EConvertError& e) {
        throw TChyba{
            QStringLiteral("Soubor %1 nelze načíst: %2").arg(Uvozovky(Cesta(soubor)), CeskyText(e.Message)) +
            (e.Message.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."))};
    } catch (const Exception& e) {
        throw TChyba{
            QStringLiteral("Soubor %1 nelze načíst: %2.").arg(Uvozovky(Cesta(soubor)), CeskyText(e.Message))};
    }
    PridejOkraj();
    JmenoSouboru = info.absoluteFilePath();
    if (!dri.isEmpty()) {
        NactiPrumery(d, dri);
    } else if (d.Druh == TDruhVstupu::Mer) {
        const QString doprovodny = DoprovodnySoubor(soubor);
        if (!doprovodny.isEmpty()) NactiPrumery(d, doprovodny);
    }
}

// Files that are written hold every hole: a load cut short by a limit, or no holes at all, stops.
void MusiBytCela(const TDeska& d) {
    if (!d.Omezeni.isEmpty()) throw TChyba{d.Omezeni + QStringLiteral(" Výstup nebyl zapsán.")};
    if (PocetOtvoru <= 0)
        throw TChyba{QStringLiteral("Soubor %1 neobsahuje žádné otvory.").arg(Uvozovky(Cesta(d.Soubor)))};
}

// ---------------------------------------------------------------------------------------------
// What the extension of an output file asks for.
enum class TDruhVystupu { Mer, Dri, Excellon };

TDruhVystupu DruhVystupu(const QString& soubor, bool jenOtvory) {
    const QString ext = QFileInfo(soubor).suffix().toLower();
    if (ext == QLatin1String("mer")) return TDruhVystupu::Mer;
    if (ext == QLatin1String("dri") && !jenOtvory) return TDruhVystupu::Dri;
    if (ext == QLatin1String("drl") || ext == QLatin1String("xln") || ext == QLatin1String("exc"))
        return TDruhVystupu::Excellon;
    throw TChyba{QStringLiteral("Výstupní soubor %1 nemá známou příponu: použijte %2.")
                     .arg(Uvozovky(Cesta(soubor)), jenOtvory
                                                       ? QStringLiteral(".mer, .drl, .xln nebo .exc")
                                                       : QStringLiteral(".mer, .dri, .drl, .xln nebo .exc"))};
}

void Uloz(const QString& soubor, std::string_view text) {
    const QString chyba = ZapisSouborBezpecne(QFileInfo(soubor).absoluteFilePath(), text);
    if (!chyba.isEmpty()) throw TChyba{chyba};
}

void ZapisVystup(TKonzole& k, const TDeska& d, const QString& soubor, TDruhVystupu druh) {
    switch (druh) {
    case TDruhVystupu::Mer:
        MusiBytCela(d);
        Uloz(soubor, TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru));
        break;
    case TDruhVystupu::Excellon: {
        MusiBytCela(d);
        const TTextExcellon t =
            TextExcellon(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
                         [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); }, OtvorDrazka.data());
        Uloz(soubor, t.Text);
        if (!t.BezPrumeru.empty()) k.Zprava(QStringLiteral("Upozornění: ") + TextBezPrumeru(t.BezPrumeru));
        break;
    }
    case TDruhVystupu::Dri: {
        std::vector<std::string> vynechane;
        const std::string text = TextPrumeru(d.Tabulka.RadkyTabulky(), vynechane);
        const QString proc = TextVynechanychVrtaku(vynechane);
        if (text.empty()) {
            QString zprava = QStringLiteral("Nejsou zadány žádné průměry vrtáků !");
            if (!vynechane.empty()) zprava += QLatin1Char(' ') + proc;
            throw TChyba{zprava};
        }
        Uloz(soubor, text);
        if (!vynechane.empty()) k.Zprava(QStringLiteral("Upozornění: ") + proc);
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// JSON output: strings escaped, numbers written as the texts the windows show.
QString Json(const QString& s) {
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString JsonNeboNull(const QString& s) {
    return s.isEmpty() ? QStringLiteral("null") : Json(s);
}

// Where the coordinate format came from, for people and for scripts.
QString TextPuvodu(TPuvodFormatu p) {
    switch (p) {
    case TPuvodFormatu::Uveden:
        return QStringLiteral("uveden v souboru");
    case TPuvodFormatu::ZKomentaru:
        return QStringLiteral("doplněn podle komentářů souboru");
    case TPuvodFormatu::Odhadnut:
        return QStringLiteral("odhadnut podle věrohodnosti");
    case TPuvodFormatu::Zadan:
        return QStringLiteral("zadán volbou --format");
    }
    return {};
}

QString JsonPuvodu(TPuvodFormatu p) {
    switch (p) {
    case TPuvodFormatu::Uveden:
        return QStringLiteral("stated");
    case TPuvodFormatu::ZKomentaru:
        return QStringLiteral("inferred");
    case TPuvodFormatu::Odhadnut:
        return QStringLiteral("guessed");
    case TPuvodFormatu::Zadan:
        return QStringLiteral("option");
    }
    return {};
}

// The diameter as the table holds it ("0.80000"), or empty when the drill has none.
QString TextPrumeruVrtaku(const TDeska& d, std::uint8_t t) {
    double mm = 0;
    if (!d.Prumer(t, mm) || !(mm > 0)) return {};
    return CisloNaText(5, mm);
}

// ---------------------------------------------------------------------------------------------
const TVolba kVolbaDri{
    QStringLiteral("dri"), QChar(), QStringLiteral("SOUBOR"),
    QStringLiteral("průměry vrtáků z tohoto souboru .dri (jinak ze souboru .DRI se stejným "
                   "jménem jako .mer, u Excellonu z definic nástrojů)")};
const TVolba kVolbaHreben{
    QStringLiteral("slot-cusp"), QChar(), QStringLiteral("MM"),
    QStringLiteral("drážky Excellonu: nejvyšší hřebínek mezi dvěma otvory drážky v mm (výchozí 0,0127)")};
const TVolba kVolbaJson{QStringLiteral("json"), QChar(), QString(),
                        QStringLiteral("výsledek ve formátu JSON")};
const TVolba kVolbaRack{QStringLiteral("rack"), QChar(), QStringLiteral("SOUBOR"),
                        QStringLiteral("zásobník vrtáků: přiřadit vrtáky k vrtákům ze souboru zásobníku "
                                       "(tolerance -0,05/+0,10 mm)")};
const TVolba kVolbaFormat{
    QStringLiteral("format"), QChar(), QStringLiteral("JEDNOTKY,NULY,ČÍSLICE"),
    QStringLiteral("formát souřadnic souboru Excellon tam, kde ho soubor neuvádí: inch nebo mm, lz (zapsané "
                   "úvodní nuly) nebo tz (zapsané koncové), číslice před a za tečkou; např. inch,lz,2.5")};
const TVolba kVolbaVystup{QStringLiteral("output"), QLatin1Char('o'), QStringLiteral("VÝSTUP"),
                          QStringLiteral("výstupní soubor; jeho přípona určuje formát")};

const TVolba kVolbaProfil{
    QStringLiteral("profile"), QChar(), QStringLiteral("SOUBOR"),
    QStringLiteral("profil vrtačky (soubor INI) pro čas práce a zkrácení pojezdu; jinak výchozí hodnoty")};

// The machine profile of --profile, or the defaults; a file that cannot be used stops the command.
TProfilStroje ProfilZVoleb(const TArgumenty& a) {
    TProfilStroje p;
    if (!a.Ma(QStringLiteral("profile"))) return p;
    QString chyba;
    if (!NactiProfilZeSouboru(a.Hodnota(QStringLiteral("profile")), p, chyba)) throw TChyba{chyba};
    return p;
}

// Seconds for scripts: three decimals and a point.
QString Sekundy(double s) {
    return QString::number(s, 'f', 3);
}

std::span<const std::uint8_t> SloupecVrtaku(int n);
TZasobnik NactiRack(const QString& soubor);
TPrirazeni PriradZeZasobniku(const TDeska& d, const TZasobnik& zasobnik);
void PouzijNaDesku(TDeska& d, const TPrirazeni& p, const TZasobnik& zasobnik);

// The rack's mapping of the loaded board, as the assignment table shows it, text or a JSON object;
// the tool changes after it are counted on the table remapped (info writes nothing).
QString ZpravaZasobniku(TDeska& d, const QString& soubor, bool json) {
    const TZasobnik rack = NactiRack(soubor);
    const TPrirazeni p = PriradZeZasobniku(d, rack);
    const int n = PocetOtvoru;
    const int vymenPred = PocetVymenNastroje(SloupecVrtaku(n), n);
    PouzijNaDesku(d, p, rack);
    const int vymenPo = PocetVymenNastroje(SloupecVrtaku(n), n);
    auto prumer = [](const TPrirazenyVrtak& v) {
        return v.MaPrumer ? CisloNaText(5, v.PrumerMm) : QString();
    };
    QString t;
    if (json) {
        t = QStringLiteral("{\"file\": %1, \"drills\": [").arg(Json(QFileInfo(soubor).absoluteFilePath()));
        bool prvni = true;
        for (const TPrirazenyVrtak& v : p.Vrtaky) {
            const bool bit = !v.Oznacen();
            const TBitZasobniku* b = bit ? &rack[std::size_t(v.Bit)] : nullptr;
            t += QStringLiteral(
                     "%1\n      {\"drill\": %2, \"diameter_mm\": %3, \"holes\": %4, \"bit_mm\": %5, "
                     "\"slot\": %6, \"difference_mm\": %7, \"new_drill\": %8, \"flagged\": %9}")
                     .arg(prvni ? QString() : QStringLiteral(","))
                     .arg(v.Vrtak)
                     .arg(v.MaPrumer ? prumer(v) : QStringLiteral("null"))
                     .arg(v.Otvoru)
                     .arg(bit ? CisloNaText(5, b->PrumerMm) : QStringLiteral("null"))
                     .arg(bit && b->Pozice >= 0 ? QString::number(b->Pozice) : QStringLiteral("null"))
                     .arg(bit ? CisloNaText(5, v.RozdilMm) : QStringLiteral("null"))
                     .arg(v.NovyVrtak)
                     .arg(bit ? QStringLiteral("false") : QStringLiteral("true"));
            prvni = false;
        }
        t += p.Vrtaky.empty() ? QStringLiteral("], ") : QStringLiteral("\n    ], ");
        t += QStringLiteral("\"flagged\": %1, \"drill_list_entries_after\": %2, \"tool_changes_before\": %3, "
                            "\"tool_changes_after\": %4}")
                 .arg(p.Oznacenych())
                 .arg(PocetVrtaku)
                 .arg(vymenPred)
                 .arg(vymenPo);
        return t;
    }
    t = QStringLiteral("\nZásobník vrtáků : %1\nVrták\tPrůměr\tBit\tRozdíl\tOtvorů\tNový vrták\n")
            .arg(Cesta(QFileInfo(soubor).absoluteFilePath()));
    for (const TPrirazenyVrtak& v : p.Vrtaky) {
        const QString mm = prumer(v);
        t += QStringLiteral("T %1\t%2\t")
                 .arg(v.Vrtak)
                 .arg(mm.isEmpty() ? QStringLiteral("-") : mm + QStringLiteral(" mm"));
        if (v.Oznacen())
            t += QStringLiteral("bez vrtáku\t-\t");
        else
            t += QStringLiteral("%1 mm\t%2 mm\t")
                     .arg(CisloNaText(5, rack[std::size_t(v.Bit)].PrumerMm), CisloNaText(5, v.RozdilMm));
        t += QStringLiteral("%1\tT %2\n").arg(v.Otvoru).arg(v.NovyVrtak);
    }
    t += QStringLiteral("Vrtáků bez vrtáku v zásobníku : %1\nVýměn nástroje : před %2, po %3\n")
             .arg(p.Oznacenych())
             .arg(vymenPred)
             .arg(vymenPo);
    return t;
}

int Info(TKonzole& k, const TArgumenty& a) {
    const TProfilStroje profil = ProfilZVoleb(a);
    TDeska d;
    NactiDesku(d, a);
    if (!d.Omezeni.isEmpty()) k.Zprava(QStringLiteral("Upozornění: ") + d.Omezeni);
    const bool zasobnik = a.Ma(QStringLiteral("rack"));
    // The mapping needs every hole; a load cut short would map only some of them.
    if (zasobnik) MusiBytCela(d);
    const int n = PocetOtvoru;
    const TAnalyzaOtvoru an = AnalyzujOtvory(n);
    const TCasPrace cas = CasPrace({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, profil);
    // Holes per drill number, in ascending order.
    std::map<int, int> otvoru;
    for (int i = 1; i <= n; ++i)
        ++otvoru[OtvorVrtak[std::size_t(i)]];
    const bool setrideno = int(an.Behy.size()) <= int(PocetVrtaku);
    // Slots beside holes: how many, and how many of the holes are their hits.
    const int drazek = PocetDrazek(OtvorDrazka.data(), n);
    int otvoruDrazek = 0;
    for (int i = 1; i <= n; ++i)
        otvoruDrazek += OtvorDrazka[std::size_t(i)] != 0;
    const QString typ = d.Druh == TDruhVstupu::Mer ? QStringLiteral("mer") : QStringLiteral("excellon");

    if (a.Ma(QStringLiteral("json"))) {
        QString j = QStringLiteral("{\n");
        j += QStringLiteral("  \"file\": %1,\n").arg(Json(QFileInfo(d.Soubor).absoluteFilePath()));
        j += QStringLiteral("  \"format\": %1,\n").arg(Json(typ));
        j += QStringLiteral("  \"format_notice\": %1,\n").arg(JsonNeboNull(d.Poznamka));
        if (d.FormatSouradnic) {
            // Zeros and digits mean something only where a coordinate lacks a decimal point.
            const TExcellonFormat& f = *d.FormatSouradnic;
            j += QStringLiteral("  \"coordinate_format\": {\"units\": %1, \"zeros\": %2, \"digits\": %3, "
                                "\"source\": %4, \"option\": %5},\n")
                     .arg(Json(f.Palce ? QStringLiteral("inch") : QStringLiteral("mm")),
                          d.BezTecky ? Json(f.UvodniNuly ? QStringLiteral("lz") : QStringLiteral("tz"))
                                     : QStringLiteral("null"),
                          d.BezTecky ? Json(QStringLiteral("%1.%2").arg(f.Cele).arg(f.Desetinne))
                                     : QStringLiteral("null"),
                          Json(JsonPuvodu(d.PuvodFormatu)), Json(TextVolbyFormatu(f, d.BezTecky)));
        } else {
            j += QStringLiteral("  \"coordinate_format\": null,\n");
        }
        j += QStringLiteral("  \"diameters_from\": %1,\n")
                 .arg(d.ZNastroju ? Json(QStringLiteral("excellon")) : JsonNeboNull(d.Prumery));
        j += QStringLiteral("  \"limit_warning\": %1,\n").arg(JsonNeboNull(d.Omezeni));
        j += QStringLiteral("  \"holes\": %1,\n").arg(n);
        j += QStringLiteral("  \"slots\": %1,\n  \"slot_holes\": %2,\n").arg(drazek).arg(otvoruDrazek);
        j += QStringLiteral("  \"drill_list_entries\": %1,\n").arg(PocetVrtaku);
        j += QStringLiteral("  \"drills\": [");
        bool prvni = true;
        for (const auto& [t, pocet] : otvoru) {
            const QString prumer = TextPrumeruVrtaku(d, std::uint8_t(t));
            j += QStringLiteral("%1\n    {\"drill\": %2, \"diameter_mm\": %3, \"holes\": %4}")
                     .arg(prvni ? QString() : QStringLiteral(","))
                     .arg(t)
                     .arg(prumer.isEmpty() ? QStringLiteral("null") : prumer)
                     .arg(pocet);
            prvni = false;
        }
        j += otvoru.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        if (n > 0)
            j += QStringLiteral(
                     "  \"extents_mm\": {\"min_x\": %1, \"min_y\": %2, \"max_x\": %3, \"max_y\": %4, "
                     "\"size_x\": %5, \"size_y\": %6},\n")
                     .arg(TextSetin(an.MinX), TextSetin(an.MinY), TextSetin(an.MaxX), TextSetin(an.MaxY),
                          TextSetin(an.MaxX - an.MinX), TextSetin(an.MaxY - an.MinY));
        else
            j += QStringLiteral("  \"extents_mm\": null,\n");
        j += QStringLiteral("  \"travel_mm\": %1,\n").arg(TextMilimetru(an.Celkem));
        j += QStringLiteral("  \"job_time_s\": %1,\n").arg(Sekundy(cas.Celkem()));
        j += QStringLiteral("  \"runs\": [");
        prvni = true;
        for (std::size_t i = 0; i < an.Behy.size(); ++i) {
            const TBehVrtaku& b = an.Behy[i];
            j += QStringLiteral("%1\n    {\"drill\": %2, \"holes\": %3, \"travel_mm\": %4, \"time_s\": %5}")
                     .arg(prvni ? QString() : QStringLiteral(","))
                     .arg(b.Vrtak)
                     .arg(b.Pocet)
                     .arg(TextMilimetru(b.Pojezd), Sekundy(cas.Behy[i].Celkem()));
            prvni = false;
        }
        j += an.Behy.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        j += QStringLiteral("  \"sorted\": %1")
                 .arg(setrideno ? QStringLiteral("true") : QStringLiteral("false"));
        if (zasobnik)
            j += QStringLiteral(",\n  \"rack\": ") +
                 ZpravaZasobniku(d, a.Hodnota(QStringLiteral("rack")), true);
        k.Vypis(j + QStringLiteral("\n}\n"));
        return kHotovo;
    }

    QString t;
    t += QStringLiteral("Soubor : %1\n").arg(Cesta(QFileInfo(d.Soubor).absoluteFilePath()));
    t += QStringLiteral("Formát : %1\n")
             .arg(d.Druh == TDruhVstupu::Mer ? QStringLiteral("data vrtačky (.mer)")
                                             : QStringLiteral("Excellon"));
    if (d.FormatSouradnic) {
        const TExcellonFormat& f = *d.FormatSouradnic;
        const QString jednotky = f.Palce ? QStringLiteral("palce") : QStringLiteral("milimetry");
        t += QStringLiteral("Formát souřadnic : %1 – %2 (--format %3)\n")
                 .arg(d.BezTecky
                          ? QStringLiteral("%1, %2, %3:%4")
                                .arg(jednotky, f.UvodniNuly ? QStringLiteral("LZ") : QStringLiteral("TZ"))
                                .arg(f.Cele)
                                .arg(f.Desetinne)
                          : jednotky + QStringLiteral(", s desetinnou tečkou"),
                      TextPuvodu(d.PuvodFormatu), TextVolbyFormatu(f, d.BezTecky));
    }
    if (!d.Poznamka.isEmpty())
        for (const QString& r : d.Poznamka.split(QLatin1Char('\n')))
            t += QStringLiteral("  ") + r + QLatin1Char('\n');
    t += QStringLiteral("Průměry vrtáků : %1\n")
             .arg(d.ZNastroju           ? QStringLiteral("z definic nástrojů souboru Excellon")
                  : d.Prumery.isEmpty() ? QStringLiteral("nenačteny")
                                        : Cesta(QFileInfo(d.Prumery).absoluteFilePath()));
    t += QStringLiteral("Počet použitých vrtáků : %1\n").arg(PocetVrtaku);
    t += QStringLiteral("Počet otvorů : %1\n").arg(n);
    if (drazek > 0) t += QStringLiteral("Počet drážek : %1 (vyvrtány jako %2 otvorů)\n").arg(drazek).arg(otvoruDrazek);
    if (!otvoru.empty()) {
        t += QStringLiteral("\nVrták\tPrůměr\tOtvorů\n");
        for (const auto& [v, pocet] : otvoru) {
            const QString prumer = TextPrumeruVrtaku(d, std::uint8_t(v));
            t += QStringLiteral("T %1\t%2\t%3\n")
                     .arg(v)
                     .arg(prumer.isEmpty() ? QStringLiteral("-") : prumer + QStringLiteral(" mm"))
                     .arg(pocet);
        }
    }
    if (n > 0) {
        t += QLatin1Char('\n');
        t += QStringLiteral("Celková délka pojezdu : %1 mm\n").arg(TextMilimetru(an.Celkem));
        t += QStringLiteral("Odhadovaný čas práce : %1 (%2 s)\n")
                 .arg(TextCasu(cas.Celkem()), Sekundy(cas.Celkem()));
        t += QStringLiteral("Minimální souřadnice X : %1 mm\n").arg(TextSetin(an.MinX));
        t += QStringLiteral("Minimální souřadnice Y : %1 mm\n").arg(TextSetin(an.MinY));
        t += QStringLiteral("Maximální souřadnice X : %1 mm\n").arg(TextSetin(an.MaxX));
        t += QStringLiteral("Maximální souřadnice Y : %1 mm\n").arg(TextSetin(an.MaxY));
        t += QStringLiteral("Maximální rozměr v ose X : %1 mm\n").arg(TextSetin(an.MaxX - an.MinX));
        t += QStringLiteral("Maximální rozměr v ose Y : %1 mm\n").arg(TextSetin(an.MaxY - an.MinY));
        t += QStringLiteral("Maximální rozměr v ose X od nulového bodu : %1 mm\n").arg(TextSetin(an.MaxX));
        t += QStringLiteral("Maximální rozměr v ose Y od nulového bodu : %1 mm\n").arg(TextSetin(an.MaxY));
        t += QStringLiteral("\nVrták\tPočet\tPojezd\tČas\n");
        for (std::size_t i = 0; i < an.Behy.size(); ++i) {
            const TBehVrtaku& b = an.Behy[i];
            t += QStringLiteral("T %1\t%2\t%3 mm\t%4\n")
                     .arg(b.Vrtak)
                     .arg(b.Pocet)
                     .arg(TextMilimetru(b.Pojezd), TextCasu(cas.Behy[i].Celkem()));
        }
        if (!setrideno)
            t += QStringLiteral("\nOtvory nejsou setříděny: %1 úseků vrtáků, v seznamu vrtáků %2 položek "
                                "(order --sort).\n")
                     .arg(an.Behy.size())
                     .arg(PocetVrtaku);
    }
    if (zasobnik) t += ZpravaZasobniku(d, a.Hodnota(QStringLiteral("rack")), false);
    k.Vypis(t);
    return kHotovo;
}

int Convert(TKonzole& k, const TArgumenty& a) {
    if (!a.Ma(QStringLiteral("output")))
        throw TChyba{QStringLiteral("Příkaz convert: chybí volba -o VÝSTUP.")};
    const QString vystup = a.Hodnota(QStringLiteral("output"));
    const TDruhVystupu druh = DruhVystupu(vystup, false);
    TDeska d;
    NactiDesku(d, a);
    if (!d.Poznamka.isEmpty()) k.Zprava(QStringLiteral("Import souboru Excellon: ") + d.Poznamka);
    ZapisVystup(k, d, vystup, druh);
    return kHotovo;
}

int Order(TKonzole& k, const TArgumenty& a) {
    const bool setridit = a.Ma(QStringLiteral("sort")), nejblizsi = a.Ma(QStringLiteral("nearest")),
               zkratit = a.Ma(QStringLiteral("shorten"));
    if (!a.Ma(QStringLiteral("output"))) throw TChyba{QStringLiteral("Příkaz order: chybí volba -o VÝSTUP.")};
    const bool zasobnik = a.Ma(QStringLiteral("rack"));
    if (!setridit && !nejblizsi && !zkratit && !zasobnik)
        throw TChyba{QStringLiteral(
            "Příkaz order: zadejte alespoň jednu z voleb --rack, --sort, --nearest, --shorten.")};
    const QString vystup = a.Hodnota(QStringLiteral("output"));
    const TDruhVystupu druh = DruhVystupu(vystup, true);
    const TProfilStroje profil = ProfilZVoleb(a);
    TDeska d;
    NactiDesku(d, a);
    if (!d.Poznamka.isEmpty()) k.Zprava(QStringLiteral("Import souboru Excellon: ") + d.Poznamka);
    MusiBytCela(d);
    const int n = PocetOtvoru;
    const long double pred = AnalyzujOtvory(n).Celkem;
    auto casPrace = [&] {
        return CasPrace({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, profil).Celkem();
    };
    const double casPred = casPrace();
    const int vymenPred = PocetVymenNastroje(SloupecVrtaku(n), n);
    const int vrtakuPred = PocetVrtaku;
    int oznacenych = 0;
    // The rack's mapping first: it renumbers and regroups the runs, which the orderings then keep.
    if (zasobnik) {
        const TZasobnik rack = NactiRack(a.Hodnota(QStringLiteral("rack")));
        const TPrirazeni p = PriradZeZasobniku(d, rack);
        oznacenych = p.Oznacenych();
        PouzijNaDesku(d, p, rack);
    }

    if (setridit && PocetVrtaku > 0) {
        // A table without a drill entry holds only drill 0 and is in order already (the menu
        // command refuses it and leaves it as it is).
        const QString nelze = ProcNelzeSetridit(n);
        if (!nelze.isEmpty()) throw TChyba{nelze};
        const std::int64_t n64 = n;
        // The line changes once a percentage: the next call is the first pass of the next one.
        const std::vector<TVrtakSeznamu> seznam = SetridOtvory(n, [&](int i) {
            k.Prubeh(QStringLiteral("Probíhá třídění otvorů"), i, n64);
            return int(std::min<std::int64_t>(((std::int64_t(i) * 100 / n64 + 1) * n64 + 99) / 100, n64));
        });
        d.Seznam.clear();
        for (const TVrtakSeznamu& p : seznam)
            d.Seznam.push_back(p.Vrtak);
        d.Tabulka.Radky(d.Seznam);
    }
    // The nearest-neighbour path; the shortening starts from the order it finds.
    if (nejblizsi) {
        const std::int64_t celkem = std::int64_t(n) * n;
        SeradPojezdem(n, [&](int s, int e, int i) {
            k.Prubeh(QStringLiteral("Probíhá optimalizace vrtáku T") +
                         QString::number(OtvorVrtak[std::size_t(s)]),
                     std::min<std::int64_t>(std::int64_t(e + 1) * i, celkem), celkem);
        });
    }
    if (zkratit)
        ZkratPojezdTabulky(n, profil, false, [&](std::uint8_t vrtak, int radek) {
            k.Prubeh(QStringLiteral("Probíhá zkracování pojezdu vrtáku T") + QString::number(vrtak),
                     radek - 1, n);
        });
    k.SmazPrubeh();
    const long double po = AnalyzujOtvory(n).Celkem;
    ZapisVystup(k, d, vystup, druh);
    const double casPo = casPrace();
    k.Vypis(QStringLiteral("Celková délka pojezdu před : %1 mm\nCelková délka pojezdu po : %2 mm\n"
                           "Odhadovaný čas práce před : %3 (%4 s)\nOdhadovaný čas práce po : %5 (%6 s)\n")
                .arg(TextMilimetru(pred), TextMilimetru(po), TextCasu(casPred), Sekundy(casPred),
                     TextCasu(casPo), Sekundy(casPo)));
    if (zasobnik) {
        k.Vypis(QStringLiteral("Vrtáků : před %1, po %2\nVýměn nástroje : před %3, po %4\n")
                    .arg(vrtakuPred)
                    .arg(PocetVrtaku)
                    .arg(vymenPred)
                    .arg(PocetVymenNastroje(SloupecVrtaku(n), n)));
        if (oznacenych > 0)
            k.Zprava(
                QStringLiteral("Upozornění: vrtáků bez vrtáku v zásobníku: %1 (ponechávají si svá čísla).")
                    .arg(oznacenych));
    }
    return kHotovo;
}

// A gap as the user may type it: a number with a point or a comma (TextNaCislo reads it).
bool JeCislo(const QString& text) {
    static const QRegularExpression cislo(
        QStringLiteral("^ *[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    return cislo.match(text).hasMatch();
}

int Check(TKonzole& k, const TArgumenty& a) {
    if (!a.Ma(QStringLiteral("gap"))) throw TChyba{QStringLiteral("Příkaz check: chybí volba --gap MM.")};
    const QString mezera = a.Hodnota(QStringLiteral("gap"));
    if (!JeCislo(mezera))
        throw TChyba{QStringLiteral("Mezera %1 není číslo v milimetrech.").arg(Uvozovky(mezera))};
    TDeska d;
    NactiDesku(d, a);
    if (!d.Omezeni.isEmpty()) k.Zprava(QStringLiteral("Upozornění: ") + d.Omezeni);
    const int n = PocetOtvoru;
    TDataKontroly data =
        DataKontrolyTabulky(n, mezera, [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); });
    TVysledekKontroly v;
    KontrolaPrekryvu(data, v, [&](int i) { k.Prubeh(QStringLiteral("Probíhá kontrola překryvu"), i, n); });
    k.SmazPrubeh();

    auto text = [](const TPrekryv& p, int s) { return QString::fromStdString(TextPrekryvu(p, s)); };
    if (a.Ma(QStringLiteral("json"))) {
        QString j =
            QStringLiteral("{\n  \"gap_mm\": %1,\n  \"pairs\": [").arg(CisloNaText(5, TextNaCislo(mezera)));
        bool prvni = true;
        for (const TPrekryv& p : v.Prekryvy) {
            QString nedostatek = text(p, 3);
            nedostatek.chop(2); // "mm"
            j += QStringLiteral("%1\n    {\"x1\": %2, \"y1\": %3, \"t1\": %4, \"shortfall_mm\": %5, "
                                "\"x2\": %6, \"y2\": %7, \"t2\": %8}")
                     .arg(prvni ? QString() : QStringLiteral(","), text(p, 0), text(p, 1),
                          QString::number(p.T1), nedostatek, text(p, 4), text(p, 5), QString::number(p.T2));
            prvni = false;
        }
        j += v.Prekryvy.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        j += QStringLiteral("  \"missing_diameters\": %1,\n  \"truncated\": %2\n}\n")
                 .arg(v.ChybiPrumer ? QStringLiteral("true") : QStringLiteral("false"),
                      v.Preruseno ? QStringLiteral("true") : QStringLiteral("false"));
        k.Vypis(j);
    } else {
        QString t = QStringLiteral("X\tY\tT\tpřekryv\tX\tY\tT\n");
        for (const TPrekryv& p : v.Prekryvy) {
            for (int s = 0; s < 7; ++s)
                t += text(p, s) + (s < 6 ? QLatin1Char('\t') : QLatin1Char('\n'));
            if (t.size() > 1 << 20) {
                k.Vypis(t);
                t.clear();
            }
        }
        k.Vypis(t);
    }
    if (v.Preruseno)
        k.Zprava(QStringLiteral("Nalezeno více než %1 překryvů. Zobrazeno je prvních %1.").arg(data.Limit));
    k.Zprava(QStringLiteral("Nalezeno překryvů: %1").arg(v.Prekryvy.size()));
    if (v.ChybiPrumer) {
        // Pairs near enough to matter were not examined: the check is incomplete.
        k.Zprava(QStringLiteral("Nejsou definovány průmery vrtáků !!!"));
        return kChyba;
    }
    return v.Prekryvy.empty() ? kHotovo : kNalezenyPrekryvy;
}

// ---------------------------------------------------------------------------------------------
// The shop's drill rack: the board's drills mapped onto its bits by the rule's defaults, as
// "Přiřadit vrtáky ze zásobníku" maps them.
std::span<const std::uint8_t> SloupecVrtaku(int n) {
    return {OtvorVrtak.data(), std::size_t(n) + 1};
}

TZasobnik NactiRack(const QString& soubor) {
    TZasobnik zasobnik;
    const QString chyba = NactiZasobnik(soubor, zasobnik);
    if (!chyba.isEmpty()) throw TChyba{chyba};
    // An empty rack would flag every drill and change nothing: the menu command refuses it too.
    if (zasobnik.empty())
        throw TChyba{QStringLiteral("Zásobník vrtáků %1 je prázdný.").arg(Uvozovky(Cesta(soubor)))};
    return zasobnik;
}

TPrirazeni PriradZeZasobniku(const TDeska& d, const TZasobnik& zasobnik) {
    const int n = PocetOtvoru;
    TPrirazeni p = PriradVrtaky(
        VrtakyDesky(SloupecVrtaku(n), n, [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); }),
        zasobnik, TPravidloPrirazeni{});
    if (!p.Chyba.isEmpty()) throw TChyba{QStringLiteral("Vrtáky nelze přiřadit ze zásobníku: ") + p.Chyba};
    return p;
}

// Renumbers and regroups the holes of the global table and rebuilds the drill list and the
// diameters: the bits' diameters for the mapped drills, the old rows for the flagged ones.
void PouzijNaDesku(TDeska& d, const TPrirazeni& p, const TZasobnik& zasobnik) {
    std::vector<std::array<QString, 4>> stare;
    for (const TRadekPrumeru& r : d.Tabulka.RadkyTabulky())
        stare.push_back(
            {QString::fromStdString(r.Vrtak), QString::fromStdString(r.Mm), QString(), QString()});
    const std::vector<TPolozkaVrtaku> seznam = PouzijPrirazeni(p, PocetOtvoru);
    PocetVrtaku = std::uint8_t(seznam.size());
    d.Seznam.clear();
    for (const TPolozkaVrtaku& v : seznam)
        d.Seznam.push_back(std::uint8_t(v.Text.mid(2).toInt()));
    std::vector<TRadekPrumeru> radky;
    for (const auto& r : PrumeryPoPrirazeni(p, zasobnik, seznam, stare))
        radky.push_back({r[0].toStdString(), r[1].toStdString()});
    d.Tabulka.NahradRadky(std::move(radky));
}

// ---------------------------------------------------------------------------------------------
// Millimetres as the dialogs read them, to hundredths rounded half away from zero.
bool MmNaSetiny(const QString& text, std::int32_t& setiny) {
    if (!JeCislo(text)) return false;
    const double s = std::round(TextNaCislo(text) * 100);
    if (!(s >= INT32_MIN && s <= INT32_MAX)) return false;
    setiny = std::int32_t(s);
    return true;
}

bool CeleCislo(const QString& text, std::int64_t od, std::int64_t az, std::int32_t& v) {
    bool ok = false;
    const qlonglong c = text.trimmed().toLongLong(&ok);
    if (!ok || c < od || c > az) return false;
    v = std::int32_t(c);
    return true;
}

QString Mm(double setiny, int desetin = 2) {
    return CisloNaText(std::uint8_t(desetin), setiny / 100);
}

// A board whose holes were changed in place: the extents as a load gives them, then the output.
void ZapisZmenenouDesku(TKonzole& k, TDeska& d, const QString& vystup, TDruhVystupu druh) {
    const TRozsahOtvoru rozsah = RozsahSOkrajem(TabulkaOtvoru, PocetOtvoru);
    MinX = rozsah.MinX;
    MinY = rozsah.MinY;
    MaxX = rozsah.MaxX;
    MaxY = rozsah.MaxY;
    ZapisVystup(k, d, vystup, druh);
}

// The common start of the subcommands that change the holes: the output's kind, the whole board.
TDruhVystupu NactiProUpravu(TKonzole& k, TDeska& d, const TArgumenty& a, const QString& prikaz) {
    if (!a.Ma(QStringLiteral("output")))
        throw TChyba{QStringLiteral("Příkaz %1: chybí volba -o VÝSTUP.").arg(prikaz)};
    const TDruhVystupu druh = DruhVystupu(a.Hodnota(QStringLiteral("output")), true);
    NactiDesku(d, a);
    if (!d.Poznamka.isEmpty()) k.Zprava(QStringLiteral("Import souboru Excellon: ") + d.Poznamka);
    MusiBytCela(d);
    return druh;
}

int Panel(TKonzole& k, const TArgumenty& a) {
    TParametryPanelu p;
    if (!a.Ma(QStringLiteral("rows")) || !a.Ma(QStringLiteral("cols")))
        throw TChyba{QStringLiteral("Příkaz panel: chybí volba --rows nebo --cols.")};
    if (!CeleCislo(a.Hodnota(QStringLiteral("rows")), 1, KapacitaOtvoru, p.Radky) ||
        !CeleCislo(a.Hodnota(QStringLiteral("cols")), 1, KapacitaOtvoru, p.Sloupce))
        throw TChyba{
            QStringLiteral("Počet řad a sloupců musí být celé číslo od 1 do %1.").arg(KapacitaOtvoru)};
    p.Otocit = a.Ma(QStringLiteral("rotate"));
    for (const char* volba : {"step-x", "step-y"})
        if (a.Ma(QLatin1String(volba))) {
            std::int32_t krok = 0;
            if (!MmNaSetiny(a.Hodnota(QLatin1String(volba)), krok))
                throw TChyba{QStringLiteral("Krok musí být číslo v milimetrech.")};
        }
    TDeska d;
    const TDruhVystupu druh = NactiProUpravu(k, d, a, QStringLiteral("panel"));
    VychoziKrokPanelu(TabulkaOtvoru, PocetOtvoru, p.Otocit, p.KrokX, p.KrokY);
    if (a.Ma(QStringLiteral("step-x"))) MmNaSetiny(a.Hodnota(QStringLiteral("step-x")), p.KrokX);
    if (a.Ma(QStringLiteral("step-y"))) MmNaSetiny(a.Hodnota(QStringLiteral("step-y")), p.KrokY);
    const QString chyba = VytvorPanel(TabulkaOtvoru, PocetOtvoru, p);
    if (!chyba.isEmpty()) throw TChyba{chyba};
    ZapisZmenenouDesku(k, d, a.Hodnota(QStringLiteral("output")), druh);
    k.Vypis(QStringLiteral("Panel %1 × %2, krok X %3 mm, Y %4 mm%5\nPočet otvorů : %6\n")
                .arg(p.Radky)
                .arg(p.Sloupce)
                .arg(Mm(p.KrokX), Mm(p.KrokY),
                     p.Otocit ? QStringLiteral(", každá druhá kopie otočena o 90°") : QString())
                .arg(PocetOtvoru));
    return kHotovo;
}

// "X,Y=MX,MY": where the data have the reference hole and where the machine measured it, mm.
bool RozeberReferenci(const QString& text, double& x, double& y, double& mx, double& my) {
    const QStringList strany = text.split(QLatin1Char('='));
    if (strany.size() != 2) return false;
    const QStringList data = strany[0].split(QLatin1Char(',')), mereni = strany[1].split(QLatin1Char(','));
    if (data.size() != 2 || mereni.size() != 2) return false;
    for (const QString& c : data + mereni)
        if (!JeCislo(c.trimmed())) return false;
    x = TextNaCislo(data[0].trimmed());
    y = TextNaCislo(data[1].trimmed());
    mx = TextNaCislo(mereni[0].trimmed());
    my = TextNaCislo(mereni[1].trimmed());
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(mx) && std::isfinite(my);
}

int Fit(TKonzole& k, const TArgumenty& a) {
    struct TRef {
        double x, y, mx, my;
    };
    std::vector<TRef> reference;
    for (const QString& r : a.Hodnoty(QStringLiteral("ref"))) {
        TRef ref{};
        if (!RozeberReferenci(r, ref.x, ref.y, ref.mx, ref.my))
            throw TChyba{QStringLiteral("Referenční otvor %1 nemá tvar X,Y=MX,MY (milimetry s desetinnou "
                                        "tečkou).")
                             .arg(Uvozovky(r))};
        reference.push_back(ref);
    }
    // As many as the dialog has rows for: two or three, and a fourth to check the fit.
    if (reference.size() < 2 || reference.size() > 4)
        throw TChyba{QStringLiteral("Příkaz fit: zadejte dva až čtyři referenční otvory (--ref).")};
    TDeska d;
    const TDruhVystupu druh = NactiProUpravu(k, d, a, QStringLiteral("fit"));
    std::vector<TReferencniOtvor> otvory;
    QString t;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const TRef& r = reference[i];
        const auto j = std::size_t(NejblizsiOtvor(TabulkaOtvoru, PocetOtvoru, r.x * 100, r.y * 100));
        otvory.push_back({double(OtvorX[j]), -double(OtvorY[j]), r.mx * 100, r.my * 100});
        t += QStringLiteral("Referenční otvor %1: č. %2, X %3 mm, Y %4 mm, naměřeno X %5 mm, Y %6 mm\n")
                 .arg(i + 1)
                 .arg(j)
                 .arg(Mm(OtvorX[j]), Mm(-double(OtvorY[j])), CisloNaText(3, r.mx), CisloNaText(3, r.my));
    }
    const TLicovani v = SpocitejLicovani(otvory);
    if (!v.Chyba.isEmpty()) throw TChyba{v.Chyba};
    t += QStringLiteral("Posun: X %1 mm, Y %2 mm\nOtočení: %3°\nMěřítko: %4 ppm (X %5 ppm, Y %6 ppm)\n"
                        "Zbytkové chyby:")
             .arg(Mm(v.PosunX, 3), Mm(v.PosunY, 3), CisloNaText(5, v.UhelStupnu),
                  CisloNaText(0, v.MeritkoPpm), CisloNaText(0, v.MeritkoXPpm), CisloNaText(0, v.MeritkoYPpm));
    for (std::size_t i = 0; i < v.Zbytky.size(); ++i)
        t += QStringLiteral(" %1: %2 mm;").arg(i + 1).arg(Mm(v.Zbytky[i], 3));
    t.chop(1);
    k.Vypis(t + QLatin1Char('\n'));
    // Where the dialog asks "Přesto lícovat?", a script gets no output: the data or the
    // measurements need a look first.
    if (!v.Varovani.isEmpty())
        throw TChyba{QStringLiteral("Pozor: ") + v.Varovani.join(QStringLiteral("\nPozor: ")) +
                     QStringLiteral("\nLícování nebylo provedeno, výstup nebyl zapsán.")};
    PouzijLicovani(TabulkaOtvoru, PocetOtvoru, v.T);
    ZapisZmenenouDesku(k, d, a.Hodnota(QStringLiteral("output")), druh);
    return kHotovo;
}

int Pins(TKonzole& k, const TArgumenty& a) {
    TParametryKoliku p;
    const QString osa = a.Hodnota(QStringLiteral("axis"));
    if (!a.Ma(QStringLiteral("axis")) || (osa != QLatin1String("x") && osa != QLatin1String("y")))
        throw TChyba{QStringLiteral("Příkaz pins: zadejte osu převrácení --axis x (svislá přímka X = poloha) "
                                    "nebo --axis y (vodorovná přímka Y = poloha).")};
    p.SvislaOsa = osa == QLatin1String("x");
    p.StredemDesky = !a.Ma(QStringLiteral("at"));
    if (!p.StredemDesky && !MmNaSetiny(a.Hodnota(QStringLiteral("at")), p.Poloha))
        throw TChyba{QStringLiteral("Poloha osy musí být číslo v milimetrech.")};
    if (!a.Ma(QStringLiteral("distance")) ||
        !MmNaSetiny(a.Hodnota(QStringLiteral("distance")), p.Vzdalenost) || p.Vzdalenost < 1)
        throw TChyba{QStringLiteral("Vzdálenost od desky musí být kladné číslo v milimetrech (--distance).")};
    std::int32_t vrtak = 0;
    if (!a.Ma(QStringLiteral("drill")) || !CeleCislo(a.Hodnota(QStringLiteral("drill")), 1, 255, vrtak))
        throw TChyba{QStringLiteral("Číslo vrtáku musí být od 1 do 255 (--drill).")};
    p.Vrtak = std::uint8_t(vrtak);
    TDeska d;
    const TDruhVystupu druh = NactiProUpravu(k, d, a, QStringLiteral("pins"));
    const std::uint8_t vrtakuPred = PocetVrtaku;
    const QString chyba = PridejKoliky(TabulkaOtvoru, PocetOtvoru, PocetVrtaku, p);
    if (!chyba.isEmpty()) throw TChyba{chyba};
    // A new run of the pins' drill gets its entry in the drill list and its row of diameters.
    if (PocetVrtaku > vrtakuPred) {
        d.Seznam.push_back(p.Vrtak);
        d.Tabulka.Radky(d.Seznam);
    }
    ZapisZmenenouDesku(k, d, a.Hodnota(QStringLiteral("output")), druh);
    const auto n = std::size_t(PocetOtvoru);
    k.Vypis(QStringLiteral("Kolíky T%1: X %2 mm, Y %3 mm; X %4 mm, Y %5 mm\n")
                .arg(p.Vrtak)
                .arg(Mm(OtvorX[n - 1]), Mm(-double(OtvorY[n - 1])), Mm(OtvorX[n]), Mm(-double(OtvorY[n]))));
    return kHotovo;
}

struct TPrikaz {
    TPopisPrikazu Popis;
    std::function<int(TKonzole&, const TArgumenty&)> Spust;
};

const std::vector<TPrikaz>& Prikazy() {
    static const std::vector<TPrikaz> prikazy = {
        {{QStringLiteral("info"),
          QStringLiteral("SOUBOR [--json] [--dri SOUBOR] [--profile SOUBOR] [--rack SOUBOR]\n"
                         "        [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Vypíše druh a formát souboru, počet otvorů, vrtáky s průměry a počty otvorů,\n"
                         "rozměry v mm a délku pojezdu celkem i po vrtácích, jak je počítá analýza dat,\n"
                         "a odhadovaný čas práce podle profilu vrtačky. S volbou --rack i přiřazení\n"
                         "vrtáků ze zásobníku a počet výměn nástroje."),
          {QStringLiteral("SOUBOR")},
          {kVolbaJson, kVolbaDri, kVolbaHreben, kVolbaProfil, kVolbaRack, kVolbaFormat}},
         Info},
        {{QStringLiteral("convert"),
          QStringLiteral("VSTUP -o VÝSTUP [--dri SOUBOR] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Převede soubor .mer nebo Excellon. Přípona výstupu určuje, co se zapíše:\n"
                         ".mer (otvory), .dri (průměry vrtáků), .drl, .xln nebo .exc (Excellon)."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup, kVolbaDri, kVolbaHreben, kVolbaFormat}},
         Convert},
        {{QStringLiteral("order"),
          QStringLiteral("VSTUP -o VÝSTUP [--rack SOUBOR] [--sort] [--nearest] [--shorten] [--dri SOUBOR]\n"
                         "        [--profile SOUBOR] [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Seřadí otvory jako příkazy nabídky Data a zapíše je do souboru .mer nebo\n"
                         "Excellon (.drl, .xln, .exc); vypíše délku pojezdu a čas práce před a po. Více\n"
                         "voleb se provede v pořadí přiřazení ze zásobníku, setřídění, nejkratší pojezd,\n"
                         "zkrácení pojezdu; se zásobníkem vypíše i počet výměn nástroje před a po."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup,
           {QStringLiteral("sort"), QChar(), QString(), QStringLiteral("setřídit otvory dle vrtáků")},
           {QStringLiteral("nearest"), QChar(), QString(),
            QStringLiteral("nejkratší pojezd (nejbližší soused)")},
           {QStringLiteral("shorten"), QChar(), QString(),
            QStringLiteral(
                "zkrátit čas práce podle profilu vrtačky, od pořadí v souboru (po --nearest od něj)")},
           kVolbaRack,
           kVolbaDri, kVolbaHreben,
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
           kVolbaDri, kVolbaHreben,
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
           kVolbaDri, kVolbaHreben,
           kVolbaFormat}},
         Panel},
        {{QStringLiteral("fit"),
          QStringLiteral("VSTUP -o VÝSTUP --ref X,Y=MX,MY --ref X,Y=MX,MY [--ref ...] [--dri SOUBOR]\n"
                         "        [--format JEDNOTKY,NULY,ČÍSLICE]"),
          QStringLiteral("Lícování na referenční otvory: otvor nejbližší bodu X,Y (mm) se posune na\n"
                         "naměřenou polohu MX,MY. Dva otvory: posun, otočení a měřítko; tři: afinní\n"
                         "lícování; čtvrtý je kontrolou. Vypíše transformaci a zbytkové chyby; při\n"
                         "měřítku mimo 0,5 % nebo zbytkové chybě nad 0,05 mm nic nezapíše (kód 2)."),
          {QStringLiteral("VSTUP")},
          {kVolbaVystup,
           {QStringLiteral("ref"), QChar(), QStringLiteral("X,Y=MX,MY"),
            QStringLiteral("referenční otvor a jeho naměřená poloha v mm (volba se opakuje)")},
           kVolbaDri, kVolbaHreben,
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
           kVolbaDri, kVolbaHreben,
           kVolbaFormat}},
         Pins},
    };
    return prikazy;
}

QString Napoveda() {
    QString t = QStringLiteral(
                    "Použití: %1 PŘÍKAZ [VOLBY] SOUBOR\n\n"
                    "Data vrtačky KR7400 bez okna: čte soubory .mer (s průměry .dri) a Excellon,\n"
                    "převádí je, řadí otvory, přiřazuje vrtáky ze zásobníku, kontroluje překryvy,\n"
                    "skládá panely, lícuje na referenční otvory a přidává otvory pro kolíky.\n\nPříkazy:\n")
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
                        "Návratový kód: 0 v pořádku, 1 kontrola našla překryvy, 2 chyba.\n")
             .arg(kProgram);
    return t;
}
} // namespace

int DirkomatCli(const QStringList& argumenty, std::FILE* out, std::FILE* err, bool prubeh) {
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
        if (prvni == QLatin1String("help") && argumenty.size() > 1)
            for (const TPrikaz& p : Prikazy())
                if (p.Popis.Jmeno == argumenty[1]) {
                    k.Vypis(NapovedaPrikazu(kProgram, p.Popis));
                    return kHotovo;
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
