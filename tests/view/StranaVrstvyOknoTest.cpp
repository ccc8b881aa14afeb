// The side of a layer in "Podklad Gerber": shown for the current layer (horní / spodní / neurčeno,
// each with its own access key), given by the user where nothing else says it, and taken by the
// copper check, which refuses a shown layer of no known side by its name until it is given.
#include "Dirkomat_KontrolaMedi.h"
#include "Dirkomat_PodkladGerber.h"
#include "PodkladGerber.h"
#include "Pohled.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include <set>

namespace {
// KiCad's copper without its attributes, so that nothing but the user can say its side.
std::string BezAtributu(const QString& cesta) {
    QFile f(cesta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << cesta.toStdString();
    std::string text;
    for (const QByteArray& radek : f.readAll().split('\n'))
        if (!radek.startsWith("%TF.") && !radek.startsWith("%TA.") && !radek.startsWith("%TO.") &&
            !radek.startsWith("%TD"))
            text += radek.toStdString() + "\n";
    return text;
}
} // namespace

class StranaVrstvyOknoTest : public PohledTest {
protected:
    void TearDown() override {
        PodkladGerber.clear();
        PodkladZmenen();
        KontrolaMediForm->Close();
        PodkladGerberForm->Close();
        PohledTest::TearDown();
    }
    void OtevriVrstvy(const QStringList& soubory) {
        DialogSeam::Reset();
        DialogSeam::PushFile(soubory.join(QLatin1Char('\n')));
        f->PodkladGerber1->trigger();
    }
    int Radek(const QString& soubor) const {
        for (std::size_t i = 0; i < PodkladGerber.size(); ++i)
            if (PodkladGerber[i].Soubor.endsWith(soubor)) return int(i);
        return -1;
    }
};

TEST_F(StranaVrstvyOknoTest, EachChoiceHasItsOwnAccessKey) {
    PrekresliPodklad();
    // Every access key of the window once: the three choices' and the rest's.
    std::multiset<QChar> klavesy;
    auto pridej = [&](const QString& text) {
        const qsizetype i = text.indexOf(QLatin1Char('&'));
        if (i >= 0 && i + 1 < text.size()) klavesy.insert(text.at(i + 1).toLower());
    };
    for (const QAbstractButton* b : PodkladGerberForm->findChildren<QAbstractButton*>())
        pridej(b->text());
    for (const QLabel* l : PodkladGerberForm->findChildren<QLabel*>())
        pridej(l->text());
    for (QChar c : {QChar(u'h'), QChar(u's'), QChar(u'u')})
        EXPECT_EQ(klavesy.count(c), 1u) << QString(c).toStdString();
    for (QChar c : klavesy)
        EXPECT_EQ(klavesy.count(c), 1u) << QString(c).toStdString();
    EXPECT_EQ(PodkladGerberForm->StranaHorni->text(), QStringLiteral("&horní"));
    EXPECT_EQ(PodkladGerberForm->StranaSpodni->text(), QStringLiteral("&spodní"));
    EXPECT_EQ(PodkladGerberForm->StranaNeurceno->text(), QStringLiteral("ne&určeno"));
    // No layer: no choice.
    EXPECT_FALSE(PodkladGerberForm->StranaHorni->isEnabled());
}

TEST_F(StranaVrstvyOknoTest, TheUserGivesTheSideAndTheCheckTakesIt) {
    DialogSeam::Reset();
    DialogSeam::PushFile(TestData(QStringLiteral("gerber/kicad-PTH.drl")));
    f->ImportujExcellon1->trigger();
    ASSERT_GT(PocetOtvoru, 0);
    // Two films whose names say nothing, as Allegro's may be named.
    const QString a = Soubor(QStringLiteral("l1_primary.art"),
                             BezAtributu(TestData(QStringLiteral("gerber/kicad-F_Cu.gbr"))));
    const QString b = Soubor(QStringLiteral("l2_secondary.art"),
                             BezAtributu(TestData(QStringLiteral("gerber/kicad-B_Cu.gbr"))));
    OtevriVrstvy({a, b});
    ASSERT_EQ(PodkladGerber.size(), 2u);
    for (const TPodkladovaVrstva& l : PodkladGerber)
        EXPECT_TRUE(StranaNeurcena(l.Vrstva));
    QListWidget* seznam = PodkladGerberForm->SeznamVrstev;
    EXPECT_EQ(seznam->item(0)->text(), QStringLiteral("l1_primary.art (strana neurčena)"));
    seznam->setCurrentRow(0);
    EXPECT_TRUE(PodkladGerberForm->StranaNeurceno->isChecked());
    EXPECT_TRUE(PodkladGerberForm->StranaHorni->isEnabled());

    // The check refuses, naming both files and where to give their side.
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].contains(QStringLiteral("„l1_primary.art“"))) << Zpravy()[0].toStdString();
    EXPECT_TRUE(Zpravy()[0].contains(QStringLiteral("„l2_secondary.art“"))) << Zpravy()[0].toStdString();
    EXPECT_TRUE(Zpravy()[0].contains(QStringLiteral("Podklad Gerber"))) << Zpravy()[0].toStdString();
    EXPECT_EQ(KontrolaMediForm->Vysledek->rowCount(), 0);

    // The user says them: the second the bottom, the first the top.
    seznam->setCurrentRow(Radek(QStringLiteral("l2_secondary.art")));
    PodkladGerberForm->StranaSpodni->click();
    EXPECT_EQ(PodkladGerber[std::size_t(Radek(QStringLiteral("l2_secondary.art")))].Vrstva.Strana,
              TStranaVrstvy::Dolni);
    EXPECT_EQ(seznam->item(seznam->currentRow())->text(), QStringLiteral("l2_secondary.art (dolní)"));
    EXPECT_TRUE(PodkladGerberForm->StranaSpodni->isChecked());
    seznam->setCurrentRow(Radek(QStringLiteral("l1_primary.art")));
    PodkladGerberForm->StranaHorni->click();
    const TGerberVrstva& horni = PodkladGerber[std::size_t(Radek(QStringLiteral("l1_primary.art")))].Vrstva;
    EXPECT_EQ(horni.Druh, TDruhVrstvy::Med);
    EXPECT_EQ(horni.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(horni.Zdroj, TZdrojDruhu::Uzivatel);
    EXPECT_EQ(seznam->item(seznam->currentRow())->text(), QStringLiteral("l1_primary.art (horní)"));
    // The board's stack: the top above the bottom.
    EXPECT_LT(Radek(QStringLiteral("l1_primary.art")), Radek(QStringLiteral("l2_secondary.art")));

    // The check runs on them: every hole on a pad as on KiCad's own files with their attributes,
    // and the rows of the core's check of the same files given the same sides.
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    EXPECT_TRUE(Zpravy().empty()) << (Zpravy().empty() ? std::string() : Zpravy()[0].toStdString());
    const TGerberVrstva fcu = NactiGerberSoubor(TestData(QStringLiteral("gerber/kicad-F_Cu.gbr")));
    const TGerberVrstva bcu = NactiGerberSoubor(TestData(QStringLiteral("gerber/kicad-B_Cu.gbr")));
    TVysledekMedi sAtributy;
    KontrolaMedi(DataKontrolyMediTabulky(PocetOtvoru, PrumerVrtaku, {&fcu, &bcu}), sAtributy);
    const TVysledekMedi& v = KontrolaMediForm->Vysledky;
    EXPECT_EQ(v.Otvoru, sAtributy.Otvoru);
    EXPECT_EQ(v.NaPloskach, sAtributy.NaPloskach);
    EXPECT_EQ(v.NaPloskach, v.Otvoru);
    TGerberVrstva va = NactiGerberSoubor(a), vb = NactiGerberSoubor(b);
    ZadejStranu(va, TStranaVrstvy::Horni);
    ZadejStranu(vb, TStranaVrstvy::Dolni);
    TVysledekMedi ocekavany;
    KontrolaMedi(DataKontrolyMediTabulky(PocetOtvoru, PrumerVrtaku, {&va, &vb}), ocekavany);
    ASSERT_EQ(v.Nalezy.size(), ocekavany.Nalezy.size());
    for (std::size_t i = 0; i < v.Nalezy.size(); ++i) {
        EXPECT_EQ(v.Nalezy[i].Druh, ocekavany.Nalezy[i].Druh) << i;
        EXPECT_EQ(v.Nalezy[i].Otvor, ocekavany.Nalezy[i].Otvor) << i;
    }

    // "neurčeno" takes the side back: refused again.
    seznam->setCurrentRow(Radek(QStringLiteral("l2_secondary.art")));
    PodkladGerberForm->StranaNeurceno->click();
    EXPECT_TRUE(StranaNeurcena(PodkladGerber[std::size_t(Radek(QStringLiteral("l2_secondary.art")))].Vrstva));
    DialogSeam::Reset();
    EXPECT_FALSE(KontrolaMediForm->Kontroluj());
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].contains(QStringLiteral("„l2_secondary.art“"))) << Zpravy()[0].toStdString();
    EXPECT_FALSE(Zpravy()[0].contains(QStringLiteral("l1_primary"))) << Zpravy()[0].toStdString();
    // A hidden layer is no part of the check: hiding it lets the top alone be checked.
    PodkladGerberForm->SeznamVrstev->item(Radek(QStringLiteral("l2_secondary.art")))
        ->setCheckState(Qt::Unchecked);
    DialogSeam::Reset();
    EXPECT_TRUE(KontrolaMediForm->Kontroluj());
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(StranaVrstvyOknoTest, ALayerWhoseFileSaysItsSideShowsIt) {
    OtevriVrstvy(
        {TestData(QStringLiteral("gerber/kicad-B_Cu.gbr")), TestData(QStringLiteral("gerber/eagle.cmp"))});
    ASSERT_EQ(PodkladGerber.size(), 2u);
    QListWidget* seznam = PodkladGerberForm->SeznamVrstev;
    seznam->setCurrentRow(Radek(QStringLiteral("kicad-B_Cu.gbr")));
    EXPECT_TRUE(PodkladGerberForm->StranaSpodni->isChecked());
    EXPECT_TRUE(seznam->currentItem()->toolTip().contains(QStringLiteral("podle atributu .FileFunction")))
        << seznam->currentItem()->toolTip().toStdString();
    seznam->setCurrentRow(Radek(QStringLiteral("eagle.cmp")));
    EXPECT_TRUE(PodkladGerberForm->StranaHorni->isChecked());
    EXPECT_TRUE(seznam->currentItem()->toolTip().contains(QStringLiteral("podle jména souboru")))
        << seznam->currentItem()->toolTip().toStdString();
}
