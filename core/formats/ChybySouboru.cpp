#include "ChybySouboru.h"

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
        if (text.compare(SystemovyText(k), Qt::CaseInsensitive) == 0) return p;
    return TPricinaChyby::Jina;
}

QString PopisChybySouboru(const QString& systemovyText) {
    const QString cesky = TextPriciny(PricinaChyby(systemovyText));
    if (!cesky.isEmpty()) return cesky;
    const QString text = systemovyText.trimmed();
    return text.isEmpty() ? QStringLiteral("neznámá chyba systému") : text;
}

QString PopisChybySouboru(int kod) {
    const QString cesky = TextPriciny(PricinaChyby(kod));
    return cesky.isEmpty() ? PopisChybySouboru(SystemovyText(kod)) : cesky;
}

QString PopisChybySouboru(const QFileDevice& soubor) {
    return PopisChybySouboru(soubor.errorString());
}
