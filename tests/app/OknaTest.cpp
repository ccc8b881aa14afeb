// The start state: the eight windows, the main window's grid, menu, toolbar and status bar, and
// the names and texts they give to assistive technology.
#include "Dirkomat_Analiza.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_Prubeh.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "Dirkomat_ZmenaBarvy.h"
#include "Dirkomat_about.h"
#include "TestUtil.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <map>

namespace {
// The items of a menu: captions, "-" for a separator, a shortcut after a tab.
QStringList Polozky(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << QStringLiteral("-");
            continue;
        }
        QString s = a->text();
        if (!a->shortcut().isEmpty()) s += QLatin1Char('\t') + a->shortcut().toString();
        out << s;
    }
    return out;
}
} // namespace

TEST_F(DirkomatTest, EightWindowsOnlyTheMainOneVisible) {
    const struct {
        TForm* okno;
        QString titulek;
        QSize klient; // empty: left to the window's own issue
    } okna[] = {
        {DirkomatForm, QStringLiteral("Zobrazení dat pro vrtačku KR7400"), QSize(630, 430)},
        {Prubeh, QStringLiteral("Průběh"), QSize(269, 66)},
        // Sized below: its value column widens it by what 13 characters need in the font.
        {AnalizaDatForm, QStringLiteral("Analíza dat"), QSize()},
        {AboutForm, QStringLiteral("O aplikaci"), QSize(365, 224)},
        {ZmenaBarvyForm, QStringLiteral("Změna barev vrtáků pro zobrazení"), QSize(218, 141)},
        {DefinicePrumeruVrtakuForm, QStringLiteral("Definování průměru vrtáků"), QSize(313, 207)},
        {KontrolaPrekryvuForm, QStringLiteral("Kontrola překryvu otvorů"), QSize(289, 68)},
        {VysledekPrekryvuForm, QStringLiteral("Výsledky kontroly překryvu vrtáků"), QSize()},
    };
    for (const auto& o : okna) {
        SCOPED_TRACE(o.titulek.toStdString());
        ASSERT_NE(o.okno, nullptr);
        EXPECT_EQ(o.okno->Caption(), o.titulek);
        EXPECT_TRUE(o.okno->isWindow());
        EXPECT_EQ(o.okno->Visible(), o.okno == DirkomatForm);
        if (!o.klient.isEmpty()) {
            EXPECT_EQ(o.okno->Client()->size(), o.klient);
        }
    }
    EXPECT_EQ(AnalizaDatForm->Client()->height(), 263);
    EXPECT_GE(AnalizaDatForm->Client()->width(), 474);
    // The progress dialog has no title-bar buttons.
    EXPECT_FALSE(Prubeh->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Prubeh->windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST_F(DirkomatTest, MainWindowLayoutAndGrid) {
    TDirkomatForm* f = DirkomatForm;
    TStringGrid* g = f->Souradnice;
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 0);
    EXPECT_EQ(g->DefaultRowHeight(), 15);
    const QString nadpisy[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Vr.")};
    const int sirky[] = {35, 35, 20};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g->Cell(c, 0), nadpisy[c]);
        EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), nadpisy[c]);
        EXPECT_EQ(g->ColWidth(c), sirky[c]);
        EXPECT_EQ(g->columnWidth(c), sirky[c]);
        EXPECT_EQ(g->Cell(c, 1), QString());
    }
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
    // Places on the client area at the start size.
    EXPECT_EQ(g->geometry(), QRect(4, 32, 113, 201));
    EXPECT_EQ(f->SeznamVrtaku->geometry(), QRect(4, 240, 69, 165));
    EXPECT_EQ(f->Meritko->geometry(), QRect(80, 240, 37, 145));
    EXPECT_EQ(f->PaintBox->geometry(), QRect(122, 34, 485, 353));
    EXPECT_EQ(f->ScrollBarX->geometry(), QRect(124, 392, 489, 16));
    EXPECT_EQ(f->ScrollBarY->geometry(), QRect(612, 36, 16, 357));
    EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:100"));
    EXPECT_EQ(f->Meritko->Position(), 100);
    EXPECT_EQ(f->SeznamVrtaku->toolTip(), QStringLiteral("Výběr zobrazených vrtáků"));
    EXPECT_TRUE(f->acceptDrops());
    EXPECT_TRUE(f->BlikaniBodu->Interval() == 500);
    // Three status panels of 150 pixels, all empty at start.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f->StatusBar->Panel(i)->width(), 150);
        EXPECT_EQ(f->StatusBar->PanelText(i), QString());
    }
    // The dialogs' filters.
    EXPECT_EQ(f->OpenDialog.Filter,
              QStringLiteral("Soubory pro vrtačku (*.mer)|*.mer|Všechny soubory (*.*)|*.*"));
    EXPECT_EQ(f->OpenDialog1.Filter,
              QStringLiteral("Soubor průměru vrtáků (*.dri)|*.dri|Všechny soubory (*.*)|*.*"));
}

TEST_F(DirkomatTest, MenusWithAccessKeysShortcutsAndRadioGroups) {
    TDirkomatForm* f = DirkomatForm;
    QStringList hlavni;
    std::vector<QStringList> polozky;
    for (QAction* a : f->Menu()->actions()) {
        hlavni << a->text();
        polozky.push_back(Polozky(a->menu()));
    }
    EXPECT_EQ(hlavni,
              (QStringList{"&Soubor", "&Zobrazení", "&Výběr", "&Úpravy", "Vr&táky", "&Data", "&Pomoc"}));
    ASSERT_EQ(polozky.size(), 7u);
    EXPECT_EQ(polozky[0],
              (QStringList{"&Otevři\tCtrl+O", "Načti průměry vrtáků", "&Importuj Excellon…\tCtrl+E",
                           "&Připojit Excellon…", "&Nastavení importu…", "Po&dklad Gerber…", "-",
                           "&Ulož\tCtrl+S", "Ulož j&ako…", "Ulož průměry vrtáků…", "-",
                           "Exportovat o&brázek…", "&Exportovat Excellon…", "Exportovat &G-kód…", "-",
                           "&Zavřít soubor", "-", "&Konec\tAlt+X"}));
    // "&Nulový bod myší" is our own item for the zero-point mouse tool.
    EXPECT_EQ(polozky[1],
              (QStringList{"&Měřítko\tCtrl+M", "&Zvětšit", "&Nulový bod myší", "Změři&t", "Zm&enšit",
                           "Zobrazit celou vrtačku", "Nalezení a zobrazení vybraného otvoru", "-",
                           "Zobrazovat pouze středy otvorů - kříž", "Zobrazovat celé otvory - prázdný kruh",
                           "Zobrazovat celé otvory - šrafovaný kruh", "Zobrazovat celé otvory - plný ktuh",
                           "-", "Zobrazit &dráhu pojezdu", "Pohled ze&spodu", "&Vrstvy podkladu Gerber", "-",
                           "Údaje v m&ilimetrech", "Údaje v &palcích"}));
    EXPECT_EQ(polozky[2], (QStringList{"&Nový", "&Přidat", "&Odebrat", "Inv&ertovat", "-", "&Vybrat vše",
                                       "&Zrušit výběr", "&Invertovat vše\tCtrl+I"}));
    // "&Úpravy" is our own menu for undo and redo and the hole edits and transforms.
    EXPECT_EQ(
        polozky[3],
        (QStringList{"&Zpět\tCtrl+Z", "Z&novu\tCtrl+Y", "-", "Smazat &otvor\tDel", "Smazat &výběr\tShift+Del",
                     "-", "&Posunout nulový bod do vybraného otvoru", "Přehodit souřadnice &X a Y",
                     "P&řevrátit", "-", "P&anel…", "&Lícování…", "Přidat otvory pro &kolíky…"}));
    // The drill rack's three commands follow the drill list edits.
    EXPECT_EQ(polozky[4], (QStringList{"&Definovat průměry vrtáků", "Změ&na barvy vrtáku pro zobrazení", "-",
                                       "Smazat nepo&užité vrtáky", "Smazat &vrták", "-", "&Zásobník vrtáků…",
                                       "&Přiřadit vrtáky ze zásobníku", "Zap&sat vyvrtanou práci"}));
    EXPECT_EQ(polozky[5], (QStringList{"&Analizovat", "&Kontorla překryvu vrtáků", "Kontrola proti &mědi…",
                                       "-", "&Setřídit otvory dle vrtáků", "&Nejkratší pojezd",
                                       "&Zkrátit pojezd", "-", "Parametry &vrtačky…", "Parametry &G-kódu…"}));
    EXPECT_EQ(polozky[6], (QStringList{"O &aplikaci"}));
    EXPECT_EQ(f->Otevi1->statusTip(), QStringLiteral("Otevře soubor vrtačky"));

    // Two radio groups, each with its first item checked.
    const std::vector<std::vector<TMenuItem*>> skupiny = {
        {f->Zobrazovatpouzestedyotvor1, f->Zobrazovatcelotvory1, f->Zobrazovatcelotvoryrafovankruh1,
         f->Zobrazovatcelotvoryplnktuh1},
        {f->NovyVyberMenu, f->PridatMenu, f->OdebratMenu, f->InvertovatMenu}};
    for (const auto& skupina : skupiny) {
        QActionGroup* g = skupina[0]->actionGroup();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isExclusive());
        EXPECT_EQ(g->actions().size(), 4);
        for (std::size_t i = 0; i < skupina.size(); ++i) {
            EXPECT_EQ(skupina[i]->actionGroup(), g);
            EXPECT_EQ(skupina[i]->Checked(), i == 0) << skupina[i]->text().toStdString();
        }
    }
    EXPECT_NE(skupiny[0][0]->actionGroup(), skupiny[1][0]->actionGroup());
    // No other item is checked at start.
    for (QAction* a : f->Menu()->actions())
        for (QAction* p : a->menu()->actions())
            if (p->actionGroup() == nullptr) {
                EXPECT_FALSE(p->isChecked()) << p->text().toStdString();
            }
}

TEST_F(DirkomatTest, ToolbarButtonsHintsAndKinds) {
    TDirkomatForm* f = DirkomatForm;
    // Left to right: buttons by name, gaps by their width.
    QStringList poradi;
    for (QAction* a : f->ToolBar1->actions()) {
        QWidget* w = f->ToolBar1->widgetForAction(a);
        ASSERT_NE(w, nullptr);
        poradi << (dynamic_cast<TToolButton*>(w) ? w->objectName() : QString::number(w->width()));
    }
    // NulovyBod, beside the zoom tool, is our own button for the zero-point mouse tool; so are the
    // undo and redo buttons and DrahaPojezdu, the toggle of the travel path.
    EXPECT_EQ(poradi, (QStringList{"4",
                                   "Otevri",
                                   "ToolButton8",
                                   "16",
                                   "ZpetTlacitko",
                                   "ZnovuTlacitko",
                                   "16",
                                   "Zvetsit",
                                   "NulovyBod",
                                   "Zmerit",
                                   "Zmensit",
                                   "LupaVse",
                                   "NajdiOtvor",
                                   "DrahaPojezdu",
                                   "16",
                                   "NovyVyber",
                                   "PridatVyber",
                                   "OdebratVyber",
                                   "InverzeVyber",
                                   "5",
                                   "VyberVse",
                                   "ZrusitVyber",
                                   "InverzeVyberuVse"}));
    const struct {
        TToolButton* b;
        QString napoveda;
        bool prepinac;
    } tlacitka[] = {
        {f->Otevri, QStringLiteral("Otevřít soubor"), false},
        {f->ToolButton8, QString(), false},
        {f->ZpetTlacitko, QStringLiteral("Zpět"), false},
        {f->ZnovuTlacitko, QStringLiteral("Znovu"), false},
        {f->Zvetsit, QStringLiteral("Zvětšení"), true},
        {f->Zmensit, QStringLiteral("Zmenšení"), false},
        {f->LupaVse, QString(), false},
        {f->NajdiOtvor, QStringLiteral("Zobrazi vybrany otvor"), false},
        {f->DrahaPojezdu, QStringLiteral("Zobrazit dráhu pojezdu"), true},
        {f->NovyVyber, QStringLiteral("Nový výběr"), true},
        {f->PridatVyber, QStringLiteral("Přidat k výběru"), true},
        {f->OdebratVyber, QStringLiteral("Odstranit z výběru"), true},
        {f->InverzeVyber, QStringLiteral("UInvertovat výběr"), true},
        {f->VyberVse, QString(), false},
        {f->ZrusitVyber, QString(), false},
        {f->InverzeVyberuVse, QString(), false},
    };
    for (const auto& t : tlacitka) {
        SCOPED_TRACE(t.b->objectName().toStdString());
        EXPECT_EQ(t.b->toolTip(), t.napoveda);
        EXPECT_EQ(t.b->isCheckable(), t.prepinac);
        EXPECT_EQ(t.b->Down(), t.b == f->NovyVyber);
        // Every button has a name for assistive technology, also those without a hint.
        EXPECT_FALSE(t.b->accessibleName().isEmpty());
    }
    // The four selection buttons release one another; the zoom toggle is on its own.
    f->Zvetsit->SetDown(true);
    f->OdebratVyber->SetDown(true);
    EXPECT_FALSE(f->NovyVyber->Down());
    EXPECT_TRUE(f->OdebratVyber->Down());
    EXPECT_TRUE(f->Zvetsit->Down());
    f->NovyVyber->SetDown(true);
    EXPECT_FALSE(f->OdebratVyber->Down());
    EXPECT_TRUE(f->Zvetsit->Down());
    f->Zvetsit->SetDown(false);
}

TEST_F(DirkomatTest, AssistiveTechnologyReadsNamesAndTexts) {
    TDirkomatForm* f = DirkomatForm;
    OtevriText("T1\nX1000Y2000\nX-5Y7\n");
    f->OznacZmenu();
    // The status panels are labels: their texts are what a screen reader reads.
    const QString texty[] = {QStringLiteral("Počet otvorů : 2"), QString(),
                             QStringLiteral("Data byla změněna")};
    for (int i : {0, 2}) {
        QLabel* panel = f->StatusBar->Panel(i);
        EXPECT_EQ(panel->text(), texty[i]);
        EXPECT_EQ(panel->accessibleDescription(), texty[i]);
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(panel);
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->text(QAccessible::Name), texty[i]);
    }
    // The grid gives its cells through its model; the drill list its items.
    f->Souradnice->Sync();
    const QAbstractItemModel* m = f->Souradnice->model();
    EXPECT_EQ(m->rowCount(), 2);
    // A cell is read as it is shown: the Y with the file's sign.
    EXPECT_EQ(m->data(m->index(0, 1), Qt::AccessibleTextRole).toString(), QStringLiteral("2000"));
    EXPECT_EQ(m->data(m->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("-5"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Vr."));
    EXPECT_EQ(f->SeznamVrtaku->item(0)->text(), QStringLiteral("T 1"));
    // Windows and controls have names.
    for (QWidget* w : std::initializer_list<QWidget*>{f, f->Souradnice, f->SeznamVrtaku, f->PaintBox,
                                                      f->Meritko, Prubeh, AboutForm, Prubeh->PrubehBar}) {
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(ai, nullptr);
        EXPECT_FALSE(ai->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
    }
}

namespace {
// The controls of a window a user meets: not the inner parts of a control (the scroll bars of a
// grid, the extension button of a toolbar).
std::vector<QWidget*> Ovladace(QWidget* okno) {
    std::vector<QWidget*> out;
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        bool vnitrni = w->objectName().startsWith(QLatin1String("qt_"));
        for (QWidget* p = w->parentWidget(); p && p != okno && !vnitrni; p = p->parentWidget())
            vnitrni = qobject_cast<QAbstractScrollArea*>(p) != nullptr || p->objectName().startsWith("qt_");
        if (vnitrni) continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
            qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) || dynamic_cast<TGauge*>(w) ||
            dynamic_cast<TPaintBox*>(w))
            out.push_back(w);
    }
    return out;
}
} // namespace

TEST_F(DirkomatTest, ScreenReaderSeesWindowsWithTheirCaptionsAndNamedControls) {
    TDirkomatForm* f = DirkomatForm;
    QAccessibleInterface* okno = QAccessible::queryAccessibleInterface(f);
    ASSERT_NE(okno, nullptr);
    EXPECT_EQ(okno->role(), QAccessible::Window);
    EXPECT_EQ(okno->text(QAccessible::Name), QStringLiteral("Zobrazení dat pro vrtačku KR7400"));

    // After a load the name carries the file's path, as the caption does.
    const QString path = Soubor(QStringLiteral("deska.mer"), "T1\nX1000Y2000\nX-5Y7\n");
    Otevri(path);
    EXPECT_EQ(okno->text(QAccessible::Name), QStringLiteral("Zobrazení dat pro vrtačku KR7400 - ") + path);

    // Every dialog is a dialog named by its caption.
    for (TForm* d : std::initializer_list<TForm*>{Prubeh, AnalizaDatForm, AboutForm, ZmenaBarvyForm,
                                                  DefinicePrumeruVrtakuForm, KontrolaPrekryvuForm,
                                                  VysledekPrekryvuForm}) {
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(d);
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->role(), QAccessible::Dialog) << d->Caption().toStdString();
        EXPECT_EQ(ai->text(QAccessible::Name), d->Caption());
    }

    // The grid's cells are read as shown: Y with the file's sign.
    f->Souradnice->Sync();
    QAccessibleInterface* mrizka = QAccessible::queryAccessibleInterface(f->Souradnice);
    ASSERT_NE(mrizka, nullptr);
    ASSERT_NE(mrizka->tableInterface(), nullptr);
    const struct {
        int radek, sloupec;
        const char* text;
    } bunky[] = {{0, 0, "1000"}, {0, 1, "2000"}, {1, 0, "-5"}, {1, 1, "7"}, {1, 2, "1"}};
    for (const auto& b : bunky) {
        QAccessibleInterface* bunka = mrizka->tableInterface()->cellAt(b.radek, b.sloupec);
        ASSERT_NE(bunka, nullptr);
        EXPECT_EQ(bunka->text(QAccessible::Name), QString::fromUtf8(b.text)) << b.radek << "," << b.sloupec;
    }

    // The drawing says what it shows, and follows the scale.
    QAccessibleInterface* vykres = QAccessible::queryAccessibleInterface(f->PaintBox);
    EXPECT_EQ(vykres->text(QAccessible::Name), QStringLiteral("Výkres otvorů"));
    EXPECT_EQ(vykres->text(QAccessible::Description),
              QStringLiteral("Výkres otvorů, 2 otvory, měřítko 1:100"));
    f->Meritko->SetPosition(20);
    EXPECT_EQ(vykres->text(QAccessible::Description),
              QStringLiteral("Výkres otvorů, 2 otvory, měřítko 1:20"));

    // Every button, grid, list, track bar, scroll bar, gauge and edit box of every window has a name.
    for (TForm* w :
         std::initializer_list<TForm*>{f, Prubeh, AnalizaDatForm, AboutForm, ZmenaBarvyForm,
                                       DefinicePrumeruVrtakuForm, KontrolaPrekryvuForm, VysledekPrekryvuForm})
        for (QWidget* o : Ovladace(w)) {
            QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(o);
            ASSERT_NE(ai, nullptr);
            EXPECT_FALSE(ai->text(QAccessible::Name).isEmpty())
                << w->Caption().toStdString() << ": " << o->metaObject()->className() << " "
                << o->objectName().toStdString();
        }
}

namespace {
// The letter a caption marks with "&" (lower case), or a null character when it marks none.
QChar Klavesa(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// The captions among `texty` that mark a letter another one marks too.
QStringList Stret(const QStringList& texty) {
    std::map<QChar, QStringList> podle;
    for (const QString& t : texty)
        if (!Klavesa(t).isNull()) podle[Klavesa(t)] << t;
    QStringList out;
    for (const auto& [k, t] : podle)
        if (t.size() > 1) out << t.join(QStringLiteral(" / "));
    return out;
}

void OverMenu(QMenu* menu) {
    QStringList texty;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        texty << a->text();
        if (a->menu()) OverMenu(a->menu());
    }
    EXPECT_EQ(Stret(texty), QStringList()) << menu->title().toStdString();
}
} // namespace

// No two items of one menu, no two menus of the bar and no two controls of one window share an
// access key: Alt with the letter always reaches one thing.
TEST_F(DirkomatTest, AccessKeysDifferAmongSiblings) {
    QMenuBar* bar = DirkomatForm->Menu();
    QStringList menu;
    for (QAction* a : bar->actions()) {
        menu << a->text();
        if (a->menu()) OverMenu(a->menu());
    }
    EXPECT_EQ(Stret(menu), QStringList());
    int oken = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* okno = dynamic_cast<TForm*>(w);
        if (!okno || okno == DirkomatForm) continue;
        ++oken;
        // A page of a tab widget is reached only while it is shown: its controls meet the
        // window's own and the page titles, not those of the other pages.
        std::map<QWidget*, QStringList> stranky;
        QStringList okenni;
        for (QTabWidget* t : okno->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) {
                okenni << t->tabText(i);
                stranky[t->widget(i)];
            }
        auto pridej = [&](QWidget* w, const QString& text) {
            for (QWidget* p = w->parentWidget(); p && p != okno; p = p->parentWidget())
                if (stranky.count(p)) {
                    stranky[p] << text;
                    return;
                }
            okenni << text;
        };
        for (QAbstractButton* b : okno->findChildren<QAbstractButton*>())
            pridej(b, b->text());
        for (QLabel* l : okno->findChildren<QLabel*>())
            if (l->buddy()) pridej(l, l->text());
        EXPECT_EQ(Stret(okenni), QStringList()) << okno->Caption().toStdString();
        for (const auto& [stranka, texty] : stranky)
            EXPECT_EQ(Stret(okenni + texty), QStringList()) << okno->Caption().toStdString();
    }
    EXPECT_GE(oken, 8);
}

// A taller window gives its height to the grid and the drill list in halves; the window cannot be
// made so small that the status bar covers the list or the tool bar hides buttons.
TEST_F(DirkomatTest, LeftColumnGrowsAndTheWindowHasAMinimum) {
    TDirkomatForm* f = DirkomatForm;
    f->resize(f->width(), f->height() + 201);
    ASSERT_EQ(f->Client()->height(), 631);
    EXPECT_EQ(f->Souradnice->geometry(), QRect(4, 32, 113, 201 + 100));
    EXPECT_EQ(f->SeznamVrtaku->geometry(), QRect(4, 240 + 100, 69, 165 + 101));
    EXPECT_EQ(f->Meritko->geometry(), QRect(80, 240 + 100, 37, 145 + 101));
    EXPECT_EQ(f->LupaLabel->geometry(), QRect(80, 392 + 201, 37, 13));
    // The drill list ends above the status bar.
    EXPECT_LE(f->SeznamVrtaku->geometry().bottom(), f->StatusBar->geometry().top());
    f->resize(300, 200);
    EXPECT_GE(f->Client()->width(), 500);
    EXPECT_GE(f->Client()->height(), 430);
    EXPECT_LE(f->SeznamVrtaku->geometry().bottom(), f->StatusBar->geometry().top());
    f->SetClientSize(630, 430);
    EXPECT_EQ(f->Souradnice->geometry(), QRect(4, 32, 113, 201));
    EXPECT_EQ(f->SeznamVrtaku->geometry(), QRect(4, 240, 69, 165));
}

// Qt's own dialogs and file errors speak Czech, as the program does.
TEST_F(DirkomatTest, QtsOwnTextsAreCzech) {
    struct Pripad {
        const char* kontext;
        const char* anglicky;
    };
    for (const Pripad& p :
         {Pripad{"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given."},
          Pripad{"QFileDialog", "&Open"}, Pripad{"QColorDialog", "&Basic colors"},
          Pripad{"QPlatformTheme", "Cancel"}}) {
        SCOPED_TRACE(p.anglicky);
        const QString text = QCoreApplication::translate(p.kontext, p.anglicky);
        EXPECT_NE(text, QString::fromUtf8(p.anglicky));
        EXPECT_FALSE(text.isEmpty());
    }
}
