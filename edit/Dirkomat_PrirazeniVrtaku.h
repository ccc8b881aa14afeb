// The assignment of the board's drills to the rack's bits, shown before it is carried out: one row
// per drill (drill, wanted diameter, bit, difference, holes), the drills without a bit marked, and a
// button that selects their holes in the drawing; below it the wear of each bit the job uses (its
// holes, its count before and after, its limit, the changes) and the notices of the changes.
#pragma once

#include "Controls.h"
#include "OpotrebeniVrtaku.h"
#include "PrirazeniVrtaku.h"
#include "StringGrid.h"

class TPrirazeniVrtakuForm : public TForm {
public:
    TPrirazeniVrtakuForm();
    TLabel* Souhrn;
    TStringGrid* Prirazeni;
    TStringGrid* Opotrebeni;  // per bit: bit, holes, hits before, hits after, limit, change
    TLabel* Upozorneni;       // the changes the limits ask for, a line each
    TBitBtn* VybratBezVrtaku; // "Vybrat otvory bez vrtáku"
    TBitBtn* BitBtn1;         // OK
    TBitBtn* BitBtn2;         // Zrušit

    // The plan shown; `vymenPred` is the job's tool changes as the holes now stand.
    void Zobraz(const TPlanZasobniku& plan, const TZasobnik& zasobnik, int vymenPred);
    // Shows it modally; true when the user accepts it.
    bool Potvrd(const TPlanZasobniku& plan, const TZasobnik& zasobnik, int vymenPred);

    void VybratBezVrtakuClick();
    void PrirazeniDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State, TCanvas& Canvas);
    void OpotrebeniDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State, TCanvas& Canvas);

private:
    TPrirazeni m_prirazeni;
    std::vector<TOpotrebeniBitu> m_bity;
};
extern TPrirazeniVrtakuForm* PrirazeniVrtakuForm;

// The colour of a marked row: a drill that no bit of the rack fits.
constexpr TColor BarvaBezVrtaku = 0x00C8C8FF;
// The colour of a bit that the job takes to its limit.
constexpr TColor BarvaLimitu = 0x00B4E6FF;
