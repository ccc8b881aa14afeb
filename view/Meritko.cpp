#include "Dirkomat_Poject.h"
#include "Model.h"

void TDirkomatForm::NastavMeritko(bool) {}
void TDirkomatForm::MeritkoChange() {}
void TDirkomatForm::ScrollBarYChange() {}
void TDirkomatForm::ZmensitClick() {}
void TDirkomatForm::ZvetsitClick() {}
void TDirkomatForm::LupaVseClick() {}
void TDirkomatForm::NajdiOtvorClick() {}
