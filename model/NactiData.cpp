#include "Dirkomat_Poject.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "SouborMer.h"

#include <QFileInfo>

QString TDirkomatForm::NactiOtvoryASeznamy() {
    TPresypaciHodiny hodiny;
    Application->ProcessMessages();
    // The grid gets the new holes' rows after the read, also when the read ends in an error.
    const int prvni = PocetOtvoru + 1;
    QString omezeni;
    try {
        omezeni = NactiOtvoryMer(OpenDialog.FileName, [this](std::uint8_t vrtak, TColor barva) {
            const int item = SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(vrtak), barva);
            SeznamVrtaku->SetChecked(item, true);
        });
    } catch (...) {
        RadkyMrizky(Souradnice, prvni);
        throw;
    }
    RadkyMrizky(Souradnice, prvni);
    return omezeni;
}

void TDirkomatForm::NactiData() {
    // Why the read stopped early, when a limit of the table was reached.
    const QString omezeni = NactiOtvoryASeznamy();
    // The name kept and shown is the full path, however the file was named.
    UkonciNacteni(QFileInfo(OpenDialog.FileName).absoluteFilePath(), omezeni);
    // A file cut short by a limit is not written over by Ulož: it would lose the holes left out.
    if (omezeni.isEmpty()) {
        SouborUlozeni = JmenoSouboru;
    } else {
        NeuplnySoubor = JmenoSouboru;
        NeuplnePocet = PocetOtvoru;
    }
}

void TDirkomatForm::UkonciNacteni(const QString& soubor, const QString& omezeni) {
    JmenoSouboru = soubor;
    DataZeSouboru = true;
    SetCaption(QStringLiteral("Zobrazení dat pro vrtačku KR7400 - ") + JmenoSouboru);
    StatusBar->SetPanelText(0, QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru));
    PridejOkraj();
    ObnovCasPrace();
    MeritkoChange();
    if (!omezeni.isEmpty()) MessageDlg(omezeni, mtWarning, mbOK);
}
