#include "Okna.h"
#include "Platform.h"
#include "PrekladyQt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dirkomat"));
    // The machine profile is kept in the user's settings under this name.
    QApplication::setOrganizationName(QStringLiteral("Dirkomat"));
    // The desktop entry it was installed with: its icon and name for the window.
    QApplication::setDesktopFileName(QStringLiteral("dirkomat"));
    QApplication::setQuitOnLastWindowClosed(false);
    NactiCeskePrekladyQt();
    Application->Arguments = QApplication::arguments().mid(1);
    VytvorOkna();
    return QApplication::exec();
}
