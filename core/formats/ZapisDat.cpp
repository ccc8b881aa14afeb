#include "ZapisDat.h"

#include "Model.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <charconv>
#include <cstdio>

namespace {
// The file's Y of a stored Y: negated, INT32_MIN staying itself as the reader's negation leaves it.
inline std::int32_t SouborY(std::int32_t stored) {
    return Wrap32(-std::int64_t(stored));
}

inline char* Cislo(char* p, std::int32_t v) {
    return std::to_chars(p, p + 12, v).ptr;
}
} // namespace

std::string TextMer(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n) {
    // A hole line is at most "X" + 11 + "Y" + 11 + CR LF = 26 bytes, a drill line at most 6.
    std::string text;
    text.resize(std::size_t(n > 0 ? n : 0) * 32 + 8);
    char* p = text.data();
    for (int i = 1; i <= n; ++i) {
        if (i == 1 || T[i] != T[i - 1]) {
            *p++ = 'T';
            p = std::to_chars(p, p + 3, unsigned(T[i])).ptr;
            *p++ = '\r';
            *p++ = '\n';
        }
        *p++ = 'X';
        p = Cislo(p, X[i]);
        *p++ = 'Y';
        p = Cislo(p, SouborY(Y[i]));
        *p++ = '\r';
        *p++ = '\n';
    }
    for (char c : {'M', '3', '0', '\r', '\n'})
        *p++ = c;
    text.resize(std::size_t(p - text.data()));
    return text;
}

std::string TextMerNaivni(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n) {
    std::string text;
    char line[64];
    for (int i = 1; i <= n; ++i) {
        if (i == 1 || T[i] != T[i - 1]) {
            std::snprintf(line, sizeof line, "T%u\r\n", unsigned(T[i]));
            text += line;
        }
        std::snprintf(line, sizeof line, "X%dY%d\r\n", int(X[i]), int(SouborY(Y[i])));
        text += line;
    }
    text += "M30\r\n";
    return text;
}

QString ZapisSouborBezpecne(const QString& path, std::string_view bytes) {
    auto chyba = [&](const QString& proc) {
        return QStringLiteral("Soubor %1 nelze uložit: %2.").arg(QDir::toNativeSeparators(path), proc);
    };
    if (path.isEmpty()) return QStringLiteral("Soubor nelze uložit: chybí jméno souboru.");
    const QFileInfo cil(path);
    if (cil.isDir()) return chyba(QStringLiteral("v cestě stojí složka se stejným jménem"));
    const QFileInfo slozka(cil.absolutePath());
    if (!slozka.isDir())
        return chyba(QStringLiteral("složka %1 neexistuje").arg(QDir::toNativeSeparators(slozka.filePath())));
    if (cil.exists() && !cil.isWritable()) return chyba(QStringLiteral("soubor je určen jen pro čtení"));

    QSaveFile soubor(path);
    if (!soubor.open(QIODevice::WriteOnly))
        return chyba(QStringLiteral("do složky nelze zapisovat (%1)").arg(soubor.errorString()));
    if (soubor.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        const QString proc = soubor.errorString();
        soubor.cancelWriting();
        return chyba(QStringLiteral("zápis selhal (%1)").arg(proc));
    }
    // Until the commit the old file stays as it was; a failed commit removes the temporary file.
    if (!soubor.commit()) return chyba(QStringLiteral("zápis selhal (%1)").arg(soubor.errorString()));
    return {};
}

QString ZapisData(const QString& path) {
    return ZapisSouborBezpecne(path, TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru));
}
