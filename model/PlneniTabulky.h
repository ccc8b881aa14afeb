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
    const int pocet = PocetOtvoru - prvni + 1;
    g->SetCellNumbers(0, prvni, &OtvorX[std::size_t(prvni)], pocet);
    g->SetCellNumbers(1, prvni, &OtvorY[std::size_t(prvni)], pocet);
    g->SetCellNumbers(2, prvni, &OtvorVrtak[std::size_t(prvni)], pocet);
}

// Restores the cursor however a load ends.
struct TPresypaciHodiny {
    TPresypaciHodiny() { Screen->SetCursor(crHourGlass); }
    ~TPresypaciHodiny() { Screen->SetCursor(crDefault); }
};
