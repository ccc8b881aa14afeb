// dirkomat-cli pins: pin holes on the axis a board is turned over about.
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
int Pins(TKonzole& k, const TArgumenty& a) {
    TParametryKoliku p;
    const QString osa = a.Hodnota(QStringLiteral("axis"));
    if (!a.Ma(QStringLiteral("axis")) || (osa != QLatin1String("x") && osa != QLatin1String("y")))
        throw TChyba{QStringLiteral("Příkaz pins: zadejte osu převrácení --axis x (svislá přímka X = poloha) "
                                    "nebo --axis y (vodorovná přímka Y = poloha).")};
    p.SvislaOsa = osa == QLatin1String("x");
    p.StredemDesky = !a.Ma(QStringLiteral("at"));
    if (!p.StredemDesky && !MmNaSetiny(a.Hodnota(QStringLiteral("at")), p.Poloha))
        throw TChyba{QStringLiteral("Poloha osy musí být číslo v milimetrech.")};
    if (!a.Ma(QStringLiteral("distance")) ||
        !MmNaSetiny(a.Hodnota(QStringLiteral("distance")), p.Vzdalenost) || p.Vzdalenost < 1)
        throw TChyba{QStringLiteral("Vzdálenost od desky musí být kladné číslo v milimetrech (--distance).")};
    std::int32_t vrtak = 0;
    if (!a.Ma(QStringLiteral("drill")) || !CeleCislo(a.Hodnota(QStringLiteral("drill")), 1, 255, vrtak))
        throw TChyba{QStringLiteral("Číslo vrtáku musí být od 1 do 255 (--drill).")};
    p.Vrtak = std::uint8_t(vrtak);
    TDeska d;
    const TDruhVystupu druh = NactiProUpravu(k, d, a, QStringLiteral("pins"));
    const std::uint8_t vrtakuPred = PocetVrtaku;
    const QString chyba = PridejKoliky(TabulkaOtvoru, PocetOtvoru, PocetVrtaku, p);
    if (!chyba.isEmpty()) throw TChyba{chyba};
    // A new run of the pins' drill gets its entry in the drill list and its row of diameters.
    if (PocetVrtaku > vrtakuPred) {
        d.Seznam.push_back(p.Vrtak);
        d.Tabulka.Radky(d.Seznam);
    }
    ZapisZmenenouDesku(k, d, a.Hodnota(QStringLiteral("output")), druh);
    const auto n = std::size_t(PocetOtvoru);
    k.Vypis(QStringLiteral("Kolíky T%1: X %2 mm, Y %3 mm; X %4 mm, Y %5 mm\n")
                .arg(p.Vrtak)
                .arg(Mm(OtvorX[n - 1]), Mm(-double(OtvorY[n - 1])), Mm(OtvorX[n]), Mm(-double(OtvorY[n]))));
    return kHotovo;
}

} // namespace cli
