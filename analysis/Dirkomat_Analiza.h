// The data-analysis dialog.
#pragma once

#include "Controls.h"

class TAnalizaDatForm : public TForm {
public:
    TAnalizaDatForm();
};
extern TAnalizaDatForm* AnalizaDatForm;
