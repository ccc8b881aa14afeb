// The command that changes the drills' display colours through the colour dialog.
#include "BarvyVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_ZmenaBarvy.h"
#include "Historie.h"
#include "Model.h"

#include <span>
#include <vector>

void TDirkomatForm::Zmnabarvyvrtku1Click() {
    if (PocetVrtaku == 0) {
        MessageDlg(QStringLiteral("Nejsou načtena žádná data !"), mtInformation, mbOK);
        return;
    }
    if (ZmenaBarvyForm->ShowModal() != mrOk) return;
    TKrokHistorie krok(QStringLiteral("Změna barvy vrtáku pro zobrazení"));

    // The dialog's entries stand in the main list's order: each main entry takes the colour of its
    // counterpart, and the holes the colour of the last entry that names their drill.
    const TListBox* dialog = ZmenaBarvyForm->SeznamVrtaku;
    std::vector<QString> texty;
    std::vector<TColor> barvy;
    for (int k = 0; k < PocetVrtaku && k < SeznamVrtaku->Count() && k < dialog->Count(); ++k) {
        SeznamVrtaku->SetObject(k, dialog->Object(k));
        texty.push_back(SeznamVrtaku->Text(k));
        barvy.push_back(dialog->Object(k));
    }
    const auto n = std::size_t(std::max(PocetOtvoru, 0));
    PrebarviOtvory(texty, barvy, std::span<const std::uint8_t>(OtvorVrtak.data() + 1, n),
                   std::span<TColor>(OtvorBarva.data() + 1, n),
                   std::span<TColor>(OtvorBarvaVyberu.data() + 1, n));
    SeznamVrtaku->viewport()->update();
    PaintBoxPaint();
}
