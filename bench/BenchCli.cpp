// The command-line program on a 30000-hole board: "order --nearest" (read, order, write) against
// "info" (read, analyse, print) on the same file, both run as the program runs them (its entry
// routine in this process, the output thrown away). Goal: the ordering at most 3x the information.
// The same once more with every hole of one drill, one run of 30000 holes, the ordering's worst case.
#include "BoardGenerator.h"
#include "DirkomatCli.h"
#include "Mereni.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>

namespace {
constexpr int kHoles = 30000;

struct Soubory {
    QTemporaryDir dir;
    QString deska, jedenVrtak, vystup;
    std::FILE* nikam = std::fopen("/dev/null", "w");
    Soubory() {
        deska = dir.filePath(QStringLiteral("deska.mer"));
        jedenVrtak = dir.filePath(QStringLiteral("jeden.mer"));
        vystup = dir.filePath(QStringLiteral("serazena.mer"));
        const std::string text = bench::GenerateMer(kHoles);
        // Every tool line made "T1": the holes stay, their drills become one.
        const std::string jeden = std::regex_replace(text, std::regex("\nT[0-9]+"), "\nT1");
        if (!bench::WriteFile(deska.toStdString(), text) ||
            !bench::WriteFile(jedenVrtak.toStdString(), jeden) ||
            !bench::WriteFile(dir.filePath(QStringLiteral("deska.DRI")).toStdString(), bench::GenerateDri()))
            std::fprintf(stderr, "cannot write the boards\n");
    }
};
Soubory& Desky() {
    static Soubory s;
    return s;
}

mereni::Cas g_info, g_order, g_info1, g_order1;

void Spust(benchmark::State& state, const QStringList& argumenty, mereni::Cas& kam) {
    mereni::Cas soucet;
    for (auto _ : state) {
        mereni::Stopky s{soucet};
        if (DirkomatCli(argumenty, Desky().nikam, Desky().nikam, false) != 0)
            state.SkipWithError("the run failed");
    }
    mereni::Zapis(kam, state, soucet);
}

void BM_CliInfo(benchmark::State& state) {
    Spust(state, {QStringLiteral("info"), Desky().deska}, g_info);
}
BENCHMARK(BM_CliInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliOrderNearest(benchmark::State& state) {
    Spust(state,
          {QStringLiteral("order"), Desky().deska, QStringLiteral("--nearest"), QStringLiteral("-o"),
           Desky().vystup},
          g_order);
}
BENCHMARK(BM_CliOrderNearest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliInfoJedenVrtak(benchmark::State& state) {
    Spust(state, {QStringLiteral("info"), Desky().jedenVrtak}, g_info1);
}
BENCHMARK(BM_CliInfoJedenVrtak)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliOrderNearestJedenVrtak(benchmark::State& state) {
    Spust(state,
          {QStringLiteral("order"), Desky().jedenVrtak, QStringLiteral("--nearest"), QStringLiteral("-o"),
           Desky().vystup},
          g_order1);
}
BENCHMARK(BM_CliOrderNearestJedenVrtak)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PomeryCli(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_info);
    const double wall = mereni::Pomer(g_order.wall, g_info.wall),
                 cpu = mereni::Pomer(g_order.cpu, g_info.cpu);
    const double wall1 = mereni::Pomer(g_order1.wall, g_info1.wall),
                 cpu1 = mereni::Pomer(g_order1.cpu, g_info1.cpu);
    state.counters["order_ku_info_wall"] = wall;
    state.counters["order_ku_info_cpu"] = cpu;
    state.counters["jeden_vrtak_wall"] = wall1;
    state.counters["jeden_vrtak_cpu"] = cpu1;
    std::fprintf(
        stderr,
        "dirkomat-cli order --nearest %.2f ms (CPU %.2f), info %.2f ms (CPU %.2f): %.2fx wall, %.2fx CPU "
        "(goal < 3x)\none drill: order --nearest %.2f ms, info %.2f ms: %.2fx wall, %.2fx CPU\n",
        g_order.wall * 1e3, g_order.cpu * 1e3, g_info.wall * 1e3, g_info.cpu * 1e3, wall, cpu,
        g_order1.wall * 1e3, g_info1.wall * 1e3, wall1, cpu1);
}
BENCHMARK(BM_PomeryCli)->Iterations(1);
} // namespace
