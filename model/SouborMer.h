// Reading a drill-data file (".mer") into the hole table, without any window.
#pragma once

#include "Zaklad.h"

#include <QString>

#include <cstdint>
#include <functional>

// Called for every drill entry the read adds (PocetVrtaku already counts it): the tool number and
// the entry's normal colour.
using TNovyVrtak = std::function<void(std::uint8_t vrtak, TColor barva)>;

// Reads the file line by line and appends its holes to the table after entry PocetOtvoru, with
// their colours, flags and drill entries, and widens the extents; the margin and everything that
// shows the holes are the caller's. Throws EInOutError when the file cannot be opened or read and
// EConvertError at the first number that is not a 32-bit integer: the holes before that line stay
// in the table, as do their drill entries and extents. A file beyond the table's limits (30000
// holes, 255 changes of tool) is read up to the limit; the result is then the warning that says
// so, otherwise empty.
QString NactiOtvoryMer(const QString& path, const TNovyVrtak& novyVrtak);
