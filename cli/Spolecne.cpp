// The helpers the subcommands of dirkomat-cli share.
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

namespace cli {
// A number as the user may type it: a point or a comma, an exponent (TextNaCislo reads it), and a
// value a double holds: "1e400" is refused as "inf" is, never taken as 0.
bool JeCislo(const QString& text) {
    double v = 0;
    return PrectiCislo(text, v);
}

// Millimetres that a coordinate of the table can hold (hundredths within the 32-bit range).
bool MmVRozsahu(const QString& text, double& mm) {
    return PrectiCislo(text, mm) && std::abs(mm * 100) <= INT32_MAX;
}

QString Uvozovky(const QString& s) {
    return QStringLiteral("„") + s + QStringLiteral("“");
}

QString Cesta(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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
QString TextVolbyFormatu(TExcellonFormat f, bool bezTecky) {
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
    TChybnyRadek chybnyRadek;
    try {
        if (JeSouborExcellon(soubor)) {
            d.Druh = TDruhVstupu::Excellon;
            TRozhodnutiFormatu r = RozhodniFormatSouboru(soubor, zadany ? &*zadany : nullptr);
            if (r.Puvod == TPuvodFormatu::Odhadnut && !r.Nejistota.isEmpty()) throw NejistyFormat(soubor, r);
            TExcellonData& data = r.Data;
            d.FormatSouradnic = data.Format;
            d.PuvodFormatu = r.Puvod;
            d.BezTecky = data.BezTecky;
            d.Omezeni = NaplnZExcellonu(data, novyVrtak, soubor);
            d.Poznamka = data.Poznamka;
            d.Tabulka.Radky(d.Seznam);
            d.Tabulka.ZNastroju(data.Nastroje);
            d.ZNastroju = true;
        } else {
            // A ".mer" has one format, hundredths of a millimetre: a format asked for would be ignored.
            if (zadany)
                throw TChyba{
                    QStringLiteral("Volba --format platí jen pro soubory Excellon a soubor %1 se čte "
                                   "jako soubor .mer, jehož souřadnice jsou vždy v setinách "
                                   "milimetru. Vynechte volbu --format.")
                        .arg(Uvozovky(Cesta(soubor)))};
            std::vector<std::int32_t> prevedene;
            d.Omezeni = NactiOtvoryMer(soubor, novyVrtak, &prevedene, &chybnyRadek);
            d.Nastroje = TextPrevedenychNastroju(prevedene);
            d.Tabulka.Radky(d.Seznam);
        }
    } catch (const EConvertError& e) {
        // A ".mer" number error names its line, as the Excellon reader's errors do of theirs.
        QString proc = CeskyText(e.Message);
        if (chybnyRadek.Cislo > 0) {
            if (proc.endsWith(QLatin1Char('.'))) proc.chop(1);
            proc = TextChybnehoRadku(chybnyRadek) + QStringLiteral(" – ") + proc;
        }
        throw TChyba{QStringLiteral("Soubor %1 nelze načíst: %2").arg(Uvozovky(Cesta(soubor)), proc) +
                     (proc.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."))};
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

// A ".mer" output keeps the head lines and line end of a ".mer" input, as the windows' save does,
// and takes its companion diameters file along where that file no longer matches the drills
// written: renumbered by the rack, or diameters from elsewhere. Both texts are made before either
// is written, so a companion that cannot be made leaves the output unwritten too.
void ZapisMer(TKonzole& k, const TDeska& d, const QString& soubor) {
    MusiBytCela(d);
    const std::string mer = TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
                                    TvarSouboru.Hlavicka, TvarSouboru.KonecRadku);
    const QString dri = DoprovodnySoubor(QFileInfo(soubor).absoluteFilePath());
    const bool sDri = PrumeryNesouhlasi(dri, OtvorVrtak.data(), PocetOtvoru,
                                        [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); });
    std::vector<std::string> vynechane;
    const std::string text = sDri ? TextPrumeru(d.Tabulka.RadkyTabulky(), vynechane) : std::string();
    if (sDri && text.empty())
        throw TChyba{
            QStringLiteral("Soubor průměrů %1 neodpovídá vrtákům výstupu a žádné průměry, které by do "
                           "něj šly zapsat, nejsou známy (--dri). Nic nebylo zapsáno.")
                .arg(Uvozovky(Cesta(dri)))};
    Uloz(soubor, mer);
    if (!sDri) return;
    const QString chyba = ZapisSouborBezpecne(dri, text);
    if (!chyba.isEmpty())
        throw TChyba{chyba +
                     QStringLiteral(" Výstup %1 byl zapsán, jeho soubor průměrů ale neodpovídá jeho vrtákům.")
                         .arg(Uvozovky(Cesta(soubor)))};
    k.Zprava(QStringLiteral("Soubor průměrů %1 přepsán průměry vrtáků výstupu, aby jim odpovídal.")
                 .arg(Uvozovky(Cesta(dri))));
    if (!vynechane.empty()) k.Zprava(QStringLiteral("Upozornění: ") + TextVynechanychVrtaku(vynechane));
}

void ZapisVystup(TKonzole& k, const TDeska& d, const QString& soubor, TDruhVystupu druh) {
    switch (druh) {
    case TDruhVystupu::Mer:
        ZapisMer(k, d, soubor);
        break;
    case TDruhVystupu::Excellon: {
        MusiBytCela(d);
        const TTextExcellon t = TextExcellon(
            OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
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

// ---------------------------------------------------------------------------------------------
// The shop's drill rack: the board's drills mapped onto its bits by the rule's defaults, as
// "Přiřadit vrtáky ze zásobníku" maps them.
std::span<const std::uint8_t> SloupecVrtaku(int n) {
    return {OtvorVrtak.data(), std::size_t(n) + 1};
}

TZasobnik NactiRack(const QString& soubor, TZapsanePrace* prace, QByteArray* obsah) {
    TZasobnik zasobnik;
    const QString chyba = NactiZasobnik(soubor, zasobnik, prace, obsah);
    if (!chyba.isEmpty()) throw TChyba{chyba};
    // An empty rack would flag every drill and change nothing: the menu command refuses it too.
    if (zasobnik.empty())
        throw TChyba{QStringLiteral("Zásobník vrtáků %1 je prázdný.").arg(Uvozovky(Cesta(soubor)))};
    return zasobnik;
}

// The default table of limits and the material --material names (FR4 without it).
TLimityVrtaku LimityZVoleb(const TArgumenty& a) {
    TLimityVrtaku limity;
    if (!a.Ma(QStringLiteral("material"))) return limity;
    const QString material = NajdiMaterial(limity.Tabulka, a.Hodnota(QStringLiteral("material")));
    if (material.isEmpty())
        throw TChyba{QStringLiteral("Volba --material: materiál %1 tabulka limitů nezná; zná %2.")
                         .arg(Uvozovky(a.Hodnota(QStringLiteral("material"))),
                              MaterialyTabulky(limity.Tabulka).join(QStringLiteral(", ")))};
    limity.Material = material;
    return limity;
}

// The plan of the job against the rack, as the menu command makes it (the default rule).
TPlanZasobniku PlanZeZasobniku(const TDeska& d, const TZasobnik& zasobnik, const TLimityVrtaku& limity) {
    const int n = PocetOtvoru;
    TPlanZasobniku plan = PlanZasobniku(
        SloupecVrtaku(n), OtvorDrazka.data(), n, [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); },
        zasobnik, TPravidloPrirazeni{}, limity);
    if (!plan.Chyba().isEmpty())
        throw TChyba{QStringLiteral("Vrtáky nelze přiřadit ze zásobníku: ") + plan.Chyba()};
    return plan;
}

// Renumbers and regroups the holes of the global table, splits the runs at the bits' limits, and
// rebuilds the drill list and the diameters: the bits' diameters for the mapped drills (and the
// numbers of the split), the old rows for the flagged ones.
void PouzijNaDesku(TDeska& d, const TPlanZasobniku& plan, const TZasobnik& zasobnik) {
    std::vector<std::array<QString, 4>> stare;
    for (const TRadekPrumeru& r : d.Tabulka.RadkyTabulky())
        stare.push_back(
            {QString::fromStdString(r.Vrtak), QString::fromStdString(r.Mm), QString(), QString()});
    const std::vector<TPolozkaVrtaku> seznam = PouzijPlan(plan, PocetOtvoru);
    PocetVrtaku = std::uint8_t(seznam.size());
    d.Seznam.clear();
    for (const TPolozkaVrtaku& v : seznam)
        d.Seznam.push_back(std::uint8_t(v.Text.mid(2).toInt()));
    std::vector<TRadekPrumeru> radky;
    for (const auto& r : PrumeryPoPrirazeni(plan.Prirazeni, zasobnik, seznam, stare))
        radky.push_back({r[0].toStdString(), r[1].toStdString()});
    d.Tabulka.NahradRadky(std::move(radky));
}

// The bits' wear as the text outputs show it: a line per bit, then the changes of worn bits.
QString TextOpotrebeni(const TLimityVrtaku& limity, const QStringList& bity, const QStringList& vymeny) {
    QString t = QStringLiteral("Opotřebení vrtáků (materiál %1) :\n").arg(limity.Material);
    for (const QString& r : bity)
        t += r + QLatin1Char('\n');
    if (!vymeny.isEmpty()) {
        t += QStringLiteral("Výměny opotřebených vrtáků : %1\n").arg(vymeny.size());
        for (const QString& r : vymeny)
            t += r + QLatin1Char('\n');
    }
    return t;
}

// The bits' wear as JSON members of the rack's object: "material", "bits" (per bit its holes in the
// job, its count before and after, its limit), "wear_changes" and "added_tool_changes".
QString JsonOpotrebeni(const TPlanZasobniku& plan, const TZasobnik& zasobnik, const TLimityVrtaku& limity) {
    QString t = QStringLiteral("\"material\": %1, \"bits\": [").arg(Json(limity.Material));
    bool prvni = true;
    for (const TOpotrebeniBitu& o : plan.Rozdeleni.Bity) {
        const TBitZasobniku& b = zasobnik[std::size_t(o.Bit)];
        t += QStringLiteral("%1\n      {\"bit_mm\": %2, \"slot\": %3, \"drill\": %4, \"holes\": %5, "
                            "\"hits_before\": %6, \"hits_after\": %7, \"limit\": %8, \"limit_reached\": %9, ")
                 .arg(prvni ? QString() : QStringLiteral(","))
                 .arg(CisloNaText(5, b.PrumerMm))
                 .arg(b.Pozice >= 0 ? QString::number(b.Pozice) : QStringLiteral("null"))
                 .arg(o.Vrtak)
                 .arg(o.Otvoru)
                 .arg(o.Pred)
                 .arg(o.Po)
                 .arg(o.Limit > 0 ? QString::number(o.Limit) : QStringLiteral("null"))
                 .arg(o.DosahneLimitu ? QStringLiteral("true") : QStringLiteral("false"));
        t += QStringLiteral("\"fresh_bits\": %1, \"spare\": %2}")
                 .arg(o.NovychVrtaku)
                 .arg(o.Nahradni ? QStringLiteral("true") : QStringLiteral("false"));
        prvni = false;
    }
    t += plan.Rozdeleni.Bity.empty() ? QStringLiteral("], ") : QStringLiteral("\n    ], ");
    t += QStringLiteral("\"wear_changes\": [");
    prvni = true;
    for (const QString& r : plan.Rozdeleni.Upozorneni) {
        t += (prvni ? QString() : QStringLiteral(", ")) + Json(r);
        prvni = false;
    }
    t += QStringLiteral("], \"added_tool_changes\": %1").arg(plan.Rozdeleni.PridanychVymen);
    return t;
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

QString Mm(double setiny, int desetin) {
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

// What the load assumed that the user should know before using the output: the Excellon reader's
// notes, tool numbers stored modulo 256.
void OznamNacteni(TKonzole& k, const TDeska& d) {
    if (!d.Poznamka.isEmpty()) k.Zprava(QStringLiteral("Import souboru Excellon: ") + d.Poznamka);
    if (!d.Nastroje.isEmpty()) k.Zprava(QStringLiteral("Upozornění: ") + d.Nastroje);
    if (!d.Tabulka.Upozorneni().isEmpty()) k.Zprava(QStringLiteral("Upozornění: ") + d.Tabulka.Upozorneni());
}

void SeradPojezdemSPrubehem(TKonzole& k, int n) {
    const std::int64_t celkem = std::int64_t(n) * n;
    SeradPojezdem(n, [&](int s, int e, int i) {
        k.Prubeh(QStringLiteral("Probíhá optimalizace vrtáku T") +
                     QString::number(OtvorVrtak[std::size_t(s)]),
                 std::min<std::int64_t>(std::int64_t(e + 1) * i, celkem), celkem);
    });
}

void ZkratPojezdSPrubehem(TKonzole& k, int n, const TProfilStroje& profil) {
    ZkratPojezdTabulky(n, profil, false, [&](std::uint8_t vrtak, int radek) {
        k.Prubeh(QStringLiteral("Probíhá zkracování pojezdu vrtáku T") + QString::number(vrtak), radek - 1,
                 n);
    });
}

// The common start of the subcommands that change the holes: the output's kind, the whole board.
TDruhVystupu NactiProUpravu(TKonzole& k, TDeska& d, const TArgumenty& a, const QString& prikaz) {
    if (!a.Ma(QStringLiteral("output")))
        throw TChyba{QStringLiteral("Příkaz %1: chybí volba -o VÝSTUP.").arg(prikaz)};
    const TDruhVystupu druh = DruhVystupu(a.Hodnota(QStringLiteral("output")), true);
    NactiDesku(d, a);
    OznamNacteni(k, d);
    MusiBytCela(d);
    return druh;
}

} // namespace cli
