// dirkomat-cli convert: a drill file written in another format.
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
int Convert(TKonzole& k, const TArgumenty& a) {
    if (!a.Ma(QStringLiteral("output")))
        throw TChyba{QStringLiteral("Příkaz convert: chybí volba -o VÝSTUP.")};
    const QString vystup = a.Hodnota(QStringLiteral("output"));
    const TDruhVystupu druh = DruhVystupu(vystup, false);
    TDeska d;
    NactiDesku(d, a);
    OznamNacteni(k, d);
    ZapisVystup(k, d, vystup, druh);
    return kHotovo;
}

} // namespace cli
