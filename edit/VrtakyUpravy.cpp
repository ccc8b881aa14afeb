// Drill-list edits: deleting the drills that no hole uses, all at once or the highlighted one, and
// the drill checklist's own menu.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "MazaniVrtaku.h"
#include "Model.h"

#include <span>
#include <vector>

namespace {
std::span<const std::uint8_t> VrtakyOtvoru() {
    return {OtvorVrtak.data() + 1, std::size_t(std::max(PocetOtvoru, 0))};
}
} // namespace

void TDirkomatForm::Smazatnepouitvrtky1Click() {
    TKrokHistorie krok(QStringLiteral("Smazat nepoužité vrtáky"));
    OznacZmenu();
    const int n = std::max(PocetOtvoru, 0);
    Prubeh->Zacni(QStringLiteral("Probíhá prohledani nepoužitých vrtaků"), PocetVrtaku * n);
    try {
        std::vector<QString> texty;
        for (int k = 0; k < PocetVrtaku && k < SeznamVrtaku->Count(); ++k)
            texty.push_back(SeznamVrtaku->Text(k));
        const TNepouziteVrtaky vysledek = NepouziteVrtaky(texty, VrtakyOtvoru());

        // The entries go in list order, each as its search ends; the gauge moves as the search
        // through the shrinking list moves it and ends where that search leaves it.
        int k = 0;
        for (std::size_t i = 0; i < vysledek.smazat.size(); ++i) {
            ++k;
            if (n > 0) Prubeh->PrubehBar->SetProgress(int(PoziceKonceVrtaku(k, n)));
            if (vysledek.smazat[i]) {
                --PocetVrtaku;
                SeznamVrtaku->Delete(k - 1);
                --k;
            }
            Application->ProcessMessages();
        }
    } catch (...) {
        Prubeh->Close();
        throw;
    }
    Prubeh->Close();
}

void TDirkomatForm::Smazatvrtk1Click() {
    const int index = SeznamVrtaku->ItemIndex();
    if (index < 0) {
        MessageDlg(QStringLiteral("Není vybrán žádný vrták !"), mtConfirmation, mbOK);
        return;
    }
    if (VrtakPouzit(CisloVrtakuKeSmazani(SeznamVrtaku->Text(index)), VrtakyOtvoru())) {
        MessageDlg(QStringLiteral("Vrták je použit, nelze smazat"), mtConfirmation, mbOK);
        return;
    }
    TKrokHistorie krok(QStringLiteral("Smazat vrták"));
    --PocetVrtaku;
    SeznamVrtaku->Delete(index);
    // The diameters dialog drops the row of a drill that has gone from the list.
    DefinicePrumeruVrtakuForm->FormPaint();
}

void TDirkomatForm::VytvorMenuSeznamuVrtaku() {
    // The drill commands also under the right button on the checklist, for the drill under the
    // pointer; the same actions as in the menu.
    auto* menu = new QMenu(SeznamVrtaku);
    menu->setObjectName(QStringLiteral("SeznamVrtakuMenu"));
    menu->addAction(Zmnabarvyvrtku1);
    menu->addSeparator();
    menu->addAction(Smazatnepouitvrtky1);
    menu->addAction(Smazatvrtk1);
    SeznamVrtaku->PopupMenu = menu;
}
