// A lock beside a file that several programs change (the drill rack, the settings): whoever reads,
// changes and writes the file holds it, so that two changes at once both count. Without any window.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

// How long a command waits for a lock that another program holds before it gives up, in
// milliseconds; tests shorten it.
extern int CekaniNaZamekMs;

class TZamekSouboru {
public:
    // Takes the lock "<soubor>.lock" beside the file, waiting at most CekaniNaZamekMs. A lock left
    // behind by a process that no longer runs is taken over.
    explicit TZamekSouboru(const QString& soubor);
    ~TZamekSouboru();
    TZamekSouboru(const TZamekSouboru&) = delete;
    TZamekSouboru& operator=(const TZamekSouboru&) = delete;

    // Empty while the lock is held; otherwise the Czech text of an error box naming the file and
    // who holds it.
    const QString& Chyba() const { return m_chyba; }

private:
    std::unique_ptr<QLockFile> m_zamek;
    QString m_chyba;
};
