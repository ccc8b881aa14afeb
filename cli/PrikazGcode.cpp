// dirkomat-cli gcode: the holes as a G-code program for GRBL, LinuxCNC, Marlin or Mach3, in the
// table's order after the rack's mapping and the orderings the options ask for, as
// "Soubor > Exportovat G-kód…" writes them; one file, or one per tool.
#include "Spolecne.h"

#include "CasGkodu.h"
#include "Model.h"
#include "NejkratsiPojezd.h"
#include "ProfilGkodu.h"
#include "Reader.h"
#include "ZapisGkodu.h"
#include "ZkraceniPojezdu.h"

#include <QFileInfo>

namespace cli {
namespace {
// The G-code profile of --gcode-profile (or the defaults), with the post of --post and the files
// of --per-tool over it; a profile the post cannot take stops the command before any file is read.
TProfilGkodu ProfilGkoduZVoleb(const TArgumenty& a) {
    TProfilGkodu p;
    if (a.Ma(QStringLiteral("gcode-profile"))) {
        QString chyba;
        if (!NactiProfilGkoduZeSouboru(a.Hodnota(QStringLiteral("gcode-profile")), p, chyba))
            throw TChyba{chyba};
    }
    if (a.Ma(QStringLiteral("post"))) {
        const QString text = a.Hodnota(QStringLiteral("post"));
        const auto post = PostprocesorZKlice(text);
        if (!post)
            throw TChyba{
                QStringLiteral("Volba --post: %1 není postprocesor; použijte grbl, linuxcnc, marlin, "
                               "nebo mach3.")
                    .arg(Uvozovky(text))};
        p.Post = *post;
    }
    if (a.Ma(QStringLiteral("per-tool"))) p.PoNastrojich = true;
    if (const auto ch = ChybaProfiluGkodu(p))
        throw TChyba{QStringLiteral("Profil G-kódu pro postprocesor %1: %2")
                         .arg(NazevPostprocesoru(p.Post), ch->Zprava)};
    return p;
}

// G-code is never written over a file the command reads: the board, its diameters, the rack or a
// profile would be lost behind a success.
void NeprepisujVstupy(const QStringList& vystupy, const TDeska& d, const TArgumenty& a) {
    std::vector<std::pair<QString, QString>> vstupy = {{d.Soubor, QStringLiteral("vstupní desku")}};
    if (!d.Prumery.isEmpty()) vstupy.push_back({d.Prumery, QStringLiteral("průměry vrtáků")});
    if (d.Druh == TDruhVstupu::Mer)
        vstupy.push_back({DoprovodnySoubor(d.Soubor), QStringLiteral("průměry vrtáků desky")});
    const std::pair<const char*, QString> volby[] = {{"rack", QStringLiteral("zásobník vrtáků")},
                                                     {"gcode-profile", QStringLiteral("profil G-kódu")},
                                                     {"profile", QStringLiteral("profil vrtačky")}};
    for (const auto& [volba, co] : volby)
        if (a.Ma(QLatin1String(volba))) vstupy.push_back({a.Hodnota(QLatin1String(volba)), co});
    if (const QString chyba = VystupJeVstupem(vystupy, vstupy); !chyba.isEmpty()) throw TChyba{chyba};
}
} // namespace

int Gcode(TKonzole& k, const TArgumenty& a) {
    if (!a.Ma(QStringLiteral("output"))) throw TChyba{QStringLiteral("Příkaz gcode: chybí volba -o VÝSTUP.")};
    const QString vystup = QFileInfo(a.Hodnota(QStringLiteral("output"))).absoluteFilePath();
    const TProfilGkodu gkod = ProfilGkoduZVoleb(a);
    const TProfilStroje stroj = ProfilZVoleb(a);
    const TLimityVrtaku limity = LimityZVoleb(a);
    TDeska d;
    NactiDesku(d, a);
    OznamNacteni(k, d);
    MusiBytCela(d);
    const int n = PocetOtvoru;
    // In the order of "order": the rack's mapping with the split of a run at a worn bit's limit
    // (the machine stops there for a fresh bit), the nearest neighbour, the shortening.
    QString opotrebeni;
    if (a.Ma(QStringLiteral("rack"))) {
        const TZasobnik rack = NactiRack(a.Hodnota(QStringLiteral("rack")));
        const TPlanZasobniku plan = PlanZeZasobniku(d, rack, limity);
        opotrebeni = TextOpotrebeni(limity, RadkyOpotrebeni(plan, rack), plan.Rozdeleni.Upozorneni);
        PouzijNaDesku(d, plan, rack);
        if (plan.Prirazeni.Oznacenych() > 0)
            k.Zprava(
                QStringLiteral("Upozornění: vrtáků bez vrtáku v zásobníku: %1 (ponechávají si svá čísla).")
                    .arg(plan.Prirazeni.Oznacenych()));
    }
    if (a.Ma(QStringLiteral("nearest"))) SeradPojezdemSPrubehem(k, n);
    if (a.Ma(QStringLiteral("shorten"))) ZkratPojezdSPrubehem(k, n, stroj);
    k.SmazPrubeh();

    const TGkod g = TextGkodu(
        OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n,
        [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); }, gkod, gkod.PoNastrojich);
    const QStringList soubory = SouboryGkodu(vystup, g, gkod.Post);
    NeprepisujVstupy(soubory, d, a);
    const QString chyba = ZapisSouboryGkodu(soubory, g);
    if (!chyba.isEmpty()) throw TChyba{chyba};
    if (!g.BezPrumeru.empty()) k.Zprava(QStringLiteral("Upozornění: ") + TextBezPrumeruGkodu(g.BezPrumeru));

    const TCasPrace cas = CasPraceGkodu({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, stroj, gkod);
    QString text = QStringLiteral("Postprocesor : %1\n").arg(NazevPostprocesoru(gkod.Post));
    for (std::size_t i = 0; i < g.Soubory.size(); ++i)
        text += QStringLiteral("Zapsáno : %1 (%2 otvorů, %3 výměn nástroje)\n")
                    .arg(Cesta(soubory[qsizetype(i)]))
                    .arg(g.Soubory[i].Otvoru)
                    .arg(g.Soubory[i].Vymen);
    text += QStringLiteral("Otvorů : %1\nVýměn nástroje : %2\nOdhadovaný čas práce (G-kód) : %3 (%4 s)\n")
                .arg(n)
                .arg(cas.Behy.size())
                .arg(TextCasu(cas.Celkem()), Sekundy(cas.Celkem()));
    k.Vypis(text + opotrebeni);
    return kHotovo;
}

} // namespace cli
