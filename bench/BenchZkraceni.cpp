// Shortening the travel on generated boards of 1000, 10000 and 30000 holes of two kinds: uniform
// random holes of one drill, and a realistic board of 2.54 mm pin arrays with scattered vias and a
// few mounting holes (three drills, sorted). Each benchmark lays the nearest-neighbour path first
// and reports both travels (from the zero point, and from the first hole as the analysis counts
// it), the gain in per cent, and the time of the shortening against that of the nearest-neighbour
// ordering of the same board.
#include "NejkratsiPojezd.h"
#include "ZkraceniPojezdu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

void Zkraceni(benchmark::State& state, TDeska (*deska)(int)) {
    const TDeska puvodni = deska(int(state.range(0)));
    double nn = 0, zkr = 0;
    long double nnMm = 0, zkrMm = 0, nnAnalyza = 0, zkrAnalyza = 0;
    for (auto _ : state) {
        TDeska d = puvodni;
        double start = Cas();
        NejblizsiSoused(d);
        nn += Cas() - start;
        start = Cas();
        const auto poradi = ZkraceniPojezdu(d.Data());
        const double t = Cas() - start;
        zkr += t;
        state.SetIterationTime(t);
        nnMm = DelkaPojezdu(d.Data(), true);
        zkrMm = DelkaPojezdu(d.Data(), true, poradi);
        nnAnalyza = DelkaPojezdu(d.Data(), false);
        zkrAnalyza = DelkaPojezdu(d.Data(), false, poradi);
    }
    state.counters["nn_mm"] = double(nnMm);
    state.counters["zkraceno_mm"] = double(zkrMm);
    state.counters["nn_analyza_mm"] = double(nnAnalyza);
    state.counters["zkraceno_analyza_mm"] = double(zkrAnalyza);
    state.counters["kratsi_proc"] = double(100 * (nnMm - zkrMm) / nnMm);
    // The command lays the nearest-neighbour path and then shortens it.
    state.counters["cas_vuci_nn"] = (nn + zkr) / nn;
}

void BM_ZkraceniNahodna(benchmark::State& state) {
    Zkraceni(state, Nahodna);
}
void BM_ZkraceniRealna(benchmark::State& state) {
    Zkraceni(state, Realna);
}
BENCHMARK(BM_ZkraceniNahodna)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_ZkraceniRealna)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace
