// Repainting a 30000-hole board with every hole in view, as crosses and as filled circles, against
// the same primitives drawn with bare QPainter calls into an image of the same size.
#include "BoardGenerator.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Model.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr int kHoles = 30000;

// The board is written once per process and stays in the system's temporary directory under a name
// of its own. A failed write is reported on stderr, but the path is still returned.
const QString& Deska() {
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("dirkomat_bench_kresleni_%1.mer").arg(kHoles));
        if (!bench::WriteFile(p.toStdString(), bench::GenerateMer(kHoles)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

// Diameters in millimetres per tool number, from the generator's .dri text ("T01 0.80 mm").
std::array<double, 256> PrumeryNastroju() {
    std::array<double, 256> d{};
    // Tools that the text does not list keep -1, which tells them apart from a real diameter.
    d.fill(-1);
    std::istringstream in(bench::GenerateDri());
    std::string t, mm, jednotka;
    // Each pass takes three words. "T01 0.80 mm" gives tool 1 and stores 0.8 in d[1]; the unit is
    // read only to step over it. Tool numbers must stay below 256.
    while (in >> t >> mm >> jednotka)
        d[std::size_t(std::stoi(t.substr(1)))] = std::stod(mm);
    return d;
}

// The board loaded, its diameters in the diameter grid, the whole board fitted into the view.
// Returns the number of holes whose centre lies in the view.
int Priprav(std::uint8_t rezim) {
    TDirkomatForm* f = DirkomatForm;
    // The load is skipped when this board is already in memory, recognised by its hole count and
    // file name. That holds as long as nobody has reordered or edited the holes under the same
    // name.
    if (PocetOtvoru != kHoles || JmenoSouboru != Deska()) {
        f->OpenDialog.FileName = Deska();
        f->NulujPredNactenim();
        f->NactiData();
    }
    const std::array<double, 256> d = PrumeryNastroju();
    TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    // Row 0 is the heading, so the drill at list index i goes to row i + 1.
    g->SetRowCount(1 + int(f->SeznamVrtaku->Count()));
    for (int i = 0; i < f->SeznamVrtaku->Count(); ++i) {
        const QString text = f->SeznamVrtaku->Text(i);
        g->SetCell(0, i + 1, text);
        // The tool number starts at the third character of the list's text. A diameter of 0.8 is
        // entered as "0.80".
        g->SetCell(1, i + 1, QString::number(d[std::size_t(text.mid(2).toInt())], 'f', 2));
    }
    // The fit has to come before the scale and scroll positions are read below, since they
    // describe the view being counted.
    f->LupaVseClick();
    RezimZobrazeni = rezim;
    const int s = f->Meritko->Position(), px = f->ScrollBarX->Position(), py = f->ScrollBarY->Position();
    int vPohledu = 0;
    for (int i = 1; i <= PocetOtvoru; ++i) {
        const int x = OtvorX[std::size_t(i)] / s, y = OtvorY[std::size_t(i)] / s;
        // Both edges are inclusive, as in the test in Primitiva, so the two agree on which centres
        // are in view.
        if (x >= px && x <= px + f->PaintBox->Width() && y >= py && y <= py + f->PaintBox->Height())
            ++vPohledu;
    }
    return vPohledu;
}

// What the paint draws, made ready beforehand: the reference pays for the drawing calls only.
struct Otvor {
    // The position is in pixels from the paint box's corner, with the scroll already subtracted; r
    // is the radius in pixels.
    int x, y, r;
    QColor barva;
};
std::vector<Otvor> Primitiva() {
    TDirkomatForm* f = DirkomatForm;
    const int s = f->Meritko->Position(), px = f->ScrollBarX->Position(), py = f->ScrollBarY->Position();
    const int W = f->PaintBox->Width(), H = f->PaintBox->Height();
    const std::array<double, 256> d = PrumeryNastroju();
    std::vector<Otvor> out;
    for (int i = 1; i <= PocetOtvoru; ++i) {
        const auto k = std::size_t(i);
        const int x = OtvorX[k] / s, y = OtvorY[k] / s;
        // Hidden holes are left out too, so the list can be shorter than the count Priprav
        // returns.
        if (x < px || x > px + W || y < py || y > py + H || OtvorZobrazen[k] == 0) continue;
        // Millimetres become hundredths, then pixels, then a radius: 0.8 mm at scale 10 is 80 / 10
        // / 2 = 4. At scale 100 it is 0.4, which rounds to 0 and is raised to 1 so that the hole
        // still shows.
        int r = int(std::nearbyint(d[OtvorVrtak[k]] * 100 / s / 2));
        if (r == 0) r = 1;
        out.push_back({x - px, y - py, r, ToQColor(OtvorVybran[k] ? OtvorBarvaVyberu[k] : OtvorBarva[k])});
    }
    return out;
}

// Mean seconds per repaint, for the program and for the bare QPainter calls. Zero means not
// measured.
struct Vysledek {
    double program = 0, reference = 0;
};
Vysledek g_kriz, g_plny;

double Sekund(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Repeated calls by the library overwrite the mean, so the final run's value is the one kept.
void Zapis(double& kam, const benchmark::State& state, double celkem) {
    if (state.iterations() > 0) kam = celkem / double(state.iterations());
}

void Program(benchmark::State& state, std::uint8_t rezim, double& kam) {
    const int vPohledu = Priprav(rezim);
    // With holes out of view the program would draw fewer shapes, and its time would no longer
    // stand for the whole board.
    if (vPohledu != kHoles) state.SkipWithError("not every hole is in view");
    double celkem = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DirkomatForm->PaintBoxPaint();
        celkem += Sekund(start);
    }
    benchmark::DoNotOptimize(DirkomatForm->PaintBox->Canvas().Pixel(10, 10));
    Zapis(kam, state, celkem);
    state.counters["otvoru_v_pohledu"] = vPohledu;
    state.counters["meritko"] = DirkomatForm->Meritko->Position();
}

// The floor: background, dotted axes and every hole's cross or disc with plain QPainter calls.
void Reference(benchmark::State& state, bool kruhy, double& kam) {
    // Priprav must run before Primitiva, which takes its pixel positions from the scale and scroll
    // set here. The modes are the ones Program measures: 2 for discs, 0 for crosses.
    Priprav(kruhy ? 2 : 0);
    TDirkomatForm* f = DirkomatForm;
    const std::vector<Otvor> otvory = Primitiva();
    const int W = f->PaintBox->Width(), H = f->PaintBox->Height();
    // The board's origin in view pixels. With a scroll of 40 the axis lies at -40, outside the
    // image.
    const int ox = -f->ScrollBarX->Position(), oy = -f->ScrollBarY->Position();
    const int k = VelikostKrize;
    // The image is allocated once, outside the timing; the painter is opened and ended inside it.
    QImage obraz(W, H, QImage::Format_RGB32);
    double celkem = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter p(&obraz);
        p.fillRect(0, 0, W, H, ToQColor(clBtnFace));
        p.setPen(QPen(Qt::white, 0, Qt::DotLine));
        p.drawLine(0, oy, W, oy);
        p.drawLine(ox, 0, ox, H);
        for (const Otvor& o : otvory) {
            // The pen is set for each hole because colours can differ from hole to hole, so this
            // cost belongs to the reference.
            p.setPen(o.barva);
            if (kruhy) {
                p.setBrush(o.barva);
                // The outline adds one pixel to the rectangle's size. For r = 4 the rectangle is 7
                // wide and the disc 8, twice the radius; r = 1 still gives a valid 1 by 1
                // rectangle.
                p.drawEllipse(QRect(o.x - o.r, o.y - o.r, 2 * o.r - 1, 2 * o.r - 1));
            } else {
                // Both end points are drawn, so each arm pair is 2k + 1 pixels long: 7 for k = 3.
                p.drawLine(o.x, o.y - k, o.x, o.y + k);
                p.drawLine(o.x - k, o.y, o.x + k, o.y);
            }
        }
        p.end();
        celkem += Sekund(start);
    }
    benchmark::DoNotOptimize(obraz.pixel(10, 10));
    Zapis(kam, state, celkem);
    state.counters["otvoru"] = double(otvory.size());
}

void BM_KresleniKriz(benchmark::State& state) {
    Program(state, 0, g_kriz.program);
}
void BM_KresleniKrizQPainter(benchmark::State& state) {
    Reference(state, false, g_kriz.reference);
}
void BM_KresleniPlnyKruh(benchmark::State& state) {
    Program(state, 2, g_plny.program);
}
void BM_KresleniPlnyKruhQPainter(benchmark::State& state) {
    Reference(state, true, g_plny.reference);
}
BENCHMARK(BM_KresleniKriz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KresleniKrizQPainter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KresleniPlnyKruh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KresleniPlnyKruhQPainter)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs after the four above (the order of registration): prints both ratios.
void BM_KresleniPomer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_kriz);
    // A reference that was not measured gives a ratio of 0 instead of a division by zero.
    const double kriz = g_kriz.reference > 0 ? g_kriz.program / g_kriz.reference : 0;
    const double plny = g_plny.reference > 0 ? g_plny.program / g_plny.reference : 0;
    state.counters["pomer_kriz"] = kriz;
    state.counters["pomer_plny_kruh"] = plny;
    std::fprintf(stderr,
                 "repaint of %d holes: crosses %.3f ms vs QPainter %.3f ms, ratio %.2fx; filled circles "
                 "%.3f ms vs QPainter %.3f ms, ratio %.2fx (goal <= 1.5x)\n",
                 kHoles, g_kriz.program * 1e3, g_kriz.reference * 1e3, kriz, g_plny.program * 1e3,
                 g_plny.reference * 1e3, plny);
}
BENCHMARK(BM_KresleniPomer)->Iterations(1);

} // namespace
