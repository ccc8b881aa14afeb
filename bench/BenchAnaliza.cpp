// The analysis of a 30000-hole board as the dialog runs it (labels, grid of runs, gauge, messages
// let through) against the bare loop computing the same numbers.
#include "AnalyzaDat.h"
#include "BoardGenerator.h"
#include "Dirkomat_Analiza.h"
#include "Dirkomat_Poject.h"
#include "Mereni.h"
#include "Model.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
using namespace mereni;

constexpr int kHoles = 30000;

// The board is generated and written to disk on the first call; later calls reuse that file and
// only reload it. The directory is static as well, so the file lasts until the program ends.
void NactiDesku() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("analyza.mer"));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kHoles));
        return p;
    }();
    DirkomatForm->OpenDialog.FileName = path;
    DirkomatForm->NulujPredNactenim();
    DirkomatForm->NactiData();
}

// These carry the measurements to BM_AnalyzaPomer, which is registered last and so runs after both
// have been filled.
Cas g_dialog, g_smycka;
TAnalyzaOtvoru g_vysledek;

void BM_AnalyzaDialog(benchmark::State& state) {
    NactiDesku();
    Cas celkem;
    for (auto _ : state) {
        Stopky s{celkem};
        AnalizaDatForm->FormShow();
        // The grid is brought up to date inside the timed body, so its deferred work counts
        // towards the dialog.
        AnalizaDatForm->PojezdyVrtaku->Sync();
    }
    // isVisibleTo asks whether the label would show if its form did, so the check also works while
    // the form itself is hidden.
    if (!AnalizaDatForm->AnalizaKompletni->isVisibleTo(AnalizaDatForm))
        state.SkipWithError("the analysis did not complete");
    Zapis(g_dialog, state, celkem);
}
BENCHMARK(BM_AnalyzaDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyzaSmycka(benchmark::State& state) {
    NactiDesku();
    Cas celkem;
    for (auto _ : state) {
        Stopky s{celkem};
        // The result goes to a global because BM_AnalyzaPomer compares it with the dialog's
        // captions.
        g_vysledek = AnalyzujOtvory(PocetOtvoru);
        benchmark::DoNotOptimize(g_vysledek);
    }
    Zapis(g_smycka, state, celkem);
}
BENCHMARK(BM_AnalyzaSmycka)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyzaPomer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_dialog);
    // The dialog's final texts are the bare loop's numbers.
    const bool stejne = AnalizaDatForm->PojezdCelkem->Caption() == TextMilimetru(g_vysledek.Celkem) &&
                        AnalizaDatForm->RozmerX->Caption() == TextSetin(g_vysledek.MaxX - g_vysledek.MinX);
    // A mismatch marks the benchmark as failed but does not leave the function, so the figures
    // below are printed either way.
    if (!stejne) state.SkipWithError("the dialog shows other figures than the bare loop computes");
    const double pomer = Pomer(g_dialog.cpu, g_smycka.cpu);
    state.counters["pomer_cpu"] = pomer;
    std::fprintf(
        stderr,
        "analysis of %d holes: dialog %.2f ms CPU (%.2f ms wall), bare loop %.2f ms CPU (%.2f ms wall): "
        "%.2fx CPU, %.2fx wall (goal <= 3x)\n",
        kHoles, g_dialog.cpu * 1e3, g_dialog.wall * 1e3, g_smycka.cpu * 1e3, g_smycka.wall * 1e3, pomer,
        Pomer(g_dialog.wall, g_smycka.wall));
}
BENCHMARK(BM_AnalyzaPomer)->Iterations(1);

} // namespace
