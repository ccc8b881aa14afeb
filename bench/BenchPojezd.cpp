// The shortest-travel ordering on 30000 holes of one drill: the literal loop (4.5 x 10^8 distance
// evaluations, once) and the indexed ordering in the same run, the identical order required and
// the ratio printed. Then the indexed ordering of a 30000-hole 2.54 mm lattice (all ties) against
// a load of the same board.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Model.h"
#include "NejkratsiPojezd.h"
#include "Reader.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <sstream>

namespace {

constexpr int kOtvoru = 30000;

double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct TDeska {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
};

// The generated board with every hole given drill 1: one run of 30000 holes.
TDeska JedenVrtak() {
    TDeska d;
    std::istringstream mer(bench::GenerateMer(kOtvoru));
    std::string radek;
    std::int32_t x = 0, y = 0;
    std::uint8_t t = 0;
    while (std::getline(mer, radek))
        if (RozeberRadek(radek, x, y, t)) {
            d.X.push_back(x);
            d.Y.push_back(y);
            d.T.push_back(1);
        }
    return d;
}

void BM_NejkratsiPojezd(benchmark::State& state) {
    const TDeska d = JedenVrtak();
    const int n = int(d.X.size()) - 1;
    std::vector<std::int32_t> rychle;
    double cas = 0;
    for (auto _ : state) {
        const double c = Cpu();
        rychle = NejkratsiPojezd(d.X.data(), d.Y.data(), d.T.data(), n);
        cas += Cpu() - c;
        state.SetIterationTime(Cpu() - c);
    }
    const double c = Cpu();
    const auto doslovne = NejkratsiPojezdDoslovne(d.X.data(), d.Y.data(), d.T.data(), n);
    const double casDoslovne = Cpu() - c;
    if (rychle != doslovne) state.SkipWithError("the indexed order differs from the literal loop");
    const double prumer = cas / double(state.iterations());
    state.counters["otvoru"] = n;
    state.counters["pomer_cpu"] = prumer > 0 ? casDoslovne / prumer : 0;
    state.counters["doslovne_ms"] = casDoslovne * 1000;
}
BENCHMARK(BM_NejkratsiPojezd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A 2.54 mm lattice of 30000 holes, every step a tie, against loading the same board.
void BM_NejkratsiPojezdMrizka(benchmark::State& state) {
    static const QString path = [] {
        std::string mer = "T1\n";
        for (int i = 0; i < kOtvoru; ++i)
            mer += "X" + std::to_string(254 * (i % 173)) + "Y" + std::to_string(254 * (i / 173)) + "\n";
        const QString p = QDir::temp().filePath(QStringLiteral("dirkomat_bench_mrizka.mer"));
        bench::WriteFile(p.toStdString(), mer);
        return p;
    }();
    TDirkomatForm* f = DirkomatForm;
    double razeni = 0, nacteni = 0;
    for (auto _ : state) {
        double c = Cpu();
        f->OpenDialog.FileName = path;
        f->NulujPredNactenim();
        f->NactiData();
        nacteni += Cpu() - c;
        c = Cpu();
        NejkratsiPojezd(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru);
        const double t = Cpu() - c;
        razeni += t;
        state.SetIterationTime(t);
    }
    if (PocetOtvoru != kOtvoru) state.SkipWithError("the lattice did not load completely");
    state.counters["vuci_nacteni"] = nacteni > 0 ? razeni / nacteni : 0;
    state.counters["nacteni_ms"] = nacteni * 1000 / double(state.iterations());
}
BENCHMARK(BM_NejkratsiPojezdMrizka)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
