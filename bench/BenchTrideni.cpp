// Sorting 30000 holes of 12 drills in random order: the exchange sort's double loop against our
// permutation (same run, identical result required), and the whole sort command against a load of
// the same board.
#include "Dirkomat_Poject.h"
#include "Mereni.h"
#include "Model.h"
#include "TrideniOtvoru.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
using namespace mereni;

constexpr int kHoles = 30000;
constexpr int kDrills = 12;

// The board: holes on the 2.54 mm grid or anywhere, each of a random drill, in random order.
struct TDeska {
    std::vector<std::int32_t> x, y; // file coordinates
    std::vector<std::uint8_t> drill;
};
const TDeska& Deska() {
    static const TDeska d = [] {
        TDeska b;
        std::mt19937 rng(7400);
        for (int i = 0; i < kHoles; ++i) {
            const bool grid = rng() % 4 != 0;
            const auto x = std::int32_t(rng() % 16000), y = std::int32_t(rng() % 10000);
            b.x.push_back(grid ? x / 254 * 254 : x);
            b.y.push_back(grid ? y / 254 * 254 : y);
            b.drill.push_back(std::uint8_t(1 + rng() % kDrills));
        }
        return b;
    }();
    return d;
}

// The same board as a file, its holes grouped by drill (a file in random drill order would change
// tools more often than the drill list holds): 12 drill entries, as a sorted board loads.
const QString& Soubor() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const TDeska& d = Deska();
        std::string text = "M48\n";
        for (int t = 1; t <= kDrills; ++t) {
            text += "T" + std::to_string(t) + "\n";
            for (int i = 0; i < kHoles; ++i)
                if (d.drill[std::size_t(i)] == t)
                    text += "X" + std::to_string(d.x[std::size_t(i)]) + "Y" +
                            std::to_string(d.y[std::size_t(i)]) + "\n";
        }
        text += "M30\n";
        const QString p = dir.filePath(QStringLiteral("trideni.mer"));
        std::ofstream(p.toStdString(), std::ios::binary) << text;
        return p;
    }();
    return path;
}

// The loaded board's holes put back into the board's random order (the colours and flags as the
// load left them for each drill).
void Zamichej() {
    const TDeska& d = Deska();
    for (int i = 1; i <= kHoles; ++i) {
        const auto r = std::size_t(i);
        const std::uint8_t t = d.drill[r - 1];
        OtvorX[r] = d.x[r - 1];
        OtvorY[r] = -d.y[r - 1];
        OtvorVrtak[r] = t;
        OtvorBarva[r] = PaletaBarev[std::size_t((t - 1) % 7 + 1)].Normalni;
        OtvorBarvaVyberu[r] = PaletaBarev[std::size_t((t - 1) % 7 + 1)].Vyber;
        OtvorZobrazen[r] = 1;
        OtvorVybran[r] = 0;
    }
}

// The window as the user finds it when choosing a command: what the previous command left to
// repaint has been painted by the event loop in between, outside the measured time (the platform
// delivers repaints on a frame timer, so the loop runs for a few frames).
void NechatProbehnoutUdalosti() {
    QElapsedTimer hodiny;
    hodiny.start();
    while (hodiny.elapsed() < 25)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Nacti() {
    TDirkomatForm* f = DirkomatForm;
    f->OpenDialog.FileName = Soubor();
    f->NulujPredNactenim();
    f->NactiData();
    f->Souradnice->Sync();
}

std::vector<std::uint8_t> Klice() {
    std::vector<std::uint8_t> k{0};
    k.insert(k.end(), Deska().drill.begin(), Deska().drill.end());
    return k;
}

Cas g_doslovne, g_rychle, g_prikaz, g_nacteni;
std::vector<int> g_vysledekDoslovne, g_vysledekRychle;

void BM_PermutaceDoslovne(benchmark::State& state) {
    const std::vector<std::uint8_t> k = Klice();
    Cas celkem;
    for (auto _ : state) {
        Stopky s{celkem};
        g_vysledekDoslovne = PermutaceTrideniDoslovne(k.data(), kHoles);
    }
    Zapis(g_doslovne, state, celkem);
}
BENCHMARK(BM_PermutaceDoslovne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_PermutaceRychle(benchmark::State& state) {
    const std::vector<std::uint8_t> k = Klice();
    Cas celkem;
    for (auto _ : state) {
        Stopky s{celkem};
        g_vysledekRychle = PermutaceTrideni(k.data(), kHoles);
    }
    Zapis(g_rychle, state, celkem);
}
BENCHMARK(BM_PermutaceRychle)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each command and load is timed two ways. As the user runs it: from a window the event loop has
// settled, so each includes exactly the repaints it causes itself (this is the goal's measure). And
// back to back, as the earlier figures were taken: there the window's repaints run only when the
// 15 ms throttle of message processing lets them, so a run pays for some of its neighbours' and
// the short load for fewer than the sort.
Cas g_prikazZaSebou, g_nacteniZaSebou;

// The command: sort, grid, drill list, colours, repaint.
void SetriditOtvory(benchmark::State& state, bool klid, Cas& kam) {
    TDirkomatForm* f = DirkomatForm;
    Nacti();
    Cas celkem;
    for (auto _ : state) {
        state.PauseTiming();
        Zamichej();
        if (klid) NechatProbehnoutUdalosti();
        state.ResumeTiming();
        {
            Stopky s{celkem};
            f->SetriditOtvoryClick();
            f->Souradnice->Sync();
        }
        if (PocetVrtaku != kDrills) state.SkipWithError("the drill list was not rebuilt");
    }
    Zapis(kam, state, celkem);
}

void NacteniTeheDesky(benchmark::State& state, bool klid, Cas& kam) {
    Cas celkem;
    for (auto _ : state) {
        if (klid) {
            state.PauseTiming();
            NechatProbehnoutUdalosti();
            state.ResumeTiming();
        }
        Stopky s{celkem};
        Nacti();
    }
    if (PocetOtvoru != kHoles) state.SkipWithError("the board did not load completely");
    Zapis(kam, state, celkem);
}

void BM_SetriditOtvory(benchmark::State& state) {
    SetriditOtvory(state, true, g_prikaz);
}
BENCHMARK(BM_SetriditOtvory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NacteniTeheDesky(benchmark::State& state) {
    NacteniTeheDesky(state, true, g_nacteni);
}
BENCHMARK(BM_NacteniTeheDesky)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetriditOtvoryZaSebou(benchmark::State& state) {
    SetriditOtvory(state, false, g_prikazZaSebou);
}
BENCHMARK(BM_SetriditOtvoryZaSebou)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NacteniTeheDeskyZaSebou(benchmark::State& state) {
    NacteniTeheDesky(state, false, g_nacteniZaSebou);
}
BENCHMARK(BM_NacteniTeheDeskyZaSebou)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrideniPomer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_rychle);
    const bool stejne = !g_vysledekRychle.empty() && g_vysledekRychle == g_vysledekDoslovne;
    if (!stejne) state.SkipWithError("the fast sort's permutation differs from the double loop's");
    const double rychlost = Pomer(g_doslovne.cpu, g_rychle.cpu);
    const double prikaz = Pomer(g_prikaz.cpu, g_nacteni.cpu);
    state.counters["zrychleni_cpu"] = rychlost;
    state.counters["prikaz_ku_nacteni_cpu"] = prikaz;
    std::fprintf(stderr,
                 "sort permutation of %d holes, %d drills: double loop %.1f ms CPU, ours %.3f ms CPU: %.0fx "
                 "faster (goal >= 50x), permutations %s\n",
                 kHoles, kDrills, g_doslovne.cpu * 1e3, g_rychle.cpu * 1e3, rychlost,
                 stejne ? "identical" : "DIFFERENT");
    std::fprintf(
        stderr,
        "from a settled window: sort command %.2f ms CPU (%.2f ms wall), load of the same board %.2f ms "
        "CPU (%.2f ms wall): "
        "%.2fx CPU, %.2fx wall (goal <= 2x)\n",
        g_prikaz.cpu * 1e3, g_prikaz.wall * 1e3, g_nacteni.cpu * 1e3, g_nacteni.wall * 1e3, prikaz,
        Pomer(g_prikaz.wall, g_nacteni.wall));
    const double zaSebou = Pomer(g_prikazZaSebou.cpu, g_nacteniZaSebou.cpu);
    state.counters["prikaz_ku_nacteni_za_sebou_cpu"] = zaSebou;
    std::fprintf(stderr, "back to back: sort command %.2f ms CPU, load %.2f ms CPU: %.2fx CPU, %.2fx wall\n",
                 g_prikazZaSebou.cpu * 1e3, g_nacteniZaSebou.cpu * 1e3, zaSebou,
                 Pomer(g_prikazZaSebou.wall, g_nacteniZaSebou.wall));
}
BENCHMARK(BM_TrideniPomer)->Iterations(1);

} // namespace
