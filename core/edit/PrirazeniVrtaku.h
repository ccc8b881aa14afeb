// Mapping the board's drills onto the bits of the shop's rack, and renumbering and regrouping the
// holes accordingly. Plain functions over the drill numbers and the hole table, without any window,
// for the main window's command and dirkomat-cli alike.
#pragma once

#include "Historie.h"
#include "SouborZasobniku.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// The rule: a drill of diameter d wants a bit of d + Pridavek (the plating allowance); a bit b fits
// when -ToleranceMinus <= b - (d + Pridavek) <= +TolerancePlus. Of the bits that fit the nearest is
// taken, of two equally near the larger, of equal diameters the first in the rack.
struct TPravidloPrirazeni {
    double PridavekMm = 0.0;
    double ToleranceMinusMm = 0.05;
    double TolerancePlusMm = 0.10;
    bool operator==(const TPravidloPrirazeni&) const = default;
};

// The rule's numbers as the user gives them: the allowance may be negative (a bit smaller than the
// hole), the tolerances not. Empty, or the Czech reason.
QString KontrolaPravidla(const TPravidloPrirazeni& pravidlo);

// The rack's bit for a wanted diameter in millimetres: its index, or -1 when none fits (also for a
// diameter that is not a positive number).
int BitProPrumer(double prumerMm, const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo);

// A drill of the board: its number, whether it has a diameter (a positive one) and how many holes
// use it.
struct TVrtakDesky {
    std::uint8_t Vrtak = 0;
    bool MaPrumer = false;
    double PrumerMm = 0;
    int Otvoru = 0;
};

// The drills that holes 1..n use, in ascending number, with their hole counts; `prumer` gives a
// drill's diameter (false when it has none). The column is 1-based like the table's.
std::vector<TVrtakDesky> VrtakyDesky(std::span<const std::uint8_t> vrtaky, int n,
                                     const std::function<bool(std::uint8_t, double&)>& prumer);

// The assignment of one drill.
struct TPrirazenyVrtak {
    std::uint8_t Vrtak = 0;
    bool MaPrumer = false;
    double PrumerMm = 0; // the drill's own diameter, without the allowance
    int Otvoru = 0;
    int Bit = -1;        // index into the rack; -1: flagged, no bit fits (or no diameter)
    double RozdilMm = 0; // bit - (diameter + allowance), when a bit was found
    std::uint8_t NovyVrtak = 0;
    bool Oznacen() const { return Bit < 0; }
};

struct TPrirazeni {
    std::vector<TPrirazenyVrtak> Vrtaky; // in ascending old number
    // The new number of every old one (unchanged for numbers no hole uses).
    std::array<std::uint8_t, 256> NoveCislo{};
    // The runs' order: new drill numbers from the smallest bit to the largest; the flagged drills
    // after the bits of their size (those with no diameter last, by number).
    std::vector<std::uint8_t> PoradiVrtaku;
    // Not empty when the assignment cannot be carried out (two drills would share a number that
    // must stay apart, or more drills than the drill list holds): the Czech reason.
    QString Chyba;
    // The tool numbers that the split of runs at the bits' limits added (OpotrebeniVrtaku.h): a
    // spare's slot or a fresh bit's number, each with its bit.
    std::vector<std::pair<std::uint8_t, int>> DalsiCisla;
    int Oznacenych() const;
    // The bit of a new drill number, -1 for a flagged drill's number.
    int BitNovehoVrtaku(std::uint8_t novy) const;
};

// The assignment of the board's drills by the rule. The drills mapped to one bit become one drill:
// the bit's slot when the rack gives one, otherwise the smallest number from 1 on that neither a
// slot of the rack nor a flagged drill holds, handed out in ascending bit size. Flagged drills keep
// their numbers; a slot that equals one is an error in Chyba, as merging them would mix holes that
// must be drilled apart.
TPrirazeni PriradVrtaky(const std::vector<TVrtakDesky>& vrtaky, const TZasobnik& zasobnik,
                        const TPravidloPrirazeni& pravidlo);

// The new order of holes 1..n under the assignment: position p receives the old row result[p]
// (entry 0 is 0). Holes are grouped by their new drill in the assignment's run order, their order
// within a group kept. One counting pass.
std::vector<int> PoradiPoPrirazeni(const TPrirazeni& prirazeni, std::span<const std::uint8_t> vrtaky, int n);
// The same by the literal loop: for each new drill in run order, every hole scanned and those of the
// drill appended. The reference for tests and benchmarks.
std::vector<int> PoradiPoPrirazeniDoslovne(const TPrirazeni& prirazeni, std::span<const std::uint8_t> vrtaky,
                                           int n);

// The number of runs of holes 1..n, each a tool put into the machine (the first one included).
int PocetVymenNastroje(std::span<const std::uint8_t> vrtaky, int n);

// Applies the assignment to holes 1..n of the global table: new drill numbers, the rows in the new
// order (all seven columns together), each new drill one run with the next palette colour in turn,
// as a load of the result would give, every hole shown. Returns the new drill list: one ticked
// entry per run. The assignment must carry no Chyba.
std::vector<TPolozkaVrtaku> PouzijPrirazeni(const TPrirazeni& prirazeni, int n);

// The drill list of holes 1..n of the global table as reading them from a file gives it: one ticked
// entry per run, the palette's colours in turn, given to the holes too, every hole shown.
std::vector<TPolozkaVrtaku> SeznamPodleBehu(int n);

// The diameters table after the assignment, one row per entry of the new drill list (texts "T n"):
// a bit's drill gets the bit's diameter in mm, mil and inch (5 decimals); a flagged drill keeps the
// first old row of its text, or gets an empty one. `stare` are the old rows (drill, mm, mil, inch).
std::vector<std::array<QString, 4>> PrumeryPoPrirazeni(const TPrirazeni& prirazeni, const TZasobnik& zasobnik,
                                                       const std::vector<TPolozkaVrtaku>& noveVrtaky,
                                                       const std::vector<std::array<QString, 4>>& stare);
