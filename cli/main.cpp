// dirkomat-cli: the core's readers, writers and algorithms from the command line, for scripts and
// CAM pipelines. No window and no display: only Qt Core.
#include "DirkomatCli.h"
#include "PrekladyQt.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    NactiCeskePrekladyQt();
    QStringList argumenty = QCoreApplication::arguments();
    argumenty.removeFirst();
    return DirkomatCli(argumenty, stdout, stderr, isatty(fileno(stderr)) != 0);
}
