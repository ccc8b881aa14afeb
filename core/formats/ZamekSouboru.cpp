#include "ZamekSouboru.h"

#include "ChybySouboru.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

int CekaniNaZamekMs = 5000;

TZamekSouboru::TZamekSouboru(const QString& soubor) {
    const QString cesta = QFileInfo(soubor).absoluteFilePath();
    m_zamek = std::make_unique<QLockFile>(cesta + QStringLiteral(".lock"));
    if (m_zamek->tryLock(CekaniNaZamekMs)) return;
    const QString jmeno = QDir::toNativeSeparators(cesta);
    switch (m_zamek->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString pocitac, program;
        QString kdo;
        if (m_zamek->getLockInfo(&pid, &pocitac, &program))
            kdo = QStringLiteral(" (%1, proces %2 na počítači %3)")
                      .arg(program.isEmpty() ? QStringLiteral("program") : program)
                      .arg(pid)
                      .arg(pocitac);
        m_chyba = QStringLiteral("Soubor %1 právě mění jiný program%2; ani po %3 s čekání se neuvolnil. "
                                 "Nic nebylo zapsáno; zkuste to znovu, až onen program skončí.")
                      .arg(jmeno, kdo)
                      .arg(CekaniNaZamekMs / 1000.0, 0, 'g', 3);
        break;
    }
    case QLockFile::PermissionError:
        m_chyba = QStringLiteral("Soubor %1 nelze zamknout pro zápis: zámek %2 nelze vytvořit, %3.")
                      .arg(jmeno, QDir::toNativeSeparators(m_zamek->fileName()), PopisChybySouboru(EACCES));
        break;
    default:
        m_chyba = QStringLiteral("Soubor %1 nelze zamknout pro zápis: zámek %2 nelze vytvořit.")
                      .arg(jmeno, QDir::toNativeSeparators(m_zamek->fileName()));
        break;
    }
    m_zamek.reset();
}

TZamekSouboru::~TZamekSouboru() = default;
