// dirkomat-cli rack-log: a drilled job's hits added to the counts of the rack file's bits, once per
// job, as "Zapsat vyvrtanou práci" adds them.
#include "Spolecne.h"

#include "Model.h"
#include "OpotrebeniVrtaku.h"
#include "SouborZasobniku.h"
#include "ZamekSouboru.h"
#include "ZapisDat.h"

#include <QFileInfo>

namespace cli {
int RackLog(TKonzole& k, const TArgumenty& a) {
    if (!a.Ma(QStringLiteral("rack")))
        throw TChyba{QStringLiteral("Příkaz rack-log: chybí volba --rack SOUBOR.")};
    const TLimityVrtaku limity = LimityZVoleb(a);
    const QString soubor = a.Hodnota(QStringLiteral("rack"));
    TDeska d;
    NactiDesku(d, a);
    OznamNacteni(k, d);
    // Only whole jobs: a load cut short would log some of its holes.
    MusiBytCela(d);
    // Read, counted and written under the rack's lock: a job logged meanwhile by another run is in
    // the counts this one adds to.
    const TZamekSouboru zamek(soubor);
    if (!zamek.Chyba().isEmpty()) throw TChyba{zamek.Chyba()};
    TZapsanePrace prace;
    QByteArray puvodni;
    const TZasobnik rack = NactiRack(soubor, &prace, &puvodni);
    const int n = PocetOtvoru;
    // The job as the menu command takes it: a board assigned already as it stands, any other as the
    // assignment would map it.
    const TPlanZasobniku plan = PlanPrace(
        SloupecVrtaku(n), OtvorDrazka.data(), n, [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); },
        rack, TPravidloPrirazeni{}, limity);
    if (!plan.Chyba().isEmpty())
        throw TChyba{QStringLiteral("Vrtáky nelze přiřadit ze zásobníku: ") + plan.Chyba()};
    const std::string identita = IdentitaPrace(plan, rack, OtvorX.data(), OtvorY.data(), SloupecVrtaku(n), n);
    const TZapisPrace zapis = ZapisPraci(plan, identita, rack, prace, a.Ma(QStringLiteral("again")));
    if (!zapis.Chyba.isEmpty())
        throw TChyba{zapis.UzZapsana
                         ? zapis.Chyba + QStringLiteral(" Zásobník %1 se nemění; tutéž desku vyvrtanou "
                                                        "znovu zapíše volba --again.")
                                             .arg(Uvozovky(Cesta(soubor)))
                         : zapis.Chyba};
    // The file rewritten with its comments kept: only the bits' lines and the jobs change. The
    // counts cannot be rebuilt, so the folder is synced too.
    TVolbyZapisu volby;
    volby.SynchronizovatSlozku = true;
    const QString chyba = ZapisSouborBezpecne(
        QFileInfo(soubor).absoluteFilePath(),
        PrepisTextZasobniku(std::string_view(puvodni.constData(), std::size_t(puvodni.size())),
                            zapis.Zasobnik, zapis.Prace),
        volby);
    if (!chyba.isEmpty()) throw TChyba{chyba + QStringLiteral(" Práce nebyla zapsána.")};
    if (const QString v = TextNezapocitanychOtvoru(plan); !v.isEmpty())
        k.Zprava(QStringLiteral("Upozornění: ") + v);
    QString t = QStringLiteral("Zapsáno do zásobníku : %1 (job=%2%3)\n")
                    .arg(Cesta(QFileInfo(soubor).absoluteFilePath()), QString::fromStdString(identita),
                         zapis.UzZapsana ? QStringLiteral(", znovu") : QString());
    t += TextOpotrebeni(limity, RadkyOpotrebeni(plan, rack), plan.Rozdeleni.Upozorneni);
    k.Vypis(t);
    return kHotovo;
}
} // namespace cli
