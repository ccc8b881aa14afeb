// Reading a drill-data file (".mer") into the hole table, without any window.
#pragma once

#include "Excellon.h"
#include "Model.h"
#include "Zaklad.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Called for every drill entry the read adds (PocetVrtaku already counts it): the tool number and
// the entry's normal colour.
using TNovyVrtak = std::function<void(std::uint8_t vrtak, TColor barva)>;

// Reads the file line by line and appends its holes to the table after entry PocetOtvoru, with
// their colours, flags and drill entries, and widens the extents; the margin and everything that
// shows the holes are the caller's. Throws EInOutError when the file cannot be opened or read and
// EConvertError at the first number that is not a 32-bit integer: the holes before that line stay
// in the table, as do their drill entries and extents. A file beyond the table's limits (30000
// holes, 255 changes of tool) is read up to the limit; the result is then the warning that says
// so, otherwise empty. The file's lines before its first statement (a line with an "X", "Y" or "T",
// or "M30") and its first line end go into TvarSouboru, for a save to keep.
// Tool numbers above 255 are stored modulo 256, as the machine's byte holds them (T257 drills as
// T1): `prevedene`, when given, receives each such number as written, once, in the order met.
// `chybnyRadek`, when given, receives the line an EConvertError came from (its number from 1 and
// its text), for a message that names it; the windows keep the error's own text.
struct TChybnyRadek {
    std::int64_t Cislo = 0;
    std::string Text;
};
QString NactiOtvoryMer(const QString& path, const TNovyVrtak& novyVrtak,
                       std::vector<std::int32_t>* prevedene = nullptr, TChybnyRadek* chybnyRadek = nullptr);

// The line as an error names it, in the Excellon and Gerber readers' shape: "řádek 12 „X1.5Y0“"
// (the text shortened, bytes outside printable ASCII shown as "?").
QString TextChybnehoRadku(const TChybnyRadek& radek);

// The notice of such numbers: "Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T1,
// …" (two drills may have become one); empty for none.
QString TextPrevedenychNastroju(const std::vector<std::int32_t>& prevedene);

// The line both front ends show with the result of a check (overlap, copper) of holes whose load
// was cut short (`omezeni`: the warning of the limit): only that part of the board was checked.
QString TextKontrolyCastiDesky(const QString& omezeni);

// The model emptied before a load: no holes, no drills, extents and modal values at zero, no file
// for "Ulož", no cut load.
void NulujModelPredNactenim();
// The margin of 3000 around the extents that a complete load leaves (saturating at the 32-bit range).
void PridejOkraj();

// Appends holes to the table as a load does, whatever the source: a drill entry with the next
// palette colours at every change of drill (none for holes of drill 0 before the first change),
// the flags, the extents, and the limits of the table.
class TPlneniTabulky {
public:
    explicit TPlneniTabulky(TNovyVrtak novyVrtak) : m_novyVrtak(std::move(novyVrtak)) {}

    // Appends a hole at entry PocetOtvoru + 1 (Y as stored). False, with Omezeni saying why, when
    // the hole does not fit: the table is full or the drill list would get too many entries.
    // `drazka` is the hole's slot number (0: a plain hole), `neprokoveny` its plating.
    bool Pridej(std::int32_t x, std::int32_t y, std::uint8_t t, std::int32_t drazka = 0,
                bool neprokoveny = false) {
        if (PocetOtvoru >= KapacitaOtvoru) {
            Omezeni = QStringLiteral("Soubor obsahuje více než %1 otvorů. Načteno je prvních %1 otvorů.")
                          .arg(KapacitaOtvoru);
            OmezeniNacteni = Omezeni;
            return false;
        }
        if (t != m_predchozi && PocetVrtaku >= MaxVrtaku) {
            Omezeni = QStringLiteral(
                          "Soubor mění vrták více než %1krát. Načteny jsou otvory před %2. změnou vrtáku.")
                          .arg(MaxVrtaku)
                          .arg(MaxVrtaku + 1);
            OmezeniNacteni = Omezeni;
            return false;
        }
        const int n = ++PocetOtvoru;
        const auto i = std::size_t(n);
        OtvorX[i] = x;
        OtvorY[i] = y;
        OtvorVrtak[i] = t;
        if (t != m_predchozi) {
            ++PocetVrtaku;
            m_barvy = PaletaBarev[std::size_t((PocetVrtaku - 1) % 7 + 1)];
            if (m_novyVrtak) m_novyVrtak(t, m_barvy.Normalni);
        }
        m_predchozi = t;
        OtvorBarva[i] = m_barvy.Normalni;
        OtvorBarvaVyberu[i] = m_barvy.Vyber;
        OtvorZobrazen[i] = 1;
        OtvorVybran[i] = 0;
        OtvorDrazka[i] = drazka;
        OtvorNeprokoveny[i] = neprokoveny;
        if (x < MinX) MinX = x;
        if (x > MaxX) MaxX = x;
        if (y < MinY) MinY = y;
        if (y > MaxY) MaxY = y;
        return true;
    }

    // Holes added after the loaded ones go on from the last hole's drill and colours.
    void Navaz(std::uint8_t predchozi, TParaBarev barvy) {
        m_predchozi = predchozi;
        m_barvy = barvy;
    }

    // Why the load stopped early; empty when everything fitted.
    QString Omezeni;

private:
    TNovyVrtak m_novyVrtak;
    std::uint8_t m_predchozi = 0;
    // Holes before the first tool other than 0 get no drill entry and stay black.
    TParaBarev m_barvy{clBlack, clBlack};
};

// Appends the holes of an Excellon file (read completely beforehand) to the table, as the import
// fills it, each hole plated or not as its file and the file's name `jmenoSouboru` say
// (NeprokoveneVrtaky). The result is the warning of a limit, as NactiOtvoryMer gives it.
struct TExcellonData;
QString NaplnZExcellonu(const TExcellonData& data, const TNovyVrtak& novyVrtak,
                        const QString& jmenoSouboru = {});

// Appending a further Excellon file after the loaded holes, as "Připojit Excellon" does: first
// its drills numbered beside the loaded ones (PreciselujVrtaky; `prumery` the loaded drills'
// diameters by number, NaN unknown), changing nothing; the file cannot be added when they find no
// free numbers (Precislovani.Uspech false).
struct TPripojeniExcellonu {
    TPreciselovani Precislovani;
    std::vector<std::uint8_t> Vrtaky;  // the added file's drills, in the order it drills them
    std::array<double, 256> Prumery{}; // the added file's diameters by its own drill (NaN none)
};
TPripojeniExcellonu PlanPripojeni(const TExcellonData& data, const double* prumery);
// Then its holes under those numbers, its slots after the loaded ones, each hole plated or not as
// its own file says (NeprokoveneVrtaky); the extents of all holes and the origin with the load's
// margin. The result is the warning of a limit that cut the addition short.
QString PripojZExcellonu(const TExcellonData& data, const TPripojeniExcellonu& plan,
                         const TNovyVrtak& novyVrtak, const QString& jmenoSouboru = {});
