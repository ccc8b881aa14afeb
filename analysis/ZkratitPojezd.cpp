// The command that shortens the job: each run's path improved for the machine's time from the
// order it has and from the nearest-neighbour order, the better kept, never a slower job than
// before, and a notice of what the job gained against the order before the command.
#include "CasPrace.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "ZkraceniPojezdu.h"

#include <QLocale>

#include <vector>

namespace {
// How long the search may take on the largest table; smaller ones end sooner.
constexpr double RozpocetSekund = 2.0;
} // namespace

void TDirkomatForm::ObnovCasPrace() {
    const int n = std::clamp(PocetOtvoru, 0, KapacitaOtvoru);
    if (n <= 0) {
        StatusBar->SetPanelText(3, QString());
        return;
    }
    const TDataPojezdu data{OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n};
    StatusBar->SetPanelText(3, QStringLiteral("Čas práce : ") +
                                   TextCasu(CasPrace(data, ProfilVrtacky).Celkem()));
}

void TDirkomatForm::Zkrtitpojezd1Click() {
    const int n = PocetOtvoru;
    // Nothing loaded: as the nearest-neighbour ordering, marked and repainted, and nothing to report.
    if (n <= 0) {
        TKrokHistorie krok(QStringLiteral("Zkrátit pojezd"));
        Nejkradpojezd1Click();
        return;
    }
    const TDataPojezdu data{OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n};
    const TProfilStroje profil = ProfilVrtacky;
    const double casPred = CasPrace(data, profil).Celkem();
    const long double delkaPred = DelkaPojezdu(data, true, {}, profil.NavratDoNuly);
    std::vector<std::int32_t> radky;
    Prubeh->Zacni(QStringLiteral("Probíhá zkracování pojezdu"), n);
    try {
        int beh = -1;
        radky = ZkraceniCasu(data, profil, true, {RozpocetSekund, 0}, [&](std::uint8_t vrtak, int radek) {
            if (radek != beh) {
                beh = radek;
                Prubeh->InfoText->SetCaption(QStringLiteral("Probíhá zkracování pojezdu vrtáku T") +
                                             QString::number(vrtak));
                Prubeh->PrubehBar->SetProgress(radek - 1);
            }
            Application->ProcessMessages();
        });
    } catch (...) {
        Prubeh->Close();
        throw;
    }
    Prubeh->Close();

    // The regional settings' decimal separator, without digit grouping.
    QLocale mistni;
    mistni.setNumberOptions(QLocale::OmitGroupSeparator);
    auto mm = [&](long double v) { return mistni.toString(double(v), 'f', 2); };
    bool zmena = false;
    for (int i = 1; i <= n && !zmena; ++i)
        zmena = radky[std::size_t(i)] != i;
    if (!zmena) {
        // The order stays: no step to take back, the data not marked, nothing claimed.
        MessageDlg(QStringLiteral("Rychlejší pořadí otvorů se nenašlo; pořadí zůstává beze změny "
                                  "(čas práce %1, pojezd %2 mm).")
                       .arg(TextCasu(casPred), mm(delkaPred)),
                   mtInformation, mbOK);
        return;
    }
    {
        TKrokHistorie krok(QStringLiteral("Zkrátit pojezd"));
        OznacZmenu();
        PrerovnejRadky(radky, n);
    }
    PaintBoxPaint();
    const double casPo = CasPrace(data, profil).Celkem();
    const long double delkaPo = DelkaPojezdu(data, true, {}, profil.NavratDoNuly);
    const double procent = casPred > 0 ? 100 * (casPred - casPo) / casPred : 0;
    MessageDlg(QStringLiteral("Čas práce zkrácen z %1 na %2 (o %3 s, %4 %). Pojezd z %5 mm na %6 mm.")
                   .arg(TextCasu(casPred), TextCasu(casPo), mistni.toString(casPred - casPo, 'f', 1),
                        mistni.toString(procent, 'f', 1), mm(delkaPred), mm(delkaPo)),
               mtInformation, mbOK);
}
