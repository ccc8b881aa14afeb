// Shortening the drilling machine's travel without any window. Each run (consecutive holes of one
// drill) keeps its place in the table and its holes; inside it the path is an open path from a
// fixed start (the zero point for the first run, the last hole of the run before for every other)
// through all its holes to a free end. The path the table holds is improved by local search:
// 2-opt (reversing a stretch of the path) and Or-opt (moving a chain of 1 to 3 holes elsewhere,
// also turned round), with candidates from each hole's nearest neighbours and don't-look bits, until
// no move shortens the path any more.
//
// Lengths are measured as the data analysis measures them: straight lines in millimetres in 80-bit
// extended precision, from differences taken in 64 bits.
#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// One straight move of the drill between two holes, in millimetres.
inline long double KrokPojezdu(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t dx = std::int64_t(x1) - x2, dy = std::int64_t(y1) - y2;
    const long double a = (long double)(dx < 0 ? -dx : dx) / 100.0L;
    const long double b = (long double)(dy < 0 ? -dy : dy) / 100.0L;
    return std::sqrt(a * a + b * b);
}

// The table's columns, 1-based: holes 1..Pocet in their present order.
struct TDataPojezdu {
    const std::int32_t* X = nullptr;
    const std::int32_t* Y = nullptr;
    const std::uint8_t* T = nullptr;
    int Pocet = 0;
};

// The travel through rows 1..Pocet in the order `poradi` (1-based, poradi[i] is the row that comes
// i-th; empty means the table's order). From the zero point when `odNuly`, otherwise from the first
// hole, as the data analysis counts it.
long double DelkaPojezdu(const TDataPojezdu& data, bool odNuly, const std::vector<std::int32_t>& poradi = {});

// Called now and then while the search runs: the drill of the run being shortened and the row
// where that run begins, so that the caller can show progress and let the window system breathe.
using TPrubehZkraceni = std::function<void(std::uint8_t vrtak, int radek)>;

// How many nearest holes each hole offers as candidates.
constexpr int Sousedu = 10;

// The shortened order: a 1-based permutation of rows 1..Pocet (entry 0 is 0); entry i is the row
// whose hole comes i-th. Every row stays inside its run and the runs keep their order. The travel
// from the zero point is never longer than that of the table's present order; a run of one hole,
// or a path that no move shortens, stays as it is.
std::vector<std::int32_t> ZkraceniPojezdu(const TDataPojezdu& data, const TPrubehZkraceni& prubeh = {});

// The travel from the zero point before and after a shortening, in millimetres.
struct TZkraceniTabulky {
    long double Pred = 0, Po = 0;
};
// The command's shortening of the global table: rows 1..n (at most the table's capacity) put into
// the order ZkraceniPojezdu gives, every row moving as a whole. The command lays the
// nearest-neighbour path (SeradPojezdem) first and shortens that.
TZkraceniTabulky ZkratPojezdTabulky(int n, const TPrubehZkraceni& prubeh = {});
// The command's closing notice: "Pojezd zkrácen z … mm na … mm (o … %).", the numbers with the
// decimal separator of the regional settings (QLocale()) and no digit grouping.
QString TextZkraceni(const TZkraceniTabulky& z);
