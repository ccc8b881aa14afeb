// The G-code profile: how the holes are written for a controller that drills from G-code (GRBL,
// LinuxCNC, Marlin, Mach3) — the post-processor, the units, the heights and feeds, the tool
// change, the optional tool-length probe. Beside the machine profile (ProfilStroje.h) and in its
// style: the windows keep it in the user's settings ("Parametry G-kódu…"), the command-line
// program reads it from a small INI file (--gcode-profile):
//
//     [gkod]
//     post = grbl               ; grbl, linuxcnc, marlin, mach3
//     jednotky = mm             ; mm or in: what the program is written in (G21/G20)
//     hloubka = -2              ; mm, drill depth: the bit's tip below the board's surface (Z 0)
//     bezpecna_z = 2            ; mm, every move in X/Y is made at or above this height
//     vyska_r = 0.5             ; mm, R: rapid down to it, feed from it; back up to it between pecks
//     krok = 0                  ; mm, peck depth (0: one feed to the depth)
//     posuv = 300               ; mm/min, plunge feed
//     rychloposuv = 3000        ; mm/min, rapid (Marlin's G0 needs it; the estimate's Z moves)
//     otacky = 12000            ; rpm for every bit ...
//     otacky_vrtaku = T1=15000, T5=9000   ; ... or per drill number
//     prodleva = 2              ; s, dwell after the spindle starts, before the first plunge
//     m6 = ano                  ; M6 Tn where the controller has it (otherwise a pause, M0)
//     strojni_souradnice = ne   ; change, probe and end positions in machine coordinates (G53)
//     z_vymeny = 30             ; mm, tool-change height
//     x_vymeny = 0              ; mm, tool-change position
//     y_vymeny = 0
//     sonda = ne                ; tool-length probe (G38.2) after every change: GRBL, LinuxCNC
//     sonda_x = 0               ; mm, the tool setter's position
//     sonda_y = 0
//     sonda_vyska = 0           ; mm, the setter's top in work Z (the bit touches it there)
//     sonda_hloubka = -10       ; mm, work Z the probe may go down to at most
//     sonda_posuv = 50          ; mm/min, probing feed
//     konec_x = 0               ; mm, where the head goes at the end (at tool-change height)
//     konec_y = 0
//     posun_x = 0               ; mm, added to every hole (a back side's or a fixture's offset)
//     posun_y = 0
//     komentare = ano           ; comments with the bit's size and hole count at each change
//     po_nastrojich = ne        ; one file per tool (name-T01-0.80mm.nc) instead of one file
//     mach3_g4 = ms             ; Mach3: the unit of G4 P as Mach3 is set up (ms is its default)
//
// Every length and feed is in millimetres (per minute) whatever `jednotky` says: the units only
// choose what the program is written in. Keys left out keep their defaults; the section header
// may be left out too.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class QByteArray;
class QSettings;

enum class TPostprocesor : std::uint8_t { Grbl, LinuxCnc, Marlin, Mach3, Pocet };

struct TProfilGkodu {
    TPostprocesor Post = TPostprocesor::Grbl;
    bool Palce = false;     // written in inches (G20) instead of millimetres (G21)
    double Hloubka = -2.0;  // mm, negative: below the surface
    double BezpecnaZ = 2.0; // mm
    double VyskaR = 0.5;    // mm
    double Krok = 0;        // mm, 0: no pecking
    double Posuv = 300;     // mm/min
    double Rychloposuv = 3000;
    double Otacky = 12000;                       // rpm
    std::map<std::uint8_t, double> OtackyVrtaku; // drill number -> rpm, overriding Otacky
    double Prodleva = 2;                         // s
    bool M6 = true;
    bool StrojniSouradnice = false;
    double ZVymeny = 30, XVymeny = 0, YVymeny = 0;
    bool Sonda = false;
    double SondaX = 0, SondaY = 0, SondaVyska = 0, SondaHloubka = -10, SondaPosuv = 50;
    double KonecX = 0, KonecY = 0;
    double PosunX = 0, PosunY = 0;
    bool Komentare = true;
    bool PoNastrojich = false;
    bool Mach3G4Ms = true;
    // The spindle speed of a drill.
    double OtackyPro(std::uint8_t vrtak) const {
        const auto i = OtackyVrtaku.find(vrtak);
        return i == OtackyVrtaku.end() ? Otacky : i->second;
    }
    bool operator==(const TProfilGkodu&) const = default;
};

// The profile's fields in the order the dialog and the file list them.
enum class TPolozkaGkodu {
    Post,
    Jednotky,
    Hloubka,
    BezpecnaZ,
    VyskaR,
    Krok,
    Posuv,
    Rychloposuv,
    Otacky,
    OtackyVrtaku,
    Prodleva,
    M6,
    StrojniSouradnice,
    ZVymeny,
    XVymeny,
    YVymeny,
    Sonda,
    SondaX,
    SondaY,
    SondaVyska,
    SondaHloubka,
    SondaPosuv,
    KonecX,
    KonecY,
    PosunX,
    PosunY,
    Komentare,
    PoNastrojich,
    Mach3G4,
    Pocet
};

// The field's name as the user reads it ("Hloubka vrtání (mm)") and its key in the INI file and
// in the settings ("hloubka").
QString NazevPolozkyGkodu(TPolozkaGkodu p);
const char* KlicPolozkyGkodu(TPolozkaGkodu p);

// The field's number or switch in the profile; null for a field of another kind (the post, the
// units, Mach3's dwell unit, the speeds per drill).
double* CisloPolozky(TProfilGkodu& p, TPolozkaGkodu polozka);
bool* PrepinacPolozky(TProfilGkodu& p, TPolozkaGkodu polozka);

// The post-processor's key ("grbl", "linuxcnc", "marlin", "mach3") and the name the user reads
// ("GRBL 1.1", ...); the post of a key, nothing for an unknown one (case is ignored).
const char* KlicPostprocesoru(TPostprocesor p);
QString NazevPostprocesoru(TPostprocesor p);
std::optional<TPostprocesor> PostprocesorZKlice(const QString& klic);

// The per-drill speeds as the dialog and the file write them ("T1=15000, T5=9000", by drill
// number) and read them (commas or spaces between the items, "T" optional, either decimal
// separator). False, with the Czech reason, for a text that is not such a list, names a drill
// outside 0..255 twice or a speed the profile cannot take.
QString TextOtacekVrtaku(const std::map<std::uint8_t, double>& otacky);
bool OtackyVrtakuZTextu(const QString& text, std::map<std::uint8_t, double>& otacky, QString& chyba);

// Why the profile cannot be used: the first offending field in the dialog's order and the Czech
// message naming it; nothing when it is sound. A field's rule may refer to a field before it (the
// safe Z to the depth, R to the safe Z, the post to what it allows), never to one after it.
struct TChybaGkodu {
    TPolozkaGkodu Polozka;
    QString Zprava;
};
std::optional<TChybaGkodu> ChybaProfiluGkodu(const TProfilGkodu& p);

// The profile from the text of an INI file (see above): true and `profil` filled on success; on
// failure `chyba` says, in Czech, which line and what is wrong and `profil` is left as it was.
bool ProfilGkoduZIni(const QByteArray& text, TProfilGkodu& profil, QString& chyba);
// The same from a file; a file that cannot be read is reported as such.
bool NactiProfilGkoduZeSouboru(const QString& soubor, TProfilGkodu& profil, QString& chyba);
// The profile as the text of an INI file that ProfilGkoduZIni reads back to the same values.
QByteArray ProfilGkoduDoIni(const TProfilGkodu& p);

// The profile kept in the settings (group "ProfilGkodu"); a value missing or unusable there keeps
// its default, and a combination the rules refuse gives the defaults, so a damaged settings file
// never stops the program.
TProfilGkodu ProfilGkoduZNastaveni(QSettings& nastaveni);
void UlozProfilGkodu(QSettings& nastaveni, const TProfilGkodu& p);
