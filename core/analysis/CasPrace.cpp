#include "CasPrace.h"

#include <cmath>

double CasOsy(double delka, double rychlost, double zrychleni) {
    const double l = std::fabs(delka);
    if (l == 0) return 0;
    if (l >= rychlost * rychlost / zrychleni) return l / rychlost + rychlost / zrychleni;
    return 2 * std::sqrt(l / zrychleni);
}

TModelCasu::TModelCasu(const TProfilStroje& p) : m_soucasne(p.SoucasnyPohyb) {
    auto osa = [](double zaMinutu, double a) {
        const double v = zaMinutu / 60.0;
        return TOsa{v, a, v * v / a, v / a};
    };
    m_x = osa(p.RychlostX, p.ZrychleniX);
    m_y = osa(p.RychlostY, p.ZrychleniY);
}

TCasPrace CasPrace(const TDataPojezdu& data, const TProfilStroje& profil,
                   const std::vector<std::int32_t>& poradi) {
    TCasPrace vysledek;
    if (data.Pocet <= 0) return vysledek;
    const TModelCasu model(profil);
    auto radek = [&](int i) { return poradi.empty() ? i : int(poradi[std::size_t(i)]); };
    std::int32_t x = 0, y = 0;
    for (int i = 1; i <= data.Pocet; ++i) {
        const int r = radek(i);
        if (i == 1 || data.T[r] != data.T[radek(i - 1)]) {
            TCasBehu beh;
            beh.Vrtak = data.T[r];
            beh.Prvni = i;
            beh.Vymena = profil.CasVymeny;
            vysledek.Behy.push_back(beh);
        }
        TCasBehu& beh = vysledek.Behy.back();
        beh.Presuny += model.Presun(x, y, data.X[r], data.Y[r]);
        beh.Vrtani += profil.CasOtvoru;
        ++beh.Otvoru;
        x = data.X[r];
        y = data.Y[r];
    }
    if (profil.NavratDoNuly) vysledek.Behy.back().Presuny += model.Presun(x, y, 0, 0);
    for (const TCasBehu& b : vysledek.Behy) {
        vysledek.Presuny += b.Presuny;
        vysledek.Vrtani += b.Vrtani;
        vysledek.Vymeny += b.Vymena;
    }
    return vysledek;
}

QString TextCasu(double sekundy) {
    if (std::isnan(sekundy)) return QStringLiteral("?");
    if (sekundy < 0) return QStringLiteral("-") + TextCasu(-sekundy);
    // Beyond what a 64-bit count of seconds holds (absurd profiles only): whole hours as a number.
    if (!(sekundy < 9e15))
        return std::isinf(sekundy) ? QStringLiteral("∞")
                                   : QString::number(sekundy / 3600, 'f', 0) + QStringLiteral(":00:00");
    const long long s = std::llround(sekundy);
    const long long h = s / 3600, m = s / 60 % 60, z = s % 60;
    const auto dve = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h > 0) return QString::number(h) + QLatin1Char(':') + dve(m) + QLatin1Char(':') + dve(z);
    return QString::number(m) + QLatin1Char(':') + dve(z);
}
