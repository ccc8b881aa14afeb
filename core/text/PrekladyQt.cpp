#include "PrekladyQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool NactiCeskePrekladyQt() {
    auto* aplikace = QCoreApplication::instance();
    if (!aplikace) return false;
    // Owned by the application, so that it lives as long as the texts it gives.
    auto* preklad = new QTranslator(aplikace);
    if (!preklad->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(preklad)) {
        delete preklad;
        return false;
    }
    return true;
}
