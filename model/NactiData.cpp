#include "Dirkomat_Poject.h"
#include "Model.h"
#include "Reader.h"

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
        TLineReader soubor(OpenDialog.FileName);
        std::uint8_t predchoziVrtak = 0;
        // Holes before the first tool other than 0 get no drill entry and stay black.
        TParaBarev barvy{clBlack, clBlack};
        std::string_view radek;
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
            while (soubor.ReadLine(radek)) {
                std::int32_t x, y;
                std::uint8_t t;
                if (!RozeberRadek(radek, x, y, t)) continue;
                if (PocetOtvoru >= KapacitaOtvoru) {
                    omezeni =
                        QStringLiteral("Soubor obsahuje více než %1 otvorů. Načteno je prvních %1 otvorů.")
                            .arg(KapacitaOtvoru);
                    break;
                }
                if (t != predchoziVrtak && PocetVrtaku >= MaxVrtaku) {
                    omezeni =
                        QStringLiteral(
                            "Soubor mění vrták více než %1krát. Načteny jsou otvory před %2. změnou vrtáku.")
                            .arg(MaxVrtaku)
                            .arg(MaxVrtaku + 1);
                    break;
                }
                const int n = ++PocetOtvoru;
                const auto i = std::size_t(n);
                OtvorX[i] = x;
                OtvorY[i] = y;
                OtvorVrtak[i] = t;
                if (t != predchoziVrtak) {
                    ++PocetVrtaku;
                    barvy = PaletaBarev[std::size_t((PocetVrtaku - 1) % 7 + 1)];
                    const int item =
                        SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(t), barvy.Normalni);
                    SeznamVrtaku->SetChecked(item, true);
                }
                predchoziVrtak = t;
                OtvorBarva[i] = barvy.Normalni;
                OtvorBarvaVyberu[i] = barvy.Vyber;
                OtvorZobrazen[i] = 1;
                OtvorVybran[i] = 0;
                if (x < MinX) MinX = x;
                if (x > MaxX) MaxX = x;
                if (y < MinY) MinY = y;
                if (y > MaxY) MaxY = y;
            }
        } catch (...) {
            doMrizky();
            throw;
        }
        doMrizky();
        JmenoSouboru = OpenDialog.FileName;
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
