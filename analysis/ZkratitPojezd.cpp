// The command that shortens the travel: the nearest-neighbour path first, exactly as its own
// command lays it, then every run's path improved, and a notice of how much the travel shrank.
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "ZkraceniPojezdu.h"

void TDirkomatForm::Zkrtitpojezd1Click() {
    // One step for both orderings: one Ctrl+Z takes the whole command back.
    TKrokHistorie krok(QStringLiteral("Zkrátit pojezd"));
    Nejkradpojezd1Click();
    const int n = PocetOtvoru;
    // Nothing loaded: the ordering above has marked and repainted, and there is no travel to report.
    if (n <= 0) return;
    Prubeh->Zacni(QStringLiteral("Probíhá zkracování pojezdu"), n);
    TZkraceniTabulky zkraceni;
    try {
        int beh = -1;
        zkraceni = ZkratPojezdTabulky(n, [&](std::uint8_t vrtak, int radek) {
            if (radek != beh) {
                beh = radek;
                Prubeh->InfoText->SetCaption(QStringLiteral("Probíhá zkracování pojezdu vrtáku T") +
                                             QString::number(vrtak));
                Prubeh->PrubehBar->SetProgress(radek - 1);
            }
            Application->ProcessMessages();
        });
        PrepisMrizku(n);
    } catch (...) {
        Prubeh->Close();
        throw;
    }
    Prubeh->Close();
    PaintBoxPaint();
    MessageDlg(TextZkraceni(zkraceni), mtInformation, mbOK);
}
