// The plausibility of a 30000-hole reading, as the Excellon format preview computes it for each
// candidate: the nearest holes of a tool found by cells against the plain search along X, on a
// generated board and on 30000 holes piled on one spot (a repeat without a step).
#include "BoardGenerator.h"
#include "Excellon.h"
#include "Mereni.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
using namespace mereni;

constexpr int kHoles = 30000;

const TExcellonData& Deska(bool hromada) {
    static const TExcellonData rozhozena = NactiExcellon(bench::MerToExcellon(bench::GenerateMer(kHoles)));
    static const TExcellonData naMiste = [] {
        TExcellonData d;
        d.X.assign(kHoles, 1000);
        d.Y.assign(kHoles, -1000);
        d.T.assign(kHoles, 1);
        return d;
    }();
    return hromada ? naMiste : rozhozena;
}

Cas g_casy[2][2]; // [pile][reference]

void BM_Verohodnost(benchmark::State& state) {
    const bool hromada = state.range(0) != 0, reference = state.range(1) != 0;
    const TExcellonData& d = Deska(hromada);
    Cas celkem;
    double skore = 0;
    for (auto _ : state) {
        Stopky s{celkem};
        skore = reference ? VerohodnostDeskyDoslovne(d, nullptr, nullptr) : VerohodnostDesky(d);
        benchmark::DoNotOptimize(skore);
    }
    if (skore != VerohodnostDeskyDoslovne(d, nullptr, nullptr)) state.SkipWithError("the scores differ");
    Zapis(g_casy[hromada][reference], state, celkem);
}
BENCHMARK(BM_Verohodnost)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_VerohodnostPomer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_casy);
    for (int hromada : {0, 1}) {
        const double pomer = Pomer(g_casy[hromada][1].cpu, g_casy[hromada][0].cpu);
        state.counters[hromada ? "zrychleni_hromada" : "zrychleni_deska"] = pomer;
        std::fprintf(stderr,
                     "plausibility of %d holes %s: cells %.3f ms CPU, plain search %.3f ms CPU: %.1fx\n",
                     kHoles, hromada ? "on one spot" : "of a generated board", g_casy[hromada][0].cpu * 1e3,
                     g_casy[hromada][1].cpu * 1e3, pomer);
    }
}
BENCHMARK(BM_VerohodnostPomer)->Iterations(1);

} // namespace
