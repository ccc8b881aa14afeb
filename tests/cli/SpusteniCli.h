// The built dirkomat-cli run as a script runs it, for the command line's test files: without any
// display (no QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY), its exit status and both streams.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace spusteni {
struct TBeh {
    int kod = -1;
    std::string out, err;
};

// Starts the program; `limitBajtu` > 0 runs it under a file-size limit with SIGXFSZ ignored, so
// that a write beyond it fails with EFBIG as it does on a full disk. The caller owns the process.
inline QProcess* Start(const QStringList& argumenty, const QString& slozka = QString(),
                       rlim_t limitBajtu = 0) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(v));
    p->setProcessEnvironment(env);
    if (!slozka.isEmpty()) p->setWorkingDirectory(slozka);
    if (limitBajtu > 0)
        p->setChildProcessModifier([limitBajtu] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit r{limitBajtu, limitBajtu};
            setrlimit(RLIMIT_FSIZE, &r);
        });
    p->start(QStringLiteral(DIRKOMAT_CLI), argumenty);
    return p;
}

// Waits for a started run (at most two minutes) and takes what it said; deletes the process.
inline TBeh Dokonci(QProcess* p) {
    TBeh b;
    if (!p->waitForFinished(120000)) {
        p->kill();
        p->waitForFinished();
        b.err = "timed out";
    } else {
        b.kod = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2;
        b.out = p->readAllStandardOutput().toStdString();
        b.err = p->readAllStandardError().toStdString();
    }
    delete p;
    return b;
}

inline TBeh Spust(const QStringList& argumenty, const QString& slozka = QString()) {
    return Dokonci(Start(argumenty, slozka));
}

// A file's bytes, or "<none>" where there is no file.
inline std::string Obsah(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}
} // namespace spusteni
