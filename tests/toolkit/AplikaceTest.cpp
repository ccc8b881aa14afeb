// The application object and the dialog seam: the dispatch point that shows a handler's exception
// after its clean-up, ProcessMessages keeping user input out, the seam's defaults and the Czech
// captions of the message boxes.
#include "TestUtil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {
// Waits out the throttle of ProcessMessages, so that the next call really processes.
void PoPrestavce() {
    QThread::msleep(20);
}

class Vstup : public QWidget {
public:
    int mys = 0, klavesy = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++mys; }
    void keyPressEvent(QKeyEvent*) override { ++klavesy; }
};

// Notes in the order of events when the handler's own clean-up runs, and how many boxes had been
// shown by then.
struct Uklid {
    std::vector<QString>& poradi;
    ~Uklid() { poradi.push_back(QStringLiteral("úklid, zpráv %1").arg(DialogSeam::Log().size())); }
};
} // namespace

TEST_F(DirkomatTest, ExceptionInHandlerShowsErrorBoxAfterCleanup) {
    struct Pripad {
        const char* nazev;
        std::function<void()> vyhod;
        QString text;
    };
    const std::vector<Pripad> pripady = {
        {"conversion", [] { throw EConvertError(QStringLiteral("'1.5' is not a valid integer value")); },
         QStringLiteral("'1.5' is not a valid integer value")},
        {"input/output", [] { throw EInOutError(QStringLiteral("File not found")); },
         QStringLiteral("File not found")},
        {"standard", [] { throw std::runtime_error("vector too long"); }, QStringLiteral("vector too long")},
        {"anything else", [] { throw 42; }, QStringLiteral("Neznámá chyba")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        DialogSeam::Reset();
        std::vector<QString> poradi;
        bool dalsi = false;
        Application->Dispatch([&] {
            Uklid uklid{poradi};
            Screen->SetCursor(crHourGlass);
            p.vyhod();
            dalsi = true;
        });
        EXPECT_FALSE(dalsi);
        // The clean-up ran while no box was shown yet; then exactly one error box with the text.
        EXPECT_EQ(poradi, std::vector<QString>{QStringLiteral("úklid, zpráv 0")});
        EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: ") + p.text});
        // The box does not show under an hourglass the handler left behind.
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(DirkomatTest, ExceptionsOfControlEventsNeverReachQt) {
    // A menu command, a toolbar button and a timer, each throwing from its handler as Qt runs it.
    TMenuItem polozka(QStringLiteral("&Zkouška"), nullptr);
    polozka.OnClick = [] { throw EConvertError(QStringLiteral("'' is not a valid integer value")); };
    polozka.trigger();

    TToolButton tlacitko(tbsButton, false);
    tlacitko.resize(23, 22);
    tlacitko.show();
    tlacitko.OnClick = [] { throw EInOutError(QStringLiteral("File access denied")); };
    QTest::mouseClick(&tlacitko, Qt::LeftButton);

    TTimer casovac;
    casovac.SetInterval(1);
    int tiku = 0;
    casovac.OnTimer = [&] {
        casovac.SetEnabled(false);
        ++tiku;
        throw std::runtime_error("timer");
    };
    for (int i = 0; i < 200 && tiku == 0; ++i)
        QTest::qWait(10);
    ASSERT_EQ(tiku, 1);

    EXPECT_EQ(Zpravy(), (std::vector<QString>{QStringLiteral("Chyba: '' is not a valid integer value"),
                                              QStringLiteral("Chyba: File access denied"),
                                              QStringLiteral("Chyba: timer")}));
}

TEST_F(DirkomatTest, ProcessMessagesRunsTimersButKeepsUserInputOut) {
    Vstup w;
    w.resize(50, 50);
    w.show();
    bool casovac = false;
    QTimer::singleShot(0, &w, [&] { casovac = true; });
    const QPointF bod(10, 10);
    QCoreApplication::postEvent(&w, new QMouseEvent(QEvent::MouseButtonPress, bod, w.mapToGlobal(bod),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        &w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    PoPrestavce();
    Application->ProcessMessages();
    EXPECT_TRUE(casovac);
    EXPECT_EQ(w.mys, 0);
    EXPECT_EQ(w.klavesy, 0);
    // The input is not lost: it arrives, in order, once the program returns to its message loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.mys, 1);
    EXPECT_EQ(w.klavesy, 1);
}

TEST_F(DirkomatTest, ModalLoopInsideProcessMessagesGetsItsInput) {
    // A timer's handler that shows a modal box while a long operation processes messages: the box
    // runs its own loop, and the user's clicks must reach it.
    Vstup w;
    w.resize(50, 50);
    w.show();
    bool vnoreny = false;
    QTimer::singleShot(0, &w, [&] {
        QEventLoop smycka;
        QTimer::singleShot(2000, &smycka, &QEventLoop::quit);
        const QPointF bod(5, 5);
        QCoreApplication::postEvent(&w, new QMouseEvent(QEvent::MouseButtonPress, bod, w.mapToGlobal(bod),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QTimer hlidac;
        QObject::connect(&hlidac, &QTimer::timeout, &smycka, [&] {
            if (w.mys > 0) smycka.quit();
        });
        hlidac.start(1);
        smycka.exec();
        vnoreny = w.mys > 0;
    });
    PoPrestavce();
    Application->ProcessMessages();
    EXPECT_TRUE(vnoreny);
    EXPECT_EQ(w.mys, 1);
}

TEST_F(DirkomatTest, ProcessMessagesIsThrottled) {
    // Called again within 15 ms of a call, it returns at once: a timer due now waits. On a busy
    // machine the two calls may lie further apart; then the attempt does not count.
    bool posouzeno = false;
    for (int pokus = 0; pokus < 20 && !posouzeno; ++pokus) {
        PoPrestavce();
        QElapsedTimer hodiny;
        hodiny.start();
        Application->ProcessMessages();
        bool casovac = false;
        QObject kontext; // the timer goes with the attempt
        QTimer::singleShot(0, &kontext, [&] { casovac = true; });
        Application->ProcessMessages();
        if (hodiny.elapsed() >= 15) {
            QCoreApplication::processEvents();
            continue;
        }
        posouzeno = true;
        EXPECT_FALSE(casovac);
        PoPrestavce();
        Application->ProcessMessages();
        EXPECT_TRUE(casovac);
    }
    EXPECT_TRUE(posouzeno);
}

TEST_F(DirkomatTest, MessageBoxCaptionsAndSeamAnswers) {
    struct Pripad {
        TMsgDlgType typ;
        TMsgDlgButtons tlacitka;
        QString titulek;
        int vychozi; // the answer when the script holds none
    };
    const std::vector<Pripad> pripady = {
        {mtInformation, mbOK, QStringLiteral("Informace"), mrOk},
        {mtConfirmation, mbYes | mbNo, QStringLiteral("Dotaz"), mrNo},
        {mtError, mbOK, QStringLiteral("Chyba"), mrOk},
        {mtWarning, mbOK, QStringLiteral("POZOR"), mrOk},
        {mtConfirmation, mbYes | mbNo | mbCancel, QStringLiteral("Dotaz"), mrNo},
        {mtWarning, mbCancel, QStringLiteral("POZOR"), mrCancel},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.titulek.toStdString());
        DialogSeam::Reset();
        EXPECT_EQ(MessageDlg(QStringLiteral("text"), p.typ, p.tlacitka), p.vychozi);
        DialogSeam::PushResult(mrYes);
        EXPECT_EQ(MessageDlg(QStringLiteral("druhý"), p.typ, p.tlacitka), mrYes);
        ASSERT_EQ(DialogSeam::Log().size(), 2u);
        EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("message"));
        EXPECT_EQ(DialogSeam::Log()[0].caption, p.titulek);
        EXPECT_EQ(DialogSeam::Log()[1].text, QStringLiteral("druhý"));
    }
}

TEST_F(DirkomatTest, SeamDefaultsForFileDialogsAndModalForms) {
    TOpenDialog dialog;
    dialog.Filter = QStringLiteral("Soubory pro vrtačku (*.mer)|*.mer|Všechny soubory (*.*)|*.*");
    dialog.FileName = QStringLiteral("/tmp/stary.mer");
    // Nothing scripted: the user cancels and the file name stays.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/stary.mer"));
    DialogSeam::PushFile(QStringLiteral("/tmp/novy.mer"));
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/novy.mer"));
    // An empty answer is a cancel too.
    DialogSeam::PushFile(QString());
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/novy.mer"));
    ASSERT_EQ(DialogSeam::Log().size(), 3u);
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("open"));
    EXPECT_EQ(DialogSeam::Log()[0].caption, dialog.Filter);
    // The dialog opens on the current file name.
    EXPECT_EQ(DialogSeam::Log()[0].text, QStringLiteral("/tmp/stary.mer"));
    EXPECT_EQ(DialogSeam::Log()[2].text, QStringLiteral("/tmp/novy.mer"));

    TForm okno;
    okno.SetCaption(QStringLiteral("Zkouška"));
    int zobrazeni = 0, zavreni = 0;
    okno.OnShow = [&] { ++zobrazeni; };
    okno.OnClose = [&] { ++zavreni; };
    EXPECT_EQ(okno.ShowModal(), mrCancel);
    // A form that sets its own result while shown returns it.
    DialogSeam::Answer a;
    a.during = [&] {
        EXPECT_TRUE(okno.Modal());
        okno.SetModalResult(mrOk);
    };
    DialogSeam::Push(std::move(a));
    EXPECT_EQ(okno.ShowModal(), mrOk);
    EXPECT_FALSE(okno.Modal());
    EXPECT_EQ(zobrazeni, 2);
    EXPECT_EQ(zavreni, 2);
    ASSERT_EQ(DialogSeam::Log().size(), 5u);
    EXPECT_EQ(DialogSeam::Log()[3].kind, QStringLiteral("modal"));
    EXPECT_EQ(DialogSeam::Log()[3].caption, QStringLiteral("Zkouška"));
}
