// "Soubor > Exportovat G-kód…": the holes in their present order (so the time-optimal order, the
// rack's mapping and a panel carry over) written as G-code through the G-code profile of
// "Data > Parametry G-kódu…", one file or one per tool, every file written whole or not at all.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_ParametryGkodu.h"
#include "Dirkomat_Poject.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "PostprocesoryGkodu.h"
#include "Reader.h"
#include "ZapisGkodu.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The name offered: the drill-data file's (or the imported file's) base name with the post's
// usual extension, beside it.
QString NabizeneJmeno(const QString& pripona) {
    const QString zdroj = !SouborUlozeni.isEmpty() ? SouborUlozeni : JmenoSouboru;
    if (zdroj.isEmpty()) return QStringLiteral("deska.") + pripona;
    const QFileInfo info(zdroj);
    const QString zaklad = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(zaklad + QLatin1Char('.') + pripona);
}
} // namespace

void TDirkomatForm::ExportovatGkod1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(QStringLiteral("Nejsou načtena žádná data !"), mtInformation, mbOK);
        return;
    }
    const TProfilGkodu& profil = ProfilGkodu;
    const QString pripona = QString::fromLatin1(PostprocesorGkodu(profil.Post).Pripona);
    SaveDialog3.DefaultExt = pripona;
    SaveDialog3.Title = QStringLiteral("Exportovat G-kód pro %1").arg(NazevPostprocesoru(profil.Post));
    SaveDialog3.FileName = NabizeneJmeno(pripona);

    TGkod gkod;
    {
        TPresypaciHodiny hodiny;
        gkod = TextGkodu(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru, PrumerVrtaku, profil,
                         profil.PoNastrojich);
    }
    // Files that exist are replaced only when the user says so, all of them at once; "Ne" goes
    // back to the name, as the other exports do.
    QStringList soubory;
    for (;;) {
        if (!SaveDialog3.Execute(this)) return;
        soubory = SouboryGkodu(QFileInfo(SaveDialog3.FileName).absoluteFilePath(), gkod, profil.Post);
        QStringList existujici;
        for (const QString& s : soubory)
            if (QFileInfo::exists(s)) existujici << QDir::toNativeSeparators(s);
        if (existujici.isEmpty()) break;
        const QString otazka =
            existujici.size() == 1
                ? QStringLiteral("Soubor %1 již existuje. Přepsat ?").arg(existujici.first())
                : QStringLiteral("Soubory %1 již existují. Přepsat ?")
                      .arg(existujici.join(QStringLiteral(", ")));
        if (MessageDlg(otazka, mtConfirmation, mbYes | mbNo) == mrYes) break;
    }
    // Never over the board it was made from, nor its diameters.
    QString chyba =
        VystupJeVstupem(soubory, {{JmenoSouboru, QStringLiteral("načtenou desku")},
                                  {SouborUlozeni, QStringLiteral("načtenou desku")},
                                  {DoprovodnySoubor(JmenoSouboru), QStringLiteral("průměry vrtáků")}});
    if (chyba.isEmpty()) {
        TPresypaciHodiny hodiny;
        chyba = ZapisSouboryGkodu(soubory, gkod);
    }
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    if (!gkod.BezPrumeru.empty()) MessageDlg(TextBezPrumeruGkodu(gkod.BezPrumeru), mtWarning, mbOK);
    // One file per tool: the user chose one name and got several.
    if (gkod.PoNastrojich) {
        QStringList jmena;
        for (const QString& s : soubory)
            jmena << QFileInfo(s).fileName();
        MessageDlg(QStringLiteral("Zapsáno %1 souborů G-kódu, jeden pro každý nástroj:\n%2")
                       .arg(soubory.size())
                       .arg(jmena.join(QLatin1Char('\n'))),
                   mtInformation, mbOK);
    }
}
