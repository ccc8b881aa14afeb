// The overlap check's parameter dialog: the minimum gap between hole edges, in millimetres.
#pragma once

#include "Controls.h"

class TKontrolaPrekryvuForm : public TForm {
public:
    TKontrolaPrekryvuForm();
    TStaticText* StaticText1;
    TEdit* Mezera; // its text stays from one check to the next
    TStaticText* StaticText2;
    TBitBtn* BitBtn1; // "&Kontrolovat"
    TBitBtn* BitBtn2; // "&Zrušit"
};
extern TKontrolaPrekryvuForm* KontrolaPrekryvuForm;
