#include "Dirkomat_DefinicePrumeruVrtaku.h"

TDefinicePrumeruVrtakuForm* DefinicePrumeruVrtakuForm = nullptr;

TDefinicePrumeruVrtakuForm::TDefinicePrumeruVrtakuForm() {
    SetCaption(QStringLiteral("Definování průměru vrtáků"));
    SetClientSize(313, 207);
    setFixedSize(size());
    Prumery = new TStringGrid;
    Prumery->SetColCount(4);
    Prumery->SetRowCount(2);
    Prumery->SetFixedRows(1);
    Prumery->SetFixedCols(1);
    Prumery->SetDefaultColWidth(70);
    Prumery->SetDefaultRowHeight(18);
    Place(Prumery, 4, 4, 305, 165);
    BitBtn3 = new TBitBtn(QStringLiteral("Definovat dle T typu"), this);
    Place(BitBtn3, 8, 176, 137, 25);
    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this, mrOk);
    Place(BitBtn1, 232, 176, 75, 25);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(500);
    Timer1->SetEnabled(false);
}

bool PrumerVrtaku(std::uint8_t, double&) { return false; }
void TDefinicePrumeruVrtakuForm::FormPaint() {}
