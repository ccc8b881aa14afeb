#include "Dirkomat_KontrolaMedi.h"
#include "Dirkomat_Poject.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "SouborMer.h"

#include <QFileInfo>
#include <QStringList>

QString TDirkomatForm::NactiOtvoryASeznamy(QString* nastroje) {
    TPresypaciHodiny hodiny;
    Application->ProcessMessages();
    // The grid gets the new holes' rows after the read, also when the read ends in an error.
    const int prvni = PocetOtvoru + 1;
    QString omezeni;
    std::vector<std::int32_t> prevedene;
    try {
        omezeni = NactiOtvoryMer(
            OpenDialog.FileName,
            [this](std::uint8_t vrtak, TColor barva) {
                const int item = SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(vrtak), barva);
                SeznamVrtaku->SetChecked(item, true);
            },
            &prevedene);
        if (nastroje) *nastroje = TextPrevedenychNastroju(prevedene);
    } catch (...) {
        RadkyMrizky(Souradnice, prvni);
        throw;
    }
    RadkyMrizky(Souradnice, prvni);
    return omezeni;
}

void TDirkomatForm::NactiData() {
    // Why the read stopped early, when a limit of the table was reached; tool numbers the machine's
    // byte cannot hold, which the notice names too.
    QString nastroje;
    const QString omezeni = NactiOtvoryASeznamy(&nastroje);
    // The name kept and shown is the full path, however the file was named.
    UkonciNacteni(QFileInfo(OpenDialog.FileName).absoluteFilePath(), omezeni, nastroje);
    // A file cut short by a limit is not written over by Ulož: it would lose the holes left out.
    if (omezeni.isEmpty()) {
        SouborUlozeni = JmenoSouboru;
    } else {
        NeuplnySoubor = JmenoSouboru;
        NeuplnePocet = PocetOtvoru;
    }
}

void TDirkomatForm::UkonciNacteni(const QString& soubor, const QString& omezeni, const QString& upozorneni) {
    JmenoSouboru = soubor;
    DataZeSouboru = true;
    SetCaption(QStringLiteral("Zobrazení dat pro vrtačku KR7400 - ") + JmenoSouboru);
    StatusBar->SetPanelText(0, QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru));
    PridejOkraj();
    ObnovCasPrace();
    if (KontrolaMediForm) KontrolaMediForm->OtvoryZmeneny();
    MeritkoChange();
    QStringList oznameni;
    for (const QString& t : {omezeni, upozorneni})
        if (!t.isEmpty()) oznameni << t;
    if (!oznameni.isEmpty()) MessageDlg(oznameni.join(QLatin1Char('\n')), mtWarning, mbOK);
}
