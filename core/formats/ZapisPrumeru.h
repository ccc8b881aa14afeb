// Writing the diameter table to a diameters file (".dri"), without any window.
#pragma once

#include <QString>

#include <string>
#include <vector>

// One row of the diameter table: the drill's text ("T 5") and its millimetre text.
struct TRadekPrumeru {
    std::string Vrtak;
    std::string Mm;
};

// The text of a ".dri" file: one line "T05 0.80000 mm" (CR LF) per row with a diameter, in the
// rows' order, so that the diameters reader gives every row back the same millimetre text it
// would have after reading the row's own text. Rows without a drill text or with an empty
// millimetre cell have no diameter and are left out silently. Rows the file cannot represent (a
// tool number of three digits, a negative diameter) are left out and their drill texts returned
// in `vynechane`.
std::string TextPrumeru(const std::vector<TRadekPrumeru>& radky, std::vector<std::string>& vynechane);
// Why the drills TextPrumeru left out are not in the file, naming them.
QString TextVynechanychVrtaku(const std::vector<std::string>& vynechane);
