// Importing an Excellon drill file: read into a fresh table first, then filled in as a load of a
// drill-data file fills the model, with the tools' diameters put into the diameters dialog.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Excellon.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "PrumeryVrtaku.h"
#include "SouborMer.h"

#include <QFileInfo>

#include <array>
#include <optional>

void TDirkomatForm::ImportujExcellon1Click() {
    if (!UlozitZmeny()) return;
    if (!ImportDialog.Execute(this)) return;
    ImportujExcellon(ImportDialog.FileName);
}

void TDirkomatForm::ImportujExcellon(const QString& path) {
    TExcellonData data;
    {
        TPresypaciHodiny hodiny;
        Application->ProcessMessages();
        // A file that cannot be read or is no Excellon stops here, with the loaded data untouched.
        data = NactiExcellonSoubor(path);
    }
    ZrusZmenu();
    NulujPredNactenim();
    QString omezeni;
    {
        TPresypaciHodiny hodiny;
        const int prvni = PocetOtvoru + 1;
        omezeni = NaplnZExcellonu(data, [this](std::uint8_t vrtak, TColor barva) {
            const int item = SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(vrtak), barva);
            SeznamVrtaku->SetChecked(item, true);
        });
        RadkyMrizky(Souradnice, prvni);
    }
    m_prumeryImportu = std::move(data.Nastroje);
    // From the command line the import runs before the diameters dialog exists; the start-up
    // puts the diameters in once it does.
    if (DefinicePrumeruVrtakuForm) PrumeryImportu();
    UkonciNacteni(QFileInfo(path).absoluteFilePath(), omezeni);
    if (!data.Poznamka.isEmpty())
        MessageDlg(QStringLiteral("Import souboru Excellon:\n") + data.Poznamka, mtInformation, mbOK);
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
