#include "Dirkomat_Poject.h"
#include "Model.h"
#include "SouborMer.h"

#include <QFileInfo>

namespace {
// Restores the cursor however the read ends.
struct PresypaciHodiny {
    PresypaciHodiny() { Screen->SetCursor(crHourGlass); }
    ~PresypaciHodiny() { Screen->SetCursor(crDefault); }
};
} // namespace

void TDirkomatForm::NactiData() {
    QString omezeni; // why the read stopped early, when a limit of the table was reached
    {
        PresypaciHodiny hodiny;
        Application->ProcessMessages();
        // The grid gets the new holes' rows after the read, also when the read ends in an error:
        // nothing can look at the grid meanwhile, and one row count for all the rows is much
        // cheaper than one per hole.
        const int prvni = PocetOtvoru + 1;
        auto doMrizky = [&] {
            if (PocetOtvoru < prvni) return;
            Souradnice->SetRowCount(PocetOtvoru + 1);
            for (int n = prvni; n <= PocetOtvoru; ++n)
                Souradnice->SetCellNumber(0, n, OtvorX[std::size_t(n)]);
            for (int n = prvni; n <= PocetOtvoru; ++n)
                Souradnice->SetCellNumber(1, n, OtvorY[std::size_t(n)]);
            for (int n = prvni; n <= PocetOtvoru; ++n)
                Souradnice->SetCellNumber(2, n, OtvorVrtak[std::size_t(n)]);
        };
        try {
            omezeni = NactiOtvoryMer(OpenDialog.FileName, [this](std::uint8_t vrtak, TColor barva) {
                const int item = SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(vrtak), barva);
                SeznamVrtaku->SetChecked(item, true);
            });
        } catch (...) {
            doMrizky();
            throw;
        }
        doMrizky();
        // The name kept and shown is the full path, however the file was named.
        JmenoSouboru = QFileInfo(OpenDialog.FileName).absoluteFilePath();
        SetCaption(QStringLiteral("Zobrazení dat pro vrtačku KR7400 - ") + JmenoSouboru);
    }
    StatusBar->SetPanelText(0, QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru));
    MinX = Saturate32(std::int64_t(MinX) - 3000);
    MinY = Saturate32(std::int64_t(MinY) - 3000);
    MaxX = Saturate32(std::int64_t(MaxX) + 3000);
    MaxY = Saturate32(std::int64_t(MaxY) + 3000);
    MeritkoChange();
    if (!omezeni.isEmpty()) MessageDlg(omezeni, mtWarning, mbOK);
}
