// The tests' own reader of G-code: it runs a program as the controller would and reports what the
// bit did and every rule the program breaks. It is written from the controllers' documentation,
// not from the writer or its table of posts, and shares no code with them (plain C++, no Qt, no
// core), so that a fault in the writer's idea of a controller is not repeated here.
//
// It keeps the modal state (units, absolute/incremental, feed mode, plane, motion mode, canned
// cycle retract mode, feed, spindle speed, work offset) and expands the canned cycles G81 and G83
// as LinuxCNC's interpreter does. What it checks:
// - every byte is printable ASCII; comments in the controller's form only (parentheses or ";");
// - only the G and M codes and words the controller knows (GRBL: no G81/G83, no M6; Marlin: no
//   T, no G20/G21, no G28 (homing), no M2/M30 (M30 deletes an SD file), no parentheses);
// - units, absolute distances and feed per minute stated before the first move;
// - no move in X/Y while the bit is below the safe height (or before its height is known);
// - no rapid into material: a G0 below the surface only where the hole is drilled that deep;
// - every feed below the surface with the spindle running at a speed, after a dwell of at least
//   the profile's since it started, at the plunge feed;
// - every pause (M0, M1, M6) at the tool-change position and height, spindle stopped;
// - G38.2 with the spindle stopped, at the setter;
// - the program ends (M2/M30 where the controller has them) with the spindle stopped.
// It reports the holes (position, depth, the change they follow) and the changes (position, tool,
// the text naming the bit).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ctecka {

enum class TRizeni { Grbl, LinuxCnc, Marlin, Mach3 };

struct TNastaveni {
    TRizeni Rizeni = TRizeni::Grbl;
    bool Mach3G4Ms = true; // Mach3's General Config "G4 Dwell param in ms"
    // The work offset in effect when the program starts: machine = work + offset (mm).
    double OffsetX = 0, OffsetY = 0, OffsetZ = 0;
    // The tool setter's top in work Z at the start (mm): a G38.2 stops there.
    double SetrZ = 0;
    // Where G0 is timed (mm/min): only for the time of the Z moves.
    double Rychloposuv = 3000;
    // What the program must keep to (mm, mm/min, s).
    double BezpecnaZ = 2;
    // The depth: once the tip has reached it, the hole is done, and the next plunge at the same
    // place is another hole (a duplicate row), not a peck of this one.
    double Hloubka = -2;
    double Posuv = 300;
    double Prodleva = 2;
    double ZVymeny = 30, XVymeny = 0, YVymeny = 0;
    bool VymenaStrojni = false; // the change position is in machine coordinates
    double SondaX = 0, SondaY = 0;
};

struct TOtvor {
    double X = 0, Y = 0; // work coordinates, mm
    double Hloubka = 0;  // the lowest Z the tip reached there
    int Vymena = -1;     // index of the change before it
    double Otacky = 0;
};

struct TVymena {
    double X = 0, Y = 0, Z = 0; // machine coordinates, mm
    int Nastroj = -1;           // M6 Tn: n; a pause: -1
    std::string Text;           // the pause line's comment, or the message shown just before it
    int Radek = 0;
};

struct TSonda {
    double X = 0, Y = 0; // machine coordinates
    int Radek = 0;
};

struct TVysledek {
    std::vector<TOtvor> Otvory;
    std::vector<TVymena> Vymeny;
    std::vector<TSonda> Sondy;
    std::vector<std::string> Chyby; // "radek 12: ..."
    bool Konec = false;             // the program ended as the controller ends one
    // Seconds of the moves along Z alone (feeds at their feed, rapids at Rychloposuv) and of the
    // dwells, from the first move whose start is known.
    double CasZ = 0;
    int Radku = 0;
};

TVysledek Precti(std::string_view program, const TNastaveni& n);

// The first few messages as one text, for a failed expectation.
std::string Souhrn(const TVysledek& v);

} // namespace ctecka
