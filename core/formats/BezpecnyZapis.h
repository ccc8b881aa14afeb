// Writing files so that nothing already on disk is ever lost: each file goes into a temporary file
// beside its target, every write, the sync to disk and the close are checked, and only then is it
// renamed over the target. A set of files is all or nothing. Without any window.
#pragma once

#include <QString>

#include <functional>
#include <string_view>
#include <vector>

// The steps of a write that the system can make fail.
enum class TKrokZapisu {
    Vytvoreni,          // creating the temporary file
    Zapis,              // writing its bytes
    Synchronizace,      // syncing them to disk
    Zavreni,            // closing it
    Prejmenovani,       // renaming it over the target
    SynchronizaceSlozky // syncing the folder after the rename
};

// A seam for tests: when set, it is asked before each step with the target's path; a non-zero errno
// value makes that step fail as the system would with it.
extern std::function<int(TKrokZapisu krok, const QString& cil)> ZavadaZapisu;

struct TSouborKZapisu {
    QString Cesta;
    std::string_view Data;
};

struct TVolbyZapisu {
    // Sync the folder after the rename too, for files that hold state which cannot be rebuilt (the
    // rack's hit counts): a crash right after the save must not bring the old file back.
    bool SynchronizovatSlozku = false;
    // Names the set in its messages: "G-kódu" gives "Žádný soubor G-kódu nebyl zapsán."
    QString DruhSouboru;
    // When given, receives the reason alone ("zápis selhal, na disku není dost místa"), for a box
    // that names the file in words of its own.
    QString* Duvod = nullptr;
};

// Whether a path may be written: empty when it names a regular file or nothing yet; otherwise the
// Czech reason ("cíl je zařízení, ne obyčejný soubor"). A device, a FIFO, a socket or a folder is
// never replaced by a file.
QString KontrolaCileZapisu(const QString& path);

// The same file for two paths: both exist and are one file (one device and inode), whatever links
// or spellings lead to it.
bool StejnySoubor(const QString& a, const QString& b);

// Writes the bytes to a temporary file beside the target and renames it over the target. The
// target keeps its mode, and its owner and group where the system permits; a symbolic link is
// followed and stays a link. Empty on success; otherwise the Czech text of an error box that names
// the file and the reason, the old file left byte for byte as it was.
QString ZapisSouborBezpecne(const QString& path, std::string_view bytes, const TVolbyZapisu& volby = {});

// Writes a set of files all or nothing: every file is written and synced into its temporary file
// first; then the targets are replaced one by one, and when a replacement fails, the ones replaced
// so far are put back (or removed where there was none). The message names the file that failed
// and says what happened to each of the others.
QString ZapisSouboryBezpecne(const std::vector<TSouborKZapisu>& soubory, const TVolbyZapisu& volby = {});
