#include "Dirkomat_Poject.h"
#include "Model.h"

void TDirkomatForm::SouradniceDrawCell(int, int, const QRect&, TGridDrawState, TCanvas&) {}
void TDirkomatForm::SouradniceClick() {}
void TDirkomatForm::BlikaniBoduTimer() {}
void TDirkomatForm::PaintBoxMouseMove(TShiftState, int, int) {}
