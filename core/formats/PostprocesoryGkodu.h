// What each controller understands of G-code, as the writer (ZapisGkodu.h) needs to know it. The
// writer emits nothing a post does not allow; where a controller lacks a canned cycle the drilling
// is written as plain G0/G1 moves. The facts, from the controllers' own documentation:
//
// GRBL 1.1 (grbl 1.1h, the usual Arduino/CNC-shield firmware):
// - No canned cycles: G81/G83 are "unsupported command" (error:20) and the stream stops.
// - No M6: also error:20; several senders stop or lock on it. A tool change is a pause (M0,
//   resumed with cycle start) with a comment naming the bit.
// - G4 P is in seconds (decimals allowed).
// - Comments in parentheses (";" to the end of the line works too, we use parentheses only).
// - G38.2 probing, G10 L20, G53, G40, G49 and G28/G30 (to stored positions) are there; N numbers are
//   accepted and ignored, none are needed.
// - The bytes 0x80 to 0xFF are real-time commands (overrides, safety door, coolant toggles)
//   wherever they stand, comments included: a UTF-8 "á" is 0xC3 0xA1, and 0xA1 toggles the mist
//   coolant. The writer's output is plain ASCII for every post; the Czech comments go without
//   their accents.
// - S is the spindle's PWM scaled to $30 (max spindle speed); M3/M5 switch it.
// - G0 and G1 are modal: a line of axis words alone moves in the last motion mode.
//
// LinuxCNC (2.8, 2.9):
// - G81 and G83 canned cycles (X Y Z R F, Q for the peck; G98 retracts to the Z before the
//   cycle, G99 to R), G80 cancels. G83 goes back up to R after every peck and rapids down again
//   to 0.010 in (0.254 mm) above the last depth.
// - M6 Tn with the manual tool change (or a changer); the tool number must be in the tool table,
//   otherwise the program stops with "Requested tool n not found in the tool table". T0 means
//   "no tool" (it unloads), so drill 0 gets a pause instead.
// - G4 P is in seconds. Comments in parentheses or after ";"; "(MSG, text)" shows the text to
//   the operator.
// - G38.2, G10 L20, G53; G28 goes to the position stored in #5161.. (not a homing). N numbers are
//   allowed (at most 99999), not needed. G0 and G1 are modal.
//
// Marlin 2 (with a spindle, SPINDLE_FEATURE, and a pause, EMERGENCY_PARSER or an LCD):
// - No canned cycles, no M6; "T0".."T7" select an extruder, so no T word is ever written.
// - Comments after ";" only: parentheses are not comments (unless PAREN_COMMENTS is built in).
// - M0 pauses until the operator resumes; M117 puts a message on the display. G4 S is seconds,
//   G4 P milliseconds; the writer uses S.
// - M3 S / M5 with SPINDLE_FEATURE (S in rpm or PWM, as CUTTER_POWER_UNIT says).
// - G0 is G1 at the last feed: a rapid without F crawls at the plunge feed, and a plunge after a
//   rapid with F runs at the rapid's feed. Every move therefore carries its own F.
// - Millimetres only: G20/G21 exist only with INCH_MODE_SUPPORT, so neither is written and an
//   inch profile is refused. G28 homes the axes (it does not go to a stored position), G53 needs
//   CNC_COORDINATE_SYSTEMS, G38.2 needs G38_PROBE_TARGET: none is used. M2 is unknown and M30
//   deletes a file on the SD card: the program just ends.
// - A line of axis words without G0/G1 is no move (the motion modes are modal only with
//   GCODE_MOTION_MODES, off by default): every move states its G word.
//
// Mach3:
// - G81 and G83 canned cycles, G80, G98/G99 as in LinuxCNC. M6 Tn runs the tool-change macro.
// - G4 P is in milliseconds or in seconds as "G4 Dwell param in ms" of General Config says; the
//   box is ticked in a new installation, so the profile's default is milliseconds (mach3_g4).
// - Comments in parentheses. G53, G28 (stored position). N numbers allowed, not needed. Probing
//   is G31, not G38.2: the profile's probe is refused for Mach3. G0 and G1 are modal.
#pragma once

#include "ProfilGkodu.h"

// The unit of the dwell's time word.
enum class TProdleva : std::uint8_t {
    PSekundy,     // G4 P2 = 2 s
    PMilisekundy, // G4 P2000 = 2 s
    SSekundy,     // G4 S2 = 2 s (Marlin)
};

struct TPostprocesorGkodu {
    bool CyklyVrtani;          // G81/G83/G80 and G98
    bool M6;                   // M6 Tn
    bool KomentarZavorky;      // comments in parentheses; otherwise after ";"
    bool G53;                  // moves in machine coordinates
    bool G28JePoloha;          // G28 goes to a stored position (Marlin's G28 homes the axes)
    bool CislaRadku;           // N words accepted (the writer writes none)
    bool Jednotky;             // G20/G21 known (otherwise millimetres only, neither written)
    bool SondaG38;             // G38.2 straight probe and G10 L20
    bool G0SPosuvem;           // G0 runs at the modal feed: every move carries its F (Marlin)
    bool ZpravaMsg;            // "(MSG, text)" shows a message (LinuxCNC)
    bool ZpravaM117;           // "M117 text" shows a message (Marlin)
    bool ModalniRovina;        // G17 and G94 known (the header states them)
    bool KorekceG40G49;        // G40 and G49 known (the header cancels the compensations)
    bool ModalniPohyb;         // G0/G1 stay in force: a line of axis words alone moves in that mode
    const char* KonecProgramu; // "M2", "M30", or "" where the program just ends
    const char* Pripona;       // the usual extension of its programs
};

const TPostprocesorGkodu& PostprocesorGkodu(TPostprocesor p);

// The dwell's unit for this profile: Mach3's as the profile says, every other post's own.
TProdleva JednotkaProdlevy(const TProfilGkodu& p);
