// The travel path over a 30000-hole board: the repaint with the path against the same repaint
// without it, for the file's order (long legs criss-crossing the board) and for an ordered path
// (short legs, as after a travel optimisation); and each export format against the repaint.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "ExportObrazku.h"
#include "Kresleni.h"
#include "Model.h"
#include "TrideniOtvoru.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

constexpr int kHoles = 30000;

// The file is written once per process under a fixed name in the system's temporary directory, and
// a later run overwrites it. A failed write is only reported on stderr; the path is returned
// regardless.
const QString& Deska() {
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("dirkomat_bench_draha_%1.mer").arg(kHoles));
        if (!bench::WriteFile(p.toStdString(), bench::GenerateMer(kHoles)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

// The board as the file gives it, fitted into the view, crosses.
void Priprav() {
    // The board is reloaded on each call, without a check for one already in memory, because
    // SerpentinovePoradi changes the order of the holes in the shared arrays.
    TDirkomatForm* f = DirkomatForm;
    f->OpenDialog.FileName = Deska();
    f->NulujPredNactenim();
    f->NactiData();
    f->LupaVseClick();
    RezimZobrazeni = 0;
}

// Each drill's run in rows of 2.54 mm, left to right and back: legs between neighbours.
void SerpentinovePoradi() {
    // Holes are numbered from 1. Slot 0 is there only so that indices match, and it keeps its
    // place because every sorted range starts at 1 or later.
    std::vector<int> poradi(std::size_t(PocetOtvoru) + 1);
    std::iota(poradi.begin(), poradi.end(), 0);
    int zacatek = 1;
    // The loop goes one past the last hole to close the final run. With five holes of drills A A B
    // B B, i=3 sorts holes 1 to 2 and i=6 sorts holes 3 to 5. The bound is tested first, so the
    // extra step reads no hole.
    for (int i = 2; i <= PocetOtvoru + 1; ++i) {
        if (i <= PocetOtvoru && OtvorVrtak[std::size_t(i)] == OtvorVrtak[std::size_t(zacatek)]) continue;
        std::stable_sort(poradi.begin() + zacatek, poradi.begin() + i, [](int a, int b) {
            // Coordinates are in hundredths of a millimetre, so 254 is one row: Y=253 falls in row
            // 0 and Y=500 in row 1.
            const int ra = OtvorY[std::size_t(a)] / 254, rb = OtvorY[std::size_t(b)] / 254;
            if (ra != rb) return ra < rb;
            const int xa = OtvorX[std::size_t(a)], xb = OtvorX[std::size_t(b)];
            // Odd rows run from right to left, so a row starts near the end of the one before.
            // Holes at the same X in a row keep their file order, as the sort is stable.
            return (ra & 1) ? xa > xb : xa < xb;
        });
        zacatek = i;
    }
    PreskupOtvory(poradi);
}

// Pixels the path's legs cover in the view (each leg's longer side), a measure of its drawing work.
double PixeluDrahy() {
    const int s = DirkomatForm->Meritko->Position();
    double n = 0;
    // The first leg is counted from the board's origin to hole 1.
    std::int64_t ax = 0, ay = 0;
    for (std::size_t i = 1; i <= std::size_t(PocetOtvoru); ++i) {
        const std::int64_t bx = OtvorX[i] / s, by = OtvorY[i] / s;
        // A thin line takes about one pixel per step along its longer side. At scale 10, a leg of
        // 1000 by 300 units is 100 by 30 pixels and adds 100.
        n += double(std::max(std::abs(bx - ax), std::abs(by - ay)));
        ax = bx;
        ay = by;
    }
    return n;
}

double Sekund(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Mean seconds per iteration, each stored by its own benchmark and read by BM_DrahaPomer. A
// benchmark that did not run leaves its 0.
struct Casy {
    double bez = 0, soubor = 0, serazena = 0, png = 0, svg = 0, pdf = 0;
} g;

// The library may call a benchmark several times while it settles the iteration count; each call
// overwrites the mean, so the last one stands. With no iterations the old value is kept and
// nothing is divided by zero.
void Zapis(double& kam, const benchmark::State& state, double celkem) {
    if (state.iterations() > 0) kam = celkem / double(state.iterations());
}

void Prekresleni(benchmark::State& state, bool draha, bool serazena, double& kam) {
    Priprav();
    // Sorting must follow the load in Priprav, which would bring back the file's order. Both stay
    // outside the timed loop.
    if (serazena) SerpentinovePoradi();
    ZobrazitDrahu = draha;
    double celkem = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DirkomatForm->PaintBoxPaint();
        celkem += Sekund(start);
    }
    ZobrazitDrahu = false;
    benchmark::DoNotOptimize(DirkomatForm->PaintBox->Canvas().Pixel(10, 10));
    Zapis(kam, state, celkem);
    state.counters["meritko"] = DirkomatForm->Meritko->Position();
    // This reads the current hole order and scale, so it describes the path just painted.
    if (draha) state.counters["pixelu_drahy"] = PixeluDrahy();
}

void Export(benchmark::State& state, TFormatObrazku format, const char* pripona, double& kam) {
    Priprav();
    ZobrazitDrahu = true;
    // The directory is removed with its contents on return, so the file's size has to be read
    // before the function ends. Each iteration writes to the same path.
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("deska.") + QLatin1String(pripona));
    double celkem = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QString chyba;
        if (!ExportujObrazek(cesta, format, chyba)) state.SkipWithError(qPrintable(chyba));
        celkem += Sekund(start);
    }
    ZobrazitDrahu = false;
    Zapis(kam, state, celkem);
    state.counters["bajtu"] = double(QFileInfo(cesta).size());
}

void BM_DrahaBez(benchmark::State& state) {
    Prekresleni(state, false, false, g.bez);
}
void BM_DrahaPoradiSouboru(benchmark::State& state) {
    Prekresleni(state, true, false, g.soubor);
}
void BM_DrahaSerazena(benchmark::State& state) {
    Prekresleni(state, true, true, g.serazena);
}
void BM_DrahaExportPng(benchmark::State& state) {
    Export(state, TFormatObrazku::Png, "png", g.png);
}
void BM_DrahaExportSvg(benchmark::State& state) {
    Export(state, TFormatObrazku::Svg, "svg", g.svg);
}
void BM_DrahaExportPdf(benchmark::State& state) {
    Export(state, TFormatObrazku::Pdf, "pdf", g.pdf);
}
BENCHMARK(BM_DrahaBez)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrahaPoradiSouboru)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrahaSerazena)->Unit(benchmark::kMillisecond)->UseRealTime();
// Exports run a fixed three times instead of letting the library choose the count.
BENCHMARK(BM_DrahaExportPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DrahaExportSvg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DrahaExportPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Runs after the ones above (the order of registration): prints the ratios.
void BM_DrahaPomer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g);
    // A repaint time of 0 means it was not measured, and the ratio is then given as 0 instead of
    // dividing by it.
    auto pomer = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["pomer_soubor"] = pomer(g.soubor, g.bez);
    state.counters["pomer_serazena"] = pomer(g.serazena, g.bez);
    std::fprintf(stderr,
                 "repaint of %d holes (crosses) %.3f ms; with the path in file order %.3f ms, ratio %.2fx; "
                 "with an ordered path %.3f ms, ratio %.2fx (goal <= 2x)\n"
                 "export with the path against the repaint without it: PNG %.1f ms (%.0fx), SVG %.1f ms "
                 "(%.0fx), PDF %.1f ms (%.0fx)\n",
                 kHoles, g.bez * 1e3, g.soubor * 1e3, pomer(g.soubor, g.bez), g.serazena * 1e3,
                 pomer(g.serazena, g.bez), g.png * 1e3, pomer(g.png, g.bez), g.svg * 1e3, pomer(g.svg, g.bez),
                 g.pdf * 1e3, pomer(g.pdf, g.bez));
}
BENCHMARK(BM_DrahaPomer)->Iterations(1);

} // namespace
