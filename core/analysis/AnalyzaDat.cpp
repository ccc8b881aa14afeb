#include "AnalyzaDat.h"

#include "Editace.h"
#include "Model.h"

#include <QLocale>

#include <algorithm>
#include <cstdio>

QString TextMilimetru(long double mm) {
    // Formatted from the extended value itself, so the rounding to hundredths is the exact one.
    char buf[64];
    const int len = std::snprintf(buf, sizeof buf, "%.2Lf", mm);
    QString text = QString::fromLatin1(buf, len < 0 ? 0 : std::min<int>(len, int(sizeof buf) - 1));
    const int point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) text.replace(point, 1, QLocale().decimalPoint());
    return text;
}

QString TextSetin(std::int64_t hundredths) {
    return TextMilimetru((long double)hundredths / 100.0L);
}

QString TextDelky(long double mm, bool palce) {
    return palce ? CisloNaText(4, double(mm / 25.4L)) : TextMilimetru(mm);
}

QString TextSetin(std::int64_t hundredths, bool palce) {
    // Inches straight from the hundredths: 2540 of them make one, with no rounding to millimetres.
    return palce ? CisloNaText(4, double(hundredths) / 2540) : TextSetin(hundredths);
}

QString JednotkaDelky(bool palce) {
    return palce ? QStringLiteral("in") : QStringLiteral("mm");
}

TAnalyzaOtvoru AnalyzujOtvory(int n, const TPrubehAnalyzy& prubeh) {
    TAnalyzaOtvoru a;
    n = std::min(n, KapacitaOtvoru);
    if (n < 1) return a;
    // The file's Y, as the grid shows it: a stored Y is the file's negated with 32-bit wrapping, so
    // it is negated back the same way and the file's -2147483648 shows as itself.
    auto y = [](int k) { return std::int64_t(Wrap32(-std::int64_t(OtvorY[std::size_t(k)]))); };
    a.MinX = a.MaxX = OtvorX[1];
    a.MinY = a.MaxY = y(1);
    TBehVrtaku beh{OtvorVrtak[1], 1, 0};
    for (int k = 2; k <= n; ++k) {
        const auto i = std::size_t(k);
        a.MinX = std::min<std::int64_t>(a.MinX, OtvorX[i]);
        a.MaxX = std::max<std::int64_t>(a.MaxX, OtvorX[i]);
        a.MinY = std::min(a.MinY, y(k));
        a.MaxY = std::max(a.MaxY, y(k));
        const long double krok = DelkaKroku(OtvorX[i - 1], OtvorY[i - 1], OtvorX[i], OtvorY[i]);
        a.Celkem += krok;
        beh.Pojezd += krok;
        if (OtvorVrtak[i] != beh.Vrtak) {
            a.Behy.push_back(beh);
            beh = {OtvorVrtak[i], 1, 0};
        } else {
            ++beh.Pocet;
        }
        if (prubeh) prubeh(k, a, beh);
    }
    a.Behy.push_back(beh);
    return a;
}
