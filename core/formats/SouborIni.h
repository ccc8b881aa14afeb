// The small INI files of the profiles: one section, "klíč = hodnota" lines, comments after ";" or
// "#", a UTF-8 byte-order mark allowed. One reader for all of them, so each profile only says what
// its keys are and what a value must be.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

struct TPopisIni {
    QString Sekce;      // "vrtacka": the one section the file may have, as "[vrtacka]"
    QString CoJeSoubor; // "souboru profilu G-kódu": named in "Řádek N souboru profilu G-kódu: …"
    // The index of a key (lower case, trimmed) among the profile's keys; -1 for no key of it.
    std::function<int(const QString& klic)> IndexKlice;
    int PocetKlicu = 0;
    // Takes one key's value (comments and spaces removed); false with the reason to refuse it.
    std::function<bool(int index, const QString& klic, const QString& hodnota, QString& proc)> Hodnota;
};

// Reads the text line by line through `popis`. On an error `chyba` names the line ("Řádek 3
// souboru profilu: …") and false is returned. `radekKlice` gets, per key, the line that set it (0:
// not in the file), so rules between keys can name a line too.
bool CtiIni(const QByteArray& text, const TPopisIni& popis, std::vector<int>& radekKlice, QString& chyba);

// The bytes of a profile file of at most 1 MiB; an empty result with `chyba` set ("Soubor profilu
// vrtačky „x“ nelze přečíst: …") when it cannot be read or is too large. `coJeSoubor`: "profilu
// vrtačky".
QByteArray CtiMalySoubor(const QString& soubor, const QString& coJeSoubor, QString& chyba);
