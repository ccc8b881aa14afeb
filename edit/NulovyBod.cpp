// The zero-point tool: a click makes the clicked board point the origin of all coordinates.
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "NastrojeMysi.h"

#include <algorithm>
#include <cstdint>

namespace {
void Posun(TDirkomatForm& f, int X, int Y) {
    const int n = PocetOtvoru;
    f.OznacZmenu();
    // The gauge's last third stays empty: the two passes fill it to two thirds only.
    Prubeh->Zacni(QStringLiteral("Provadím změnu nulové souřadnice"), 3 * n);
    const TBodSveta nula = SvetovyBod(f, X, Y);

    // Far-apart coordinates may leave the 32-bit range; they stop at its ends rather than wrap
    // round to the other side of the board.
    for (int i = 1; i <= n; ++i) {
        Prubeh->PrubehBar->SetProgress(i);
        Application->ProcessMessages();
        OtvorX[i] = Saturate32(std::int64_t(OtvorX[i]) - nula.X);
        OtvorY[i] = Saturate32(std::int64_t(OtvorY[i]) - nula.Y);
    }

    MinX = MaxX = OtvorX[1];
    MinY = MaxY = OtvorY[1];
    for (int i = 1; i <= n; ++i) {
        Prubeh->PrubehBar->SetProgress(n + i);
        Application->ProcessMessages();
        // The grid keeps the stored Y; its drawing shows it with the file's sign.
        f.Souradnice->SetCellNumber(0, i, OtvorX[i]);
        f.Souradnice->SetCellNumber(1, i, OtvorY[i]);
        MinX = std::min(MinX, OtvorX[i]);
        MaxX = std::max(MaxX, OtvorX[i]);
        MinY = std::min(MinY, OtvorY[i]);
        MaxY = std::max(MaxY, OtvorY[i]);
    }
    MinX = Saturate32(std::int64_t(MinX) - 3000);
    MinY = Saturate32(std::int64_t(MinY) - 3000);
    MaxX = Saturate32(std::int64_t(MaxX) + 3000);
    MaxY = Saturate32(std::int64_t(MaxY) + 3000);
    f.MeritkoChange();
}
} // namespace

void ZmenaNulovehoBodu(TDirkomatForm& f, int X, int Y) {
    TKrokHistorie krok(QStringLiteral("Nulový bod myší"));
    // The progress dialog closes and the tool ends also when an error stops the change half-way;
    // the holes already moved stay moved.
    try {
        Posun(f, X, Y);
    } catch (...) {
        Prubeh->Close();
        f.Souradnice00Click();
        throw;
    }
    Prubeh->Close();
    f.Souradnice00Click();
}

void TDirkomatForm::Souradnice00Click() {
    // From the zoom-rectangle or measuring tool the toggle goes straight into the zero-point tool.
    if (RezimMysi == 2 || RezimMysi == 3) RezimMysi = 0;
    if (RezimMysi == 0)
        RezimMysi = 1;
    else if (RezimMysi == 1)
        RezimMysi = 0;
    SynchronizujNastroje();
}

void TDirkomatForm::SynchronizujNastroje() {
    ZvetsitMenu->SetChecked(RezimMysi == 2);
    Zvetsit->SetDown(RezimMysi == 2);
    NulovyBodMenu->SetChecked(RezimMysi == 1);
    NulovyBod->SetDown(RezimMysi == 1);
    ZmeritMenu->SetChecked(RezimMysi == 3);
    Zmerit->SetDown(RezimMysi == 3);
}
