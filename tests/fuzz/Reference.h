// The straightforward forms that the fuzz targets hold the core's readers and routines against,
// written from the rules of the file formats rather than from the fast code, and the way a target
// reports a broken rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Prints what broke and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Porucha(const std::string& co);
inline void Over(bool podminka, const std::string& co) {
    if (!podminka) Porucha(co);
}

// The lines of a text: ended by LF, CR LF or a lone CR; a last line without an end counts when it
// is not empty.
std::vector<std::string> NaivniRadky(std::string_view data);

// A run that is not a signed 32-bit integer, with the text the reader gives for it.
struct NaivniChyba {
    std::string zprava;
};

// A line of a drill-data file the long way: the last X, Y and T, the run after each (X and Y take
// "+,-./" and digits, T digits), each run converted as a signed 32-bit integer in the order X,
// Y, T. Works on the given modal values; throws NaivniChyba.
struct NaivniModalni {
    std::int32_t x = 0, y = 0, t = 0;
};
bool NaivniRozeberRadek(const std::string& radek, NaivniModalni& m, std::int32_t& X, std::int32_t& Y,
                        std::uint8_t& T);

// The number a whole text denotes (comma as the decimal point; optional leading spaces, sign,
// digits with an optional point, optional exponent), else 0. `mimoRozsah` tells that the text is a
// number whose value lies beyond what a double holds exactly (overflow or underflow).
double NaivniTextNaCislo(std::string_view text, bool& mimoRozsah);

// A line of a diameters file step by step: spaces removed, "T", one or two digits, the diameter run
// of digits, points and commas, at least one character after it; a lower-case "i" one character
// after the run marks inches.
bool NaivniRozeberPrumer(std::string_view radek, std::string& vrtak, std::string& beh, bool& palce);

// A value written with d decimals from its shortest decimal form in fixed notation, halves away
// from zero, no "-" on a zero.
std::string NaivniCisloNaText(unsigned d, double value);
