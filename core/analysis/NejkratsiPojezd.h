// The shortest-travel ordering without any window: within every run of one drill a greedy
// nearest-neighbour path that starts at the zero point and goes on from run to run. The distance
// is the travel measure of the machine: 32-bit differences, then 80-bit floating point; of equal
// computed distances the hole standing in the lowest row at that moment wins.
// NejkratsiPojezdDoslovne is the literal loop over the remaining holes of the run;
// NejkratsiPojezd gives the identical order through the spatial index.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The distance in millimetres from (cx, cy) to (x, y) as the ordering computes it.
long double VzdalenostPojezdu(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y);

// Called for each position i of the run s..e before its hole is chosen (i == s: a run begins).
using TPrubehPojezdu = std::function<void(int s, int e, int i)>;

// The new order of the table's rows 1..n (columns 1-based): entry r of the result is the row, before
// the ordering, of the hole that ends in row r (entry 0 unused).
std::vector<std::int32_t> NejkratsiPojezdDoslovne(const std::int32_t* X, const std::int32_t* Y,
                                                  const std::uint8_t* T, int n,
                                                  const TPrubehPojezdu& prubeh = {});
std::vector<std::int32_t> NejkratsiPojezd(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T,
                                          int n, const TPrubehPojezdu& prubeh = {});

// The command's ordering of the global table: rows 1..n (at most the table's capacity) reordered
// as NejkratsiPojezd gives them, every row moving as a whole (all eight columns), a slot's hits as one block.
void SeradPojezdem(int n, const TPrubehPojezdu& prubeh = {});
