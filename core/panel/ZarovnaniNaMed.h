// Putting a misread drill file back on its pads: the transform that brings the hole centres onto
// the centres of the flashed pads of the copper layers. A drill file read with a wrong digit count
// comes out 10^k too large or small, one read in the wrong units 25.4 times, one written from the
// other side mirrored, and any of them shifted and a little turned; the search tries each such
// scale and mirror, finds the shift by the offsets that most hole-pad pairs agree on, and then fits
// the shift and a small turn on the holes that landed. Of the candidates the one that lands holes
// on the most pads wins (not the most holes: a scale that shrinks the file onto one pad lands
// many), and no turn beyond 10 degrees is taken.
#pragma once

#include "Gerber.h"
#include "Licovani.h"
#include "Model.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TZarovnani {
    bool Nalezeno = false; // some transform lands more holes on pads than the data as they are
    // In the file's coordinates (Y with the file's sign), hundredths of a millimetre, as the fit
    // onto reference holes has it: x' = A x + B y + C, y' = D x + E y + F.
    TTransformace T;
    double Meritko = 1;                          // 10^k (k = −2..2), 25.4 or 1/25.4
    bool ZrcadleniX = false, ZrcadleniY = false; // x → −x, y → −y before the rest
    double UhelStupnu = 0;                       // anticlockwise
    double PosunXMm = 0, PosunYMm = 0;
    // The share of holes whose centre lies in a pad (as the copper check finds it), before and
    // after the transform.
    double PodilPred = 0, Podil = 0;
    int Otvoru = 0, Plosek = 0;
    // In words: "zrcadlení X, zvětšení 1/10, otočení 0.5°, posun X +1.27 mm, Y −0.50 mm"; "beze
    // změny" for the identity.
    QString Popis;
};

// Searches the transform for holes 1..n of the table's columns (Y stored negated) onto the flashed
// pads (those the copper check counts as pads) of the layers. `toleranceMm`: how near a hole's
// centre must come to a pad's centre to count as landed.
TZarovnani NajdiZarovnani(const std::int32_t* X, const std::int32_t* Y, int n,
                          const std::vector<const TGerberVrstva*>& vrstvy, double toleranceMm = 0.1);

// The transform in words (see Popis).
QString PopisZarovnani(const TZarovnani& z);

// Moves holes 1..n of the table by the transform. Refused (a Czech message, nothing changed) when a
// hole would leave the range of coordinates; empty on success.
QString PouzijZarovnani(TTabulkaOtvoru& t, std::int32_t n, const TZarovnani& z);
