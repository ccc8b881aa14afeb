#include "NejkratsiPojezd.h"

#include "Drazky.h"

#include "Model.h"
#include "ProstorovyIndex.h"
#include "TrideniOtvoru.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {
// Larger than any distance two 32-bit points can have, in millimetres.
constexpr long double kDaleko = 9999999999.0L;
// Runs this short are ordered by the literal loop itself: building an index would cost more.
constexpr int kKratkyBeh = 48;
// The computed distances of two holes can come out equal, or even the other way round, only when
// their exact squared distances differ by far less than this part of them (2^-36).
constexpr unsigned kTolerance = 36;

std::int32_t Rozdil32(std::int32_t a, std::int32_t b) {
    return std::int32_t(std::uint32_t(std::uint64_t(std::int64_t(a) - b)));
}

// The runs of one drill: [s, e] pairs in table order.
template <class F> void ProBehy(const std::uint8_t* T, int n, F&& f) {
    for (int s = 1; s <= n;) {
        int e = s;
        while (e < n && T[e + 1] == T[s])
            ++e;
        f(s, e);
        s = e + 1;
    }
}
} // namespace

long double VzdalenostPojezdu(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y) {
    const long double a = std::fabs(static_cast<long double>(Rozdil32(cx, x)) / 100);
    const long double b = std::fabs(static_cast<long double>(Rozdil32(cy, y)) / 100);
    return std::sqrt(a * a + b * b);
}

std::vector<std::int32_t> NejkratsiPojezdDoslovne(const std::int32_t* X, const std::int32_t* Y,
                                                  const std::uint8_t* T, int n,
                                                  const TPrubehPojezdu& prubeh) {
    std::vector<std::int32_t> x(X, X + n + 1), y(Y, Y + n + 1), radek(std::size_t(n) + 1);
    std::iota(radek.begin(), radek.end(), 0);
    std::int32_t cx = 0, cy = 0;
    ProBehy(T, n, [&](int s, int e) {
        for (int i = s; i <= e; ++i) {
            if (prubeh) prubeh(s, e, i);
            long double nejlepsi = kDaleko;
            int vybrany = i;
            for (int k = i; k <= e; ++k) {
                const long double d = VzdalenostPojezdu(cx, cy, x[std::size_t(k)], y[std::size_t(k)]);
                if (d < nejlepsi) {
                    nejlepsi = d;
                    vybrany = k;
                }
            }
            cx = x[std::size_t(vybrany)];
            cy = y[std::size_t(vybrany)];
            std::swap(x[std::size_t(i)], x[std::size_t(vybrany)]);
            std::swap(y[std::size_t(i)], y[std::size_t(vybrany)]);
            std::swap(radek[std::size_t(i)], radek[std::size_t(vybrany)]);
        }
    });
    return radek;
}

std::vector<std::int32_t> NejkratsiPojezd(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T,
                                          int n, const TPrubehPojezdu& prubeh) {
    std::vector<std::int32_t> radek(std::size_t(n) + 1);
    std::iota(radek.begin(), radek.end(), 0);
    std::int32_t cx = 0, cy = 0;
    std::vector<TProstorovyIndex::TBod> body;
    std::vector<std::pair<TCtverec, std::int32_t>> kandidati;
    // Within a run: the hole standing in each row (its key: the row it started in, less s) and
    // the row where each hole stands now.
    std::vector<std::int32_t> naRadku, poloha;
    ProBehy(T, n, [&](int s, int e) {
        const int m = e - s + 1;
        if (m <= kKratkyBeh) {
            for (int i = s; i <= e; ++i) {
                if (prubeh) prubeh(s, e, i);
                long double nejlepsi = kDaleko;
                int vybrany = i;
                for (int k = i; k <= e; ++k) {
                    const std::int32_t h = radek[std::size_t(k)];
                    const long double d = VzdalenostPojezdu(cx, cy, X[h], Y[h]);
                    if (d < nejlepsi) {
                        nejlepsi = d;
                        vybrany = k;
                    }
                }
                const std::int32_t h = radek[std::size_t(vybrany)];
                cx = X[h];
                cy = Y[h];
                std::swap(radek[std::size_t(i)], radek[std::size_t(vybrany)]);
            }
            return;
        }
        body.clear();
        for (int k = s; k <= e; ++k)
            body.push_back({X[k], Y[k], k - s});
        TProstorovyIndex index(TMetrika::Ovinuta32);
        index.Postav(body);
        naRadku.resize(std::size_t(m));
        poloha.resize(std::size_t(m));
        std::iota(naRadku.begin(), naRadku.end(), 0);
        std::iota(poloha.begin(), poloha.end(), 0);
        for (int i = s; i <= e; ++i) {
            if (prubeh) prubeh(s, e, i);
            // The holes at the least exact distance and any whose computed distance could still
            // equal theirs; of these the literal loop takes the least computed distance, and of
            // equal ones the hole in the lowest row.
            index.Nejblizsi(cx, cy, kTolerance, kandidati);
            long double nejlepsi = kDaleko;
            std::int32_t vybrany = -1;
            for (const auto& [ctverec, id] : kandidati) {
                const long double d = VzdalenostPojezdu(cx, cy, X[s + id], Y[s + id]);
                if (d < nejlepsi ||
                    (d == nejlepsi && poloha[std::size_t(id)] < poloha[std::size_t(vybrany)])) {
                    nejlepsi = d;
                    vybrany = id;
                }
            }
            index.Odeber(vybrany);
            cx = X[s + vybrany];
            cy = Y[s + vybrany];
            // Rows i and the chosen hole's row swap their holes.
            const std::int32_t r = poloha[std::size_t(vybrany)], tady = naRadku[std::size_t(i - s)];
            naRadku[std::size_t(r)] = tady;
            poloha[std::size_t(tady)] = r;
            naRadku[std::size_t(i - s)] = vybrany;
            poloha[std::size_t(vybrany)] = i - s;
        }
        for (int k = 0; k < m; ++k)
            radek[std::size_t(s + k)] = s + naRadku[std::size_t(k)];
    });
    return radek;
}

void SeradPojezdem(int n, const TPrubehPojezdu& prubeh) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    const TBlokyOtvoru bloky = BlokyOtvoru(OtvorDrazka.data(), n);
    if (!bloky.Drazky) {
        PreskupOtvory(NejkratsiPojezd(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n, prubeh));
        return;
    }
    // A slot is entered at its first hit and drilled whole: the ordering sees each slot as that
    // hit, and its hits follow it in their own order.
    const std::vector<std::int32_t> x = SloupecBloku(bloky, OtvorX.data()), y = SloupecBloku(bloky, OtvorY.data());
    const std::vector<std::uint8_t> t = SloupecBloku(bloky, OtvorVrtak.data());
    const std::vector<std::int32_t> poradi = NejkratsiPojezd(x.data(), y.data(), t.data(), bloky.Pocet(), prubeh);
    PreskupOtvory(RozvinPoradi(bloky, std::vector<int>(poradi.begin(), poradi.end())));
}
