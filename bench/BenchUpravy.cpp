// The hole edits on a generated 30000-hole board. Deleting 15000 selected holes: the command with
// the literal removal one hole at a time against the command with the one-pass deletion, in the
// same run, with identical tables and grids checked; the same for the bare table functions. The
// mirror and the swap of the whole board against a load of the same board.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Model.h"
#include "UpravyOtvoru.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kOtvoru = 30000;
constexpr int kVybranych = 15000;

const QString& Deska() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("upravy_%1.mer").arg(kOtvoru));
        if (!bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

double Sekundy(std::chrono::steady_clock::time_point od) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
}

bool Nacti() {
    TDirkomatForm* f = DirkomatForm;
    f->Zobrazovatpouzestedyotvor1Click();
    f->Meritko->SetPosition(100);
    f->OpenDialog.FileName = Deska();
    f->NulujPredNactenim();
    f->NactiData();
    f->Souradnice->Sync();
    return PocetOtvoru == kOtvoru;
}

// 15000 of the 30000 holes, spread at random (fixed seed).
void VyberPolovinu(TTabulkaOtvoru& t) {
    std::vector<int> poradi(kOtvoru);
    std::iota(poradi.begin(), poradi.end(), 1);
    std::shuffle(poradi.begin(), poradi.end(), std::mt19937(7400));
    for (int i = 1; i <= kOtvoru; ++i)
        t.OtvorVybran[std::size_t(i)] = 0;
    for (int k = 0; k < kVybranych; ++k)
        t.OtvorVybran[std::size_t(poradi[std::size_t(k)])] = 1;
}

// The loaded board with its selection, kept to start every run from.
struct TStav {
    std::unique_ptr<TTabulkaOtvoru> tabulka = std::make_unique<TTabulkaOtvoru>();
    std::int32_t pocet = 0;
};

void Obnov(const TStav& s) {
    TabulkaOtvoru = *s.tabulka;
    PocetOtvoru = s.pocet;
    TStringGrid* g = DirkomatForm->Souradnice;
    g->SetRowCount(PocetOtvoru + 1);
    for (int i = 1; i <= PocetOtvoru; ++i) {
        g->SetCellNumber(0, i, OtvorX[std::size_t(i)]);
        g->SetCellNumber(1, i, OtvorY[std::size_t(i)]);
        g->SetCellNumber(2, i, OtvorVrtak[std::size_t(i)]);
    }
    g->SetRow(1);
    g->Sync();
    // The restore's own repaints are not the command's: they run before its clock starts.
    QCoreApplication::processEvents();
}

struct TVysledek {
    std::unique_ptr<TTabulkaOtvoru> tabulka = std::make_unique<TTabulkaOtvoru>();
    std::int32_t pocet = 0;
    std::vector<std::string> mrizka;
};

TVysledek Zachyt() {
    TVysledek v;
    *v.tabulka = TabulkaOtvoru;
    v.pocet = PocetOtvoru;
    TStringGrid* g = DirkomatForm->Souradnice;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            v.mrizka.push_back(g->CellUtf8(c, r));
    return v;
}

bool Stejne(const TTabulkaOtvoru& a, const TTabulkaOtvoru& b) {
    return a.OtvorX == b.OtvorX && a.OtvorY == b.OtvorY && a.OtvorVrtak == b.OtvorVrtak &&
           a.OtvorBarva == b.OtvorBarva && a.OtvorBarvaVyberu == b.OtvorBarvaVyberu &&
           a.OtvorZobrazen == b.OtvorZobrazen && a.OtvorVybran == b.OtvorVybran;
}

// The whole command (progress, grid, status bar, repaint) both ways.
void BM_SmazVybraneOtvory(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    if (!Nacti()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    TStav start;
    VyberPolovinu(TabulkaOtvoru);
    *start.tabulka = TabulkaOtvoru;
    start.pocet = PocetOtvoru;
    double nase = 0, doslovne = 0;
    for (auto _ : state) {
        Obnov(start);
        auto t = std::chrono::steady_clock::now();
        f->SmazVybraneOtvory(true);
        f->Souradnice->Sync();
        doslovne += Sekundy(t);
        const TVysledek a = Zachyt();

        Obnov(start);
        t = std::chrono::steady_clock::now();
        f->SmazVybraneOtvory(false);
        f->Souradnice->Sync();
        const double s = Sekundy(t);
        nase += s;
        state.SetIterationTime(s);
        const TVysledek b = Zachyt();
        if (a.pocet != kOtvoru - kVybranych || b.pocet != a.pocet || !Stejne(*a.tabulka, *b.tabulka) ||
            a.mrizka != b.mrizka) {
            state.SkipWithError("the two deletions differ");
            return;
        }
    }
    const double pomer = nase > 0 ? doslovne / nase : 0;
    state.counters["pomer"] = pomer;
    const double n = double(state.iterations());
    std::fprintf(stderr,
                 "delete %d of %d selected holes, whole command: step by step %.1f ms, one pass %.2f ms: "
                 "%.0fx faster (goal >= 100x)\n",
                 kVybranych, kOtvoru, doslovne * 1e3 / n, nase * 1e3 / n, pomer);
}
BENCHMARK(BM_SmazVybraneOtvory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The table functions alone, without the window.
void BM_SmazVybraneTabulka(benchmark::State& state) {
    auto start = std::make_unique<TTabulkaOtvoru>(), a = std::make_unique<TTabulkaOtvoru>(),
         b = std::make_unique<TTabulkaOtvoru>();
    std::mt19937 rng(1);
    for (std::size_t i = 1; i <= kOtvoru; ++i) {
        start->OtvorX[i] = std::int32_t(rng() % 16000);
        start->OtvorY[i] = -std::int32_t(rng() % 10000);
        start->OtvorVrtak[i] = std::uint8_t(i / 5000 + 1);
    }
    VyberPolovinu(*start);
    double nase = 0, doslovne = 0;
    for (auto _ : state) {
        *a = *start;
        auto t = std::chrono::steady_clock::now();
        const std::int32_t na = SmazVybraneOtvoryPostupne(*a, kOtvoru);
        doslovne += Sekundy(t);
        *b = *start;
        t = std::chrono::steady_clock::now();
        const std::int32_t nb = SmazVybraneOtvory(*b, kOtvoru);
        const double s = Sekundy(t);
        nase += s;
        state.SetIterationTime(s);
        if (na != nb || !Stejne(*a, *b)) {
            state.SkipWithError("the two deletions differ");
            return;
        }
    }
    const double pomer = nase > 0 ? doslovne / nase : 0;
    state.counters["pomer"] = pomer;
    std::fprintf(stderr, "delete %d of %d selected holes, table alone: %.0fx faster\n", kVybranych, kOtvoru,
                 pomer);
}
BENCHMARK(BM_SmazVybraneTabulka)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

// The mirror and the swap of the whole loaded board, each against a load of the same board.
void BM_PrevratAPrehod(benchmark::State& state) {
    TDirkomatForm* f = DirkomatForm;
    double nacteni = 0, prevrat = 0, prehod = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        const bool ok = Nacti();
        nacteni += Sekundy(t);
        if (!ok) {
            state.SkipWithError("the board did not load completely");
            return;
        }
        // Each command starts from a quiet event queue, as after a user's click.
        QCoreApplication::processEvents();
        t = std::chrono::steady_clock::now();
        f->Prevrat(false);
        f->Souradnice->Sync();
        prevrat += Sekundy(t);
        QCoreApplication::processEvents();
        t = std::chrono::steady_clock::now();
        f->PrehodSouradniceXaY();
        f->Souradnice->Sync();
        prehod += Sekundy(t);
    }
    const double n = double(state.iterations());
    state.counters["prevrat_ku_nacteni"] = nacteni > 0 ? prevrat / nacteni : 0;
    state.counters["prehod_ku_nacteni"] = nacteni > 0 ? prehod / nacteni : 0;
    std::fprintf(
        stderr, "%d holes: load %.2f ms, mirror %.2f ms (%.2fx a load), swap %.2f ms (%.2fx a load)\n",
        kOtvoru, nacteni * 1e3 / n, prevrat * 1e3 / n, prevrat / nacteni, prehod * 1e3 / n, prehod / nacteni);
}
BENCHMARK(BM_PrevratAPrehod)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
