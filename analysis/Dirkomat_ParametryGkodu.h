// The G-code profile: the dialog "Parametry G-kódu…" of the menu "Data" and the profile the export
// "Soubor > Exportovat G-kód…" writes with, kept in the user's settings between runs, and whether
// the status bar's job time follows the G-code (the estimate's G-code mode).
#pragma once

#include "Controls.h"
#include "ProfilGkodu.h"

#include <array>

class QComboBox;
class QTabWidget;

// The profile in use: read from the settings at start-up, changed only by the dialog.
extern TProfilGkodu ProfilGkodu;
// The status bar's job time estimated from the G-code of this profile (CasPraceGkodu) instead of
// the machine profile's times per hole and per change.
extern bool OdhadCasuGkodu;
void NactiNastaveniGkodu();
QString UlozNastaveniGkodu();

// The dialog's text of a field: its name with its access key ("&Hloubka vrtání (mm)"), and the
// page it stands on (0 Program, 1 Vrtání, 2 Výměna a sonda, 3 Konec a posun) with its title.
QString PopisekPolozkyGkodu(TPolozkaGkodu p);
int StrankaPolozkyGkodu(TPolozkaGkodu p);
QString NazevStrankyGkodu(int stranka);

class TParametryGkoduForm : public TForm {
public:
    static constexpr int kStranek = 4;
    TParametryGkoduForm();

    // One control per field of the profile, in its order: a choice (post, units, Mach3's dwell
    // unit), a check box (the switches) or an edit box (the numbers and the speeds per drill).
    QComboBox* Vyber(TPolozkaGkodu p) const;
    TCheckBox* Volba(TPolozkaGkodu p) const;
    TEdit* Box(TPolozkaGkodu p) const;
    QTabWidget* Stranky;  // the pages: Program, Vrtání, Výměna a sonda, Konec a posun
    TCheckBox* OdhadCasu; // the status bar's job time from the G-code (on the page Program)
    TBitBtn* BitBtn1;     // OK: checks the values first
    TBitBtn* BitBtn2;     // Zrušit
    TBitBtn* Vychozi;     // the defaults into the controls

    // The controls show the profile and the estimate's mode.
    void Nastav(const TProfilGkodu& p, bool odhad);
    // The profile the controls hold; false, after telling the user which value is wrong (the
    // first in the dialog's order) and putting the cursor into its control, when one is not
    // acceptable.
    bool Precti(TProfilGkodu& p);
    void BitBtn1Click();
    // The profile and mode of the last accepted showing.
    const TProfilGkodu& Profil() const { return m_profil; }
    bool Odhad() const { return m_odhad; }

private:
    // The probe's values only with the probe, M6 only where the post has it, the unit of G4 P only
    // for Mach3: disabled otherwise (kept and checked all the same).
    void PovolZavislaPole();
    std::array<QWidget*, std::size_t(TPolozkaGkodu::Pocet)> m_pole{};
    TProfilGkodu m_profil;
    bool m_odhad = false;
};
extern TParametryGkoduForm* ParametryGkoduForm;
