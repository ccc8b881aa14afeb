// Shortening the travel on generated boards of 1000, 10000 and 30000 holes of two kinds: uniform
// random holes of one drill, and a realistic board of 2.54 mm pin arrays with scattered vias and a
// few mounting holes (three drills, sorted).
// - BM_Zkraceni*: the straight-line search without a time limit from the nearest-neighbour path,
//   as the command lays it: both travels, the gain in per cent, and the time of the search against
//   that of the nearest-neighbour ordering of the same board;
// - BM_ZkraceniRozpocet*: the same within the command's budget of 2 s (wall clock);
// - BM_CasPrace*: the time-optimised order (the default profile's move times, from the order
//   before and the nearest-neighbour order, as "Zkrátit pojezd" makes it) against the
//   straight-line-optimised order of the same board: the job time each takes, the time saved;
// - BM_DolniMez: the gap of the straight-line search to the Held–Karp 1-tree lower bound on the
//   uniform board of 1000 holes.
#include "CasPrace.h"
#include "NejkratsiPojezd.h"
#include "ZkraceniPojezdu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

namespace {

struct TDeska {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    int Pocet() const { return int(X.size()) - 1; }
    TDataPojezdu Data() const { return {X.data(), Y.data(), T.data(), Pocet()}; }
};

TDeska Nahodna(int n) {
    std::mt19937 rng(16000 + unsigned(n));
    std::uniform_int_distribution<std::int32_t> x(0, 30000), y(-20000, 0);
    TDeska d;
    for (int i = 0; i < n; ++i) {
        d.X.push_back(x(rng));
        d.Y.push_back(y(rng));
        d.T.push_back(1);
    }
    return d;
}

// Pin arrays (rows of 8 to 40 pins, one or two rows, 2.54 mm pitch, the rows 7.62 or 15.24 mm
// apart, some as square grids) over a board that grows with the count, vias at random between them
// (about a quarter of the holes) and a few mounting holes; drills sorted: vias, pins, mounting.
TDeska Realna(int n) {
    std::mt19937 rng(2540 + unsigned(n));
    auto c = [&](int od, int po) { return std::uniform_int_distribution<int>(od, po)(rng); };
    const int sirka = int(16000 * std::sqrt(n / 1000.0)), vyska = sirka * 5 / 8;
    std::vector<std::pair<std::int32_t, std::int32_t>> piny, prechody, montazni;
    const int vsech = n - 8;
    while (int(piny.size()) < vsech * 3 / 4) {
        const int x0 = c(0, sirka), y0 = -c(0, vyska);
        if (c(0, 4) == 0) { // a pin grid
            const int k = c(4, 12);
            for (int i = 0; i < k; ++i)
                for (int j = 0; j < k; ++j)
                    piny.push_back({x0 + 254 * i, y0 - 254 * j});
        } else {
            const int delka = c(8, 40), rad = c(1, 2), rozestup = c(0, 1) ? 762 : 1524;
            const bool svisle = c(0, 1);
            for (int r = 0; r < rad; ++r)
                for (int i = 0; i < delka; ++i) {
                    const int a = 254 * i, b = r * rozestup;
                    piny.push_back(svisle ? std::make_pair(x0 + b, y0 - a) : std::make_pair(x0 + a, y0 - b));
                }
        }
    }
    piny.resize(std::size_t(vsech * 3 / 4));
    while (int(prechody.size()) < vsech - int(piny.size()))
        prechody.push_back({c(0, sirka), -c(0, vyska)});
    while (int(montazni.size()) < n - vsech)
        montazni.push_back({c(0, 1) ? 300 : sirka - 300, c(0, 1) ? -300 : -vyska + 300});
    TDeska d;
    auto pridej = [&](auto& body, std::uint8_t t) {
        std::shuffle(body.begin(), body.end(), rng);
        for (const auto& [x, y] : body) {
            d.X.push_back(x);
            d.Y.push_back(y);
            d.T.push_back(t);
        }
    };
    pridej(prechody, 1);
    pridej(piny, 2);
    pridej(montazni, 3);
    return d;
}

// The nearest-neighbour ordering, as the command lays it before shortening, applied to the board.
void NejblizsiSoused(TDeska& d) {
    const auto poradi = NejkratsiPojezd(d.X.data(), d.Y.data(), d.T.data(), d.Pocet());
    const TDeska p = d;
    for (int i = 1; i <= d.Pocet(); ++i) {
        d.X[std::size_t(i)] = p.X[std::size_t(poradi[std::size_t(i)])];
        d.Y[std::size_t(i)] = p.Y[std::size_t(poradi[std::size_t(i)])];
        d.T[std::size_t(i)] = p.T[std::size_t(poradi[std::size_t(i)])];
    }
}

// Processor time of this thread: the machines are shared, and the wall clock counts the others.
double Cas() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Hodiny() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Zkraceni(benchmark::State& state, TDeska (*deska)(int), double sekund) {
    const TDeska puvodni = deska(int(state.range(0)));
    double nn = 0, zkr = 0, zkrHodiny = 0;
    long double nnMm = 0, zkrMm = 0, nnAnalyza = 0, zkrAnalyza = 0;
    for (auto _ : state) {
        TDeska d = puvodni;
        double start = Cas();
        NejblizsiSoused(d);
        nn += Cas() - start;
        start = Cas();
        const double h = Hodiny();
        TNastaveniZkraceni n;
        n.Rozpocet.Sekund = sekund;
        const auto poradi = ZkraceniPojezdu(d.Data(), n);
        const double t = Cas() - start;
        zkr += t;
        zkrHodiny += Hodiny() - h;
        state.SetIterationTime(t);
        nnMm = DelkaPojezdu(d.Data(), true);
        zkrMm = DelkaPojezdu(d.Data(), true, poradi);
        nnAnalyza = DelkaPojezdu(d.Data(), false);
        zkrAnalyza = DelkaPojezdu(d.Data(), false, poradi);
    }
    const double iteraci = double(state.iterations());
    state.counters["nn_mm"] = double(nnMm);
    state.counters["zkraceno_mm"] = double(zkrMm);
    state.counters["nn_analyza_mm"] = double(nnAnalyza);
    state.counters["zkraceno_analyza_mm"] = double(zkrAnalyza);
    state.counters["kratsi_proc"] = double(100 * (nnMm - zkrMm) / nnMm);
    state.counters["hledani_s"] = zkrHodiny / iteraci;
    // The command lays the nearest-neighbour path and then shortens it.
    state.counters["cas_vuci_nn"] = (nn + zkr) / nn;
}

void BM_ZkraceniNahodna(benchmark::State& state) {
    Zkraceni(state, Nahodna, 0);
}
void BM_ZkraceniRealna(benchmark::State& state) {
    Zkraceni(state, Realna, 0);
}
void BM_ZkraceniRozpocetNahodna(benchmark::State& state) {
    Zkraceni(state, Nahodna, 2.0);
}
void BM_ZkraceniRozpocetRealna(benchmark::State& state) {
    Zkraceni(state, Realna, 2.0);
}
BENCHMARK(BM_ZkraceniNahodna)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_ZkraceniRealna)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_ZkraceniRozpocetNahodna)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_ZkraceniRozpocetRealna)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// The job time of the time-optimised order against the straight-line-optimised one, both from the
// nearest-neighbour path of the same board, with the default profile.
void CasPraceDesky(benchmark::State& state, TDeska (*deska)(int)) {
    TDeska d = deska(int(state.range(0)));
    NejblizsiSoused(d);
    const TProfilStroje profil;
    TNastaveniZkraceni delkou;
    delkou.NavratDoNuly = profil.NavratDoNuly;
    double nn = 0, podleDelky = 0, podleCasu = 0, presunyDelkou = 0, presunyCasem = 0;
    long double mmDelkou = 0, mmCasem = 0;
    for (auto _ : state) {
        const auto pd = ZkraceniPojezdu(d.Data(), delkou);
        const double start = Cas();
        const auto pc = ZkraceniCasu(d.Data(), profil, true);
        state.SetIterationTime(Cas() - start);
        nn = CasPrace(d.Data(), profil).Celkem();
        const TCasPrace cd = CasPrace(d.Data(), profil, pd), cc = CasPrace(d.Data(), profil, pc);
        podleDelky = cd.Celkem();
        podleCasu = cc.Celkem();
        presunyDelkou = cd.Presuny;
        presunyCasem = cc.Presuny;
        mmDelkou = DelkaPojezdu(d.Data(), true, pd, true);
        mmCasem = DelkaPojezdu(d.Data(), true, pc, true);
    }
    state.counters["prace_nn_s"] = nn;
    state.counters["prace_delkou_s"] = podleDelky;
    state.counters["prace_casem_s"] = podleCasu;
    state.counters["usetreno_s"] = podleDelky - podleCasu;
    state.counters["usetreno_presunu_proc"] = 100 * (presunyDelkou - presunyCasem) / presunyDelkou;
    state.counters["usetreno_prace_proc"] = 100 * (podleDelky - podleCasu) / podleDelky;
    state.counters["casem_vuci_nn_proc"] = 100 * (nn - podleCasu) / nn;
    state.counters["mm_delkou"] = double(mmDelkou);
    state.counters["mm_casem"] = double(mmCasem);
}
void BM_CasPraceNahodna(benchmark::State& state) {
    CasPraceDesky(state, Nahodna);
}
void BM_CasPraceRealna(benchmark::State& state) {
    CasPraceDesky(state, Realna);
}
BENCHMARK(BM_CasPraceNahodna)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_CasPraceRealna)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The Held–Karp 1-tree bound of the shortest path from the zero point through the holes to a free
// end: the path closed into a tour through one more node at distance 0 from everything, and the
// best 1-tree of that tour problem under node penalties found by subgradient steps. Dense, for a
// board of a few thousand holes at most.
double DolniMez(const TDeska& d, double horni, int kroku) {
    const int n = d.Pocet() + 2; // 0 the zero point, 1..Pocet the holes, n - 1 the free end
    auto bod = [&](int i, std::int32_t& x, std::int32_t& y) {
        x = i == 0 ? 0 : d.X[std::size_t(i)];
        y = i == 0 ? 0 : d.Y[std::size_t(i)];
    };
    auto delka = [&](int a, int b) {
        if (a == n - 1 || b == n - 1) return 0.0;
        std::int32_t xa, ya, xb, yb;
        bod(a, xa, ya);
        bod(b, xb, yb);
        return double(KrokPojezdu(xa, ya, xb, yb));
    };
    const auto uzlu = static_cast<std::size_t>(n);
    std::vector<double> pi(uzlu, 0.0), klic(uzlu);
    std::vector<int> stupen(uzlu), rodic(uzlu);
    std::vector<char> vStromu(uzlu);
    double nejlepsi = 0, lambda = 2;
    int bezZlepseni = 0;
    for (int k = 0; k < kroku; ++k) {
        // The tree over nodes 1..n-1 (Prim), then node 0 joined by its two cheapest edges.
        std::fill(stupen.begin(), stupen.end(), 0);
        std::fill(vStromu.begin(), vStromu.end(), 0);
        std::fill(klic.begin(), klic.end(), 1e300);
        klic[1] = 0;
        rodic[1] = -1;
        double soucet = 0;
        for (int krok = 1; krok < n; ++krok) {
            int u = -1;
            for (int v = 1; v < n; ++v)
                if (!vStromu[std::size_t(v)] && (u < 0 || klic[std::size_t(v)] < klic[std::size_t(u)])) u = v;
            vStromu[std::size_t(u)] = 1;
            soucet += klic[std::size_t(u)];
            if (rodic[std::size_t(u)] >= 0) {
                ++stupen[std::size_t(u)];
                ++stupen[std::size_t(rodic[std::size_t(u)])];
            }
            for (int v = 1; v < n; ++v) {
                if (vStromu[std::size_t(v)]) continue;
                const double c = delka(u, v) + pi[std::size_t(u)] + pi[std::size_t(v)];
                if (c < klic[std::size_t(v)]) {
                    klic[std::size_t(v)] = c;
                    rodic[std::size_t(v)] = u;
                }
            }
        }
        double a = 1e300, b = 1e300;
        int ia = -1, ib = -1;
        for (int v = 1; v < n; ++v) {
            const double c = delka(0, v) + pi[0] + pi[std::size_t(v)];
            if (c < a) {
                b = a;
                ib = ia;
                a = c;
                ia = v;
            } else if (c < b) {
                b = c;
                ib = v;
            }
        }
        soucet += a + b;
        stupen[0] = 2;
        ++stupen[std::size_t(ia)];
        ++stupen[std::size_t(ib)];
        double pokuty = 0, norma = 0;
        for (int v = 0; v < n; ++v) {
            pokuty += pi[std::size_t(v)];
            const double g = stupen[std::size_t(v)] - 2;
            norma += g * g;
        }
        const double mez = soucet - 2 * pokuty;
        if (mez > nejlepsi + 1e-9) {
            nejlepsi = mez;
            bezZlepseni = 0;
        } else if (++bezZlepseni >= 20) {
            lambda /= 2;
            bezZlepseni = 0;
        }
        if (norma == 0) break; // the 1-tree is a tour: the bound is exact
        const double krokPi = lambda * (horni - mez) / norma;
        for (int v = 0; v < n; ++v)
            pi[std::size_t(v)] += krokPi * (stupen[std::size_t(v)] - 2);
    }
    return nejlepsi;
}

void BM_DolniMez(benchmark::State& state) {
    TDeska d = Nahodna(int(state.range(0)));
    NejblizsiSoused(d);
    double mez = 0, delka = 0, nn = 0;
    for (auto _ : state) {
        nn = double(DelkaPojezdu(d.Data(), true));
        delka = double(DelkaPojezdu(d.Data(), true, ZkraceniPojezdu(d.Data())));
        mez = DolniMez(d, delka, 300);
    }
    state.counters["mez_mm"] = mez;
    state.counters["zkraceno_mm"] = delka;
    state.counters["nad_mezi_proc"] = 100 * (delka - mez) / mez;
    state.counters["nn_nad_mezi_proc"] = 100 * (nn - mez) / mez;
}
BENCHMARK(BM_DolniMez)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
