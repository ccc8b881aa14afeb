// Reading Excellon drill files, as PCB design programs write them, without any window.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

struct TExcellonNastroj {
    int Cislo = 0;       // the tool number as the file gives it
    double PrumerMm = 0; // its diameter in millimetres
};

// What an Excellon file holds, in the units of the hole table.
struct TExcellonData {
    // The drilled holes in file order: X in hundredths of a millimetre, Y the same but stored
    // negated (as the drill-data reader stores it), the tool number modulo 256 as the drill. At
    // most KapacitaOtvoru + 1 holes are kept, so that the one who fills the table sees that the
    // file holds more than the table can.
    std::vector<std::int32_t> X, Y;
    std::vector<std::uint8_t> T;
    // Tool definitions in file order (a tool defined again gets a further entry).
    std::vector<TExcellonNastroj> Nastroje;
    // The notice for the end of the import: the format that was assumed where the file says
    // nothing, and what was skipped and how often. Empty when there is nothing to say.
    QString Poznamka;
};

// Reads the bytes of an Excellon file. A file that is no Excellon (no drilled hole, or a statement
// that cannot be read) throws EConvertError with a Czech text naming the line; nothing else is
// touched, so the loaded data stay as they were.
// Plain hole statements take a fast lane; with `rychle` false every statement goes the general way,
// the reference against which tests and benchmarks check the fast lane.
TExcellonData NactiExcellon(std::string_view obsah, bool rychle = true);
// The same for a file; a file that cannot be read throws EInOutError as the drill-data reader does.
TExcellonData NactiExcellonSoubor(const QString& path, bool rychle = true);

// True for the usual extensions of Excellon files (.drl, .drd, .xln, .exc, .cnc, .nc) in any
// letter case; such a file is imported, every other one read as a drill-data file.
bool JeSouborExcellon(const QString& path);
