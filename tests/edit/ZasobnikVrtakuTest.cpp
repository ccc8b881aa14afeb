// The drill rack in the windows: the rack dialog (editing, checking, settings, file), the assignment
// table with its marked drills and selection button, and the command on a real board with its
// notice and its one undo step.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_PrirazeniVrtaku.h"
#include "Dirkomat_ZasobnikVrtaku.h"
#include "Historie.h"
#include "TestUtil.h"

#include <QFile>

namespace {
class ZasobnikVrtaku : public DirkomatTest {
protected:
    void SetUp() override {
        DirkomatTest::SetUp();
        ZasobnikVrtakuForm->Zasobnik.clear();
        ZasobnikVrtakuForm->Pravidlo = {};
    }
    // The example board with its diameters and the shop's six-bit rack.
    void Priklad() {
        Otevri(Example(QStringLiteral("zasobnik.mer")));
        ASSERT_EQ(NactiZasobnik(Example(QStringLiteral("zasobnik.txt")), ZasobnikVrtakuForm->Zasobnik),
                  QString());
        DialogSeam::Reset();
    }
};

// The diameters dialog's rows for the drill list, under their headings, as showing it gives them.
void UkazPrumery() {
    DefinicePrumeruVrtakuForm->FormShow();
    DefinicePrumeruVrtakuForm->Timer1->SetEnabled(false);
    DefinicePrumeruVrtakuForm->FormPaint();
}

std::vector<QString> Sloupec(const TStringGrid* g, int c) {
    std::vector<QString> out;
    for (int r = 1; r < g->RowCount(); ++r)
        out.push_back(g->Cell(c, r));
    return out;
}

} // namespace

TEST_F(ZasobnikVrtaku, MenuItemsInTheDrillsMenu) {
    TDirkomatForm* f = DirkomatForm;
    EXPECT_EQ(f->Zsobnkvrtk1->text(), QStringLiteral("&Zásobník vrtáků…"));
    EXPECT_EQ(f->Piaditvrtkyzezsobnku1->text(), QStringLiteral("&Přiřadit vrtáky ze zásobníku"));
    bool nalezeno = false;
    for (QAction* a : f->Menu()->actions())
        if (a->text() == QStringLiteral("Vr&táky")) {
            const auto polozky = a->menu()->actions();
            nalezeno = polozky.contains(f->Zsobnkvrtk1) && polozky.contains(f->Piaditvrtkyzezsobnku1);
        }
    EXPECT_TRUE(nalezeno);
}

TEST_F(ZasobnikVrtaku, RackDialogTakesTheTableAndKeepsItInTheSettings) {
    TZasobnikVrtakuForm* d = ZasobnikVrtakuForm;
    DialogSeam::Push({mrCancel, {}, [d] {
                          d->PridatClick();
                          d->Vrtaky->SetCell(0, 1, QStringLiteral("0,8"));
                          d->Vrtaky->SetCell(1, 1, QStringLiteral("3"));
                          d->Vrtaky->SetCell(2, 1, QStringLiteral("tvrdokov"));
                          d->PridatClick();
                          d->Vrtaky->SetCell(0, 2, QStringLiteral("0.6"));
                          d->PridatClick(); // a row left empty is no bit
                          d->Pridavek->SetText(QStringLiteral("0,05"));
                          d->BitBtn1->Click();
                      }});
    DirkomatForm->Zsobnkvrtk1->Click();
    const TZasobnik ocekavany{{0.8, 3, QStringLiteral("tvrdokov")}, {0.6, -1, {}}};
    EXPECT_EQ(d->Zasobnik, ocekavany);
    EXPECT_EQ(d->Pravidlo, (TPravidloPrirazeni{0.05, 0.05, 0.1}));
    EXPECT_TRUE(Zpravy().empty());

    // What the next run starts with.
    d->Zasobnik.clear();
    d->Pravidlo = {};
    d->NactiNastaveni();
    EXPECT_EQ(d->Zasobnik, ocekavany);
    EXPECT_EQ(d->Pravidlo.PridavekMm, 0.05);
}

TEST_F(ZasobnikVrtaku, RackDialogRemovesAndSortsRows) {
    TZasobnikVrtakuForm* d = ZasobnikVrtakuForm;
    d->Zasobnik = {{1.2, -1, {}}, {0.6, 4, QStringLiteral("a")}, {3.2, -1, {}}, {0.8, -1, {}}};
    DialogSeam::Push({mrCancel, {}, [d] {
                          d->Vrtaky->SetRow(3);
                          d->OdebratClick();
                          d->Pridavek->SetText(QStringLiteral("0,02"));
                          d->SeraditClick();
                          // The boxes keep what was typed.
                          EXPECT_EQ(d->Pridavek->Text(), QStringLiteral("0,02"));
                          d->BitBtn1->Click();
                      }});
    d->Uprav();
    EXPECT_EQ(d->Zasobnik, (TZasobnik{{0.6, 4, QStringLiteral("a")}, {0.8, -1, {}}, {1.2, -1, {}}}));
    EXPECT_EQ(d->Pravidlo.PridavekMm, 0.02);

    // The last row removed leaves one empty row, and an empty rack.
    d->Zasobnik = {{1.0, -1, {}}};
    DialogSeam::Push({mrCancel, {}, [d] {
                          d->Vrtaky->SetRow(1);
                          d->OdebratClick();
                          EXPECT_EQ(d->Vrtaky->RowCount(), 2);
                          d->BitBtn1->Click();
                      }});
    d->Uprav();
    EXPECT_TRUE(d->Zasobnik.empty());
}

TEST_F(ZasobnikVrtaku, RackDialogRefusesABadRowAndLosesNothing) {
    TZasobnikVrtakuForm* d = ZasobnikVrtakuForm;
    d->Zasobnik = {{1.0, 2, {}}};
    const struct {
        int col, row;
        const char16_t* text;
        const char16_t* zprava;
    } pripady[] = {
        {0, 1, u"1,x", u"Chyba: Řádek 1: průměr vrtáku „1,x“ není kladné číslo v milimetrech."},
        {1, 1, u"0", u"Chyba: Řádek 1: pozice vrtáku 0 je mimo rozsah 1 až 255."},
        {1, 2, u"2", u"Chyba: Řádek 2: pozice 2 už patří vrtáku 1 mm z řádku 1."},
    };
    for (const auto& p : pripady) {
        DialogSeam::Reset();
        DialogSeam::Push({mrCancel, {}, [&] {
                              d->PridatClick();
                              d->Vrtaky->SetCell(0, 2, QStringLiteral("0.9"));
                              d->Vrtaky->SetCell(p.col, p.row, QString::fromUtf16(p.text));
                              d->BitBtn1->Click();
                          }});
        DirkomatForm->Zsobnkvrtk1Click();
        ASSERT_EQ(Zpravy().size(), 1u);
        EXPECT_EQ(Zpravy()[0], QString::fromUtf16(p.zprava));
        EXPECT_EQ(d->Zasobnik, (TZasobnik{{1.0, 2, {}}}));
    }
    // The rule's boxes are checked too.
    DialogSeam::Reset();
    DialogSeam::Push({mrCancel, {}, [d] {
                          d->TolerancePlus->SetText(QStringLiteral("-0.1"));
                          d->BitBtn1->Click();
                      }});
    DirkomatForm->Zsobnkvrtk1Click();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_EQ(Zpravy()[0], QStringLiteral("Chyba: Tolerance nahoru musí být nezáporné číslo v milimetrech."));
}

TEST_F(ZasobnikVrtaku, RackFileLoadedAndSavedFromTheDialog) {
    TZasobnikVrtakuForm* d = ZasobnikVrtakuForm;
    const QString spatny = Soubor(QStringLiteral("spatny.txt"), "0.8 1\n0.9 x1\n1..0\n");
    const QString ulozeny = m_dir.filePath(QStringLiteral("ulozeny.txt"));
    DialogSeam::Push({mrOk, {}, [&] {
                          DialogSeam::PushFile(spatny);
                          d->NacistClick();
                          // The table as it was.
                          EXPECT_EQ(Sloupec(d->Vrtaky, 0), (std::vector<QString>{QString()}));
                          DialogSeam::PushFile(Example(QStringLiteral("zasobnik.txt")));
                          d->NacistClick();
                          DialogSeam::PushFile(ulozeny);
                          d->UlozitClick();
                      }});
    d->Uprav();
    const auto zpravy = Zpravy();
    ASSERT_EQ(zpravy.size(), 1u);
    EXPECT_EQ(zpravy[0], QStringLiteral("Chyba: Soubor zásobníku vrtáků „spatny.txt“ nelze načíst.\nŘádek 3: "
                                        "průměr vrtáku „1..0“ není kladné číslo v milimetrech."));
    ASSERT_EQ(d->Zasobnik.size(), 6u);
    EXPECT_EQ(d->Zasobnik[2], (TBitZasobniku{0.4, 3, QStringLiteral("prokovy")}));
    TZasobnik zpet;
    ASSERT_EQ(NactiZasobnik(ulozeny, zpet), QString());
    EXPECT_EQ(zpet, d->Zasobnik);
}

TEST_F(ZasobnikVrtaku, FourteenSizesOntoSixBitsAndBackByUndo) {
    Priklad();
    TDirkomatForm* f = DirkomatForm;
    ASSERT_EQ(PocetVrtaku, 17);
    const TCelyStav pred = StavDat();
    const int n = PocetOtvoru;

    // The table as the dialog shows it.
    std::vector<QString> bity;
    DialogSeam::Push({mrOk, {}, [&] { bity = Sloupec(PrirazeniVrtakuForm->Prirazeni, 2); }});
    f->Piaditvrtkyzezsobnku1->Click();
    EXPECT_EQ(bity, (std::vector<QString>{QStringLiteral("0.4 mm → T 3"), QStringLiteral("0.4 mm → T 3"),
                                          QStringLiteral("0.4 mm → T 3"), QStringLiteral("0.7 mm → T 4"),
                                          QStringLiteral("0.7 mm → T 4"), QStringLiteral("0.8 mm → T 1"),
                                          QStringLiteral("0.8 mm → T 1"), QStringLiteral("0.8 mm → T 1"),
                                          QStringLiteral("0.8 mm → T 1"), QStringLiteral("1 mm → T 2"),
                                          QStringLiteral("1 mm → T 2"), QStringLiteral("1 mm → T 2"),
                                          QStringLiteral("1.2 mm → T 5"), QStringLiteral("3.2 mm → T 6")}));

    // Runs from the smallest bit to the largest, numbered by slot; the diameters are the bits'.
    EXPECT_EQ(PocetOtvoru, n);
    std::vector<QString> seznam;
    for (int k = 0; k < f->SeznamVrtaku->Count(); ++k)
        seznam.push_back(f->SeznamVrtaku->Text(k));
    EXPECT_EQ(seznam,
              (std::vector<QString>{QStringLiteral("T 3"), QStringLiteral("T 4"), QStringLiteral("T 1"),
                                    QStringLiteral("T 2"), QStringLiteral("T 5"), QStringLiteral("T 6")}));
    EXPECT_EQ(PocetVrtaku, 6);
    const TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    EXPECT_EQ(Sloupec(g, 0), seznam);
    EXPECT_EQ(Sloupec(g, 1), (std::vector<QString>{QStringLiteral("0.40000"), QStringLiteral("0.70000"),
                                                   QStringLiteral("0.80000"), QStringLiteral("1.00000"),
                                                   QStringLiteral("1.20000"), QStringLiteral("3.20000")}));
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(f->Souradnice->Cell(2, i), QString::number(OtvorVrtak[std::size_t(i)]));
    EXPECT_EQ(DataZmenena, 1);
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    const auto zpravy = Zpravy();
    ASSERT_EQ(zpravy.size(), 1u);
    EXPECT_EQ(DialogSeam::Log()[0].caption, QStringLiteral("Přiřazení vrtáků ze zásobníku"));
    EXPECT_EQ(zpravy[0],
              QStringLiteral("Informace: Vrtáky jsou přiřazeny ze zásobníku.\nVrtáků: před 17, po 6.\n"
                             "Výměn nástroje: před 17, po 6."));
    const TCelyStav po = StavDat();

    // One step back brings the drills, runs and diameters back exactly; redo the result.
    EXPECT_EQ(f->Zpet1->text(), QStringLiteral("&Zpět: Přiřadit vrtáky ze zásobníku"));
    f->Zpet1Click();
    EXPECT_EQ(StavDat(), pred);
    f->Znovu1Click();
    EXPECT_EQ(StavDat(), po);
    f->Zpet1Click();
    EXPECT_EQ(StavDat(), pred);
}

TEST_F(ZasobnikVrtaku, FlaggedDrillsMarkedAndTheirHolesSelected) {
    OtevriText("T1\nX100Y100\nX200Y100\nT2\nX300Y100\nT3\nX400Y100\nT1\nX500Y100\n");
    TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    UkazPrumery();
    g->SetCell(1, 1, QStringLiteral("0.79"));
    g->SetCell(1, 3, QStringLiteral("5.0")); // T 2 has no diameter, T 3 none in the rack
    ASSERT_EQ(g->Cell(0, 3), QStringLiteral("T 3"));
    ZasobnikVrtakuForm->Zasobnik = {{0.8, -1, {}}, {1.0, -1, {}}};
    OtvorVybran[1] = 1;

    TPrirazeniVrtakuForm* d = PrirazeniVrtakuForm;
    std::vector<QString> bity;
    std::vector<int> vybrane;
    bool okPovolen = false, tlacitkoPovoleno = false;
    DialogSeam::Push({mrCancel, {}, [&] {
                          bity = Sloupec(d->Prirazeni, 2);
                          okPovolen = d->BitBtn1->isEnabled();
                          tlacitkoPovoleno = d->VybratBezVrtaku->isEnabled();
                          d->VybratBezVrtaku->Click();
                          for (int i = 1; i <= PocetOtvoru; ++i)
                              vybrane.push_back(OtvorVybran[std::size_t(i)]);
                      }});
    const TCelyStav pred = StavDat();
    DirkomatForm->Piaditvrtkyzezsobnku1Click();
    EXPECT_EQ(bity,
              (std::vector<QString>{QStringLiteral("0.8 mm → T 1"), QStringLiteral("bez vrtáku, zůstává T 2"),
                                    QStringLiteral("bez vrtáku, zůstává T 3")}));
    EXPECT_TRUE(okPovolen);
    EXPECT_TRUE(tlacitkoPovoleno);
    EXPECT_EQ(vybrane, (std::vector<int>{0, 0, 1, 1, 0}));
    EXPECT_EQ(d->Souhrn->Caption(),
              QStringLiteral("Vrtáků na desce: 3, po přiřazení: 3, bez vrtáku: 2. Výměn nástroje: nyní 4, po "
                             "přiřazení 3."));
    // Cancelled: nothing but the selection changed.
    TCelyStav ted = StavDat();
    for (std::size_t i = 0; i < ted.tabulka.size(); i += 7)
        ted.tabulka[i + 6] = pred.tabulka[i + 6];
    EXPECT_EQ(ted, pred);

    // Accepted: the flagged drills keep their numbers and go after the bits; T 3 keeps its diameter.
    DialogSeam::Reset();
    DialogSeam::PushResult(mrOk);
    DirkomatForm->Piaditvrtkyzezsobnku1Click();
    std::vector<int> vrtaky;
    for (int i = 1; i <= PocetOtvoru; ++i)
        vrtaky.push_back(OtvorVrtak[std::size_t(i)]);
    EXPECT_EQ(vrtaky, (std::vector<int>{1, 1, 1, 3, 2}));
    EXPECT_EQ(Sloupec(g, 1),
              (std::vector<QString>{QStringLiteral("0.80000"), QStringLiteral("5.0"), QString()}));
    EXPECT_EQ(Zpravy().back(),
              QStringLiteral("Informace: Vrtáky jsou přiřazeny ze zásobníku.\nVrtáků: před 4, po 3.\n"
                             "Výměn nástroje: před 4, po 3.\nVrtáků bez vrtáku v zásobníku: 2 "
                             "(ponechávají si svá čísla)."));
}

TEST_F(ZasobnikVrtaku, RefusedWithoutDataRackOrWhenNumbersClash) {
    DirkomatForm->Piaditvrtkyzezsobnku1Click();
    EXPECT_EQ(Zpravy(), (std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")}));

    OtevriText("T1\nX100Y100\nT5\nX200Y100\n");
    DialogSeam::Reset();
    DirkomatForm->Piaditvrtkyzezsobnku1Click();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Informace: Zásobník vrtáků je prázdný.")));

    // T 5 has no diameter and keeps its number, which the rack gives the 0.8 mm bit.
    UkazPrumery();
    DefinicePrumeruVrtakuForm->Prumery->SetCell(1, 1, QStringLiteral("0.8"));
    ZasobnikVrtakuForm->Zasobnik = {{0.8, 5, {}}};
    const TCelyStav pred = StavDat();
    bool okPovolen = true;
    DialogSeam::Reset();
    DialogSeam::Push({mrOk, {}, [&] { okPovolen = PrirazeniVrtakuForm->BitBtn1->isEnabled(); }});
    DirkomatForm->Piaditvrtkyzezsobnku1Click();
    EXPECT_FALSE(okPovolen);
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Chyba: Vrtáku T 5 nepatří žádný vrták zásobníku")));
    EXPECT_EQ(StavDat(), pred);
    EXPECT_FALSE(Historie.LzeZpet());
}
