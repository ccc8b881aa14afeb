// dirkomat-cli fit: the board fitted onto measured reference holes.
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
// "X,Y=MX,MY": where the data have the reference hole and where the machine measured it, mm.
bool RozeberReferenci(const QString& text, double& x, double& y, double& mx, double& my) {
    const QStringList strany = text.split(QLatin1Char('='));
    if (strany.size() != 2) return false;
    const QStringList data = strany[0].split(QLatin1Char(',')), mereni = strany[1].split(QLatin1Char(','));
    if (data.size() != 2 || mereni.size() != 2) return false;
    // Each a coordinate the table can hold: "1e400" is refused, never read as 0.
    return MmVRozsahu(data[0].trimmed(), x) && MmVRozsahu(data[1].trimmed(), y) &&
           MmVRozsahu(mereni[0].trimmed(), mx) && MmVRozsahu(mereni[1].trimmed(), my);
}

int Fit(TKonzole& k, const TArgumenty& a) {
    struct TRef {
        double x, y, mx, my;
    };
    std::vector<TRef> reference;
    for (const QString& r : a.Hodnoty(QStringLiteral("ref"))) {
        TRef ref{};
        if (!RozeberReferenci(r, ref.x, ref.y, ref.mx, ref.my))
            throw TChyba{QStringLiteral("Referenční otvor %1 nemá tvar X,Y=MX,MY (milimetry s desetinnou "
                                        "tečkou).")
                             .arg(Uvozovky(r))};
        reference.push_back(ref);
    }
    // As many as the dialog has rows for: two or three, and a fourth to check the fit.
    if (reference.size() < 2 || reference.size() > 4)
        throw TChyba{QStringLiteral("Příkaz fit: zadejte dva až čtyři referenční otvory (--ref).")};
    double tolerance = LicovaniMaxZbytek / 100;
    if (a.Ma(QStringLiteral("tolerance")) &&
        (!MmVRozsahu(a.Hodnota(QStringLiteral("tolerance")), tolerance) || !(tolerance >= 0)))
        throw TChyba{QStringLiteral("Tolerance %1 není nezáporné číslo v milimetrech.")
                         .arg(Uvozovky(a.Hodnota(QStringLiteral("tolerance"))))};
    TDeska d;
    const TDruhVystupu druh = NactiProUpravu(k, d, a, QStringLiteral("fit"));
    std::vector<TReferencniOtvor> otvory;
    QString t;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const TRef& r = reference[i];
        const auto j = std::size_t(NejblizsiOtvor(TabulkaOtvoru, PocetOtvoru, r.x * 100, r.y * 100));
        otvory.push_back({double(OtvorX[j]), -double(OtvorY[j]), r.mx * 100, r.my * 100});
        t += QStringLiteral("Referenční otvor %1: č. %2, X %3 mm, Y %4 mm, naměřeno X %5 mm, Y %6 mm\n")
                 .arg(i + 1)
                 .arg(j)
                 .arg(Mm(OtvorX[j]), Mm(-double(OtvorY[j])), CisloNaText(3, r.mx), CisloNaText(3, r.my));
    }
    const TLicovani v = SpocitejLicovani(otvory, tolerance * 100);
    if (!v.Chyba.isEmpty()) throw TChyba{v.Chyba};
    t += TextLicovani(v);
    k.Vypis(t + QLatin1Char('\n'));
    // Where the dialog asks "Přesto lícovat?", a script gets no output: the data or the
    // measurements need a look first.
    if (!v.Varovani.isEmpty())
        throw TChyba{QStringLiteral("Pozor: ") + v.Varovani.join(QStringLiteral("\nPozor: ")) +
                     QStringLiteral("\nLícování nebylo provedeno, výstup nebyl zapsán.")};
    const QString mimo = KontrolaRozsahuLicovani(TabulkaOtvoru, PocetOtvoru, v.T);
    if (!mimo.isEmpty()) throw TChyba{mimo + QStringLiteral(" Výstup nebyl zapsán.")};
    PouzijLicovani(TabulkaOtvoru, PocetOtvoru, v.T);
    ZapisZmenenouDesku(k, d, a.Hodnota(QStringLiteral("output")), druh);
    return kHotovo;
}

} // namespace cli
