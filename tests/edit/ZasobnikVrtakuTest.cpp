// The drill rack in the windows: the rack dialog (editing, checking, settings, file; the bits' hits
// and limits, the table of limits), the assignment table with its marked drills and selection
// button, the bits' wear, and the commands on a real board with their notices and undo steps: the
// assignment with the split of a worn bit's run, and the log of a drilled job.
#include "CasPrace.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_PrirazeniVrtaku.h"
#include "Dirkomat_ZasobnikVrtaku.h"
#include "Historie.h"
#include "TestUtil.h"
#include "ZapisNastaveni.h"

#include <QFile>

namespace {
class ZasobnikVrtaku : public DirkomatTest {
protected:
    void SetUp() override {
        DirkomatTest::SetUp();
        ZasobnikVrtakuForm->Zasobnik.clear();
        ZasobnikVrtakuForm->Pravidlo = {};
        ZasobnikVrtakuForm->Prace.clear();
        ZasobnikVrtakuForm->Limity = {};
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

// ---------------------------------------------------------------------------------------------
// Bits wearing out in the windows.

TEST_F(ZasobnikVrtaku, RackDialogKeepsHitsLimitsAndTheTableOfLimits) {
    TZasobnikVrtakuForm* d = ZasobnikVrtakuForm;
    d->Zasobnik = {{0.8, 3, QStringLiteral("karbid"), 950, 1000}, {1.0, -1, {}, 12, 0}};
    EXPECT_EQ(d->NovyVrtak->text(), QStringLiteral("No&vý vrták"));
    QString zasahy, limit, druhyLimit, material;
    DialogSeam::Push({mrCancel, {}, [&] {
                          zasahy = d->Vrtaky->Cell(3, 1);
                          limit = d->Vrtaky->Cell(4, 1);
                          druhyLimit = d->Vrtaky->Cell(4, 2);
                          material = d->Material->currentText();
                          // The second bit replaced: its count starts again; it gets a limit of its own.
                          d->Vrtaky->SetRow(2);
                          d->NovyVrtakClick();
                          d->Vrtaky->SetCell(4, 2, QStringLiteral("300"));
                          // PTFE boards, and a lower limit for its smallest bits.
                          d->Material->setCurrentText(QStringLiteral("ptfe"));
                          ASSERT_EQ(d->TabulkaLimitu->Cell(0, 4), QStringLiteral("PTFE"));
                          d->TabulkaLimitu->SetCell(2, 4, QStringLiteral("120"));
                          d->BitBtn1->Click();
                      }});
    d->Uprav();
    EXPECT_EQ(zasahy, QStringLiteral("950"));
    EXPECT_EQ(limit, QStringLiteral("1000"));
    EXPECT_EQ(druhyLimit, QString());
    EXPECT_EQ(material, QStringLiteral("FR4"));
    EXPECT_TRUE(Zpravy().empty());
    const TZasobnik ocekavany{{0.8, 3, QStringLiteral("karbid"), 950, 1000}, {1.0, -1, {}, 0, 300}};
    EXPECT_EQ(d->Zasobnik, ocekavany);
    EXPECT_EQ(d->Limity.Material, QStringLiteral("PTFE"));
    EXPECT_EQ(d->Limity.ZTabulky(0.2), 120);
    EXPECT_EQ(d->Limity.Limit(d->Zasobnik[1]), 300);

    // What the next run starts with.
    d->Zasobnik.clear();
    d->Limity = {};
    d->NactiNastaveni();
    EXPECT_EQ(d->Zasobnik, ocekavany);
    EXPECT_EQ(d->Limity.Material, QStringLiteral("PTFE"));
    EXPECT_EQ(d->Limity.ZTabulky(0.2), 120);
}

TEST_F(ZasobnikVrtaku, RackDialogRefusesBadHitsLimitsAndMaterials) {
    TZasobnikVrtakuForm* d = ZasobnikVrtakuForm;
    d->Zasobnik = {{1.0, 2, {}, 5, 0}};
    const struct {
        int col, row;
        const char16_t* text;
        const char16_t* zprava;
    } pripady[] = {
        {3, 1, u"12a", u"Chyba: Řádek 1: počet zásahů „12a“ není celé nezáporné číslo."},
        {3, 1, u"-3", u"Chyba: Řádek 1: počet zásahů „-3“ není celé nezáporné číslo."},
        {4, 1, u"0", u"Chyba: Řádek 1: limit zásahů nesmí být 0."},
        {4, 1, u"1,5", u"Chyba: Řádek 1: limit zásahů „1,5“ není celé kladné číslo."},
    };
    for (const auto& p : pripady) {
        DialogSeam::Reset();
        DialogSeam::Push({mrCancel, {}, [&] {
                              d->Vrtaky->SetCell(p.col, p.row, QString::fromUtf16(p.text));
                              d->BitBtn1->Click();
                          }});
        d->Uprav();
        ASSERT_EQ(Zpravy().size(), 1u);
        EXPECT_EQ(Zpravy()[0], QString::fromUtf16(p.zprava));
        EXPECT_EQ(d->Zasobnik, (TZasobnik{{1.0, 2, {}, 5, 0}}));
    }
    DialogSeam::Reset();
    DialogSeam::Push({mrCancel, {}, [&] {
                          d->Material->setCurrentText(QStringLiteral("FR5"));
                          d->BitBtn1->Click();
                      }});
    d->Uprav();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_EQ(Zpravy()[0], QStringLiteral("Chyba: Materiál desky „FR5“ není v tabulce limitů."));
    DialogSeam::Reset();
    DialogSeam::Push({mrCancel, {}, [&] {
                          d->TabulkaLimitu->SetCell(1, 3, QStringLiteral("2"));
                          d->BitBtn1->Click();
                      }});
    d->Uprav();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_EQ(Zpravy()[0], QStringLiteral("Chyba: Řádek 1 tabulky limitů: materiál FR4 nemá limit pro větší "
                                          "vrtáky (řádek s průměrem „do“ prázdným nebo *)."));
    EXPECT_EQ(d->Limity.Tabulka, VychoziTabulkaLimitu());
}

namespace {
// The example board's holes per bit after the assignment, in the rack's order (0.8, 1.0, 0.4, 0.7,
// 1.2, 3.2 mm).
const std::vector<int> kOtvoruBitu{60, 28, 120, 60, 6, 4};

std::vector<std::int64_t> Zasahy(const TZasobnik& z) {
    std::vector<std::int64_t> out;
    for (const TBitZasobniku& b : z)
        out.push_back(b.Zasahu);
    return out;
}
} // namespace

// The 0.4 mm bit has 950 of its 1000 hits: its run of 120 holes is split after 50, the rest under
// T 7 with the same diameter; the job time counts the change; undo puts everything back.
TEST_F(ZasobnikVrtaku, WornBitsRunSplitAndBackByUndo) {
    Priklad();
    TDirkomatForm* f = DirkomatForm;
    ZasobnikVrtakuForm->Zasobnik[2].Zasahu = 950;
    const TZasobnik zasobnik = ZasobnikVrtakuForm->Zasobnik;
    const TCelyStav pred = StavDat();
    const int n = PocetOtvoru;

    std::vector<QString> bit, otvoru, predSloupec, poSloupec, limit, vymena;
    QString upozorneni, souhrn;
    DialogSeam::Push({mrOk, {}, [&] {
                          const TStringGrid* g = PrirazeniVrtakuForm->Opotrebeni;
                          bit = Sloupec(g, 0);
                          otvoru = Sloupec(g, 1);
                          predSloupec = Sloupec(g, 2);
                          poSloupec = Sloupec(g, 3);
                          limit = Sloupec(g, 4);
                          vymena = Sloupec(g, 5);
                          upozorneni = PrirazeniVrtakuForm->Upozorneni->Caption();
                          souhrn = PrirazeniVrtakuForm->Souhrn->Caption();
                      }});
    f->Piaditvrtkyzezsobnku1->Click();
    // Per bit the holes it will drill, its count after the job and whether it reaches its limit.
    EXPECT_EQ(bit, (std::vector<QString>{QStringLiteral("T 3: 0,4 mm"), QStringLiteral("T 4: 0,7 mm"),
                                         QStringLiteral("T 1: 0,8 mm"), QStringLiteral("T 2: 1 mm"),
                                         QStringLiteral("T 5: 1,2 mm"), QStringLiteral("T 6: 3,2 mm")}));
    EXPECT_EQ(otvoru, (std::vector<QString>{QStringLiteral("120"), QStringLiteral("60"), QStringLiteral("60"),
                                            QStringLiteral("28"), QStringLiteral("6"), QStringLiteral("4")}));
    EXPECT_EQ(predSloupec[0], QStringLiteral("950"));
    EXPECT_EQ(poSloupec[0], QStringLiteral("70"));
    EXPECT_EQ(poSloupec[1], QStringLiteral("60"));
    EXPECT_EQ(limit,
              (std::vector<QString>{QStringLiteral("1000"), QStringLiteral("1500"), QStringLiteral("1500"),
                                    QStringLiteral("1500"), QStringLiteral("1500"), QStringLiteral("1500")}));
    EXPECT_EQ(vymena[0], QStringLiteral("nový vrták 1×"));
    EXPECT_EQ(vymena[1], QString());
    EXPECT_EQ(upozorneni,
              QStringLiteral("T3 0,4 mm: po 50 otvorech výměna za nový vrták, dál jako T7 (limit 1000 "
                             "zásahů)"));
    EXPECT_EQ(souhrn,
              QStringLiteral("Vrtáků na desce: 14, po přiřazení: 7, bez vrtáku: 0. Výměn nástroje: nyní "
                             "17, po přiřazení 7. Z toho výměn opotřebených vrtáků: 1."));

    // The split in the table: T 3 for the first 50 holes of the run, T 7 for the other 70.
    std::vector<QString> seznam;
    for (int k = 0; k < f->SeznamVrtaku->Count(); ++k)
        seznam.push_back(f->SeznamVrtaku->Text(k));
    EXPECT_EQ(seznam,
              (std::vector<QString>{QStringLiteral("T 3"), QStringLiteral("T 7"), QStringLiteral("T 4"),
                                    QStringLiteral("T 1"), QStringLiteral("T 2"), QStringLiteral("T 5"),
                                    QStringLiteral("T 6")}));
    for (int i = 1; i <= 120; ++i)
        ASSERT_EQ(OtvorVrtak[std::size_t(i)], i <= 50 ? 3 : 7) << i;
    EXPECT_EQ(PocetOtvoru, n);
    // T 7 drills with the same diameter.
    const TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    EXPECT_EQ(Sloupec(g, 0), seznam);
    EXPECT_EQ(Sloupec(g, 1), (std::vector<QString>{QStringLiteral("0.40000"), QStringLiteral("0.40000"),
                                                   QStringLiteral("0.70000"), QStringLiteral("0.80000"),
                                                   QStringLiteral("1.00000"), QStringLiteral("1.20000"),
                                                   QStringLiteral("3.20000")}));
    // The job time: one change per run, the added one included, as the status bar shows it.
    const TCasPrace cas = CasPrace({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, ProfilVrtacky);
    EXPECT_EQ(cas.Behy.size(), 7u);
    EXPECT_DOUBLE_EQ(cas.Vymeny, 7 * ProfilVrtacky.CasVymeny);
    EXPECT_EQ(f->StatusBar->PanelText(3), QStringLiteral("Čas práce : ") + TextCasu(cas.Celkem()));
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_EQ(Zpravy()[0],
              QStringLiteral("Informace: Vrtáky jsou přiřazeny ze zásobníku.\nVrtáků: před 17, po 7.\n"
                             "Výměn nástroje: před 17, po 7.\nVýměny opotřebených vrtáků:\nT3 0,4 mm: "
                             "po 50 otvorech výměna za nový vrták, dál jako T7 (limit 1000 zásahů)"));
    // Planning counts nothing: the rack is as it was.
    EXPECT_EQ(ZasobnikVrtakuForm->Zasobnik, zasobnik);
    const TCelyStav po = StavDat();

    // One step back brings the table, the list and the diameters back exactly; redo the split.
    EXPECT_EQ(f->Zpet1->text(), QStringLiteral("&Zpět: Přiřadit vrtáky ze zásobníku"));
    f->Zpet1Click();
    EXPECT_EQ(StavDat(), pred);
    f->Znovu1Click();
    EXPECT_EQ(StavDat(), po);
    f->Zpet1Click();
    EXPECT_EQ(StavDat(), pred);
    EXPECT_EQ(ZasobnikVrtakuForm->Zasobnik, zasobnik);
}

TEST_F(ZasobnikVrtaku, DrilledJobLoggedOnceAndBackByUndo) {
    Priklad();
    TDirkomatForm* f = DirkomatForm;
    TZasobnikVrtakuForm* z = ZasobnikVrtakuForm;
    EXPECT_EQ(f->Zapsatvyvrtanouprci1->text(), QStringLiteral("Zap&sat vyvrtanou práci"));
    z->Zasobnik[2].Zasahu = 950;
    const TZasobnik pred = z->Zasobnik;
    DialogSeam::PushResult(mrOk);
    f->Piaditvrtkyzezsobnku1->Click();
    const TCelyStav deska = StavDat();
    DialogSeam::Reset();

    f->Zapsatvyvrtanouprci1->trigger();
    // Each bit's count as the plan leaves it: the 0.4 mm bit replaced after 50 holes has drilled 70.
    EXPECT_EQ(Zasahy(z->Zasobnik), (std::vector<std::int64_t>{60, 28, 70, 60, 6, 4}));
    ASSERT_EQ(z->Prace.size(), 1u);
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(
        Zpravy()[0].startsWith(QStringLiteral("Informace: Vyvrtaná práce je zapsána do zásobníku "
                                              "vrtáků.\nT3 0,4 mm: 120 otvorů, zásahy 950 → 70, limit "
                                              "1000, 1 nový vrták (limit dosažen)\n")))
        << Zpravy()[0].toStdString();
    // The board is as it was, the rack kept for the next run.
    EXPECT_EQ(StavDat(), deska);
    const TZasobnik po = z->Zasobnik;
    const TZapsanePrace pracePo = z->Prace;
    z->Zasobnik.clear();
    z->Prace.clear();
    z->NactiNastaveni();
    EXPECT_EQ(z->Zasobnik, po);
    EXPECT_EQ(z->Prace, pracePo);

    // The same job again: recognised and refused.
    DialogSeam::Reset();
    DialogSeam::PushResult(mrNo);
    f->Zapsatvyvrtanouprci1->trigger();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Dotaz: Tato práce už je v zásobníku zapsána (job=")))
        << Zpravy()[0].toStdString();
    EXPECT_EQ(z->Zasobnik, po);
    EXPECT_EQ(f->Zpet1->text(), QStringLiteral("&Zpět: Zapsat vyvrtanou práci"));

    // One step back: the rack exactly as it was, in the settings too; redo logs it again.
    f->Zpet1Click();
    EXPECT_EQ(z->Zasobnik, pred);
    EXPECT_TRUE(z->Prace.empty());
    EXPECT_EQ(StavDat(), deska);
    z->Zasobnik.clear();
    z->NactiNastaveni();
    EXPECT_EQ(z->Zasobnik, pred);
    f->Znovu1Click();
    EXPECT_EQ(z->Zasobnik, po);
    EXPECT_EQ(z->Prace, pracePo);

    // Undoing the assignment too leaves the design: still the same job, still refused.
    f->Zpet1Click();
    f->Zpet1Click();
    EXPECT_EQ(z->Zasobnik, pred);
    f->Znovu1Click(); // the assignment
    f->Znovu1Click(); // the log
    DialogSeam::Reset();
    f->Zpet1Click(); // the log taken back
    f->Zpet1Click(); // and the assignment: the design as loaded
    f->Zapsatvyvrtanouprci1->trigger();
    EXPECT_EQ(Zasahy(z->Zasobnik), (std::vector<std::int64_t>{60, 28, 70, 60, 6, 4}));
    DialogSeam::Reset();
    DialogSeam::PushResult(mrNo);
    f->Zapsatvyvrtanouprci1->trigger();
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Dotaz: Tato práce už je v zásobníku zapsána")));

    // The same board drilled once more, when the operator says so.
    DialogSeam::Reset();
    DialogSeam::PushResult(mrYes);
    f->Zapsatvyvrtanouprci1->trigger();
    EXPECT_EQ(Zasahy(z->Zasobnik), (std::vector<std::int64_t>{120, 56, 190, 120, 12, 8}));
    EXPECT_EQ(z->Prace.size(), 1u);
}

// Two windows of the program log jobs into one rack: the second counts on the rack as the settings
// hold it when it logs, so the first one's hits and job stay.
TEST_F(ZasobnikVrtaku, AJobLoggedByAnotherWindowMeanwhileStaysInTheCounts) {
    Priklad();
    TZasobnikVrtakuForm* z = ZasobnikVrtakuForm;
    ASSERT_EQ(z->UlozNastaveni(), QString());
    const std::vector<std::int64_t> pred = Zasahy(z->Zasobnik);
    // The counts this job alone gives, then taken back.
    DirkomatForm->Zapsatvyvrtanouprci1->trigger();
    const std::vector<std::int64_t> sama = Zasahy(z->Zasobnik);
    ASSERT_NE(sama, pred);
    DirkomatForm->Zpet1Click();
    ASSERT_EQ(Zasahy(z->Zasobnik), pred);

    // Meanwhile another window logs a job of 100 holes on the first bit.
    TZasobnik jiny = z->Zasobnik;
    jiny[0].Zasahu += 100;
    const std::string jinaPrace = "0123456789abcdef";
    const std::unique_ptr<QSettings> s = NastaveniZasobniku();
    ASSERT_EQ(ZmenNastaveni(*s,
                            [&](QSettings& k) {
                                k.setValue(QStringLiteral("Zasobnik/Vrtaky"),
                                           QString::fromStdString(TextZasobniku(jiny, {jinaPrace})));
                                return QString();
                            }),
              QString());
    DialogSeam::Reset();
    DirkomatForm->Zapsatvyvrtanouprci1->trigger();
    std::vector<std::int64_t> oba = sama;
    oba[0] += 100;
    EXPECT_EQ(Zasahy(z->Zasobnik), oba);
    ASSERT_EQ(z->Prace.size(), 2u);
    EXPECT_EQ(z->Prace[0], jinaPrace);
    // And so the settings hold it.
    z->Zasobnik.clear();
    z->NactiNastaveni();
    EXPECT_EQ(Zasahy(z->Zasobnik), oba);
}

TEST_F(ZasobnikVrtaku, LoggingRefusedWithoutDataOrRack) {
    DirkomatForm->Zapsatvyvrtanouprci1Click();
    EXPECT_EQ(Zpravy(), (std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")}));
    OtevriText("T1\nX100Y100\n");
    DialogSeam::Reset();
    DirkomatForm->Zapsatvyvrtanouprci1Click();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Informace: Zásobník vrtáků je prázdný.")));
    // No bit drills the board: nothing to log, nothing to undo.
    ZasobnikVrtakuForm->Zasobnik = {{3.2, 1, {}}};
    DialogSeam::Reset();
    DirkomatForm->Zapsatvyvrtanouprci1Click();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_EQ(Zpravy()[0],
              QStringLiteral("Chyba: Žádný otvor desky nevrtá vrták zásobníku: není co zapsat."));
    EXPECT_FALSE(Historie.LzeZpet());
}
