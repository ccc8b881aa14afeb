// The shortest-travel ordering's command: reorders the holes of every run of one drill into a
// nearest-neighbour path from the zero point, with the progress dialog naming the drill.
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "NejkratsiPojezd.h"

#include <algorithm>
#include <memory>
#include <vector>

void TDirkomatForm::Nejkradpojezd1Click() {
    TKrokHistorie krok(QStringLiteral("Nejkratší pojezd"));
    OznacZmenu();
    const int n = PocetOtvoru;
    Prubeh->Zacni(QStringLiteral("Probíhá optimalizace"), n * n);
    try {
        int procent = -1;
        const std::vector<std::int32_t> radky =
            NejkratsiPojezd(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n, [&](int s, int e, int i) {
                if (i == s)
                    Prubeh->InfoText->SetCaption(QStringLiteral("Probíhá optimalizace vrtáku T") +
                                                 QString::number(OtvorVrtak[std::size_t(s)]));
                // (e + 1) x i, clamped by the gauge; written when the shown percentage moves.
                const std::int64_t hodnota =
                    std::min<std::int64_t>(std::int64_t(e + 1) * i, std::int64_t(n) * n);
                const int nyni = int(hodnota * 100 / (std::int64_t(n) * n));
                if (nyni != procent) {
                    procent = nyni;
                    Prubeh->PrubehBar->SetProgress(int(hodnota));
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
}

void TDirkomatForm::PrerovnejRadky(const std::vector<std::int32_t>& radky, int n) {
    // Whole rows move: all seven columns take the new order; row r takes the old row radky[r].
    const auto kopie = std::make_unique<TTabulkaOtvoru>(TabulkaOtvoru);
    const TTabulkaOtvoru& puvodni = *kopie;
    for (int r = 1; r <= n; ++r) {
        const auto z = std::size_t(radky[std::size_t(r)]), k = std::size_t(r);
        OtvorX[k] = puvodni.OtvorX[z];
        OtvorY[k] = puvodni.OtvorY[z];
        OtvorVrtak[k] = puvodni.OtvorVrtak[z];
        OtvorBarva[k] = puvodni.OtvorBarva[z];
        OtvorBarvaVyberu[k] = puvodni.OtvorBarvaVyberu[z];
        OtvorZobrazen[k] = puvodni.OtvorZobrazen[z];
        OtvorVybran[k] = puvodni.OtvorVybran[z];
    }
    for (int r = 1; r <= n; ++r) {
        Souradnice->SetCellNumber(0, r, OtvorX[std::size_t(r)]);
        Souradnice->SetCellNumber(1, r, OtvorY[std::size_t(r)]);
        Souradnice->SetCellNumber(2, r, OtvorVrtak[std::size_t(r)]);
    }
}
