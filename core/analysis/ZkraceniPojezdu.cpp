#include "ZkraceniPojezdu.h"

#include "Model.h"
#include "ProstorovyIndex.h"
#include "TrideniOtvoru.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

long double DelkaPojezdu(const TDataPojezdu& data, bool odNuly, const std::vector<std::int32_t>& poradi) {
    auto radek = [&](int i) { return poradi.empty() ? i : int(poradi[std::size_t(i)]); };
    long double celkem = 0;
    std::int32_t x = 0, y = 0;
    for (int i = 1; i <= data.Pocet; ++i) {
        const int r = radek(i);
        if (i > 1 || odNuly) celkem += KrokPojezdu(x, y, data.X[r], data.Y[r]);
        x = data.X[r];
        y = data.Y[r];
    }
    return celkem;
}

namespace {

// The local search over one run. The open path start -> holes -> free end is kept as a closed tour
// through one more, virtual, node that stands between the free end and the start and lies at
// distance 0 from everything. The tour edge between the virtual node and the start never changes,
// so every tour read from the start away from the virtual node is an open path from the start, and
// both have the same length. As a tour the path may be turned either way round, which lets each
// reversal take the shorter of the two stretches.
class TZkraceniBehu {
public:
    // Node 0 is the start, nodes 1..m the run's holes in their present order, m + 1 the virtual end.
    TZkraceniBehu(std::vector<std::int32_t> x, std::vector<std::int32_t> y,
                  const std::function<void()>& dychej)
        : m_x(std::move(x)), m_y(std::move(y)), m_n(int(m_x.size()) + 1), m_konec(int(m_x.size())),
          m_dychej(dychej) {}

    // The holes 1..m in the improved order.
    std::vector<std::int32_t> Zkrat() {
        PostavSousedy();
        m_cesta.resize(std::size_t(m_n));
        std::iota(m_cesta.begin(), m_cesta.end(), 0);
        m_pozice = m_cesta;
        m_veFronte.assign(std::size_t(m_n), 0);
        m_fronta.clear();
        m_cteni = 0;
        for (int u = 0; u < m_konec; ++u)
            Zarad(u);
        unsigned krok = 0;
        while (m_cteni < m_fronta.size()) {
            const int t1 = m_fronta[m_cteni++];
            m_veFronte[std::size_t(t1)] = 0;
            if (m_cteni > 4096 && m_cteni * 2 > m_fronta.size()) {
                m_fronta.erase(m_fronta.begin(), m_fronta.begin() + std::ptrdiff_t(m_cteni));
                m_cteni = 0;
            }
            if (DvaOpt(t1) || OrOpt(t1)) Zarad(t1);
            if (m_dychej && (++krok & 1023) == 0) m_dychej();
        }
        // Read the tour from the start, away from the virtual end.
        const bool dopredu = Dalsi(0, true) != m_konec;
        std::vector<std::int32_t> poradi;
        poradi.reserve(std::size_t(m_konec - 1));
        for (int u = Dalsi(0, dopredu); u != m_konec; u = Dalsi(u, dopredu))
            poradi.push_back(u);
        return poradi;
    }

private:
    long double D(int a, int b) const {
        if (a == m_konec || b == m_konec) return 0;
        return KrokPojezdu(m_x[std::size_t(a)], m_y[std::size_t(a)], m_x[std::size_t(b)],
                           m_y[std::size_t(b)]);
    }
    // A move counts only when it gains more than the rounding of the lengths it adds up could
    // explain, so every accepted move truly shortens the path and the search ends.
    static bool Zkracuje(long double zisk, long double odebrano) { return zisk > 1e-9L + odebrano * 1e-15L; }
    bool Pevna(int a, int b) const { return (a == 0 && b == m_konec) || (a == m_konec && b == 0); }

    int Dalsi(int u, bool dopredu) const {
        int p = m_pozice[std::size_t(u)] + (dopredu ? 1 : -1);
        if (p == m_n) p = 0;
        if (p < 0) p = m_n - 1;
        return m_cesta[std::size_t(p)];
    }

    void Zarad(int u) {
        if (u == m_konec || m_veFronte[std::size_t(u)]) return;
        m_veFronte[std::size_t(u)] = 1;
        m_fronta.push_back(u);
    }

    void PostavSousedy() {
        const int m = m_konec; // nodes 0..m-1 are real points
        std::vector<TProstorovyIndex::TBod> body(static_cast<std::size_t>(m));
        for (int i = 0; i < m; ++i)
            body[std::size_t(i)] = {m_x[std::size_t(i)], m_y[std::size_t(i)], i};
        TProstorovyIndex index(TMetrika::Rovinna);
        index.Postav(body);
        m_sousede.assign(std::size_t(m) * Sousedu, -1);
        for (int i = 0; i < m; ++i) {
            const auto k = index.KNejblizsich(m_x[std::size_t(i)], m_y[std::size_t(i)], Sousedu, i);
            for (std::size_t j = 0; j < k.size(); ++j)
                m_sousede[std::size_t(i) * Sousedu + j] = k[j].second;
        }
    }

    // What a candidate came to: try the next one, none further can help, or a move was made.
    enum TKandidat { Zkus, Dost, Zmena };

    // The candidates for a new edge at u: the virtual end first (at distance 0 from anything), then
    // u's nearest holes by distance. True when f made a move.
    template <class F> bool ProKandidaty(int u, F&& f) {
        TKandidat k = f(m_konec);
        const std::int32_t* s = &m_sousede[std::size_t(u) * Sousedu];
        for (int j = 0; k == Zkus && j < Sousedu && s[j] >= 0; ++j)
            k = f(int(s[j]));
        return k == Zmena;
    }

    // Replaces the edges (a, b) and (c, d), where b follows a and d follows c in one direction of
    // travel, by (a, c) and (b, d): the stretch b..c is reversed.
    void Prohod(int a, int b, int c, int d) {
        (void)d;
        if (Dalsi(a, true) == b)
            Otoc(m_pozice[std::size_t(b)], m_pozice[std::size_t(c)]);
        else
            Otoc(m_pozice[std::size_t(c)], m_pozice[std::size_t(b)]);
    }

    // Reverses the tour positions i..j (going forward, round the end); the complementary stretch
    // gives the same tour turned round, so the shorter of the two is reversed.
    void Otoc(int i, int j) {
        int delka = j - i;
        if (delka < 0) delka += m_n;
        ++delka;
        if (2 * delka > m_n) {
            const int ni = j + 1 == m_n ? 0 : j + 1;
            const int nj = i == 0 ? m_n - 1 : i - 1;
            i = ni;
            j = nj;
            delka = m_n - delka;
        }
        for (int k = 0; k < delka / 2; ++k) {
            const int a = m_cesta[std::size_t(i)], b = m_cesta[std::size_t(j)];
            m_cesta[std::size_t(i)] = b;
            m_cesta[std::size_t(j)] = a;
            m_pozice[std::size_t(b)] = i;
            m_pozice[std::size_t(a)] = j;
            if (++i == m_n) i = 0;
            if (--j < 0) j = m_n - 1;
        }
    }

    // 2-opt with t1 at one of the removed edges: (t1, t2) and (t4, t3) give way to (t2, t3) and
    // (t1, t4), for t3 near t2.
    bool DvaOpt(int t1) {
        for (const bool smer : {true, false}) {
            const int t2 = Dalsi(t1, smer);
            if (Pevna(t1, t2)) continue;
            const long double d12 = D(t1, t2);
            const bool zmena = ProKandidaty(t2, [&](int t3) {
                // The nearer t3, the more the new edge (t2, t3) leaves to gain; the list is sorted.
                const long double g1 = d12 - D(t2, t3);
                if (g1 <= 0) return Dost;
                if (t3 == t1 || t3 == t2) return Zkus;
                const int t4 = Dalsi(t3, !smer);
                if (t4 == t2 || Pevna(t3, t4)) return Zkus;
                const long double d34 = D(t3, t4);
                if (!Zkracuje(g1 + d34 - D(t1, t4), d12 + d34)) return Zkus;
                Prohod(t1, t2, t4, t3);
                for (const int u : {t1, t2, t3, t4})
                    Zarad(u);
                return Zmena;
            });
            if (zmena) return true;
        }
        return false;
    }

    // Or-opt: the chain s1..s2 of 1 to 3 holes starting at t1 leaves its place between p and nx
    // and goes between c and d, one of its ends next to a c near that end, either way round.
    bool OrOpt(int t1) {
        if (t1 == m_konec) return false;
        for (const bool smer : {true, false}) {
            int s2 = t1, stred = -1;
            for (int delka = 1; delka <= 3; ++delka) {
                if (delka > 1) {
                    if (delka == 3) stred = s2;
                    s2 = Dalsi(s2, smer);
                    if (s2 == m_konec) break;
                }
                if (m_n < delka + 3) break;
                if (delka == 1 && !smer) continue;
                const int s1 = t1, p = Dalsi(s1, !smer), nx = Dalsi(s2, smer);
                if (Pevna(p, s1) || Pevna(s2, nx)) continue;
                const long double odebrano = D(p, s1) + D(s2, nx);
                const long double g0 = odebrano - D(p, nx);
                if (!Zkracuje(g0, odebrano)) continue;
                auto vRetezu = [&](int u) { return u == s1 || u == s2 || u == stred; };
                for (const int kraj : {s1, s2}) {
                    const int druhy = kraj == s1 ? s2 : s1;
                    const bool zmena = ProKandidaty(kraj, [&](int c) {
                        const long double dc = D(kraj, c);
                        if (dc >= g0) return Dost;
                        if (vRetezu(c)) return Zkus;
                        for (const bool kam : {true, false}) {
                            const int d = Dalsi(c, kam);
                            if (vRetezu(d) || Pevna(c, d)) continue;
                            const long double dcd = D(c, d);
                            if (!Zkracuje(g0 + dcd - dc - D(druhy, d), odebrano + dcd)) continue;
                            Presun(smer, p, s1, s2, nx, kraj, c, d);
                            for (const int u : {p, s1, s2, nx, c, d, stred})
                                if (u >= 0) Zarad(u);
                            return Zmena;
                        }
                        return Zkus;
                    });
                    if (zmena) return true;
                    if (delka == 1) break;
                }
            }
        }
        return false;
    }

    // Moves the chain p s1..s2 nx (read in the direction `smer`) between c and d so that `kraj`
    // lies next to c, by two or three reversals.
    void Presun(bool smer, int p, int s1, int s2, int nx, int kraj, int c, int d) {
        int x = c, y = d;
        if (Dalsi(c, smer) != d) {
            x = d;
            y = c;
        }
        // The chain ends up between x and y turned round (x s2..s1 y), or, when `kraj` must lie
        // next to x, the right way round (x s1..s2 y).
        const bool rovne = (kraj == s1) == (c == x);
        if (x == nx) {
            Prohod(p, s1, nx, y);
        } else if (y == p) {
            Prohod(nx, s2, p, x);
        } else {
            Prohod(p, s1, x, y);
            Prohod(p, x, nx, s2);
        }
        if (rovne && s1 != s2) Prohod(x, s2, s1, y);
    }

    std::vector<std::int32_t> m_x, m_y;
    int m_n;     // nodes in the tour
    int m_konec; // the virtual end
    const std::function<void()>& m_dychej;
    std::vector<std::int32_t> m_sousede;
    std::vector<int> m_cesta, m_pozice;
    std::vector<std::uint8_t> m_veFronte;
    std::vector<int> m_fronta;
    std::size_t m_cteni = 0;
};

} // namespace

std::vector<std::int32_t> ZkraceniPojezdu(const TDataPojezdu& data, const TPrubehZkraceni& prubeh) {
    std::vector<std::int32_t> poradi(std::size_t(data.Pocet) + 1);
    std::iota(poradi.begin(), poradi.end(), 0);
    std::int32_t sx = 0, sy = 0; // where the run's path starts
    for (int s = 1; s <= data.Pocet;) {
        int e = s;
        while (e < data.Pocet && data.T[e + 1] == data.T[s])
            ++e;
        const std::uint8_t vrtak = data.T[s];
        if (prubeh) prubeh(vrtak, s);
        const int m = e - s + 1;
        if (m >= 2) {
            std::vector<std::int32_t> x(std::size_t(m) + 1), y(std::size_t(m) + 1);
            x[0] = sx;
            y[0] = sy;
            for (int i = 1; i <= m; ++i) {
                x[std::size_t(i)] = data.X[s + i - 1];
                y[std::size_t(i)] = data.Y[s + i - 1];
            }
            const std::function<void()> dychej = [&] {
                if (prubeh) prubeh(vrtak, s);
            };
            TZkraceniBehu beh(x, y, dychej);
            const std::vector<std::int32_t> nove = beh.Zkrat();
            // Rounding in the sums must not make a run longer than it was: keep the old order then.
            auto delka = [&](auto uzel) {
                long double d = 0;
                for (int i = 1; i <= m; ++i)
                    d += KrokPojezdu(x[std::size_t(uzel(i - 1))], y[std::size_t(uzel(i - 1))],
                                     x[std::size_t(uzel(i))], y[std::size_t(uzel(i))]);
                return d;
            };
            const long double pred = delka([](int i) { return i; });
            const long double po = delka([&](int i) { return i == 0 ? 0 : int(nove[std::size_t(i - 1)]); });
            if (po < pred)
                for (int i = 1; i <= m; ++i)
                    poradi[std::size_t(s + i - 1)] = s + nove[std::size_t(i - 1)] - 1;
        }
        sx = data.X[poradi[std::size_t(e)]];
        sy = data.Y[poradi[std::size_t(e)]];
        s = e + 1;
    }
    // A run's new end may lie farther from the next run's first hole; should the whole come out
    // longer than before, the table's order stays.
    if (DelkaPojezdu(data, true, poradi) >= DelkaPojezdu(data, true))
        std::iota(poradi.begin(), poradi.end(), 0);
    return poradi;
}

TZkraceniTabulky ZkratPojezdTabulky(int n, const TPrubehZkraceni& prubeh) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    TZkraceniTabulky z;
    if (n <= 0) return z;
    const TDataPojezdu data{OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n};
    z.Pred = DelkaPojezdu(data, true);
    PreskupOtvory(ZkraceniPojezdu(data, prubeh));
    z.Po = DelkaPojezdu(data, true);
    return z;
}

QString TextZkraceni(const TZkraceniTabulky& z) {
    QLocale mistni;
    mistni.setNumberOptions(QLocale::OmitGroupSeparator);
    const long double procent = z.Pred > 0 ? 100 * (z.Pred - z.Po) / z.Pred : 0;
    return QStringLiteral("Pojezd zkrácen z %1 mm na %2 mm (o %3 %).")
        .arg(mistni.toString(double(z.Pred), 'f', 2), mistni.toString(double(z.Po), 'f', 2),
             mistni.toString(double(procent), 'f', 1));
}
