// The check of the holes against the board's copper, without any window: for every hole of the
// table, on each checked copper layer, the pad it lands in and its annular ring (the least distance
// from the hole's edge to the pad's edge, negative where the hole breaks out), with the clear
// objects drawn over the pad taken off it; beside it the ring to the real copper (the union of the
// layer's pads, tracks and pours less the clear objects, MedStrany.h), on which a small ring is
// judged; and the through-hole pads that no hole lands in.
//
// Which copper is a pad: a flash, unless its aperture's function names it something else than a pad
// (a conductor or other non-pad function); a region only when its function names a pad (KiCad's
// custom pads) or, in a file that names no object's function, when it is at most 10 mm across
// (gEDA PCB and pcb-rnd draw square and octagonal pads as regions). Other regions (pours) and
// tracks are copper that is no pad: a hole there is told apart from a fault, as is every finding
// on a hole of a non-plated drill file.
//
// KontrolaMediDoslovne measures every hole against every object of a layer; KontrolaMedi gives the
// same rows in the same order through a grid over the objects' boxes.
#pragma once

#include "Gerber.h"
#include "KontrolaPrekryvu.h"
#include "PrumeryVrtaku.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

enum class TStranaKontroly : std::uint8_t { Horni, Dolni, Obe };

// The copper layers of `vrstvy` (indices) that a check of `strana` takes: copper of that side (an
// inner layer counts for neither one side alone). A layer whose side nothing says is in none: the
// check refuses to run while there is one (VrstvyBezStrany), naming it, until the user gives its
// side; the side is never guessed from the drawing.
std::vector<int> VrstvyKeKontrole(const std::vector<TGerberVrstva>& vrstvy, TStranaKontroly strana);
// The layers (indices) that may be copper and whose side nothing said (StranaNeurcena).
std::vector<int> VrstvyBezStrany(const std::vector<TGerberVrstva>& vrstvy);

// What a hole's centre lands in on one layer.
enum class TDruhMedi : std::uint8_t { Zadna, Ploska, Jina };

struct TMedOtvoru {
    std::int32_t Otvor = 0;  // the table's row
    std::int32_t Vrstva = 0; // index into TDataKontrolyMedi::Vrstvy
    std::int32_t Objekt = -1;
    TDruhMedi Druh = TDruhMedi::Zadna;
    // The ring in millimetres, to a nanometre, when the hole lands in a pad; NaN otherwise.
    double MezikruziMm = std::numeric_limits<double>::quiet_NaN();
    // The ring to the copper around the hole (MedStrany.h), within 1 µm, when it lands in copper;
    // NaN otherwise. A small ring is judged on it.
    double MezikruziKMediMm = std::numeric_limits<double>::quiet_NaN();
};

// The kinds of rows, worst first. The first three are faults.
enum class TDruhNalezu : std::uint8_t {
    MimoMed,         // a hole of a plated drill file on no copper
    MaleMezikruzi,   // a hole whose ring is below the minimum (negative: it breaks out of its pad)
    PloskaBezOtvoru, // a through-hole pad (ComponentPad, ViaPad) that no hole lands in
    VRozliteMedi,    // a hole in copper that is no pad (a pour, a track), or whose pad alone has too
                     // small a ring but the copper around it (the pour it sits in) has not
    Neprokoveny      // a hole of a non-plated drill file on no copper or with a small ring
};
constexpr bool JeVada(TDruhNalezu d) {
    return d == TDruhNalezu::MimoMed || d == TDruhNalezu::MaleMezikruzi || d == TDruhNalezu::PloskaBezOtvoru;
}
// "mimo měď", "malé mezikruží", "ploška bez otvoru", "v rozlité mědi", "neprokovený otvor".
QString TextDruhuNalezu(TDruhNalezu d);

// A ring in millimetres to a thousandth, rounded down ("0.349" for 0.3496): a ring is never shown
// wider than it is, so a ring below a minimum of at most three decimals reads below it too. Empty
// for NaN (no pad).
QString TextMezikruzi(double mm);

struct TNalezMedi {
    TDruhNalezu Druh = TDruhNalezu::MimoMed;
    std::int32_t Otvor = 0; // the table's row; 0 for a pad without a hole
    std::int32_t Vrstva = 0;
    std::int32_t Objekt = -1;  // the pad or copper object of the layer; -1 none
    std::int32_t X = 0, Y = 0; // the hole's (or the pad's) table coordinates, Y stored negated
    std::uint8_t T = 0;        // the hole's drill
    double MezikruziMm = std::numeric_limits<double>::quiet_NaN();      // to the pad
    double MezikruziKMediMm = std::numeric_limits<double>::quiet_NaN(); // to the copper around it
};

struct TDataKontrolyMedi {
    // The table's columns, 1-based: holes 1..Pocet.
    const std::int32_t* X = nullptr;
    const std::int32_t* Y = nullptr;
    const std::uint8_t* T = nullptr;
    int Pocet = 0;
    // The diameter of each drill; a drill without one is measured as a point (ChybiPrumer).
    std::array<double, 256> PrumerMm{};
    std::array<bool, 256> MaPrumer{};
    double MinMezikruziMm = 0.15;
    bool Prokovene = true; // the holes come from a plated drill file
    // Drills that the drill file names non-plated among its plated ones (a file of both kinds):
    // their holes are checked as non-plated.
    std::array<bool, 256> NeprokoveneVrtaky{};
    // Per hole, 1-based (the table's OtvorNeprokoveny): 1 for a hole checked as non-plated; none:
    // every hole as the two above say.
    const std::uint8_t* Neprokoveny = nullptr;
    std::vector<const TGerberVrstva*> Vrstvy;
};

struct TVysledekMedi {
    std::vector<TNalezMedi> Nalezy; // worst first
    // Per hole and layer, hole-major: (1, 0), (1, 1), ..., (2, 0), ...
    std::vector<TMedOtvoru> Otvory;
    int Vad = 0;        // rows that are faults
    int NaPloskach = 0; // holes that land in a pad on some checked layer
    int Otvoru = 0;
    bool ChybiPrumer = false; // some hole's drill has no diameter
    bool Prokovene = true;    // some hole (or, without holes, the file) was checked as plated
    // Some pad of thousands of primitives was measured as its box (its rings are approximate).
    bool Zjednoduseno = false;
    // The share of holes that land in a pad; 1 without holes.
    double PodilNaPloskach() const { return Otvoru > 0 ? double(NaPloskach) / Otvoru : 1.0; }
    // Most plated holes miss the pads: the drill file is likely misread or shifted.
    bool NavrhnoutZarovnani() const { return Prokovene && Otvoru > 0 && PodilNaPloskach() < 0.5; }
};

void KontrolaMedi(const TDataKontrolyMedi& data, TVysledekMedi& vysledek, const TPrubehKontroly& prubeh = {});
void KontrolaMediDoslovne(const TDataKontrolyMedi& data, TVysledekMedi& vysledek,
                          const TPrubehKontroly& prubeh = {});

// The check's data over rows 1..n of the global table (each hole's plating with it) and the given
// layers.
TDataKontrolyMedi DataKontrolyMediTabulky(int n, const TPrumerVrtaku& prumer,
                                          const std::vector<const TGerberVrstva*>& vrstvy,
                                          double minMezikruziMm = 0.15, bool prokovene = true,
                                          const std::array<bool, 256>& neprokoveneVrtaky = {});

// The signed distance of a point from the edge of an object's shape, in millimetres: positive
// inside, negative outside. Arcs and circles are measured exactly; the union of a macro's
// primitives through their outlines within 0.1 µm.
double VzdalenostOdOkrajeMm(const TGerberVrstva& v, int objekt, TBod bod);

// Whether an Excellon file says its holes are plated: KiCad's "TF.FileFunction,Plated" or
// "NonPlated" (also in a comment), Altium's and others' ";TYPE=PLATED" / ";TYPE=NON_PLATED", and a
// file name with "NPTH", "unplated" or "nonplated" or the extension ".dru" (non-plated), or with
// "PTH" or "plated". Empty when nothing says.
std::optional<bool> ProkoveniExcellonu(std::string_view obsah, const QString& jmenoSouboru = {});
// The tools of an Excellon file that its own words name non-plated, one by one: KiCad's
// "; #@! TA.AperFunction,NonPlated,NPTH,…" before a tool's definition in the header (a file of
// plated and non-plated holes says "TF.FileFunction,MixedPlating" and marks each tool so). By the
// drill the import stores them as (PrecislovaniNastroju over the header's tools: the import's own
// numbers wherever, as design programs write them, the header defines every tool).
std::array<bool, 256> NeprokoveneVrtakyExcellonu(std::string_view obsah);

// Both of a drill file, from its beginning (the header): empty and none for a file that cannot be
// read.
struct TProkoveniSouboru {
    std::optional<bool> Soubor;            // ProkoveniExcellonu
    std::array<bool, 256> Neprokovene{};   // NeprokoveneVrtakyExcellonu
};
TProkoveniSouboru ProkoveniSouboruExcellonu(const QString& cesta);

// The same choice among layers held elsewhere (the windows keep them with how each is shown): the
// layers themselves, in their order.
std::vector<const TGerberVrstva*> VrstvyKeKontrole(const std::vector<const TGerberVrstva*>& vrstvy,
                                                   TStranaKontroly strana);
std::vector<const TGerberVrstva*> VrstvyBezStrany(const std::vector<const TGerberVrstva*>& vrstvy);
