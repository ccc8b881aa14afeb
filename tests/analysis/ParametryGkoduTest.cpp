// The G-code profile as the user meets it: the dialog "Parametry G-kódu…" with its checks (the
// first wrong field in the dialog's order named, the cursor put into it), the settings it writes,
// and the status bar's job time in the estimate's G-code mode.
#include "CasGkodu.h"
#include "Dirkomat_ParametryGkodu.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "TestUtil.h"

#include <QComboBox>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

namespace {

class ParametryGkoduTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    TParametryGkoduForm* d = ParametryGkoduForm;

    QString Panel() const { return f->StatusBar->PanelText(3); }

    int Otevri(const std::function<void()>& during) {
        DialogSeam::Answer a;
        a.result = mrCancel;
        a.during = during;
        DialogSeam::Push(a);
        f->ParametryGkodu1->trigger();
        return d->ModalResult();
    }
};

} // namespace

TEST_F(ParametryGkoduTest, InTheDataMenu) {
    EXPECT_EQ(f->ParametryGkodu1->text(), QStringLiteral("Parametry &G-kódu…"));
    EXPECT_EQ(d->Caption(), QStringLiteral("Parametry G-kódu"));
}

TEST_F(ParametryGkoduTest, RefusesUnusableValuesNamingTheField) {
    const struct {
        std::function<void(TParametryGkoduForm*)> Zmena;
        TPolozkaGkodu Pole; // where the cursor goes
        const char* Zprava;
    } pripady[] = {
        {[](TParametryGkoduForm* d) { d->Box(TPolozkaGkodu::Hloubka)->SetText(QStringLiteral("0,5")); },
         TPolozkaGkodu::Hloubka,
         "Chyba: Hodnota „Hloubka vrtání (mm)“ musí ležet pod povrchem desky (záporné číslo), jinak vrták "
         "nic "
         "nevyvrtá."},
        {[](TParametryGkoduForm* d) { d->Box(TPolozkaGkodu::BezpecnaZ)->SetText(QStringLiteral("-3")); },
         TPolozkaGkodu::BezpecnaZ,
         "Chyba: Hodnota „Bezpečná výška Z (mm)“ nesmí ležet pod hloubkou vrtání (-2 mm)."},
        {[](TParametryGkoduForm* d) { d->Box(TPolozkaGkodu::Posuv)->SetText(QStringLiteral("rychle")); },
         TPolozkaGkodu::Posuv, "Chyba: Hodnota „Posuv vrtání (mm/min)“ není číslo."},
        {[](TParametryGkoduForm* d) { d->Box(TPolozkaGkodu::OtackyVrtaku)->SetText(QStringLiteral("T1")); },
         TPolozkaGkodu::OtackyVrtaku,
         "Chyba: Hodnota „Otáčky podle vrtáků“: položka „T1“ nemá tvar T1=15000."},
        // The earlier field first: a depth above the surface before a feed that is no number.
        {[](TParametryGkoduForm* d) {
             d->Box(TPolozkaGkodu::Posuv)->SetText(QStringLiteral("x"));
             d->Box(TPolozkaGkodu::Hloubka)->SetText(QStringLiteral("1"));
         },
         TPolozkaGkodu::Hloubka,
         "Chyba: Hodnota „Hloubka vrtání (mm)“ musí ležet pod povrchem desky (záporné číslo), jinak vrták "
         "nic "
         "nevyvrtá."},
        // What the controller cannot do.
        {[](TParametryGkoduForm* d) {
             d->Vyber(TPolozkaGkodu::Post)->setCurrentIndex(int(TPostprocesor::Marlin));
             d->Vyber(TPolozkaGkodu::Jednotky)->setCurrentIndex(1);
         },
         TPolozkaGkodu::Jednotky,
         "Chyba: Hodnota „Jednotky programu“: postprocesor Marlin píše jen milimetry (palce zná jen firmware "
         "sestavený s INCH_MODE_SUPPORT)."},
        {[](TParametryGkoduForm* d) {
             d->Vyber(TPolozkaGkodu::Post)->setCurrentIndex(int(TPostprocesor::Mach3));
             d->Volba(TPolozkaGkodu::Sonda)->SetChecked(true);
         },
         TPolozkaGkodu::Sonda,
         "Chyba: Hodnota „Měření délky nástroje sondou (G38.2)“: postprocesor Mach3 neumí měření sondou "
         "G38.2 "
         "(jen GRBL a LinuxCNC)."},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.Zprava);
        DialogSeam::Reset();
        int behem = -1;
        QWidget* fokus = nullptr;
        const int vysledek = Otevri([&] {
            // The dialog opens on its first page, whichever was shown last.
            EXPECT_EQ(d->Stranky->currentIndex(), 0);
            d->Stranky->setCurrentIndex(3);
            p.Zmena(d);
            d->BitBtn1->Click();
            behem = d->ModalResult();
            fokus = d->focusWidget();
        });
        EXPECT_EQ(behem, mrNone);
        EXPECT_EQ(vysledek, mrNone);
        EXPECT_EQ(Zpravy(), std::vector<QString>{QString::fromUtf8(p.Zprava)});
        EXPECT_EQ(fokus ? fokus->objectName().toStdString() : std::string(), KlicPolozkyGkodu(p.Pole));
        EXPECT_EQ(d->Stranky->currentIndex(), StrankaPolozkyGkodu(p.Pole));
        EXPECT_EQ(ProfilGkodu, TProfilGkodu{});
        EXPECT_FALSE(QSettings().contains(QStringLiteral("ProfilGkodu/hloubka")));
    }
}

TEST_F(ParametryGkoduTest, KeepsTheProfileInTheSettingsAndTheJobTimeFollowsIt) {
    OtevriText("T1\nX1000Y0\nX1000Y125\nT2\nX0Y125\n");
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 1:03"));
    const int vysledek = Otevri([&] {
        // The controls show the profile in use.
        EXPECT_EQ(d->Vyber(TPolozkaGkodu::Post)->currentText(), QStringLiteral("GRBL 1.1"));
        EXPECT_EQ(d->Box(TPolozkaGkodu::Hloubka)->Text(), QStringLiteral("-2"));
        EXPECT_EQ(d->Box(TPolozkaGkodu::Otacky)->Text(), QStringLiteral("12000"));
        EXPECT_TRUE(d->Volba(TPolozkaGkodu::Komentare)->Checked());
        EXPECT_FALSE(d->OdhadCasu->Checked());
        d->Vyber(TPolozkaGkodu::Post)->setCurrentIndex(int(TPostprocesor::LinuxCnc));
        d->Box(TPolozkaGkodu::Krok)->SetText(QStringLiteral(" 0,6 "));
        d->Box(TPolozkaGkodu::OtackyVrtaku)->SetText(QStringLiteral("T2 = 20000"));
        d->Volba(TPolozkaGkodu::PoNastrojich)->SetChecked(true);
        d->Vyber(TPolozkaGkodu::Mach3G4)->setCurrentIndex(1);
        d->OdhadCasu->SetChecked(true);
        d->BitBtn1->Click();
    });
    EXPECT_EQ(vysledek, mrOk);
    TProfilGkodu cekany;
    cekany.Post = TPostprocesor::LinuxCnc;
    cekany.Krok = 0.6;
    cekany.OtackyVrtaku = {{2, 20000}};
    cekany.PoNastrojich = true;
    cekany.Mach3G4Ms = false;
    EXPECT_EQ(ProfilGkodu, cekany);
    EXPECT_TRUE(OdhadCasuGkodu);
    QSettings nastaveni;
    EXPECT_EQ(ProfilGkoduZNastaveni(nastaveni), cekany);
    // The status bar in G-code mode, as the core estimates the job.
    const std::int32_t X[] = {0, 1000, 1000, 0}, Y[] = {0, 0, -125, -125};
    const std::uint8_t T[] = {0, 1, 1, 2};
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce (G-kód) : ") +
                           TextCasu(CasPraceGkodu({X, Y, T, 3}, ProfilVrtacky, cekany).Celkem()));

    // Cancel keeps the profile; the defaults button fills the controls only.
    Otevri([&] {
        d->Vychozi->Click();
        EXPECT_EQ(d->Vyber(TPolozkaGkodu::Post)->currentIndex(), 0);
        EXPECT_EQ(d->Box(TPolozkaGkodu::Krok)->Text(), QStringLiteral("0"));
        d->BitBtn2->Click();
    });
    EXPECT_EQ(ProfilGkodu, cekany);
    // Read at start-up from the settings.
    ProfilGkodu = TProfilGkodu{};
    OdhadCasuGkodu = false;
    NactiNastaveniGkodu();
    EXPECT_EQ(ProfilGkodu, cekany);
    EXPECT_TRUE(OdhadCasuGkodu);
    // Back to the machine profile's estimate.
    Otevri([&] {
        d->OdhadCasu->SetChecked(false);
        d->BitBtn1->Click();
    });
    EXPECT_EQ(Panel(), QStringLiteral("Čas práce : 1:03"));
}

// Every field's text is its name with one access key; the titles of the pages are the tabs'.
TEST_F(ParametryGkoduTest, EveryFieldWithItsAccessKey) {
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto p = TPolozkaGkodu(i);
        const QString text = PopisekPolozkyGkodu(p);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(text.count(QLatin1Char('&')), 1);
        EXPECT_EQ(QString(text).remove(QLatin1Char('&')), NazevPolozkyGkodu(p));
        EXPECT_GE(StrankaPolozkyGkodu(p), 0);
        EXPECT_LT(StrankaPolozkyGkodu(p), TParametryGkoduForm::kStranek);
    }
    for (int s = 0; s < TParametryGkoduForm::kStranek; ++s)
        EXPECT_EQ(d->Stranky->tabText(s), NazevStrankyGkodu(s));
}

// The same access key on two pages reaches the field of the page shown; what the post or the
// probe's switch leaves unused is disabled.
TEST_F(ParametryGkoduTest, AccessKeysOfThePageShownAndDependentFields) {
    Otevri([&] {
        // A scripted showing puts no window on the screen: shown here for the keys to reach it.
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->Stranky->setCurrentIndex(2);
        QTest::keyClick(d, Qt::Key_X, Qt::AltModifier);
        EXPECT_EQ(d->focusWidget(), d->Box(TPolozkaGkodu::XVymeny));
        d->Stranky->setCurrentIndex(3);
        QTest::keyClick(d, Qt::Key_X, Qt::AltModifier);
        EXPECT_EQ(d->focusWidget(), d->Box(TPolozkaGkodu::KonecX));
        d->hide();

        EXPECT_FALSE(d->Box(TPolozkaGkodu::SondaX)->isEnabled());
        EXPECT_FALSE(d->Box(TPolozkaGkodu::SondaPosuv)->isEnabled());
        d->Volba(TPolozkaGkodu::Sonda)->SetChecked(true);
        EXPECT_TRUE(d->Box(TPolozkaGkodu::SondaX)->isEnabled());
        EXPECT_TRUE(d->Box(TPolozkaGkodu::SondaPosuv)->isEnabled());
        EXPECT_FALSE(d->Volba(TPolozkaGkodu::M6)->isEnabled()); // GRBL
        EXPECT_FALSE(d->Vyber(TPolozkaGkodu::Mach3G4)->isEnabled());
        d->Vyber(TPolozkaGkodu::Post)->setCurrentIndex(int(TPostprocesor::Mach3));
        EXPECT_TRUE(d->Volba(TPolozkaGkodu::M6)->isEnabled());
        EXPECT_TRUE(d->Vyber(TPolozkaGkodu::Mach3G4)->isEnabled());
        d->BitBtn2->Click();
    });
    // Opened again, the controls show the profile in use, their states with it.
    Otevri([&] {
        EXPECT_FALSE(d->Box(TPolozkaGkodu::SondaX)->isEnabled());
        EXPECT_FALSE(d->Vyber(TPolozkaGkodu::Mach3G4)->isEnabled());
        d->BitBtn2->Click();
    });
}
