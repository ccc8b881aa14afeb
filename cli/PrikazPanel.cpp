// dirkomat-cli panel: copies of the board in rows and columns.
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
int Panel(TKonzole& k, const TArgumenty& a) {
    TParametryPanelu p;
    if (!a.Ma(QStringLiteral("rows")) || !a.Ma(QStringLiteral("cols")))
        throw TChyba{QStringLiteral("Příkaz panel: chybí volba --rows nebo --cols.")};
    if (!CeleCislo(a.Hodnota(QStringLiteral("rows")), 1, KapacitaOtvoru, p.Radky) ||
        !CeleCislo(a.Hodnota(QStringLiteral("cols")), 1, KapacitaOtvoru, p.Sloupce))
        throw TChyba{
            QStringLiteral("Počet řad a sloupců musí být celé číslo od 1 do %1.").arg(KapacitaOtvoru)};
    p.Otocit = a.Ma(QStringLiteral("rotate"));
    for (const char* volba : {"step-x", "step-y"})
        if (a.Ma(QLatin1String(volba))) {
            std::int32_t krok = 0;
            if (!MmNaSetiny(a.Hodnota(QLatin1String(volba)), krok))
                throw TChyba{QStringLiteral("Krok musí být číslo v milimetrech.")};
        }
    TDeska d;
    const TDruhVystupu druh = NactiProUpravu(k, d, a, QStringLiteral("panel"));
    VychoziKrokPanelu(TabulkaOtvoru, PocetOtvoru, p.Otocit, p.KrokX, p.KrokY);
    if (a.Ma(QStringLiteral("step-x"))) MmNaSetiny(a.Hodnota(QStringLiteral("step-x")), p.KrokX);
    if (a.Ma(QStringLiteral("step-y"))) MmNaSetiny(a.Hodnota(QStringLiteral("step-y")), p.KrokY);
    const QString chyba = VytvorPanel(TabulkaOtvoru, PocetOtvoru, p);
    if (!chyba.isEmpty()) throw TChyba{chyba};
    ZapisZmenenouDesku(k, d, a.Hodnota(QStringLiteral("output")), druh);
    k.Vypis(QStringLiteral("Panel %1 × %2, krok X %3 mm, Y %4 mm%5\nPočet otvorů : %6\n")
                .arg(p.Radky)
                .arg(p.Sloupce)
                .arg(Mm(p.KrokX), Mm(p.KrokY),
                     p.Otocit ? QStringLiteral(", každá druhá kopie otočena o 90°") : QString())
                .arg(PocetOtvoru));
    return kHotovo;
}

} // namespace cli
