// The main of every test program: the application and its nine windows, made once as the
// program makes them, then the tests.
#include "Okna.h"
#include "Platform.h"
#include "PrekladyQt.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings the tests write go to a folder of this run, never to the user's own.
    QTemporaryDir nastaveni;
    QApplication::setOrganizationName(QStringLiteral("DirkomatTest"));
    QApplication::setApplicationName(QStringLiteral("DirkomatTest"));
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const auto rozsah : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, rozsah, nastaveni.path());
    // Qt's own texts in Czech, as the program has them.
    NactiCeskePrekladyQt();
    ::testing::InitGoogleTest(&argc, argv);
    VytvorOknaBezObsluhy();
    return RUN_ALL_TESTS();
}
