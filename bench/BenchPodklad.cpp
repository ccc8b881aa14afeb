// Repainting the view of a 30000-hole board fitted whole into the view with two copper layers
// (a pad on every drilled place, a track to the next pad, on top and bottom) under the holes,
// against the same repaint without them; the first paint, which draws the layers' images, is
// printed beside them.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Gerber.h"
#include "Model.h"
#include "PodkladGerber.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr int kOtvoru = 30000;

const QString& Deska() {
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("dirkomat_bench_podklad_%1.mer").arg(kOtvoru));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru));
        return p;
    }();
    return path;
}

// A copper layer of the board: on each drilled place a round, rounded-square or oval pad by turns,
// and a 0.25 mm track from each pad to the next; Gerber in KiCad's manner.
std::string Med(bool dolni) {
    std::vector<std::pair<long long, long long>> mista;
    std::istringstream in(bench::GenerateMer(kOtvoru));
    std::string radek;
    while (std::getline(in, radek)) {
        if (radek.empty() || radek[0] != 'X') continue;
        const std::size_t y = radek.find('Y');
        mista.push_back({std::stoll(radek.substr(1, y - 1)), std::stoll(radek.substr(y + 1))});
    }
    std::sort(mista.begin(), mista.end());
    mista.erase(std::unique(mista.begin(), mista.end()), mista.end());
    std::ostringstream s;
    s << (dolni ? "%TF.FileFunction,Copper,L2,Bot*%\n" : "%TF.FileFunction,Copper,L1,Top*%\n")
      << "%FSLAX46Y46*%\n%MOMM*%\n%LPD*%\nG01*\n"
         "%AMRoundRect*\n4,1,4,$2,$3,$4,$5,$6,$7,$8,$9,$2,$3,0*\n1,1,$1+$1,$2,$3*\n1,1,$1+$1,$4,$5*\n"
         "1,1,$1+$1,$6,$7*\n1,1,$1+$1,$8,$9*\n20,1,$1+$1,$2,$3,$4,$5,0*\n20,1,$1+$1,$4,$5,$6,$7,0*\n"
         "20,1,$1+$1,$6,$7,$8,$9,0*\n20,1,$1+$1,$8,$9,$2,$3,0*%\n"
         "%TA.AperFunction,ComponentPad*%\n%ADD10C,1.400000*%\n"
         "%ADD11RoundRect,0.250000X-0.450000X-0.450000X0.450000X-0.450000X0.450000X0.450000X-0.450000X0."
         "450000X0*%\n"
         "%ADD12O,1.400000X1.800000*%\n%TD*%\n%TA.AperFunction,Conductor*%\n%ADD14C,0.250000*%\n%TD*%\n";
    // The drill file's hundredths of a millimetre are 10^4 units of the 4.6 format; its Y is the
    // file's own.
    for (std::size_t i = 0; i < mista.size(); ++i)
        s << "D" << (10 + i % 3) << "*\nX" << mista[i].first * 10000 << "Y" << mista[i].second * 10000
          << "D03*\n";
    s << "D14*\n";
    for (std::size_t i = 0; i + 1 < mista.size(); i += 2)
        s << "X" << mista[i].first * 10000 << "Y" << mista[i].second * 10000 << "D02*\nX"
          << mista[i + 1].first * 10000 << "Y" << mista[i + 1].second * 10000 << "D01*\n";
    s << "M02*\n";
    return s.str();
}

void Priprav(bool sVrstvami) {
    TDirkomatForm* f = DirkomatForm;
    if (PocetOtvoru != kOtvoru || JmenoSouboru != Deska()) {
        f->OpenDialog.FileName = Deska();
        f->NulujPredNactenim();
        f->NactiData();
        f->LupaVseClick();
    }
    static const TGerberVrstva horni = NactiGerber(Med(false)), dolni = NactiGerber(Med(true));
    PodkladGerber.clear();
    if (sVrstvami) {
        PodkladGerber.push_back({horni, QStringLiteral("horni.gbr"), BarvaNoveVrstvy(0), true, 60});
        PodkladGerber.push_back({dolni, QStringLiteral("dolni.gbr"), BarvaNoveVrstvy(1), true, 60});
    }
    PodkladZmenen();
}

double Sekund(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double g_bez = 0, g_s = 0, g_prvni = 0;

void Mer(benchmark::State& state, bool sVrstvami, double& kam) {
    Priprav(sVrstvami);
    // The first paint draws the layers' images; the repaints after it copy them.
    const auto start = std::chrono::steady_clock::now();
    DirkomatForm->PaintBoxPaint();
    if (sVrstvami) g_prvni = Sekund(start);
    double celkem = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        DirkomatForm->PaintBoxPaint();
        celkem += Sekund(t);
    }
    benchmark::DoNotOptimize(DirkomatForm->PaintBox->Canvas().Pixel(10, 10));
    if (state.iterations() > 0) kam = celkem / double(state.iterations());
    state.counters["objektu"] = sVrstvami ? double(PodkladGerber[0].Vrstva.Objekty.size() * 2) : 0;
    PodkladGerber.clear();
    PodkladZmenen();
}

void BM_PrekresleniBezMedi(benchmark::State& state) {
    Mer(state, false, g_bez);
}
void BM_PrekresleniSMedi(benchmark::State& state) {
    Mer(state, true, g_s);
}
BENCHMARK(BM_PrekresleniBezMedi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrekresleniSMedi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrekresleniMediPomer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_s);
    const double pomer = g_bez > 0 ? g_s / g_bez : 0;
    state.counters["pomer"] = pomer;
    std::fprintf(
        stderr,
        "repaint of %d holes with two copper layers %.3f ms vs without %.3f ms, ratio %.2fx (goal <= "
        "2x); the first paint, drawing the layers, %.1f ms\n",
        kOtvoru, g_s * 1e3, g_bez * 1e3, pomer, g_prvni * 1e3);
}
BENCHMARK(BM_PrekresleniMediPomer)->Iterations(1);
} // namespace
