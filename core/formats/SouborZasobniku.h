// The shop's drill rack: the bits on hand, and its small text file, without any window.
//
// One bit a line: the diameter in millimetres (point or comma), then optionally the machine's tool
// slot (1..255, a leading "T" allowed), then optionally a comment, which may be set off by "#".
// Empty lines and lines that start with "#" or ";" say nothing:
//
//     # Zásobník vrtáků
//     0.60   1   # tvrdokov
//     0,8    2
//     1.0        nový, od 3/2024
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

constexpr int MaxPoziceZasobniku = 255;
// Larger than any PCB bit; a diameter above it is a typing error (800 for 0.800).
constexpr double MaxPrumerBituMm = 100.0;

struct TBitZasobniku {
    double PrumerMm = 0;
    int Pozice = -1; // the machine's tool slot, -1 when not given
    QString Poznamka;
    bool operator==(const TBitZasobniku&) const = default;
};
using TZasobnik = std::vector<TBitZasobniku>;

// One bit from the texts of its diameter and slot (empty: no slot) and its comment. Empty when they
// make a bit; otherwise the Czech reason, without the line that holds them.
QString RozeberBit(std::string_view prumer, std::string_view pozice, const QString& poznamka,
                   TBitZasobniku& bit);

// The rack as a whole: no two bits in one slot. Empty, or the reason naming both bits by their
// numbers in the list (from 1).
QString KontrolaZasobniku(const TZasobnik& zasobnik);

// Reads the text of a rack file. On success replaces `zasobnik` and gives an empty text; otherwise
// leaves it as it was and gives the Czech message that names the bad line ("Řádek 3: ...").
QString RozeberZasobnik(std::string_view text, TZasobnik& zasobnik);

// The text of a rack file (UTF-8, CR LF) that reads back as the same rack: diameters in their
// shortest exact decimal form, the comment after "# " with line breaks turned into spaces.
std::string TextZasobniku(const TZasobnik& zasobnik);

// The rack file read, or written through the safe routine. Empty on success, or the Czech text of
// an error box naming the file; a failed read leaves `zasobnik` as it was.
QString NactiZasobnik(const QString& path, TZasobnik& zasobnik);
QString UlozZasobnik(const QString& path, const TZasobnik& zasobnik);

// A diameter as a rack file and the rack dialog write it: the shortest text that reads back exactly.
std::string PrumerBituText(double mm);
