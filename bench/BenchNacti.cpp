// Loading a 30000-hole board through NactiData (table, grid, drill list, the job time and the view
// brought up to date), and its reading half alone (table, grid and drill list), against the floor
// of merely reading the same file's lines.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Model.h"
#include "Reader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace {

constexpr int kHoles = 30000;

// The generated board, written once to a temporary file of this run for all its benchmarks.
const QString& Deska() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("deska_%1.mer").arg(kHoles));
        if (!bench::WriteFile(p.toStdString(), bench::GenerateMer(kHoles)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

// Mean seconds per iteration of each benchmark: wall time, and the CPU time of this thread (the
// machines are shared, so the wall time is noisy; Qt's helper threads are not ours to count).
struct Cas {
    double wall = 0, cpu = 0;
};
Cas g_nacteni, g_cteni, g_prekresleni, g_otvory;

double CpuVlakna() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Times one iteration's work into the running totals.
struct Stopky {
    Cas& soucet;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    const double cpu = CpuVlakna();
    ~Stopky() {
        soucet.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        soucet.cpu += CpuVlakna() - cpu;
    }
};

void Zapis(Cas& kam, const benchmark::State& state, const Cas& soucet) {
    if (state.iterations() > 0)
        kam = {soucet.wall / double(state.iterations()), soucet.cpu / double(state.iterations())};
}

// A load as the program starts it: cross mode at scale 1:100, whatever the benchmarks before left.
void StartovniPohled(TDirkomatForm* f) {
    f->Zobrazovatpouzestedyotvor1Click();
    f->Meritko->SetPosition(100);
}

// Loads the board again and again through `nacti`, each time from the reset that the open flows
// do; the view follows the texts lazily and is brought up to date inside the measured time.
template <class Nacti>
void MerNacitani(benchmark::State& state, Cas& kam, Nacti nacti) {
    TDirkomatForm* f = DirkomatForm;
    StartovniPohled(f);
    f->OpenDialog.FileName = Deska();
    Cas celkem;
    for (auto _ : state) {
        {
            Stopky stopky{celkem};
            f->NulujPredNactenim();
            nacti(f);
            f->Souradnice->Sync();
        }
        if (PocetOtvoru != kHoles) state.SkipWithError("the board did not load completely");
    }
    Zapis(kam, state, celkem);
}

void BM_NactiData(benchmark::State& state) {
    MerNacitani(state, g_nacteni, [](TDirkomatForm* f) { f->NactiData(); });
    state.counters["otvoru"] = PocetOtvoru;
    state.counters["vrtaku"] = PocetVrtaku;
}
BENCHMARK(BM_NactiData)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reading half of a load alone: the table, the grid's rows and the drill list, without the
// view and the job time that NactiData goes on with.
void BM_OtvoryMrizkaSeznam(benchmark::State& state) {
    MerNacitani(state, g_otvory, [](TDirkomatForm* f) { f->NactiOtvoryASeznamy(); });
}
BENCHMARK(BM_OtvoryMrizkaSeznam)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same file's lines, read and touched, nothing stored.
void BM_CteniRadku(benchmark::State& state) {
    Cas celkem;
    for (auto _ : state) {
        Stopky stopky{celkem};
        TLineReader soubor(Deska());
        std::string_view radek;
        std::size_t radku = 0, bajtu = 0;
        while (soubor.ReadLine(radek)) {
            ++radku;
            bajtu += radek.size();
        }
        benchmark::DoNotOptimize(radku);
        benchmark::DoNotOptimize(bajtu);
    }
    Zapis(g_cteni, state, celkem);
}
BENCHMARK(BM_CteniRadku)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the view in a load: the scale recomputation and repaint that NactiData ends with,
// alone, on the loaded board.
void BM_PrekresleniPoNacteni(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    StartovniPohled(f);
    f->OpenDialog.FileName = Deska();
    f->NulujPredNactenim();
    f->NactiData();
    Cas celkem;
    for (auto _ : state) {
        Stopky stopky{celkem};
        f->MeritkoChange();
    }
    Zapis(g_prekresleni, state, celkem);
}
BENCHMARK(BM_PrekresleniPoNacteni)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs after the three above (benchmarks run in the order they are registered): prints the ratio and
// the peak memory of the program with the board loaded.
void BM_Pomer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_nacteni);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double wall = g_cteni.wall > 0 ? g_nacteni.wall / g_cteni.wall : 0;
    const double cpu = g_cteni.cpu > 0 ? g_nacteni.cpu / g_cteni.cpu : 0;
    state.counters["pomer_wall"] = wall;
    state.counters["pomer_cpu"] = cpu;
    state.counters["maxrss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    const double bezKresleni = g_cteni.cpu > 0 ? (g_nacteni.cpu - g_prekresleni.cpu) / g_cteni.cpu : 0;
    state.counters["pomer_cpu_bez_kresleni"] = bezKresleni;
    const double otvoryWall = g_cteni.wall > 0 ? g_otvory.wall / g_cteni.wall : 0;
    const double otvoryCpu = g_cteni.cpu > 0 ? g_otvory.cpu / g_cteni.cpu : 0;
    state.counters["otvory_mrizka_seznam_wall"] = otvoryWall;
    state.counters["otvory_mrizka_seznam_cpu"] = otvoryCpu;
    // The goal is the load's reading (reader, grid and list) against the bare line reading; the
    // whole NactiData also estimates the job time and repaints the board, printed beside it.
    std::fprintf(
        stderr,
        "reader, grid and list %.2f ms (CPU %.2f ms), line reading %.2f ms (CPU %.2f ms): %.2fx wall, "
        "%.2fx CPU (goal <= 3x)\n",
        g_otvory.wall * 1e3, g_otvory.cpu * 1e3, g_cteni.wall * 1e3, g_cteni.cpu * 1e3, otvoryWall,
        otvoryCpu);
    std::fprintf(
        stderr,
        "whole NactiData with the job time and the repaint %.2f ms (CPU %.2f ms): %.2fx wall, %.2fx CPU "
        "of the line reading; the repaint %.2f ms CPU, without it %.2fx CPU; peak memory %.1f MiB\n",
        g_nacteni.wall * 1e3, g_nacteni.cpu * 1e3, wall, cpu, g_prekresleni.cpu * 1e3, bezKresleni,
        double(usage.ru_maxrss) / 1024.0);
}
BENCHMARK(BM_Pomer)->Iterations(1);

} // namespace
