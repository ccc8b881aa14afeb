// Deterministic generator of drill-data boards for benchmarks and tests.
// Plain standard C++ (no Qt), so it links into any target.
#pragma once

#include <string>

namespace bench {

// Text of a .mer file with exactly `holes` holes on a board of about 160 x 100 mm.
// Coordinates are in hundredths of a millimetre, file Y positive. Component pins lie on
// the 2.54 mm grid (254 units), vias and mounting holes are placed at random. The holes are
// grouped by tool (5 or 6 tools, depending on the seed), and a couple of tools come back
// once more at the end, so the drill list gets a few extra entries. The file starts with
// "M48" and a lower-case comment line (neither carries an upper-case X, Y or T), tool lines
// stand on their own ("T3"), hole lines look like "X12700Y5080", and the file ends with "M30".
// The same arguments always give the same text, on every platform.
std::string GenerateMer(int holes, unsigned seed = 7400);

// The matching .dri text for the tools that GenerateMer(…, seed) uses: one line per tool,
// such as "T01 0.80 mm".
std::string GenerateDri(unsigned seed = 7400);

// The holes of a .mer text (as GenerateMer writes it) as an Excellon drill file in the style of
// KiCad: a header with the millimetre unit and one definition per tool (diameter = tool number in
// tenths of a millimetre), then the tool selections and the holes in millimetres with a decimal
// point ("X127.00Y50.80"). Imported, it gives the same hole table as the .mer text read.
std::string MerToExcellon(const std::string& mer);

// Writes `text` to `path` byte for byte (no line-end translation). False on failure.
bool WriteFile(const std::string& path, const std::string& text);

} // namespace bench
