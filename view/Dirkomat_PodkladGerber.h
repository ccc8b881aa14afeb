// "Podklad Gerber": the list of the copper (mask, silkscreen) layers under the holes, beside the
// drill list: each layer's name, whether it is shown, its colour and opacity, and removing it.
#pragma once

#include "Controls.h"

#include "Gerber.h"

class QButtonGroup;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

class TPodkladGerberForm : public TForm {
public:
    TPodkladGerberForm();

    QListWidget* SeznamVrstev; // one row a layer, checked when shown
    QComboBox* BarvaVrstvy;    // the current layer's colour
    QSlider* KrytiVrstvy;      // the current layer's opacity, 10..100 %
    // The current layer's side, as its file, job or name says it or as the user gives it: "&horní",
    // "&spodní", "ne&určeno" (nothing says it: the copper check refuses the layer until it is given).
    QRadioButton* StranaHorni;
    QRadioButton* StranaSpodni;
    QRadioButton* StranaNeurceno;
    TBitBtn* Pridat;  // "&Přidat…": "Soubor > Podklad Gerber…"
    TBitBtn* Odebrat; // "&Odebrat": the current layer
    TBitBtn* Nahoru;  // "&Nahoru": the current layer one place up the stack
    TBitBtn* Dolu;    // "&Dolů": one place down
    TBitBtn* Zavrit;  // "&Zavřít"

    // The list rebuilt from the layers, the current row kept where it can be.
    void Obnov();

private:
    void RadekZmenen();
    void PolozkaZmenena(QListWidgetItem* polozka);
    void BarvaZmenena(int index);
    void KrytiZmeneno(int hodnota);
    // The user gives the current layer its side; it moves to that side's place in the stack.
    void StranaZmenena(TStranaVrstvy strana);
    QButtonGroup* m_strany = nullptr;
    void OdebratClick();
    // The current layer moved by `o` places in the stack, staying the current one.
    void Posun(int o);
    bool m_plneni = false;
};
extern TPodkladGerberForm* PodkladGerberForm;

// The view repainted after a change of the layers or of how they are shown.
void PrekresliPodklad();
