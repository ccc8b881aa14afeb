// Helpers shared by the diameters tests: the grid's rows as plain texts and the drill list set up
// by hand, as other commands leave it.
#pragma once

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "TestUtil.h"

#include <array>
#include <string>
#include <vector>

using Radek = std::array<std::string, 4>;

inline TStringGrid* Prumery() {
    return DefinicePrumeruVrtakuForm->Prumery;
}

// All rows of Prumery, the heading row included.
inline std::vector<Radek> Radky() {
    std::vector<Radek> out;
    for (int r = 0; r < Prumery()->RowCount(); ++r) {
        Radek radek;
        for (int c = 0; c < 4; ++c)
            radek[std::size_t(c)] = Prumery()->CellUtf8(c, r);
        out.push_back(radek);
    }
    return out;
}

// Replaces the grid's rows (the heading row included) by these.
inline void NastavRadky(const std::vector<Radek>& radky) {
    Prumery()->SetRowCount(int(radky.size()));
    for (std::size_t r = 0; r < radky.size(); ++r)
        for (int c = 0; c < 4; ++c)
            Prumery()->SetCellUtf8(c, int(r), radky[r][std::size_t(c)]);
}

// The drill list as a list of drill texts ("T 1", ...), as the reader or a drill edit leaves it.
inline void NastavVrtaky(const std::vector<std::string>& vrtaky) {
    DirkomatForm->SeznamVrtaku->Clear();
    for (const std::string& v : vrtaky)
        DirkomatForm->SeznamVrtaku->Add(QString::fromStdString(v), clRed);
    PocetVrtaku = std::uint8_t(vrtaky.size());
}

// Column 1 of the row of a drill, or "<none>" when the drill has no row.
inline std::string MmVrtaku(const std::string& vrtak) {
    for (int r = 0; r < Prumery()->RowCount(); ++r)
        if (Prumery()->CellUtf8(0, r) == vrtak) return Prumery()->CellUtf8(1, r);
    return "<none>";
}

inline const Radek kNadpisy{"Vrták", "mm", "mil", "inch"};
