// Pin holes for drilling the second side: two holes on the mirror axis, outside the board on each
// side of it, so that the board turned over about that axis lands on the same two pins.
#pragma once

#include "Model.h"

#include <QString>

#include <cstdint>

struct TParametryKoliku {
    // The axis: true the vertical line X = Poloha (the turn-over swaps left and right, as
    // "Převrátit svisle" does), false the horizontal line Y = Poloha (file's Y).
    bool SvislaOsa = true;
    // Through the centre of the holes' bounding box, or at Poloha (file's coordinates, hundredths).
    bool StredemDesky = true;
    std::int32_t Poloha = 0;
    // How far beyond the holes' bounding box each pin lies, hundredths (at least 0.01 mm).
    std::int32_t Vzdalenost = 500;
    std::uint8_t Vrtak = 1;
};

// The two pins in the file's coordinates (Y with the file's sign).
struct TKoliky {
    QString Chyba; // Czech, empty when the pins can be placed
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// Where the pins go for holes 1..n. With the axis through the centre and an odd sum of the two
// extremes, the centre lies half a hundredth off the grid: the axis is rounded half away from zero.
TKoliky SpocitejKoliky(const TTabulkaOtvoru& t, std::int32_t n, const TParametryKoliku& p);

// Appends the two pins of drill p.Vrtak behind holes 1..n. When the last hole has that drill they
// join its run and take its colours; otherwise they open a new run with the next palette colours,
// and PocetVrtaku grows by one. Returns a Czech message and changes nothing when they do not fit
// (the table is full, too many changes of drill) or cannot be placed.
QString PridejKoliky(TTabulkaOtvoru& t, std::int32_t& n, std::uint8_t& pocetVrtaku,
                     const TParametryKoliku& p);
