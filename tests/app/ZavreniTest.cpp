// A close request from outside (the title-bar button, Alt+F4, the desktop ending the session) that
// arrives while a long command runs waits until the command has ended, then closes the window.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Prubeh.h"
#include "NastrojeMysi.h"
#include "TestUtil.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QThread>
#include <QWindow>

#include <functional>
#include <string>

namespace {
// Notes every close event the main window gets, and whether a command was running then.
class Pozorovatel : public QObject {
public:
    int behem = 0, mimo = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) ++(Application->PrikazBezi() ? behem : mimo);
        return false;
    }
};

class ZavreniTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    Pozorovatel pozorovatel;

    void SetUp() override {
        DirkomatTest::SetUp();
        f->installEventFilter(&pozorovatel);
    }
    void TearDown() override { f->removeEventFilter(&pozorovatel); }

    // The window system's close request, as the title-bar button or Alt+F4 sends it: an event to
    // the native window, waiting in the queue until messages are processed.
    void PozadavekNaZavreni() {
        ASSERT_NE(f->windowHandle(), nullptr);
        QCoreApplication::postEvent(f->windowHandle(), new QCloseEvent);
    }
    static std::string RadkyOtvoru(int pocet) {
        std::string s = "T1\n";
        for (int i = 1; i <= pocet; ++i)
            s += "X" + std::to_string(i * 10) + "Y" + std::to_string(i % 500) + "\n";
        return s;
    }
};
} // namespace

TEST_F(ZavreniTest, CloseRequestDuringALongCommandWaitsForItsEnd) {
    const QString deska = Soubor(QStringLiteral("deska.mer"), RadkyOtvoru(3000));
    const QString dri = Soubor(QStringLiteral("deska.DRI"), "T01 0.80 mm\n");
    struct Pripad {
        const char* nazev;
        std::function<void()> priprava; // before the request is made
        std::function<void()> prikaz;   // the command, as its menu item or mouse click runs it
        std::function<void()> over;     // what the command must have finished
    };
    const std::vector<Pripad> pripady = {
        {"open (load with its diameters)", [] {},
         [&] {
             DialogSeam::PushFile(deska);
             f->Otevi1Click();
         },
         [&] {
             EXPECT_EQ(PocetOtvoru, 3000);
             EXPECT_EQ(f->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : 3000"));
             EXPECT_EQ(DefinicePrumeruVrtakuForm->Prumery->Cell(1, 1), QStringLiteral("0.80000"));
         }},
        {"drop", [] {}, [&] { f->UpusteniSouboru(deska); },
         [&] {
             EXPECT_EQ(PocetOtvoru, 3000);
             EXPECT_EQ(f->Caption(), QStringLiteral("Zobrazení dat pro vrtačku KR7400 - ") + deska);
         }},
        {"zero point", [&] { Otevri(deska); }, [&] { ZmenaNulovehoBodu(*f, 0, 0); },
         [&] {
             EXPECT_EQ(DataZmenena, 1);
             EXPECT_FALSE(Prubeh->isVisible());
             EXPECT_EQ(Prubeh->PrubehBar->Progress(), 2 * 3000);
             EXPECT_EQ(f->Souradnice->Cell(0, 3000), QString::number(OtvorX[3000]));
         }},
        {"diameters", [&] { Otevri(deska); },
         [&] {
             DialogSeam::PushFile(dri);
             f->Natiprmeryvrtk1Click();
         },
         [&] { EXPECT_EQ(DefinicePrumeruVrtakuForm->Prumery->Cell(1, 1), QStringLiteral("0.80000")); }},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        p.priprava();
        pozorovatel.behem = pozorovatel.mimo = 0;
        // Past the throttle of ProcessMessages, so that the command's first call processes.
        QThread::msleep(20);
        PozadavekNaZavreni();
        bool videtBehem = true;
        Application->Dispatch([&] {
            p.prikaz();
            videtBehem = f->isVisible();
        });
        // The request came while the command ran, and was refused: the command ran to its end.
        EXPECT_GE(pozorovatel.behem, 1);
        EXPECT_EQ(pozorovatel.mimo, 0);
        EXPECT_TRUE(videtBehem);
        EXPECT_TRUE(f->isVisible());
        p.over();
        // Once it has ended, the request is carried out from the message loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(pozorovatel.mimo, 1);
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(ZavreniTest, WithoutACommandTheWindowClosesAtOnce) {
    // Nothing runs: the request closes the window when it is delivered.
    PozadavekNaZavreni();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(pozorovatel.behem, 0);
    EXPECT_EQ(pozorovatel.mimo, 1);

    // The program's own close (Konec) runs inside its command and closes at once.
    f->Show();
    Application->Dispatch([this] { f->Konec1Click(); });
    EXPECT_FALSE(f->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(Application->PrikazBezi());
}
