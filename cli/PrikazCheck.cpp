// dirkomat-cli check: the overlap check.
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
int Check(TKonzole& k, const TArgumenty& a) {
    if (!a.Ma(QStringLiteral("gap"))) throw TChyba{QStringLiteral("Příkaz check: chybí volba --gap MM.")};
    const QString mezera = a.Hodnota(QStringLiteral("gap"));
    double mm = 0;
    if (!MmVRozsahu(mezera, mm))
        throw TChyba{QStringLiteral("Mezera %1 není číslo v milimetrech (nejvýše ±21474836,47 mm).")
                         .arg(Uvozovky(mezera))};
    TDeska d;
    NactiDesku(d, a);
    OznamNacteni(k, d);
    const int n = PocetOtvoru;
    TDataKontroly data =
        DataKontrolyTabulky(n, mezera, [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); });
    TVysledekKontroly v;
    KontrolaPrekryvu(data, v, [&](int i) { k.Prubeh(QStringLiteral("Probíhá kontrola překryvu"), i, n); });
    k.SmazPrubeh();

    auto text = [](const TPrekryv& p, int s) { return QString::fromStdString(TextPrekryvu(p, s)); };
    if (a.Ma(QStringLiteral("json"))) {
        QString j =
            QStringLiteral("{\n  \"gap_mm\": %1,\n  \"pairs\": [").arg(CisloNaText(5, TextNaCislo(mezera)));
        bool prvni = true;
        for (const TPrekryv& p : v.Prekryvy) {
            QString nedostatek = text(p, 3);
            nedostatek.chop(2); // "mm"
            j += QStringLiteral("%1\n    {\"x1\": %2, \"y1\": %3, \"t1\": %4, \"shortfall_mm\": %5, "
                                "\"x2\": %6, \"y2\": %7, \"t2\": %8}")
                     .arg(prvni ? QString() : QStringLiteral(","), text(p, 0), text(p, 1),
                          QString::number(p.T1), nedostatek, text(p, 4), text(p, 5), QString::number(p.T2));
            prvni = false;
        }
        j += v.Prekryvy.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        j += QStringLiteral("  \"missing_diameters\": %1,\n  \"truncated\": %2\n}\n")
                 .arg(v.ChybiPrumer ? QStringLiteral("true") : QStringLiteral("false"),
                      v.Preruseno || !d.Omezeni.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
        k.Vypis(j);
    } else {
        QString t = QStringLiteral("X\tY\tT\tpřekryv\tX\tY\tT\n");
        for (const TPrekryv& p : v.Prekryvy) {
            for (int s = 0; s < 7; ++s)
                t += text(p, s) + (s < 6 ? QLatin1Char('\t') : QLatin1Char('\n'));
            if (t.size() > 1 << 20) {
                k.Vypis(t);
                t.clear();
            }
        }
        k.Vypis(t);
    }
    if (v.Preruseno)
        k.Zprava(QStringLiteral("Nalezeno více než %1 překryvů. Zobrazeno je prvních %1.").arg(data.Limit));
    k.Zprava(QStringLiteral("Nalezeno překryvů: %1").arg(v.Prekryvy.size()));
    // The holes after the cut were never looked at: a check of part of the board fails.
    if (!d.Omezeni.isEmpty()) k.Zprava(TextKontrolyCastiDesky(d.Omezeni));
    if (v.ChybiPrumer) {
        // Pairs near enough to matter were not examined: the check is incomplete.
        k.Zprava(QStringLiteral("Nejsou definovány průmery vrtáků !!!"));
        return kChyba;
    }
    if (!d.Omezeni.isEmpty()) return kChyba;
    return v.Prekryvy.empty() ? kHotovo : kNalezenyPrekryvy;
}

} // namespace cli
