// Deleting the unused drills of a 255-entry drill list on a 30000-hole board: the command against
// the literal search (every entry against every hole, the hole's text built for each comparison,
// the gauge set and messages processed after each), in the same run, on the same list.
#include "BoardGenerator.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Model.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kOtvoru = 30000;

struct Polozka {
    QString text;
    TColor barva;
    bool zaskrtnuta;
    bool operator==(const Polozka&) const = default;
};

bool NactiDesku() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("deska_vrtaky_%1.mer").arg(kOtvoru));
        bench::WriteFile(p.toStdString(), bench::GenerateMer(kOtvoru));
        return p;
    }();
    TDirkomatForm* f = DirkomatForm;
    f->OpenDialog.FileName = path;
    f->NulujPredNactenim();
    f->NactiData();
    // Every 200th hole goes over to a tool that is a multiple of 3, so that about a third of the
    // 255 entries below stay in use, spread over the list.
    for (int i = 200; i <= PocetOtvoru; i += 200)
        OtvorVrtak[std::size_t(i)] = std::uint8_t((i / 200 * 3) % 255);
    return PocetOtvoru == kOtvoru;
}

// The full list: "T 0" to "T 254" in palette colours, every fourth unticked.
void NaplnSeznam() {
    TCheckListBox* s = DirkomatForm->SeznamVrtaku;
    s->Clear();
    for (int n = 0; n < 255; ++n) {
        const int i =
            s->Add(QStringLiteral("T ") + QString::number(n), PaletaBarev[std::size_t(n % 7 + 1)].Normalni);
        s->SetChecked(i, n % 4 != 0);
    }
    PocetVrtaku = 255;
}

std::vector<Polozka> Seznam() {
    const TCheckListBox* s = DirkomatForm->SeznamVrtaku;
    std::vector<Polozka> out;
    for (int k = 0; k < s->Count(); ++k)
        out.push_back({s->Text(k), s->Object(k), s->Checked(k)});
    return out;
}

// The command as first written down.
void SmazNepouziteDoslovne() {
    TDirkomatForm* f = DirkomatForm;
    f->OznacZmenu();
    const int n = PocetOtvoru;
    Prubeh->Zacni(QStringLiteral("Probíhá prohledani nepoužitých vrtaků"), PocetVrtaku * n);
    int k = 0;
    while (k < PocetVrtaku) {
        ++k;
        bool nepouzit = true;
        for (int j = 1; j <= n; ++j) {
            if (f->SeznamVrtaku->Text(k - 1) ==
                QStringLiteral("T ") + QString::number(OtvorVrtak[std::size_t(j)]))
                nepouzit = false;
            Prubeh->PrubehBar->SetProgress(k * n + j);
            Application->ProcessMessages();
        }
        if (nepouzit) {
            --PocetVrtaku;
            f->SeznamVrtaku->Delete(k - 1);
            --k;
        }
    }
    Prubeh->Close();
}

double Sekundy(std::chrono::steady_clock::time_point od) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
}

void BM_SmazatNepouziteVrtaky(benchmark::State& state) {
    if (!NactiDesku()) {
        state.SkipWithError("the board did not load completely");
        return;
    }
    double nas = 0, doslovne = 0;
    for (auto _ : state) {
        NaplnSeznam();
        auto start = std::chrono::steady_clock::now();
        SmazNepouziteDoslovne();
        doslovne += Sekundy(start);
        const std::vector<Polozka> ocekavane = Seznam();
        const int progressDoslovne = Prubeh->PrubehBar->Progress();

        NaplnSeznam();
        start = std::chrono::steady_clock::now();
        DirkomatForm->Smazatnepouitvrtky1Click();
        const double t = Sekundy(start);
        nas += t;
        state.SetIterationTime(t);
        if (Seznam() != ocekavane || PocetVrtaku != ocekavane.size() ||
            Prubeh->PrubehBar->Progress() != progressDoslovne) {
            state.SkipWithError("the checklist differs from the literal search's");
            return;
        }
        state.counters["zbylo"] = double(ocekavane.size());
    }
    state.counters["pomer"] = nas > 0 ? doslovne / nas : 0;
    state.counters["doslovne_ms"] = state.iterations() > 0 ? doslovne * 1000 / double(state.iterations()) : 0;
}
BENCHMARK(BM_SmazatNepouziteVrtaky)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
