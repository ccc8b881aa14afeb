// dirkomat-cli info: what a drill file holds, its figures and, with a rack, the mapping of its drills.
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
// The rack's mapping of the loaded board, as the assignment table shows it, text or a JSON object;
// the tool changes after it are counted on the table remapped (info writes nothing).
QString ZpravaZasobniku(TDeska& d, const QString& soubor, const TLimityVrtaku& limity, bool json) {
    const TZasobnik rack = NactiRack(soubor);
    const TPlanZasobniku plan = PlanZeZasobniku(d, rack, limity);
    const TPrirazeni& p = plan.Prirazeni;
    const int n = PocetOtvoru;
    const int vymenPred = PocetVymenNastroje(SloupecVrtaku(n), n);
    PouzijNaDesku(d, plan, rack);
    const int vymenPo = PocetVymenNastroje(SloupecVrtaku(n), n);
    auto prumer = [](const TPrirazenyVrtak& v) {
        return v.MaPrumer ? CisloNaText(5, v.PrumerMm) : QString();
    };
    QString t;
    if (json) {
        t = QStringLiteral("{\"file\": %1, \"drills\": [").arg(Json(QFileInfo(soubor).absoluteFilePath()));
        bool prvni = true;
        for (const TPrirazenyVrtak& v : p.Vrtaky) {
            const bool bit = !v.Oznacen();
            const TBitZasobniku* b = bit ? &rack[std::size_t(v.Bit)] : nullptr;
            t += QStringLiteral(
                     "%1\n      {\"drill\": %2, \"diameter_mm\": %3, \"holes\": %4, \"bit_mm\": %5, "
                     "\"slot\": %6, \"difference_mm\": %7, \"new_drill\": %8, \"flagged\": %9}")
                     .arg(prvni ? QString() : QStringLiteral(","))
                     .arg(v.Vrtak)
                     .arg(v.MaPrumer ? prumer(v) : QStringLiteral("null"))
                     .arg(v.Otvoru)
                     .arg(bit ? CisloNaText(5, b->PrumerMm) : QStringLiteral("null"))
                     .arg(bit && b->Pozice >= 0 ? QString::number(b->Pozice) : QStringLiteral("null"))
                     .arg(bit ? CisloNaText(5, v.RozdilMm) : QStringLiteral("null"))
                     .arg(v.NovyVrtak)
                     .arg(bit ? QStringLiteral("false") : QStringLiteral("true"));
            prvni = false;
        }
        t += p.Vrtaky.empty() ? QStringLiteral("], ") : QStringLiteral("\n    ], ");
        t += QStringLiteral("\"flagged\": %1, \"drill_list_entries_after\": %2, \"tool_changes_before\": %3, "
                            "\"tool_changes_after\": %4, ")
                 .arg(p.Oznacenych())
                 .arg(PocetVrtaku)
                 .arg(vymenPred)
                 .arg(vymenPo);
        return t + JsonOpotrebeni(plan, rack, limity) + QLatin1Char('}');
    }
    t = QStringLiteral("\nZásobník vrtáků : %1\nVrták\tPrůměr\tBit\tRozdíl\tOtvorů\tNový vrták\n")
            .arg(Cesta(QFileInfo(soubor).absoluteFilePath()));
    for (const TPrirazenyVrtak& v : p.Vrtaky) {
        const QString mm = prumer(v);
        t += QStringLiteral("T %1\t%2\t")
                 .arg(v.Vrtak)
                 .arg(mm.isEmpty() ? QStringLiteral("-") : mm + QStringLiteral(" mm"));
        if (v.Oznacen())
            t += QStringLiteral("bez vrtáku\t-\t");
        else
            t += QStringLiteral("%1 mm\t%2 mm\t")
                     .arg(CisloNaText(5, rack[std::size_t(v.Bit)].PrumerMm), CisloNaText(5, v.RozdilMm));
        t += QStringLiteral("%1\tT %2\n").arg(v.Otvoru).arg(v.NovyVrtak);
    }
    t += QStringLiteral("Vrtáků bez vrtáku v zásobníku : %1\nVýměn nástroje : před %2, po %3\n")
             .arg(p.Oznacenych())
             .arg(vymenPred)
             .arg(vymenPo);
    return t + TextOpotrebeni(limity, RadkyOpotrebeni(plan, rack), plan.Rozdeleni.Upozorneni);
}

int Info(TKonzole& k, const TArgumenty& a) {
    const TProfilStroje profil = ProfilZVoleb(a);
    const TLimityVrtaku limity = LimityZVoleb(a);
    TDeska d;
    NactiDesku(d, a);
    if (!d.Omezeni.isEmpty()) k.Zprava(QStringLiteral("Upozornění: ") + d.Omezeni);
    const bool zasobnik = a.Ma(QStringLiteral("rack"));
    // The mapping needs every hole; a load cut short would map only some of them.
    if (zasobnik) MusiBytCela(d);
    const int n = PocetOtvoru;
    const TAnalyzaOtvoru an = AnalyzujOtvory(n);
    const TCasPrace cas = CasPrace({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, profil);
    // Holes per drill number, in ascending order.
    std::map<int, int> otvoru;
    for (int i = 1; i <= n; ++i)
        ++otvoru[OtvorVrtak[std::size_t(i)]];
    // Sorted: every drill drilled in one run (no drill comes back after another), and no run
    // without its entry in the drill list.
    std::map<int, int> behu;
    for (const TBehVrtaku& b : an.Behy)
        ++behu[b.Vrtak];
    QStringList rozdelene;
    for (const auto& [v, pocet] : behu)
        if (pocet > 1) rozdelene << QStringLiteral("T%1").arg(v);
    const bool setrideno = int(an.Behy.size()) <= int(PocetVrtaku) && rozdelene.isEmpty();
    // Slots beside holes: how many, and how many of the holes are their hits.
    const int drazek = PocetDrazek(OtvorDrazka.data(), n);
    int otvoruDrazek = 0;
    for (int i = 1; i <= n; ++i)
        otvoruDrazek += OtvorDrazka[std::size_t(i)] != 0;
    const QString typ = d.Druh == TDruhVstupu::Mer ? QStringLiteral("mer") : QStringLiteral("excellon");

    if (a.Ma(QStringLiteral("json"))) {
        QString j = QStringLiteral("{\n");
        j += QStringLiteral("  \"file\": %1,\n").arg(Json(QFileInfo(d.Soubor).absoluteFilePath()));
        j += QStringLiteral("  \"format\": %1,\n").arg(Json(typ));
        j += QStringLiteral("  \"format_notice\": %1,\n").arg(JsonNeboNull(d.Poznamka));
        if (d.FormatSouradnic) {
            // Zeros and digits mean something only where a coordinate lacks a decimal point.
            const TExcellonFormat& f = *d.FormatSouradnic;
            j += QStringLiteral("  \"coordinate_format\": {\"units\": %1, \"zeros\": %2, \"digits\": %3, "
                                "\"source\": %4, \"option\": %5},\n")
                     .arg(Json(f.Palce ? QStringLiteral("inch") : QStringLiteral("mm")),
                          d.BezTecky ? Json(f.UvodniNuly ? QStringLiteral("lz") : QStringLiteral("tz"))
                                     : QStringLiteral("null"),
                          d.BezTecky ? Json(QStringLiteral("%1.%2").arg(f.Cele).arg(f.Desetinne))
                                     : QStringLiteral("null"),
                          Json(JsonPuvodu(d.PuvodFormatu)), Json(TextVolbyFormatu(f, d.BezTecky)));
        } else {
            j += QStringLiteral("  \"coordinate_format\": null,\n");
        }
        j += QStringLiteral("  \"diameters_from\": %1,\n")
                 .arg(d.ZNastroju           ? Json(QStringLiteral("excellon"))
                      : d.Prumery.isEmpty() ? QStringLiteral("null")
                                            : Json(QFileInfo(d.Prumery).absoluteFilePath()));
        j += QStringLiteral("  \"diameters_notice\": %1,\n").arg(JsonNeboNull(d.Tabulka.Upozorneni()));
        j += QStringLiteral("  \"tool_numbers_notice\": %1,\n").arg(JsonNeboNull(d.Nastroje));
        j += QStringLiteral("  \"limit_warning\": %1,\n").arg(JsonNeboNull(d.Omezeni));
        j += QStringLiteral("  \"holes\": %1,\n").arg(n);
        j += QStringLiteral("  \"slots\": %1,\n  \"slot_holes\": %2,\n").arg(drazek).arg(otvoruDrazek);
        j += QStringLiteral("  \"drill_list_entries\": %1,\n").arg(PocetVrtaku);
        j += QStringLiteral("  \"drills\": [");
        bool prvni = true;
        for (const auto& [t, pocet] : otvoru) {
            const QString prumer = TextPrumeruVrtaku(d, std::uint8_t(t));
            j += QStringLiteral("%1\n    {\"drill\": %2, \"diameter_mm\": %3, \"holes\": %4}")
                     .arg(prvni ? QString() : QStringLiteral(","))
                     .arg(t)
                     .arg(prumer.isEmpty() ? QStringLiteral("null") : prumer)
                     .arg(pocet);
            prvni = false;
        }
        j += otvoru.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        if (n > 0)
            j += QStringLiteral(
                     "  \"extents_mm\": {\"min_x\": %1, \"min_y\": %2, \"max_x\": %3, \"max_y\": %4, "
                     "\"size_x\": %5, \"size_y\": %6},\n")
                     .arg(TextSetin(an.MinX), TextSetin(an.MinY), TextSetin(an.MaxX), TextSetin(an.MaxY),
                          TextSetin(an.MaxX - an.MinX), TextSetin(an.MaxY - an.MinY));
        else
            j += QStringLiteral("  \"extents_mm\": null,\n");
        j += QStringLiteral("  \"travel_mm\": %1,\n").arg(TextMilimetru(an.Celkem));
        j += QStringLiteral("  \"job_time_s\": %1,\n").arg(Sekundy(cas.Celkem()));
        j += QStringLiteral("  \"runs\": [");
        prvni = true;
        for (std::size_t i = 0; i < an.Behy.size(); ++i) {
            const TBehVrtaku& b = an.Behy[i];
            j += QStringLiteral("%1\n    {\"drill\": %2, \"holes\": %3, \"travel_mm\": %4, \"time_s\": %5}")
                     .arg(prvni ? QString() : QStringLiteral(","))
                     .arg(b.Vrtak)
                     .arg(b.Pocet)
                     .arg(TextMilimetru(b.Pojezd), Sekundy(cas.Behy[i].Celkem()));
            prvni = false;
        }
        j += an.Behy.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        j += QStringLiteral("  \"sorted\": %1")
                 .arg(setrideno ? QStringLiteral("true") : QStringLiteral("false"));
        if (zasobnik)
            j += QStringLiteral(",\n  \"rack\": ") +
                 ZpravaZasobniku(d, a.Hodnota(QStringLiteral("rack")), limity, true);
        k.Vypis(j + QStringLiteral("\n}\n"));
        return kHotovo;
    }

    QString t;
    t += QStringLiteral("Soubor : %1\n").arg(Cesta(QFileInfo(d.Soubor).absoluteFilePath()));
    t += QStringLiteral("Formát : %1\n")
             .arg(d.Druh == TDruhVstupu::Mer ? QStringLiteral("data vrtačky (.mer)")
                                             : QStringLiteral("Excellon"));
    if (d.FormatSouradnic) {
        const TExcellonFormat& f = *d.FormatSouradnic;
        const QString jednotky = f.Palce ? QStringLiteral("palce") : QStringLiteral("milimetry");
        t += QStringLiteral("Formát souřadnic : %1 – %2 (--format %3)\n")
                 .arg(d.BezTecky
                          ? QStringLiteral("%1, %2, %3:%4")
                                .arg(jednotky, f.UvodniNuly ? QStringLiteral("LZ") : QStringLiteral("TZ"))
                                .arg(f.Cele)
                                .arg(f.Desetinne)
                          : jednotky + QStringLiteral(", s desetinnou tečkou"),
                      TextPuvodu(d.PuvodFormatu), TextVolbyFormatu(f, d.BezTecky));
    }
    if (!d.Poznamka.isEmpty())
        for (const QString& r : d.Poznamka.split(QLatin1Char('\n')))
            t += QStringLiteral("  ") + r + QLatin1Char('\n');
    t += QStringLiteral("Průměry vrtáků : %1\n")
             .arg(d.ZNastroju           ? QStringLiteral("z definic nástrojů souboru Excellon")
                  : d.Prumery.isEmpty() ? QStringLiteral("nenačteny")
                                        : Cesta(QFileInfo(d.Prumery).absoluteFilePath()));
    if (!d.Tabulka.Upozorneni().isEmpty())
        for (const QString& r : d.Tabulka.Upozorneni().split(QLatin1Char('\n')))
            t += QStringLiteral("  ") + r + QLatin1Char('\n');
    if (!d.Nastroje.isEmpty()) t += QStringLiteral("Upozornění : %1\n").arg(d.Nastroje);
    t += QStringLiteral("Počet použitých vrtáků : %1\n").arg(PocetVrtaku);
    t += QStringLiteral("Počet otvorů : %1\n").arg(n);
    if (drazek > 0)
        t += QStringLiteral("Počet drážek : %1 (vyvrtány jako %2 otvorů)\n").arg(drazek).arg(otvoruDrazek);
    if (!otvoru.empty()) {
        t += QStringLiteral("\nVrták\tPrůměr\tOtvorů\n");
        for (const auto& [v, pocet] : otvoru) {
            const QString prumer = TextPrumeruVrtaku(d, std::uint8_t(v));
            t += QStringLiteral("T %1\t%2\t%3\n")
                     .arg(v)
                     .arg(prumer.isEmpty() ? QStringLiteral("-") : prumer + QStringLiteral(" mm"))
                     .arg(pocet);
        }
    }
    if (n > 0) {
        t += QLatin1Char('\n');
        t += QStringLiteral("Celková délka pojezdu : %1 mm\n").arg(TextMilimetru(an.Celkem));
        t += QStringLiteral("Odhadovaný čas práce : %1 (%2 s)\n")
                 .arg(TextCasu(cas.Celkem()), Sekundy(cas.Celkem()));
        t += QStringLiteral("Minimální souřadnice X : %1 mm\n").arg(TextSetin(an.MinX));
        t += QStringLiteral("Minimální souřadnice Y : %1 mm\n").arg(TextSetin(an.MinY));
        t += QStringLiteral("Maximální souřadnice X : %1 mm\n").arg(TextSetin(an.MaxX));
        t += QStringLiteral("Maximální souřadnice Y : %1 mm\n").arg(TextSetin(an.MaxY));
        t += QStringLiteral("Maximální rozměr v ose X : %1 mm\n").arg(TextSetin(an.MaxX - an.MinX));
        t += QStringLiteral("Maximální rozměr v ose Y : %1 mm\n").arg(TextSetin(an.MaxY - an.MinY));
        t += QStringLiteral("Maximální rozměr v ose X od nulového bodu : %1 mm\n").arg(TextSetin(an.MaxX));
        t += QStringLiteral("Maximální rozměr v ose Y od nulového bodu : %1 mm\n").arg(TextSetin(an.MaxY));
        t += QStringLiteral("\nVrták\tPočet\tPojezd\tČas\n");
        for (std::size_t i = 0; i < an.Behy.size(); ++i) {
            const TBehVrtaku& b = an.Behy[i];
            t += QStringLiteral("T %1\t%2\t%3 mm\t%4\n")
                     .arg(b.Vrtak)
                     .arg(b.Pocet)
                     .arg(TextMilimetru(b.Pojezd), TextCasu(cas.Behy[i].Celkem()));
        }
        if (int(an.Behy.size()) > int(PocetVrtaku))
            t += QStringLiteral("\nOtvory nejsou setříděny: %1 úseků vrtáků, v seznamu vrtáků %2 položek "
                                "(order --sort).\n")
                     .arg(an.Behy.size())
                     .arg(PocetVrtaku);
        else if (!setrideno)
            t += QStringLiteral("\nOtvory nejsou setříděny: vrtáky %1 se vracejí v dalších úsecích "
                                "(order --sort).\n")
                     .arg(rozdelene.join(QStringLiteral(", ")));
    }
    if (zasobnik) t += ZpravaZasobniku(d, a.Hodnota(QStringLiteral("rack")), limity, false);
    k.Vypis(t);
    return kHotovo;
}

} // namespace cli
