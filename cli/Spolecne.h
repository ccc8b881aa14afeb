// What the subcommands of dirkomat-cli share: the run's streams, the board a subcommand loads as
// the windows load it, the outputs it writes through the safe writer, the options several
// subcommands take, and the small readers of option values. Each subcommand is a file of its own
// (Prikaz*.cpp); DirkomatCli.cpp holds their table and the dispatch.
#pragma once

#include "DirkomatCli.h"
#include "Excellon.h"
#include "OpotrebeniVrtaku.h"
#include "PrirazeniVrtaku.h"
#include "ProfilStroje.h"
#include "PrumeryVrtaku.h"
#include "SouborZasobniku.h"
#include "Volby.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cli {
inline const QString kProgram = QStringLiteral("dirkomat-cli");

// A failure that ends the run with its Czech message and exit status 2.
struct TChyba {
    QString Zprava;
};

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
    QString Nastroje;      // tool numbers above 255 stored modulo 256 (TextPrevedenychNastroju)
    QString Prumery;       // where the diameters came from: a diameters file, or empty
    bool ZNastroju = false;
    std::vector<std::uint8_t> Seznam; // drill-list entries in order
    TTabulkaPrumeru Tabulka;
    bool Prumer(std::uint8_t t, double& mm) const { return Tabulka.Prumer(t, mm); }
};

inline const QString kTvarFormatu = QStringLiteral("JEDNOTKY,NULY,ČÍSLICE");

// ---------------------------------------------------------------------------------------------
// What the extension of an output file asks for.
enum class TDruhVystupu { Mer, Dri, Excellon };

// ---------------------------------------------------------------------------------------------
inline const TVolba kVolbaDri{
    QStringLiteral("dri"), QChar(), QStringLiteral("SOUBOR"),
    QStringLiteral("průměry vrtáků z tohoto souboru .dri (jinak ze souboru .DRI se stejným "
                   "jménem jako .mer, u Excellonu z definic nástrojů)")};
inline const TVolba kVolbaHreben{
    QStringLiteral("slot-cusp"), QChar(), QStringLiteral("MM"),
    QStringLiteral("drážky Excellonu: nejvyšší hřebínek mezi dvěma otvory drážky v mm (výchozí 0,0127)")};
inline const TVolba kVolbaJson{QStringLiteral("json"), QChar(), QString(),
                               QStringLiteral("výsledek ve formátu JSON")};
inline const TVolba kVolbaRack{
    QStringLiteral("rack"), QChar(), QStringLiteral("SOUBOR"),
    QStringLiteral(
        "zásobník vrtáků: přiřadit vrtáky k vrtákům ze souboru zásobníku "
        "(tolerance -0,05/+0,10 mm); běh vrtáku, který by překročil svůj limit zásahů, se rozdělí")};
inline const TVolba kVolbaMaterial{
    QStringLiteral("material"), QChar(), QStringLiteral("MATERIÁL"),
    QStringLiteral("materiál desky pro výchozí limity zásahů vrtáků: FR4 (výchozí) nebo PTFE")};
inline const TVolba kVolbaFormat{
    QStringLiteral("format"), QChar(), QStringLiteral("JEDNOTKY,NULY,ČÍSLICE"),
    QStringLiteral("formát souřadnic souboru Excellon tam, kde ho soubor neuvádí: inch nebo mm, lz (zapsané "
                   "úvodní nuly) nebo tz (zapsané koncové), číslice před a za tečkou; např. inch,lz,2.5")};
inline const TVolba kVolbaVystup{QStringLiteral("output"), QLatin1Char('o'), QStringLiteral("VÝSTUP"),
                                 QStringLiteral("výstupní soubor; jeho přípona určuje formát")};

inline const TVolba kVolbaProfil{
    QStringLiteral("profile"), QChar(), QStringLiteral("SOUBOR"),
    QStringLiteral("profil vrtačky (soubor INI) pro čas práce a zkrácení pojezdu; jinak výchozí hodnoty")};

QString Uvozovky(const QString& s);
QString Cesta(const QString& path);
QString CeskyText(const QString& zprava);
void NactiPrumery(TDeska& d, const QString& dri);
QString TextVolbyFormatu(TExcellonFormat f, bool bezTecky = true);
bool RozeberFormat(const QString& text, TExcellonFormat& f);
std::optional<TExcellonFormat> FormatZVoleb(const TArgumenty& a);
TChyba NejistyFormat(const QString& soubor, const TRozhodnutiFormatu& r);
void NactiDesku(TDeska& d, const TArgumenty& a);
void MusiBytCela(const TDeska& d);
TDruhVystupu DruhVystupu(const QString& soubor, bool jenOtvory);
void Uloz(const QString& soubor, std::string_view text);
void ZapisVystup(TKonzole& k, const TDeska& d, const QString& soubor, TDruhVystupu druh);
QString Json(const QString& s);
QString JsonNeboNull(const QString& s);
QString TextPuvodu(TPuvodFormatu p);
QString JsonPuvodu(TPuvodFormatu p);
QString TextPrumeruVrtaku(const TDeska& d, std::uint8_t t);
TProfilStroje ProfilZVoleb(const TArgumenty& a);
QString Sekundy(double s);
std::span<const std::uint8_t> SloupecVrtaku(int n);
TZasobnik NactiRack(const QString& soubor, TZapsanePrace* prace = nullptr, QByteArray* obsah = nullptr);
TLimityVrtaku LimityZVoleb(const TArgumenty& a);
TPlanZasobniku PlanZeZasobniku(const TDeska& d, const TZasobnik& zasobnik, const TLimityVrtaku& limity);
void PouzijNaDesku(TDeska& d, const TPlanZasobniku& plan, const TZasobnik& zasobnik);
QString TextOpotrebeni(const TLimityVrtaku& limity, const QStringList& bity, const QStringList& vymeny);
QString JsonOpotrebeni(const TPlanZasobniku& plan, const TZasobnik& zasobnik, const TLimityVrtaku& limity);
bool JeCislo(const QString& text);
bool MmVRozsahu(const QString& text, double& mm);
bool MmNaSetiny(const QString& text, std::int32_t& setiny);
void OznamNacteni(TKonzole& k, const TDeska& d);
// The table's travel ordered by the nearest neighbour and its path shortened by the profile, as
// the menu commands do, with their progress on the console.
void SeradPojezdemSPrubehem(TKonzole& k, int n);
void ZkratPojezdSPrubehem(TKonzole& k, int n, const TProfilStroje& profil);
bool CeleCislo(const QString& text, std::int64_t od, std::int64_t az, std::int32_t& v);
QString Mm(double setiny, int desetin = 2);
void ZapisZmenenouDesku(TKonzole& k, TDeska& d, const QString& vystup, TDruhVystupu druh);
TDruhVystupu NactiProUpravu(TKonzole& k, TDeska& d, const TArgumenty& a, const QString& prikaz);

// The subcommands, each in a file of its own.
int Info(TKonzole& k, const TArgumenty& a);
int Convert(TKonzole& k, const TArgumenty& a);
int Order(TKonzole& k, const TArgumenty& a);
int Check(TKonzole& k, const TArgumenty& a);
int Panel(TKonzole& k, const TArgumenty& a);
int Fit(TKonzole& k, const TArgumenty& a);
int Pins(TKonzole& k, const TArgumenty& a);
int RackLog(TKonzole& k, const TArgumenty& a);
int Gcode(TKonzole& k, const TArgumenty& a);
int Copper(TKonzole& k, const TArgumenty& a);
} // namespace cli
