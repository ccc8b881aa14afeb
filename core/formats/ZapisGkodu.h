// Writing the hole table as a G-code program for GRBL, LinuxCNC, Marlin or Mach3, through the
// post-processor of the G-code profile (PostprocesoryGkodu.h), without any window.
//
// The program, for holes 1..n in the table's order (so the time-optimal order, the rack's mapping
// and a panel carry over; a slot's hits are a block of rows and are drilled in their order):
// - a header: optional comments, the modal state the post knows (absolute distances, feed per
//   minute, XY plane, the units, compensations and canned cycles cancelled, G98), the spindle
//   stopped, the head raised to the tool-change height before any move in X/Y;
// - at every run of one drill (the first one too): up to the tool-change height, over to the
//   tool-change position, spindle stopped, a pause naming the bit (M6 Tn where the post has it and
//   the profile wants it, M0 otherwise, drill 0 always M0: "T0" unloads a tool), the optional
//   tool-length probe, the spindle started at the bit's speed, the spin-up dwell, down to the safe
//   height;
// - each hole: a rapid in X/Y at the safe height, then the canned cycle (G81, or G83 with pecks;
//   R is the profile's R, G98 brings the bit back to the safe height), or on posts without canned
//   cycles the same moves as plain G0/G1 (PohybyOtvoru); where the controller keeps the motion
//   mode, a move in the mode of the move before it goes without its G word ("X12.7 Y3.0" after
//   the rapid up to the safe height, "Z0.5" after the rapid in X/Y);
// - the end: up to the tool-change height, over to the end position, spindle stopped, the post's
//   end of program.
// X is the stored X, Y the file's Y (the stored Y negated), both plus the profile's offset; the
// back side needs nothing more, the mirror commands and the pin holes have made it meet the front.
// Lengths to 0.001 mm (0.0001 inch), each with its point and at least one decimal ("X12.7",
// "Z-2.0"). Every byte is ASCII (GRBL takes the bytes above 127 for real-time commands); lines
// end in LF.
#pragma once

#include "ProfilGkodu.h"
#include "PrumeryVrtaku.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One move of the bit in Z while it drills a hole, in millimetres: a feed (G1 at the plunge feed)
// or a rapid (G0).
struct TPohybZ {
    bool Posuv;
    double Z;
    bool operator==(const TPohybZ&) const = default;
};

// The clearance above the last depth that G83 rapids down to before its next peck: 0.010 inch, as
// LinuxCNC's interpreter has it (0.254 mm in millimetre programs).
constexpr double OdstupKrokuMm = 0.254;

// The Z moves of one hole from the safe height back to it, as the controller makes them from a
// G81/G83 cycle and as the expanded form writes them: rapid to R (when below the safe height);
// without pecks one feed to the depth; with pecks a feed of one peck below R, then for every next
// peck a rapid back up to R and a rapid down to OdstupKrokuMm above the depth reached (when that
// lies below R) and a feed one peck deeper, the last one to the depth; a rapid back to the safe
// height.
std::vector<TPohybZ> PohybyOtvoru(const TProfilGkodu& p);

struct TSouborGkodu {
    std::uint8_t Vrtak = 0;         // per tool: the file's drill
    std::optional<double> PrumerMm; // its diameter, when it has a usable one
    int Otvoru = 0;
    int Vymen = 0; // tool changes in the file
    std::string Text;
};

struct TGkod {
    // One file, or (PoNastrojich) one per drill in the order the drills first come in the table.
    std::vector<TSouborGkodu> Soubory;
    bool PoNastrojich = false;
    // The drills the holes use that have no usable diameter (none, 0 or less, above 100 mm, not a
    // number), ascending: their pauses and comments say so instead of a size.
    std::vector<std::uint8_t> BezPrumeru;
};

// The program(s) for holes 1..n of the three columns (1-based, as the table keeps them). The
// profile must be sound (ChybaProfiluGkodu); `poNastrojich` gives one file per drill, each with
// its holes in the table's order, its one tool change and the same header and end.
TGkod TextGkodu(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                const TPrumerVrtaku& prumer, const TProfilGkodu& profil, bool poNastrojich);

// The name of a drill's own file beside `cesta`: its base name, "-T01", "-0.80mm" when the drill
// has a diameter, and its extension (the post's usual one when it has none):
// "deska.nc" -> "deska-T01-0.80mm.nc".
QString JmenoSouboruNastroje(const QString& cesta, const TSouborGkodu& soubor, TPostprocesor post);

// The files a write of `cesta` makes: `cesta` itself, or one per drill (JmenoSouboruNastroje).
QStringList SouboryGkodu(const QString& cesta, const TGkod& gkod, TPostprocesor post);

// Writes every file of `gkod` safely: all are written to temporary files beside their targets
// first, and only when every one is complete are they renamed over the targets, so that an error
// leaves every target as it was. Empty on success; otherwise the Czech text of an error box naming
// the file and the reason.
QString ZapisSouboryGkodu(const QStringList& cesty, const TGkod& gkod);

// A file the G-code would be written over although the command reads it: `vstupy` are the files read
// with what each holds in the accusative ("vstupní desku", "zásobník vrtáků"). Empty, or the Czech
// refusal naming the first output that is one of them (whatever links or spellings lead to it).
QString VystupJeVstupem(const QStringList& vystupy, const std::vector<std::pair<QString, QString>>& vstupy);

// Holes 1..PocetOtvoru of the global table written as G-code to `cesta` (per the profile's
// PoNastrojich, one file per drill beside it). `bezPrumeru` receives the drills without a diameter,
// `zapsane` the files written. The result as ZapisSouboryGkodu's.
QString ZapisGkod(const QString& cesta, const TPrumerVrtaku& prumer, const TProfilGkodu& profil,
                  std::vector<std::uint8_t>& bezPrumeru, QStringList& zapsane);

// The warning for drills written without a diameter: "Vrtáky T 3, T 5 nemají zadaný průměr; …".
QString TextBezPrumeruGkodu(const std::vector<std::uint8_t>& bezPrumeru);
