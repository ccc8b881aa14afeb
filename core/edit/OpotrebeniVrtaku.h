// Bits wear out: each bit of the rack counts the holes it has drilled across jobs and has a hit
// limit (its own, or the table's by diameter and board material). Before a job the plan of the rack
// maps the board's drills onto the bits (PrirazeniVrtaku.h) and splits a bit's run where the bit
// would pass its limit: the rest of the run goes to a spare bit of the same size in another slot,
// or, when none is left, to a fresh bit put in by hand under a new tool number mapped to the same
// diameter (the machine stops there for the change). After the job its hits are added to the
// counts, once per job. Plain functions without any window, for the main window's commands and
// dirkomat-cli alike.
#pragma once

#include "PrirazeniVrtaku.h"
#include "SouborZasobniku.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------------------------
// The table of default hit limits: per board material, rows "bits up to DoMm get Limit hits", and
// one row for every larger bit (DoMm infinite). A bit takes the row of its material with the
// smallest DoMm that is not below its diameter.
struct TRadekLimitu {
    QString Material;
    double DoMm = std::numeric_limits<double>::infinity();
    std::int64_t Limit = 0;
    bool operator==(const TRadekLimitu&) const = default;
};
using TTabulkaLimitu = std::vector<TRadekLimitu>;

// FR4: 500 hits at 0.2 mm and under, 1000 to 0.5 mm, 1500 above; PTFE (and ceramic-filled
// laminates): 150, 300 and 500.
TTabulkaLimitu VychoziTabulkaLimitu();

// The materials in the order of their first row.
QStringList MaterialyTabulky(const TTabulkaLimitu& tabulka);
// The table's spelling of a material named in any case; empty when the table has none such.
QString NajdiMaterial(const TTabulkaLimitu& tabulka, const QString& material);

// One row from its three texts (as the rack dialog's cells and the settings hold them): a material
// without white space, "do" in millimetres (point or comma; empty or "*": every larger bit), a
// limit from 1. Empty, or the Czech reason.
QString RozeberRadekLimitu(const QString& material, const QString& doMm, const QString& limit,
                           TRadekLimitu& radek);
// The table as a whole: at least one row, each material with one row for the larger bits, no two
// rows of one material with one diameter. Empty, or the reason naming the row: its number from 1,
// or `radky[i]` for row i when given (the rows of a grid with empty ones left out).
QString KontrolaTabulkyLimitu(const TTabulkaLimitu& tabulka, const std::vector<int>* radky = nullptr);
// The table as text, a row a line ("FR4 0.2 500", "FR4 * 1500"), and back; the reader names the bad
// line and leaves the table as it was.
std::string TextTabulkyLimitu(const TTabulkaLimitu& tabulka);
QString RozeberTabulkuLimitu(std::string_view text, TTabulkaLimitu& tabulka);

// The limits in force: the table and the board's material.
struct TLimityVrtaku {
    TTabulkaLimitu Tabulka = VychoziTabulkaLimitu();
    QString Material = QStringLiteral("FR4");
    // The table's limit for a diameter in this material; 0 when the table has no row for it.
    std::int64_t ZTabulky(double prumerMm) const;
    // A bit's limit: its own when it has one, else the table's (0: none, the bit never wears out).
    std::int64_t Limit(const TBitZasobniku& bit) const;
};

// ---------------------------------------------------------------------------------------------
// One part of a bit's run after the split: consecutive rows drilled by one physical bit.
struct TDilBehu {
    int Prvni = 0;          // its first row, in the order after the assignment
    int Otvoru = 0;         // its rows
    std::uint8_t Vrtak = 0; // its tool number in the machine's file
    int Bit = -1;           // the rack's bit that drills it (index into the rack)
    bool NovyVrtak = false; // a fresh bit goes into Bit's place by hand before this part
    bool Nahradni = false;  // Bit is a spare of the run's size in another slot
    std::int64_t Pred = 0;  // the count of the bit in the machine as the part begins
    std::int64_t Limit = 0; // its limit (0: none)
    bool operator==(const TDilBehu&) const = default;
};

// What the job does to one bit of the rack.
struct TOpotrebeniBitu {
    int Bit = -1;
    std::uint8_t Vrtak = 0;     // the tool number of its first part
    int Otvoru = 0;             // the job's holes drilled in its place, fresh bits put there included
    std::int64_t Pred = 0;      // its count before the job
    std::int64_t Po = 0;        // its count after the job: a fresh bit's own count when one replaced it
    std::int64_t Limit = 0;     // 0: none
    bool DosahneLimitu = false; // the job takes it to its limit (or it was there already)
    int NovychVrtaku = 0;       // fresh bits put into its place by hand during the job
    bool Nahradni = false;      // a spare, used where the bit of its size reached its limit
    bool operator==(const TOpotrebeniBitu&) const = default;
};

// The split of the runs of a table that is already in its drilling order, each bit's holes one
// run or several. `bitCisla[t]` is the rack's bit of tool number t (-1: a drill no bit drills,
// which neither wears nor splits). Where a bit reaches its limit the run goes on with the next
// spare of the same diameter that has a slot (a bit that no tool number maps to, in rack order, not
// worn out itself, its slot free in the table), else with a fresh bit under the smallest tool
// number that neither the table nor a slot of the rack holds. A slot's hits (one block of rows,
// Drazky.h) are never split apart: a slot goes whole with the part it starts in, so a bit may
// drill past its limit by the rest of a slot. `drazka` may be null (no slots).
struct TRozdeleniBehu {
    std::vector<TDilBehu> Dily;        // every run of a bit, in table order, split at the limits
    std::vector<TOpotrebeniBitu> Bity; // every bit the job uses, in the order of first use
    QStringList Upozorneni;            // each change the limits ask for, where and why
    int PridanychVymen = 0;            // tool changes the split adds to the job
    int Behu = 0;                      // runs of the table after the split
    QString Chyba;                     // no tool number left, or more runs than the drill list holds
};
TRozdeleniBehu RozdelBehy(std::span<const std::uint8_t> vrtaky, const std::int32_t* drazka, int n,
                          const std::array<int, 256>& bitCisla, const TZasobnik& zasobnik,
                          const TLimityVrtaku& limity);

// The plan of a job against the rack: the assignment of the board's drills, the holes in its
// order, and the split of its runs at the bits' limits. The one function both front ends call.
struct TPlanZasobniku {
    TPrirazeni Prirazeni;    // with the tool numbers the split added in DalsiCisla
    std::vector<int> Poradi; // the holes' new order (PoradiPoPrirazeni)
    TRozdeleniBehu Rozdeleni;
    // Not empty when the plan cannot be carried out: the assignment's reason or the split's.
    QString Chyba() const { return Prirazeni.Chyba.isEmpty() ? Rozdeleni.Chyba : Prirazeni.Chyba; }
};
// `vrtaky` and `drazka` are the table's drill and slot columns (1-based), `prumer` a drill's
// diameter as the diameters dialog holds it.
TPlanZasobniku PlanZasobniku(std::span<const std::uint8_t> vrtaky, const std::int32_t* drazka, int n,
                             const std::function<bool(std::uint8_t, double&)>& prumer,
                             const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo,
                             const TLimityVrtaku& limity);

// Carries the plan out on holes 1..n of the global table: the assignment (PouzijPrirazeni), then
// each part's rows under its tool number; the drill list again one entry per run. The plan must
// carry no Chyba.
std::vector<TPolozkaVrtaku> PouzijPlan(const TPlanZasobniku& plan, int n);

// A line per bit, as both front ends show it: "T3 0,8 mm: 412 otvorů, zásahy 588 → 1000, limit
// 1000 (dosažen)".
QStringList RadkyOpotrebeni(const TPlanZasobniku& plan, const TZasobnik& zasobnik);

// A diameter in millimetres the Czech way: "0,8".
QString PrumerCesky(double mm);

// The holes a job leaves out of the counts, named: their drills have no bit in the rack ("Otvory
// bez vrtáku v zásobníku se do zásahů nezapočítaly: T 5 1,2 mm 12 otvorů; T 7 bez průměru 3
// otvory."). Empty when every hole has its bit.
QString TextNezapocitanychOtvoru(const TPlanZasobniku& plan);

// ---------------------------------------------------------------------------------------------
// After the job. The plan of the board as it will be (or was) drilled: a board whose drills all
// have exactly their bits' diameters was assigned already and is taken as it stands (the plating
// allowance is not added again); any other board is planned by the rule, as the assignment would.
TPlanZasobniku PlanPrace(std::span<const std::uint8_t> vrtaky, const std::int32_t* drazka, int n,
                         const std::function<bool(std::uint8_t, double&)>& prumer, const TZasobnik& zasobnik,
                         const TPravidloPrirazeni& pravidlo, const TLimityVrtaku& limity);

// The identity of a job: 16 hexadecimal digits of the SHA-256 of the holes the rack's bits drill,
// each as its position and its bit's diameter in nanometres, sorted. The order of the holes, their
// tool numbers, the split and the counts do not change it: the design and the file the assignment
// wrote from it are one job.
std::string IdentitaPrace(const TPlanZasobniku& plan, const TZasobnik& zasobnik, const std::int32_t* x,
                          const std::int32_t* y, std::span<const std::uint8_t> vrtaky, int n);

// The job's hits added to the rack: each bit's count as the plan leaves it (a fresh bit's own count
// where one replaced it), and the job's identity among the logged ones (the oldest forgotten beyond
// MaxZapsanychPraci). A job already logged is refused unless `znovu` (the same board drilled once
// more).
struct TZapisPrace {
    QString Chyba; // the plan's error, or the refusal of a logged job
    bool UzZapsana = false;
    TZasobnik Zasobnik;
    TZapsanePrace Prace;
};
TZapisPrace ZapisPraci(const TPlanZasobniku& plan, const std::string& identita, const TZasobnik& zasobnik,
                       const TZapsanePrace& prace, bool znovu);
