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
    // After every change of the holes (a command, undo, redo, a load or close): a shown window runs
    // the check again, saying in its summary why it could not; a hidden one drops its result, which
    // showing it from the menu makes anew. Rows never point at holes that have moved.
    void OtvoryZmeneny();
    // The search and, when the user agrees, the holes moved by it as one undoable step.
    void ZarovnatClick();
    // The row's hole made the current one, blinking and shown in the view.
    void VysledekClick(int radek);

    TVysledekMedi Vysledky;

private:
    void Oznam(const QString& text, TMsgDlgType typ);
    std::vector<const TGerberVrstva*> m_vrstvy;
    bool m_tise = false; // a run after a change of the holes: what stops it goes to the summary
};
extern TKontrolaMediForm* KontrolaMediForm;
