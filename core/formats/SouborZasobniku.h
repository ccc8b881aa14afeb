// The shop's drill rack: the bits on hand, and its small text file, without any window.
//
// One bit a line: the diameter in millimetres (point or comma), then, in any order, optionally the
// machine's tool slot (1..255, a leading "T" allowed) and the two fields of its wear: `hits=N`, the
// holes it has drilled so far (a whole number from 0), and `limit=N`, its own hit limit (from 1;
// without it the limit comes from the table of limits by diameter and board material); then
// optionally a comment, set off by "#" or ";", or without them when it begins with a letter.
// Anything else after the diameter is an error naming its line: a field the reader does not know, a
// count or limit that is not a whole number, a limit of 0, a second slot, or text such as "1.5" that
// is neither a slot nor a comment. Empty lines and lines that start with "#" or ";" say nothing.
// A line `job=` with 16 hexadecimal digits records a job whose hits were added to the counts
// (`IdentitaPrace`, core/edit/OpotrebeniVrtaku.h), so that it is not added twice:
//
//     # Zásobník vrtáků
//     0.60   1   # tvrdokov
//     0,8    2   hits=950 limit=1000
//     1.0        nový, od 3/2024
//     job=3f09a1c24b7e5d18
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int MaxPoziceZasobniku = 255;
// Larger than any PCB bit; a diameter above it is a typing error (800 for 0.800).
constexpr double MaxPrumerBituMm = 100.0;
// The largest hit count and hit limit a rack holds; counts added beyond it stay at it.
constexpr std::int64_t MaxZasahuBitu = 999'999'999;
// The jobs a rack remembers as logged; beyond it the oldest are forgotten.
constexpr std::size_t MaxZapsanychPraci = 200;

struct TBitZasobniku {
    double PrumerMm = 0;
    int Pozice = -1; // the machine's tool slot, -1 when not given
    QString Poznamka;
    std::int64_t Zasahu = 0; // holes drilled with this bit so far ("hits=")
    std::int64_t Limit = 0;  // its own hit limit ("limit="); 0: the table's for its diameter and material
    bool operator==(const TBitZasobniku&) const = default;
};
using TZasobnik = std::vector<TBitZasobniku>;

// The identities of the jobs whose hits the rack's counts hold (16 lower-case hexadecimal digits
// each), oldest first.
using TZapsanePrace = std::vector<std::string>;

// One bit from the texts of its diameter and slot (empty: no slot), its comment, and its hit count
// and hit limit (empty: 0 and the table's). Empty when they make a bit; otherwise the Czech reason,
// without the line that holds them. Line breaks in the comment become spaces.
QString RozeberBit(std::string_view prumer, std::string_view pozice, const QString& poznamka,
                   TBitZasobniku& bit, std::string_view zasahu = {}, std::string_view limit = {});

// A hit count ("hits=", from 0) or a hit limit ("limit=", from 1) as written: decimal digits only, at
// most MaxZasahuBitu. Empty when it reads; otherwise the Czech reason.
QString RozeberZasahy(std::string_view text, bool limit, std::int64_t& hodnota);

// Whether a text is a job's identity as a rack file keeps it.
bool JeIdentitaPrace(std::string_view text);

// The rack as a whole: no two bits in one slot. Empty, or the reason naming both bits by their
// numbers in the list (from 1).
QString KontrolaZasobniku(const TZasobnik& zasobnik);

// Reads the text of a rack file. On success replaces `zasobnik` (and `prace`, when given, with the
// logged jobs) and gives an empty text; otherwise leaves them as they were and gives the Czech
// message that names the bad line ("Řádek 3: ...").
QString RozeberZasobnik(std::string_view text, TZasobnik& zasobnik, TZapsanePrace* prace = nullptr);

// The text of a rack file (UTF-8, CR LF) that reads back as the same rack: diameters in their
// shortest exact decimal form, "hits=" when a bit has drilled, "limit=" when it has its own, the
// comment after "# " with line breaks turned into spaces; then the logged jobs.
std::string TextZasobniku(const TZasobnik& zasobnik, const TZapsanePrace& prace = {});

// The text of a rack file `puvodni` with its bits and jobs replaced: each bit line rewritten as
// TextZasobniku writes it (with its own line end), the job lines gathered after everything else,
// every other line (comments, empty lines) kept as it was. When `zasobnik` has not as many bits as
// `puvodni` has bit lines, or `puvodni` does not read, the whole text is TextZasobniku's.
std::string PrepisTextZasobniku(std::string_view puvodni, const TZasobnik& zasobnik,
                                const TZapsanePrace& prace);

// The rack file read, or written through the safe routine. Empty on success, or the Czech text of
// an error box naming the file; a failed read leaves `zasobnik` and `prace` as they were.
// `obsah`, when given, receives the file's bytes as read (for a rewrite that keeps its comments).
QString NactiZasobnik(const QString& path, TZasobnik& zasobnik, TZapsanePrace* prace = nullptr,
                      QByteArray* obsah = nullptr);
QString UlozZasobnik(const QString& path, const TZasobnik& zasobnik, const TZapsanePrace& prace = {});

// A diameter as a rack file and the rack dialog write it: the shortest text that reads back exactly.
std::string PrumerBituText(double mm);
