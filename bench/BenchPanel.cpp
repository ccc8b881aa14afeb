// A 4 x 4 panel of a generated 1875-hole board (30000 holes, the table's capacity): the core's
// step and repeat, and the menu command around it (undo picture, grid, drill list, repaint),
// against a load of the resulting panel's file through NactiData, as the load benchmark loads.
// Goal: the panel at most 2x the load.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Historie.h"
#include "Mereni.h"
#include "Model.h"
#include "PanelDesky.h"
#include "ZapisDat.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using mereni::Cas;
using mereni::Stopky;

constexpr int kDeska = 1875, kRady = 4, kSloupce = 4, kPanel = kDeska * kRady * kSloupce;

QTemporaryDir& Slozka() {
    static QTemporaryDir dir;
    return dir;
}

const QString& Deska() {
    static const QString path = [] {
        const QString p = Slozka().filePath(QStringLiteral("panel_deska_%1.mer").arg(kDeska));
        if (!bench::WriteFile(p.toStdString(), bench::GenerateMer(kDeska)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

bool Nacti(const QString& path, int otvoru) {
    TDirkomatForm* f = DirkomatForm;
    f->Zobrazovatpouzestedyotvor1Click();
    f->Meritko->SetPosition(100);
    f->OpenDialog.FileName = path;
    f->NulujPredNactenim();
    f->NactiData();
    f->Souradnice->Sync();
    return PocetOtvoru == otvoru;
}

// The panel's parameters with the dialog's default step (the board's size plus 5 mm).
TParametryPanelu Parametry() {
    TParametryPanelu p;
    p.Radky = kRady;
    p.Sloupce = kSloupce;
    VychoziKrokPanelu(TabulkaOtvoru, PocetOtvoru, false, p.KrokX, p.KrokY);
    return p;
}

// The panel's file, written once from the core's result.
const QString& PanelSoubor() {
    static const QString path = [] {
        const QString p = Slozka().filePath(QStringLiteral("panel_%1.mer").arg(kPanel));
        if (!Nacti(Deska(), kDeska)) std::fprintf(stderr, "the board did not load\n");
        const TParametryPanelu parametry = Parametry();
        auto t = std::make_unique<TTabulkaOtvoru>(TabulkaOtvoru);
        std::int32_t n = PocetOtvoru;
        VytvorPanel(*t, n, parametry);
        if (!bench::WriteFile(p.toStdString(),
                              TextMer(t->OtvorX.data(), t->OtvorY.data(), t->OtvorVrtak.data(), n)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

Cas g_panel, g_prikaz, g_nacteni;

// The core function alone: a fresh copy of the board's table in, the 30000-hole panel out.
void BM_PanelJadro(benchmark::State& state) {
    if (!Nacti(Deska(), kDeska)) {
        state.SkipWithError("the board did not load");
        return;
    }
    const TParametryPanelu p = Parametry();
    const auto deska = std::make_unique<TTabulkaOtvoru>(TabulkaOtvoru);
    auto t = std::make_unique<TTabulkaOtvoru>();
    Cas celkem;
    std::int32_t n = 0;
    for (auto _ : state) {
        *t = *deska;
        n = kDeska;
        Stopky stopky{celkem};
        benchmark::DoNotOptimize(VytvorPanel(*t, n, p));
    }
    if (n != kPanel) state.SkipWithError("the panel has not 30000 holes");
    mereni::Zapis(g_panel, state, celkem);
    state.counters["otvoru"] = n;
}
BENCHMARK(BM_PanelJadro)->Unit(benchmark::kMillisecond)->UseRealTime();

// The menu's command after the dialog: its undo step, the core function, the grid, the drill list
// and the repaint. The board is loaded again (not timed) before each run.
void BM_PanelPrikaz(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    Cas celkem;
    for (auto _ : state) {
        state.PauseTiming();
        Historie.Vyprazdni();
        const bool ok = Nacti(Deska(), kDeska);
        const TParametryPanelu p = Parametry();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the board did not load");
            break;
        }
        Stopky stopky{celkem};
        benchmark::DoNotOptimize(f->VytvorPanel(p));
        f->Souradnice->Sync();
    }
    if (PocetOtvoru != kPanel) state.SkipWithError("the panel has not 30000 holes");
    mereni::Zapis(g_prikaz, state, celkem);
    Historie.Vyprazdni();
}
BENCHMARK(BM_PanelPrikaz)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: loading the panel's file as the open command loads it.
void BM_NactiPanel(benchmark::State& state) {
    const QString& soubor = PanelSoubor();
    Cas celkem;
    for (auto _ : state) {
        Stopky stopky{celkem};
        if (!Nacti(soubor, kPanel)) state.SkipWithError("the panel's file did not load completely");
    }
    mereni::Zapis(g_nacteni, state, celkem);
}
BENCHMARK(BM_NactiPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PomerPanelu(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_nacteni);
    using mereni::Pomer;
    state.counters["jadro_k_nacteni_wall"] = Pomer(g_panel.wall, g_nacteni.wall);
    state.counters["jadro_k_nacteni_cpu"] = Pomer(g_panel.cpu, g_nacteni.cpu);
    state.counters["prikaz_k_nacteni_wall"] = Pomer(g_prikaz.wall, g_nacteni.wall);
    state.counters["prikaz_k_nacteni_cpu"] = Pomer(g_prikaz.cpu, g_nacteni.cpu);
    std::fprintf(stderr,
                 "4x4 panel of %d holes: core %.2f ms (CPU %.2f ms), command %.2f ms (CPU %.2f ms); load of "
                 "the %d-hole result %.2f ms (CPU %.2f ms): core %.2fx, command %.2fx the load (CPU %.2fx, "
                 "%.2fx; goal <= 2x)\n",
                 kDeska, g_panel.wall * 1e3, g_panel.cpu * 1e3, g_prikaz.wall * 1e3, g_prikaz.cpu * 1e3,
                 kPanel, g_nacteni.wall * 1e3, g_nacteni.cpu * 1e3, Pomer(g_panel.wall, g_nacteni.wall),
                 Pomer(g_prikaz.wall, g_nacteni.wall), Pomer(g_panel.cpu, g_nacteni.cpu),
                 Pomer(g_prikaz.cpu, g_nacteni.cpu));
}
BENCHMARK(BM_PomerPanelu)->Iterations(1);

} // namespace
