// The overlap check's result dialog.
#pragma once

#include "Controls.h"

class TVysledekPrekryvuForm : public TForm {
public:
    TVysledekPrekryvuForm();
};
extern TVysledekPrekryvuForm* VysledekPrekryvuForm;
