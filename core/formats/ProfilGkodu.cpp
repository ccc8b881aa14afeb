/*
 * Translates a G-code profile to and from text, for an INI file and for the application's
 * settings, and checks that its values make sense together. One table, indexed by TPolozkaGkodu,
 * gives each field a label, a key and a kind, and two small functions lead from the field to its
 * member. Text passes through PolozkaZTextu, which checks a value by itself, and then the whole
 * profile through ChybaProfiluGkodu, which compares the fields with each other. The INI reader
 * works on a copy, and the caller's profile changes when both steps have succeeded. Both storages
 * use the same texts, so a change to a field's form applies to both.
 */
#include "ProfilGkodu.h"

#include "PostprocesoryGkodu.h"
#include "ProfilStroje.h"
#include "SouborIni.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <array>
#include <cmath>

namespace {

// Numbers and switches are reached through Cislo and Prepinac; the other kinds have a branch of
// their own in VolbaZTextu for reading and in TextPolozky for writing.
enum class TDruh : std::uint8_t { Cislo, Prepinac, Post, Jednotky, JednotkaG4, Otacky };

struct TPopisPolozky {
    const char* Nazev; // UTF-8
    // The name of the field in INI files and in the settings. Files already written would no
    // longer match a renamed key.
    const char* Klic;
    TDruh Druh;
};

// The rows must stand in the order of TPolozkaGkodu, because the enum's value is the index. The
// size comes from Pocet, so a forgotten row would compile and leave null pointers at the end.
constexpr std::array<TPopisPolozky, std::size_t(TPolozkaGkodu::Pocet)> Polozky{{
    {"Postprocesor", "post", TDruh::Post},
    {"Jednotky programu", "jednotky", TDruh::Jednotky},
    {"Hloubka vrtání (mm)", "hloubka", TDruh::Cislo},
    {"Bezpečná výška Z (mm)", "bezpecna_z", TDruh::Cislo},
    {"Výška R: nájezd a návrat mezi kroky (mm)", "vyska_r", TDruh::Cislo},
    {"Hloubka kroku (mm)", "krok", TDruh::Cislo},
    {"Posuv vrtání (mm/min)", "posuv", TDruh::Cislo},
    {"Rychloposuv (mm/min)", "rychloposuv", TDruh::Cislo},
    {"Otáčky vřetena (ot/min)", "otacky", TDruh::Cislo},
    {"Otáčky podle vrtáků", "otacky_vrtaku", TDruh::Otacky},
    {"Prodleva po roztočení (s)", "prodleva", TDruh::Cislo},
    {"Výměna nástroje příkazem M6", "m6", TDruh::Prepinac},
    {"Polohy ve strojních souřadnicích (G53)", "strojni_souradnice", TDruh::Prepinac},
    {"Výška výměny nástroje Z (mm)", "z_vymeny", TDruh::Cislo},
    {"Poloha výměny X (mm)", "x_vymeny", TDruh::Cislo},
    {"Poloha výměny Y (mm)", "y_vymeny", TDruh::Cislo},
    {"Měření délky nástroje sondou (G38.2)", "sonda", TDruh::Prepinac},
    {"Poloha sondy X (mm)", "sonda_x", TDruh::Cislo},
    {"Poloha sondy Y (mm)", "sonda_y", TDruh::Cislo},
    {"Výška sondy Z (mm)", "sonda_vyska", TDruh::Cislo},
    {"Nejnižší Z při měření (mm)", "sonda_hloubka", TDruh::Cislo},
    {"Posuv měření (mm/min)", "sonda_posuv", TDruh::Cislo},
    {"Poloha na konci X (mm)", "konec_x", TDruh::Cislo},
    {"Poloha na konci Y (mm)", "konec_y", TDruh::Cislo},
    {"Posun otvorů X (mm)", "posun_x", TDruh::Cislo},
    {"Posun otvorů Y (mm)", "posun_y", TDruh::Cislo},
    {"Komentáře u výměn nástroje", "komentare", TDruh::Prepinac},
    {"Soubor pro každý nástroj", "po_nastrojich", TDruh::Prepinac},
    {"Jednotka G4 P u Mach3", "mach3_g4", TDruh::JednotkaG4},
}};

// In the order of TPostprocesor: PostprocesorZKlice turns the position found here straight into
// the enum.
constexpr std::array<const char*, std::size_t(TPostprocesor::Pocet)> KlicePostu{"grbl", "linuxcnc", "marlin",
                                                                                "mach3"};
constexpr std::array<const char*, std::size_t(TPostprocesor::Pocet)> NazvyPostu{"GRBL 1.1", "LinuxCNC",
                                                                                "Marlin", "Mach3"};

// Lengths beyond 10 m, feeds beyond 100 m/min, speeds beyond 200000 rpm and dwells beyond an hour
// are no machine's: refused before any arithmetic or formatting meets them.
constexpr double MaxDelka = 10000, MaxPosuv = 100000, MaxOtacky = 200000, MaxProdleva = 3600;
// The most pecks a hole may take from height R to the full depth.
constexpr int MaxKroku = 100;
// Also the smallest distance demanded between the heights of the tool measurement.
constexpr double MinDelka = 0.01;

// Returns a pointer into p, valid as long as p is, or nullptr for a field that is not a number;
// callers use that null to try the next kind. A field marked TDruh::Cislo in the table but missing
// here would be written as an empty text and refused on reading.
double* Cislo(TProfilGkodu& p, TPolozkaGkodu polozka) {
    switch (polozka) {
    case TPolozkaGkodu::Hloubka:
        return &p.Hloubka;
    case TPolozkaGkodu::BezpecnaZ:
        return &p.BezpecnaZ;
    case TPolozkaGkodu::VyskaR:
        return &p.VyskaR;
    case TPolozkaGkodu::Krok:
        return &p.Krok;
    case TPolozkaGkodu::Posuv:
        return &p.Posuv;
    case TPolozkaGkodu::Rychloposuv:
        return &p.Rychloposuv;
    case TPolozkaGkodu::Otacky:
        return &p.Otacky;
    case TPolozkaGkodu::Prodleva:
        return &p.Prodleva;
    case TPolozkaGkodu::ZVymeny:
        return &p.ZVymeny;
    case TPolozkaGkodu::XVymeny:
        return &p.XVymeny;
    case TPolozkaGkodu::YVymeny:
        return &p.YVymeny;
    case TPolozkaGkodu::SondaX:
        return &p.SondaX;
    case TPolozkaGkodu::SondaY:
        return &p.SondaY;
    case TPolozkaGkodu::SondaVyska:
        return &p.SondaVyska;
    case TPolozkaGkodu::SondaHloubka:
        return &p.SondaHloubka;
    case TPolozkaGkodu::SondaPosuv:
        return &p.SondaPosuv;
    case TPolozkaGkodu::KonecX:
        return &p.KonecX;
    case TPolozkaGkodu::KonecY:
        return &p.KonecY;
    case TPolozkaGkodu::PosunX:
        return &p.PosunX;
    case TPolozkaGkodu::PosunY:
        return &p.PosunY;
    default:
        return nullptr;
    }
}

// The counterpart of Cislo for the yes/no fields, with the same meaning of nullptr.
bool* Prepinac(TProfilGkodu& p, TPolozkaGkodu polozka) {
    switch (polozka) {
    case TPolozkaGkodu::M6:
        return &p.M6;
    case TPolozkaGkodu::StrojniSouradnice:
        return &p.StrojniSouradnice;
    case TPolozkaGkodu::Sonda:
        return &p.Sonda;
    case TPolozkaGkodu::Komentare:
        return &p.Komentare;
    case TPolozkaGkodu::PoNastrojich:
        return &p.PoNastrojich;
    default:
        return nullptr;
    }
}

TDruh Druh(TPolozkaGkodu p) {
    return Polozky.at(std::size_t(p)).Druh;
}

// The label in Czech quotation marks, as the messages cite it.
QString Nazev(TPolozkaGkodu p) {
    return QStringLiteral("„") + NazevPolozkyGkodu(p) + QStringLiteral("“");
}

// The shortest decimal that reads back as the value, never with an exponent.
QString Mm(double v) {
    // The C locale gives a decimal point and no group separators whatever language the user has
    // set.
    return QLocale::c().toString(v, 'f', QLocale::FloatingPointShortest);
}

// The rule of one number by itself: finite, within the machine's range, and its own sign.
std::optional<QString> ChybaCisla(TPolozkaGkodu p, double v) {
    const QString n = Nazev(p);
    // This comes first because comparisons with NaN are false, so a NaN would slip through the
    // tests of the upper limits.
    if (!std::isfinite(v)) return QStringLiteral("Hodnota %1 není číslo.").arg(n);
    switch (p) {
    // A feed or a speed below 1 would be written as F0 or S0.
    case TPolozkaGkodu::Posuv:
    case TPolozkaGkodu::Rychloposuv:
    case TPolozkaGkodu::SondaPosuv:
        // Zero and negative values get a message of their own; the next line is left with values
        // between 0 and 1, such as 0.5.
        if (!(v > 0)) return QStringLiteral("Hodnota %1 musí být větší než nula.").arg(n);
        if (v < 1) return QStringLiteral("Hodnota %1 musí být aspoň 1.").arg(n);
        if (v > MaxPosuv)
            return QStringLiteral("Hodnota %1 je příliš velká (nejvýše %2).").arg(n, Mm(MaxPosuv));
        return std::nullopt;
    case TPolozkaGkodu::Otacky:
        if (!(v > 0)) return QStringLiteral("Hodnota %1 musí být větší než nula.").arg(n);
        if (v < 1) return QStringLiteral("Hodnota %1 musí být aspoň 1.").arg(n);
        if (v > MaxOtacky)
            return QStringLiteral("Hodnota %1 je příliš velká (nejvýše %2).").arg(n, Mm(MaxOtacky));
        return std::nullopt;
    case TPolozkaGkodu::Prodleva:
        if (v < 0) return QStringLiteral("Hodnota %1 nesmí být záporná.").arg(n);
        if (v > MaxProdleva)
            return QStringLiteral("Hodnota %1 je příliš velká (nejvýše %2).").arg(n, Mm(MaxProdleva));
        return std::nullopt;
    // Heights are written to 0.001 mm (0.0001 inch): a peck or a depth below 0.01 mm would be
    // written as nothing.
    case TPolozkaGkodu::Krok:
        // Zero is a valid value here and means drilling without pecks, so just the gap between 0
        // and 0.01 is refused.
        if (v < 0) return QStringLiteral("Hodnota %1 nesmí být záporná.").arg(n);
        if (v > 0 && v < MinDelka)
            return QStringLiteral("Hodnota %1 musí být 0 (bez kroků), nebo aspoň 0,01.").arg(n);
        break;
    case TPolozkaGkodu::Hloubka:
        if (!(v < 0))
            return QStringLiteral("Hodnota %1 musí ležet pod povrchem desky (záporné číslo), jinak vrták "
                                  "nic nevyvrtá.")
                .arg(n);
        // -0.005 is below the surface and still refused, while exactly -0.01 passes.
        if (v > -MinDelka)
            return QStringLiteral("Hodnota %1 musí ležet aspoň 0,01 mm pod povrchem desky.").arg(n);
        break;
    default:
        break;
    }
    // Reached by the fields that broke out of the switch, that is by the lengths and positions.
    // Coordinates may be negative, so the limit applies to the absolute value.
    if (std::fabs(v) > MaxDelka)
        return QStringLiteral("Hodnota %1 je příliš velká (nejvýše %2).").arg(n, Mm(MaxDelka));
    return std::nullopt;
}

// Case and surrounding spaces do not matter. Another word gives no value rather than false, so a
// typing error is reported and does not switch something off.
std::optional<bool> PrepinacZTextu(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("ano") || t == QLatin1String("1") || t == QLatin1String("true") ||
        t == QLatin1String("yes"))
        return true;
    if (t == QLatin1String("ne") || t == QLatin1String("0") || t == QLatin1String("false") ||
        t == QLatin1String("no"))
        return false;
    return std::nullopt;
}

// The value of a field of a kind other than a number or a switch, from its text: false when the
// text is none of its values.
bool VolbaZTextu(TProfilGkodu& p, TPolozkaGkodu polozka, const QString& text, QString& proc) {
    const QString t = text.trimmed().toLower();
    switch (Druh(polozka)) {
    case TDruh::Post: {
        const auto post = PostprocesorZKlice(t);
        if (!post) {
            // The reasons begin with their own space or colon, because PolozkaZTextu sets them
            // directly behind the bracketed label.
            proc = QStringLiteral(" má být grbl, linuxcnc, marlin, nebo mach3");
            return false;
        }
        p.Post = *post;
        return true;
    }
    case TDruh::Jednotky:
        if (t == QLatin1String("mm")) {
            p.Palce = false;
            return true;
        }
        // Both spellings are read, but TextPolozky writes "in".
        if (t == QLatin1String("in") || t == QLatin1String("inch")) {
            p.Palce = true;
            return true;
        }
        proc = QStringLiteral(" má být mm, nebo in");
        return false;
    case TDruh::JednotkaG4:
        if (t == QLatin1String("ms")) {
            p.Mach3G4Ms = true;
            return true;
        }
        if (t == QLatin1String("s")) {
            p.Mach3G4Ms = false;
            return true;
        }
        proc = QStringLiteral(" má být ms, nebo s");
        return false;
    case TDruh::Otacky: {
        std::map<std::uint8_t, double> otacky;
        // Gets the text as typed and not the lowercase copy, so the messages quote the user's own
        // spelling; the "T" is matched there without regard to case.
        if (!OtackyVrtakuZTextu(text, otacky, proc)) {
            proc = QStringLiteral(": ") + proc;
            return false;
        }
        p.OtackyVrtaku = std::move(otacky);
        return true;
    }
    // Numbers and switches do not belong here; they are refused without a reason.
    default:
        return false;
    }
}

// The text a field of any kind is written with into the INI file and the settings.
QString TextPolozky(const TProfilGkodu& profil, TPolozkaGkodu polozka) {
    // A copy, since Cislo and Prepinac hand out writable pointers and so cannot take a const
    // profile.
    TProfilGkodu p = profil;
    // At most one of the two lookups finds the field; what neither finds is written by its kind.
    if (const double* v = Cislo(p, polozka)) return Mm(*v);
    if (const bool* b = Prepinac(p, polozka)) return *b ? QStringLiteral("ano") : QStringLiteral("ne");
    switch (Druh(polozka)) {
    case TDruh::Post:
        return QString::fromLatin1(KlicPostprocesoru(p.Post));
    case TDruh::Jednotky:
        return p.Palce ? QStringLiteral("in") : QStringLiteral("mm");
    case TDruh::JednotkaG4:
        return p.Mach3G4Ms ? QStringLiteral("ms") : QStringLiteral("s");
    case TDruh::Otacky:
        return TextOtacekVrtaku(p.OtackyVrtaku);
    default:
        return {};
    }
}

// One field's value from its text, by its kind; false with the reason (for the INI reader's line).
bool PolozkaZTextu(TProfilGkodu& p, TPolozkaGkodu polozka, const QString& hodnota, QString& proc) {
    const QString klic = QString::fromLatin1(KlicPolozkyGkodu(polozka));
    // The three attempts (switch, number, other kind) exclude one another. In each of them p
    // changes after the value has passed its checks, so a false return leaves the field as it was.
    if (bool* b = Prepinac(p, polozka)) {
        const auto v = PrepinacZTextu(hodnota);
        if (!v) {
            // The texts go into a single arg() call, which fills the places in one pass: a "%2"
            // typed by the user is then not taken for a placeholder.
            proc = QStringLiteral("hodnota „%1“ klíče „%2“ (%3) má být ano, nebo ne.")
                       .arg(hodnota, klic, NazevPolozkyGkodu(polozka));
            return false;
        }
        *b = *v;
        return true;
    }
    if (double* c = Cislo(p, polozka)) {
        const auto v = CisloZTextu(hodnota);
        if (!v) {
            proc = QStringLiteral("hodnota „%1“ klíče „%2“ (%3) není číslo.")
                       .arg(hodnota, klic, NazevPolozkyGkodu(polozka));
            return false;
        }
        // Just the rule of the single number. Comparisons with other fields wait until all the
        // keys are read, since the file may give them in any order.
        if (auto ch = ChybaCisla(polozka, *v)) {
            proc = *ch;
            return false;
        }
        *c = *v;
        return true;
    }
    QString duvod;
    if (!VolbaZTextu(p, polozka, hodnota, duvod)) {
        proc = QStringLiteral("hodnota „%1“ klíče „%2“ (%3)%4.")
                   .arg(hodnota, klic, NazevPolozkyGkodu(polozka), duvod);
        return false;
    }
    return true;
}

} // namespace

// The pointer leads into the caller's profile, and a write through it goes unchecked;
// ChybaProfiluGkodu has to be called afterwards to find out whether the result holds.
double* CisloPolozky(TProfilGkodu& p, TPolozkaGkodu polozka) {
    return Cislo(p, polozka);
}

bool* PrepinacPolozky(TProfilGkodu& p, TPolozkaGkodu polozka) {
    return Prepinac(p, polozka);
}

QString NazevPolozkyGkodu(TPolozkaGkodu p) {
    return QString::fromUtf8(Polozky.at(std::size_t(p)).Nazev);
}

const char* KlicPolozkyGkodu(TPolozkaGkodu p) {
    return Polozky.at(std::size_t(p)).Klic;
}

const char* KlicPostprocesoru(TPostprocesor p) {
    return KlicePostu.at(std::size_t(p));
}

// Latin-1 is enough for these names, which are plain ASCII, unlike the fields' labels with their
// Czech accents.
QString NazevPostprocesoru(TPostprocesor p) {
    return QString::fromLatin1(NazvyPostu.at(std::size_t(p)));
}

// Accepts capitals and spaces around the key, so " GRBL " is found; an unknown key gives nullopt.
std::optional<TPostprocesor> PostprocesorZKlice(const QString& klic) {
    const QString k = klic.trimmed().toLower();
    for (std::size_t i = 0; i < KlicePostu.size(); ++i)
        if (k == QLatin1String(KlicePostu[i])) return TPostprocesor(i);
    return std::nullopt;
}

// The map is sorted, so the drills come in rising order, as in "T1=15000, T3=12000". An empty map
// gives an empty text, which OtackyVrtakuZTextu reads back as an empty map.
QString TextOtacekVrtaku(const std::map<std::uint8_t, double>& otacky) {
    QStringList casti;
    for (const auto& [vrtak, ot] : otacky)
        casti << QStringLiteral("T%1=%2").arg(vrtak).arg(Mm(ot));
    return casti.join(QStringLiteral(", "));
}

// Reads into a map of its own and hands it over at the end, so after an error otacky is unchanged
// and chyba names the item.
bool OtackyVrtakuZTextu(const QString& text, std::map<std::uint8_t, double>& otacky, QString& chyba) {
    std::map<std::uint8_t, double> vysledek;
    // Items "T1=15000" between commas or spaces; "T" optional, spaces round "=" allowed.
    QString t = text;
    // The spaces round "=" have to go before the split, which also cuts at spaces: "T1 = 15000
    // t2=9000" becomes "T1=15000" and "t2=9000", not five pieces.
    t.replace(QRegularExpression(QStringLiteral("\\s*=\\s*")), QStringLiteral("="));
    const QStringList polozky = t.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString& polozka : polozky) {
        const qsizetype rovno = polozka.indexOf(QLatin1Char('='));
        QString vrtak = rovno < 0 ? polozka : polozka.left(rovno);
        // Catches an item without "=" as well as one with nothing behind it, such as "T1=".
        if (rovno < 0 || rovno + 1 >= polozka.size()) {
            chyba = QStringLiteral("položka „%1“ nemá tvar T1=15000").arg(polozka);
            return false;
        }
        if (vrtak.startsWith(QLatin1Char('T'), Qt::CaseInsensitive)) vrtak.remove(0, 1);
        // One to three ASCII digits and nothing else: toInt alone would also take a sign, and
        // three digits cannot overflow it.
        bool ok = vrtak.size() <= 3 && !vrtak.isEmpty();
        for (const QChar c : vrtak)
            ok = ok && c.unicode() >= '0' && c.unicode() <= '9';
        const int cislo = ok ? vrtak.toInt() : -1;
        // Takes in both the malformed number, which came as -1, and one like 256 that would not
        // fit the map's 8-bit key. Zero is a valid drill.
        if (cislo < 0 || cislo > 255) {
            chyba = QStringLiteral("položka „%1“ nemá číslo vrtáku od 0 do 255").arg(polozka);
            return false;
        }
        const auto v = CisloZTextu(polozka.mid(rovno + 1));
        if (!v) {
            chyba = QStringLiteral("položka „%1“ nemá za „=“ číslo").arg(polozka);
            return false;
        }
        // Written as a negation so that a NaN fails too.
        if (!(*v >= 1) || *v > MaxOtacky) {
            chyba = QStringLiteral("položka „%1“ nemá otáčky od 1 do %2").arg(polozka, Mm(MaxOtacky));
            return false;
        }
        // emplace does not overwrite an existing key and reports it by false. The numbers are
        // compared, not the texts, so "T1=9000, T01=8000" is a duplicate.
        if (!vysledek.emplace(std::uint8_t(cislo), *v).second) {
            chyba = QStringLiteral("vrták T%1 je uveden dvakrát").arg(cislo);
            return false;
        }
    }
    otacky = std::move(vysledek);
    return true;
}

// Returns the first broken rule together with its field, so that the caller can point at the
// place; nullopt means that all the rules hold.
std::optional<TChybaGkodu> ChybaProfiluGkodu(const TProfilGkodu& profil) {
    TProfilGkodu p = profil;
    const TPostprocesorGkodu& post = PostprocesorGkodu(p.Post);
    const QString jmenoPostu = NazevPostprocesoru(p.Post);
    // The fields go in the table's order and each number passes its own check before the
    // comparisons of its case. The heights a rule compares with stand earlier in the table, so
    // they have been checked by then.
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto polozka = TPolozkaGkodu(i);
        auto chyba = [&](const QString& zprava) { return TChybaGkodu{polozka, zprava}; };
        const QString n = Nazev(polozka);
        if (const double* v = Cislo(p, polozka))
            if (auto ch = ChybaCisla(polozka, *v)) return chyba(*ch);
        switch (polozka) {
        case TPolozkaGkodu::Post:
            if (std::size_t(p.Post) >= KlicePostu.size())
                return chyba(QStringLiteral("Neznámý postprocesor."));
            break;
        case TPolozkaGkodu::Jednotky:
            // Inches need the controller to know G20, which the post's row says.
            if (p.Palce && !post.Jednotky)
                return chyba(QStringLiteral("Hodnota %1: postprocesor %2 píše jen milimetry (palce zná jen "
                                            "firmware sestavený s INCH_MODE_SUPPORT).")
                                 .arg(n, jmenoPostu));
            break;
        case TPolozkaGkodu::BezpecnaZ:
            if (p.BezpecnaZ <= p.Hloubka)
                return chyba(QStringLiteral("Hodnota %1 nesmí ležet pod hloubkou vrtání (%2 mm).")
                                 .arg(n, Mm(p.Hloubka)));
            if (!(p.BezpecnaZ > 0))
                return chyba(
                    QStringLiteral("Hodnota %1 musí ležet nad povrchem desky (kladné číslo).").arg(n));
            break;
        // Together with the cases before it this keeps the order depth < 0 <= R <= safe height, on
        // which the count of pecks below relies for a positive distance.
        case TPolozkaGkodu::VyskaR:
            if (p.VyskaR < 0)
                return chyba(QStringLiteral("Hodnota %1 nesmí ležet pod povrchem desky.").arg(n));
            if (p.VyskaR > p.BezpecnaZ)
                return chyba(QStringLiteral("Hodnota %1 nesmí ležet nad bezpečnou výškou Z (%2 mm).")
                                 .arg(n, Mm(p.BezpecnaZ)));
            break;
        // With R at 2 and the depth at -3 the way is 5 mm: a peck of 0.1 makes 50 steps and
        // passes, one of 0.04 makes 125 and is refused. A peck of 0 skips the division.
        case TPolozkaGkodu::Krok:
            // Each peck is a few lines of every hole: a peck too small for the depth would make a
            // program of millions of lines.
            if (p.Krok > 0 && (p.VyskaR - p.Hloubka) / p.Krok > MaxKroku)
                return chyba(
                    QStringLiteral("Hodnota %1 je příliš malá: z výšky R do hloubky vrtání by to bylo "
                                   "víc než %2 kroků.")
                        .arg(n)
                        .arg(MaxKroku));
            break;
        // ChybaCisla does not see the map, and it can be filled without going through the text
        // reader, so the same range is tested here.
        case TPolozkaGkodu::OtackyVrtaku:
            for (const auto& [vrtak, ot] : p.OtackyVrtaku)
                if (!(ot >= 1) || ot > MaxOtacky)
                    return chyba(QStringLiteral("Hodnota %1: otáčky vrtáku T%2 musí být od 1 do %3.")
                                     .arg(n)
                                     .arg(vrtak)
                                     .arg(Mm(MaxOtacky)));
            break;
        case TPolozkaGkodu::StrojniSouradnice:
            // Refused just when the switch is on, so the profile of another post may keep it off
            // without an error.
            if (p.StrojniSouradnice && !post.G53)
                return chyba(QStringLiteral("Hodnota %1: postprocesor %2 nezná G53.").arg(n, jmenoPostu));
            break;
        case TPolozkaGkodu::ZVymeny:
            // In machine coordinates the height is the machine's own; nothing to compare it with.
            if (!p.StrojniSouradnice && p.ZVymeny < p.BezpecnaZ)
                return chyba(QStringLiteral("Hodnota %1 nesmí ležet pod bezpečnou výškou Z (%2 mm).")
                                 .arg(n, Mm(p.BezpecnaZ)));
            break;
        case TPolozkaGkodu::Sonda:
            if (p.Sonda && !post.SondaG38)
                return chyba(
                    QStringLiteral("Hodnota %1: postprocesor %2 neumí měření sondou G38.2 (jen GRBL a "
                                   "LinuxCNC).")
                        .arg(n, jmenoPostu));
            break;
        // The probe's heights are compared when measuring is switched on, so values left in unused
        // fields do not block the profile. In machine coordinates the comparison with the change
        // height is left out as well.
        case TPolozkaGkodu::SondaVyska:
            if (p.Sonda && !p.StrojniSouradnice && p.SondaVyska > p.ZVymeny - MinDelka)
                return chyba(QStringLiteral("Hodnota %1 musí ležet pod výškou výměny nástroje (%2 mm), odkud "
                                            "měření začíná.")
                                 .arg(n, Mm(p.ZVymeny)));
            break;
        case TPolozkaGkodu::SondaHloubka:
            // Needed in either system of coordinates: the lowest point has to be at least 0.01 mm
            // under the probe's height for the downward move to reach it.
            if (p.Sonda && p.SondaHloubka > p.SondaVyska - MinDelka)
                return chyba(QStringLiteral("Hodnota %1 musí ležet pod výškou sondy (%2 mm), jinak se vrták "
                                            "sondy nedotkne.")
                                 .arg(n, Mm(p.SondaVyska)));
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

// The copy starts from the caller's profile, so a key that the file does not give keeps its
// present value. On false the profile is unchanged and chyba holds the message.
bool ProfilGkoduZIni(const QByteArray& text, TProfilGkodu& profil, QString& chyba) {
    TProfilGkodu p = profil;
    TPopisIni popis;
    popis.Sekce = QStringLiteral("gkod");
    popis.CoJeSoubor = QStringLiteral("souboru profilu G-kódu");
    popis.PocetKlicu = int(TPolozkaGkodu::Pocet);
    // Keys are compared exactly, capitals included; -1 stands for a key that is not in the table.
    popis.IndexKlice = [](const QString& klic) {
        for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i)
            if (klic == QLatin1String(Polozky[std::size_t(i)].Klic)) return i;
        return -1;
    };
    // Writes into the local p by reference, which outlives the call of CtiIni below.
    popis.Hodnota = [&p](int index, const QString&, const QString& hodnota, QString& proc) {
        return PolozkaZTextu(p, TPolozkaGkodu(index), hodnota, proc);
    };
    // The line of each key, by the field's index; the message below treats 0 as a key that the
    // file does not contain.
    std::vector<int> radekKlice;
    if (!CtiIni(text, popis, radekKlice, chyba)) return false;
    // The rules between fields, once every key is read: the message names the line of the field
    // that breaks one, when the file gives that field.
    if (const auto ch = ChybaProfiluGkodu(p)) {
        // The broken rule may concern a field the file left out, for example a safe height kept
        // from before that no longer suits. The message then names the file without a line.
        const int radek = radekKlice[std::size_t(ch->Polozka)];
        chyba = radek ? QStringLiteral("Řádek %1 souboru profilu G-kódu: %2").arg(radek).arg(ch->Zprava)
                      : QStringLiteral("Soubor profilu G-kódu: %1").arg(ch->Zprava);
        return false;
    }
    profil = p;
    return true;
}

bool NactiProfilGkoduZeSouboru(const QString& soubor, TProfilGkodu& profil, QString& chyba) {
    // A text of its own, because an empty one means success here and chyba may still hold
    // something from an earlier call.
    QString ch;
    const QByteArray text = CtiMalySoubor(soubor, QStringLiteral("profilu G-kódu"), ch);
    if (!ch.isEmpty()) {
        chyba = ch;
        return false;
    }
    return ProfilGkoduZIni(text, profil, chyba);
}

// Writes every field, defaults included, so reading the file back does not depend on the profile
// it is read into. The profile is not checked here.
QByteArray ProfilGkoduDoIni(const TProfilGkodu& p) {
    QByteArray out = "[gkod]\n";
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto polozka = TPolozkaGkodu(i);
        out += KlicPolozkyGkodu(polozka);
        out += " = ";
        out += TextPolozky(p, polozka).toUtf8();
        out += '\n';
    }
    return out;
}

// Forgiving where the INI reader is strict: a single unreadable value falls back to its default,
// without a message. If the values do not fit together in the end, the whole default profile is
// returned, since it is not known which of them is wrong.
TProfilGkodu ProfilGkoduZNastaveni(QSettings& nastaveni) {
    TProfilGkodu p;
    // The group's name must be the same as in UlozProfilGkodu, or the saved profile would not be
    // found.
    nastaveni.beginGroup(QStringLiteral("ProfilGkodu"));
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto polozka = TPolozkaGkodu(i);
        const QString klic = QString::fromLatin1(KlicPolozkyGkodu(polozka));
        if (!nastaveni.contains(klic)) continue;
        // Every value as the text the INI file holds: one reader for both.
        const QVariant v = nastaveni.value(klic);
        QString text = v.toString();
        // A value stored as a double is written out by Mm, so it has the same form, without an
        // exponent, as the texts UlozProfilGkodu saves.
        if (v.typeId() == QMetaType::Double) text = Mm(v.toDouble());
        // Tried on a copy, so a refused value leaves no trace in p.
        TProfilGkodu zkouska = p;
        QString proc;
        if (PolozkaZTextu(zkouska, polozka, text, proc)) p = zkouska;
    }
    // Closed before the final check, so neither of the two returns leaves the caller's settings
    // inside the group.
    nastaveni.endGroup();
    if (ChybaProfiluGkodu(p)) return TProfilGkodu{};
    return p;
}

// Stores the same texts as the INI file under the same keys. Nothing is checked here, and a
// profile that breaks a rule between fields would be replaced by the defaults at the next loading.
void UlozProfilGkodu(QSettings& nastaveni, const TProfilGkodu& p) {
    nastaveni.beginGroup(QStringLiteral("ProfilGkodu"));
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto polozka = TPolozkaGkodu(i);
        nastaveni.setValue(QString::fromLatin1(KlicPolozkyGkodu(polozka)), TextPolozky(p, polozka));
    }
    nastaveni.endGroup();
}
