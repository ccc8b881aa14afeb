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

// The plausibility as first written, each sampled hole looking along the holes sorted by X until X
// alone is farther than 8 mm.
double VerohodnostDeskyReference(const TExcellonData& d, double* sirkaMm, double* vyskaMm) {
    const std::size_t n = d.X.size();
    if (n == 0) return 0;
    std::int64_t minX = d.X[0], maxX = minX, minY = d.Y[0], maxY = minY;
    std::size_t naMrizce = 0;
    for (std::size_t i = 0; i < n; ++i) {
        minX = std::min<std::int64_t>(minX, d.X[i]);
        maxX = std::max<std::int64_t>(maxX, d.X[i]);
        minY = std::min<std::int64_t>(minY, d.Y[i]);
        maxY = std::max<std::int64_t>(maxY, d.Y[i]);
        // On the grid from the first hole: 1.27 mm is 127 hundredths, give or take the rounding.
        const std::int64_t dx = std::int64_t(d.X[i]) - d.X[0], dy = std::int64_t(d.Y[i]) - d.Y[0];
        auto mrizka = [](std::int64_t v, std::int64_t k) {
            const std::int64_t z = ((v % k) + k) % k;
            return z <= 1 || z >= k - 1;
        };
        if ((mrizka(dx, 127) && mrizka(dy, 127)) || (dx % 50 == 0 && dy % 50 == 0)) ++naMrizce;
    }
    const double sirka = double(maxX - minX) / 100, vyska = double(maxY - minY) / 100;
    if (sirkaMm) *sirkaMm = sirka;
    if (vyskaMm) *vyskaMm = vyska;
    const double rozmer = std::max(sirka, vyska);
    double skore = rozmer >= 5 && rozmer <= 1000 ? 1 : 0;
    skore += double(naMrizce) / double(n);

    // Nearest hole of the same tool for up to 400 holes spread over the file: the holes sorted by
    // X, each looks to both sides until X alone is farther than 8 mm.
    std::vector<std::size_t> poradi(n);
    for (std::size_t i = 0; i < n; ++i)
        poradi[i] = i;
    std::sort(poradi.begin(), poradi.end(),
              [&](std::size_t a, std::size_t b) { return d.X[a] != d.X[b] ? d.X[a] < d.X[b] : a < b; });
    const std::size_t vzorek = std::min<std::size_t>(n, 400);
    std::size_t pinu = 0;
    for (std::size_t k = 0; k < vzorek; ++k) {
        const std::size_t p = k * n / vzorek;
        const std::size_t i = poradi[p];
        double nejblizsi = 1e300;
        for (int smer : {-1, 1}) {
            for (std::size_t q = p;;) {
                if (smer < 0 ? q == 0 : q + 1 >= n) break;
                q = smer < 0 ? q - 1 : q + 1;
                const std::size_t j = poradi[q];
                const double dx = (double(d.X[j]) - d.X[i]) / 100;
                if (std::abs(dx) > 8) break;
                if (d.T[j] != d.T[i]) continue;
                const double dy = (double(d.Y[j]) - d.Y[i]) / 100;
                nejblizsi = std::min(nejblizsi, std::sqrt(dx * dx + dy * dy));
            }
        }
        if (nejblizsi >= 0.4 && nejblizsi <= 8) ++pinu;
    }
    skore += double(pinu) / double(vzorek);
    if (!d.Nastroje.empty()) {
        std::size_t rozumne = 0;
        for (const TExcellonNastroj& t : d.Nastroje)
            if (t.PrumerMm >= 0.1 && t.PrumerMm <= 7) ++rozumne;
        skore += 0.5 * double(rozumne) / double(d.Nastroje.size());
    }
    return skore;
}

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
        skore = reference ? VerohodnostDeskyReference(d, nullptr, nullptr) : VerohodnostDesky(d);
        benchmark::DoNotOptimize(skore);
    }
    if (skore != VerohodnostDeskyReference(d, nullptr, nullptr)) state.SkipWithError("the scores differ");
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
