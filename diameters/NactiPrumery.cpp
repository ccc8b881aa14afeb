#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "PrumeryVrtaku.h"

#include <string>

void TDirkomatForm::NactiPrumery() {
    TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
    TStringGrid* g = dialog->Prumery;
    dialog->Show();
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            g->SetCellUtf8(c, r, std::string());
    dialog->FormPaint();
    Application->ProcessMessages();

    bool nacteno = false;
    QString upozorneni; // lines taken in doubt, as the core's reader names them
    // Runs after the file is closed, also when reading failed; the error then goes on to the
    // default handler, after the notice.
    auto dokonci = [&] {
        if (nacteno) MessageDlg(QStringLiteral("Jsou načteny také průměry vrtáků"), mtInformation, mbOK);
        if (!upozorneni.isEmpty()) MessageDlg(upozorneni, mtWarning, mbOK);
        dialog->Close();
    };
    try {
        upozorneni = CtiSouborPrumeru(OpenDialog1.FileName, [&](const std::string& vrtak, double prumer) {
            const int r = RadekVrtaku(vrtak);
            if (r < 0) return;
            g->SetCellUtf8(1, r, BunkaPrumeru(prumer));
            nacteno = true;
        });
    } catch (...) {
        dokonci();
        throw;
    }
    dokonci();
}

void TDirkomatForm::Natiprmeryvrtk1Click() {
    if (OpenDialog1.Execute(this)) NactiPrumery();
}

void TDirkomatForm::Definovatprmryvrtk1Click() {
    DefinicePrumeruVrtakuForm->Show();
}
