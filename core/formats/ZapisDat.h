// Writing the hole table back to a drill-data file (".mer"), and writing any file safely, without
// any window.
#pragma once

#include "BezpecnyZapis.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// The text of a ".mer" file for holes 1..n of the three columns (1-based, as the table keeps them):
// the head lines first (a loaded file's lines before its first statement, as the reader keeps them
// in TvarSouboru; closed with a line end when they lack one), then a "T" line with the drill number
// before the first hole and at every change of drill, one "X…Y…" line per hole with the file's
// sign of Y (the stored Y negated, wrapping as the reader's negation does), and "M30" at the end;
// every line ends with konecRadku ("\r\n", "\n" or "\r"; anything else gives "\r\n"). A head
// with an "X", "Y" or "T" in it would change the holes read back and is left out. Reading the text
// back from the reset model gives the same X, stored Y, drill and order, the same drill entries and
// the same head.
std::string TextMer(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                    std::string_view hlavicka = {}, std::string_view konecRadku = "\r\n");
// The same text written the plain way, line by line through a formatting routine: the reference
// for tests and the benchmark.
std::string TextMerNaivni(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                          std::string_view hlavicka = {}, std::string_view konecRadku = "\r\n");

// Holes 1..PocetOtvoru of the global table written to a ".mer" file with the loaded file's head and
// line end (TvarSouboru); the result as above.
QString ZapisData(const QString& path);
