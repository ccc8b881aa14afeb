// The command that shortens the job: each run's path improved for the machine's time from the
// order it has and from the nearest-neighbour order, the better kept, never a slower job than
// before, and a notice of what the job gained against the order before the command.
#include "CasGkodu.h"
#include "CasPrace.h"
#include "Dirkomat_ParametryGkodu.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "TrideniOtvoru.h"
#include "ZkraceniPojezdu.h"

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
    // In the G-code mode the time follows the program the G-code profile writes.
    if (OdhadCasuGkodu)
        StatusBar->SetPanelText(3, QStringLiteral("Čas práce (G-kód) : ") +
                                       TextCasu(CasPraceGkodu(data, ProfilVrtacky, ProfilGkodu).Celkem()));
    else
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
    TZkraceniTabulky z;
    std::vector<std::int32_t> radky;
    Prubeh->Zacni(QStringLiteral("Probíhá zkracování pojezdu"), n);
    try {
        int beh = -1;
        radky = PoradiZkraceniTabulky(
            n, ProfilVrtacky, true, z, {RozpocetSekund, 0}, [&](std::uint8_t vrtak, int radek) {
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
    // An order that stays: no step to take back, the data not marked, nothing claimed.
    if (z.Zmena) {
        TKrokHistorie krok(QStringLiteral("Zkrátit pojezd"));
        OznacZmenu();
        PreskupOtvory(std::vector<int>(radky.begin(), radky.end()));
        PrepisMrizku(n);
    }
    PaintBoxPaint();
    MessageDlg(TextZkraceni(z), mtInformation, mbOK);
}
