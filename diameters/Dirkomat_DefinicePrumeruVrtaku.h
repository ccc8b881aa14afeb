// The drill-diameter dialog: the grid Prumery holds every drill's diameter in mm, mil and inch.
#pragma once

#include "Controls.h"
#include "StringGrid.h"

#include <cstdint>
#include <string>

class TDefinicePrumeruVrtakuForm : public TForm {
public:
    TDefinicePrumeruVrtakuForm();
    TStringGrid* Prumery;
    TBitBtn* BitBtn3; // "Definovat dle T typu"
    TBitBtn* BitBtn1; // OK
    TTimer* Timer1;

    // Keeps one row per drill text of the drill list (rows that stay keep their places).
    void FormPaint();
    void FormShow();
    void FormClose();
    void FormDeactivate();
    void Timer1Timer();
    void BitBtn3Click();
    void PrumerySetEditText(int ACol, int ARow, const QString& Value);
};
extern TDefinicePrumeruVrtakuForm* DefinicePrumeruVrtakuForm;

// The diameter of drill T n: the first row of Prumery whose column 0 reads "T " + n; its column 1
// read as a number (0 when empty or not a number). False when the drill has no row, and while the
// dialog does not exist yet (at start-up).
bool PrumerVrtaku(std::uint8_t vrtak, double& prumerMm);
// The first row of Prumery, heading row included, whose column 0 is exactly this drill text; -1
// when there is none.
int RadekVrtaku(const std::string& text);
