// A form's activation event: once per showing, after the show event and only once the showing has
// returned to the event loop (the window is then on the screen); in a scripted modal showing right
// after the show event. A plain message box has no icon and the application's name as caption.
#include "TestUtil.h"

#include <QCoreApplication>
#include <QTest>

#include <string>

TEST(Aktivace, OncePerShowingAfterTheShowEvent) {
    DialogSeam::SetScripted(true);
    DialogSeam::Reset();
    TForm okno;
    okno.SetCaption(QStringLiteral("Okno"));
    std::string udalosti;
    okno.OnShow = [&] { udalosti += 's'; };
    okno.OnActivate = [&] { udalosti += 'a'; };

    okno.Show();
    EXPECT_EQ(udalosti, "s"); // not yet: the window is not on the screen before the event loop runs
    QTRY_COMPARE(udalosti, std::string("sa"));
    QCoreApplication::processEvents();
    okno.hide();
    okno.Show();
    QTRY_COMPARE(udalosti, std::string("sasa"));
    // A window hidden again before the event loop ran is not activated.
    okno.hide();
    okno.Show();
    okno.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(udalosti, "sasas");

    udalosti.clear();
    DialogSeam::PushResult(mrOk);
    EXPECT_EQ(okno.ShowModal(), mrOk);
    EXPECT_EQ(udalosti, "sa");
}

TEST(Aktivace, PlainMessageBoxCarriesTheApplicationsName) {
    DialogSeam::SetScripted(true);
    DialogSeam::Reset();
    EXPECT_EQ(MessageDlg(QStringLiteral("Hotovo"), mtCustom, mbOK), mrOk);
    ASSERT_EQ(DialogSeam::Log().size(), 1u);
    EXPECT_EQ(DialogSeam::Log()[0].caption, QCoreApplication::applicationName());
    EXPECT_EQ(DialogSeam::Log()[0].text, QStringLiteral("Hotovo"));
}
