#include "Dirkomat_Poject.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "Reader.h"

void TDirkomatForm::NactiData() {
    QString omezeni; // why the read stopped early, when a limit of the table was reached
    {
        TPresypaciHodiny hodiny;
        Application->ProcessMessages();
        TLineReader soubor(OpenDialog.FileName);
        TPlneniTabulky tabulka(*this);
        std::string_view radek;
        try {
            while (soubor.ReadLine(radek)) {
                std::int32_t x, y;
                std::uint8_t t;
                if (!RozeberRadek(radek, x, y, t)) continue;
                if (!tabulka.Pridej(x, y, t)) break;
            }
        } catch (...) {
            // The holes read before the faulty line stay, with their grid rows.
            tabulka.DoMrizky();
            throw;
        }
        tabulka.DoMrizky();
        omezeni = tabulka.Omezeni;
    }
    UkonciNacteni(OpenDialog.FileName, omezeni);
    // A file cut short by a limit is not written over by Ulož: it would lose the holes left out.
    if (omezeni.isEmpty()) SouborUlozeni = JmenoSouboru;
}

void TDirkomatForm::UkonciNacteni(const QString& soubor, const QString& omezeni) {
    JmenoSouboru = soubor;
    SetCaption(QStringLiteral("Zobrazení dat pro vrtačku KR7400 - ") + JmenoSouboru);
    StatusBar->SetPanelText(0, QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru));
    MinX = Saturate32(std::int64_t(MinX) - 3000);
    MinY = Saturate32(std::int64_t(MinY) - 3000);
    MaxX = Saturate32(std::int64_t(MaxX) + 3000);
    MaxY = Saturate32(std::int64_t(MaxY) + 3000);
    MeritkoChange();
    if (!omezeni.isEmpty()) MessageDlg(omezeni, mtWarning, mbOK);
}
