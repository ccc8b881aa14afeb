// "Data > Kontrola proti mědi…": every hole against the pads of the copper layers under the holes
// ("Soubor > Podklad Gerber…"), the findings worst first in a list whose rows select and show their
// hole, and "Zarovnat na měď" when most holes miss the pads.
#pragma once

#include "Controls.h"
#include "KontrolaMedi.h"
#include "ZarovnaniNaMed.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TKontrolaMediForm : public TForm {
public:
    TKontrolaMediForm();

    QLineEdit* MinMezikruzi;   // the least ring in mm
    QComboBox* StranaKontroly; // both sides, top, bottom
    TBitBtn* Zkontrolovat;     // "&Zkontrolovat"
    TLabel* CastDesky;         // above the findings when the load was cut short: part of the board checked
    QTableWidget* Vysledek;    // the findings, worst first
    QLabel* Souhrn;            // counts, or why nothing was checked
    TBitBtn* Zarovnat;         // "Zarovnat &na měď…": offered when most holes miss the pads
    TBitBtn* Zavrit;           // "Za&vřít"

    // Runs the check on the table and the shown copper layers; false after telling the user why
    // it could not (no holes, no copper layer, a wrong minimum).
    bool Kontroluj();
    // The search and, when the user agrees, the holes moved by it as one undoable step.
    void ZarovnatClick();
    // The row's hole made the current one, blinking and shown in the view.
    void VysledekClick(int radek);

    TVysledekMedi Vysledky;

private:
    std::vector<const TGerberVrstva*> m_vrstvy;
};
extern TKontrolaMediForm* KontrolaMediForm;
