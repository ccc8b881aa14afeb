// Reading Excellon drill files, as PCB design programs write them, without any window.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TExcellonNastroj {
    int Cislo = 0;       // the drill it is stored as: the file's tool number up to 255 (PrecislovaniNastroju)
    double PrumerMm = 0; // its diameter in millimetres
};

// The drills an Excellon file's tools are stored as, whose numbers the machine holds in a byte:
// a tool up to 255 keeps its number; those above 255, from the lowest up, take the lowest numbers
// from 1 that no tool of the file up to 255 has. More than 255 tools besides T0 cannot all be told
// apart: Chyba says so, and nothing is renumbered.
struct TPrecislovaniNastroju {
    std::vector<std::pair<int, std::uint8_t>> Zmeny; // (tool above 255, its drill), by tool
    // "Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T3, …"; empty when none.
    QString Poznamka;
    QString Chyba; // the whole message refusing the file; empty when every tool has a drill
    std::uint8_t Vrtak(int nastroj) const;
};
// `nastroje`: the tool numbers of the file, in any order, repeated or not.
TPrecislovaniNastroju PrecislovaniNastroju(std::vector<int> nastroje);

// How coordinates without a decimal point are read: the units, which zeros the file writes and
// how many digits stand before and after the implied point.
struct TExcellonFormat {
    bool Palce = true;
    // True: leading zeros are written (LZ), the digits count from the left; false: trailing zeros
    // are written and leading ones left out (TZ), the digits count from the right.
    bool UvodniNuly = false;
    int Cele = 2, Desetinne = 4;
    bool operator==(const TExcellonFormat&) const = default;
};

// What a drill file's own words say of a tool's plating.
enum class TProkoveni : std::uint8_t { Nezname, Prokovene, Neprokovene };

// What an Excellon file holds, in the units of the hole table.
struct TExcellonData {
    // The drilled holes in file order: X in hundredths of a millimetre, Y the same but stored
    // negated (as the drill-data reader stores it), the drill its tool is stored as. At
    // most KapacitaOtvoru + 1 holes are kept, so that the one who fills the table sees that the
    // file holds more than the table can.
    std::vector<std::int32_t> X, Y;
    std::vector<std::uint8_t> T;
    // Per hole, the slot it is a hit of (0: a plain hole), as the hole table's slot column holds
    // it: slots numbered 1, 2, ... in file order, negative on the hits at a slot's ends and corners.
    std::vector<std::int32_t> Drazka;
    // The slots (G85 and routed) and the holes they are drilled as.
    int PocetDrazek = 0, OtvoruDrazek = 0;
    // Tool definitions in file order (a tool defined again gets a further entry); a tool whose
    // size only a comment gives comes after them. Every tool of the file that is defined or drills
    // has a drill of its own; a file of more than 255 tools is refused (PrecislovaniNastroju).
    std::vector<TExcellonNastroj> Nastroje;
    // Per drill (as its tool is stored), what the file says of its plating: KiCad's attributes
    // (";TF.FileFunction,NonPlated", ";TA.AperFunction,NonPlated" before a tool), the sections
    // that P-CAD and Altium open with ";TYPE=PLATED" / ";TYPE=NON_PLATED" for the tools defined
    // after them, and the PLATED / NON_PLATED of Allegro's and Protel's tool table comments.
    std::array<TProkoveni, 256> Prokoveni{};
    // The notice for the end of the import: tools stored under other numbers, the format that was
    // assumed where the file says nothing, and what was skipped and how often. Empty when there is
    // nothing to say.
    QString Poznamka;

    // The format the file began with: what it states, the rest assumed. Reading the file again
    // with it as the assumption gives the same holes, also when the file changes or states its
    // units, zeros or digits only partway through.
    TExcellonFormat Format;
    // What of it the file states itself before any value needs it (a part stated only after some
    // coordinate was read with an assumption is open), and whether any coordinate lacks a decimal
    // point (only then do zeros and digits matter).
    bool JednotkyUvedeny = false, NulyUvedeny = false, CisliceUvedeny = false, BezTecky = false;
    // The file states all that its coordinates need: they read one way only.
    bool FormatUplny() const { return JednotkyUvedeny && (!BezTecky || (NulyUvedeny && CisliceUvedeny)); }
};

// How deep a ridge a slot drilled as a row of hits may keep between two hits, in millimetres:
// the step between hits of a bit of diameter D is 2·√(h·(D − h)). The default is the 0.0005 in
// that drilled slots are commonly made to.
constexpr double VychoziHrebenDrazky = 0.0127;
extern double HrebenDrazkyMm;
// The hits a slot of a bit of diameter `prumerMm` is drilled as along a straight length
// `delkaMm`, both ends included (at least 2 for a length above zero).
long long PocetZasahuDrazky(double delkaMm, double prumerMm, double hrebenMm);

// Reads the bytes of an Excellon file. A file that is no Excellon (no drilled hole, or a statement
// that cannot be read) throws EConvertError with a Czech text naming the line; nothing else is
// touched, so the loaded data stay as they were.
// Plain hole statements take a fast lane; with `rychle` false every statement goes the general way,
// the reference against which tests and benchmarks check the fast lane.
// `predpoklad`, when given, is what the reader assumes wherever the file does not state units,
// zeros or digits; its digits are those of its units, coordinates in the other units (after the
// file switches) keep their usual digits. Without it the reader assumes inches, digits 2.4 in
// inches and 3.3 in millimetres, and trailing zeros unless a coordinate of the file starts with a
// written zero.
TExcellonData NactiExcellon(std::string_view obsah, bool rychle = true,
                            const TExcellonFormat* predpoklad = nullptr);
// The same for a file; a file that cannot be read throws EInOutError as the drill-data reader does.
TExcellonData NactiExcellonSoubor(const QString& path, bool rychle = true,
                                  const TExcellonFormat* predpoklad = nullptr);

// What a drill file's name says of its holes' plating: KiCad's "-NPTH"/"-PTH", Altium's
// "-NonPlated"/"-Plated", gEDA PCB's and pcb-rnd's ".unplated-drill"/".plated-drill" (".dru" in
// their Eagle-like names), "_NPTH.drl" and the like. Empty when the name says nothing.
std::optional<bool> ProkoveniPodleJmena(const QString& jmenoSouboru);
// Per drill of `d`, whether its holes are non-plated: what the file says of its tool, else what
// the file's name says, else plated.
std::array<bool, 256> NeprokoveneVrtaky(const TExcellonData& d, const QString& jmenoSouboru);

// Whether the beginning of a file is Excellon: before its first hole it has an M48 header, a units
// statement (INCH, METRIC, M71, M72) or a tool defined with a diameter.
bool JeObsahExcellon(std::string_view zacatek);
// True for a file to import as Excellon rather than read as a drill-data file: never a ".mer";
// always one of the usual extensions (.drl, .drd, .xln, .exc, .cnc, .nc) in any letter case; any
// other file when its content is Excellon.
bool JeSouborExcellon(const QString& path);

// The drill numbers that the holes of an added file take beside the loaded ones: a tool with the
// diameter of a loaded drill gets that drill's number; any other keeps its number when no loaded
// drill has it, else the lowest free number. `prumery` are the loaded drills' diameters (NaN:
// unknown), `obsazene` the numbers in use; `nove` the added file's drills with their diameters.
struct TPreciselovani {
    std::uint8_t Novy[256] = {};
    QString Poznamka;   // "T 2 → T 5, ..." for the numbers that changed; empty when none did
    bool Uspech = true; // false: not enough free numbers
};
TPreciselovani PreciselujVrtaky(const double* prumery, const bool* obsazene,
                                const std::vector<std::uint8_t>& nove, const double* novePrumery);

// One reading of a file that does not state its format completely.
struct TExcellonKandidat {
    TExcellonFormat Format;
    TExcellonData Data;
    double Skore = 0;                // plausibility, higher is better (at most 3.5)
    double SirkaMm = 0, VyskaMm = 0; // the holes' extent
};
// How much a reading looks like a board: its size between 5 mm and 1 m and at least three of its
// largest holes across, the share of holes on a 0.05 in or 0.5 mm grid, the share of holes whose
// nearest hole of the same tool is as far as pins of a component are (0.4 to 8 mm), and the share
// of tool sizes between 0.1 and 7 mm.
double VerohodnostDesky(const TExcellonData& d, double* sirkaMm = nullptr, double* vyskaMm = nullptr);
// The same score by the plain search along X, the reference for the search by cells.
double VerohodnostDeskyDoslovne(const TExcellonData& d, double* sirkaMm = nullptr, double* vyskaMm = nullptr);
// What a file says of its coordinate format in its comments, which the reader does not obey as
// statements: the units that KiCad's ";FORMAT={3:3/ absolute / metric / ...}", the tool table of
// Allegro and Protel (";T01 Holesize 1. = 0.800000 ... PLATED MM ...") or a line ";Units: mm"
// name, a units word after a digits template (";2.5 inch"), the zeros ("suppress leading zeros")
// and the digits (";FILE_FORMAT=2:5"). A part that comments name in two ways is left open.
struct TFormatZKomentaru {
    std::optional<bool> Palce;
    std::optional<bool> UvodniNuly;
    std::optional<std::pair<int, int>> Cislice;
    // The statements themselves give the zeros ("INCH,LZ") or the digits ("METRIC,000.000"): a
    // comment saying the same is then not where the reader took them from.
    bool NulyPrikazem = false, CislicePrikazem = false;
};
TFormatZKomentaru FormatZKomentaru(std::string_view obsah);

// The readings that the unstated parts of the format allow, best first, each distinct; the
// reader's own reading `precteno` is among them and stays first among equals. With `komentare`,
// only the readings that agree with what the comments name where the file states nothing.
std::vector<TExcellonKandidat> KandidatiFormatu(std::string_view obsah, const TExcellonData& precteno,
                                                const TFormatZKomentaru* komentare = nullptr);
// The digit formats offered for a unit, the usual one first.
std::vector<std::pair<int, int>> CisliceFormatu(bool palce);

// Where the format a file was read with came from, the weakest part that its coordinates needed:
// the file's statements, its comments, the plausibility of the readings, or the user (the
// preview's controls, the command line's --format).
enum class TPuvodFormatu { Uveden, ZKomentaru, Odhadnut, Zadan };

// Two readings whose plausibility differs by less than this are nearly as plausible: a guess
// between them is no better than a coin.
constexpr double kRozdilVerohodnosti = 0.25;

// The one decision of both front ends on how to read an Excellon file: what its statements say,
// then what its comments say, then the most plausible of the readings that leaves (the one the
// format preview shows first).
struct TRozhodnutiFormatu {
    TExcellonData Data; // the chosen reading; its Format is the format it was read with
    TPuvodFormatu Puvod = TPuvodFormatu::Uveden;
    // The readings the evidence left, best first, the chosen one first; empty unless guessed.
    std::vector<TExcellonKandidat> Kandidati;
    // Why the guess is not safe (two readings nearly as plausible, a board smaller than 5 mm or
    // larger than 1 m), in Czech; empty when it is, and whenever nothing was guessed.
    QString Nejistota;
};
// Decides the reading of the bytes of a file. `zadany`, when given, stands for every part of the
// format that the file does not state, as the preview's controls do; its comments then count for
// nothing. A file that is no Excellon throws EConvertError as NactiExcellon does.
TRozhodnutiFormatu RozhodniFormat(std::string_view obsah, const TExcellonFormat* zadany = nullptr);
// The same for a file; a file that cannot be read throws EInOutError as the drill-data reader does.
TRozhodnutiFormatu RozhodniFormatSouboru(const QString& path, const TExcellonFormat* zadany = nullptr);
