// The drilling machine's own figures, from which the job time is estimated: rapid speed and
// acceleration of each axis, whether the axes move together, the time a hole and a tool change
// take and whether the head goes back to the zero point at the end. The windows keep the profile
// in the user's settings; the command-line program reads it from a small INI file:
//
//     [vrtacka]
//     rychlost_x = 3000        ; mm/min
//     rychlost_y = 3000        ; mm/min
//     zrychleni_x = 500        ; mm/s²
//     zrychleni_y = 500        ; mm/s²
//     soucasny_pohyb = ano     ; X and Y move together (ano/ne)
//     cas_otvoru = 0.8         ; s per hole: down, drill, up
//     cas_vymeny = 30          ; s per tool change
//     navrat_do_nuly = ano     ; back to the zero point at the end (ano/ne)
//
// Keys left out keep their defaults; the section header may be left out too.
#pragma once

#include <QString>

#include <optional>

class QSettings;

struct TProfilStroje {
    double RychlostX = 3000; // mm/min
    double RychlostY = 3000; // mm/min
    double ZrychleniX = 500; // mm/s²
    double ZrychleniY = 500; // mm/s²
    bool SoucasnyPohyb = true;
    double CasOtvoru = 0.8; // s
    double CasVymeny = 30;  // s
    bool NavratDoNuly = true;
    bool operator==(const TProfilStroje&) const = default;
};

// The profile's fields in the order the dialog and the file list them.
enum class TPolozkaProfilu {
    RychlostX,
    RychlostY,
    ZrychleniX,
    ZrychleniY,
    SoucasnyPohyb,
    CasOtvoru,
    CasVymeny,
    NavratDoNuly,
    Pocet
};

// The field's name as the user reads it ("rychlost posuvu X", ...) and its key in the INI file
// and in the settings.
QString NazevPolozky(TPolozkaProfilu p);
const char* KlicPolozky(TPolozkaProfilu p);

// Why the profile cannot be used, naming the first offending field in Czech; nothing when it is
// sound. Speeds and accelerations must be finite and above zero, times finite and not negative, and
// none above what a machine plausibly has (100000 mm/min, 100000 mm/s², 600 s a hole, 3600 s a
// tool change); the message then gives the field's range.
std::optional<QString> ChybaProfilu(const TProfilStroje& p);

// A number as the user types it: optional spaces round it, a point or a comma as the decimal
// separator, an optional exponent. Nothing for anything else, and for infinities and NaN.
std::optional<double> CisloZTextu(const QString& text);

// The profile from the text of an INI file (see above): true and `profil` filled on success; on
// failure `chyba` says, in Czech, which line and what is wrong and `profil` is left as it was.
bool ProfilZIni(const QByteArray& text, TProfilStroje& profil, QString& chyba);
// The same from a file; a file that cannot be read is reported as such.
bool NactiProfilZeSouboru(const QString& soubor, TProfilStroje& profil, QString& chyba);
// The profile as the text of an INI file that ProfilZIni reads back to the same values.
QByteArray ProfilDoIni(const TProfilStroje& p);

// The profile kept in the settings (group "ProfilVrtacky"); a value missing or unusable there
// keeps its default, so a damaged settings file never stops the program.
TProfilStroje NactiProfil(QSettings& nastaveni);
void UlozProfil(QSettings& nastaveni, const TProfilStroje& p);
