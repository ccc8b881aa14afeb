// The data-analysis dialog: counts, travel in total and per run of one drill, smallest and largest
// coordinates and the board's extents, filled while the user watches; the lengths in millimetres or,
// by the main window's choice of read-out unit, in inches.
#pragma once

#include "Controls.h"
#include "StringGrid.h"

#include <vector>

class TAnalizaDatForm : public TForm {
public:
    TAnalizaDatForm();

    TLabel* Vrtaky;
    TLabel* Otvoru;
    TLabel* PojezdCelkem;
    TLabel* minXLabel;
    TLabel* minYLabel;
    TLabel* maxXLabel;
    TLabel* maxYLabel;
    TLabel* RozmerX;
    TLabel* RozmerY;
    TLabel* RozmerX00;
    TLabel* RozmerY00;
    TStringGrid* PojezdyVrtaku;    // per run: drill, holes, travel, estimated time
    TLabel* CasPraceCelkem;        // the estimated job time by the machine's profile
    TLabel* PocetDrazek;           // the slots among the holes
    std::vector<TLabel*> Jednotky; // the unit beside each length: "mm", or "in" for read-outs in inches
    TGauge* AnalizaPrubeh;
    TStaticText* AnalizaKompletni;
    TBitBtn* BitBtn1;

    // Runs the analysis as the dialog opens; when the table holds more runs than the drill list
    // has entries, offers to sort the holes and then analyses again.
    void FormShow();

private:
    // One analysis of the table; r ends as the number of runs (as far as the analysis got).
    void Analyzuj(int& r);
};
extern TAnalizaDatForm* AnalizaDatForm;
