// Hole edits and transforms of the main window, offered in the menu "Úpravy": delete the chosen
// hole or the selected holes, move the origin to the chosen hole, swap X and Y, mirror. The table
// work is done by the plain functions of UpravyOtvoru; the commands around them ask, show progress,
// keep the grid, the status bar and the modified mark in step and redraw.
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "UpravyOtvoru.h"

#include <cstdint>

namespace {
const QString NejsouData = QStringLiteral("Nejsou načtena žádná data !");

QString PocetText() {
    return QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru);
}

// Grid row i from hole i: X, the stored Y (its drawing shows the file's sign) and, when asked, the
// drill number.
void ZapisRadek(TStringGrid* g, std::int32_t i, bool sVrtakem) {
    const auto k = std::size_t(i);
    g->SetCellNumber(0, i, OtvorX[k]);
    g->SetCellNumber(1, i, OtvorY[k]);
    if (sVrtakem) g->SetCellNumber(2, i, OtvorVrtak[k]);
}

// Pending messages after a step. ProcessMessages lets them through at most every 15 ms and reads the
// clock to know; steps here take microseconds, so asking every 16th step changes nothing for the
// user and saves tens of thousands of clock reads.
void Zpravy() {
    static unsigned kroku = 0;
    if ((++kroku & 15u) == 0) Application->ProcessMessages();
}

// One step of a long command: the gauge, then paints and timers may run.
void Krok(std::int32_t maximum, std::int32_t pozice) {
    Prubeh->PrubehBar->SetMaxValue(maximum);
    Prubeh->PrubehBar->SetProgress(pozice);
    Zpravy();
}
} // namespace

void TDirkomatForm::VytvorMenuUpravy(QMenuBar* bar) {
    UpravyMenu = bar->addMenu(QStringLiteral("&Úpravy"));
    auto item = [this](QMenu* menu, const char* name, const QString& caption, TNotifyEvent handler,
                       const QKeySequence& shortcut = {}) {
        auto* it = new TMenuItem(caption, this);
        it->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) it->setShortcut(shortcut);
        it->OnClick = std::move(handler);
        menu->addAction(it);
        return it;
    };
    Zpet1 = item(
        UpravyMenu, "Zpt1", QStringLiteral("&Zpět"), [this] { Zpet1Click(); },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    Znovu1 = item(UpravyMenu, "Znovu1", QStringLiteral("Z&novu"), [this] { Znovu1Click(); });
    Znovu1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    UpravyMenu->addSeparator();
    Smazatotvor1 = item(
        UpravyMenu, "Smazatotvor1", QStringLiteral("Smazat &otvor"), [this] { Smazatotvor1Click(); },
        QKeySequence(Qt::Key_Delete));
    Smazatvbr1 = item(
        UpravyMenu, "Smazatvbr1", QStringLiteral("Smazat &výběr"), [this] { Smazatvbr1Click(); },
        QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    UpravyMenu->addSeparator();
    Posunoutnulovboddovybranhootvoru1 = item(UpravyMenu, "Posunoutnulovboddovybranhootvoru1",
                                             QStringLiteral("&Posunout nulový bod do vybraného otvoru"),
                                             [this] { Posunoutnulovboddovybranhootvoru1Click(); });
    PehoditsouadniceXaY1 =
        item(UpravyMenu, "PehoditsouadniceXaY1", QStringLiteral("Přehodit souřadnice &X a Y"),
             [this] { PehoditsouadniceXaY1Click(); });
    Pevrtit1 = UpravyMenu->addMenu(QStringLiteral("P&řevrátit"));
    Pevrtit1->setObjectName(QStringLiteral("Pevrtit1"));
    Vodorovn1 = item(Pevrtit1, "Vodorovn1", QStringLiteral("&Vodorovně"), [this] { Vodorovn1Click(); });
    Svisle1 = item(Pevrtit1, "Svisle1", QStringLiteral("&Svisle"), [this] { Svisle1Click(); });
    UpravyMenu->addSeparator();
    Panel1 = item(UpravyMenu, "Panel1", QStringLiteral("P&anel…"), [this] { Panel1Click(); });
    Licovani1 = item(UpravyMenu, "Licovani1", QStringLiteral("&Lícování…"), [this] { Licovani1Click(); });
    Koliky1 = item(UpravyMenu, "Koliky1", QStringLiteral("Přidat otvory pro &kolíky…"), [this] { Koliky1Click(); });
}

// ---------------------------------------------------------------------------------------------
void TDirkomatForm::OdstranOtvor(std::int32_t Index, bool ObnovitMrizku) {
    const std::int32_t pred = PocetOtvoru;
    OdstranZTabulky(TabulkaOtvoru, PocetOtvoru, Index);
    if (PocetOtvoru == pred) return; // no such hole
    if (ObnovitMrizku)
        for (std::int32_t j = Index; j <= PocetOtvoru; ++j)
            ZapisRadek(Souradnice, j, true);
    // The last hole gone leaves the heading row alone.
    Souradnice->SetRowCountExact(PocetOtvoru + 1);
}

void TDirkomatForm::Smazatotvor1Click() {
    // Del typed in another window (the diameters dialog, a message box) never deletes a hole.
    if (!isActiveWindow()) return;
    if (PocetOtvoru == 0) {
        MessageDlg(NejsouData, mtInformation, mbOK);
        return;
    }
    const std::int32_t r = Souradnice->Row();
    if (r < 1 || r > PocetOtvoru) {
        MessageDlg(QStringLiteral("Není vybrán žádný otvor !"), mtError, mbOK);
        return;
    }
    // The coordinates stand on a line of their own, Y with the file's sign as the grid shows it.
    const auto k = std::size_t(r);
    const QString otazka = QStringLiteral("Opravdu smazat otvor ?") + QChar(13) + QLatin1Char('X') +
                           QString::number(OtvorX[k]) + QLatin1Char('Y') +
                           QString::number(-std::int64_t(OtvorY[k]));
    if (MessageDlg(otazka, mtConfirmation, mbYes | mbNo) != mrYes) return;
    SmazOtvor(r);
}

void TDirkomatForm::SmazOtvor(std::int32_t r) {
    TKrokHistorie krok(QStringLiteral("Smazat otvor"));
    OznacZmenu();
    OdstranOtvor(r, true);
    StatusBar->SetPanelText(0, PocetText());
    PaintBoxPaint();
}

void TDirkomatForm::Smazatvbr1Click() {
    if (PocetOtvoru == 0) {
        MessageDlg(NejsouData, mtInformation, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Opravdu smazat vybrané otvory ?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SmazVybraneOtvory();
}

void TDirkomatForm::SmazVybraneOtvory(bool Postupne) {
    TKrokHistorie krok(QStringLiteral("Smazat výběr"));
    // Also after an error: the cursor back, the dialog closed, the count shown, the data marked and
    // redrawn; holes already removed stay removed.
    auto zaver = [this] {
        Screen->SetCursor(crDefault);
        Prubeh->Close();
        StatusBar->SetPanelText(0, PocetText());
        OznacZmenu();
        PaintBoxPaint();
    };
    try {
        Screen->SetCursor(crHourGlass);
        Prubeh->Zacni(QStringLiteral("Probíhá mazání vybraných otvorů"), 2 * PocetOtvoru);
        if (Postupne) {
            std::int32_t i = 0;
            while (i < PocetOtvoru) {
                ++i;
                if (OtvorVybran[std::size_t(i)] != 0) {
                    OdstranOtvor(i, false);
                    --i;
                }
                Krok(2 * PocetOtvoru, i);
            }
        } else {
            // One pass closes every gap at once; the gauge runs as it would one removal at a time.
            PocetOtvoru = ::SmazVybraneOtvory(TabulkaOtvoru, PocetOtvoru, Krok);
        }
        Souradnice->SetRowCountExact(PocetOtvoru + 1);
        for (std::int32_t i = 1; i <= PocetOtvoru; ++i) {
            ZapisRadek(Souradnice, i, true);
            Prubeh->PrubehBar->SetProgress(PocetOtvoru + i);
            Zpravy();
        }
    } catch (...) {
        zaver();
        throw;
    }
    zaver();
}

// ---------------------------------------------------------------------------------------------
void TDirkomatForm::Posunoutnulovboddovybranhootvoru1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(NejsouData, mtInformation, mbOK);
        return;
    }
    const std::int32_t r = Souradnice->Row();
    if (r < 1 || r > PocetOtvoru) {
        MessageDlg(QStringLiteral("Není vybrán žádný otvor !"), mtError, mbOK);
        return;
    }
    PosunNulovyBodDoOtvoru(r);
}

void TDirkomatForm::PosunNulovyBodDoOtvoru(std::int32_t r) {
    TKrokHistorie krok(QStringLiteral("Posunout nulový bod do vybraného otvoru"));
    const std::int32_t dx = OtvorX[std::size_t(r)], dy = OtvorY[std::size_t(r)];
    OznacZmenu();
    try {
        Prubeh->Zacni(QStringLiteral("Probíhá posun nulové souřadnice"), PocetOtvoru);
        // Far-apart holes may leave the 32-bit range: they stop at its ends rather than wrap round.
        PosunOtvory(TabulkaOtvoru, PocetOtvoru, dx, dy, [this](std::int32_t maximum, std::int32_t i) {
            ZapisRadek(Souradnice, i, false);
            Krok(maximum, i);
        });
        const TRozsahOtvoru rozsah = RozsahSOkrajem(TabulkaOtvoru, PocetOtvoru);
        MinX = rozsah.MinX;
        MinY = rozsah.MinY;
        MaxX = rozsah.MaxX;
        MaxY = rozsah.MaxY;
    } catch (...) {
        Prubeh->Close();
        throw;
    }
    Prubeh->Close();
    MeritkoChange();
}

void TDirkomatForm::PehoditsouadniceXaY1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(NejsouData, mtInformation, mbOK);
        return;
    }
    PrehodSouradniceXaY();
}

void TDirkomatForm::PrehodSouradniceXaY() {
    TKrokHistorie krok(QStringLiteral("Přehodit souřadnice X a Y"));
    try {
        Prubeh->Zacni(QStringLiteral("Probíhá prohození souřadnic X a Y"), PocetOtvoru);
        PrehodXaY(TabulkaOtvoru, PocetOtvoru, [this](std::int32_t maximum, std::int32_t i) {
            ZapisRadek(Souradnice, i, false);
            Krok(maximum, i);
        });
        const TRozsahOtvoru rozsah = PrehozenyRozsah({MinX, MinY, MaxX, MaxY});
        MinX = rozsah.MinX;
        MinY = rozsah.MinY;
        MaxX = rozsah.MaxX;
        MaxY = rozsah.MaxY;
        MeritkoChange();
        OznacZmenu();
    } catch (...) {
        Prubeh->Close();
        throw;
    }
    Prubeh->Close();
}

// ---------------------------------------------------------------------------------------------
void TDirkomatForm::Vodorovn1Click() {
    Prevrat(true);
}

void TDirkomatForm::Svisle1Click() {
    Prevrat(false);
}

void TDirkomatForm::Prevrat(bool OsaY) {
    TKrokHistorie krok(OsaY ? QStringLiteral("Převrátit vodorovně") : QStringLiteral("Převrátit svisle"));
    // The holes map onto their own bounding box: the extents and the scroll ranges stay.
    OznacZmenu();
    const std::int32_t n = PocetOtvoru;
    try {
        Prubeh->Zacni(OsaY ? QStringLiteral("Probíhá převraceni dle osy Y")
                           : QStringLiteral("Probíhá převraceni dle osy X"),
                      3 * n);
        PrevratSloupec(OsaY ? OtvorY : OtvorX, n, Krok);
        for (std::int32_t i = 1; i <= n; ++i) {
            ZapisRadek(Souradnice, i, true);
            Krok(3 * n, 2 * n + i);
        }
    } catch (...) {
        Prubeh->Close();
        throw;
    }
    Prubeh->Close();
    PaintBoxPaint();
}
