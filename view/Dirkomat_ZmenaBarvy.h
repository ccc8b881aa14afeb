// The drill-colour dialog: a working copy of the drill list, each entry in its colour, and the
// palette's seven colours as panels; the lowered panel is the selected entry's colour.
#pragma once

#include "Controls.h"
#include "ListBox.h"
#include "Panel.h"

#include <array>

class TZmenaBarvyForm : public TForm {
public:
    TZmenaBarvyForm();

    TListBox* SeznamVrtaku;
    TPanel* PanelBlack;
    TPanel* PanelMaroon;
    TPanel* PanelGreen;
    TPanel* PanelOlive;
    TPanel* PanelNavy;
    TPanel* PanelPurple;
    TPanel* PanelTeal;
    TBitBtn* BitBtn2; // OK
    TBitBtn* BitBtn3; // Cancel

    void FormShow();
    void SeznamVrtakuDrawItem(int Index, const QRect& Rect, bool Selected, TCanvas& Canvas);
    void SeznamVrtakuClick();
    void PanelBlackClick();
    void PanelMaroonClick();
    void PanelGreenClick();
    void PanelOliveClick();
    void PanelNavyClick();
    void PanelPurpleClick();
    void PanelTealClick();
    // Every panel's bevel raised.
    void ZvedniPanely();

    // The seven panels in palette order (palette entry p is Panely()[p - 1]).
    std::array<TPanel*, 7> Panely() const;

private:
    // A panel's click: the selected entry takes the panel's colour.
    void VyberBarvu(TPanel* panel);
};
extern TZmenaBarvyForm* ZmenaBarvyForm;
