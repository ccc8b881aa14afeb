// The machine's profile: the dialog "Parametry vrtačky" and the profile the windows use, kept in
// the user's settings between runs.
#pragma once

#include "Controls.h"
#include "ProfilStroje.h"

#include <array>

// The profile in use: read from the settings at start-up, changed only by the dialog.
extern TProfilStroje ProfilVrtacky;
void NactiProfilVrtacky();
QString UlozProfilVrtacky();

class TParametryVrtackyForm : public TForm {
public:
    TParametryVrtackyForm();

    TEdit* RychlostX;
    TEdit* RychlostY;
    TEdit* ZrychleniX;
    TEdit* ZrychleniY;
    TCheckBox* SoucasnyPohyb;
    TEdit* CasOtvoru;
    TEdit* CasVymeny;
    TCheckBox* NavratDoNuly;
    TBitBtn* BitBtn1; // OK: checks the values first
    TBitBtn* BitBtn2; // Zrušit
    TBitBtn* Vychozi; // the defaults into the boxes

    // The boxes show the profile.
    void Nastav(const TProfilStroje& p);
    // The profile the boxes hold; false, after telling the user which value is wrong and putting
    // the cursor into its box, when one is not acceptable.
    bool Precti(TProfilStroje& p);
    // OK: closes with mrOk when every value is acceptable, otherwise stays open.
    void BitBtn1Click();
    // The profile of the last accepted showing.
    const TProfilStroje& Profil() const { return m_profil; }

private:
    TEdit* Box(TPolozkaProfilu p) const;
    TProfilStroje m_profil;
};
extern TParametryVrtackyForm* ParametryVrtackyForm;
