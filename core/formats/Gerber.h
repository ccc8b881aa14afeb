// Reading the copper (and mask, silkscreen) layers of a board in the Gerber format (RS-274X with
// its X2 attributes), without any window. A layer is a plain value: its apertures, its objects in
// file order (flashed pads, drawn tracks, regions), each dark or clear, and its extent. Everything
// is kept in exact integer units, as the file states it, so the copper check can measure against
// the real shapes; the windows draw from the outlines that ObrysObjektu gives.
//
// Units: a length is an int64 count of tenths of a nanometre (TDelka). A coordinate of up to seven
// decimals of a millimetre and of up to six decimals of an inch (1 µin = 254 units) is exact in it.
// Coordinates of a layer are the file's own: X to the right, Y up, origin where the file has it.
//
// The hole table keeps X in hundredths of a millimetre and Y as the file's Y negated (the drill
// readers store it so), in the same origin as the drill file; BodZTabulky and BodDoTabulky convert
// between the two, and are the only place that knows it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TDelka = std::int64_t;
constexpr TDelka kDelkaNaMm = 10'000'000;     // tenths of a nanometre in a millimetre
constexpr TDelka kDelkaNaPalec = 254'000'000; // and in an inch
constexpr TDelka kDelkaNaSetinu = kDelkaNaMm / 100;
// Coordinates and sizes a layer may hold: the range of the hole table (±21474836.47 mm). Larger
// values in a file are refused, so sums and differences of two never overflow.
constexpr TDelka kMezDelky = 2'147'483'647LL * kDelkaNaSetinu;

struct TBod {
    TDelka X = 0, Y = 0;
    bool operator==(const TBod&) const = default;
};

// An axis-parallel box; empty while MinX > MaxX.
struct TRamecek {
    TDelka MinX = 1, MinY = 1, MaxX = 0, MaxY = 0;
    bool Prazdny() const { return MinX > MaxX || MinY > MaxY; }
    void Pridej(TBod b) { Pridej(b.X, b.Y, b.X, b.Y); }
    void Pridej(const TRamecek& r) {
        if (!r.Prazdny()) Pridej(r.MinX, r.MinY, r.MaxX, r.MaxY);
    }
    void Pridej(TDelka x1, TDelka y1, TDelka x2, TDelka y2);
    bool operator==(const TRamecek&) const = default;
};

// Table coordinates (hundredths of a millimetre, Y stored negated) to layer coordinates and back.
// BodDoTabulky rounds half away from zero and returns false when the point lies outside the
// table's range (the values are then left unset).
TBod BodZTabulky(std::int32_t x, std::int32_t ulozeneY);
bool BodDoTabulky(TBod b, std::int32_t& x, std::int32_t& ulozeneY);

// What a layer is, from its ".FileFunction" attribute, else from a Gerber job file (.gbrjob) beside
// it, else from its file name as the design programs write them; where none says, the user says it.
enum class TDruhVrstvy : std::uint8_t { Med, Maska, Potisk, Pasta, Obrys, Jina };
enum class TStranaVrstvy : std::uint8_t { Neznama, Horni, Dolni, Vnitrni };
// Who said what a layer is.
enum class TZdrojDruhu : std::uint8_t {
    Nic,     // nothing: the kind is Jina and the side Neznama
    Soubor,  // the file's own ".FileFunction"
    Uloha,   // the FilesAttributes of a Gerber job file beside it
    Jmeno,   // the file's name (JmenoVrstvy)
    Uzivatel // the user (ZadejStranu)
};

// What an aperture's ".AperFunction" (or a region's) says its flashes and draws are. Through-hole
// pads are the component and via pads (of a plated drill); every other "...Pad" is a JinaPloska.
enum class TFunkceClony : std::uint8_t {
    Neuvedena,
    PloskaSoucastky, // ComponentPad
    PloskaProkovu,   // ViaPad
    PloskaSmd,       // SMDPad (CuDef, SMDefPad), BGAPad
    JinaPloska,      // HeatsinkPad, TestPad, FiducialPad, CastellatedPad, ConnectorPad, WasherPad, ...
    Spoj,            // Conductor, EtchedComponent: tracks and pours
    Jina             // NonConductor, Profile, Material, ...
};
// A function that marks a pad (any "...Pad").
constexpr bool JePloska(TFunkceClony f) {
    return f == TFunkceClony::PloskaSoucastky || f == TFunkceClony::PloskaProkovu ||
           f == TFunkceClony::PloskaSmd || f == TFunkceClony::JinaPloska;
}

// One exact piece of a shape. Shapes are unions of primitives in order; a primitive that does not
// add (Pridava false: a macro primitive with exposure off, an aperture's hole) removes its area
// from what the primitives before it made.
enum class TDruhPrimitivu : std::uint8_t {
    Kruh,         // a disc: centre A, diameter Prumer
    Mnohouhelnik, // a simple polygon: its vertices Body in order, the last not repeating the first
    Tah,          // a straight stroke with round ends from A to B, width Prumer (obround, track)
    Oblouk,       // a stroke with round ends along the arc from A to B about Stred, width Prumer
    Oblast        // a contour of straight and arc edges from A (Useky), as a region has it
};

// One edge of a contour: to Konec, straight or along an arc about Stred.
struct TUsekObrysu {
    TBod Konec;
    TBod Stred;
    std::int8_t Oblouk = 0; // 0 straight, 1 anticlockwise, -1 clockwise
    bool operator==(const TUsekObrysu&) const = default;
};

struct TPrimitiv {
    TDruhPrimitivu Druh = TDruhPrimitivu::Kruh;
    bool Pridava = true;
    bool ProtiSmeru = true; // Oblouk: anticlockwise from A to B
    TDelka Prumer = 0;
    TBod A, B, Stred;
    std::vector<TBod> Body;
    std::vector<TUsekObrysu> Useky;
    bool operator==(const TPrimitiv&) const = default;
};

// An aperture as %AD defines it: its shape about the flash point, as primitives.
struct TClona {
    std::int32_t Cislo = 0; // the D code
    std::string Popis;      // the template and its parameters as the file wrote them: "C,0.8X0.4"
    TFunkceClony Funkce = TFunkceClony::Neuvedena;
    std::string TextFunkce; // the ".AperFunction" value as written ("ComponentPad")
    std::vector<TPrimitiv> Tvar;
    TRamecek Ramecek; // of the shape about the flash point
    // Draws: a circle of diameter Prumer draws strokes with round ends; a rectangle (Sirka ×
    // Vyska, unrotated, no hole) sweeps its box. Any other aperture cannot draw.
    bool Kruhova = false, Obdelnikova = false;
    TDelka Prumer = 0, Sirka = 0, Vyska = 0;
};

// A contour of a region: from Zacatek through its edges back to Zacatek.
struct TOblast {
    TBod Zacatek;
    std::vector<TUsekObrysu> Useky;
};

// The object attributes of a flash, draw or region (".C" component, ".P" component and pin, ".N"
// net), as the file set them with %TO.
struct TAtributyObjektu {
    std::string Soucastka, Vyvod, Sit;
    bool operator==(const TAtributyObjektu&) const = default;
};

enum class TDruhObjektu : std::uint8_t { Ploska, Tah, Oblast };

// One graphical object of the layer, in file order: the later one lies over the earlier ones.
struct TGerberObjekt {
    TDruhObjektu Druh = TDruhObjektu::Ploska;
    bool Tmavy = true;                             // %LPD; false: %LPC, removes copper
    std::int8_t Oblouk = 0;                        // Tah: 0 straight, 1 anticlockwise, -1 clockwise
    TFunkceClony Funkce = TFunkceClony::Neuvedena; // of the aperture, or of the region
    std::int32_t Clona = -1;                       // Ploska, Tah: index into TGerberVrstva::Clony
    std::int32_t Oblast = -1;                      // Oblast: index into TGerberVrstva::Oblasti
    std::int32_t Atributy = -1;                    // index into TGerberVrstva::AtributyObjektu, -1 none
    std::int32_t Radek = 0;                        // the file's line that made it
    TBod Poloha; // Ploska: the flash point; Tah: the start; Oblast: the contour's start
    TBod Konec;  // Tah: the end
    TBod Stred;  // Tah along an arc: its centre
    TRamecek Ramecek;
};

struct TGerberVrstva {
    QString Jmeno;             // from ".FileFunction" ("Měď, horní (L1)") or the file's name
    std::string FunkceSouboru; // the ".FileFunction" value as written ("Copper,L1,Top")
    TDruhVrstvy Druh = TDruhVrstvy::Jina;
    TStranaVrstvy Strana = TStranaVrstvy::Neznama;
    TZdrojDruhu Zdroj = TZdrojDruhu::Nic;
    bool Dolni() const { return Strana == TStranaVrstvy::Dolni; }
    bool Palce = false; // the file's units
    std::vector<TClona> Clony;
    std::vector<TOblast> Oblasti;
    std::vector<TAtributyObjektu> AtributyObjektu;
    std::vector<TGerberObjekt> Objekty;
    TRamecek Ramecek; // of the dark objects
    // What the reader noted for the user (deprecated and unknown statements, each with how often
    // and its first line), in Czech; empty when there is nothing to say.
    QString Poznamka;
};

// Reads the bytes of a Gerber file. A file that is no Gerber or is damaged throws EConvertError
// with a Czech text naming the line; nothing else is touched. `jmenoSouboru` names the layer when
// the file has no ".FileFunction".
TGerberVrstva NactiGerber(std::string_view obsah, const QString& jmenoSouboru = {});
// The same for a file; a file that cannot be read throws EInOutError.
TGerberVrstva NactiGerberSoubor(const QString& path);
// What a file's name says a layer is, by the names and extensions the design programs write
// (case-insensitive): Protel/Altium, EasyEDA, Fritzing, Upverter and KiCad's Protel names (.GTL,
// .GBL, ...), Eagle (.cmp, .sol; EAGLE 9's copper_top.gbr), KiCad (-F_Cu, -B.Cu, older -Front,
// -Back), gEDA PCB and pcb-rnd (.top.gbr, .solder.gbr), LibrePCB (_COPPER-TOP.gbr), DipTrace
// (board_Top.gbr), Target 3001 (.Top, .Bot), P-CAD (.TOP, .BOT), Allegro's films (TOP.art,
// ETCH_BOTTOM.art), PADS (Top.pho, art001.pho), Xpedition (EtchLayerTop.gdo). False (Jina, Neznama)
// where the name says nothing; copper whose name does not say its side (PADS's art002.pho) is Med
// with Neznama.
bool DruhZeJmena(const QString& jmenoSouboru, TDruhVrstvy& druh, TStranaVrstvy& strana);
// The same from a ".FileFunction" value ("Copper,L1,Top"); false for an empty one. `cisloVrstvy`
// gets the copper's layer ("L1").
bool DruhZFunkce(std::string_view funkce, TDruhVrstvy& druh, TStranaVrstvy& strana,
                 std::string* cisloVrstvy = nullptr);
// The ".FileFunction" a Gerber job file (JSON, its "FilesAttributes") gives the file `jmenoSouboru`
// (its name, compared as written, else case-insensitively); empty when the job does not list it or
// is no JSON job.
std::string FunkceZUlohy(std::string_view uloha, const QString& jmenoSouboru);
// The same from the job files (*.gbrjob) in the folder of the file `cesta`.
std::string FunkceZUlohyVedle(const QString& cesta);
// The layer's kind and side from a ".FileFunction" a job file gave it (Zdroj Uloha).
void PouzijFunkciZUlohy(TGerberVrstva& v, const std::string& funkce);

// The side the user gives a layer (Zdroj Uzivatel): a layer whose kind nothing said becomes copper
// of that side, any other keeps its kind. Neznama leaves the side unsaid (a layer whose kind nothing
// said stays so).
void ZadejStranu(TGerberVrstva& v, TStranaVrstvy strana);
// A layer that may be copper and whose side nothing said: the copper check refuses it until the
// user gives its side (copper of Neznama, or a layer whose kind nothing said).
bool StranaNeurcena(const TGerberVrstva& v);
// "podle atributu .FileFunction", "podle úlohy .gbrjob", "podle jména souboru", "zadáno", "".
QString TextZdrojeDruhu(TZdrojDruhu z);

// Whether the beginning of a file looks like Gerber (a %FS, %MO, %AD or G04 statement first).
bool JeObsahGerber(std::string_view zacatek);

// The exact primitives of an object in layer coordinates: a flash's aperture shape moved to its
// point, a draw's stroke (one Tah or Oblouk for a circular aperture, polygons for a rectangular
// one), a region's contour (one Oblast).
std::vector<TPrimitiv> PrimitivyObjektu(const TGerberVrstva& v, const TGerberObjekt& o);

// A shape as polygons for drawing: each in order adds to the shape (Pridava) or removes from it;
// the finished shape is then laid on the layer dark or clear. Arcs and circles become chords that
// stay within `tolerance` of the true edge (at least 1 unit), at most 4096 per full turn.
struct TObrys {
    std::vector<TBod> Body;
    bool Pridava = true;
};
std::vector<TObrys> ObrysPrimitivu(const TPrimitiv& p, TDelka tolerance);
std::vector<TObrys> ObrysObjektu(const TGerberVrstva& v, const TGerberObjekt& o, TDelka tolerance);
// The box of a primitive (exact for every kind but arcs, whose box is that of their whole circle
// cut to the quadrants they pass).
TRamecek RamecekPrimitivu(const TPrimitiv& p);

// The shape's name for the user: "ploška C 0,800 mm", "tah", "oblast".
QString PopisObjektu(const TGerberVrstva& v, const TGerberObjekt& o);
// "Měď", "Maska", ... with the side: "měď, horní".
QString TextDruhuVrstvy(const TGerberVrstva& v);
