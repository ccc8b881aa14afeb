// Czech words for why a file could not be read or written, for every error box of the readers,
// the writers and the exports.
#pragma once

#include <QString>

class QFileDevice;

// The usual causes of a failed file operation.
enum class TPricinaChyby {
    Jina,
    PristupOdepren,
    DiskPlny,
    JenProCteni,
    Nenalezeno,
    SlozkaVCeste,
    SouborVCeste
};

// The cause behind an errno value.
TPricinaChyby PricinaChyby(int kod);
// The cause behind the system's text of an error (as Qt's file classes report it: the C library's
// text of the errno value, in the process's locale).
TPricinaChyby PricinaChyby(const QString& systemovyText);

// The reason as it ends an error box: a Czech text for the usual causes, otherwise the system's
// own text (or a Czech generic one when there is none).
QString PopisChybySouboru(const QString& systemovyText);
QString PopisChybySouboru(int kod);
// The same for what a file object of Qt reports after a failure.
QString PopisChybySouboru(const QFileDevice& soubor);
