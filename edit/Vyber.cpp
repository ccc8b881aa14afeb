#include "Dirkomat_Poject.h"
#include "Model.h"

void TDirkomatForm::PaintBoxMouseDown(TMouseButton, TShiftState, int, int) {}
void TDirkomatForm::PaintBoxMouseUp(TMouseButton, TShiftState, int, int) {}
void TDirkomatForm::NovyVyberMenuClick() {}
void TDirkomatForm::PridatMenuClick() {}
void TDirkomatForm::OdebratMenuClick() {}
void TDirkomatForm::InvertovatMenuClick() {}
void TDirkomatForm::VyberVseClick() {}
void TDirkomatForm::ZrusitVyberClick() {}
void TDirkomatForm::InverzeVyberuVseClick() {}
void TDirkomatForm::Souradnice00Click() {}
