#include "SouborIni.h"

#include "ChybySouboru.h"

#include <QFile>

bool CtiIni(const QByteArray& text, const TPopisIni& popis, std::vector<int>& radekKlice, QString& chyba) {
    radekKlice.assign(std::size_t(popis.PocetKlicu), 0);
    const QString hlavicka = QLatin1Char('[') + popis.Sekce + QLatin1Char(']');
    int cislo = 0;
    bool sekce = false; // a section header has been seen
    for (QByteArray radek : text.split('\n')) {
        ++cislo;
        if (cislo == 1 && radek.startsWith("\xEF\xBB\xBF")) radek.remove(0, 3);
        const QString r = QString::fromUtf8(radek).trimmed();
        auto spatne = [&](const QString& proc) {
            chyba = QStringLiteral("Řádek %1 %2: %3").arg(cislo).arg(popis.CoJeSoubor, proc);
            return false;
        };
        if (r.isEmpty() || r.startsWith(QLatin1Char(';')) || r.startsWith(QLatin1Char('#'))) continue;
        if (r.startsWith(QLatin1Char('['))) {
            if (r != hlavicka)
                return spatne(QStringLiteral("neznámá sekce %1 (očekává se %2).").arg(r, hlavicka));
            if (sekce) return spatne(QStringLiteral("sekce %1 je v souboru dvakrát.").arg(hlavicka));
            sekce = true;
            continue;
        }
        const qsizetype rovno = r.indexOf(QLatin1Char('='));
        if (rovno < 0) return spatne(QStringLiteral("chybí znak „=“ mezi klíčem a hodnotou."));
        const QString klic = r.left(rovno).trimmed().toLower();
        QString hodnota = r.mid(rovno + 1);
        // A comment may follow the value.
        for (const QChar z : {QLatin1Char(';'), QLatin1Char('#')}) {
            const qsizetype k = hodnota.indexOf(z);
            if (k >= 0) hodnota.truncate(k);
        }
        hodnota = hodnota.trimmed();
        const int index = popis.IndexKlice(klic);
        if (index < 0 || index >= popis.PocetKlicu)
            return spatne(QStringLiteral("neznámý klíč „%1“.").arg(klic));
        int& kde = radekKlice[std::size_t(index)];
        if (kde) return spatne(QStringLiteral("klíč „%1“ už stojí na řádku %2.").arg(klic).arg(kde));
        kde = cislo;
        QString proc;
        if (!popis.Hodnota(index, klic, hodnota, proc)) return spatne(proc);
    }
    return true;
}

QByteArray CtiMalySoubor(const QString& soubor, const QString& coJeSoubor, QString& chyba) {
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly)) {
        chyba =
            QStringLiteral("Soubor %1 „%2“ nelze přečíst: %3").arg(coJeSoubor, soubor, PopisChybySouboru(f));
        return {};
    }
    // A profile is a few lines; anything much larger is not one.
    if (f.size() > (1 << 20)) {
        chyba = QStringLiteral("Soubor %1 „%2“ je příliš velký.").arg(coJeSoubor, soubor);
        return {};
    }
    return f.readAll();
}
