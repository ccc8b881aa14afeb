// The drill-colour dialog.
#pragma once

#include "Controls.h"

class TZmenaBarvyForm : public TForm {
public:
    TZmenaBarvyForm();
};
extern TZmenaBarvyForm* ZmenaBarvyForm;
