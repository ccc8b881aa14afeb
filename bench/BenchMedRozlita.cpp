// The copper check on a board with pours: the 30000 holes of the generated board against 50000 pads
// laid in a ground pour, as a design program writes it (antipads cut out of the pour with clear
// discs, some of them bridged by thermal spokes, vias flashed straight into the pour, SMD pads and
// tracks over it), against the overlap check of the same holes; the literal check (the whole
// layer's union) once, for identical rows. The ratio is printed at the end.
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
        const QString p = dir.filePath(QStringLiteral("rozlita_%1.mer").arg(kOtvoru));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru));
        return p;
    }();
    return path;
}

// The places the generated board drills, in millimetres with the file's Y, each once.
std::vector<std::pair<double, double>> Mista() {
    std::vector<std::pair<double, double>> v;
    std::istringstream s(bench::GenerateMer(kOtvoru));
    std::string radek;
    while (std::getline(s, radek)) {
        if (radek.empty() || radek[0] != 'X') continue;
        const std::size_t y = radek.find('Y');
        v.push_back({std::stod(radek.substr(1, y - 1)) / 100, std::stod(radek.substr(y + 1)) / 100});
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

std::string Med() {
    const std::vector<std::pair<double, double>> mista = Mista();
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [x, y] : mista)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    x0 -= 3, y0 -= 3, x1 += 3, y1 += 3;
    std::ostringstream s;
    auto bod = [&s](double a, double b) {
        s << "X" << std::llround(a * 1e6) << "Y" << std::llround(b * 1e6);
    };
    s << "%TF.FileFunction,Copper,L1,Top*%\n%FSLAX46Y46*%\n%MOMM*%\n"
         "%TA.AperFunction,ComponentPad*%\n%ADD10C,1.400000*%\n%TA.AperFunction,ViaPad*%\n%ADD11C,0.800000*%"
         "\n"
         "%TA.AperFunction,SMDPad,CuDef*%\n%ADD12R,0.600000X0.900000*%\n"
         "%TA.AperFunction,Conductor*%\n%ADD13C,0.250000*%\n%ADD14C,2.000000*%\n%TD*%\n%LPD*%\nG01*\n";
    // The pour in four pieces, as zones of a board's quarters.
    const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    for (const auto& [a, b, c, d] : {std::array<double, 4>{x0, y0, xm, ym},
                                     {xm, y0, x1, ym},
                                     {x0, ym, xm, y1},
                                     std::array<double, 4>{xm, ym, x1, y1}}) {
        s << "%TO.N,GND*%\nG36*\n";
        bod(a, b), s << "D02*\n";
        bod(c, b), s << "D01*\n";
        bod(c, d), s << "D01*\n";
        bod(a, d), s << "D01*\n";
        bod(a, b), s << "D01*\nG37*\n";
    }
    // Two of three places a component pad in an antipad, one of three a via in the pour.
    s << "%LPC*%\nD14*\n";
    for (std::size_t i = 0; i < mista.size(); ++i)
        if (i % 3 != 2) bod(mista[i].first, mista[i].second), s << "D03*\n";
    s << "%LPD*%\nD13*\n";
    for (std::size_t i = 0; i < mista.size(); i += 6) {
        // Thermal spokes across every third antipad.
        const auto [x, y] = mista[i];
        bod(x - 1.1, y), s << "D02*\n";
        bod(x + 1.1, y), s << "D01*\n";
        bod(x, y - 1.1), s << "D02*\n";
        bod(x, y + 1.1), s << "D01*\n";
    }
    for (int a = 0; a < 2; ++a) {
        s << "D1" << a << "*\n";
        for (std::size_t i = 0; i < mista.size(); ++i)
            if ((i % 3 == 2) == (a == 1)) bod(mista[i].first, mista[i].second), s << "D03*\n";
    }
    std::mt19937 g(33);
    std::uniform_real_distribution<double> x(x0, x1), y(y0, y1);
    s << "D12*\n";
    for (int i = int(mista.size()); i < kPlosek; ++i)
        bod(x(g), y(g)), s << "D03*\n";
    s << "D13*\n";
    for (std::size_t i = 1; i + 1 < mista.size(); i += 7) {
        if (std::hypot(mista[i + 1].first - mista[i].first, mista[i + 1].second - mista[i].second) > 10)
            continue;
        bod(mista[i].first, mista[i].second), s << "D02*\n";
        bod(mista[i + 1].first, mista[i + 1].second), s << "D01*\n";
    }
    s << "M02*\n";
    return s.str();
}

std::array<double, 256> Prumery() {
    std::array<double, 256> p{};
    std::istringstream dri(bench::GenerateDri());
    std::string radek, vrtak;
    double mm = 0;
    while (std::getline(dri, radek))
        if (RozeberPrumer(radek, vrtak, mm)) p[std::size_t(std::stoi(vrtak.substr(2)))] = mm;
    return p;
}

mereni::Cas g_kontrola, g_prekryv;

void BM_KontrolaMediSRozlitouMedi(benchmark::State& state) {
    NulujModelPredNactenim();
    NactiOtvoryMer(SouborMer(), [](std::uint8_t, TColor) {});
    static const TGerberVrstva vrstva = NactiGerber(Med());
    const std::array<double, 256> prumery = Prumery();
    const TDataKontrolyMedi data = DataKontrolyMediTabulky(PocetOtvoru,
                                                           [&](std::uint8_t t, double& mm) {
                                                               mm = prumery[t];
                                                               return mm > 0;
                                                           },
                                                           {&vrstva});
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
                 r.Nalezy[i].Objekt == d.Nalezy[i].Objekt &&
                 !(std::abs(r.Nalezy[i].MezikruziKMediMm - d.Nalezy[i].MezikruziKMediMm) > 2e-6);
    if (!stejne) state.SkipWithError("the indexed check differs from the literal one");
    int vRozliteMedi = 0;
    for (const TNalezMedi& z : r.Nalezy)
        vRozliteMedi += z.Druh == TDruhNalezu::VRozliteMedi;
    state.counters["otvoru"] = data.Pocet;
    state.counters["objektu"] = double(vrstva.Objekty.size());
    state.counters["radku"] = double(r.Nalezy.size());
    state.counters["v_rozlite_medi"] = vRozliteMedi;
}
BENCHMARK(BM_KontrolaMediSRozlitouMedi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_KontrolaPrekryvuOtvoruVRozliteMedi(benchmark::State& state) {
    NulujModelPredNactenim();
    NactiOtvoryMer(SouborMer(), [](std::uint8_t, TColor) {});
    const std::array<double, 256> prumery = Prumery();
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
}
BENCHMARK(BM_KontrolaPrekryvuOtvoruVRozliteMedi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PomerMediSRozlitouMedi(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_kontrola);
    const double pomer = mereni::Pomer(g_kontrola.cpu, g_prekryv.cpu);
    state.counters["kontrola_medi_cpu"] = pomer;
    std::fprintf(stderr,
                 "copper check with pours of %d holes against %d pads %.2f ms CPU, overlap check of the "
                 "same holes %.2f ms CPU: %.2fx (goal <= 2x)\n",
                 kOtvoru, kPlosek, g_kontrola.cpu * 1e3, g_prekryv.cpu * 1e3, pomer);
}
BENCHMARK(BM_PomerMediSRozlitouMedi)->Iterations(1);
} // namespace
