// The drills' diameters as the diameters dialog keeps them, without the dialog: one row per entry
// of the drill list, the millimetres as the text the dialog's cell holds. The command-line program
// works on this table; the windows keep the same rows in their grid and read files and imported
// tools into it through the same routines.
#pragma once

#include "Excellon.h"
#include "ZapisPrumeru.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The diameter of a drill in millimetres; false when the drill has none.
using TPrumerVrtaku = std::function<bool(std::uint8_t vrtak, double& prumerMm)>;

// Reads a diameters file line by line and hands every line that names a drill with its diameter
// to `radek` (the drill's text "T 5" and the millimetres), in file order; a leading UTF-8 byte
// order mark is skipped. Throws EInOutError when the file cannot be opened or read; the lines
// handed over before stay handed over.
// Returns the notice of what the reader took in doubt, naming the lines: text after a diameter
// (only the number before it counts, as stored files rely on), a drill given again (its last line
// wins) and diameters outside 0.01–50 mm; empty when there is nothing to say.
QString CtiSouborPrumeru(const QString& path,
                         const std::function<void(const std::string& vrtak, double mm)>& radek);

// The diameters of an Excellon file's tools by drill number (tool number modulo 256); of several
// definitions of one drill number the last one counts.
std::array<std::optional<double>, 256> PrumeryNastroju(const std::vector<TExcellonNastroj>& nastroje);

// The millimetre text a diameter has in the table: 5 decimals, as the dialog writes it.
std::string BunkaPrumeru(double mm);

// Whether the diameters file `dri` (a ".mer" file's companion) no longer matches the diameters of
// the drills of holes 1..n (drill numbers T[1..n]): some drill of the holes has a diameter by
// `prumer` and the file gives it another or none, or the file gives a diameter to a drill that
// has none by `prumer`. Diameters compare as the file writes them (BunkaPrumeru); the file's
// other drills do not count. False when there is no such file or it cannot be read.
bool PrumeryNesouhlasi(const QString& dri, const std::uint8_t* T, int n, const TPrumerVrtaku& prumer);

class TTabulkaPrumeru {
public:
    // One row per drill of the list in its order, as the dialog adds them: a drill that has a row
    // keeps it with its diameter, a new one gets an empty row at the end.
    void Radky(const std::vector<std::uint8_t>& vrtakySeznamu);
    // Every diameter emptied, then the diameters file read into the rows of its drills (a later
    // line for a drill wins). True when some line landed in a row. Throws as CtiSouborPrumeru.
    // Upozorneni() then holds the reader's notice (CtiSouborPrumeru).
    bool NactiSoubor(const QString& path);
    const QString& Upozorneni() const { return m_upozorneni; }
    // Every diameter emptied, then the imported tools' diameters into the rows of their drills.
    void ZNastroju(const std::vector<TExcellonNastroj>& nastroje);
    // As the overlap check and the drawing read the dialog: false when the drill has no row; else
    // the cell read as a number (0 for an empty cell).
    bool Prumer(std::uint8_t vrtak, double& prumerMm) const;
    const std::vector<TRadekPrumeru>& RadkyTabulky() const { return m_radky; }
    // Every row replaced, as a command that rebuilds the drill list (the rack's assignment) writes
    // the dialog's rows anew.
    void NahradRadky(std::vector<TRadekPrumeru> radky) { m_radky = std::move(radky); }

private:
    std::vector<TRadekPrumeru> m_radky;
    QString m_upozorneni;
    int Radek(const std::string& vrtak) const;
};
