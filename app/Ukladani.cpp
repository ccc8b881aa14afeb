// Saving: the holes back to a ".mer" file, the diameters to a ".dri" file, and the question about
// unsaved changes before the data are closed, replaced or the program ends.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "PrumeryVrtaku.h"
#include "Reader.h"
#include "ZapisDat.h"
#include "ZapisExcellon.h"
#include "ZapisPrumeru.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kTitulek = QStringLiteral("Zobrazení dat pro vrtačku KR7400");

// Data loaded from a file stay data when edits have emptied them: they save as an empty hole list.
bool ZadnaData() {
    if (PocetOtvoru > 0 || DataZeSouboru) return false;
    MessageDlg(QStringLiteral("Nejsou načtena žádná data !"), mtInformation, mbOK);
    return true;
}

// The path with its extension replaced (or, without one, appended).
QString SPriponou(const QString& path, const QString& ext) {
    if (path.isEmpty()) return path;
    const QFileInfo info(path);
    const QString zaklad = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(zaklad + ext);
}

// A chosen file that exists is replaced only when the user says so; the file the data were read
// from and saved to before is not asked about again. The file a load cut short came from holds more
// holes than the data: the question says what replacing it would lose.
bool MuzePrepsat(const QString& path, const QString& vlastni) {
    const QFileInfo info(path);
    if (!info.exists()) return true;
    if (StejnySoubor(path, NeuplnySoubor))
        return MessageDlg(
                   QStringLiteral("Soubor %1 byl načten neúplně, jen jeho prvních %2 otvorů. Přepsáním "
                                  "se ztratí jeho otvory za %2. otvorem. Přepsat ?")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(NeuplnePocet),
                   mtWarning, mbYes | mbNo, mbNo) == mrYes;
    if (StejnySoubor(path, vlastni)) return true;
    return MessageDlg(QStringLiteral("Soubor %1 již existuje. Přepsat ?").arg(QDir::toNativeSeparators(path)),
                      mtConfirmation, mbYes | mbNo) == mrYes;
}

// The name offered for data of a load cut short: the source's name with the count of holes kept
// before the extension ("deska-30000.mer"), so that confirming it keeps the source whole.
QString JmenoNeuplnych() {
    const QFileInfo info(NeuplnySoubor);
    const QString pocet = QStringLiteral("-") + QString::number(NeuplnePocet);
    const QString jmeno = info.suffix().isEmpty()
                              ? info.fileName() + pocet
                              : info.completeBaseName() + pocet + QLatin1Char('.') + info.suffix();
    return QDir(info.path()).filePath(jmeno);
}
} // namespace

bool TDirkomatForm::UlozDoSouboru(const QString& cesta) {
    const QString path = QFileInfo(cesta).absoluteFilePath();
    // A companion diameters file that no longer matches the drills saved (renumbered by the rack,
    // diameters typed or read from elsewhere) would give the next open wrong diameters: asked once.
    const QString dri = DoprovodnySoubor(path);
    std::string prumery;
    std::vector<std::string> vynechane;
    if (PrumeryNesouhlasi(dri, OtvorVrtak.data(), std::clamp(PocetOtvoru, 0, KapacitaOtvoru), PrumerVrtaku)) {
        prumery = TextPrumeru(RadkyPrumeru(), vynechane);
        if (!prumery.empty() &&
            MessageDlg(
                QStringLiteral("Soubor průměrů %1 neodpovídá ukládaným vrtákům. Uložit do něj i průměry "
                               "vrtáků ?")
                    .arg(QDir::toNativeSeparators(dri)),
                mtConfirmation, mbYes | mbNo) != mrYes)
            prumery.clear();
    }
    QString chyba, chybaPrumeru;
    {
        TPresypaciHodiny hodiny;
        chyba = ZapisData(path);
        if (chyba.isEmpty() && !prumery.empty()) chybaPrumeru = ZapisSouborBezpecne(dri, prumery);
    }
    if (!chyba.isEmpty()) {
        // The file on disk is as it was, and so are the data and their modified mark.
        MessageDlg(chyba, mtError, mbOK);
        return false;
    }
    // The data are saved whatever became of their diameters file.
    if (!chybaPrumeru.isEmpty())
        MessageDlg(chybaPrumeru, mtError, mbOK);
    else if (!prumery.empty() && !vynechane.empty())
        MessageDlg(TextVynechanychVrtaku(vynechane), mtWarning, mbOK);
    JmenoSouboru = path;
    SouborUlozeni = path;
    // The source of a load cut short now holds exactly these data.
    if (StejnySoubor(path, NeuplnySoubor)) NeuplnySoubor.clear();
    OpenDialog.FileName = path;
    SetCaption(kTitulek + QStringLiteral(" - ") + JmenoSouboru);
    ZrusZmenu();
    return true;
}

bool TDirkomatForm::Uloz() {
    if (ZadnaData()) return false;
    if (SouborUlozeni.isEmpty()) return UlozJako();
    // Nothing changed since the load or the last save: the file holds the data already, with its
    // own lines and line ends, and is left as it is.
    if (!DataZmenena && QFileInfo(SouborUlozeni).isFile()) return true;
    return UlozDoSouboru(SouborUlozeni);
}

bool TDirkomatForm::UlozJako() {
    if (ZadnaData()) return false;
    // Imported data are offered under the imported file's name with the ".mer" extension, never
    // under the Excellon file's own name.
    SaveDialog.FileName = !SouborUlozeni.isEmpty()   ? SouborUlozeni
                          : !NeuplnySoubor.isEmpty() ? JmenoNeuplnych()
                                                     : SPriponou(JmenoSouboru, QStringLiteral(".mer"));
    if (!SaveDialog.Execute(this)) return false;
    const QString path = SaveDialog.FileName;
    if (!MuzePrepsat(path, SouborUlozeni)) return false;
    return UlozDoSouboru(path);
}

void TDirkomatForm::Ulo1Click() {
    Uloz();
}

void TDirkomatForm::Ulojako1Click() {
    UlozJako();
}

std::vector<TRadekPrumeru> TDirkomatForm::RadkyPrumeru() {
    // The dialog's rows follow the drill list only while it is open: a drill deleted since then
    // still has its row, which must not be written.
    DefinicePrumeruVrtakuForm->FormPaint();
    TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    std::vector<TRadekPrumeru> radky;
    for (int r = 1; r < g->RowCount(); ++r)
        radky.push_back({g->CellUtf8(0, r), g->CellUtf8(1, r)});
    return radky;
}

void TDirkomatForm::Uloprmryvrtk1Click() {
    std::vector<std::string> vynechane;
    const std::string text = TextPrumeru(RadkyPrumeru(), vynechane);
    const QString proc = TextVynechanychVrtaku(vynechane);
    if (text.empty()) {
        QString zprava = QStringLiteral("Nejsou zadány žádné průměry vrtáků !");
        if (!vynechane.empty()) zprava += QLatin1Char('\n') + proc;
        MessageDlg(zprava, mtInformation, mbOK);
        return;
    }
    QString nabidka = OpenDialog1.FileName;
    if (nabidka.isEmpty()) {
        const QString mer =
            !SouborUlozeni.isEmpty() ? SouborUlozeni : SPriponou(JmenoSouboru, QStringLiteral(".mer"));
        // Beside the drill-data file under the companion name, so that opening it finds them.
        nabidka = SPriponou(mer, QStringLiteral(".DRI"));
    }
    SaveDialog1.FileName = nabidka;
    if (!SaveDialog1.Execute(this)) return;
    const QString path = SaveDialog1.FileName;
    if (!MuzePrepsat(path, QString())) return;
    QString chyba;
    {
        TPresypaciHodiny hodiny;
        chyba = ZapisSouborBezpecne(path, text);
    }
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    OpenDialog1.FileName = path;
    if (!vynechane.empty()) MessageDlg(proc, mtWarning, mbOK);
}

void TDirkomatForm::ExportovatExcellon1Click() {
    if (ZadnaData()) return;
    // Offered beside the drill-data file, under its name; the data stay as they are, with their
    // file and their modified mark.
    const QString mer = !SouborUlozeni.isEmpty() ? SouborUlozeni : JmenoSouboru;
    SaveDialog2.FileName = SPriponou(mer, QStringLiteral(".drl"));
    // "Ne" to replacing a file takes the user back to the name, to choose another.
    QString path;
    do {
        if (!SaveDialog2.Execute(this)) return;
        path = QFileInfo(SaveDialog2.FileName).absoluteFilePath();
    } while (!MuzePrepsat(path, QString()));
    std::vector<std::uint8_t> bezPrumeru;
    QString chyba;
    {
        TPresypaciHodiny hodiny;
        chyba = ZapisExcellon(path, PrumerVrtaku, bezPrumeru);
    }
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    if (!bezPrumeru.empty()) MessageDlg(TextBezPrumeru(bezPrumeru), mtWarning, mbOK);
}

bool TDirkomatForm::NeulozeneZmeny() const {
    return DataZmenena && (PocetOtvoru > 0 || DataZeSouboru);
}

bool TDirkomatForm::UlozitZmeny() {
    if (!NeulozeneZmeny()) return true;
    switch (MessageDlg(QStringLiteral("Data byla změněna. Uložit změny ?"), mtConfirmation,
                       mbYes | mbNo | mbCancel)) {
    case mrYes:
        return Uloz();
    case mrNo:
        return true;
    default:
        return false;
    }
}

bool TDirkomatForm::FormCloseQuery() {
    return m_zavritBezDotazu || UlozitZmeny();
}
