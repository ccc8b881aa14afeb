// Edits and transforms of the hole table as plain functions over its columns, without any window:
// removing holes, moving the origin, swapping X and Y, mirroring. The commands of the main window
// wrap them with their questions, progress display, grid and repaint.
//
// Coordinates may lie anywhere in the 32-bit range: every result that can leave it (a difference, a
// negation, a widened extent) stops at its ends instead of overflowing.
#pragma once

#include "Model.h"

#include <cstdint>
#include <functional>

// Called after each step of a long edit with the maximum and the position of the command's progress
// gauge at that step.
using TKrokUpravy = std::function<void(std::int32_t maximum, std::int32_t pozice)>;

// Removes hole `index` of 1..n by moving every hole behind it down one place, all seven columns
// together; n drops by one. The entry past the new end keeps its old values. An index outside 1..n
// changes nothing.
void OdstranZTabulky(TTabulkaOtvoru& t, std::int32_t& n, std::int32_t index);

// Deletes every selected hole (OtvorVybran set) of 1..n in one pass and returns the new count. The
// table ends exactly as removing the selected holes one at a time leaves it: the remaining holes in
// their order, and every entry from the new end up to the old n holding the old last hole. `krok`
// gets the same (maximum, position) sequence as in the step-by-step removal: one call per hole looked
// at, with maximum 2 x the count so far and the position of the last hole kept.
std::int32_t SmazVybraneOtvory(TTabulkaOtvoru& t, std::int32_t n, const TKrokUpravy& krok = {});

// The same deletion step by step, one removal per selected hole: the work grows with the number of
// holes times the number of selected holes. The reference for SmazVybraneOtvory.
std::int32_t SmazVybraneOtvoryPostupne(TTabulkaOtvoru& t, std::int32_t n, const TKrokUpravy& krok = {});

// Stored coordinates enclosing holes, as MinX, MinY, MaxX, MaxY keep them.
struct TRozsahOtvoru {
    std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    friend bool operator==(const TRozsahOtvoru&, const TRozsahOtvoru&) = default;
};

// The bounding box of holes 1..n (n >= 1) widened by 3000 (30 mm) on each side.
TRozsahOtvoru RozsahSOkrajem(const TTabulkaOtvoru& t, std::int32_t n);

// a - d, stopped at the ends of the 32-bit range.
constexpr std::int32_t Posunuty(std::int32_t a, std::int32_t d) {
    return Saturate32(std::int64_t(a) - d);
}
// -a; the negation of the smallest value stops at the largest.
constexpr std::int32_t Opacny(std::int32_t a) {
    return Saturate32(-std::int64_t(a));
}
// a mirrored about the middle of lo..hi; for lo <= a <= hi the result lies in lo..hi as well.
constexpr std::int32_t Prevraceny(std::int32_t lo, std::int32_t hi, std::int32_t a) {
    return Saturate32(std::int64_t(lo) + hi - a);
}

// Moves holes 1..n by (-dx, -dy): the point (dx, dy) becomes the origin. `krok` gets (n, i) after
// hole i.
void PosunOtvory(TTabulkaOtvoru& t, std::int32_t n, std::int32_t dx, std::int32_t dy,
                 const TKrokUpravy& krok = {});

// Exchanges X and Y in the file's sense: with stored Y the file's Y negated, the new X is the old
// stored Y negated and the new stored Y the old X negated. `krok` gets (n, i) after hole i.
void PrehodXaY(TTabulkaOtvoru& t, std::int32_t n, const TKrokUpravy& krok = {});
// The extents of the swapped holes derived from the old ones; their margins carry over.
TRozsahOtvoru PrehozenyRozsah(const TRozsahOtvoru& r);

// Mirrors one column (OtvorX or OtvorY) of holes 1..n about the middle of its own range, so the range
// maps onto itself. `krok` gets the maximum 3n with the positions 1..n of the scan for the range and
// n+1..2n of the writes: the first two of the mirror command's three passes.
void PrevratSloupec(std::array<std::int32_t, KapacitaOtvoru + 1>& a, std::int32_t n,
                    const TKrokUpravy& krok = {});
