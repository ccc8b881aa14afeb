// Selecting every hole of a 30000-hole board with one rubber band (press, release, the release's
// flag loop and repaint), against the floor of a bare flag loop plus one bare repaint.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Model.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kOtvoru = 30000;

bool NactiDesku() {
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("dirkomat_bench_vyber_%1.mer").arg(kOtvoru));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru));
        return p;
    }();
    TDirkomatForm* f = DirkomatForm;
    f->OpenDialog.FileName = path;
    f->NulujPredNactenim();
    f->NactiData();
    // The whole board in view, so that the repaint draws every hole.
    f->LupaVseClick();
    return PocetOtvoru == kOtvoru;
}

double Sekundy(std::chrono::steady_clock::time_point od) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
}

void BM_VyberRameckemVse(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    if (!NactiDesku()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    f->NovyVyberMenuClick();
    RezimMysi = 0;
    const int w = f->PaintBox->Width(), h = f->PaintBox->Height();
    double vyber = 0, zaklad = 0;
    bool overeno = false;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        f->PaintBoxMouseDown(mbLeft, ssLeft, 0, 0);
        f->PaintBoxMouseUp(mbLeft, 0, w - 1, h - 1);
        const double t = Sekundy(start);
        vyber += t;
        state.SetIterationTime(t);
        if (!overeno) {
            // Every hole lies inside the band.
            int vybranych = 0;
            for (int i = 1; i <= PocetOtvoru; ++i)
                vybranych += OtvorVybran[i];
            if (vybranych != kOtvoru) state.SkipWithError("the band did not cover the whole board");
            overeno = true;
        }

        // The naive floor: set every flag, repaint once.
        start = std::chrono::steady_clock::now();
        for (int i = 1; i <= PocetOtvoru; ++i)
            OtvorVybran[i] = 1;
        f->PaintBoxPaint();
        zaklad += Sekundy(start);
    }
    f->ZrusitVyberClick();
    state.counters["pomer"] = zaklad > 0 ? vyber / zaklad : 0;
    state.counters["zaklad_ms"] = state.iterations() > 0 ? zaklad * 1000 / double(state.iterations()) : 0;
}
BENCHMARK(BM_VyberRameckemVse)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
