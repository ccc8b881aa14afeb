// Writing G-code for a 30000-hole board against saving the same board as ".mer" (goal: at most
// 2x), both whole: the text and the safe write of the file. GRBL's default profile is the goal's
// case (no canned cycle: every hole is four lines of plain moves); LinuxCNC's canned cycle (one
// line per hole) and GRBL with pecks are printed beside it. The board is the generator's, loaded
// as the program loads it, with the generator's diameters.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Mereni.h"
#include "Model.h"
#include "ZapisDat.h"
#include "ZapisGkodu.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kOtvoru = 30000;

struct TSoubory {
    QTemporaryDir dir;
    QString mer, ulozena, gkod;
    TSoubory() {
        mer = dir.filePath(QStringLiteral("deska.mer"));
        ulozena = dir.filePath(QStringLiteral("ulozena.mer"));
        gkod = dir.filePath(QStringLiteral("deska.nc"));
        if (!bench::WriteFile(mer.toStdString(), bench::GenerateMer(kOtvoru)))
            std::fprintf(stderr, "cannot write the board\n");
    }
};
TSoubory& Soubory() {
    static TSoubory s;
    return s;
}

bool Nacti() {
    if (PocetOtvoru == kOtvoru && JmenoSouboru == Soubory().mer) return true;
    TDirkomatForm* f = DirkomatForm;
    f->OpenDialog.FileName = Soubory().mer;
    f->NulujPredNactenim();
    f->NactiData();
    return PocetOtvoru == kOtvoru;
}

// The generator's diameters: tool number in tenths of a millimetre.
bool Prumer(std::uint8_t t, double& mm) {
    mm = t / 10.0;
    return t > 0;
}

mereni::Cas g_mer, g_grbl, g_linuxcnc, g_kroky;

void BM_UlozeniMerKGkodu(benchmark::State& state) {
    if (!Nacti()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    mereni::Cas soucet;
    for (auto _ : state) {
        mereni::Stopky s(soucet);
        const QString chyba = ZapisData(Soubory().ulozena);
        if (!chyba.isEmpty()) state.SkipWithError(qPrintable(chyba));
    }
    mereni::Zapis(g_mer, state, soucet);
}
BENCHMARK(BM_UlozeniMerKGkodu)->Unit(benchmark::kMillisecond)->UseRealTime();

void Gkod(benchmark::State& state, const TProfilGkodu& p, mereni::Cas& kam) {
    if (!Nacti()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    mereni::Cas soucet;
    std::vector<std::uint8_t> bez;
    QStringList zapsane;
    for (auto _ : state) {
        mereni::Stopky s(soucet);
        const QString chyba = ZapisGkod(Soubory().gkod, Prumer, p, bez, zapsane);
        if (!chyba.isEmpty()) state.SkipWithError(qPrintable(chyba));
    }
    mereni::Zapis(kam, state, soucet);
    state.counters["bajtu"] = double(QFile(Soubory().gkod).size());
}

void BM_GkodGrbl(benchmark::State& state) {
    Gkod(state, TProfilGkodu{}, g_grbl);
}
BENCHMARK(BM_GkodGrbl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GkodLinuxCnc(benchmark::State& state) {
    TProfilGkodu p;
    p.Post = TPostprocesor::LinuxCnc;
    Gkod(state, p, g_linuxcnc);
}
BENCHMARK(BM_GkodLinuxCnc)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GkodGrblKroky(benchmark::State& state) {
    TProfilGkodu p;
    p.Krok = 0.5;
    Gkod(state, p, g_kroky);
}
BENCHMARK(BM_GkodGrblKroky)->Unit(benchmark::kMillisecond)->UseRealTime();

// The text alone, without the file: against the ".mer" writer's text (BM_TextMer).
void BM_TextGkoduGrbl(benchmark::State& state) {
    if (!Nacti()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    const TProfilGkodu p;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TextGkodu(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru, Prumer, p, false));
}
BENCHMARK(BM_TextGkoduGrbl)->Unit(benchmark::kMillisecond);

// The goal's ratio measured fairly on a shared disk: the .mer save and the GRBL write take turns,
// so that both meet the same state of the disk (its journal, the write-back of the file before),
// and the ratio is that of the medians of their wall times.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double g_stridaveWall = 0, g_stridaveCpu = 0, g_stridaveMer = 0, g_stridaveGkod = 0;

void BM_GkodAMerStridave(benchmark::State& state) {
    if (!Nacti()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    const TProfilGkodu p;
    std::vector<std::uint8_t> bez;
    QStringList zapsane;
    std::vector<double> merWall, gkodWall, merCpu, gkodCpu;
    for (auto _ : state) {
        for (const bool gkod : {false, true}) {
            mereni::Cas c;
            {
                mereni::Stopky s(c);
                const QString chyba = gkod ? ZapisGkod(Soubory().gkod, Prumer, p, bez, zapsane)
                                           : ZapisData(Soubory().ulozena);
                if (!chyba.isEmpty()) state.SkipWithError(qPrintable(chyba));
            }
            (gkod ? gkodWall : merWall).push_back(c.wall);
            (gkod ? gkodCpu : merCpu).push_back(c.cpu);
        }
    }
    g_stridaveMer = Median(merWall);
    g_stridaveGkod = Median(gkodWall);
    g_stridaveWall = mereni::Pomer(g_stridaveGkod, g_stridaveMer);
    g_stridaveCpu = mereni::Pomer(Median(gkodCpu), Median(merCpu));
    state.counters["grbl_ku_mer"] = g_stridaveWall;
    state.counters["grbl_ku_mer_cpu"] = g_stridaveCpu;
}
BENCHMARK(BM_GkodAMerStridave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_PomeryGkodu(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_mer);
    state.counters["grbl_ku_mer"] = g_stridaveWall;
    state.counters["grbl_ku_mer_cpu"] = g_stridaveCpu;
    std::fprintf(stderr,
                 "G-code for %d holes against saving them as .mer, taking turns (medians): GRBL %.2f ms "
                 "against %.2f ms, %.2fx wall, %.2fx CPU (goal <= 2x)\n",
                 kOtvoru, g_stridaveGkod * 1e3, g_stridaveMer * 1e3, g_stridaveWall, g_stridaveCpu);
    std::fprintf(stderr,
                 "Each on its own, means (%.2f ms for .mer, CPU %.2f):\n"
                 "  GRBL %.2f ms (CPU %.2f): %.2fx wall, %.2fx CPU\n"
                 "  LinuxCNC, canned cycles %.2f ms: %.2fx wall\n"
                 "  GRBL with pecks of 0.5 mm %.2f ms: %.2fx wall\n",
                 g_mer.wall * 1e3, g_mer.cpu * 1e3, g_grbl.wall * 1e3, g_grbl.cpu * 1e3,
                 mereni::Pomer(g_grbl.wall, g_mer.wall), mereni::Pomer(g_grbl.cpu, g_mer.cpu),
                 g_linuxcnc.wall * 1e3, mereni::Pomer(g_linuxcnc.wall, g_mer.wall), g_kroky.wall * 1e3,
                 mereni::Pomer(g_kroky.wall, g_mer.wall));
}
BENCHMARK(BM_PomeryGkodu)->Iterations(1);
} // namespace
