// The machine profile as the user meets it: the dialog "Parametry vrtačky" with its checks and the
// settings it writes, the job-time panel of the status bar after loads, edits, undo, redo, closing
// and profile changes, and the analysis dialog's times per run and in total.
#include "Dirkomat_Analiza.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Historie.h"
#include "TestUtil.h"

#include <QSettings>

namespace {

class ParametryVrtackyTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    TParametryVrtackyForm* d = ParametryVrtackyForm;

    QString Panel() const { return f->StatusBar->PanelText(3); }

    // Opens the dialog from the menu; `during` plays the user while it is shown.
    int Otevri(const std::function<void()>& during) {
        DialogSeam::Answer a;
        a.result = mrCancel;
        a.during = during;
        DialogSeam::Push(a);
        f->Parametryvrtaky1->trigger();
        return d->ModalResult();
    }
    // Drills 1, 1, 2: by hand 32,0 s and 31,2 s, 63,2 s in all (see the core's table test).
    void OtevriDesku() { OtevriText("T1\nX1000Y0\nX1000Y125\nT2\nX0Y125\n"); }
};

} // namespace

TEST_F(ParametryVrtackyTest, RefusesUnusableValuesNamingTheField) {
    const struct {
        TEdit* TParametryVrtackyForm::*Box;
        const char* Text;
        const char* Zprava;
    } pripady[] = {
        {&TParametryVrtackyForm::RychlostX, "rychle",
         "Chyba: Hodnota „Rychlost posuvu X (mm/min)“ není číslo."},
        {&TParametryVrtackyForm::RychlostY, "0",
         "Chyba: Hodnota „Rychlost posuvu Y (mm/min)“ musí být větší "
         "než nula."},
        {&TParametryVrtackyForm::ZrychleniX, "-500",
         "Chyba: Hodnota „Zrychlení X (mm/s²)“ musí být větší než nula."},
        {&TParametryVrtackyForm::ZrychleniY, "", "Chyba: Hodnota „Zrychlení Y (mm/s²)“ není číslo."},
        {&TParametryVrtackyForm::CasOtvoru, "-0,1", "Chyba: Hodnota „Čas na otvor (s)“ nesmí být záporná."},
        {&TParametryVrtackyForm::CasVymeny, "1e999", "Chyba: Hodnota „Čas výměny nástroje (s)“ není číslo."},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.Text);
        DialogSeam::Reset();
        int behem = -1;
        const int vysledek = Otevri([&] {
            (d->*p.Box)->SetText(QString::fromUtf8(p.Text));
            d->BitBtn1->Click();
            behem = d->ModalResult();
        });
        // The dialog stayed open with the message, and closing it kept nothing.
        EXPECT_EQ(behem, mrNone);
        EXPECT_EQ(vysledek, mrNone);
        EXPECT_EQ(Zpravy(), std::vector<QString>{QString::fromUtf8(p.Zprava)});
        EXPECT_EQ(ProfilVrtacky, TProfilStroje{});
        EXPECT_FALSE(QSettings().contains(QStringLiteral("ProfilVrtacky/rychlost_x")));
    }
}

TEST_F(ParametryVrtackyTest, KeepsTheProfileInTheSettingsAndTheJobTimeFollowsIt) {
    OtevriDesku();
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 1:03"));
    // The boxes show the profile in use; either decimal separator is read.
    const int vysledek = Otevri([&] {
        EXPECT_EQ(d->RychlostX->Text(), QStringLiteral("3000"));
        EXPECT_EQ(d->CasOtvoru->Text(), QStringLiteral("0.8"));
        EXPECT_TRUE(d->SoucasnyPohyb->Checked());
        EXPECT_TRUE(d->NavratDoNuly->Checked());
        d->CasVymeny->SetText(QStringLiteral("0"));
        d->CasOtvoru->SetText(QStringLiteral(" 1,5 "));
        d->NavratDoNuly->SetChecked(false);
        d->BitBtn1->Click();
    });
    EXPECT_EQ(vysledek, mrOk);
    TProfilStroje cekany;
    cekany.CasVymeny = 0;
    cekany.CasOtvoru = 1.5;
    cekany.NavratDoNuly = false;
    EXPECT_EQ(ProfilVrtacky, cekany);
    QSettings nastaveni;
    EXPECT_EQ(NactiProfil(nastaveni), cekany);
    // Moves 0,7 s without the way home, holes 4,5 s.
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 0:05"));

    // Cancel keeps the profile, whatever the boxes held; the defaults button fills the boxes only.
    Otevri([&] {
        d->Vychozi->Click();
        EXPECT_EQ(d->CasVymeny->Text(), QStringLiteral("30"));
        EXPECT_TRUE(d->NavratDoNuly->Checked());
        d->BitBtn2->Click();
    });
    EXPECT_EQ(ProfilVrtacky, cekany);
    // Read at start-up from the settings.
    ProfilVrtacky = TProfilStroje{};
    NactiProfilVrtacky();
    EXPECT_EQ(ProfilVrtacky, cekany);
}

TEST_F(ParametryVrtackyTest, TheJobTimePanelFollowsLoadsEditsUndoAndClosing) {
    EXPECT_EQ(Panel(), QString());
    OtevriDesku();
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 1:03"));
    // Without the last hole: 0,3 + 0,1 + 0,3 home, 1,6 s of holes, one change: 32,3 s.
    f->SmazOtvor(3);
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 0:32"));
    f->Zpet1->trigger();
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 1:03"));
    f->Znovu1->trigger();
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 0:32"));
    f->ZrusZmenu(); // saved, as it were: closing asks nothing
    f->Zavtsoubor1->trigger();
    EXPECT_EQ(Panel(), QString());
}

TEST_F(ParametryVrtackyTest, TheAnalysisShowsEachRunsTimeAndTheTotal) {
    OtevriText("T1\nX1000Y0\nX1000Y125\nT2\nX0Y125\nT1\nX0Y0\n");
    f->Analizovat1Click();
    TAnalizaDatForm* a = AnalizaDatForm;
    EXPECT_EQ(a->PojezdyVrtaku->Cell(3, 0), QStringLiteral("Čas"));
    // Run 1: 0,3 + 0,1 moves, 1,6 s of holes, a change; run 2: 0,3, 0,8, a change; run 3: 0,1 to
    // its hole, no way home (it is there), 0,8, a change.
    EXPECT_EQ(a->PojezdyVrtaku->Cell(3, 1), QStringLiteral("0:32"));
    EXPECT_EQ(a->PojezdyVrtaku->Cell(3, 2), QStringLiteral("0:31"));
    EXPECT_EQ(a->PojezdyVrtaku->Cell(3, 3), QStringLiteral("0:31"));
    EXPECT_EQ(a->CasPraceCelkem->Caption(), QStringLiteral("1:34"));
}
