// The copper layers: reading a copper file of about 1 MB against reading the drill data of a
// 30000-hole board (the most the table holds, 330 kB: the ratio is taken per byte, as the two files
// differ in size), and the check of those 30000 holes against 50000 pads against the overlap check of the
// same holes, with the literal check once for identical rows. The ratios are printed at the end.
#include "BoardGenerator.h"
#include "Gerber.h"
#include "KontrolaMedi.h"
#include "KontrolaPrekryvu.h"
#include "Mereni.h"
#include "Model.h"
#include "SouborMer.h"
#include "SouborPrumeru.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

namespace {
constexpr int kOtvoru = 30000;
constexpr int kPlosek = 50000;

const QString& SouborMer() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("med_%1.mer").arg(kOtvoru));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru));
        return p;
    }();
    return path;
}

std::size_t VelikostMer() {
    static const std::size_t n = bench::GenerateMer(kOtvoru).size();
    return n;
}

// The hole positions of the generated board in millimetres with the file's Y.
std::vector<std::pair<double, double>> Otvory() {
    std::vector<std::pair<double, double>> v;
    std::istringstream s(bench::GenerateMer(kOtvoru));
    std::string radek;
    while (std::getline(s, radek)) {
        if (radek.empty() || radek[0] != 'X') continue;
        const std::size_t y = radek.find('Y');
        v.push_back({std::stod(radek.substr(1, y - 1)) / 100, std::stod(radek.substr(y + 1)) / 100});
    }
    return v;
}

// A copper layer in KiCad's manner: a pad (round, rounded rectangle or oval, by turns) on every
// place the board has a hole, SMD pads at random up to kPlosek pads, tracks with their nets between
// neighbouring pads; of
// it the share `podil` (the first holes and SMD pads), for the size wanted.
std::string Med(double podil) {
    std::ostringstream s;
    s << "%TF.FileFunction,Copper,L1,Top*%\n%FSLAX46Y46*%\n%MOMM*%\n%LPD*%\nG01*\n"
         "%AMRoundRect*\n0 Rectangle with rounded corners*\n4,1,4,$2,$3,$4,$5,$6,$7,$8,$9,$2,$3,0*\n"
         "1,1,$1+$1,$2,$3*\n1,1,$1+$1,$4,$5*\n1,1,$1+$1,$6,$7*\n1,1,$1+$1,$8,$9*\n20,1,$1+$1,$2,$3,$4,$5,0*\n"
         "20,1,$1+$1,$4,$5,$6,$7,0*\n20,1,$1+$1,$6,$7,$8,$9,0*\n20,1,$1+$1,$8,$9,$2,$3,0*%\n"
         "%TA.AperFunction,ComponentPad*%\n%ADD10C,1.400000*%\n"
         "%ADD11RoundRect,0.250000X-0.450000X-0.450000X0.450000X-0.450000X0.450000X0.450000X-0.450000X0."
         "450000X0*%\n"
         "%ADD12O,1.400000X1.800000*%\n%TD*%\n%TA.AperFunction,SMDPad,CuDef*%\n%ADD13R,0.600000X0.900000*%\n%"
         "TD*%\n"
         "%TA.AperFunction,Conductor*%\n%ADD14C,0.250000*%\n%TD*%\n";
    // One pad per place that holes are drilled at (the generated board drills some places more
    // than once), and SMD pads up to kPlosek.
    auto otvory = Otvory();
    std::sort(otvory.begin(), otvory.end());
    otvory.erase(std::unique(otvory.begin(), otvory.end()), otvory.end());
    std::shuffle(otvory.begin(), otvory.end(), std::mt19937(7));
    const int smd = int(double(kPlosek - int(otvory.size())) * podil);
    otvory.resize(std::size_t(double(otvory.size()) * podil));
    std::mt19937 g(33);
    std::uniform_real_distribution<double> x(0, 160), y(0, 100);
    auto bod = [&s](double a, double b) {
        s << "X" << std::llround(a * 1e6) << "Y" << std::llround(b * 1e6);
    };
    {
        const double dx = 0;
        for (int a = 0; a < 3; ++a) {
            s << "D1" << a << "*\n";
            for (std::size_t i = std::size_t(a); i < otvory.size(); i += 3) {
                s << "%TO.P,U" << i / 16 << "," << i % 16 + 1 << "*%\n";
                bod(otvory[i].first + dx, otvory[i].second);
                s << "D03*\n";
            }
        }
        s << "%TD*%\nD13*\n";
        for (int i = 0; i < smd; ++i) {
            bod(x(g) + dx, y(g));
            s << "D03*\n";
        }
        s << "D14*\n";
        for (std::size_t i = 0; i + 1 < otvory.size(); i += 7) {
            // Tracks run between neighbouring pads, as a router lays them.
            if (std::hypot(otvory[i + 1].first - otvory[i].first, otvory[i + 1].second - otvory[i].second) >
                10)
                continue;
            s << "%TO.N,N" << i << "*%\n";
            bod(otvory[i].first + dx, otvory[i].second);
            s << "D02*\n";
            bod(otvory[i + 1].first + dx, otvory[i + 1].second);
            s << "D01*\n";
        }
        s << "%TD*%\n";
    }
    s << "M02*\n";
    return s.str();
}

mereni::Cas g_gerber, g_mer, g_kontrola, g_prekryv;
std::size_t g_velikostGerberu = 0;

void BM_CteniGerberu(benchmark::State& state) {
    // As much of the board as makes about 1 MB.
    static const std::string text = Med(double(1 << 20) / double(Med(1).size()));
    g_velikostGerberu = text.size();
    mereni::Cas celkem;
    std::size_t objektu = 0;
    for (auto _ : state) {
        mereni::Stopky stopky{celkem};
        const TGerberVrstva v = NactiGerber(text);
        objektu = v.Objekty.size();
        benchmark::DoNotOptimize(objektu);
    }
    mereni::Zapis(g_gerber, state, celkem);
    state.counters["bajtu"] = double(text.size());
    state.counters["objektu"] = double(objektu);
}
BENCHMARK(BM_CteniGerberu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CteniMer(benchmark::State& state) {
    const QString path = SouborMer();
    mereni::Cas celkem;
    for (auto _ : state) {
        mereni::Stopky stopky{celkem};
        NulujModelPredNactenim();
        NactiOtvoryMer(path, [](std::uint8_t, TColor) {});
    }
    if (PocetOtvoru != kOtvoru) state.SkipWithError("the board did not load completely");
    mereni::Zapis(g_mer, state, celkem);
    state.counters["bajtu"] = double(VelikostMer());
}
BENCHMARK(BM_CteniMer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every drill's diameter from the generated diameters file.
std::array<double, 256> Prumery(bool& ma) {
    std::array<double, 256> p{};
    std::istringstream dri(bench::GenerateDri());
    std::string radek, vrtak;
    double mm = 0;
    ma = false;
    while (std::getline(dri, radek))
        if (RozeberPrumer(radek, vrtak, mm)) p[std::size_t(std::stoi(vrtak.substr(2)))] = mm, ma = true;
    return p;
}

void BM_KontrolaMedi(benchmark::State& state) {
    NulujModelPredNactenim();
    NactiOtvoryMer(SouborMer(), [](std::uint8_t, TColor) {});
    static const TGerberVrstva vrstva = NactiGerber(Med(1));
    bool ma = false;
    const std::array<double, 256> prumery = Prumery(ma);
    const TPrumerVrtaku prumer = [&](std::uint8_t t, double& mm) {
        mm = prumery[t];
        return mm > 0;
    };
    const TDataKontrolyMedi data = DataKontrolyMediTabulky(PocetOtvoru, prumer, {&vrstva});
    TVysledekMedi r, d;
    mereni::Cas celkem;
    for (auto _ : state) {
        mereni::Stopky stopky{celkem};
        KontrolaMedi(data, r);
    }
    mereni::Zapis(g_kontrola, state, celkem);
    KontrolaMediDoslovne(data, d);
    bool stejne = r.Nalezy.size() == d.Nalezy.size() && r.Vad == d.Vad && r.NaPloskach == d.NaPloskach;
    for (std::size_t i = 0; stejne && i < r.Nalezy.size(); ++i)
        stejne = r.Nalezy[i].Otvor == d.Nalezy[i].Otvor && r.Nalezy[i].Druh == d.Nalezy[i].Druh &&
                 r.Nalezy[i].Objekt == d.Nalezy[i].Objekt;
    if (!stejne) state.SkipWithError("the indexed check differs from the literal one");
    state.counters["otvoru"] = data.Pocet;
    state.counters["plosek"] = double(vrstva.Objekty.size());
    state.counters["radku"] = double(r.Nalezy.size());
    state.counters["na_ploskach"] = r.NaPloskach;
}
BENCHMARK(BM_KontrolaMedi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_KontrolaPrekryvuStejnychOtvoru(benchmark::State& state) {
    NulujModelPredNactenim();
    NactiOtvoryMer(SouborMer(), [](std::uint8_t, TColor) {});
    bool ma = false;
    const std::array<double, 256> prumery = Prumery(ma);
    const TDataKontroly data =
        DataKontrolyTabulky(PocetOtvoru, QStringLiteral("0,3"), [&](std::uint8_t t, double& mm) {
            mm = prumery[t];
            return mm > 0;
        });
    TVysledekKontroly r;
    KontrolaPrekryvu(data, r); // warm, as the bench of the overlap check does
    mereni::Cas celkem;
    for (auto _ : state) {
        mereni::Stopky stopky{celkem};
        KontrolaPrekryvu(data, r);
    }
    mereni::Zapis(g_prekryv, state, celkem);
    state.counters["dvojic"] = double(r.Prekryvy.size());
}
BENCHMARK(BM_KontrolaPrekryvuStejnychOtvoru)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PomerMedi(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_gerber);
    const double naBajt =
        g_velikostGerberu > 0 && VelikostMer() > 0
            ? (g_gerber.cpu / double(g_velikostGerberu)) / (g_mer.cpu / double(VelikostMer()))
            : 0;
    const double kontrola = mereni::Pomer(g_kontrola.cpu, g_prekryv.cpu);
    state.counters["gerber_na_bajt_cpu"] = naBajt;
    state.counters["kontrola_medi_cpu"] = kontrola;
    std::fprintf(
        stderr,
        "Gerber %.0f kB %.2f ms CPU, .mer %.0f kB %.2f ms CPU: per byte %.2fx (goal <= 3x)\n"
        "copper check of %d holes against %d pads %.2f ms CPU, overlap check of the same holes %.2f ms "
        "CPU: %.2fx (goal <= 2x)\n",
        double(g_velikostGerberu) / 1024, g_gerber.cpu * 1e3, double(VelikostMer()) / 1024, g_mer.cpu * 1e3,
        naBajt, kOtvoru, kPlosek, g_kontrola.cpu * 1e3, g_prekryv.cpu * 1e3, kontrola);
}
BENCHMARK(BM_PomerMedi)->Iterations(1);
} // namespace
