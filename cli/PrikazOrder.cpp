// dirkomat-cli order: the holes reordered as the menu commands reorder them.
#include "Spolecne.h"

#include "AnalyzaDat.h"
#include "CasPrace.h"
#include "Drazky.h"
#include "Editace.h"
#include "Excellon.h"
#include "Koliky.h"
#include "KontrolaPrekryvu.h"
#include "Licovani.h"
#include "Model.h"
#include "NejkratsiPojezd.h"
#include "PanelDesky.h"
#include "PrirazeniVrtaku.h"
#include "PrumeryVrtaku.h"
#include "Reader.h"
#include "SouborMer.h"
#include "SouborZasobniku.h"
#include "TrideniOtvoru.h"
#include "UpravyOtvoru.h"
#include "Volby.h"
#include "ZapisDat.h"
#include "ZapisExcellon.h"
#include "ZapisPrumeru.h"
#include "ZkraceniPojezdu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <tuple>

namespace cli {
int Order(TKonzole& k, const TArgumenty& a) {
    const bool setridit = a.Ma(QStringLiteral("sort")), nejblizsi = a.Ma(QStringLiteral("nearest")),
               zkratit = a.Ma(QStringLiteral("shorten"));
    if (!a.Ma(QStringLiteral("output"))) throw TChyba{QStringLiteral("Příkaz order: chybí volba -o VÝSTUP.")};
    const bool zasobnik = a.Ma(QStringLiteral("rack"));
    if (!setridit && !nejblizsi && !zkratit && !zasobnik)
        throw TChyba{QStringLiteral(
            "Příkaz order: zadejte alespoň jednu z voleb --rack, --sort, --nearest, --shorten.")};
    const QString vystup = a.Hodnota(QStringLiteral("output"));
    const TDruhVystupu druh = DruhVystupu(vystup, true);
    const TProfilStroje profil = ProfilZVoleb(a);
    const TLimityVrtaku limity = LimityZVoleb(a);
    TDeska d;
    NactiDesku(d, a);
    OznamNacteni(k, d);
    MusiBytCela(d);
    const int n = PocetOtvoru;
    const long double pred = AnalyzujOtvory(n).Celkem;
    auto casPrace = [&] {
        return CasPrace({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, profil).Celkem();
    };
    const double casPred = casPrace();
    const int vymenPred = PocetVymenNastroje(SloupecVrtaku(n), n);
    const int vrtakuPred = PocetVrtaku;
    int oznacenych = 0;
    QStringList opotrebeni, vymeny;
    // The rack's mapping first: it renumbers and regroups the runs and splits them at the bits'
    // limits, which the orderings then keep.
    if (zasobnik) {
        const TZasobnik rack = NactiRack(a.Hodnota(QStringLiteral("rack")));
        const TPlanZasobniku plan = PlanZeZasobniku(d, rack, limity);
        oznacenych = plan.Prirazeni.Oznacenych();
        opotrebeni = RadkyOpotrebeni(plan, rack);
        vymeny = plan.Rozdeleni.Upozorneni;
        PouzijNaDesku(d, plan, rack);
    }

    if (setridit && PocetVrtaku > 0) {
        // A table without a drill entry holds only drill 0 and is in order already (the menu
        // command refuses it and leaves it as it is).
        const QString nelze = ProcNelzeSetridit(n);
        if (!nelze.isEmpty()) throw TChyba{nelze};
        const std::int64_t n64 = n;
        // The line changes once a percentage: the next call is the first pass of the next one.
        const std::vector<TVrtakSeznamu> seznam = SetridOtvory(n, [&](int i) {
            k.Prubeh(QStringLiteral("Probíhá třídění otvorů"), i, n64);
            return int(std::min<std::int64_t>(((std::int64_t(i) * 100 / n64 + 1) * n64 + 99) / 100, n64));
        });
        d.Seznam.clear();
        for (const TVrtakSeznamu& p : seznam)
            d.Seznam.push_back(p.Vrtak);
        d.Tabulka.Radky(d.Seznam);
    }
    // The nearest-neighbour path; the shortening starts from the order it finds.
    if (nejblizsi) SeradPojezdemSPrubehem(k, n);
    if (zkratit) ZkratPojezdSPrubehem(k, n, profil);
    k.SmazPrubeh();
    const long double po = AnalyzujOtvory(n).Celkem;
    ZapisVystup(k, d, vystup, druh);
    const double casPo = casPrace();
    k.Vypis(QStringLiteral("Celková délka pojezdu před : %1 mm\nCelková délka pojezdu po : %2 mm\n"
                           "Odhadovaný čas práce před : %3 (%4 s)\nOdhadovaný čas práce po : %5 (%6 s)\n")
                .arg(TextMilimetru(pred), TextMilimetru(po), TextCasu(casPred), Sekundy(casPred),
                     TextCasu(casPo), Sekundy(casPo)));
    if (zasobnik) {
        k.Vypis(QStringLiteral("Vrtáků : před %1, po %2\nVýměn nástroje : před %3, po %4\n")
                    .arg(vrtakuPred)
                    .arg(PocetVrtaku)
                    .arg(vymenPred)
                    .arg(PocetVymenNastroje(SloupecVrtaku(n), n)));
        k.Vypis(TextOpotrebeni(limity, opotrebeni, vymeny));
        if (oznacenych > 0)
            k.Zprava(
                QStringLiteral("Upozornění: vrtáků bez vrtáku v zásobníku: %1 (ponechávají si svá čísla).")
                    .arg(oznacenych));
    }
    return kHotovo;
}

} // namespace cli
