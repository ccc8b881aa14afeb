// The shortest-travel ordering's command: reorders the holes of every run of one drill into a
// nearest-neighbour path from the zero point, with the progress dialog naming the drill.
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "NejkratsiPojezd.h"

#include <algorithm>

void TDirkomatForm::Nejkradpojezd1Click() {
    TKrokHistorie krok(QStringLiteral("Nejkratší pojezd"));
    OznacZmenu();
    const int n = PocetOtvoru;
    Prubeh->Zacni(QStringLiteral("Probíhá optimalizace"), n * n);
    try {
        int procent = -1;
        SeradPojezdem(n, [&](int s, int e, int i) {
            if (i == s)
                Prubeh->InfoText->SetCaption(QStringLiteral("Probíhá optimalizace vrtáku T") +
                                             QString::number(OtvorVrtak[std::size_t(s)]));
            // (e + 1) x i, clamped by the gauge; written when the shown percentage moves.
            const std::int64_t hodnota = std::min<std::int64_t>(std::int64_t(e + 1) * i, std::int64_t(n) * n);
            const int nyni = int(hodnota * 100 / (std::int64_t(n) * n));
            if (nyni != procent) {
                procent = nyni;
                Prubeh->PrubehBar->SetProgress(int(hodnota));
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
}

void TDirkomatForm::PrepisMrizku(int n) {
    for (int r = 1; r <= n; ++r) {
        Souradnice->SetCellNumber(0, r, OtvorX[std::size_t(r)]);
        Souradnice->SetCellNumber(1, r, OtvorY[std::size_t(r)]);
        Souradnice->SetCellNumber(2, r, OtvorVrtak[std::size_t(r)]);
    }
}
