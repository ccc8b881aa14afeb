// Writing the hole table as an Excellon drill file, so that an ordered path reaches any machine or
// board maker, without any window.
#pragma once

#include "PrumeryVrtaku.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

struct TTextExcellon {
    std::string Text;
    // The drills the holes use that have no usable diameter (none, 0 or less, above 100 mm, or not
    // a number), in ascending order: they get no tool definition in the header.
    std::vector<std::uint8_t> BezPrumeru;
};

// The text of an Excellon file for holes 1..n of the three columns (1-based, as the table keeps
// them), in their order: "M48", "METRIC,TZ", "FMAT,2", a "TnnC…" definition for every drill the
// holes use (ascending, the diameter in millimetres), "%", then "Tnn" before the first hole and at
// every change of drill, one "X…Y…" line per hole in millimetres with two decimals and a point
// (the file's sign of Y: the stored Y negated, wrapping as the readers' negation does), "M30".
// Lines end in CR LF. Read back by the Excellon reader it gives the same X, stored Y, drill and
// order; every value is exact, so nothing depends on the reader's zero or digit rules.
// With the slot column `drazka` (1-based, may be null), a slot whose drill has a diameter and whose
// ends (or corners) are at least two is written as the slot itself: "X…Y…G85X…Y…" between its two
// ends, or a routed path ("G00", "M15", "G01" to each further corner, "M16", "G05") through more
// corners; read back it gives the same slot. Any other hit of a slot is written as a hole.
TTextExcellon TextExcellon(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                           const TPrumerVrtaku& prumer, const std::int32_t* drazka = nullptr);

// Holes 1..PocetOtvoru of the global table written to an Excellon file through
// ZapisSouborBezpecne; the result as there. `bezPrumeru` receives the drills without a diameter.
QString ZapisExcellon(const QString& path, const TPrumerVrtaku& prumer,
                      std::vector<std::uint8_t>& bezPrumeru);

// The warning for drills written without a diameter: "Vrtáky T 3, T 5 nemají zadaný průměr; …".
QString TextBezPrumeru(const std::vector<std::uint8_t>& bezPrumeru);
