// Giving the holes the colours of their drill-list entries, without any window.
#pragma once

#include "Zaklad.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The selection colour the palette pairs with a normal colour; `jinak` when the colour is none of
// the palette's seven normal colours.
TColor BarvaVyberuKBarve(TColor normalni, TColor jinak);
// The same, with no value when the palette has no such pair.
std::optional<TColor> VyberPalety(TColor normalni);

// Every hole whose text "T " + tool number equals an entry's text takes that entry's colour and its
// paired selection colour; of several entries with the same text the last one in list order wins.
// Holes that no entry names keep their colours. One pass over the entries, one over the holes.
// The columns are the table's hole columns from hole 1 on, all of the same length.
void PrebarviOtvory(const std::vector<QString>& texty, const std::vector<TColor>& barvy,
                    std::span<const std::uint8_t> vrtaky, std::span<TColor> barva,
                    std::span<TColor> barvaVyberu);

// The same as the command is written down: for each entry in list order, every hole's text built
// and compared. Quadratic; kept as the reference for tests.
void PrebarviOtvoryDoslovne(const std::vector<QString>& texty, const std::vector<TColor>& barvy,
                            std::span<const std::uint8_t> vrtaky, std::span<TColor> barva,
                            std::span<TColor> barvaVyberu);
