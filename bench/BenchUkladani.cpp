// The Excellon import of a 30000-hole board against reading the same board from a ".mer" file
// (goal: at most 1.5x), and saving 30000 holes against reading them back (goal: at most 1.5x). Both
// sides go through the program's own commands: table, drill list, grid, view.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Excellon.h"
#include "Model.h"
#include "ZapisDat.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
// Times a full load, an Excellon import and a save of one generated board, adds every timed pass
// to a shared total per operation, and divides the averages at the end. The order of registration
// matters: the load fills the global hole table that the import is checked against, the save and
// the text formatting use whatever board is then in that table, and the ratios need all three
// totals filled.
constexpr int kHoles = 30000;

// Both board files come from the same text, so the holes match in number and order, which the
// import's check relies on. The directory is deleted with this object.
struct Soubory {
    QTemporaryDir dir;
    QString mer, drl, ulozeny;
    Soubory() {
        mer = dir.filePath(QStringLiteral("deska.mer"));
        drl = dir.filePath(QStringLiteral("deska.drl"));
        ulozeny = dir.filePath(QStringLiteral("ulozena.mer"));
        const std::string text = bench::GenerateMer(kHoles);
        if (!bench::WriteFile(mer.toStdString(), text) ||
            !bench::WriteFile(drl.toStdString(), bench::MerToExcellon(text)))
            std::fprintf(stderr, "cannot write the boards\n");
    }
};
// Built on the first call and kept until exit. BM_CteniMer makes that call before its loop, so
// generating the files stays out of the load's time.
Soubory& Desky() {
    static Soubory s;
    return s;
}

// Counts the calling thread only; work done on other threads shows up in the wall time alone.
double CpuVlakna() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Sums in seconds over n passes. With no pass the averages are 0 instead of a division by zero.
struct Cas {
    double wall = 0, cpu = 0;
    long long n = 0;
    double Wall() const { return n ? wall / double(n) : 0; }
    double Cpu() const { return n ? cpu / double(n) : 0; }
};
Cas g_mer, g_import, g_ulozeni;

// Measures from its construction to the end of the enclosing block, so the braces around it decide
// what is counted.
struct Stopky {
    Cas& soucet;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    const double cpu = CpuVlakna();
    ~Stopky() {
        soucet.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        soucet.cpu += CpuVlakna() - cpu;
        ++soucet.n;
    }
};

// Gives the load and the import the same view settings, so their drawing costs can be compared.
void StartovniPohled(TDirkomatForm* f) {
    f->Zobrazovatpouzestedyotvor1Click();
    f->Meritko->SetPosition(100);
}

void BM_CteniMer(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    StartovniPohled(f);
    f->OpenDialog.FileName = Desky().mer;
    for (auto _ : state) {
        {
            Stopky s{g_mer};
            f->NulujPredNactenim();
            f->NactiData();
            f->Souradnice->Sync();
        }
        if (PocetOtvoru != kHoles) state.SkipWithError("the .mer board did not load completely");
    }
}
BENCHMARK(BM_CteniMer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportExcellon(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    StartovniPohled(f);
    // Holes are numbered from 1, hence the + 1: slots 0 to 30000 are copied before the import
    // overwrites them.
    std::vector<std::int32_t> merX(OtvorX.begin(), OtvorX.begin() + PocetOtvoru + 1);
    for (auto _ : state) {
        {
            Stopky s{g_import};
            f->ImportujExcellon(Desky().drl);
            f->Souradnice->Sync();
        }
        if (PocetOtvoru != kHoles) state.SkipWithError("the Excellon board did not import completely");
    }
    if (!std::equal(merX.begin(), merX.end(), OtvorX.begin())) state.SkipWithError("the boards differ");
}
BENCHMARK(BM_ImportExcellon)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reader alone, without the table, the grid and the view.
void BM_CteniExcellon(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(NactiExcellonSoubor(Desky().drl));
}
BENCHMARK(BM_CteniExcellon)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UlozeniMer(benchmark::State& state) {
    for (auto _ : state) {
        Stopky s{g_ulozeni};
        const QString chyba = ZapisData(Desky().ulozeny);
        if (!chyba.isEmpty()) state.SkipWithError(qPrintable(chyba));
    }
}
// Real time also counts waiting for the disk, which CPU time would miss.
BENCHMARK(BM_UlozeniMer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The formatting alone: the writer's text against the plain line-by-line form.
void BM_TextMer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru));
}
BENCHMARK(BM_TextMer)->Unit(benchmark::kMillisecond);
void BM_TextMerNaivni(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TextMerNaivni(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru));
}
BENCHMARK(BM_TextMerNaivni)->Unit(benchmark::kMillisecond);

void BM_PomeryUkladani(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_mer);
    // Ratio of the averages per pass: 0.6 s over 20 passes against 0.4 s over 20 is 30 ms / 20 ms
    // = 1.5. A result of 0 can mean that b was never measured.
    auto pomer = [](const Cas& a, const Cas& b, bool cpu) {
        const double d = cpu ? b.Cpu() : b.Wall();
        return d > 0 ? (cpu ? a.Cpu() : a.Wall()) / d : 0;
    };
    state.counters["import_ku_mer_wall"] = pomer(g_import, g_mer, false);
    state.counters["import_ku_mer_cpu"] = pomer(g_import, g_mer, true);
    state.counters["ulozeni_ku_cteni_wall"] = pomer(g_ulozeni, g_mer, false);
    state.counters["ulozeni_ku_cteni_cpu"] = pomer(g_ulozeni, g_mer, true);
    std::fprintf(
        stderr,
        "Excellon import %.2f ms (CPU %.2f), .mer load %.2f ms (CPU %.2f): %.2fx wall, %.2fx CPU (goal <= "
        "1.5x)\nsaving %.2f ms (CPU %.2f) against reading back: %.2fx wall, %.2fx CPU (goal <= 1.5x)\n",
        g_import.Wall() * 1e3, g_import.Cpu() * 1e3, g_mer.Wall() * 1e3, g_mer.Cpu() * 1e3,
        pomer(g_import, g_mer, false), pomer(g_import, g_mer, true), g_ulozeni.Wall() * 1e3,
        g_ulozeni.Cpu() * 1e3, pomer(g_ulozeni, g_mer, false), pomer(g_ulozeni, g_mer, true));
}
// A single iteration, since the body only reports totals already collected.
BENCHMARK(BM_PomeryUkladani)->Iterations(1);
} // namespace
