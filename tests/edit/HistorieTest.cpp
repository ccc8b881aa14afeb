// Undo and redo: random sequences of edits taken back and redone to the exact states, the captions
// and enabled state of the two commands, steps refused and not counted, and the history emptied by
// opening and closing a file.
#include "Historie.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_ZmenaBarvy.h"
#include "ListBox.h"
#include "NastrojeMysi.h"
#include "TestUtil.h"

#include <random>
#include <sstream>

namespace {

// A drill-data text: runs of drills that come back, grid and random positions, duplicates and
// now and then a coordinate at the 32-bit ends.
std::string NahodnyMer(std::mt19937& rng, int n) {
    auto cislo = [&](long long od, long long po) {
        return std::uniform_int_distribution<long long>(od, po)(rng);
    };
    std::ostringstream out;
    out << "M48\n";
    long long x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        if (i == 0 || cislo(0, 5) == 0) out << 'T' << cislo(0, 6) << '\n';
        if (cislo(0, 9) != 0) { // a repeated line keeps the previous point: a duplicate
            const int druh = int(cislo(0, 20));
            x = druh == 0   ? (cislo(0, 1) ? INT32_MAX : INT32_MIN)
                : druh < 12 ? 254 * cislo(0, 60)
                            : cislo(-9000, 9000);
            y = druh == 1   ? (cislo(0, 1) ? INT32_MAX : -INT32_MAX)
                : druh < 12 ? 254 * cislo(0, 40)
                            : cislo(-9000, 9000);
        }
        out << 'X' << x << 'Y' << y << '\n';
    }
    out << "M30\n";
    return out.str();
}

class HistorieTest : public DirkomatTest {
protected:
    // A random edit: a data command (a step when it gets past its guards) or a change of the
    // selection or of the shown drills (never a step). Diameters typed in between are kept by undo
    // and have their own test.
    void NahodnyPrikaz(std::mt19937& rng) {
        TDirkomatForm* f = DirkomatForm;
        auto cislo = [&](int od, int po) { return std::uniform_int_distribution<int>(od, po)(rng); };
        const int n = PocetOtvoru;
        switch (cislo(0, 12)) {
        case 0:
            if (n > 0) f->SmazOtvor(cislo(1, n));
            break;
        case 1:
            f->SmazVybraneOtvory();
            break;
        case 2:
            if (n > 0) f->PosunNulovyBodDoOtvoru(cislo(1, n));
            break;
        case 3:
            if (n > 0) f->PrehodSouradniceXaY();
            break;
        case 4:
            f->Prevrat(cislo(0, 1) == 0);
            break;
        case 5:
            if (n > 0) ZmenaNulovehoBodu(*f, cislo(0, 400), cislo(0, 300));
            break;
        case 6: {
            DialogSeam::Answer a;
            a.result = cislo(0, 3) ? mrOk : mrCancel;
            a.during = [&rng] {
                TListBox* l = ZmenaBarvyForm->SeznamVrtaku;
                for (int k = 0; k < l->Count(); ++k)
                    if (rng() % 2) l->SetObject(k, PaletaBarev[1 + rng() % 7].Normalni);
            };
            DialogSeam::Push(a);
            f->Zmnabarvyvrtku1Click();
            break;
        }
        case 7:
            f->Smazatnepouitvrtky1Click();
            break;
        case 8:
            f->SeznamVrtaku->SetItemIndex(
                f->SeznamVrtaku->Count() > 0 ? cislo(0, f->SeznamVrtaku->Count() - 1) : -1);
            f->Smazatvrtk1Click();
            break;
        case 9:
            f->SetriditOtvoryClick();
            break;
        case 10:
            f->Nejkradpojezd1Click();
            break;
        case 11:
            for (int i = 1; i <= n; ++i)
                OtvorVybran[std::size_t(i)] = std::uint8_t(cislo(0, 2) == 0);
            break;
        default:
            if (f->SeznamVrtaku->Count() > 0)
                f->SeznamVrtaku->ToggleCheck(cislo(0, f->SeznamVrtaku->Count() - 1));
            break;
        }
    }
};

TEST_F(HistorieTest, NahodnePrikazyTamAZpet) {
    TDirkomatForm* f = DirkomatForm;
    std::mt19937 rng(15);
    for (int kolo = 0; kolo < 12; ++kolo) {
        SCOPED_TRACE(kolo);
        OtevriText(NahodnyMer(rng, 5 + int(rng() % 60)));
        ASSERT_FALSE(Historie.LzeZpet());
        // The diameters dialog lists the drills, some with a diameter.
        DefinicePrumeruVrtakuForm->FormShow();
        DefinicePrumeruVrtakuForm->FormPaint();
        for (int r = 1; r < DefinicePrumeruVrtakuForm->Prumery->RowCount(); r += 2)
            DefinicePrumeruVrtakuForm->Prumery->SetCell(1, r, QStringLiteral("0.80000"));
        for (int i = 1; i <= PocetOtvoru; ++i)
            OtvorVybran[std::size_t(i)] = std::uint8_t(rng() % 3 == 0);

        // Changes of the selection and ticks between the steps are no steps: each undo returns to
        // the state just before its step, and redoing all returns to the state at the end.
        const int delka = 1 + int(rng() % 12);
        std::vector<TCelyStav> pred;
        while (int(Historie.Pozice()) < delka) {
            const std::size_t kroku = Historie.Pozice();
            const TCelyStav s = StavDat();
            NahodnyPrikaz(rng);
            // The open diameters dialog follows the drill list, as its timer makes it.
            DefinicePrumeruVrtakuForm->FormPaint();
            if (Historie.Pozice() == kroku) continue;
            ASSERT_EQ(Historie.Pozice(), kroku + 1) << "one command, one step";
            pred.push_back(s);
        }
        const TCelyStav konec = StavDat();
        for (int k = delka - 1; k >= 0; --k) {
            SCOPED_TRACE(Historie.NazevZpet().toStdString());
            f->Zpet1Click();
            ASSERT_EQ(StavDat(), pred[std::size_t(k)]);
        }
        EXPECT_FALSE(Historie.LzeZpet());
        f->Zpet1Click(); // nothing left: changes nothing
        EXPECT_EQ(StavDat(), pred[0]);
        for (int k = 0; k < delka; ++k) {
            f->Znovu1Click();
            if (k + 1 < delka) continue;
            EXPECT_EQ(StavDat(), konec);
        }
        EXPECT_FALSE(Historie.LzeZnovu());
        for (int k = 0; k < delka; ++k)
            f->Zpet1Click();
        EXPECT_EQ(StavDat(), pred[0]);
        EXPECT_EQ(DataZmenena, 0) << "back to the opened file";
    }
}

TEST_F(HistorieTest, TitulkyAPovoleni) {
    TDirkomatForm* f = DirkomatForm;
    OtevriText("T1\nX100Y200\nX300Y400\nT2\nX500Y600\n");
    ASSERT_EQ(f->UpravyMenu->actions().value(0), f->Zpet1);
    ASSERT_EQ(f->UpravyMenu->actions().value(1), f->Znovu1);
    EXPECT_TRUE(f->UpravyMenu->actions().value(2)->isSeparator());
    EXPECT_EQ(f->Zpet1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(f->Znovu1->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")),
                                                           QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    auto stav = [f] {
        return f->Zpet1->text() + QLatin1Char('|') + QString::number(f->Zpet1->isEnabled()) +
               QString::number(f->ZpetTlacitko->isEnabled()) + QLatin1Char('|') + f->Znovu1->text() +
               QLatin1Char('|') + QString::number(f->Znovu1->isEnabled()) +
               QString::number(f->ZnovuTlacitko->isEnabled());
    };
    EXPECT_EQ(stav(), QStringLiteral("&Zpět|00|Z&novu|00"));

    OtvorVybran[2] = 1;
    DialogSeam::PushResult(mrYes);
    f->Smazatvbr1Click();
    EXPECT_EQ(stav(), QStringLiteral("&Zpět: Smazat výběr|11|Z&novu|00"));
    EXPECT_EQ(f->ZpetTlacitko->toolTip(), QStringLiteral("Zpět: Smazat výběr"));
    f->Vodorovn1Click();
    EXPECT_EQ(stav(), QStringLiteral("&Zpět: Převrátit vodorovně|11|Z&novu|00"));

    // Through the menu's action, as Ctrl+Z triggers it.
    f->Zpet1->trigger();
    EXPECT_EQ(stav(), QStringLiteral("&Zpět: Smazat výběr|11|Z&novu: Převrátit vodorovně|11"));
    f->ZpetTlacitko->Click();
    EXPECT_EQ(stav(), QStringLiteral("&Zpět|00|Z&novu: Smazat výběr|11"));
    EXPECT_EQ(PocetOtvoru, 3);
    EXPECT_EQ(f->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : 3"));
    f->Znovu1->trigger();
    EXPECT_EQ(PocetOtvoru, 2);
    EXPECT_EQ(f->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : 2"));
    EXPECT_EQ(f->Souradnice->RowCount(), 3);

    // A new step drops what could be redone.
    f->PehoditsouadniceXaY1Click();
    EXPECT_EQ(stav(), QStringLiteral("&Zpět: Přehodit souřadnice X a Y|11|Z&novu|00"));

    // A question answered No and a refusal are no steps.
    DialogSeam::PushResult(mrNo);
    f->Smazatvbr1Click();
    f->SeznamVrtaku->SetItemIndex(0);
    f->Smazatvrtk1Click(); // T 1 still has a hole
    EXPECT_EQ(Historie.Pozice(), 2u);
    // A command that changes nothing but the mark is a step all the same.
    for (int i = 1; i <= PocetOtvoru; ++i)
        OtvorVybran[std::size_t(i)] = 0;
    DialogSeam::PushResult(mrYes);
    f->Smazatvbr1Click();
    EXPECT_EQ(stav(), QStringLiteral("&Zpět: Smazat výběr|11|Z&novu|00"));
    EXPECT_EQ(Historie.Pozice(), 3u);
}

TEST_F(HistorieTest, ZmenaSeSmazeAzUlozenim) {
    TDirkomatForm* f = DirkomatForm;
    OtevriText("T1\nX100Y200\nX300Y400\n");
    auto znacka = [f] { return QString::number(DataZmenena) + f->StatusBar->PanelText(2); };
    const QString zmeneno = QStringLiteral("1Data byla změněna");
    f->Svisle1Click();
    EXPECT_EQ(znacka(), zmeneno);
    f->ZrusZmenu(); // as saving does
    f->PehoditsouadniceXaY1Click();
    f->Zpet1Click();
    EXPECT_EQ(znacka(), QStringLiteral("0")) << "back at the saved data";
    f->Zpet1Click();
    EXPECT_EQ(znacka(), zmeneno) << "before the save: not the file's data";
    f->Znovu1Click();
    EXPECT_EQ(znacka(), QStringLiteral("0"));
    f->Znovu1Click();
    EXPECT_EQ(znacka(), zmeneno);

    // A colour change leaves the mark as it is, and so do its undo and redo. The changed data are
    // dropped unsaved ("Ne" to the question).
    DialogSeam::PushResult(mrNo);
    OtevriText("T1\nX100Y200\nT2\nX300Y400\n");
    DialogSeam::Answer a;
    a.during = [] { ZmenaBarvyForm->SeznamVrtaku->SetObject(0, PaletaBarev[5].Normalni); };
    DialogSeam::Push(a);
    f->Zmnabarvyvrtku1Click();
    EXPECT_EQ(OtvorBarva[1], PaletaBarev[5].Normalni);
    EXPECT_EQ(znacka(), QStringLiteral("0"));
    f->Zpet1Click();
    EXPECT_EQ(OtvorBarva[1], PaletaBarev[1].Normalni);
    EXPECT_EQ(f->SeznamVrtaku->Object(0), PaletaBarev[1].Normalni);
    EXPECT_EQ(znacka(), QStringLiteral("0"));
    f->Znovu1Click();
    EXPECT_EQ(OtvorBarva[1], PaletaBarev[5].Normalni);
    EXPECT_EQ(znacka(), QStringLiteral("0"));
}

TEST_F(HistorieTest, OtevreniAZavreniVyprazdni) {
    TDirkomatForm* f = DirkomatForm;
    OtevriText("T1\nX100Y200\n");
    f->Vodorovn1Click();
    ASSERT_TRUE(Historie.LzeZpet());
    DialogSeam::PushResult(mrNo); // the mirrored data are not saved
    OtevriText("T2\nX100Y200\nX5Y5\n");
    EXPECT_FALSE(Historie.LzeZpet());
    EXPECT_FALSE(f->Zpet1->isEnabled());
    f->Svisle1Click();
    f->Zpet1Click();
    ASSERT_TRUE(Historie.LzeZnovu());
    f->Zavtsoubor1Click();
    EXPECT_FALSE(Historie.LzeZpet());
    EXPECT_FALSE(Historie.LzeZnovu());
    EXPECT_FALSE(f->Znovu1->isEnabled());
}

TEST_F(HistorieTest, ZpetBehemPrikazuOdmitnuto) {
    TDirkomatForm* f = DirkomatForm;
    OtevriText("T1\nX100Y200\nX300Y400\n");
    f->Svisle1Click();
    const TCelyStav s = StavDat();
    {
        TKrokHistorie krok(QStringLiteral("Nejkratší pojezd"));
        f->Zpet1Click();
        EXPECT_EQ(StavDat(), s);
    }
    EXPECT_EQ(Historie.Pozice(), 2u);
}

TEST_F(HistorieTest, SmazanyVrtakSVratiSPrumerem) {
    TDirkomatForm* f = DirkomatForm;
    OtevriText("T1\nX100Y200\nT2\nX300Y400\nT3\nX1Y1\n");
    TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    DefinicePrumeruVrtakuForm->FormShow();
    DefinicePrumeruVrtakuForm->FormPaint();
    g->SetCell(1, 2, QStringLiteral("0.90000"));
    f->SmazOtvor(2);
    f->SeznamVrtaku->SetItemIndex(1);
    f->Smazatvrtk1Click();
    ASSERT_EQ(g->RowCount(), 3);
    // A diameter typed after the deletion stays when the deletion is taken back.
    g->SetCell(1, 1, QStringLiteral("1.20000"));
    f->Zpet1Click();
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cell(0, 2), QStringLiteral("T 2"));
    EXPECT_EQ(g->Cell(1, 2), QStringLiteral("0.90000"));
    EXPECT_EQ(g->Cell(1, 1), QStringLiteral("1.20000"));
    EXPECT_EQ(f->SeznamVrtaku->Text(1), QStringLiteral("T 2"));
    EXPECT_EQ(PocetVrtaku, 3);
}

} // namespace
