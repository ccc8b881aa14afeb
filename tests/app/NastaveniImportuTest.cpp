// The import's settings as the user meets them: the ridge of slots in its dialog, kept in the
// settings, refused when unusable, and used by the next import.
#include "Dirkomat_NastaveniImportu.h"
#include "Excellon.h"
#include "TestUtil.h"

#include <QSettings>

namespace {
class NastaveniImportuTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    TNastaveniImportuForm* d = NastaveniImportuForm;
    int Otevri(const std::function<void()>& during) {
        DialogSeam::Answer a;
        a.result = mrCancel;
        a.during = during;
        DialogSeam::Push(a);
        f->NastaveniImportuMenu->trigger();
        return d->ModalResult();
    }
};
} // namespace

TEST_F(NastaveniImportuTest, RidgeKeptInTheSettingsAndUsedByTheImport) {
    const QString drl =
        Soubor(QStringLiteral("drazka.drl"), "M48\nMETRIC\nT1C0.8\n%\nT1\nX10.0Y5.0G85X12.0Y5.0\nM30\n");
    f->ImportujExcellon(drl);
    EXPECT_EQ(PocetOtvoru, PocetZasahuDrazky(2.0, 0.8, VychoziHrebenDrazky));

    // Unusable values are refused and the dialog stays open; either separator is read.
    for (const char* spatne : {"0", "0,6", "hodně", "", "1e400"}) {
        SCOPED_TRACE(spatne);
        DialogSeam::Reset();
        int behem = -1;
        const int vysledek = Otevri([&] {
            d->Hreben->SetText(QString::fromUtf8(spatne));
            d->BitBtn1->Click();
            behem = d->ModalResult();
        });
        EXPECT_EQ(behem, mrNone);
        EXPECT_EQ(vysledek, mrNone);
        EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral(
                                "Chyba: Hřebínek mezi otvory drážky musí být číslo od 0,001 do 0,5 mm.")});
        EXPECT_EQ(HrebenDrazkyMm, VychoziHrebenDrazky);
    }
    const int vysledek = Otevri([&] {
        EXPECT_EQ(d->Hreben->Text(), QStringLiteral("0.0127"));
        d->Hreben->SetText(QStringLiteral(" 0,1 "));
        d->BitBtn1->Click();
    });
    EXPECT_EQ(vysledek, mrOk);
    EXPECT_EQ(HrebenDrazkyMm, 0.1);
    EXPECT_EQ(QSettings().value(QStringLiteral("Import/HrebenDrazkyMm")).toDouble(), 0.1);
    // Read back at start-up; a damaged value gives the default.
    HrebenDrazkyMm = 0.05;
    NactiNastaveniImportu();
    EXPECT_EQ(HrebenDrazkyMm, 0.1);
    f->ImportujExcellon(drl);
    EXPECT_EQ(PocetOtvoru, PocetZasahuDrazky(2.0, 0.8, 0.1));
    QSettings().setValue(QStringLiteral("Import/HrebenDrazkyMm"), QStringLiteral("nic"));
    NactiNastaveniImportu();
    EXPECT_EQ(HrebenDrazkyMm, VychoziHrebenDrazky);

    // Cancel keeps the value; the default button only fills the box.
    HrebenDrazkyMm = 0.2;
    Otevri([&] {
        d->Vychozi->Click();
        EXPECT_EQ(d->Hreben->Text(), QStringLiteral("0.0127"));
        d->BitBtn2->Click();
    });
    EXPECT_EQ(HrebenDrazkyMm, 0.2);
}
