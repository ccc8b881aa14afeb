// The About dialog.
#pragma once

#include "Controls.h"

class TAboutForm : public TForm {
public:
    TAboutForm();
    TLabel* FirmaNadpis;
    TLabel* Firma;
    TBitBtn* Logo;
    TLabel* Adresa1;
    TLabel* Adresa2;
    TLabel* Telefon;
    TLabel* Email;
    TLabel* Web;
    TBitBtn* Zavrit;
    TLabel* Popis;
};
extern TAboutForm* AboutForm;
