// Several copies of the board on one blank (step and repeat), as a plain function over the hole
// table's columns.
#pragma once

#include "Model.h"

#include <QString>

#include <cmath>
#include <cstdint>

// A real number of hundredths to a stored coordinate: rounded half away from zero, stopped at the
// ends of the 32-bit range (a value that is not a number gives 0).
inline std::int32_t ZaokrouhliSouradnici(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return std::int32_t(r);
}

// Whether a computed position (file's coordinates, hundredths) has a place in the table: X rounded
// within the 32-bit range, Y rounded within it with its negation too (the stored Y is the file's
// negated), so nothing is clamped onto an edge or flipped to the other one.
inline bool PolohaVRozsahu(double x, double y) {
    const double rx = std::round(x), ry = std::round(y);
    return rx >= -2147483648.0 && rx <= 2147483647.0 && ry >= -2147483647.0 && ry <= 2147483647.0;
}
// The refusal of a command whose holes would leave that range.
QString ChybaRozsahu(const QString& co);

struct TParametryPanelu {
    std::int32_t Radky = 1, Sloupce = 1;
    // The step between copies in the file's coordinates, hundredths of a millimetre: copy (r, c),
    // counted from 0, lies c * KrokX to the right and r * KrokY up (the file's Y).
    std::int32_t KrokX = 0, KrokY = 0;
    // Every other copy ((r + c) odd) turned by 90 degrees anticlockwise about the board's centre.
    bool Otocit = false;
};

// The holes' bounding box in the file's coordinates (Y with the file's sign), n >= 1.
struct TRozmeryDesky {
    std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    std::int64_t Sirka() const { return std::int64_t(MaxX) - MinX; }
    std::int64_t Vyska() const { return std::int64_t(MaxY) - MinY; }
};
TRozmeryDesky RozmeryDesky(const TTabulkaOtvoru& t, std::int32_t n);

// The step a user expects by default: the board's size plus 5 mm in each direction, or, with the
// copies turned, the larger of the two sizes plus 5 mm in both (a turned copy swaps them). Stopped
// at the 32-bit range.
void VychoziKrokPanelu(const TTabulkaOtvoru& t, std::int32_t n, bool otocit, std::int32_t& krokX,
                       std::int32_t& krokY);

// Why the panel cannot be made (a Czech message), or empty: no holes, rows or columns below 1, or
// more holes than the table holds; then the message says how many copies would fit.
QString KontrolaPanelu(std::int32_t n, const TParametryPanelu& p);

// Replaces holes 1..n with the panel: for every run of holes of one drill, in their order, the run
// of copy (0, 0) (the board as it is), then its run in every other copy, row by row, so each drill
// keeps one run and the drill list stays as it is. Every copy keeps the colours and the shown flag
// of its originals; only the original holes keep their selection. Returns the message of
// KontrolyPanelu and changes nothing when it is not empty; otherwise n is the new count.
QString VytvorPanel(TTabulkaOtvoru& t, std::int32_t& n, const TParametryPanelu& p);
// Every refusal of VytvorPanel, in its order, without building the panel: KontrolaPanelu, then a
// copy outside the table's range of coordinates (PolohaVRozsahu, KontrolaRozsahuPanelu), then
// copies on one another (KontrolaKrokuPanelu). Empty when the panel can be made.
QString KontrolyPanelu(const TTabulkaOtvoru& t, std::int32_t n, const TParametryPanelu& p);
// The range check alone: empty when every copy fits.
QString KontrolaRozsahuPanelu(const TTabulkaOtvoru& t, std::int32_t n, const TParametryPanelu& p);
// The step check alone, for a panel within the table's capacity and range: a step of 0 in a
// direction that repeats, or a hole of one copy on a hole of another (the same position as the
// panel would store it), is refused. Copies whose outlines overlap while their holes stay apart
// (boards that interlock) are a panel the user may mean, and pass.
QString KontrolaKrokuPanelu(const TTabulkaOtvoru& t, std::int32_t n, const TParametryPanelu& p);
