#include "Okna.h"

#include "Dirkomat_Analiza.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_KontrolaMedi.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_NastaveniImportu.h"
#include "Dirkomat_ParametryGkodu.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_PodkladGerber.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_PrirazeniVrtaku.h"
#include "Dirkomat_Prubeh.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "Dirkomat_ZasobnikVrtaku.h"
#include "Dirkomat_ZmenaBarvy.h"
#include "Dirkomat_about.h"
#include "Model.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

void VytvorOkna() {
    // The profile first: a file named on the command line is loaded, and its job time shown, as
    // the main window first shows.
    NactiProfilVrtacky();
    NactiNastaveniGkodu();
    NactiNastaveniImportu();
    // The main window is shown as it is made: its show handler runs before any dialog exists.
    new TDirkomatForm;
    DirkomatForm->Show();
    Prubeh = new TPrubeh;
    AnalizaDatForm = new TAnalizaDatForm;
    AboutForm = new TAboutForm;
    ZmenaBarvyForm = new TZmenaBarvyForm;
    DefinicePrumeruVrtakuForm = new TDefinicePrumeruVrtakuForm;
    KontrolaPrekryvuForm = new TKontrolaPrekryvuForm;
    VysledekPrekryvuForm = new TVysledekPrekryvuForm;
    ZasobnikVrtakuForm = new TZasobnikVrtakuForm;
    PrirazeniVrtakuForm = new TPrirazeniVrtakuForm;
    ParametryVrtackyForm = new TParametryVrtackyForm;
    ParametryGkoduForm = new TParametryGkoduForm;
    NastaveniImportuForm = new TNastaveniImportuForm;
    PodkladGerberForm = new TPodkladGerberForm;
    KontrolaMediForm = new TKontrolaMediForm;
    NactiStartovniPrumery();
}

void NactiStartovniPrumery() {
    // The diameters of a file named on the command line: now that their dialog exists.
    if (!StartovniSouborPrumeru.isEmpty()) {
        DirkomatForm->OpenDialog1.FileName = StartovniSouborPrumeru;
        Application->Dispatch([] { DirkomatForm->NactiPrumery(); });
    }
    // The tools' diameters of an Excellon file named on the command line.
    Application->Dispatch([] { DirkomatForm->PrumeryImportu(); });
}

void VytvorOknaBezObsluhy() {
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale::c());
    DialogSeam::SetScripted(true);
    // The drill rack is kept in a settings file of this run, never in the user's.
    static QTemporaryDir nastaveni;
    NastaveniZasobniku = [] {
        return std::make_unique<QSettings>(nastaveni.filePath(QStringLiteral("dirkomat.ini")),
                                           QSettings::IniFormat);
    };
    VytvorOkna();
}
