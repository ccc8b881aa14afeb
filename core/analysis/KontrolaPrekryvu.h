// The overlap check without any window: every pair of holes whose edges come closer than the
// minimum gap, in the order of the double loop over the table (by the first hole's row, then the
// second's), and whether some pair near enough to matter involves a drill without a usable
// diameter. KontrolaPrekryvuDoslovne is that double loop itself; KontrolaPrekryvu gives the same
// pairs, texts and flag through the spatial index, visiting only pairs that can be reported.
#pragma once

#include "ProstorovyIndex.h"
#include "PrumeryVrtaku.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One reported pair, kept compactly: a million of them fit in 32 MB. Y is the stored value.
struct TPrekryv {
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::uint8_t T1 = 0, T2 = 0;
    double Nedostatek = 0; // how much the gap falls short, in millimetres (before rounding)
};

// The radius of each drill number in hundredths of a millimetre, rounded to an integer, half to
// even; Pouzitelny false when the drill has no diameter or its radius comes out 0 or less.
struct TPolomeryVrtaku {
    std::array<double, 256> Polomer{};
    std::array<bool, 256> Pouzitelny{};
    // The radius of a diameter in millimetres.
    static double ZPrumeru(double prumerMm);
    // Sets drill t from its diameter; a missing diameter leaves it unusable.
    void Nastav(std::uint8_t t, bool maPrumer, double prumerMm);
};

// The table's columns, 1-based: holes 1..Pocet.
struct TDataKontroly {
    const std::int32_t* X = nullptr;
    const std::int32_t* Y = nullptr;
    const std::uint8_t* T = nullptr;
    // The slot column (may be null): the hits of one slot overlap by design and are no pair.
    const std::int32_t* Drazka = nullptr;
    int Pocet = 0;
    double Mezera = 0; // the gap in hundredths of a millimetre
    TPolomeryVrtaku Polomery;
    std::size_t Limit = 1000000; // pairs listed at most
};

struct TVysledekKontroly {
    std::vector<TPrekryv> Prekryvy;
    bool ChybiPrumer = false; // some pair near enough needed a drill without a usable diameter
    bool Preruseno = false;   // more pairs than the limit: the list holds the first Limit of them
};

// What becomes of one pair (a, b), a before b, with the operations of the check in their order:
// the centre distance less the gap, then each radius in turn. Fills `nedostatek` for an overlap.
// Two hits of one slot are never a pair (Daleko).
enum class TPosudek { Daleko, BezPrumeru, Volno, Prekryv };
TPosudek PosudDvojici(const TDataKontroly& data, int a, int b, double& nedostatek);

// Called with the row of the first hole as the check moves on (1..Pocet).
using TPrubehKontroly = std::function<void(int a)>;

void KontrolaPrekryvuDoslovne(const TDataKontroly& data, TVysledekKontroly& vysledek,
                              const TPrubehKontroly& prubeh = {});
void KontrolaPrekryvu(const TDataKontroly& data, TVysledekKontroly& vysledek,
                      const TPrubehKontroly& prubeh = {});

// The result grid's texts of a pair: the columns X, Y (as the file has it), T, shortfall, X, Y, T.
std::string TextPrekryvu(const TPrekryv& p, int sloupec);

// The check's data over rows 1..n of the global table: the gap as the user typed it in millimetres
// (comma or point; a text that is no number gives 0) and the radius of every drill the holes use,
// each looked up once.
TDataKontroly DataKontrolyTabulky(int n, const QString& mezeraMm, const TPrumerVrtaku& prumer);
