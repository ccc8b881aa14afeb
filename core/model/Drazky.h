// Slots drilled as rows of hits: the hits of one slot stand as one block of consecutive rows of the
// hole table, and every command that reorders holes moves such a block as a whole, its own order
// kept (ends first, then each gap split at its middle).
#pragma once

#include <cstdint>
#include <vector>

// The blocks of rows 1..n: the hits of one slot (consecutive rows with the same slot number) are
// one block, every other row a block of its own.
struct TBlokyOtvoru {
    // The first row of each block, then n + 1.
    std::vector<std::int32_t> Zacatek;
    // Some block holds more than one row: only then does an order of blocks differ from an order
    // of rows.
    bool Drazky = false;
    int Pocet() const { return int(Zacatek.size()) - 1; }
};
// `drazka` is the slot column, 1-based (entry 0 is not read).
TBlokyOtvoru BlokyOtvoru(const std::int32_t* drazka, int n);

// The order of rows that an order of blocks gives: entry p of `poradiBloku` (1-based, entry 0
// is 0) is the block that goes p-th; each block's rows follow in their own order. The result is
// 1-based like the input.
std::vector<int> RozvinPoradi(const TBlokyOtvoru& bloky, const std::vector<int>& poradiBloku);

// The representative of each block (its first row) for algorithms that order blocks: column
// `sloupec` at each block's first row, 1-based with entry 0 copied from entry 0.
template <typename T> std::vector<T> SloupecBloku(const TBlokyOtvoru& bloky, const T* sloupec) {
    std::vector<T> out(std::size_t(bloky.Pocet()) + 1);
    out[0] = sloupec[0];
    for (int b = 0; b < bloky.Pocet(); ++b)
        out[std::size_t(b) + 1] = sloupec[bloky.Zacatek[std::size_t(b)]];
    return out;
}

// The number of slots among rows 1..n.
int PocetDrazek(const std::int32_t* drazka, int n);

// Gives the slots of rows 1..n the numbers 1, 2, ... in the order they stand (ends keep their
// negative sign), so that numbers stay small and two slots never share one.
void PrecislujDrazky(std::int32_t* drazka, int n);

// The largest slot number among rows 1..n (0 when there is no slot).
std::int32_t NejvyssiDrazka(const std::int32_t* drazka, int n);

// The ends and corners of each slot among rows 1..n, in the slot's order: what its outline is
// drawn through and what an export writes. `Radky` are the rows, `Zacatek` the first entry of
// each slot in `Radky` (then Radky.size()).
struct TObrysyDrazek {
    std::vector<std::int32_t> Radky;
    std::vector<std::size_t> Zacatek;
    std::size_t Pocet() const { return Zacatek.empty() ? 0 : Zacatek.size() - 1; }
};
TObrysyDrazek ObrysyDrazek(const std::int32_t* drazka, int n);
