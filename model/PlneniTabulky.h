// What a load does in the windows beyond the table: the hourglass and the grid's new rows.
#pragma once

#include "Controls.h"
#include "Model.h"
#include "StringGrid.h"

// The grid rows of holes prvni..PocetOtvoru, in one step: nothing can look at the grid while the
// table fills, and one row count for all the rows is much cheaper than one per hole.
inline void RadkyMrizky(TStringGrid* g, int prvni) {
    if (PocetOtvoru < prvni) return;
    g->SetRowCount(PocetOtvoru + 1);
    for (int n = prvni; n <= PocetOtvoru; ++n)
        g->SetCellNumber(0, n, OtvorX[std::size_t(n)]);
    for (int n = prvni; n <= PocetOtvoru; ++n)
        g->SetCellNumber(1, n, OtvorY[std::size_t(n)]);
    for (int n = prvni; n <= PocetOtvoru; ++n)
        g->SetCellNumber(2, n, OtvorVrtak[std::size_t(n)]);
}

// Restores the cursor however a load ends.
struct TPresypaciHodiny {
    TPresypaciHodiny() { Screen->SetCursor(crHourGlass); }
    ~TPresypaciHodiny() { Screen->SetCursor(crDefault); }
};
