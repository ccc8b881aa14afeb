// Importing Excellon drill files: read into a fresh table first (through the format preview when
// a file leaves its format open), then filled in as a load of a drill-data file fills the model,
// or added to the loaded holes; and the holes written out as Excellon.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_NahledExcellon.h"
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Excellon.h"
#include "Historie.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "PrumeryVrtaku.h"
#include "SouborMer.h"
#include "ZapisDat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <optional>

void TDirkomatForm::ImportujExcellon1Click() {
    if (!UlozitZmeny()) return;
    ImportDialog.Multi = true;
    if (!ImportDialog.Execute(this)) return;
    // Several files at once are one board: the first replaces the data, the others join it.
    const QStringList soubory = ImportDialog.FileNames;
    if (!ImportujExcellon(soubory.first())) return;
    for (qsizetype i = 1; i < soubory.size(); ++i)
        if (!PripojExcellon(soubory[i])) return;
}

void TDirkomatForm::PripojExcellon1Click() {
    ImportDialog.Multi = true;
    if (!ImportDialog.Execute(this)) return;
    const QStringList soubory = ImportDialog.FileNames;
    for (const QString& s : soubory)
        if (!PripojExcellon(s)) return;
}

bool TDirkomatForm::PrectiExcellon(const QString& path, TExcellonData& data) {
    QByteArray obsah;
    TRozhodnutiFormatu rozhodnuti;
    {
        TPresypaciHodiny hodiny;
        Application->ProcessMessages();
        QFile f(path);
        // A file that cannot be read stops here with the platform's text, as the reader gives it.
        if (!f.open(QIODevice::ReadOnly)) NactiExcellonSoubor(path);
        obsah = f.readAll();
        // The format decided as dirkomat-cli decides it; a file that is no Excellon stops here,
        // with the loaded data untouched.
        rozhodnuti = RozhodniFormat(std::string_view(obsah.constData(), std::size_t(obsah.size())));
    }
    // What the file or its comments say stands; only a guess is shown to confirm or change.
    if (rozhodnuti.Puvod != TPuvodFormatu::Odhadnut) {
        data = std::move(rozhodnuti.Data);
        return true;
    }
    TNahledExcellonForm nahled(QFileInfo(path).fileName(), obsah.toStdString(), rozhodnuti);
    nahled.CentreOn(this);
    if (nahled.ShowModal() != mrOk || !nahled.Platny()) return false;
    data = nahled.Vysledek();
    return true;
}

bool TDirkomatForm::ImportujExcellon(const QString& path) {
    TExcellonData data;
    if (!PrectiExcellon(path, data)) return false;
    ZrusZmenu();
    NulujPredNactenim();
    QString omezeni;
    {
        TPresypaciHodiny hodiny;
        const int prvni = PocetOtvoru + 1;
        omezeni = NaplnZExcellonu(
            data,
            [this](std::uint8_t vrtak, TColor barva) {
                const int item = SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(vrtak), barva);
                SeznamVrtaku->SetChecked(item, true);
            },
            path);
        RadkyMrizky(Souradnice, prvni);
    }
    m_prumeryImportu = std::move(data.Nastroje);
    // From the command line the import runs before the diameters dialog exists; the start-up
    // puts the diameters in once it does.
    if (DefinicePrumeruVrtakuForm) PrumeryImportu();
    UkonciNacteni(QFileInfo(path).absoluteFilePath(), omezeni);
    if (!data.Poznamka.isEmpty())
        MessageDlg(QStringLiteral("Import souboru Excellon:\n") + data.Poznamka, mtInformation, mbOK);
    return omezeni.isEmpty();
}

bool TDirkomatForm::PripojExcellon(const QString& path) {
    if (PocetOtvoru == 0) return ImportujExcellon(path);
    TExcellonData data;
    if (!PrectiExcellon(path, data)) return false;

    // The loaded drills' sizes from the diameters dialog.
    std::array<double, 256> prumery;
    prumery.fill(std::nan(""));
    TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    for (int t = 0; t < 256; ++t) {
        const int r = RadekVrtaku("T " + std::to_string(t));
        if (r > 0 && !g->CellUtf8(1, r).empty()) prumery[std::size_t(t)] = TextNaCislo(g->CellUtf8(1, r));
    }
    const TPripojeniExcellonu pripojeni = PlanPripojeni(data, prumery.data());
    if (!pripojeni.Precislovani.Uspech) {
        MessageDlg(QStringLiteral("Soubor „%1“ nelze připojit: pro jeho vrtáky nezbývají volná čísla.")
                       .arg(QFileInfo(path).fileName()),
                   mtError, mbOK);
        return false;
    }

    TKrokHistorie krok(QStringLiteral("Připojit Excellon"));
    OznacZmenu();
    const int pred = PocetOtvoru;
    QString omezeni;
    {
        TPresypaciHodiny hodiny;
        const int prvni = PocetOtvoru + 1;
        omezeni = PripojZExcellonu(
            data, pripojeni,
            [this](std::uint8_t vrtak, TColor barva) {
                const int item = SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(vrtak), barva);
                SeznamVrtaku->SetChecked(item, true);
            },
            path);
        RadkyMrizky(Souradnice, prvni);
    }
    const TPreciselovani& p = pripojeni.Precislovani;
    // The new drills' rows in the diameters dialog, their sizes where the dialog has none yet.
    TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
    if (!dialog->Visible()) {
        dialog->FormShow();
        dialog->FormClose();
    }
    dialog->FormPaint();
    for (std::uint8_t t : pripojeni.Vrtaky) {
        const double d = pripojeni.Prumery[t];
        const int r = RadekVrtaku("T " + std::to_string(p.Novy[t]));
        if (r > 0 && d > 0 && g->CellUtf8(1, r).empty()) g->SetCellUtf8(1, r, CisloNaTextUtf8(5, d));
    }
    StatusBar->SetPanelText(0, QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru));
    MeritkoChange();
    QString zprava = QStringLiteral("Připojen soubor Excellon „%1“: %2 otvorů.")
                         .arg(QFileInfo(path).fileName())
                         .arg(PocetOtvoru - pred);
    if (!p.Poznamka.isEmpty()) zprava += QStringLiteral("\nVrtáky přečíslovány: %1.").arg(p.Poznamka);
    if (!data.Poznamka.isEmpty()) zprava += QLatin1Char('\n') + data.Poznamka;
    MessageDlg(zprava, mtInformation, mbOK);
    if (!omezeni.isEmpty()) MessageDlg(omezeni, mtWarning, mbOK);
    return omezeni.isEmpty();
}

void TDirkomatForm::PrumeryImportu() {
    if (!m_prumeryImportu) return;
    // One row per drill in the dialog, its millimetres from the tool's definition (a later
    // definition of the same drill number wins); a tool without one has an empty cell.
    const std::array<std::optional<double>, 256> prumery = PrumeryNastroju(*m_prumeryImportu);
    m_prumeryImportu.reset();
    TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
    TStringGrid* g = dialog->Prumery;
    // The headings as the dialog's showing writes them, so that the rows' synchronisation never
    // takes the heading row for an empty one; the dialog itself is not shown.
    if (!dialog->Visible()) {
        dialog->FormShow();
        dialog->FormClose();
    }
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            g->SetCellUtf8(c, r, std::string());
    dialog->FormPaint();
    for (int t = 0; t < 256; ++t) {
        if (!prumery[std::size_t(t)]) continue;
        const int r = RadekVrtaku("T " + std::to_string(t));
        if (r > 0) g->SetCellUtf8(1, r, BunkaPrumeru(*prumery[std::size_t(t)]));
    }
}
