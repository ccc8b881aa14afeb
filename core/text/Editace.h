// Text and number routines shared by the windows: the diameters dialog, its file reader, the drawing
// and the overlap check read the diameter texts with them.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// The text without any space character (0x20); tabs and other white space stay.
QString BezMezer(const QString& text);
std::string BezMezer(std::string_view text);

// The text with every comma replaced by a point (users type either as the decimal separator).
QString TeckaMistoCarky(const QString& text);

// The number the whole text denotes, after commas became points: optional leading spaces, an
// optional sign, digits with an optional point (".5" and "5." count), an optional exponent ("E" or
// "e", optional sign, digits). Anything else gives 0: an empty text, a lone sign, trailing spaces
// or letters, two points. The result is always finite: a value beyond the range of a double also
// gives 0, so callers may compute with it freely.
double TextNaCislo(const QString& text);
double TextNaCislo(std::string_view text);

// The same reading with its verdict: false, and `value` 0, for a text that is no number and for a
// number beyond the range of a double ("1e400"), which TextNaCislo gives as 0; the callers that
// must refuse such a value rather than compute with 0 ask here.
bool PrectiCislo(std::string_view text, double& value);
bool PrectiCislo(const QString& text, double& value);
// Whether the text is written as a number but its value lies beyond the range of a double: what
// PrectiCislo refuses among the texts TextNaCislo otherwise reads.
bool CisloMimoRozsah(const QString& text);

// Fixed point with exactly `d` decimals after a point, no thousands separators, "-" before a
// negative value, no padding. The value is rounded as it reads in its shortest decimal form (the
// one that reads back as the same double), and a half goes away from zero: 2.675 gives "2.68",
// 0.015625 gives "0.01563", -0.5 with no decimals gives "-1". A value that rounds to zero is
// written without a sign ("0.00000", never "-0.00000"). Infinities and NaN, which only absurd
// arithmetic can make, are written "INF", "-INF" and "NAN".
QString CisloNaText(std::uint8_t d, double value);
std::string CisloNaTextUtf8(std::uint8_t d, double value);
