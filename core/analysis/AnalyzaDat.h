// The figures of the data analysis: the travel from hole to hole and the extents, in millimetres.
#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// The straight-line step between two holes in millimetres, in 80-bit extended precision: the
// differences are taken in 64 bits (coordinates may lie anywhere in the 32-bit range) and each is
// divided by 100 before squaring, so that totals add up exactly as the users' figures always have.
inline long double DelkaKroku(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t dx = std::int64_t(x1) - x2, dy = std::int64_t(y1) - y2;
    const long double a = (long double)(dx < 0 ? -dx : dx) / 100.0L;
    const long double b = (long double)(dy < 0 ? -dy : dy) / 100.0L;
    return std::sqrt(a * a + b * b);
}

// A value in millimetres as the analysis shows it: fixed notation, exactly two decimals, no digit
// grouping, and the decimal separator of the regional settings (QLocale(), which the program leaves
// at the user's settings).
QString TextMilimetru(long double mm);
// A length in hundredths of a millimetre, as millimetres.
QString TextSetin(std::int64_t hundredths);

// The analysis' lengths in the unit the user chose for the read-outs: millimetres exactly as
// TextMilimetru and TextSetin give them, or inches with four decimals as the pointer read-out and
// the measuring tool give them (CisloNaText). The files and the grid stay in hundredths.
QString TextDelky(long double mm, bool palce);
QString TextSetin(std::int64_t hundredths, bool palce);
// The unit's label beside such a value: "mm" or "in".
QString JednotkaDelky(bool palce);

// One run of holes of the same drill, in table order.
struct TBehVrtaku {
    std::uint8_t Vrtak = 0;
    int Pocet = 0;
    // The steps that start at the run's holes, including the one to the next run's first hole.
    long double Pojezd = 0;
};

// Everything the analysis computes, over rows 1..n of the hole table (n >= 1). Y is taken with the
// file's sign, that is the stored Y negated.
struct TAnalyzaOtvoru {
    std::int64_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    long double Celkem = 0;
    std::vector<TBehVrtaku> Behy;
};
// Called after each hole k (2..n) with the figures so far: the runs finished before the current one,
// the extents and the total up to hole k, and the current run up to hole k, so that a window can
// show the analysis as it proceeds.
using TPrubehAnalyzy = std::function<void(int k, const TAnalyzaOtvoru& dosud, const TBehVrtaku& beh)>;
TAnalyzaOtvoru AnalyzujOtvory(int n, const TPrubehAnalyzy& prubeh = {});
