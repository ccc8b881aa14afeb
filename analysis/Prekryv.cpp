// The overlap check's command: asks for the gap, runs the check through the spatial index and
// lists the offending pairs in the result dialog.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "Editace.h"
#include "KontrolaPrekryvu.h"
#include "Model.h"

#include <cmath>

void TDirkomatForm::Kontorlapekryvuvrtk1Click() {
    if (KontrolaPrekryvuForm->ShowModal() != mrOk) return;
    // A text that is no number checks with no gap; a number beyond what a coordinate holds ("1e400")
    // would be taken as 0 as well, and is refused instead.
    const QString text = KontrolaPrekryvuForm->Mezera->Text();
    double mm = 0;
    if (CisloMimoRozsah(text) || (PrectiCislo(text, mm) && !(std::abs(mm * 100) <= INT32_MAX))) {
        MessageDlg(QStringLiteral("Mezera %1 je mimo rozsah: nejvýše ±21474836,47 mm.").arg(text.trimmed()),
                   mtError, mbOK);
        return;
    }
    TVysledekPrekryvuForm* v = VysledekPrekryvuForm;
    v->Vynuluj();
    v->Show();
    v->Prubeh->SetMaxValue(PocetOtvoru);
    v->Levy->hide();
    v->Pravy->hide();
    v->Prubeh->show();
    Application->ProcessMessages();

    // Closing steps, also after a failure: the message about missing diameters, the buttons back.
    auto zaver = [v] {
        v->ObnovRadky();
        if (v->Vysledky.Preruseno) {
            const QString limit = QString::number(LimitPrekryvu);
            MessageDlg(QStringLiteral("Nalezeno více než %1 překryvů. Zobrazeno je prvních %1.").arg(limit),
                       mtWarning, mbOK);
        }
        if (v->Vysledky.ChybiPrumer)
            MessageDlg(QStringLiteral("Nejsou definovány průmery vrtáků !!!"), mtError, mbOK);
        v->Prubeh->hide();
        v->Levy->show();
        v->Pravy->show();
    };
    try {
        // No command can change the diameters while the check runs (input waits until it ends),
        // so each drill's radius is looked up once.
        TDataKontroly data =
            DataKontrolyTabulky(PocetOtvoru, KontrolaPrekryvuForm->Mezera->Text(), PrumerVrtaku);
        data.Limit = LimitPrekryvu;
        KontrolaPrekryvu(data, v->Vysledky, [v](int a) {
            v->Prubeh->SetProgress(a);
            v->ObnovRadky();
            Application->ProcessMessages();
        });
    } catch (...) {
        zaver();
        throw;
    }
    zaver();
}
