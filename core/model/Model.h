// The loaded drill data: the hole table, the counts, the extents, the palette and the state that
// the windows share. Plain global state, as the windows are global references.
#pragma once

#include "Zaklad.h"

#include <QString>

#include <array>
#include <climits>
#include <cstdint>
#include <string>

constexpr int KapacitaOtvoru = 30000;
constexpr int MaxVrtaku = 255;

// Nine parallel columns, 1-based: entry i (1..PocetOtvoru) is hole i; entry 0 is never used.
// All nine columns of an entry always move together.
struct TTabulkaOtvoru {
    std::array<std::int32_t, KapacitaOtvoru + 1> OtvorX{};
    // Stored Y is the file's Y negated, so larger Y draws higher.
    std::array<std::int32_t, KapacitaOtvoru + 1> OtvorY{};
    std::array<std::uint8_t, KapacitaOtvoru + 1> OtvorVrtak{};
    std::array<TColor, KapacitaOtvoru + 1> OtvorBarva{};
    std::array<TColor, KapacitaOtvoru + 1> OtvorBarvaVyberu{};
    std::array<std::uint8_t, KapacitaOtvoru + 1> OtvorZobrazen{};
    std::array<std::uint8_t, KapacitaOtvoru + 1> OtvorVybran{};
    // The slot a hole drills, when it is one of the hits a slot is drilled as: a slot is a block of
    // consecutive rows sharing one number here (0: a plain hole). The number is negative on the
    // hits at the slot's ends and corners (drilled first, they give its outline) and positive on
    // the hits between them.
    std::array<std::int32_t, KapacitaOtvoru + 1> OtvorDrazka{};
    // 1 for a hole its drill file names non-plated, 0 for a plated one (and any hole whose file
    // says nothing): kept per hole, as a board may join a plated file and a non-plated one.
    std::array<std::uint8_t, KapacitaOtvoru + 1> OtvorNeprokoveny{};
};
extern TTabulkaOtvoru TabulkaOtvoru;

// Short names for the columns, as every routine reads them.
inline auto& OtvorX = TabulkaOtvoru.OtvorX;
inline auto& OtvorY = TabulkaOtvoru.OtvorY;
inline auto& OtvorVrtak = TabulkaOtvoru.OtvorVrtak;
inline auto& OtvorBarva = TabulkaOtvoru.OtvorBarva;
inline auto& OtvorBarvaVyberu = TabulkaOtvoru.OtvorBarvaVyberu;
inline auto& OtvorZobrazen = TabulkaOtvoru.OtvorZobrazen;
inline auto& OtvorVybran = TabulkaOtvoru.OtvorVybran;
inline auto& OtvorDrazka = TabulkaOtvoru.OtvorDrazka;
inline auto& OtvorNeprokoveny = TabulkaOtvoru.OtvorNeprokoveny;

extern std::int32_t PocetOtvoru;
extern std::uint8_t PocetVrtaku;

// Stored coordinates enclosing the holes (and, after a load, the origin) with a 3000 margin.
extern std::int32_t MinX, MinY, MaxX, MaxY;

extern QString JmenoSouboru;
// The drill-data file that "Ulož" writes: the file of a complete load or of the last save. Empty
// after the reset before a load, after closing, and after an import or a load that a limit cut
// short, so that saving then asks for a name and never writes over a file it did not wholly read.
extern QString SouborUlozeni;
extern QString StartovniSouborPrumeru;
// Data came from a file (a complete load or an import) and stay data when emptied by edits: they
// can be saved and their changes are asked about. False before a load and after closing.
extern bool DataZeSouboru;
// The drill-data file a load cut short at a limit of the table came from, and the number of holes
// it kept; empty otherwise. Saving offers a name of its own for such data and warns before
// writing over that file.
extern QString NeuplnySoubor;
extern std::int32_t NeuplnePocet;
// Why the table holds only part of what the last load read, whatever its source (the warning of
// the limit that stopped it); empty when every hole read fitted. The checks say it above their
// result, so that a check of part of a board never reads as a check of the board.
extern QString OmezeniNacteni;

// What a save of loaded data keeps of their ".mer" file: its lines before the first tool or hole
// statement (headers, comments), each with its own line end, and the line end of its lines.
struct TTvarSouboru {
    std::string Hlavicka;
    std::string KonecRadku = "\r\n";
};
extern TTvarSouboru TvarSouboru;
// The reader's modal values: last X, last (already negated) Y, last tool.
extern std::int32_t PosledniX, PosledniY, PosledniT;
extern std::uint8_t DataZmenena;
extern std::uint8_t RezimZobrazeni; // 0 cross, 1 empty circle, 2 filled circle, 3 hatched circle
extern std::uint8_t RezimMysi;      // 0 selection, 1 zero point, 2 zoom rectangle, 3 measuring
extern std::uint8_t VelikostKrize;
extern std::int32_t BlikajiciOtvor;
extern std::uint8_t FazeBlikani;

struct TParaBarev {
    TColor Normalni;
    TColor Vyber;
};
// Seven pairs of a normal and a selection colour, 1-based (entry 0 unused).
extern const std::array<TParaBarev, 8> PaletaBarev;

// Coordinates come from files and may lie anywhere in the 32-bit range: arithmetic on them is
// done in 64 bits and brought back explicitly, never by a signed overflow.
constexpr std::int32_t Saturate32(std::int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : std::int32_t(v);
}
// Two's-complement wrap, as 32-bit machine arithmetic gives it.
constexpr std::int32_t Wrap32(std::int64_t v) {
    return std::int32_t(std::uint32_t(std::uint64_t(v)));
}

// Every shared value back to its start-up value (the table's entries are left as they are).
void PocatecniStavModelu();
