// The overlap check's parameter dialog.
#pragma once

#include "Controls.h"

class TKontrolaPrekryvuForm : public TForm {
public:
    TKontrolaPrekryvuForm();
};
extern TKontrolaPrekryvuForm* KontrolaPrekryvuForm;
