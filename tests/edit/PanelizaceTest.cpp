// The panel, the fit onto measured reference holes and the pin holes, run from the menu through
// their dialogs as the user fills them: the table they leave, one undo step that puts back the
// table, the drill list, the grid and the diameters exactly, and a redo that gives the result again.
#include "TestUtil.h"

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Panelizace.h"
#include "Historie.h"
#include "ListBox.h"

#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace {
TDirkomatForm* F() {
    return DirkomatForm;
}

// Four holes, two drills; no three of them on one line. In the file's coordinates (hundredths):
// 1 (100, 200) and 2 (300, 400) of T1, 3 (500, 100) and 4 (700, 900) of T2.
const std::string kDeska = "T1\nX100Y200\nX300Y400\nT2\nX500Y100\nX700Y900\n";

// The table as "X,Y T" in the file's coordinates (Y with the file's sign), hole by hole.
std::vector<QString> Otvory() {
    std::vector<QString> out;
    for (std::size_t i = 1; i <= std::size_t(PocetOtvoru); ++i)
        out.push_back(
            QStringLiteral("%1,%2 T%3").arg(OtvorX[i]).arg(-std::int64_t(OtvorY[i])).arg(OtvorVrtak[i]));
    return out;
}

std::vector<QString> SeznamVrtaku() {
    std::vector<QString> out;
    for (int k = 0; k < F()->SeznamVrtaku->Count(); ++k)
        out.push_back(F()->SeznamVrtaku->Text(k));
    return out;
}

void Napis(TEdit* e, const char* text) {
    e->SetText(QString::fromUtf8(text));
}

struct TPripad {
    const char* nazev;
    std::function<void()> pred; // before the command: a selection, the grid's row
    TMenuItem* TDirkomatForm::*prikaz;
    std::function<void()> behem; // the user in the dialog
    std::vector<int> odpovedi;   // the answers to the questions after the dialog
    QString krok;                // the undo step's name
    std::vector<QString> otvory; // the table afterwards
    std::vector<QString> vrtaky; // the drill list afterwards
};

class PanelizaceTest : public DirkomatTest {};
} // namespace

TEST_F(PanelizaceTest, PrikazTamZpetAZnovu) {
    const std::vector<QString> dvaVrtaky = {QStringLiteral("T 1"), QStringLiteral("T 2")};
    const std::vector<TPripad> pripady = {
        {"panel 2 x 2, step 10 mm",
         {},
         &TDirkomatForm::Panel1,
         [] {
             ASSERT_TRUE(PanelForm);
             // The default step: the board's size (6 x 8 mm) plus 5 mm.
             EXPECT_EQ(PanelForm->KrokX->Text(), QStringLiteral("11.00"));
             EXPECT_EQ(PanelForm->KrokY->Text(), QStringLiteral("13.00"));
             Napis(PanelForm->Radky, "2");
             Napis(PanelForm->Sloupce, "2");
             Napis(PanelForm->KrokX, "10");
             Napis(PanelForm->KrokY, "10,00");
             EXPECT_EQ(PanelForm->Popis->Caption(),
                       QStringLiteral("Deska 6.00 × 8.00 mm, 4 otvorů. Panel bude mít 16 otvorů."));
             EXPECT_TRUE(PanelForm->OK->isEnabled());
         },
         {},
         QStringLiteral("Panel"),
         {"100,200 T1", "300,400 T1", "1100,200 T1", "1300,400 T1", "100,1200 T1", "300,1400 T1",
          "1100,1200 T1", "1300,1400 T1", "500,100 T2", "700,900 T2", "1500,100 T2", "1700,900 T2",
          "500,1100 T2", "700,1900 T2", "1500,1100 T2", "1700,1900 T2"},
         dvaVrtaky},
        {"panel 1 x 2, the second copy turned about the board's centre (400, 500)",
         {},
         &TDirkomatForm::Panel1,
         [] {
             ASSERT_TRUE(PanelForm);
             Napis(PanelForm->Radky, "1");
             PanelForm->Otocit->setChecked(true);
             // Steps left at their default follow the turned copies': the larger size plus 5 mm.
             EXPECT_EQ(PanelForm->KrokX->Text(), QStringLiteral("13.00"));
             EXPECT_EQ(PanelForm->KrokY->Text(), QStringLiteral("13.00"));
         },
         {},
         QStringLiteral("Panel"),
         {"100,200 T1", "300,400 T1", "2000,200 T1", "1800,400 T1", "500,100 T2", "700,900 T2", "2100,600 T2",
          "1300,800 T2"},
         dvaVrtaky},
        {"fit on holes 1 and 4 (from the grid): turned by 90 degrees and moved by (10, 20) mm",
         [] { F()->Souradnice->SetRow(1); },
         &TDirkomatForm::Licovani1,
         [] {
             ASSERT_TRUE(LicovaniForm);
             EXPECT_EQ(LicovaniForm->Otvor[0]->Text(), QStringLiteral("1")) << "the grid's current row";
             EXPECT_EQ(LicovaniForm->Poloha[0]->Caption(), QStringLiteral("X 1.00  Y 2.00"));
             EXPECT_FALSE(LicovaniForm->OK->isEnabled()) << "no measurement yet";
             F()->Souradnice->SetRow(4);
             LicovaniForm->Vzit[1]->Click();
             EXPECT_EQ(LicovaniForm->Otvor[1]->Text(), QStringLiteral("4"));
             Napis(LicovaniForm->MX[0], "8");
             Napis(LicovaniForm->MY[0], "21");
             Napis(LicovaniForm->MX[1], "1,00");
             Napis(LicovaniForm->MY[1], "27.00");
             EXPECT_TRUE(LicovaniForm->OK->isEnabled());
             EXPECT_TRUE(LicovaniForm->Vysledek->Caption().startsWith(
                 QStringLiteral("Posun: X 10.000 mm, Y 20.000 mm\nOtočení: 90.00000°\nMěřítko: 0 ppm")))
                 << LicovaniForm->Vysledek->Caption().toStdString();
         },
         {},
         QStringLiteral("Lícování"),
         {"800,2100 T1", "600,2300 T1", "900,2500 T2", "100,2700 T2"},
         dvaVrtaky},
        {"fit on holes 1, 2 and 3 (selected in the drawing): x' = x + 0.01 y + 5 mm, y' = y - 3 mm",
         [] { OtvorVybran[1] = OtvorVybran[2] = OtvorVybran[3] = 1; },
         &TDirkomatForm::Licovani1,
         [] {
             ASSERT_TRUE(LicovaniForm);
             for (int r = 0; r < 3; ++r)
                 EXPECT_EQ(LicovaniForm->Otvor[std::size_t(r)]->Text(), QString::number(r + 1));
             const char* namereno[3][2] = {{"6.02", "-1"}, {"8.04", "1"}, {"10.01", "-2"}};
             for (std::size_t r = 0; r < 3; ++r) {
                 Napis(LicovaniForm->MX[r], namereno[r][0]);
                 Napis(LicovaniForm->MY[r], namereno[r][1]);
             }
             EXPECT_TRUE(LicovaniForm->Vypocet.Chyba.isEmpty()) << LicovaniForm->Vypocet.Chyba.toStdString();
             EXPECT_TRUE(LicovaniForm->Vypocet.Varovani.isEmpty());
             EXPECT_TRUE(LicovaniForm->Vysledek->Caption().endsWith(
                 QStringLiteral("Zbytkové chyby: 1: 0.000 mm; 2: 0.000 mm; 3: 0.000 mm")))
                 << LicovaniForm->Vysledek->Caption().toStdString();
         },
         {},
         QStringLiteral("Lícování"),
         {"602,-100 T1", "804,100 T1", "1001,-200 T2", "1209,600 T2"},
         dvaVrtaky},
        {"fit scaled by 1 %: the warning answered Yes",
         {},
         &TDirkomatForm::Licovani1,
         [] {
             ASSERT_TRUE(LicovaniForm);
             Napis(LicovaniForm->Otvor[0], "1");
             Napis(LicovaniForm->Otvor[1], "4");
             Napis(LicovaniForm->MX[0], "1.01");
             Napis(LicovaniForm->MY[0], "2.02");
             Napis(LicovaniForm->MX[1], "7.07");
             Napis(LicovaniForm->MY[1], "9.09");
             EXPECT_EQ(LicovaniForm->Vypocet.Varovani.size(), 1);
         },
         {mrYes},
         QStringLiteral("Lícování"),
         {"101,202 T1", "303,404 T1", "505,101 T2", "707,909 T2"},
         dvaVrtaky},
        {"pins on the vertical axis through the centre, 5 mm outside, a new drill T3 of 3 mm",
         {},
         &TDirkomatForm::Koliky1,
         [] {
             ASSERT_TRUE(KolikyForm);
             EXPECT_TRUE(KolikyForm->Svisla->isChecked());
             EXPECT_TRUE(KolikyForm->Stredem->isChecked());
             EXPECT_EQ(KolikyForm->Vrtak->Text(), QStringLiteral("3")) << "the next free drill";
             EXPECT_EQ(KolikyForm->Poloha->Text(), QStringLiteral("4.00"));
             EXPECT_EQ(KolikyForm->Vzdalenost->Text(), QStringLiteral("5"));
         },
         {},
         QStringLiteral("Přidat otvory pro kolíky"),
         {"100,200 T1", "300,400 T1", "500,100 T2", "700,900 T2", "400,-400 T3", "400,1400 T3"},
         {QStringLiteral("T 1"), QStringLiteral("T 2"), QStringLiteral("T 3")}},
        {"pins on the horizontal line Y = 2 mm, 1.5 mm outside, joining the last run of T2",
         {},
         &TDirkomatForm::Koliky1,
         [] {
             ASSERT_TRUE(KolikyForm);
             KolikyForm->Vodorovna->setChecked(true);
             EXPECT_EQ(KolikyForm->Poloha->Text(), QStringLiteral("5.00")) << "the centre's Y";
             KolikyForm->VPoloze->setChecked(true);
             Napis(KolikyForm->Poloha, "2");
             Napis(KolikyForm->Vzdalenost, "1,5");
             Napis(KolikyForm->Vrtak, "2");
             Napis(KolikyForm->Prumer, "");
         },
         {},
         QStringLiteral("Přidat otvory pro kolíky"),
         {"100,200 T1", "300,400 T1", "500,100 T2", "700,900 T2", "-50,200 T2", "850,200 T2"},
         dvaVrtaky},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        if (PocetOtvoru > 0) DialogSeam::PushResult(mrNo); // the previous case's data are not saved
        OtevriText(kDeska);
        // The diameters dialog lists the drills, one with a diameter: undo must keep it.
        DefinicePrumeruVrtakuForm->FormShow();
        DefinicePrumeruVrtakuForm->FormPaint();
        DefinicePrumeruVrtakuForm->Prumery->SetCell(1, 1, QStringLiteral("0.80000"));
        if (p.pred) p.pred();
        const TCelyStav pred = StavDat();
        DialogSeam::Reset();
        DialogSeam::Answer a;
        a.during = p.behem;
        DialogSeam::Push(a);
        for (int o : p.odpovedi)
            DialogSeam::PushResult(o);
        (F()->*p.prikaz)->trigger();

        for (const DialogSeam::Shown& s : DialogSeam::Log())
            if (s.kind == QLatin1String("message")) {
                EXPECT_EQ(s.caption, QStringLiteral("POZOR")) << s.text.toStdString();
            }
        EXPECT_EQ(Otvory(), p.otvory);
        EXPECT_EQ(SeznamVrtaku(), p.vrtaky);
        EXPECT_EQ(F()->Souradnice->RowCount(), PocetOtvoru + 1);
        EXPECT_EQ(F()->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : %1").arg(p.otvory.size()));
        EXPECT_EQ(DataZmenena, 1);
        ASSERT_EQ(Historie.Pozice(), 1u) << "one undo step";
        EXPECT_EQ(F()->Zpet1->text(), QStringLiteral("&Zpět: ") + p.krok);
        const TCelyStav po = StavDat();

        F()->Zpet1Click();
        EXPECT_EQ(StavDat(), pred) << "undo puts everything back";
        F()->Znovu1Click();
        EXPECT_EQ(StavDat(), po) << "redo gives the result again";
        EXPECT_EQ(Otvory(), p.otvory);
    }
}

// The pins' diameter goes into the diameters dialog's row of their new drill, in all three units.
TEST_F(PanelizaceTest, KolikyPrumerVeTabulcePrumeru) {
    OtevriText(kDeska);
    DefinicePrumeruVrtakuForm->FormShow();
    DefinicePrumeruVrtakuForm->FormPaint();
    const TCelyStav pred = StavDat();
    DialogSeam::Answer a;
    a.during = [] { Napis(KolikyForm->Prumer, "3,2"); };
    DialogSeam::Push(a);
    F()->Koliky1->trigger();
    const TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cell(0, 3), QStringLiteral("T 3"));
    EXPECT_EQ(g->Cell(1, 3), QStringLiteral("3.20000"));
    EXPECT_EQ(g->Cell(3, 3), QStringLiteral("0.12598"));
    F()->Zpet1Click();
    EXPECT_EQ(StavDat(), pred) << "the pins' row goes with them";
}

// What the dialogs refuse: a Czech message and nothing changes, no undo step.
TEST_F(PanelizaceTest, OdmitnutiNicNezmeni) {
    struct TOdmitnuti {
        const char* nazev;
        TMenuItem* TDirkomatForm::*prikaz;
        std::function<void()> behem;
        QString zprava;  // the whole message, or
        QString zacatek; // how it begins, where the text is the core's own
        std::string deska = kDeska;
    };
    const std::vector<TOdmitnuti> pripady = {
        {"a panel of 100 x 100 copies of 4 holes",
         &TDirkomatForm::Panel1,
         [] {
             Napis(PanelForm->Radky, "100");
             Napis(PanelForm->Sloupce, "100");
             EXPECT_FALSE(PanelForm->OK->isEnabled());
             EXPECT_TRUE(PanelForm->Popis->Caption().contains(QStringLiteral("40000 otvorů")));
         },
         QStringLiteral("Chyba: Panel 100 × 100 by měl 40000 otvorů, ale lze jich mít nejvýše 30000.\n"
                        "Deska má 4 otvorů, vejde se tedy nejvýše 7500 kopií."),
         {}},
        {"a step that is no number",
         &TDirkomatForm::Panel1,
         [] { Napis(PanelForm->KrokX, "10 mm"); },
         QStringLiteral("Chyba: Krok musí být číslo v milimetrech."),
         {}},
        {"a step of 0 puts the copies of a row on one another",
         &TDirkomatForm::Panel1,
         [] {
             Napis(PanelForm->KrokX, "0");
             EXPECT_FALSE(PanelForm->OK->isEnabled());
             EXPECT_TRUE(PanelForm->Popis->Caption().endsWith(QStringLiteral(
                 "Krok X je 0 mm: kopie v jedné řadě panelu by ležely na sobě. Nic nebylo změněno.")))
                 << PanelForm->Popis->Caption().toStdString();
         },
         QStringLiteral(
             "Chyba: Krok X je 0 mm: kopie v jedné řadě panelu by ležely na sobě. Nic nebylo změněno."),
         {}},
        {"a step that puts a hole of the upper copies on one of the lower",
         &TDirkomatForm::Panel1,
         [] {
             // Hole 1 (1, 2) mm moved by (2, 2) mm is hole 2 (3, 4) mm.
             Napis(PanelForm->KrokX, "2");
             Napis(PanelForm->KrokY, "2");
             EXPECT_FALSE(PanelForm->OK->isEnabled());
         },
         QStringLiteral(
             "Chyba: Kopie panelu by ležely na sobě: otvor kopie v řadě 2, sloupci 2 na X 3.00 mm, Y "
             "4.00 mm by padl na otvor kopie v řadě 1, sloupci 1. Zvětšete krok. Nic nebylo změněno."),
         {}},
        {"a fit on two holes that are one",
         &TDirkomatForm::Licovani1,
         [] {
             for (std::size_t r = 0; r < 2; ++r) {
                 Napis(LicovaniForm->Otvor[r], "2");
                 Napis(LicovaniForm->MX[r], "3");
                 Napis(LicovaniForm->MY[r], "4");
             }
         },
         {},
         QStringLiteral("Chyba: ")},
        {"a fit on a hole that does not exist",
         &TDirkomatForm::Licovani1,
         [] {
             Napis(LicovaniForm->Otvor[0], "9");
             Napis(LicovaniForm->MX[0], "3");
             Napis(LicovaniForm->MY[0], "4");
         },
         QStringLiteral("Chyba: Řádek 1: otvor č. 9 neexistuje."),
         {}},
        {"a fit scaled by 1 %, the warning answered No",
         &TDirkomatForm::Licovani1,
         [] {
             Napis(LicovaniForm->Otvor[0], "1");
             Napis(LicovaniForm->Otvor[1], "4");
             Napis(LicovaniForm->MX[0], "1.01");
             Napis(LicovaniForm->MY[0], "2.02");
             Napis(LicovaniForm->MX[1], "7.07");
             Napis(LicovaniForm->MY[1], "9.09");
         },
         {},
         QStringLiteral("POZOR: ")},
        {"pins with drill 0",
         &TDirkomatForm::Koliky1,
         [] { Napis(KolikyForm->Vrtak, "0"); },
         QStringLiteral("Chyba: Číslo vrtáku musí být od 1 do 255."),
         {}},
        {"pins at no distance",
         &TDirkomatForm::Koliky1,
         [] { Napis(KolikyForm->Vzdalenost, "0"); },
         QStringLiteral("Chyba: Vzdálenost od desky musí být kladné číslo v milimetrech."),
         {}},
        {"a panel past the edge of the range",
         &TDirkomatForm::Panel1,
         [] {
             Napis(PanelForm->Radky, "1");
             Napis(PanelForm->Sloupce, "2");
             Napis(PanelForm->KrokX, "10");
             EXPECT_FALSE(PanelForm->OK->isEnabled());
         },
         QStringLiteral(
             "Chyba: Panel by otvory posunulo mimo rozsah souřadnic vrtačky (±21474836.47 mm). Nic "
             "nebylo změněno."),
         {},
         "T1\nX0Y0\nX2147483000Y0\n"},
        {"a fit that moves a hole past the edge of the range",
         &TDirkomatForm::Licovani1,
         [] {
             Napis(LicovaniForm->Otvor[0], "1");
             Napis(LicovaniForm->MX[0], "10");
             Napis(LicovaniForm->MY[0], "0");
             Napis(LicovaniForm->Otvor[1], "2");
             Napis(LicovaniForm->MX[1], "21474810");
             Napis(LicovaniForm->MY[1], "0");
         },
         QStringLiteral("Chyba: Lícování by otvory posunulo mimo rozsah souřadnic vrtačky (±21474836.47 mm). "
                        "Nic nebylo změněno."),
         {},
         "T1\nX0Y0\nX2147480000Y0\nX2147483000Y0\n"},
    };
    for (const TOdmitnuti& p : pripady) {
        SCOPED_TRACE(p.nazev);
        DialogSeam::Reset();
        OtevriText(p.deska);
        const TCelyStav pred = StavDat();
        DialogSeam::Reset();
        DialogSeam::Answer a;
        a.during = p.behem;
        DialogSeam::Push(a);
        (F()->*p.prikaz)->trigger();
        const std::vector<QString> zpravy = Zpravy();
        ASSERT_EQ(zpravy.size(), 1u);
        if (!p.zprava.isEmpty()) {
            EXPECT_EQ(zpravy[0], p.zprava);
        }
        EXPECT_TRUE(zpravy[0].startsWith(p.zacatek)) << zpravy[0].toStdString();
        EXPECT_EQ(StavDat(), pred);
        EXPECT_FALSE(Historie.LzeZpet());
        EXPECT_EQ(DataZmenena, 0);
    }
}

// Cancelled dialogs and an empty table change nothing either.
TEST_F(PanelizaceTest, StornoABezDat) {
    for (TMenuItem* TDirkomatForm::*prikaz :
         {&TDirkomatForm::Panel1, &TDirkomatForm::Licovani1, &TDirkomatForm::Koliky1}) {
        DialogSeam::Reset();
        (F()->*prikaz)->trigger();
        EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});
    }
    OtevriText(kDeska);
    const TCelyStav pred = StavDat();
    for (TMenuItem* TDirkomatForm::*prikaz :
         {&TDirkomatForm::Panel1, &TDirkomatForm::Licovani1, &TDirkomatForm::Koliky1}) {
        DialogSeam::Reset();
        DialogSeam::PushResult(mrCancel);
        (F()->*prikaz)->trigger();
        EXPECT_TRUE(Zpravy().empty());
        EXPECT_EQ(StavDat(), pred);
        EXPECT_FALSE(Historie.LzeZpet());
    }
}

// Every caption of the three dialogs stands whole in its place, and no two controls overlap.
TEST_F(PanelizaceTest, PopiskyDialoguSeVejdou) {
    OtevriText(kDeska);
    TPanelForm panel;
    TLicovaniForm licovani;
    TKolikyForm koliky;
    // The longest texts: the panel's refusal, the fit's positions at the ends of the range.
    Napis(panel.Radky, "100");
    Napis(panel.Sloupce, "100");
    for (std::size_t r = 0; r < 4; ++r)
        licovani.Poloha[r]->SetCaption(QStringLiteral("X -21474836.48  Y -21474836.48"));
    for (TForm* dialog : std::initializer_list<TForm*>{&panel, &licovani, &koliky}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        const QRect klient = dialog->Client()->rect();
        std::vector<QWidget*> prvky;
        for (QWidget* w : dialog->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden()) prvky.push_back(w);
        ASSERT_GE(prvky.size(), 10u);
        for (QWidget* w : prvky) {
            const QString jmeno =
                w->objectName() + QLatin1Char(' ') +
                (qobject_cast<QLabel*>(w)            ? qobject_cast<QLabel*>(w)->text()
                 : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                     : QString());
            SCOPED_TRACE(jmeno.toStdString());
            EXPECT_TRUE(klient.contains(w->geometry())) << "inside the dialog";
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (l->wordWrap()) {
                    EXPECT_LE(l->heightForWidth(l->width()), l->height());
                } else {
                    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width());
                }
            } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                // The style's minimum width is no matter; the text with the button's margins is.
                EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 12,
                          b->width());
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_LE(b->sizeHint().width(), b->width());
            }
            for (QWidget* jiny : prvky) {
                if (jiny != w) {
                    EXPECT_FALSE(w->geometry().intersects(jiny->geometry()))
                        << jiny->objectName().toStdString();
                }
            }
        }
        dialog->hide();
    }
}
