// The copper's two windows beside the board: the check's list that follows every change of the
// holes, a row's hole shown where the check does not cover it, and both windows kept with the
// main window, beside it and never over its menu, reopened from the menu with the keyboard.
#include "Dirkomat_KontrolaMedi.h"
#include "Dirkomat_PodkladGerber.h"
#include "Historie.h"
#include "Kresleni.h"
#include "Okna.h"
#include "PodkladGerber.h"
#include "Pohled.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

namespace {
std::string Precti(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}
} // namespace

class OknaMediTest : public PohledTest {
protected:
    void SetUp() override {
        PohledTest::SetUp();
        m_geometrie = f->geometry();
    }
    void TearDown() override {
        PodkladGerber.clear();
        PodkladZmenen();
        KontrolaMediForm->Close();
        PodkladGerberForm->Close();
        if (f->PaintBox->Zrcadleni()) f->PohledZespodu1->trigger();
        f->setGeometry(m_geometrie);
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
    // KiCad's plated holes moved 3.5 mm right and 1.25 mm down, with its top copper.
    void PosunutaDeska() {
        const QString text = QString::fromStdString(Precti(TestData(QStringLiteral("gerber/kicad-PTH.drl"))));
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
        OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-F_Cu.gbr"))});
        ASSERT_EQ(PodkladGerber.size(), 1u);
    }
    // The list shows what the check of the holes as they are now gives, each row at its hole.
    void SeznamOdpovidaOtvorum(const char* kdy) const {
        SCOPED_TRACE(kdy);
        TVysledekMedi ocekavany;
        KontrolaMedi(DataKontrolyMediTabulky(PocetOtvoru, PrumerVrtaku, {&PodkladGerber[0].Vrstva}),
                     ocekavany);
        const QTableWidget* t = KontrolaMediForm->Vysledek;
        ASSERT_EQ(t->rowCount(), int(ocekavany.Nalezy.size()));
        EXPECT_EQ(KontrolaMediForm->Vysledky.NaPloskach, ocekavany.NaPloskach);
        EXPECT_EQ(KontrolaMediForm->Zarovnat->isEnabled(), ocekavany.NavrhnoutZarovnani());
        for (int r = 0; r < t->rowCount(); ++r) {
            const int otvor = ocekavany.Nalezy[std::size_t(r)].Otvor;
            EXPECT_EQ(KontrolaMediForm->Vysledky.Nalezy[std::size_t(r)].Otvor, otvor) << r;
            if (otvor <= 0) continue;
            EXPECT_EQ(t->item(r, 1)->text(), QString::number(OtvorX[std::size_t(otvor)])) << r;
            EXPECT_EQ(t->item(r, 2)->text(), QString::number(-std::int64_t(OtvorY[std::size_t(otvor)]))) << r;
        }
    }
    // Where hole i's centre is on the screen, the view from below included.
    QPoint NaObrazovce(int i) const {
        QPoint p = Stred(i);
        if (f->PaintBox->Zrcadleni()) p.setX(W() - 1 - p.x());
        return f->PaintBox->mapToGlobal(p);
    }
    QRect Kresba() const { return QRect(f->PaintBox->mapToGlobal(QPoint(0, 0)), f->PaintBox->size()); }

    QRect m_geometrie;
};

// Aligning, taking it back and doing it again: after each the list is the check of the holes as
// they then are, so a row never selects a hole that has moved away from it.
TEST_F(OknaMediTest, TheCheckFollowsTheHolesThroughAlignmentUndoAndRedo) {
    PosunutaDeska();
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    ASSERT_TRUE(KontrolaMediForm->Zarovnat->isEnabled());
    const int naPloskachPred = KontrolaMediForm->Vysledky.NaPloskach;

    DialogSeam::Reset();
    DialogSeam::PushResult(mrYes);
    KontrolaMediForm->Zarovnat->click();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].endsWith(QStringLiteral("Posunout otvory?"))) << Zpravy()[0].toStdString();
    EXPECT_GT(KontrolaMediForm->Vysledky.NaPloskach, naPloskachPred);
    SeznamOdpovidaOtvorum("po zarovnání");

    DialogSeam::Reset();
    f->Zpet1->trigger();
    EXPECT_EQ(KontrolaMediForm->Vysledky.NaPloskach, naPloskachPred);
    SeznamOdpovidaOtvorum("po Zpět");

    f->Znovu1->trigger();
    EXPECT_GT(KontrolaMediForm->Vysledky.NaPloskach, naPloskachPred);
    SeznamOdpovidaOtvorum("po Znovu");
    // Following the holes never asks anything.
    EXPECT_TRUE(Zpravy().empty());
}

// A closed check keeps no rows of holes that change; shown again from the menu it checks anew.
// A shown one whose holes are all gone says why in its summary, without a message box.
TEST_F(OknaMediTest, TheCheckDropsOrRenewsItsResultWhenTheHolesChange) {
    PosunutaDeska();
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    ASSERT_GT(KontrolaMediForm->Vysledek->rowCount(), 0);
    KontrolaMediForm->Zavrit->click();
    f->Vodorovn1->trigger();
    ASSERT_TRUE(Historie.LzeZpet());
    EXPECT_EQ(KontrolaMediForm->Vysledek->rowCount(), 0);
    EXPECT_TRUE(KontrolaMediForm->Vysledky.Nalezy.empty());

    f->KontrolaMedi1->trigger();
    SeznamOdpovidaOtvorum("znovu otevřeno");

    DialogSeam::Reset();
    DialogSeam::PushResult(mrNo); // no changes to save
    f->Zavtsoubor1->trigger();
    ASSERT_EQ(PocetOtvoru, 0);
    EXPECT_EQ(KontrolaMediForm->Vysledek->rowCount(), 0);
    EXPECT_EQ(KontrolaMediForm->Souhrn->text(), QStringLiteral("Nejsou načtena žádná data !"));
    for (const QString& z : Zpravy())
        EXPECT_FALSE(z.contains(QStringLiteral("Nejsou načtena"))) << z.toStdString();
}

TEST(MistoNalezenehoOtvoru, TheCentreUnlessCoveredThenTheLargestFreePart) {
    const QSize plocha(400, 300);
    const struct {
        QRect zakryto;
        QPoint misto;
    } pripady[] = {
        {QRect(), QPoint(199, 149)},                   // nothing covers the area
        {QRect(0, 0, 100, 100), QPoint(199, 149)},     // a corner: the centre stays free
        {QRect(150, 100, 300, 400), QPoint(74, 149)},  // the right part: the left one is free
        {QRect(-50, -50, 300, 500), QPoint(324, 149)}, // the left part
        {QRect(-10, 120, 500, 300), QPoint(199, 59)},  // the bottom: the top is free
        {QRect(100, 100, 120, 80), QPoint(309, 149)},  // the middle: the largest part beside it
        {QRect(-10, -10, 420, 320), QPoint(199, 149)}, // all of it: nowhere better than the centre
    };
    for (const auto& p : pripady)
        EXPECT_EQ(MistoNalezenehoOtvoru(plocha, p.zakryto), p.misto) << p.zakryto.x() << "," << p.zakryto.y();
}

// A row's hole comes into view where the check's window leaves the board free, from above and
// from below; with the window away from the board it is in the middle as before.
TEST_F(OknaMediTest, ARowsHoleIsShownWhereTheCheckDoesNotCoverIt) {
    PosunutaDeska(); // every hole off its pad: a row each
    DialogSeam::Reset();
    f->KontrolaMedi1->trigger();
    // The finding whose hole is nearest the board's middle, so the view can scroll to any place.
    const TVysledekMedi& v = KontrolaMediForm->Vysledky;
    const std::int64_t sx = (std::int64_t(MinX) + MaxX) / 2, sy = (std::int64_t(MinY) + MaxY) / 2;
    int radek = -1;
    std::int64_t nejblize = 0;
    for (std::size_t i = 0; i < v.Nalezy.size(); ++i) {
        const int o = v.Nalezy[i].Otvor;
        if (o <= 0) continue;
        const std::int64_t dx = OtvorX[std::size_t(o)] - sx, dy = OtvorY[std::size_t(o)] - sy;
        if (radek < 0 || dx * dx + dy * dy < nejblize) radek = int(i), nejblize = dx * dx + dy * dy;
    }
    ASSERT_GE(radek, 0);
    const int otvor = v.Nalezy[std::size_t(radek)].Otvor;
    // Close enough that the board is larger than the view.
    f->Meritko->SetPosition(1);
    const QRect k = Kresba();
    const QSize okno = KontrolaMediForm->frameGeometry().size();
    const struct {
        const char* kde;
        QPoint roh; // the check's top left corner
        bool zespodu;
    } pripady[] = {
        {"přes střed", k.center() - QPoint(okno.width() / 2, okno.height() / 2), false},
        {"přes střed zespodu", k.center() - QPoint(okno.width() / 2, okno.height() / 2), true},
        {"vpravo", QPoint(k.right() - okno.width() / 2, k.top() + 10), false},
        {"vlevo zespodu", QPoint(k.left() - okno.width() / 3, k.center().y() - okno.height() / 2), true},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.kde);
        if (f->PaintBox->Zrcadleni() != p.zespodu) f->PohledZespodu1->trigger();
        KontrolaMediForm->move(p.roh);
        ASSERT_TRUE(KontrolaMediForm->frameGeometry().contains(k.center()) ||
                    KontrolaMediForm->frameGeometry().intersects(k));
        KontrolaMediForm->VysledekClick(radek);
        EXPECT_EQ(f->Souradnice->Row(), otvor);
        const QPoint bod = NaObrazovce(otvor);
        EXPECT_TRUE(k.contains(bod)) << bod.x() << "," << bod.y();
        EXPECT_FALSE(KontrolaMediForm->frameGeometry().contains(bod)) << bod.x() << "," << bod.y();
    }
    // Away from the board: the hole in the middle of the view.
    if (f->PaintBox->Zrcadleni()) f->PohledZespodu1->trigger();
    KontrolaMediForm->move(k.right() + 50, k.top());
    KontrolaMediForm->VysledekClick(radek);
    EXPECT_EQ(Stred(otvor), QPoint(W() / 2, H() / 2));
}

TEST(MistoVedleOkna, BesideTheMainWindowWhereThereIsRoomElseOverTheDrawingsEdgeBelowTheMenu) {
    const QRect siroka(0, 0, 1920, 1050), uzka(0, 0, 800, 600);
    const struct {
        const char* kde;
        QRect obrazovka, hlavni, kresba;
        QSize velikost;
        QPoint nahore, dole;
    } pripady[] = {
        {"místo vpravo", siroka, QRect(100, 50, 800, 600), QRect(250, 120, 640, 520), QSize(320, 220),
         QPoint(908, 50), QPoint(908, 430)},
        {"místo vlevo", siroka, QRect(1000, 50, 900, 600), QRect(1150, 120, 740, 520), QSize(320, 220),
         QPoint(672, 50), QPoint(672, 430)},
        {"přes celou obrazovku", siroka, siroka, QRect(150, 70, 1760, 970), QSize(320, 220), QPoint(1590, 70),
         QPoint(1590, 820)},
        {"malá obrazovka", uzka, uzka, QRect(145, 60, 645, 530), QSize(470, 300), QPoint(320, 60),
         QPoint(320, 290)},
        {"okno vyšší než kresba", uzka, uzka, QRect(145, 60, 645, 200), QSize(470, 300), QPoint(320, 60),
         QPoint(320, 60)},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.kde);
        EXPECT_EQ(MistoVedleOkna(p.hlavni, p.kresba, p.obrazovka, p.velikost, false), p.nahore);
        EXPECT_EQ(MistoVedleOkna(p.hlavni, p.kresba, p.obrazovka, p.velikost, true), p.dole);
    }
}

// Both windows belong to the main window (the window manager keeps them above it); with the main
// window over the whole screen they lie over its drawing area, below the menu and the tool bar.
TEST_F(OknaMediTest, TheLayerListAndTheCheckAreToolWindowsOfTheMainWindowNeverOverItsMenu) {
    const QScreen* s = f->screen();
    ASSERT_NE(s, nullptr);
    const QRect obrazovka = s->availableGeometry();
    f->setGeometry(obrazovka);
    QApplication::processEvents();
    DialogSeam::Reset();
    f->VrstvyPodkladu1->trigger();
    f->KontrolaMedi1->trigger(); // nothing loaded: said in a message, the window shown all the same
    const QRect menu(f->Menu()->mapToGlobal(QPoint(0, 0)), f->Menu()->size());
    for (TForm* okno : {static_cast<TForm*>(PodkladGerberForm), static_cast<TForm*>(KontrolaMediForm)}) {
        SCOPED_TRACE(okno->objectName().toStdString());
        EXPECT_EQ(okno->parentWidget(), f);
        EXPECT_EQ(okno->windowType(), Qt::Dialog);
        ASSERT_TRUE(okno->isVisible());
        const QRect r = okno->frameGeometry();
        EXPECT_TRUE(obrazovka.contains(r)) << r.x() << "," << r.y();
        EXPECT_FALSE(r.intersects(menu));
        EXPECT_GE(r.top(), Kresba().top());
    }
}

// A closed window comes back from its menu item and takes the keyboard.
TEST_F(OknaMediTest, ClosedWindowsReopenFromTheMenuWithTheKeyboard) {
    const struct {
        TForm* okno;
        TMenuItem* polozka;
    } pripady[] = {{PodkladGerberForm, f->VrstvyPodkladu1}, {KontrolaMediForm, f->KontrolaMedi1}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.okno->objectName().toStdString());
        DialogSeam::Reset();
        p.polozka->trigger();
        p.okno->Close();
        ASSERT_FALSE(p.okno->isVisible());
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, 1000));
        p.polozka->trigger();
        EXPECT_TRUE(p.okno->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p.okno; }, 1000));
    }
}

namespace {
// A square of copper from (x, y) mm, `a` mm a side, on the side the file's function names.
std::string Ctverec(const char* funkce, double x, double y, double a) {
    const auto c = [](double mm) { return std::to_string(std::llround(mm * 1e6)); };
    return std::string("%FSLAX46Y46*%\n%MOMM*%\n%TF.FileFunction,") + funkce + "*%\nG36*\nX" + c(x) + "Y" +
           c(y) + "D02*\nX" + c(x + a) + "Y" + c(y) + "D01*\nX" + c(x + a) + "Y" + c(y + a) + "D01*\nX" +
           c(x) + "Y" + c(y + a) + "D01*\nX" + c(x) + "Y" + c(y) + "D01*\nG37*\nM02*\n";
}
} // namespace

// The list holds the layers in the board's stack from the top whatever order they were opened
// in; from above the top copper covers the bottom, from below the bottom covers the top, and
// moving a layer in the list moves it in the drawing.
TEST_F(OknaMediTest, LayersAreDrawnInTheStackOrderWhichTheListChanges) {
    const QString dolni = Soubor(QStringLiteral("dolni.gbr"), Ctverec("Copper,L2,Bot", 0, 0, 10));
    const QString horni = Soubor(QStringLiteral("horni.gbr"), Ctverec("Copper,L1,Top", 0, 0, 10));
    const QString potisk = Soubor(QStringLiteral("potisk.gbr"), Ctverec("Legend,Top", 0, 0, 10));
    OtevriVrstvy({dolni, horni, potisk});
    ASSERT_EQ(PodkladGerber.size(), 3u);
    EXPECT_EQ(PodkladGerber[0].Soubor, potisk);
    EXPECT_EQ(PodkladGerber[1].Soubor, horni);
    EXPECT_EQ(PodkladGerber[2].Soubor, dolni);
    PodkladGerber[0].Zobrazena = false; // the silkscreen would cover both coppers
    for (TPodkladovaVrstva& l : PodkladGerber)
        l.Kryti = 100;
    PrekresliPodklad();
    f->LupaVseClick();
    // The squares' middle, (5, 5) mm: the table's X 500 and stored Y -500.
    const QPoint stred(500 / S() - PosX(), -500 / S() - PosY());
    const TColor cHorni = FromQColor(PodkladGerber[1].Barva), cDolni = FromQColor(PodkladGerber[2].Barva);
    ASSERT_NE(cHorni, cDolni);
    EXPECT_EQ(Px(stred), cHorni);
    f->PohledZespodu1->trigger();
    EXPECT_EQ(Px(stred), cDolni);
    f->PohledZespodu1->trigger();

    // Down the stack with the button's access key: the bottom copper now lies above the top.
    PodkladGerberForm->Show();
    PodkladGerberForm->SeznamVrstev->setCurrentRow(1);
    ASSERT_TRUE(PodkladGerberForm->Dolu->isEnabled());
    ASSERT_TRUE(QTest::qWaitForWindowActive(PodkladGerberForm));
    QTest::keyClick(PodkladGerberForm, Qt::Key_D, Qt::AltModifier);
    // A button's access key clicks it a moment later, as the button is seen pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return PodkladGerber[1].Soubor == dolni; }, 2000));
    EXPECT_EQ(PodkladGerberForm->SeznamVrstev->currentRow(), 2);
    EXPECT_FALSE(PodkladGerberForm->Dolu->isEnabled());
    EXPECT_EQ(Px(stred), cDolni);
    PodkladGerberForm->Nahoru->click();
    EXPECT_EQ(PodkladGerber[1].Soubor, horni);
    EXPECT_EQ(Px(stred), cHorni);
    // Every label and button of the list has an access key of its own.
    QList<QChar> klice;
    for (const QString& t : {PodkladGerberForm->Pridat->text(), PodkladGerberForm->Odebrat->text(),
                             PodkladGerberForm->Nahoru->text(), PodkladGerberForm->Dolu->text(),
                             PodkladGerberForm->Zavrit->text()}) {
        const int i = t.indexOf(QLatin1Char('&'));
        ASSERT_GE(i, 0) << t.toStdString();
        EXPECT_FALSE(klice.contains(t.at(i + 1).toLower())) << t.toStdString();
        klice << t.at(i + 1).toLower();
    }
}

// "Zobrazit celou vrtačku" fits copper that reaches far beyond the holes.
TEST_F(OknaMediTest, ShowingTheWholeBoardTakesInTheCopper) {
    Importuj(TestData(QStringLiteral("gerber/kicad-PTH.drl")));
    ASSERT_GT(PocetOtvoru, 0);
    // The holes' extents with their margin, in the file's coordinates (Y up).
    const TBod roh1 = BodZTabulky(MinX, MaxY), roh2 = BodZTabulky(MaxX, MinY);
    // 40 mm beyond the holes on every side.
    const double x = double(roh1.X) / 1e7 - 40, y = double(roh1.Y) / 1e7 - 40;
    const double a = double(std::max(roh2.X - roh1.X, roh2.Y - roh1.Y)) / 1e7 + 80;
    OtevriVrstvy({Soubor(QStringLiteral("velka.gbr"), Ctverec("Copper,L1,Top", x, y, a))});
    ASSERT_EQ(PodkladGerber.size(), 1u);
    f->LupaVseClick();
    for (const auto& [bx, by] : {std::pair{x, y}, std::pair{x + a, y + a}}) {
        std::int32_t tx = 0, ty = 0;
        ASSERT_TRUE(BodDoTabulky({TDelka(std::llround(bx * 1e7)), TDelka(std::llround(by * 1e7))}, tx, ty));
        const QPoint p(tx / S() - PosX(), ty / S() - PosY());
        EXPECT_TRUE(QRect(0, 0, W(), H()).contains(p)) << p.x() << "," << p.y();
    }
}

// The layers belong to the board: closing it or opening another asks whether to keep them. The
// same file is not opened twice.
TEST_F(OknaMediTest, LayersGoWithTheBoardUnlessKeptAndAFileIsOpenedOnce) {
    const struct {
        const char* co;
        int odpoved;
        std::size_t zbyva;
    } pripady[] = {{"zavřít a ponechat", mrYes, 1},
                   {"zavřít a zahodit", mrNo, 0},
                   {"otevřít jinou a ponechat", mrYes, 1},
                   {"otevřít jinou a zahodit", mrNo, 0}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        Importuj(TestData(QStringLiteral("gerber/kicad-PTH.drl")));
        PodkladGerber.clear();
        OtevriVrstvy({TestData(QStringLiteral("gerber/kicad-F_Cu.gbr"))});
        ASSERT_EQ(PodkladGerber.size(), 1u);
        DialogSeam::Reset();
        if (QString::fromUtf8(p.co).startsWith(QStringLiteral("zavřít"))) {
            DialogSeam::PushResult(p.odpoved);
            f->Zavtsoubor1->trigger();
        } else {
            DialogSeam::PushFile(TestData(QStringLiteral("gerber/kicad-PTH.drl")));
            DialogSeam::PushResult(p.odpoved);
            f->ImportujExcellon1->trigger();
        }
        ASSERT_FALSE(Zpravy().empty());
        EXPECT_TRUE(Zpravy()[0].endsWith(QStringLiteral("Ponechat načtené vrstvy podkladu Gerber?")))
            << Zpravy()[0].toStdString();
        EXPECT_EQ(PodkladGerber.size(), p.zbyva);
        EXPECT_EQ(PodkladGerberForm->SeznamVrstev->count(), int(p.zbyva));
    }
    // A second opening of one file, also under another name, is refused with the file named.
    PodkladGerber.clear();
    const QString f1 = TestData(QStringLiteral("gerber/kicad-F_Cu.gbr"));
    OtevriVrstvy({f1});
    OtevriVrstvy({f1, QFileInfo(f1).absolutePath() + QStringLiteral("/../gerber/kicad-F_Cu.gbr"),
                  TestData(QStringLiteral("gerber/kicad-B_Cu.gbr"))});
    EXPECT_EQ(PodkladGerber.size(), 2u);
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_EQ(Zpravy()[0].count(QStringLiteral("už je v podkladu Gerber načtený.")), 2)
        << Zpravy()[0].toStdString();
}
