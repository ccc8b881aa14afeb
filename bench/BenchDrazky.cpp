// Reading a 30000-feature Excellon file in which every 30th feature is a slot (a G85 slot of a
// 0.8 mm bit, 0.6 mm long, drilled as 4 hits) against the same file with a hole in place of each
// slot (goal: at most 1.5x). Both are read from memory by the reader the import uses.
#include "BoardGenerator.h"
#include "Excellon.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {
constexpr int kPrvku = 30000;

struct TSoubory {
    std::string sDrazkami, bezDrazek;
    TSoubory() {
        const std::string excellon = bench::MerToExcellon(bench::GenerateMer(kPrvku));
        // One tool of 0.8 mm for every feature, so that each slot has a bit to lay its hits out by.
        std::string hlavicka = "M48\nMETRIC\nT1C0.8\n%\nG90\nG05\nT1\n";
        sDrazkami = bezDrazek = hlavicka;
        int prvek = 0;
        std::size_t a = 0;
        while (a < excellon.size()) {
            std::size_t b = excellon.find('\n', a);
            if (b == std::string::npos) b = excellon.size();
            const std::string radek = excellon.substr(a, b - a);
            a = b + 1;
            if (radek.empty() || radek[0] != 'X') continue;
            bezDrazek += radek + "\n";
            if (++prvek % 30 == 0) {
                // The slot runs 0.6 mm along Y from the hole's place.
                const std::size_t y = radek.find('Y');
                const double yy = std::stod(radek.substr(y + 1)) + 0.6;
                char konec[32];
                std::snprintf(konec, sizeof konec, "Y%.2f", yy);
                sDrazkami += radek + "G85" + radek.substr(0, y) + konec + "\n";
            } else {
                sDrazkami += radek + "\n";
            }
        }
        sDrazkami += "M30\n";
        bezDrazek += "M30\n";
    }
};
const TSoubory& Soubory() {
    static const TSoubory s;
    return s;
}

// Both readings in each iteration, side by side, and their ratio (goal: at most 1.5x).
void BM_CteniSDrazkamiKuBezDrazek(benchmark::State& state) {
    const TSoubory& f = Soubory();
    double s = 0, bez = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const TExcellonData a = NactiExcellon(f.bezDrazek);
        const auto t1 = std::chrono::steady_clock::now();
        const TExcellonData b = NactiExcellon(f.sDrazkami);
        const auto t2 = std::chrono::steady_clock::now();
        if (b.PocetDrazek == 0 || a.PocetDrazek != 0) state.SkipWithError("the slots were not read");
        bez += std::chrono::duration<double>(t1 - t0).count();
        s += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["s_drazkami_ku_bez_drazek"] = bez > 0 ? s / bez : 0;
    std::printf("Čtení 30000 prvků se 1000 drážkami ku čtení bez nich: %.2fx (cíl nejvýše 1,5x)\n",
                bez > 0 ? s / bez : 0);
}
BENCHMARK(BM_CteniSDrazkamiKuBezDrazek)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace
