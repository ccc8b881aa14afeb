// Ordering the hole table by drill number. The order comes from the exchange sort the command has
// always used: row i is compared with every row j >= i and the two are exchanged whenever row i's
// drill is greater. That sort is not stable, and users' files depend on the exact order it leaves
// within one drill, so the fast form here gives exactly the same permutation.
#pragma once

#include "Zaklad.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// A progress display of the sort: called with i after pass i (1..n-1), first after pass 1, it
// returns the pass after which it wants to be called next: i + 1 for every pass, or the pass whose
// end its display would show differently (any pass up to i also means the next one). A display
// that changes once a percentage is thus not called 30000 times on a large table.
using TPoPruchodu = std::function<int(int)>;

// The permutation the exchange sort makes of rows 1..n, whose drill numbers are drills[1..n]
// (drills[0] is not read): entry p of the result is the row that ends at position p; entry 0 is 0.
// Each pass exchanges at the successive strict record minima below its row's drill; bit sets of the
// rows below each drill find each one in a few word operations, so the sort costs about one short
// search per exchange (and per pass at most twice the number of different drills) instead of
// n x n / 2 comparisons. afterPass, when given, reports the progress (see TPoPruchodu).
std::vector<int> PermutaceTrideni(const std::uint8_t* drills, int n, const TPoPruchodu& afterPass = {});

// The same, by the exchange sort's double loop itself: the reference for tests and benchmarks.
std::vector<int> PermutaceTrideniDoslovne(const std::uint8_t* drills, int n);

// Puts rows 1..(order.size() - 1) of the hole table into the given order, all eight columns
// together: position p receives the row order[p]. Order entries must be a permutation of 1..n.
void PreskupOtvory(const std::vector<int>& order);

// The number of different drill numbers among rows 1..n of the hole table.
int PocetRuznychVrtaku(int n);

// Why rows 1..n cannot be sorted: each drill needs an entry of its own in the drill list, which
// holds at most MaxVrtaku. Empty when they can.
QString ProcNelzeSetridit(int n);

// One entry of the drill list the sort builds: the drill and its normal colour, ticked.
struct TVrtakSeznamu {
    std::uint8_t Vrtak = 0;
    TColor Barva = 0;
    bool operator==(const TVrtakSeznamu&) const = default;
};

// The sort by drill of the global table's rows 1..n with everything derived from the order: the
// rows in the exchange sort's order, then, in that order, each drill's first hole keeping its
// colours and every further hole of the drill taking that colour and the selection colour the
// palette pairs with it, every hole shown. Returns the new drill list (one entry per drill, in
// ascending order) and sets PocetVrtaku to its length. afterPass as for PermutaceTrideni.
std::vector<TVrtakSeznamu> SetridOtvory(int n, const TPoPruchodu& afterPass = {});
