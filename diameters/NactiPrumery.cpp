#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"

void TDirkomatForm::NactiPrumery() {}
void TDirkomatForm::Natiprmeryvrtk1Click() {}
void TDirkomatForm::Definovatprmryvrtk1Click() {}
