// The overlap check on a generated 30000-hole board with diameters for all its drills and the gap
// 0,3 mm: the literal double loop (4.5 x 10^8 pairs, once) and the indexed check in the same run,
// with identical rows and flag required, and the ratio printed. A second benchmark runs the whole
// command with a gap that finds far more than a million pairs and reports the peak memory it takes
// above the loaded program.
#include "BoardGenerator.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "KontrolaPrekryvu.h"
#include "Model.h"
#include "SouborPrumeru.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

constexpr int kOtvoru = 30000;

bool NactiDesku() {
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("dirkomat_bench_prekryv_%1.mer").arg(kOtvoru));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru));
        return p;
    }();
    TDirkomatForm* f = DirkomatForm;
    f->OpenDialog.FileName = path;
    f->NulujPredNactenim();
    f->NactiData();
    return PocetOtvoru == kOtvoru;
}

// Every drill's radius from the generated diameters file.
TPolomeryVrtaku Polomery() {
    TPolomeryVrtaku p;
    std::istringstream dri(bench::GenerateDri());
    std::string radek, vrtak;
    double mm = 0;
    while (std::getline(dri, radek))
        if (RozeberPrumer(radek, vrtak, mm)) p.Nastav(std::uint8_t(std::stoi(vrtak.substr(2))), true, mm);
    return p;
}

double Sekundy(std::chrono::steady_clock::time_point od) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
}

// This thread's CPU seconds: the machines are shared, so the wall time is noisy.
double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool Stejne(const TVysledekKontroly& a, const TVysledekKontroly& b) {
    if (a.ChybiPrumer != b.ChybiPrumer || a.Preruseno != b.Preruseno ||
        a.Prekryvy.size() != b.Prekryvy.size())
        return false;
    for (std::size_t i = 0; i < a.Prekryvy.size(); ++i)
        for (int c = 0; c < 7; ++c)
            if (TextPrekryvu(a.Prekryvy[i], c) != TextPrekryvu(b.Prekryvy[i], c)) return false;
    return true;
}

void BM_KontrolaPrekryvu(benchmark::State& state) {
    if (!NactiDesku()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    TDataKontroly data;
    data.X = OtvorX.data();
    data.Y = OtvorY.data();
    data.T = OtvorVrtak.data();
    data.Pocet = PocetOtvoru;
    data.Mezera = 0.3 * 100;
    data.Polomery = Polomery();
    double rychle = 0, doslovne = 0, rychleCpu = 0;
    TVysledekKontroly r, d;
    KontrolaPrekryvu(data, r); // warm: the list's memory is taken once, as by an earlier check
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const double cpu = Cpu();
        KontrolaPrekryvu(data, r);
        rychleCpu += Cpu() - cpu;
        const double t = Sekundy(start);
        rychle += t;
        state.SetIterationTime(t);
    }
    // The literal loop once: it takes seconds.
    auto start = std::chrono::steady_clock::now();
    const double cpu = Cpu();
    KontrolaPrekryvuDoslovne(data, d);
    const double doslovneCpu = Cpu() - cpu;
    doslovne = Sekundy(start);
    if (!Stejne(r, d)) state.SkipWithError("the indexed check differs from the double loop");
    const double prumer = rychle / double(state.iterations());
    const double prumerCpu = rychleCpu / double(state.iterations());
    state.counters["pomer"] = prumer > 0 ? doslovne / prumer : 0;
    state.counters["pomer_cpu"] = prumerCpu > 0 ? doslovneCpu / prumerCpu : 0;
    state.counters["doslovne_ms"] = doslovne * 1000;
    state.counters["dvojic"] = double(r.Prekryvy.size());
    state.counters["chybi"] = r.ChybiPrumer;
}
BENCHMARK(BM_KontrolaPrekryvu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

long KiB(const char* pole) {
    std::ifstream status("/proc/self/status");
    std::string radek;
    while (std::getline(status, radek))
        if (radek.rfind(pole, 0) == 0) return std::stol(radek.substr(std::string(pole).size()));
    return -1;
}

// The whole command with a 10 mm gap: several million pairs, of which a million are listed.
void BM_KontrolaPrekryvuMilion(benchmark::State& state) {
    if (!NactiDesku()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    // The drills' diameters into the diameters dialog, as the program reads a ".dri" file.
    const QString dri = QDir::temp().filePath(QStringLiteral("dirkomat_bench_prekryv.dri"));
    bench::WriteFile(dri.toStdString(), bench::GenerateDri());
    DirkomatForm->OpenDialog1.FileName = dri;
    DirkomatForm->NactiPrumery();
    double pameti = 0;
    for (auto _ : state) {
        VysledekPrekryvuForm->Vynuluj();
        VysledekPrekryvuForm->Vysledky.Prekryvy.shrink_to_fit();
        const long pred = KiB("VmRSS:");
        // The peak of the resident set starts again from here.
        std::ofstream("/proc/self/clear_refs") << "5";
        DialogSeam::Push({mrOk, {}, [] { KontrolaPrekryvuForm->Mezera->SetText(QStringLiteral("10")); }});
        const auto start = std::chrono::steady_clock::now();
        Application->Dispatch([] { DirkomatForm->Kontorlapekryvuvrtk1Click(); });
        state.SetIterationTime(Sekundy(start));
        const long spicka = KiB("VmHWM:");
        pameti = double(spicka - pred) / 1024;
        if (VysledekPrekryvuForm->Vysledek->RowCount() != 1000002 ||
            !VysledekPrekryvuForm->Vysledky.Preruseno)
            state.SkipWithError("the check did not stop at a million pairs");
    }
    state.counters["spicka_nad_MiB"] = pameti;
    DialogSeam::Reset();
}
BENCHMARK(BM_KontrolaPrekryvuMilion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
