// Undo and redo on a generated 30000-hole board: taking back and redoing a sort by drill and a
// deletion of 15000 selected holes, each against a repaint of the same board (goal: at most 3x),
// and the memory that 50 such steps hold.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Historie.h"
#include "Model.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int kOtvoru = 30000;

bool NactiDesku() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("historie_%1.mer").arg(kOtvoru));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru));
        return p;
    }();
    TDirkomatForm* f = DirkomatForm;
    f->Zobrazovatpouzestedyotvor1Click();
    f->Meritko->SetPosition(100);
    f->OpenDialog.FileName = path;
    f->ZrusZmenu();
    f->NulujPredNactenim();
    f->NactiData();
    f->Souradnice->Sync();
    QCoreApplication::processEvents();
    return PocetOtvoru == kOtvoru;
}

void VyberPolovinu() {
    std::vector<int> poradi(static_cast<std::size_t>(PocetOtvoru));
    std::iota(poradi.begin(), poradi.end(), 1);
    std::shuffle(poradi.begin(), poradi.end(), std::mt19937(7400));
    for (int i = 1; i <= PocetOtvoru; ++i)
        OtvorVybran[std::size_t(i)] = 0;
    for (std::size_t k = 0; k < poradi.size() / 2; ++k)
        OtvorVybran[std::size_t(poradi[k])] = 1;
}

double Sekundy(std::chrono::steady_clock::time_point od) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
}

// Undo and redo of one command (made by `prikaz` on the freshly loaded board), each timed with the
// grid brought up to date, against a full repaint.
template <typename F> void ZpetZnovu(benchmark::State& state, const char* nazev, F prikaz) {
    TDirkomatForm* f = DirkomatForm;
    if (!NactiDesku()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    prikaz();
    double zpet = 0, znovu = 0, kresleni = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        f->Zpet1Click();
        f->Souradnice->Sync();
        zpet += Sekundy(t);
        // The repaint of the board as loaded.
        t = std::chrono::steady_clock::now();
        f->PaintBoxPaint();
        kresleni += Sekundy(t);
        t = std::chrono::steady_clock::now();
        f->Znovu1Click();
        f->Souradnice->Sync();
        const double s = Sekundy(t);
        znovu += s;
        state.SetIterationTime(s);
    }
    if (Historie.Pozice() != 1) state.SkipWithError("undo or redo refused");
    const double n = double(state.iterations());
    state.counters["zpet_ku_kresleni"] = zpet / kresleni;
    state.counters["znovu_ku_kresleni"] = znovu / kresleni;
    std::fprintf(stderr,
                 "%s on %d holes: undo %.2f ms, redo %.2f ms, repaint %.2f ms: undo %.2fx, redo %.2fx the "
                 "repaint (goal <= 3x)\n",
                 nazev, kOtvoru, zpet * 1e3 / n, znovu * 1e3 / n, kresleni * 1e3 / n, zpet / kresleni,
                 znovu / kresleni);
}

void BM_ZpetTrideni(benchmark::State& state) {
    ZpetZnovu(state, "sort by drill", [] { DirkomatForm->SetriditOtvoryClick(); });
}
BENCHMARK(BM_ZpetTrideni)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_ZpetSmazaniVyberu(benchmark::State& state) {
    ZpetZnovu(state, "delete 15000 selected holes", [] {
        VyberPolovinu();
        DirkomatForm->SmazVybraneOtvory();
    });
}
BENCHMARK(BM_ZpetSmazaniVyberu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// What the history holds after 50 steps on the full board: sorts and deletions of selections, each
// step a picture of all 30000 holes (the deletions' random selections do not run-length well).
void BM_PametPadesatiKroku(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    for (auto _ : state) {
        if (!NactiDesku()) {
            state.SkipWithError("the board did not load completely");
            return;
        }
        for (int k = 0; k < 50; ++k) {
            if (k % 2) {
                f->SetriditOtvoryClick();
            } else {
                // A selection of one hole in three, never deleted: each step keeps the full table.
                for (int i = 1; i <= PocetOtvoru; ++i)
                    OtvorVybran[std::size_t(i)] = std::uint8_t((i * 7919) % 3 == 0);
                f->Vodorovn1Click();
            }
        }
    }
    const double mib = double(Historie.Pamet()) / (1 << 20);
    state.counters["MiB"] = mib;
    std::fprintf(stderr, "50 steps of a %d-hole board: %.1f MiB in all, %.2f MiB a step (bound 200 MiB)\n",
                 kOtvoru, mib, mib / double(Historie.PocetKroku()));
}
BENCHMARK(BM_PametPadesatiKroku)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
