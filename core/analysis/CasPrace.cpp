#include "CasPrace.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void TModelCasu::Presuny(const double* dx, const double* dy, double* t, std::size_t n) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    // The scalar steps lane by lane: division and root are correctly rounded either way. The
    // branch the scalar form takes is computed; where the two lanes take different ones, both are
    // and each lane keeps its own.
    const __m128d sto = _mm_set1_pd(100.0), znamenko = _mm_set1_pd(-0.0), nula = _mm_setzero_pd(),
                  dve = _mm_set1_pd(2.0);
    const auto osa = [&](__m128d d, const TOsa& o) {
        const __m128d l = _mm_andnot_pd(znamenko, _mm_div_pd(d, sto));
        const auto rovnomerne = [&] {
            return _mm_add_pd(_mm_div_pd(l, _mm_set1_pd(o.V)), _mm_set1_pd(o.Dobeh));
        };
        const auto zrychleni = [&] { return _mm_mul_pd(dve, _mm_sqrt_pd(_mm_div_pd(l, _mm_set1_pd(o.A)))); };
        const __m128d dlouhy = _mm_cmpge_pd(l, _mm_set1_pd(o.Mez));
        __m128d cas;
        switch (_mm_movemask_pd(dlouhy)) {
        case 3:
            cas = rovnomerne();
            break;
        case 0:
            cas = zrychleni();
            break;
        default:
            cas = _mm_or_pd(_mm_and_pd(dlouhy, rovnomerne()), _mm_andnot_pd(dlouhy, zrychleni()));
        }
        return _mm_andnot_pd(_mm_cmpeq_pd(l, nula), cas);
    };
    for (; i + 2 <= n; i += 2) {
        const __m128d tx = osa(_mm_loadu_pd(dx + i), m_x), ty = osa(_mm_loadu_pd(dy + i), m_y);
        // max(ty, tx) gives tx unless ty > tx, as std::max(tx, ty) does, NaN included.
        _mm_storeu_pd(t + i, m_soucasne ? _mm_max_pd(ty, tx) : _mm_add_pd(tx, ty));
    }
#endif
    for (; i < n; ++i)
        t[i] = Presun(dx[i] / 100.0, dy[i] / 100.0);
}

TCasPrace CasPrace(const TDataPojezdu& data, const TProfilStroje& profil,
                   const std::vector<std::int32_t>& poradi) {
    TCasPrace vysledek;
    if (data.Pocet <= 0) return vysledek;
    const TModelCasu model(profil);
    auto radek = [&](int i) { return poradi.empty() ? i : int(poradi[std::size_t(i)]); };
    // The moves in hundredths first (exact in a double), then their times all at once, then the
    // sums in the order of the holes.
    const auto n = std::size_t(data.Pocet);
    static thread_local std::vector<double> dx, dy, t;
    dx.resize(n + 1);
    dy.resize(n + 1);
    t.resize(n + 1);
    std::int32_t x = 0, y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int r = radek(int(i) + 1);
        dx[i] = double(std::int64_t(data.X[r]) - x);
        dy[i] = double(std::int64_t(data.Y[r]) - y);
        x = data.X[r];
        y = data.Y[r];
    }
    // The way back to the zero point, used only when the profile has it.
    dx[n] = double(-std::int64_t(x));
    dy[n] = double(-std::int64_t(y));
    model.Presuny(dx.data(), dy.data(), t.data(), profil.NavratDoNuly ? n + 1 : n);
    // Run by run, each run's sums kept in registers: the same additions in the same order as
    // adding every hole into its run's entry.
    const double* const casy = t.data();
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t vrtak = data.T[radek(int(i) + 1)];
        TCasBehu beh;
        beh.Vrtak = vrtak;
        beh.Prvni = int(i) + 1;
        beh.Vymena = profil.CasVymeny;
        double presuny = 0, vrtani = 0;
        int otvoru = 0;
        do {
            presuny += casy[i];
            vrtani += profil.CasOtvoru;
            ++otvoru;
            ++i;
        } while (i < n && data.T[radek(int(i) + 1)] == vrtak);
        beh.Presuny = presuny;
        beh.Vrtani = vrtani;
        beh.Otvoru = otvoru;
        vysledek.Behy.push_back(beh);
    }
    if (profil.NavratDoNuly) vysledek.Behy.back().Presuny += t[n];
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
