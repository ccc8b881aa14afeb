// The import's settings: the dialog "Nastavení importu" and the values the Excellon import uses,
// kept in the user's settings between runs.
#pragma once

#include "Controls.h"

// The ridge that a slot's hits may leave (HrebenDrazkyMm of the reader), read from the settings at
// start-up and written by the dialog.
void NactiNastaveniImportu();
QString UlozNastaveniImportu();

class TNastaveniImportuForm : public TForm {
public:
    TNastaveniImportuForm();

    TEdit* Hreben;    // the ridge between two hits of a slot, in millimetres
    TBitBtn* BitBtn1; // OK: checks the value first
    TBitBtn* BitBtn2; // Zrušit
    TBitBtn* Vychozi; // the default into the box

    // The box shows the value.
    void Nastav(double hrebenMm);
    // OK: closes with mrOk when the value is acceptable, otherwise says why and stays open.
    void BitBtn1Click();
    double HrebenMm() const { return m_hreben; }

private:
    double m_hreben = 0;
};
extern TNastaveniImportuForm* NastaveniImportuForm;
