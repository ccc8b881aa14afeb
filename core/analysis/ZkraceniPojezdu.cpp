#include "ZkraceniPojezdu.h"

#include "Drazky.h"

#include "Model.h"
#include "NejkratsiPojezd.h"
#include "ProstorovyIndex.h"
#include "TrideniOtvoru.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <random>

long double DelkaPojezdu(const TDataPojezdu& data, bool odNuly, const std::vector<std::int32_t>& poradi,
                         bool zpet) {
    auto radek = [&](int i) { return poradi.empty() ? i : int(poradi[std::size_t(i)]); };
    long double celkem = 0;
    std::int32_t x = 0, y = 0;
    for (int i = 1; i <= data.Pocet; ++i) {
        const int r = radek(i);
        if (i > 1 || odNuly) celkem += KrokPojezdu(x, y, data.X[r], data.Y[r]);
        x = data.X[r];
        y = data.Y[r];
    }
    if (zpet && data.Pocet > 0) celkem += KrokPojezdu(x, y, 0, 0);
    return celkem;
}

namespace {

using THodiny = std::chrono::steady_clock;

// The budget of one command, shared by all the searches it makes: the steps left and the moment
// the last search must end. Each search gets its share of the time left, by its number of holes.
class TRozpocet {
public:
    TRozpocet(const TRozpocetHledani& r, std::int64_t jednotek)
        : m_kroku(r.Kroku), m_jednotek(jednotek), m_sekund(r.Sekund > 0) {
        if (m_sekund)
            m_konec = THodiny::now() +
                      std::chrono::duration_cast<THodiny::duration>(std::chrono::duration<double>(r.Sekund));
    }
    // A search over `jednotek` of the units still ahead begins.
    void Zacni(std::int64_t jednotek) {
        if (m_sekund) {
            const auto ted = THodiny::now();
            const double podil = m_jednotek > 0 ? std::min(1.0, double(jednotek) / double(m_jednotek)) : 1.0;
            m_konecHledani = ted + std::chrono::duration_cast<THodiny::duration>(
                                       std::max(THodiny::duration::zero(), m_konec - ted) * podil);
        }
        m_jednotek -= jednotek;
        m_kontrola = 0;
    }
    // One more step; false once the budget is spent.
    bool Krok() {
        if (m_vycerpano) return false;
        if (m_kroku > 0 && --m_kroku == 0) m_vycerpano = true;
        if (m_sekund && (++m_kontrola & 63) == 0 && THodiny::now() >= m_konecHledani) return false;
        return !m_vycerpano;
    }

private:
    std::int64_t m_kroku;     // steps left; 0 when unlimited
    std::int64_t m_jednotek;  // holes still to be searched, counted once per start
    bool m_sekund;            // a limit of time holds
    bool m_vycerpano = false; // the steps are spent
    THodiny::time_point m_konec{}, m_konecHledani{};
    unsigned m_kontrola = 0;
};

// The local search over one run. The open path start -> holes -> end is kept as a closed tour
// through one more node, the end, which stands between the last hole and the start. When the end
// is free it is virtual and lies at cost 0 from everything; otherwise it is the zero point. The
// tour edge between the end and the start never changes, so every tour read from the start away
// from the end is a path from the start, and both cost the same. As a tour the path may be turned
// either way round, which lets each reversal take the shorter of the two stretches.
class TZkraceniBehu {
public:
    // Node 0 is the start, nodes 1..m the run's holes, m + 1 the end (the last entry of x and y;
    // its position counts only when the end is not free).
    TZkraceniBehu(std::vector<std::int32_t> x, std::vector<std::int32_t> y, bool volnyKonec,
                  const TCenaPresunu& cena, TRozpocet& rozpocet, const std::function<void()>& dychej)
        : m_x(std::move(x)), m_y(std::move(y)), m_n(int(m_x.size())), m_konec(int(m_x.size()) - 1),
          m_volny(volnyKonec), m_cena(cena), m_rozpocet(rozpocet), m_dychej(dychej) {
        PostavSousedy();
    }

    // The holes 1..m in the improved order, starting from the holes in the order `pocatek`.
    std::vector<int> Zkrat(const std::vector<int>& pocatek) {
        m_cesta.resize(std::size_t(m_n));
        m_cesta[0] = 0;
        std::copy(pocatek.begin(), pocatek.end(), m_cesta.begin() + 1);
        m_cesta[std::size_t(m_konec)] = m_konec;
        m_pozice.assign(std::size_t(m_n), 0);
        for (int p = 0; p < m_n; ++p)
            m_pozice[std::size_t(m_cesta[std::size_t(p)])] = p;
        m_veFronte.assign(std::size_t(m_n), 0);
        m_fronta.clear();
        m_cteni = 0;
        for (int u = 0; u < m_n; ++u)
            Zarad(u);
        m_krok = 0;
        if (Hledej()) Otresy();
        // Read the tour from the start, away from the end.
        const bool dopredu = Dalsi(0, true) != m_konec;
        std::vector<int> poradi;
        poradi.reserve(std::size_t(m_n - 2));
        for (int u = Dalsi(0, dopredu); u != m_konec; u = Dalsi(u, dopredu))
            poradi.push_back(u);
        return poradi;
    }

    // How many kicks the search tries once it is stuck, per node, when no budget ends it earlier.
    static constexpr int OtresuNaUzel = 2;

    // What the path through the holes in this order costs, from the start to the end.
    double Cena(const std::vector<int>& poradi) const {
        double c = 0;
        int a = 0;
        for (const int u : poradi) {
            c += D(a, u);
            a = u;
        }
        return c + D(a, m_konec);
    }

private:
    // Takes up the nodes in the queue until none is left; false when the budget ran out first.
    bool Hledej() {
        while (m_cteni < m_fronta.size()) {
            if (!m_rozpocet.Krok()) return false;
            const int t1 = m_fronta[m_cteni++];
            m_veFronte[std::size_t(t1)] = 0;
            if (m_cteni > 4096 && m_cteni * 2 > m_fronta.size()) {
                m_fronta.erase(m_fronta.begin(), m_fronta.begin() + std::ptrdiff_t(m_cteni));
                m_cteni = 0;
            }
            if (LinKernighan(t1) || OrOpt(t1)) Zarad(t1);
            if (m_dychej && (++m_krok & 1023) == 0) m_dychej();
        }
        return true;
    }

    // Once no move helps, the search is shaken out of its local optimum: two neighbouring stretches
    // of the tour swap places (a double bridge, which no chain of exchanges undoes easily), the
    // search repairs round the cuts, and unless the whole came out shorter every reversal since the
    // kick is taken back. The stretches are short, so kick and repair stay local and cheap.
    void Otresy() {
        if (m_n < 8) return;
        std::mt19937 nahoda(7400u + unsigned(m_n));
        const int maxDelka = std::max(1, std::min(50, (m_n - 2) / 3));
        const std::int64_t otresu = std::int64_t(m_n) * OtresuNaUzel;
        for (std::int64_t k = 0; k < otresu; ++k) {
            const int p = std::uniform_int_distribution<int>(0, m_n - 1)(nahoda);
            const int l1 = std::uniform_int_distribution<int>(1, maxDelka)(nahoda);
            const int l2 = std::uniform_int_distribution<int>(1, maxDelka)(nahoda);
            auto uzel = [&](int posun) { return m_cesta[std::size_t((p + posun) % m_n)]; };
            const int a = uzel(0), b1 = uzel(1), b2 = uzel(l1), c1 = uzel(l1 + 1), c2 = uzel(l1 + l2),
                      d = uzel(l1 + l2 + 1);
            if (Pevna(a, b1) || Pevna(b2, c1) || Pevna(c2, d)) continue;
            const double zmena = D(a, c1) + D(c2, b1) + D(b2, d) - D(a, b1) - D(b2, c1) - D(c2, d);
            m_zaznam.clear();
            m_zaznamenavat = true;
            m_zisk = 0;
            // a B C d becomes a C B d: B turned, C turned, then both together.
            Prohod(a, b1, b2, c1);
            Prohod(b1, c1, c2, d);
            Prohod(a, b2, c1, d);
            for (const int u : {a, b1, b2, c1, c2, d})
                Zarad(u);
            const bool dobehlo = Hledej();
            m_zaznamenavat = false;
            if (!Zkracuje(m_zisk - zmena, m_zisk)) {
                // Not shorter: back to the tour before the kick.
                for (auto it = m_zaznam.rbegin(); it != m_zaznam.rend(); ++it)
                    Obrat(it->first, it->second);
                for (std::size_t i = m_cteni; i < m_fronta.size(); ++i)
                    m_veFronte[std::size_t(m_fronta[i])] = 0;
                m_fronta.clear();
                m_cteni = 0;
            }
            if (!dobehlo || !m_rozpocet.Krok()) return;
        }
    }

    double D(int a, int b) const {
        if (m_volny && (a == m_konec || b == m_konec)) return 0;
        return m_cena(m_x[std::size_t(a)], m_y[std::size_t(a)], m_x[std::size_t(b)], m_y[std::size_t(b)]);
    }
    // A move counts only when it gains more than the rounding of the costs it adds up could
    // explain, so every accepted move truly shortens the path and the search ends.
    static bool Zkracuje(double zisk, double odebrano) { return zisk > 1e-12 * (1 + odebrano); }
    bool Pevna(int a, int b) const { return (a == 0 && b == m_konec) || (a == m_konec && b == 0); }

    int Dalsi(int u, bool dopredu) const {
        int p = m_pozice[std::size_t(u)] + (dopredu ? 1 : -1);
        if (p == m_n) p = 0;
        if (p < 0) p = m_n - 1;
        return m_cesta[std::size_t(p)];
    }

    void Zarad(int u) {
        if ((m_volny && u == m_konec) || m_veFronte[std::size_t(u)]) return;
        m_veFronte[std::size_t(u)] = 1;
        m_fronta.push_back(u);
    }

    // The nearest nodes of each node by straight-line distance, ordered by their cost from it. A
    // free end is no point and has no neighbours; it is offered as a candidate to everyone instead.
    void PostavSousedy() {
        const int realnych = m_volny ? m_konec : m_n;
        std::vector<TProstorovyIndex::TBod> body(static_cast<std::size_t>(realnych));
        for (int i = 0; i < realnych; ++i)
            body[std::size_t(i)] = {m_x[std::size_t(i)], m_y[std::size_t(i)], i};
        TProstorovyIndex index(TMetrika::Rovinna);
        index.Postav(body);
        m_sousede.assign(std::size_t(realnych) * Sousedu, -1);
        std::vector<std::pair<double, int>> podle;
        for (int i = 0; i < realnych; ++i) {
            const auto k = index.KNejblizsich(m_x[std::size_t(i)], m_y[std::size_t(i)], Sousedu, i);
            podle.clear();
            for (const auto& [ctverec, id] : k)
                podle.emplace_back(D(i, id), id);
            std::stable_sort(podle.begin(), podle.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t j = 0; j < podle.size(); ++j)
                m_sousede[std::size_t(i) * Sousedu + j] = podle[j].second;
        }
    }

    // What a candidate came to: try the next one, none further can help, or a move was made.
    enum TKandidat { Zkus, Dost, Zmena };

    // The candidates for a new edge at u: a free end first (at cost 0 from anything), then u's
    // nearest nodes by cost. True when f made a move.
    template <class F> bool ProKandidaty(int u, F&& f) {
        TKandidat k = m_volny ? f(m_konec) : Zkus;
        if (m_volny && u == m_konec) return k == Zmena;
        const std::int32_t* s = &m_sousede[std::size_t(u) * Sousedu];
        for (int j = 0; k == Zkus && j < Sousedu && s[j] >= 0; ++j)
            k = f(int(s[j]));
        return k == Zmena;
    }

    // How many positions Prohod(a, b, c, ·) reverses.
    int DelkaProhozeni(int a, int b, int c) const {
        int delka = Dalsi(a, true) == b ? m_pozice[std::size_t(c)] - m_pozice[std::size_t(b)]
                                        : m_pozice[std::size_t(b)] - m_pozice[std::size_t(c)];
        if (delka < 0) delka += m_n;
        ++delka;
        return std::min(delka, m_n - delka);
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
        if (m_zaznamenavat) m_zaznam.emplace_back(i, delka);
        Obrat(i, delka);
    }

    // Reverses `delka` tour positions from i on (round the end); done twice, it undoes itself.
    void Obrat(int i, int delka) {
        int j = i + delka - 1;
        if (j >= m_n) j -= m_n;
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

    // How deep a chain of exchanges may go, and how many alternatives each of its first levels
    // tries before it gives up (deeper levels follow the most promising one only).
    static constexpr int MaxHloubka = 10;
    static int Sirka(int hloubka) { return hloubka == 1 ? 5 : hloubka == 2 ? 3 : 1; }

    struct THrana {
        int A, B;
        bool Je(int a, int b) const { return (A == a && B == b) || (A == b && B == a); }
    };
    static bool Obsahuje(const std::vector<THrana>& hrany, int a, int b) {
        return std::any_of(hrany.begin(), hrany.end(), [&](const THrana& h) { return h.Je(a, b); });
    }

    // A Lin–Kernighan move from t1: the tour edge (t1, t2) goes, and a chain of 2-opt exchanges
    // follows, each adding an edge (t2, t3) to a near t3 and removing (t3, t4), closing with
    // (t4, t1). The chain goes on while what it has removed exceeds what it has added (the gain
    // criterion) and stops at the first closing that shortens the tour; a chain that finds none is
    // undone. Its first two levels make the sequential 3-opt moves.
    bool LinKernighan(int t1) {
        if (m_volny && t1 == m_konec) return false;
        for (const bool smer : {true, false}) {
            const int t2 = Dalsi(t1, smer);
            if (Pevna(t1, t2)) continue;
            m_odebrane.assign(1, {t1, t2});
            m_pridane.clear();
            m_retez.assign({t1, t2});
            const double d12 = D(t1, t2);
            if (KrokLK(t1, t2, d12, d12, 1)) {
                for (const int u : m_retez)
                    Zarad(u);
                return true;
            }
        }
        return false;
    }

    // One level of the chain: t2 follows t1, (t1, t2) is the edge to go; g is what the chain has
    // removed less what it has added, not counting (t1, t2).
    bool KrokLK(int t1, int t2, double g, double odebrano, int hloubka) {
        if (Pevna(t1, t2)) return false;
        const bool smer = Dalsi(t1, true) == t2;
        struct TVolba {
            int T3, T4;
            double Hodnota;
        };
        std::array<TVolba, Sousedu + 1> volby;
        int pocet = 0;
        const int zaT2 = Dalsi(t2, smer);
        ProKandidaty(t2, [&](int t3) {
            const double g1 = g - D(t2, t3);
            if (g1 <= 0) return Dost;
            if (t3 == t1 || t3 == t2 || t3 == zaT2) return Zkus;
            const int t4 = Dalsi(t3, !smer);
            if (t4 == t2 || Pevna(t3, t4) || Obsahuje(m_pridane, t3, t4) || Obsahuje(m_odebrane, t2, t3))
                return Zkus;
            if (m_zaznamenavat && DelkaProhozeni(t1, t2, t4) > m_maxOtoceni) return Zkus;
            volby[std::size_t(pocet++)] = {t3, t4, D(t3, t4) - D(t2, t3)};
            return Zkus;
        });
        const int sirka = std::min(pocet, Sirka(hloubka));
        std::partial_sort(volby.begin(), volby.begin() + sirka, volby.begin() + pocet,
                          [](const TVolba& a, const TVolba& b) { return a.Hodnota > b.Hodnota; });
        for (int i = 0; i < sirka; ++i) {
            const int t3 = volby[std::size_t(i)].T3, t4 = volby[std::size_t(i)].T4;
            const double g1 = g - D(t2, t3), d34 = D(t3, t4);
            const double zisk = g1 + d34 - D(t4, t1);
            if (Zkracuje(zisk, odebrano + d34)) {
                m_zisk += zisk;
                Prohod(t1, t2, t4, t3);
                m_retez.push_back(t3);
                m_retez.push_back(t4);
                return true;
            }
            if (hloubka == MaxHloubka) continue;
            Prohod(t1, t2, t4, t3);
            m_pridane.push_back({t2, t3});
            m_odebrane.push_back({t3, t4});
            m_retez.push_back(t3);
            m_retez.push_back(t4);
            if (KrokLK(t1, t4, g1 + d34, odebrano + d34, hloubka + 1)) return true;
            m_pridane.pop_back();
            m_odebrane.pop_back();
            m_retez.resize(m_retez.size() - 2);
            Prohod(t1, t4, t2, t3);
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
                const double odebrano = D(p, s1) + D(s2, nx);
                const double g0 = odebrano - D(p, nx);
                if (!Zkracuje(g0, odebrano)) continue;
                auto vRetezu = [&](int u) { return u == s1 || u == s2 || u == stred; };
                for (const int kraj : {s1, s2}) {
                    const int druhy = kraj == s1 ? s2 : s1;
                    const bool zmena = ProKandidaty(kraj, [&](int c) {
                        const double dc = D(kraj, c);
                        if (dc >= g0) return Dost;
                        if (vRetezu(c)) return Zkus;
                        for (const bool kam : {true, false}) {
                            const int d = Dalsi(c, kam);
                            if (vRetezu(d) || Pevna(c, d)) continue;
                            const double dcd = D(c, d);
                            if (m_zaznamenavat && DelkaProhozeni(p, s1, c) > m_maxOtoceni) continue;
                            const double zisk = g0 + dcd - dc - D(druhy, d);
                            if (!Zkracuje(zisk, odebrano + dcd)) continue;
                            m_zisk += zisk;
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
    int m_konec; // the end
    bool m_volny;
    const TCenaPresunu& m_cena;
    TRozpocet& m_rozpocet;
    const std::function<void()>& m_dychej;
    std::vector<std::int32_t> m_sousede;
    std::vector<int> m_cesta, m_pozice;
    std::vector<std::uint8_t> m_veFronte;
    std::vector<int> m_fronta;
    std::size_t m_cteni = 0;
    std::vector<THrana> m_odebrane, m_pridane;
    std::vector<int> m_retez; // the nodes a chain of exchanges touched
    unsigned m_krok = 0;
    // The longest reversal a move may make while repairing after a kick: there the rare long ones
    // cost more than they gain.
    static constexpr int m_maxOtoceni = 1000;
    double m_zisk = 0; // what the moves since a kick have gained
    // The reversals since a kick (first position, length), to take them back.
    bool m_zaznamenavat = false;
    std::vector<std::pair<int, int>> m_zaznam;
};

// The runs of the table: first and last row of each.
std::vector<std::pair<int, int>> Behy(const TDataPojezdu& data) {
    std::vector<std::pair<int, int>> behy;
    for (int s = 1; s <= data.Pocet;) {
        int e = s;
        while (e < data.Pocet && data.T[e + 1] == data.T[s])
            ++e;
        behy.emplace_back(s, e);
        s = e + 1;
    }
    return behy;
}

} // namespace

std::vector<std::int32_t> ZkraceniPojezdu(const TDataPojezdu& data, const TNastaveniZkraceni& nastaveni,
                                          const TPrubehZkraceni& prubeh) {
    std::vector<std::int32_t> poradi(std::size_t(std::max(data.Pocet, 0)) + 1);
    std::iota(poradi.begin(), poradi.end(), 0);
    if (data.Pocet <= 0) return poradi;
    const std::vector<std::pair<int, int>> behy = Behy(data);
    const std::vector<std::int32_t> nejblizsi = nastaveni.ZNejblizsiho
                                                    ? NejkratsiPojezd(data.X, data.Y, data.T, data.Pocet)
                                                    : std::vector<std::int32_t>{};
    // The nearest-neighbour order of a run, as hole numbers 1..m of the run; empty when it is the
    // table's own order (or not asked for), so that the run is searched from one start only.
    auto nejblizsiBehu = [&](int s, int e) {
        std::vector<int> nn;
        if (nejblizsi.empty()) return nn;
        bool stejne = true;
        for (int i = s; i <= e; ++i)
            stejne = stejne && nejblizsi[std::size_t(i)] == i;
        if (stejne) return nn;
        for (int i = s; i <= e; ++i)
            nn.push_back(nejblizsi[std::size_t(i)] - s + 1);
        return nn;
    };
    std::int64_t jednotek = 0;
    for (const auto& [s, e] : behy)
        if (e > s) jednotek += std::int64_t(e - s + 1) * (nejblizsiBehu(s, e).empty() ? 1 : 2);
    TRozpocet rozpocet(nastaveni.Rozpocet, jednotek);

    std::int32_t sx = 0, sy = 0; // where the run's path starts
    for (const auto& bounds : behy) {
        // Plain names rather than a structured binding: the lambdas below capture them.
        const int s = bounds.first, e = bounds.second;
        const std::uint8_t vrtak = data.T[s];
        if (prubeh) prubeh(vrtak, s);
        const int m = e - s + 1;
        if (m >= 2) {
            const bool volnyKonec = !(nastaveni.NavratDoNuly && e == data.Pocet);
            std::vector<std::int32_t> x(std::size_t(m) + 2, 0), y(std::size_t(m) + 2, 0);
            x[0] = sx;
            y[0] = sy;
            for (int i = 1; i <= m; ++i) {
                x[std::size_t(i)] = data.X[s + i - 1];
                y[std::size_t(i)] = data.Y[s + i - 1];
            }
            const std::function<void()> dychej = [&] {
                if (prubeh) prubeh(vrtak, s);
            };
            TZkraceniBehu beh(x, y, volnyKonec, nastaveni.Cena, rozpocet, dychej);
            std::vector<int> puvodni(static_cast<std::size_t>(m));
            std::iota(puvodni.begin(), puvodni.end(), 1);
            std::vector<int> nejlepsi = puvodni;
            double cena = beh.Cena(puvodni);
            auto zkus = [&](const std::vector<int>& pocatek) {
                rozpocet.Zacni(m);
                std::vector<int> nove = beh.Zkrat(pocatek);
                const double c = beh.Cena(nove);
                if (c < cena) {
                    cena = c;
                    nejlepsi = std::move(nove);
                }
            };
            zkus(puvodni);
            if (const std::vector<int> nn = nejblizsiBehu(s, e); !nn.empty()) zkus(nn);
            for (int i = 0; i < m; ++i)
                poradi[std::size_t(s + i)] = s + nejlepsi[std::size_t(i)] - 1;
        }
        sx = data.X[poradi[std::size_t(e)]];
        sy = data.Y[poradi[std::size_t(e)]];
    }

    // A run's new end may lie farther from the next run's first hole, and the search's sums round
    // differently from the measures the user sees: unless the whole gains by them, the table's
    // order stays.
    const bool zpet = nastaveni.NavratDoNuly;
    const long double delkaPred = DelkaPojezdu(data, true, {}, zpet),
                      delkaPo = DelkaPojezdu(data, true, poradi, zpet);
    const bool kratsi = delkaPo < delkaPred - 1e-9L * (1 + delkaPred);
    bool lepsi = kratsi;
    if (const auto& profil = nastaveni.Cena.Profil()) {
        const double pred = CasPrace(data, *profil).Celkem(), po = CasPrace(data, *profil, poradi).Celkem();
        lepsi = po < pred - 1e-9 * (1 + pred) || (po <= pred && kratsi);
    }
    if (!lepsi) std::iota(poradi.begin(), poradi.end(), 0);
    return poradi;
}

std::vector<std::int32_t> ZkraceniCasu(const TDataPojezdu& data, const TProfilStroje& profil,
                                       bool zNejblizsiho, const TRozpocetHledani& rozpocet,
                                       const TPrubehZkraceni& prubeh) {
    TNastaveniZkraceni n;
    n.Cena = TCenaPresunu(profil);
    n.NavratDoNuly = profil.NavratDoNuly;
    n.ZNejblizsiho = zNejblizsiho;
    n.Rozpocet = rozpocet;
    return ZkraceniPojezdu(data, n, prubeh);
}

std::vector<std::int32_t> PoradiZkraceniTabulky(int n, const TProfilStroje& profil, bool zNejblizsiho,
                                                TZkraceniTabulky& z, const TRozpocetHledani& rozpocet,
                                                const TPrubehZkraceni& prubeh) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    z = TZkraceniTabulky{};
    const TDataPojezdu data{OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n};
    std::vector<std::int32_t> poradi;
    const TBlokyOtvoru bloky = BlokyOtvoru(OtvorDrazka.data(), n);
    if (bloky.Drazky) {
        // A slot is drilled whole from its first hit: the search orders the slots by that hit,
        // and each slot's hits follow it in their own order. The figures are of the whole table.
        const std::vector<std::int32_t> x = SloupecBloku(bloky, OtvorX.data()),
                                        y = SloupecBloku(bloky, OtvorY.data());
        const std::vector<std::uint8_t> t = SloupecBloku(bloky, OtvorVrtak.data());
        const TDataPojezdu blokove{x.data(), y.data(), t.data(), bloky.Pocet()};
        const std::vector<std::int32_t> poradiBloku =
            ZkraceniCasu(blokove, profil, zNejblizsiho, rozpocet, prubeh);
        const std::vector<int> radky =
            RozvinPoradi(bloky, std::vector<int>(poradiBloku.begin(), poradiBloku.end()));
        poradi.assign(radky.begin(), radky.end());
    } else {
        poradi = ZkraceniCasu(data, profil, zNejblizsiho, rozpocet, prubeh);
    }
    z.CasPred = CasPrace(data, profil).Celkem();
    z.CasPo = CasPrace(data, profil, poradi).Celkem();
    z.Pred = DelkaPojezdu(data, true, {}, profil.NavratDoNuly);
    z.Po = DelkaPojezdu(data, true, poradi, profil.NavratDoNuly);
    z.NavratDoNuly = profil.NavratDoNuly;
    for (int i = 1; i <= n && !z.Zmena; ++i)
        z.Zmena = poradi[std::size_t(i)] != i;
    return poradi;
}

TZkraceniTabulky ZkratPojezdTabulky(int n, const TProfilStroje& profil, bool zNejblizsiho,
                                    const TPrubehZkraceni& prubeh) {
    TZkraceniTabulky z;
    const std::vector<std::int32_t> poradi = PoradiZkraceniTabulky(n, profil, zNejblizsiho, z, {}, prubeh);
    if (z.Zmena) PreskupOtvory(std::vector<int>(poradi.begin(), poradi.end()));
    return z;
}

QString TextZkraceni(const TZkraceniTabulky& z) {
    QLocale mistni;
    mistni.setNumberOptions(QLocale::OmitGroupSeparator);
    auto mm = [&](long double v) { return mistni.toString(double(v), 'f', 2); };
    // The analysis measures from the first hole to the last: this travel counts more, and says so.
    const QString sNulou =
        z.NavratDoNuly
            ? QStringLiteral("včetně přejezdu z nulového bodu a návratu do něj, které analýza dat nepočítá")
            : QStringLiteral("včetně přejezdu z nulového bodu, který analýza dat nepočítá");
    if (!z.Zmena)
        return QStringLiteral("Rychlejší pořadí otvorů se nenašlo; pořadí zůstává beze změny "
                              "(čas práce %1, pojezd %2 mm %3).")
            .arg(TextCasu(z.CasPred), mm(z.Pred), sNulou);
    const double procent = z.CasPred > 0 ? 100 * (z.CasPred - z.CasPo) / z.CasPred : 0;
    return QStringLiteral("Čas práce zkrácen z %1 na %2 (o %3 s, %4 %). Pojezd z %5 mm na %6 mm %7.")
        .arg(TextCasu(z.CasPred), TextCasu(z.CasPo), mistni.toString(z.CasPred - z.CasPo, 'f', 1),
             mistni.toString(procent, 'f', 1), mm(z.Pred), mm(z.Po), sNulou);
}
