// The assignment of the board's drills to the rack's bits, shown before it is carried out: one row
// per drill (drill, wanted diameter, bit, difference, holes), the drills without a bit marked, and a
// button that selects their holes in the drawing.
#pragma once

#include "Controls.h"
#include "PrirazeniVrtaku.h"
#include "StringGrid.h"

class TPrirazeniVrtakuForm : public TForm {
public:
    TPrirazeniVrtakuForm();
    TLabel* Souhrn;
    TStringGrid* Prirazeni;
    TBitBtn* VybratBezVrtaku; // "Vybrat otvory bez vrtáku"
    TBitBtn* BitBtn1;         // OK
    TBitBtn* BitBtn2;         // Zrušit

    // The assignment shown; `vymenPred` is the job's tool changes as the holes now stand.
    void Zobraz(const TPrirazeni& prirazeni, const TZasobnik& zasobnik, int vymenPred);
    // Shows it modally; true when the user accepts it.
    bool Potvrd(const TPrirazeni& prirazeni, const TZasobnik& zasobnik, int vymenPred);

    void VybratBezVrtakuClick();
    void PrirazeniDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State, TCanvas& Canvas);

private:
    TPrirazeni m_prirazeni;
};
extern TPrirazeniVrtakuForm* PrirazeniVrtakuForm;

// The colour of a marked row: a drill that no bit of the rack fits.
constexpr TColor BarvaBezVrtaku = 0x00C8C8FF;
