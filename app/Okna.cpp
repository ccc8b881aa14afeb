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
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>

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

void PatriHlavnimuOknu(QWidget* okno) {
    // A dialog of the main window, not Qt::Tool: a tool window answers its owner's shortcuts as
    // well, so the menu's access keys (Alt+D, Alt+Z, ...) would clash with the window's own.
    if (DirkomatForm) okno->setParent(DirkomatForm, Qt::Dialog);
}

QPoint MistoVedleOkna(QRect hlavni, QRect kresba, QRect obrazovka, QSize velikost, bool dole) {
    constexpr int mezera = 8;
    QPoint kam(hlavni.right() + 1 + mezera, dole ? hlavni.bottom() + 1 - velikost.height() : hlavni.top());
    if (obrazovka.isValid() && kam.x() + velikost.width() - 1 > obrazovka.right()) {
        kam.setX(hlavni.left() - mezera - velikost.width());
        if (kam.x() < obrazovka.left())
            kam =
                QPoint(kresba.right() + 1 - velikost.width(),
                       std::max(kresba.top(), dole ? kresba.bottom() + 1 - velikost.height() : kresba.top()));
    }
    if (!obrazovka.isValid()) return kam;
    kam.setX(std::clamp(kam.x(), obrazovka.left(),
                        std::max(obrazovka.left(), obrazovka.right() + 1 - velikost.width())));
    kam.setY(std::clamp(kam.y(), obrazovka.top(),
                        std::max(obrazovka.top(), obrazovka.bottom() + 1 - velikost.height())));
    return kam;
}

void PolozVedleHlavnihoOkna(QWidget* okno, bool dole) {
    if (!DirkomatForm) return;
    const QScreen* s = DirkomatForm->screen();
    const QRect kresba(DirkomatForm->PaintBox->mapToGlobal(QPoint(0, 0)), DirkomatForm->PaintBox->size());
    // The frame is known only once the window manager has framed the window; until then its
    // client's size stands for it.
    const QSize velikost = okno->frameGeometry().size().expandedTo(okno->size());
    okno->move(MistoVedleOkna(DirkomatForm->frameGeometry(), kresba, s ? s->availableGeometry() : QRect(),
                              velikost, dole));
}

void PolozPod(QWidget* okno, const QRect& jine) {
    const QRect r = okno->frameGeometry();
    if (!r.intersects(jine)) return;
    const QScreen* s = okno->screen();
    const int y = jine.bottom() + 1 + 8;
    if (s && y + r.height() - 1 > s->availableGeometry().bottom()) return;
    okno->move(r.left(), y);
}
