#include "ZapisNastaveni.h"

#include "BezpecnyZapis.h"
#include "ChybySouboru.h"
#include "ZamekSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <map>

namespace {
QString ChybaNastaveni(const QString& cesta, const QString& proc) {
    return QStringLiteral("Nastavení nelze uložit do souboru %1: %2. Původní nastavení zůstalo beze změny.")
        .arg(QDir::toNativeSeparators(cesta), proc);
}

const QString kNectiSe = QStringLiteral("zápis selhal: zapsaná kopie se nepřečte zpět celá (na disku zřejmě "
                                        "došlo místo)");

// A value as set and as read back: the file keeps texts, so a number comes back as its text.
bool StejneHodnoty(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::QStringList || b.typeId() == QMetaType::QStringList)
        return a.toStringList() == b.toStringList();
    return a.toString() == b.toString();
}
} // namespace

QString ZmenNastaveni(QSettings& nastaveni, const std::function<QString(QSettings& kopie)>& zmena) {
    const QString cesta = QFileInfo(nastaveni.fileName()).absoluteFilePath();
    QByteArray obsah;
    {
        const QFileInfo slozka(QFileInfo(cesta).absolutePath());
        if (!slozka.exists() && !QDir().mkpath(slozka.filePath()))
            return ChybaNastaveni(
                cesta,
                QStringLiteral("složku %1 nelze vytvořit").arg(QDir::toNativeSeparators(slozka.filePath())));
        const TZamekSouboru zamek(cesta);
        if (!zamek.Chyba().isEmpty()) return zamek.Chyba();
        QFile f(cesta);
        QByteArray puvodni;
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly) || (puvodni = f.readAll(), f.error() != QFileDevice::NoError))
                return ChybaNastaveni(cesta, PopisChybySouboru(f));
        }
        QTemporaryDir docasna;
        if (!docasna.isValid())
            return ChybaNastaveni(cesta, QStringLiteral("nelze vytvořit dočasnou složku"));
        const QString kopie = docasna.filePath(QStringLiteral("kopie.ini"));
        if (const QString chyba = ZapisSouborBezpecne(
                kopie, std::string_view(puvodni.constData(), std::size_t(puvodni.size())));
            !chyba.isEmpty())
            return ChybaNastaveni(cesta, QStringLiteral("kopii nelze zapsat"));
        std::map<QString, QVariant> hodnoty;
        {
            QSettings k(kopie, QSettings::IniFormat);
            if (const QString chyba = zmena(k); !chyba.isEmpty()) return chyba;
            k.sync();
            if (k.status() != QSettings::NoError)
                return ChybaNastaveni(cesta, QStringLiteral("zápis selhal"));
            for (const QString& klic : k.allKeys())
                hodnoty[klic] = k.value(klic);
        }
        QFile zapsana(kopie);
        if (!zapsana.open(QIODevice::ReadOnly) ||
            (obsah = zapsana.readAll(), zapsana.error() != QFileDevice::NoError))
            return ChybaNastaveni(cesta, PopisChybySouboru(zapsana));
        // The copy is read back from a file of its own name, so that nothing cached stands in for it:
        // a write cut short would lose keys or values.
        const QString kontrola = docasna.filePath(QStringLiteral("kontrola.ini"));
        if (!ZapisSouborBezpecne(kontrola, std::string_view(obsah.constData(), std::size_t(obsah.size())))
                 .isEmpty())
            return ChybaNastaveni(cesta, QStringLiteral("kopii nelze zapsat"));
        {
            QSettings r(kontrola, QSettings::IniFormat);
            if (r.status() != QSettings::NoError || std::size_t(r.allKeys().size()) != hodnoty.size())
                return ChybaNastaveni(cesta, kNectiSe);
            for (const auto& [klic, hodnota] : hodnoty)
                if (!StejneHodnoty(r.value(klic), hodnota)) return ChybaNastaveni(cesta, kNectiSe);
        }
        TVolbyZapisu volby;
        volby.SynchronizovatSlozku = true;
        QString duvod;
        volby.Duvod = &duvod;
        if (!ZapisSouborBezpecne(cesta, std::string_view(obsah.constData(), std::size_t(obsah.size())), volby)
                 .isEmpty())
            return ChybaNastaveni(cesta, duvod);
    }
    // Outside the lock: Qt takes the same lock to read the file again.
    nastaveni.sync();
    return {};
}
