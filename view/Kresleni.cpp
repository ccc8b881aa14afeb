#include "Dirkomat_Poject.h"
#include "Model.h"

void TDirkomatForm::PaintBoxPaint() {}
void TDirkomatForm::KresliOtvor(int, int, std::uint8_t, TColor) {}
void TDirkomatForm::KresliKriz(int, int) {}
void TDirkomatForm::Zobrazovatpouzestedyotvor1Click() {}
void TDirkomatForm::Zobrazovatcelotvory1Click() {}
void TDirkomatForm::Zobrazovatcelotvoryrafovankruh1Click() {}
void TDirkomatForm::Zobrazovatcelotvoryplnktuh1Click() {}
void TDirkomatForm::SeznamVrtakuDrawItem(int Index, const QRect& Rect, bool, TCanvas& Canvas) {
    Canvas.FillRect(Rect);
    Canvas.Font.Color = SeznamVrtaku->Object(Index);
    Canvas.TextOut(Rect.left(), Rect.top(), SeznamVrtaku->Text(Index));
}
void TDirkomatForm::SeznamVrtakuClickCheck() {}
