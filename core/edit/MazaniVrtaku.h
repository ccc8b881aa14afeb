// Which drill-list entries the holes use, for deleting the drills no hole needs. Plain functions
// over the entry texts and the tool column of the hole table, without any window.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The tool number of an entry text in the one form the program builds: "T " followed by 0..255 in
// decimal without leading zeros ("T 0", "T 7", "T 255"). -1 for any other text ("T 07", "t 7",
// "T 256", "T 7 ", ...), which no hole's text can equal.
int CisloVrtakuZTextu(const QString& text);

// The outcome of deleting the unused entries: for each entry of the list as it was, whether it
// goes, and the last position the search gives its progress gauge (0 when it sets none, that is
// with no holes).
struct TNepouziteVrtaky {
    std::vector<bool> smazat;
    std::int64_t posledniPozice = 0;
    bool operator==(const TNepouziteVrtaky&) const = default;
};

// An entry is unused when no hole's text "T " + its tool number equals the entry's text exactly.
// One pass over the holes notes which tool numbers occur; each entry is then decided by its own
// tool number. Deleting an entry changes no other entry's outcome, so the outcome of the search
// that deletes as it goes is the same.
TNepouziteVrtaky NepouziteVrtaky(const std::vector<QString>& texty, std::span<const std::uint8_t> vrtaky);

// The search as the command is written down: entry k (from 1, the list shrinking as entries go)
// against every hole j, building the hole's text for each comparison and setting the position
// k * N + j; an unused entry is deleted and the entry that moves into its place is examined next.
// Quadratic; kept as the reference for tests and benchmarks. `krok`, when given, runs after every
// comparison with the position set.
TNepouziteVrtaky NepouziteVrtakyDoslovne(const std::vector<QString>& texty,
                                         std::span<const std::uint8_t> vrtaky,
                                         const std::function<void(std::int64_t)>& krok = {});

// The position the search sets last for an entry, given its place k (from 1) in the shrinking list
// and the number of holes: k * N + N. The gauge keeps the last one.
inline std::int64_t PoziceKonceVrtaku(int k, int pocetOtvoru) {
    return std::int64_t(k) * pocetOtvoru + pocetOtvoru;
}

// The drill number that deleting a single entry tests: the text from its second character on,
// without spaces, read as a number and rounded to the nearest integer, halves to the even one
// ("T 12" gives 12, "T 2.5" gives 2, "T x" gives 0). Beyond the range of a tool number the result
// is one that no hole has (-1).
int CisloVrtakuKeSmazani(const QString& text);

// Whether any hole has this drill number.
bool VrtakPouzit(int vrtak, std::span<const std::uint8_t> vrtaky);
