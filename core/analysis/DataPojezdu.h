// The table's columns as the travel measures and the path shortening read them, and one straight
// move of the drill between two holes.
#pragma once

#include <cmath>
#include <cstdint>

// One straight move of the drill between two holes, in millimetres: the differences taken in 64
// bits, the rest in 80-bit extended precision, as the data analysis measures the travel.
inline long double KrokPojezdu(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t dx = std::int64_t(x1) - x2, dy = std::int64_t(y1) - y2;
    const long double a = (long double)(dx < 0 ? -dx : dx) / 100.0L;
    const long double b = (long double)(dy < 0 ? -dy : dy) / 100.0L;
    return std::sqrt(a * a + b * b);
}

// The table's columns, 1-based: holes 1..Pocet in their present order.
struct TDataPojezdu {
    const std::int32_t* X = nullptr;
    const std::int32_t* Y = nullptr;
    const std::uint8_t* T = nullptr;
    int Pocet = 0;
};
