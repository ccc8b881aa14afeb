// The command-line program on a 30000-hole board: "order --nearest" (read, order, write) against
// "info" (read, analyse, print) on the same file. Goal: the ordering less than 3x the information.
// Measured two ways in the same run: the built program started as a script starts it (a process
// each time, what the user waits for), and its entry routine in this process (the work alone,
// without the start of a process). The same once more with every hole of one drill, one run of
// 30000 holes, the ordering's worst case.
#include "BoardGenerator.h"
#include "DirkomatCli.h"
#include "Mereni.h"

#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <chrono>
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

mereni::Cas g_info, g_order, g_info1, g_order1, g_infoProces, g_orderProces;

// The built program as a process, its output thrown away: wall time and the child's CPU time.
void SpustProces(benchmark::State& state, const QStringList& argumenty, mereni::Cas& kam) {
    mereni::Cas soucet;
    for (auto _ : state) {
        rusage pred{}, po{};
        getrusage(RUSAGE_CHILDREN, &pred);
        const auto start = std::chrono::steady_clock::now();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral(DIRKOMAT_CLI), argumenty);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) state.SkipWithError("the program failed");
        soucet.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        getrusage(RUSAGE_CHILDREN, &po);
        auto s = [](const rusage& r) {
            return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                   double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
        };
        soucet.cpu += s(po) - s(pred);
    }
    mereni::Zapis(kam, state, soucet);
}

void BM_CliProcesInfo(benchmark::State& state) {
    SpustProces(state, {QStringLiteral("info"), Desky().deska}, g_infoProces);
}
BENCHMARK(BM_CliProcesInfo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_CliProcesOrderNearest(benchmark::State& state) {
    SpustProces(state,
                {QStringLiteral("order"), Desky().deska, QStringLiteral("--nearest"), QStringLiteral("-o"),
                 Desky().vystup},
                g_orderProces);
}
BENCHMARK(BM_CliProcesOrderNearest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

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
    const double wallP = mereni::Pomer(g_orderProces.wall, g_infoProces.wall),
                 cpuP = mereni::Pomer(g_orderProces.cpu, g_infoProces.cpu);
    state.counters["proces_order_ku_info_wall"] = wallP;
    state.counters["proces_order_ku_info_cpu"] = cpuP;
    state.counters["order_ku_info_wall"] = wall;
    state.counters["order_ku_info_cpu"] = cpu;
    state.counters["jeden_vrtak_wall"] = wall1;
    state.counters["jeden_vrtak_cpu"] = cpu1;
    std::fprintf(
        stderr,
        "dirkomat-cli as a process: order --nearest %.2f ms (CPU %.2f), info %.2f ms (CPU %.2f): %.2fx "
        "wall, %.2fx CPU (goal < 3x)\n"
        "in process: order --nearest %.2f ms (CPU %.2f), info %.2f ms (CPU %.2f): %.2fx wall, %.2fx CPU\n"
        "in process, one drill: order --nearest %.2f ms, info %.2f ms: %.2fx wall, %.2fx CPU\n",
        g_orderProces.wall * 1e3, g_orderProces.cpu * 1e3, g_infoProces.wall * 1e3, g_infoProces.cpu * 1e3,
        wallP, cpuP, g_order.wall * 1e3, g_order.cpu * 1e3, g_info.wall * 1e3, g_info.cpu * 1e3, wall, cpu,
        g_order1.wall * 1e3, g_info1.wall * 1e3, wall1, cpu1);
}
BENCHMARK(BM_PomeryCli)->Iterations(1);
} // namespace
