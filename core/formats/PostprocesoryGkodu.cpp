/*
 * Holds one constant row of abilities for each controller and answers two questions from them and
 * from the profile: what a post allows, and in which unit it takes a dwell. The rows are found by
 * the numeric value of TPostprocesor, so their order has to follow that enum. A member left out of
 * a row would silently become false or a null pointer, so a new ability needs a value in all the
 * rows.
 */
#include "PostprocesoryGkodu.h"

#include <array>

namespace {
// In the order of TPostprocesor. The facts behind each value stand in the header.
constexpr std::array<TPostprocesorGkodu, std::size_t(TPostprocesor::Pocet)> Posty{{
    // GRBL 1.1
    {.CyklyVrtani = false,
     .M6 = false,
     .KomentarZavorky = true,
     .G53 = true,
     .G28JePoloha = true,
     .CislaRadku = true,
     .Jednotky = true,
     .SondaG38 = true,
     .G0SPosuvem = false,
     .ZpravaMsg = false,
     .ZpravaM117 = false,
     .ModalniRovina = true,
     .KorekceG40G49 = true,
     .ModalniPohyb = true,
     .KonecProgramu = "M2",
     .Pripona = "nc"},
    // LinuxCNC
    {.CyklyVrtani = true,
     .M6 = true,
     .KomentarZavorky = true,
     .G53 = true,
     .G28JePoloha = true,
     .CislaRadku = true,
     .Jednotky = true,
     .SondaG38 = true,
     .G0SPosuvem = false,
     .ZpravaMsg = true,
     .ZpravaM117 = false,
     .ModalniRovina = true,
     .KorekceG40G49 = true,
     .ModalniPohyb = true,
     .KonecProgramu = "M2",
     .Pripona = "ngc"},
    // Marlin
    {.CyklyVrtani = false,
     .M6 = false,
     .KomentarZavorky = false,
     .G53 = false,
     .G28JePoloha = false,
     .CislaRadku = false,
     .Jednotky = false,
     .SondaG38 = false,
     .G0SPosuvem = true,
     .ZpravaMsg = false,
     .ZpravaM117 = true,
     .ModalniRovina = false,
     .KorekceG40G49 = false,
     .ModalniPohyb = false,
     .KonecProgramu = "",
     .Pripona = "gcode"},
    // Mach3
    {.CyklyVrtani = true,
     .M6 = true,
     .KomentarZavorky = true,
     .G53 = true,
     .G28JePoloha = true,
     .CislaRadku = true,
     .Jednotky = true,
     .SondaG38 = false,
     .G0SPosuvem = false,
     .ZpravaMsg = false,
     .ZpravaM117 = false,
     .ModalniRovina = true,
     .KorekceG40G49 = true,
     .ModalniPohyb = true,
     .KonecProgramu = "M30",
     .Pripona = "tap"},
}};
} // namespace

// The reference points into the constant table and stays valid for the whole run. A value from
// Pocet upwards makes at() throw std::out_of_range.
const TPostprocesorGkodu& PostprocesorGkodu(TPostprocesor p) {
    return Posty.at(std::size_t(p));
}

TProdleva JednotkaProdlevy(const TProfilGkodu& p) {
    switch (p.Post) {
    case TPostprocesor::Marlin:
        return TProdleva::SSekundy;
    case TPostprocesor::Mach3:
        // Mach3 reads the P word as its own configuration says, so the profile has to match it:
        // two seconds are P2000 with the switch on and P2 with it off.
        return p.Mach3G4Ms ? TProdleva::PMilisekundy : TProdleva::PSekundy;
    default:
        return TProdleva::PSekundy;
    }
}
