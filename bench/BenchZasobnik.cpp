// Mapping a 30000-hole board of 100 drills onto a rack of twelve bits: the whole command (the
// assignment, its table, renumbering, regrouping, drill list, grid, diameters, undo step, notice)
// against a load of the same board, in the same run; and the one-pass regrouping against the
// literal loop (each bit's holes gathered by a scan of the whole table), checked equal.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_ZasobnikVrtaku.h"
#include "Mereni.h"
#include "Model.h"
#include "PrirazeniVrtaku.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kOtvoru = 30000;
constexpr int kVrtaku = 100;

double Prumer(int vrtak) {
    return 0.3 + 0.025 * (vrtak - 1);
}

// Holes on the 2.54 mm grid and at random over 160 x 100 mm, in runs of the 100 tools, tools coming
// back as a design program writes them.
std::string Deska() {
    std::mt19937 rng(2525);
    // 150 runs of 200 holes: every tool once in a shuffled order, then fifty of them again.
    std::vector<int> behy;
    for (int t = 1; t <= kVrtaku; ++t)
        behy.push_back(t);
    std::shuffle(behy.begin(), behy.end(), rng);
    for (int k = 0; k < 50; ++k)
        behy.push_back(1 + int(rng() % kVrtaku));
    std::string out = "M48\n;zasobnik - 100 vrtaku\n";
    for (int i = 0; i < kOtvoru; ++i) {
        if (i % 200 == 0) out += "T" + std::to_string(behy[std::size_t(i / 200)]) + "\n";
        const int x = rng() % 2 ? 254 * int(rng() % 630) : int(rng() % 16000);
        const int y = rng() % 2 ? 254 * int(rng() % 394) : int(rng() % 10000);
        out += "X" + std::to_string(x) + "Y" + std::to_string(y) + "\n";
    }
    return out + "M30\n";
}

bool Nacti() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("zasobnik_%1.mer").arg(kOtvoru));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::fromStdString(Deska()));
        return p;
    }();
    TDirkomatForm* f = DirkomatForm;
    f->OpenDialog.FileName = path;
    f->NulujPredNactenim();
    f->NactiData();
    return PocetOtvoru == kOtvoru;
}

void Prumery() {
    DefinicePrumeruVrtakuForm->FormPaint();
    TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    for (int r = 1; r < g->RowCount(); ++r) {
        const QString t = g->Cell(0, r);
        g->SetCell(1, r, QString::number(Prumer(t.mid(2).toInt()), 'f', 5));
    }
}

void Zasobnik() {
    TZasobnik z;
    for (double d : {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.6, 2.0, 2.5})
        z.push_back({d, -1, {}});
    ZasobnikVrtakuForm->Zasobnik = z;
    ZasobnikVrtakuForm->Pravidlo = {0, 0.05, 0.10};
}

void BM_PrirazeniZeZasobniku(benchmark::State& state) {
    Zasobnik();
    mereni::Cas nacteni, prikaz;
    for (auto _ : state) {
        {
            mereni::Stopky s(nacteni);
            if (!Nacti()) {
                state.SkipWithError("the board did not load completely");
                return;
            }
        }
        Prumery();
        const int vrtakuPred = PocetVrtaku;
        {
            mereni::Stopky s(prikaz);
            DialogSeam::PushResult(mrOk);
            DirkomatForm->Piaditvrtkyzezsobnku1Click();
        }
        DialogSeam::Reset();
        if (PocetVrtaku >= vrtakuPred || PocetOtvoru != kOtvoru) {
            state.SkipWithError("the command did not merge the drills");
            return;
        }
        state.counters["vrtaku_po"] = PocetVrtaku;
    }
    mereni::Cas n, p;
    mereni::Zapis(n, state, nacteni);
    mereni::Zapis(p, state, prikaz);
    state.counters["prikaz_ms"] = p.wall * 1000;
    state.counters["nacteni_ms"] = n.wall * 1000;
    // The goal: the command costs at most twice the load.
    state.counters["pomer_k_nacteni"] = mereni::Pomer(p.wall, n.wall);
    state.counters["pomer_k_nacteni_cpu"] = mereni::Pomer(p.cpu, n.cpu);
}
BENCHMARK(BM_PrirazeniZeZasobniku)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PoradiPoPrirazeni(benchmark::State& state) {
    if (!Nacti()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    Zasobnik();
    const std::span<const std::uint8_t> vrtaky(OtvorVrtak.data(), std::size_t(kOtvoru) + 1);
    const TPrirazeni p = PriradVrtaky(VrtakyDesky(vrtaky, kOtvoru,
                                                  [](std::uint8_t v, double& mm) {
                                                      mm = Prumer(v);
                                                      return true;
                                                  }),
                                      ZasobnikVrtakuForm->Zasobnik, ZasobnikVrtakuForm->Pravidlo);
    mereni::Cas rychle, doslovne;
    for (auto _ : state) {
        std::vector<int> a, b;
        {
            mereni::Stopky s(rychle);
            a = PoradiPoPrirazeni(p, vrtaky, kOtvoru);
        }
        {
            mereni::Stopky s(doslovne);
            b = PoradiPoPrirazeniDoslovne(p, vrtaky, kOtvoru);
        }
        if (a != b) {
            state.SkipWithError("the order differs from the literal loop's");
            return;
        }
    }
    mereni::Cas r, d;
    mereni::Zapis(r, state, rychle);
    mereni::Zapis(d, state, doslovne);
    state.counters["pomer"] = mereni::Pomer(d.cpu, r.cpu);
}
BENCHMARK(BM_PoradiPoPrirazeni)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
