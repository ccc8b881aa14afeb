// The command that shortens the travel: the nearest-neighbour path first, exactly as its own
// command lays it, then every run's path improved, and a notice of how much the travel shrank.
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "ZkraceniPojezdu.h"

#include <QLocale>

#include <memory>
#include <vector>

void TDirkomatForm::Zkrtitpojezd1Click() {
    // One step for both orderings: one Ctrl+Z takes the whole command back.
    TKrokHistorie krok(QStringLiteral("Zkrátit pojezd"));
    Nejkradpojezd1Click();
    const int n = PocetOtvoru;
    // Nothing loaded: the ordering above has marked and repainted, and there is no travel to report.
    if (n <= 0) return;
    const TDataPojezdu data{OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n};
    const long double pred = DelkaPojezdu(data, true);
    Prubeh->Zacni(QStringLiteral("Probíhá zkracování pojezdu"), n);
    try {
        int beh = -1;
        const std::vector<std::int32_t> radky = ZkraceniPojezdu(data, [&](std::uint8_t vrtak, int radek) {
            if (radek != beh) {
                beh = radek;
                Prubeh->InfoText->SetCaption(QStringLiteral("Probíhá zkracování pojezdu vrtáku T") +
                                             QString::number(vrtak));
                Prubeh->PrubehBar->SetProgress(radek - 1);
            }
            Application->ProcessMessages();
        });
        PrerovnejRadky(radky, n);
    } catch (...) {
        Prubeh->Close();
        throw;
    }
    Prubeh->Close();
    PaintBoxPaint();
    const long double po = DelkaPojezdu(data, true);
    // The regional settings' decimal separator, without digit grouping.
    QLocale mistni;
    mistni.setNumberOptions(QLocale::OmitGroupSeparator);
    const long double procent = pred > 0 ? 100 * (pred - po) / pred : 0;
    MessageDlg(QStringLiteral("Pojezd zkrácen z %1 mm na %2 mm (o %3 %).")
                   .arg(mistni.toString(double(pred), 'f', 2), mistni.toString(double(po), 'f', 2),
                        mistni.toString(double(procent), 'f', 1)),
               mtInformation, mbOK);
}
