// The copper under the holes: Gerber layers opened from the menu, drawn in the view from kept
// images, shown or hidden from their list; the check of the holes against the pads in its window,
// and the alignment of a shifted drill file onto them as one undoable step.
#include "PodkladGerber.h"
#include "Dirkomat_KontrolaMedi.h"
#include "Dirkomat_PodkladGerber.h"
#include "ExportObrazku.h"
#include "Kresleni.h"
#include "Pohled.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace {
std::string Precti(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}
} // namespace

class PodkladGerberTest : public PohledTest {
protected:
    void TearDown() override {
        PodkladGerber.clear();
        PodkladZmenen();
        KontrolaMediForm->Close();
        PodkladGerberForm->Close();
        PohledTest::TearDown();
    }
    void Importuj(const QString& drl) {
        DialogSeam::Reset();
        DialogSeam::PushFile(drl);
        f->ImportujExcellon1->trigger();
    }
    void OtevriVrstvy(const QStringList& soubory) {
        DialogSeam::Reset();
        DialogSeam::PushFile(soubory.join(QLatin1Char('\n')));
        f->PodkladGerber1->trigger();
    }
    QImage Obraz() const { return f->PaintBox->Image().copy(); }
};

// A hand-made layer drawn into pixels: a 1 mm square pad with a 0.4 mm disc cut out by clear
// polarity, and a 0.2 mm track; at 1 drawing unit per hundredth the pixels are known.
TEST_F(PodkladGerberTest, ALayerDrawsItsFlashesDrawsAndClearsToThePixel) {
    const TGerberVrstva v = NactiGerber("%FSLAX46Y46*%\n%MOMM*%\n%ADD10R,1.0X1.0*%\n%ADD11C,0.4*%\n"
                                        "%ADD12C,0.2*%\nD10*\nX0Y0D03*\n%LPC*%\nD11*\nX0Y0D03*\n%LPD*%\n"
                                        "D12*\nX1000000Y-1500000D02*\nX2000000Y-1500000D01*\nM02*\n");
    TParametryKresleni p;
    p.s = 1;
    p.px = -100; // the layer's origin at pixel (100, 100); its Y up is the drawing's down
    p.py = -100;
    p.W = 300;
    p.H = 300;
    const QImage img = ObrazVrstvy(v, QColor(200, 0, 0), p, 1.0, 300, 300);
    auto tmavy = [&](int x, int y) { return qAlpha(img.pixel(x, y)) == 255 && qRed(img.pixel(x, y)) == 200; };
    auto pruhledny = [&](int x, int y) { return qAlpha(img.pixel(x, y)) == 0; };
    // The square spans pixels 50..149 both ways.
    EXPECT_TRUE(tmavy(51, 51));
    EXPECT_TRUE(tmavy(148, 148));
    EXPECT_TRUE(tmavy(51, 148));
    EXPECT_TRUE(pruhledny(48, 100));
    EXPECT_TRUE(pruhledny(100, 152));
    // The clear disc of radius 20 pixels about the centre.
    EXPECT_TRUE(pruhledny(100, 100));
    EXPECT_TRUE(pruhledny(115, 100));
    EXPECT_TRUE(tmavy(125, 100));
    EXPECT_TRUE(tmavy(100, 75));
    // The track from (200, 250) to (300, 250), 20 pixels wide with round ends; file Y -1.5 mm is
    // 150 pixels below the origin.
    EXPECT_TRUE(tmavy(250, 250));
    EXPECT_TRUE(tmavy(250, 241));
    EXPECT_TRUE(pruhledny(250, 238));
    EXPECT_TRUE(tmavy(192, 250)); // the round start
    EXPECT_TRUE(pruhledny(188, 250));
    // Nothing else is drawn: the square less the disc, and the track as far as the image's edge
    // (100 pixels of it) with its round start.
    int tmavych = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            tmavych += tmavy(x, y) ? 1 : 0;
    const double ctverec = 100.0 * 100 - 3.14159265 * 20 * 20, tah = 100.0 * 20 + 3.14159265 * 10 * 10 / 2;
    EXPECT_NEAR(tmavych, ctverec + tah, 0.02 * (ctverec + tah));
}

TEST_F(PodkladGerberTest, LayersOpenFromTheMenuAndDrawUnderTheHolesFromKeptImages) {
    Importuj(TestData(QStringLiteral("gerber/kicad-PTH.drl")));
    ASSERT_GT(PocetOtvoru, 0);
    f->PaintBoxPaint();
    const QImage bez = Obraz();

    // One good file, one that is no Gerber: the good one is added, the bad one named.
    const QString spatny = Soubor(QStringLiteral("spatny.gbr"), "toto není gerber\n");
    OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-F_Cu.gbr")), spatny});
    ASSERT_EQ(PodkladGerber.size(), 1u);
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Chyba: Soubor ")) &&
                Zpravy()[0].contains(QStringLiteral("spatny.gbr")))
        << Zpravy()[0].toStdString();
    EXPECT_EQ(PodkladGerberForm->SeznamVrstev->count(), 1);
    EXPECT_TRUE(PodkladGerberForm->Visible());
    const QImage s = Obraz();
    EXPECT_NE(s, bez);

    // A second layer; a paint with nothing changed copies both layers' images.
    OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-B_Cu.gbr"))});
    ASSERT_EQ(PodkladGerber.size(), 2u);
    EXPECT_NE(PodkladGerber[0].Barva, PodkladGerber[1].Barva);
    // Named by the files' function, which says the side; a name from a file's name gets the side.
    EXPECT_EQ(PodkladGerberForm->SeznamVrstev->item(0)->text(), QStringLiteral("Měď, horní (L1)"));
    EXPECT_EQ(PodkladGerberForm->SeznamVrstev->item(1)->text(), QStringLiteral("Měď, dolní (L2)"));
    const unsigned long long kresleni = PocetKresleniPodkladu;
    f->PaintBoxPaint();
    f->PaintBoxPaint();
    EXPECT_EQ(PocetKresleniPodkladu, kresleni);

    // Both hidden from the list: the view is as without them, and with one shown again as before.
    PodkladGerberForm->SeznamVrstev->item(1)->setCheckState(Qt::Unchecked);
    PodkladGerberForm->SeznamVrstev->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Obraz(), bez);
    PodkladGerberForm->SeznamVrstev->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(Obraz(), s);
    // Another colour changes the drawing; removing the layers brings the plain view back.
    PodkladGerberForm->SeznamVrstev->setCurrentRow(0);
    PodkladGerberForm->BarvaVrstvy->setCurrentIndex((PodkladGerberForm->BarvaVrstvy->currentIndex() + 1) % 4);
    EXPECT_NE(Obraz(), s);
    DialogSeam::Reset();
    PodkladGerberForm->Odebrat->click();
    PodkladGerberForm->Odebrat->click();
    EXPECT_TRUE(PodkladGerber.empty());
    EXPECT_EQ(Obraz(), bez);
    // A layer without the attributes: its file's name, and the side its extension tells.
    OtevriVrstvy({TestData(QStringLiteral("gerber/altium.GBL"))});
    ASSERT_EQ(PodkladGerber.size(), 1u);
    EXPECT_EQ(PodkladGerberForm->SeznamVrstev->item(0)->text(), QStringLiteral("altium.GBL (dolní)"));
}

// KiCad's one drill file of both kinds: the window, as the command line, checks the mounting
// holes as non-plated by the file's own words for their tool.
TEST_F(PodkladGerberTest, TheCheckWindowTakesTheNonPlatedToolsOfAFileOfBothKinds) {
    Importuj(TestData(QStringLiteral("kicad6/spolecny/deska.drl")));
    OtevriVrstvy({TestData(QStringLiteral("kicad6/deska-F_Cu.gbr")),
                  TestData(QStringLiteral("kicad6/deska-B_Cu.gbr"))});
    ASSERT_EQ(PodkladGerber.size(), 2u);
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    const TVysledekMedi& v = KontrolaMediForm->Vysledky;
    EXPECT_EQ(v.Vad, 0);
    ASSERT_EQ(v.Nalezy.size(), 8u);
    for (const TNalezMedi& z : v.Nalezy)
        EXPECT_EQ(z.Druh, TDruhNalezu::Neprokoveny);
}

TEST_F(PodkladGerberTest, TheCheckWindowListsTheCoreRowsAndARowShowsItsHole) {
    Importuj(TestData(QStringLiteral("gerber/kicad-PTH.drl")));
    OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-F_Cu.gbr")),
                  TestData(QStringLiteral("gerber/kicad-B_Cu.gbr"))});
    ASSERT_EQ(PodkladGerber.size(), 2u);
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    EXPECT_TRUE(Zpravy().empty());
    // The same rows as the core function gives for the same layers.
    TVysledekMedi ocekavany;
    KontrolaMedi(DataKontrolyMediTabulky(PocetOtvoru, PrumerVrtaku,
                                         {&PodkladGerber[0].Vrstva, &PodkladGerber[1].Vrstva}),
                 ocekavany);
    const TVysledekMedi& v = KontrolaMediForm->Vysledky;
    ASSERT_EQ(KontrolaMediForm->Vysledek->rowCount(), int(ocekavany.Nalezy.size()));
    for (std::size_t i = 0; i < ocekavany.Nalezy.size(); ++i) {
        EXPECT_EQ(v.Nalezy[i].Otvor, ocekavany.Nalezy[i].Otvor) << i;
        EXPECT_EQ(KontrolaMediForm->Vysledek->item(int(i), 0)->text(),
                  TextDruhuNalezu(ocekavany.Nalezy[i].Druh));
    }
    EXPECT_FALSE(KontrolaMediForm->Zarovnat->isEnabled());
    // A row of a hole makes it the grid's current row.
    for (std::size_t i = 0; i < v.Nalezy.size(); ++i) {
        if (v.Nalezy[i].Otvor <= 0) continue;
        KontrolaMediForm->VysledekClick(int(i));
        EXPECT_EQ(f->Souradnice->Row(), v.Nalezy[i].Otvor);
        break;
    }
    // A minimum that is no number is refused, naming the field.
    KontrolaMediForm->MinMezikruzi->setText(QStringLiteral("1e400"));
    DialogSeam::Reset();
    EXPECT_FALSE(KontrolaMediForm->Kontroluj());
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].contains(QStringLiteral("Nejmenší mezikruží"))) << Zpravy()[0].toStdString();
    KontrolaMediForm->MinMezikruzi->setText(QStringLiteral("0,15"));
}

TEST_F(PodkladGerberTest, AShiftedDrillFileIsAlignedOntoThePadsAsOneUndoableStep) {
    // The plated holes of the board, 3.5 mm to the right and 1.25 mm down.
    QString text = QString::fromStdString(Precti(TestData(QStringLiteral("gerber/kicad-PTH.drl"))));
    ASSERT_FALSE(text.isEmpty());
    QString posunuty;
    const QRegularExpression souradnice(QStringLiteral("^X(-?[0-9.]+)Y(-?[0-9.]+)$"));
    for (const QString& radek : text.split(QLatin1Char('\n'))) {
        const auto m = souradnice.match(radek.trimmed());
        posunuty += m.hasMatch() ? QStringLiteral("X%1Y%2")
                                       .arg(m.captured(1).toDouble() + 3.5, 0, 'f', 3)
                                       .arg(m.captured(2).toDouble() - 1.25, 0, 'f', 3)
                                 : radek;
        posunuty += QLatin1Char('\n');
    }
    Importuj(Soubor(QStringLiteral("posunuta-PTH.drl"), posunuty.toStdString()));
    ASSERT_GT(PocetOtvoru, 0);
    const std::vector<std::int32_t> x0(&OtvorX[1], &OtvorX[1] + PocetOtvoru),
        y0(&OtvorY[1], &OtvorY[1] + PocetOtvoru);
    OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-F_Cu.gbr"))});
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    ASSERT_TRUE(KontrolaMediForm->Zarovnat->isEnabled());
    EXPECT_TRUE(KontrolaMediForm->Souhrn->text().contains(QStringLiteral("Zarovnat na měď")));

    DialogSeam::Reset();
    DialogSeam::PushResult(mrYes);
    KontrolaMediForm->Zarovnat->click();
    ASSERT_FALSE(Zpravy().empty());
    EXPECT_TRUE(Zpravy()[0].contains(QStringLiteral("posun X -3.50 mm")) ||
                Zpravy()[0].contains(QStringLiteral("posun X −3.50 mm")))
        << Zpravy()[0].toStdString();
    // Every hole back by the shift; the check now finds them on their pads.
    for (int i = 1; i <= PocetOtvoru; ++i) {
        EXPECT_EQ(OtvorX[std::size_t(i)], x0[std::size_t(i - 1)] - 350) << i;
        EXPECT_EQ(OtvorY[std::size_t(i)], y0[std::size_t(i - 1)] - 125) << i;
    }
    EXPECT_FALSE(KontrolaMediForm->Zarovnat->isEnabled());
    EXPECT_GT(KontrolaMediForm->Vysledky.PodilNaPloskach(), 0.9);
    // One undo step brings the file's holes back exactly.
    f->Zpet1->trigger();
    for (int i = 1; i <= PocetOtvoru; ++i) {
        EXPECT_EQ(OtvorX[std::size_t(i)], x0[std::size_t(i - 1)]) << i;
        EXPECT_EQ(OtvorY[std::size_t(i)], y0[std::size_t(i - 1)]) << i;
    }
}

// The exported picture shows the shown layers under the holes too, and a hidden one not.
TEST_F(PodkladGerberTest, ExportsIncludeTheShownLayers) {
    Importuj(TestData(QStringLiteral("gerber/kicad-PTH.drl")));
    OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-F_Cu.gbr"))});
    ASSERT_EQ(PodkladGerber.size(), 1u);
    PodkladGerber[0].Barva = QColor(0, 200, 0);
    PodkladGerber[0].Kryti = 100;
    PodkladZmenen();
    auto zelenych = [&](const QString& jmeno) {
        QString chyba;
        const QString cesta = m_dir.filePath(jmeno);
        EXPECT_TRUE(ExportujObrazek(cesta, TFormatObrazku::Png, chyba)) << chyba.toStdString();
        const QImage obraz(cesta);
        int n = 0;
        for (int y = 0; y < obraz.height(); y += 2)
            for (int x = 0; x < obraz.width(); x += 2)
                n += obraz.pixel(x, y) == qRgb(0, 200, 0);
        return n;
    };
    EXPECT_GT(zelenych(QStringLiteral("s.png")), 100);
    PodkladGerber[0].Zobrazena = false;
    PodkladZmenen();
    EXPECT_EQ(zelenych(QStringLiteral("bez.png")), 0);
}

// Seen from below: the screen shows the drawing mirrored left to right, and the pointer over a
// hole's mirrored place reads that hole, as every tool takes the pointer.
TEST_F(PodkladGerberTest, TheViewFromBelowMirrorsTheScreenAndThePointer) {
    OtevriText("T1\nX0Y0\nX10000Y8000\nX1000Y800\n");
    f->Meritko->SetPosition(10);
    f->ScrollBarX->SetPosition(-20);
    f->ScrollBarY->SetPosition(-340);
    f->PaintBoxPaint();
    const QImage kresba = f->PaintBox->Image().copy();
    f->PohledZespodu1->trigger();
    EXPECT_TRUE(f->PohledZespodu1->isChecked());
    const QImage obrazovka = f->PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(obrazovka.size(), kresba.size());
    EXPECT_EQ(obrazovka, kresba.mirrored(true, false));
    // The drawing itself is unchanged.
    EXPECT_EQ(f->PaintBox->Image(), kresba);
    const QPoint stred = Stred(3);
    QTest::mouseMove(f->PaintBox, QPoint(W() - 1 - stred.x(), stred.y()));
    EXPECT_EQ(f->StatusBar->PanelText(1), QStringLiteral("X : 10.00  Y : 8.00 mm"));
    // And back.
    f->PohledZespodu1->trigger();
    EXPECT_FALSE(f->PaintBox->Zrcadleni());
    QTest::mouseMove(f->PaintBox, stred);
    EXPECT_EQ(f->StatusBar->PanelText(1), QStringLiteral("X : 10.00  Y : 8.00 mm"));
}

// The copper check of holes whose import was cut at a limit of the table says above its findings
// that only that part of the board was checked; a whole import after it does not.
TEST_F(PodkladGerberTest, TheCheckWindowSaysWhenOnlyPartOfTheBoardWasChecked) {
    // Two tools in turn, 260 runs: the 256th change of drill stops the import.
    std::string stridave = "M48\nMETRIC\nT1C0.5\nT2C0.6\n%\n";
    for (int i = 0; i < 260; ++i)
        stridave += "T" + std::to_string(i % 2 + 1) + "\nX" + std::to_string(i) + ".0Y1.0\n";
    OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-F_Cu.gbr"))});
    ASSERT_EQ(PodkladGerber.size(), 1u);
    const struct {
        QString drl;
        bool orezany;
    } pripady[] = {
        {Soubor(QStringLiteral("stridave.drl"), stridave), true},
        {TestData(QStringLiteral("gerber/kicad-PTH.drl")), false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.drl.toStdString());
        DialogSeam::Reset();
        DialogSeam::PushFile(p.drl);
        DialogSeam::PushResult(mrYes); // the layers kept for the next board
        f->ImportujExcellon1->trigger();
        DialogSeam::Reset();
        f->KontrolaMedi1->trigger();
        EXPECT_TRUE(Zpravy().empty());
        EXPECT_EQ(!KontrolaMediForm->CastDesky->isHidden(), p.orezany);
        EXPECT_EQ(KontrolaMediForm->CastDesky->text(),
                  p.orezany
                      ? QStringLiteral("Soubor mění vrták více než 255krát. Načteny jsou otvory před 256. "
                                       "změnou vrtáku. Zkontrolována je jen tato načtená část desky, ne "
                                       "celá deska.")
                      : QString());
    }
}
