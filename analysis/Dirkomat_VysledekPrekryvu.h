// The overlap check's result dialog: the offending pairs, and buttons that pick either hole of the
// chosen pair in the main window. Not modal: it may stay open while the user works.
#pragma once

#include "Controls.h"
#include "KontrolaPrekryvu.h"
#include "StringGrid.h"

#include <array>
#include <cstddef>

class TVysledekPrekryvuForm : public TForm {
public:
    TVysledekPrekryvuForm();
    // Above the pairs, shown only when the load was cut short: only that part of the board was checked.
    TLabel* CastDesky;
    TStringGrid* Vysledek;
    TGauge* Prubeh;
    TBitBtn* BitBtn1; // OK: closes the dialog
    TBitBtn* Levy;    // picks the first hole of the chosen pair
    TBitBtn* Pravy;   // picks the second hole

    // The pairs of the last check. The grid shows row r (1 and on) from pair r - 1 and formats its
    // texts only when shown, so a million pairs cost their compact records, not a million rows of texts.
    TVysledekKontroly Vysledky;

    // Row count 2, the pairs dropped, the headings written; the line above them says whether the
    // table holds the whole board (OmezeniNacteni), as the check about to run will see it.
    void Vynuluj();
    // The grid's rows follow the pairs found so far, with the empty row after them.
    void ObnovRadky();

    void VysledekClick();
    void LevyClick();
    void PravyClick();
    void BitBtn1Click();

private:
    // The columns' widths follow the longest text of the pairs listed so far: per column the pair
    // with the smallest and the largest value (their texts are the longest of the negative and of
    // the other values), found over the pairs added since the last look.
    std::size_t m_zmereno = 0;
    std::array<std::size_t, 7> m_nejmensi{}, m_nejvetsi{};
    void PrizpusobSloupce();
    // Makes the hole with these three texts the current row of the coordinate grid.
    void NajdiOtvor(const QString& x, const QString& y, const QString& t);
    // The buttons' captions name the holes of the current row's pair, or nothing when the row
    // has none: whenever the pairs change, a button never names a hole it would not pick.
    void PopisyTlacitek();
};
extern TVysledekPrekryvuForm* VysledekPrekryvuForm;

// The most pairs a check lists; tests lower it to show the stop on a small board.
extern std::size_t LimitPrekryvu;
