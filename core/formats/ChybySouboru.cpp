#include "ChybySouboru.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {
constexpr std::array<std::pair<int, TPricinaChyby>, 9> kKody = {{
    {EACCES, TPricinaChyby::PristupOdepren},
    {EPERM, TPricinaChyby::PristupOdepren},
    {ENOSPC, TPricinaChyby::DiskPlny},
    {EDQUOT, TPricinaChyby::DiskPlny},
    {EFBIG, TPricinaChyby::DiskPlny},
    {EROFS, TPricinaChyby::JenProCteni},
    {ENOENT, TPricinaChyby::Nenalezeno},
    {EISDIR, TPricinaChyby::SlozkaVCeste},
    {ENOTDIR, TPricinaChyby::SouborVCeste},
}};

QString TextPriciny(TPricinaChyby p) {
    switch (p) {
    case TPricinaChyby::PristupOdepren:
        return QStringLiteral("přístup odepřen, chybí oprávnění");
    case TPricinaChyby::DiskPlny:
        return QStringLiteral("na disku není dost místa");
    case TPricinaChyby::JenProCteni:
        return QStringLiteral("disk je připojen jen pro čtení");
    case TPricinaChyby::Nenalezeno:
        return QStringLiteral("soubor nebo složka neexistuje");
    case TPricinaChyby::SlozkaVCeste:
        return QStringLiteral("v cestě stojí složka se stejným jménem");
    case TPricinaChyby::SouborVCeste:
        return QStringLiteral("v cestě stojí soubor místo složky");
    case TPricinaChyby::Jina:
        break;
    }
    return {};
}

// The C library's text of an errno value, as Qt's file classes put it into errorString().
QString SystemovyText(int kod) {
    return QString::fromLocal8Bit(std::strerror(kod));
}

// The same text as Qt gives it with its translations installed: Qt words the usual errno values
// itself, in its translation context of devices.
QString PrelozenyText(int kod) {
    return QCoreApplication::translate("QIODevice", std::strerror(kod));
}

// Czech words for the other errors a file operation can meet.
QString CeskyKod(int kod) {
    switch (kod) {
    case EIO:
        return QStringLiteral("chyba vstupu a výstupu zařízení");
    case ENOMEM:
        return QStringLiteral("nedostatek paměti");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("je otevřeno příliš mnoho souborů");
    case ENAMETOOLONG:
        return QStringLiteral("jméno souboru je příliš dlouhé");
    case ELOOP:
        return QStringLiteral("příliš mnoho symbolických odkazů v cestě");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("soubor nebo zařízení se právě používá");
    case EEXIST:
        return QStringLiteral("soubor už existuje");
    case EINVAL:
        return QStringLiteral("neplatný požadavek");
    case EAGAIN:
        return QStringLiteral("prostředek je dočasně nedostupný");
    case EXDEV:
        return QStringLiteral("soubor nelze přesunout na jiný disk");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("zařízení neexistuje");
    case EINTR:
        return QStringLiteral("operace byla přerušena");
    case ENOTEMPTY:
        return QStringLiteral("složka není prázdná");
    case EPIPE:
        return QStringLiteral("spojení bylo přerušeno");
    case EBADF:
        return QStringLiteral("neplatný popisovač souboru");
    case ETIMEDOUT:
        return QStringLiteral("vypršel časový limit");
    case ESTALE:
        return QStringLiteral("síťový soubor už není dostupný");
    case ENOLCK:
        return QStringLiteral("soubor nelze zamknout");
    default:
        return {};
    }
}

// Texts that Qt's file classes word themselves (not the C library's), in Czech.
QString CeskyTextQt(const QString& text) {
    static const std::pair<const char*, const char*> kTexty[] = {
        {"file to open is a directory", "je to složka, ne soubor"},
        {"Unknown error", "neznámá chyba systému"},
        {"No file engine available", "soubor nelze otevřít"},
        {"No file engine available or engine does not support UnMapExtension", "soubor nelze otevřít"},
        {"Cannot open for reading", "soubor nelze otevřít pro čtení"},
        {"Cannot open for writing", "soubor nelze otevřít pro zápis"},
        {"Cannot create file", "soubor nelze vytvořit"},
        {"Cannot remove source file", "původní soubor nelze odstranit"},
        {"Cannot rename file", "soubor nelze přejmenovat"},
        {"Destination file exists", "cílový soubor už existuje"},
        {"Will not rename sequential file using block copy", "soubor nelze přejmenovat"},
        {"Cannot open %1 for input", "soubor nelze otevřít pro čtení"},
        {"Cannot open for output", "soubor nelze otevřít pro zápis"},
        {"Failure to write block", "blok nelze zapsat"},
        {"Cannot create %1 for output", "soubor nelze vytvořit"},
        {"Not a file", "není to soubor"},
    };
    for (const auto& [en, cs] : kTexty)
        if (text.compare(QLatin1String(en), Qt::CaseInsensitive) == 0) return QString::fromUtf8(cs);
    return {};
}
} // namespace

TPricinaChyby PricinaChyby(int kod) {
    for (const auto& [k, p] : kKody)
        if (k == kod) return p;
    return TPricinaChyby::Jina;
}

TPricinaChyby PricinaChyby(const QString& systemovyText) {
    const QString text = systemovyText.trimmed();
    if (text.isEmpty()) return TPricinaChyby::Jina;
    for (const auto& [k, p] : kKody)
        if (text.compare(SystemovyText(k), Qt::CaseInsensitive) == 0 ||
            text.compare(PrelozenyText(k), Qt::CaseInsensitive) == 0)
            return p;
    return TPricinaChyby::Jina;
}

QString PopisChybySouboru(const QString& systemovyText) {
    const QString cesky = TextPriciny(PricinaChyby(systemovyText));
    if (!cesky.isEmpty()) return cesky;
    const QString text = systemovyText.trimmed();
    if (text.isEmpty()) return QStringLiteral("neznámá chyba systému");
    const QString qt = CeskyTextQt(text);
    if (!qt.isEmpty()) return qt;
    // The C library's text of some other errno value: its Czech words, or its number.
    for (int kod = 1; kod < 134; ++kod) {
        if (text.compare(SystemovyText(kod), Qt::CaseInsensitive) != 0 &&
            text.compare(PrelozenyText(kod), Qt::CaseInsensitive) != 0)
            continue;
        const QString slova = CeskyKod(kod);
        return slova.isEmpty() ? QStringLiteral("chyba systému č. %1").arg(kod) : slova;
    }
    // A text already in Czech (or one no table knows) stays as it is.
    return text;
}

QString PopisChybySouboru(int kod) {
    const QString cesky = TextPriciny(PricinaChyby(kod));
    if (!cesky.isEmpty()) return cesky;
    const QString slova = CeskyKod(kod);
    return slova.isEmpty() ? PopisChybySouboru(SystemovyText(kod)) : slova;
}

QString PopisChybySouboru(const QFileDevice& soubor) {
    return PopisChybySouboru(soubor.errorString());
}
