// dirkomat-cli copper: the holes checked against the board's copper layers (Gerber), and a misread
// drill file put back on its pads.
#include "Spolecne.h"

#include "Editace.h"
#include "Gerber.h"
#include "KontrolaMedi.h"
#include "Model.h"
#include "SouborMer.h"
#include "Volby.h"
#include "ZapisPrumeru.h"
#include "ZarovnaniNaMed.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace cli {
namespace {
QString JsonDruhu(TDruhNalezu d) {
    switch (d) {
    case TDruhNalezu::MimoMed:
        return QStringLiteral("no_copper");
    case TDruhNalezu::MaleMezikruzi:
        return QStringLiteral("small_ring");
    case TDruhNalezu::PloskaBezOtvoru:
        return QStringLiteral("pad_without_hole");
    case TDruhNalezu::VRozliteMedi:
        return QStringLiteral("in_pour");
    case TDruhNalezu::Neprokoveny:
        return QStringLiteral("non_plated");
    }
    return {};
}

QString JsonStrany(TStranaVrstvy s) {
    switch (s) {
    case TStranaVrstvy::Horni:
        return QStringLiteral("\"top\"");
    case TStranaVrstvy::Dolni:
        return QStringLiteral("\"bottom\"");
    case TStranaVrstvy::Vnitrni:
        return QStringLiteral("\"inner\"");
    case TStranaVrstvy::Neznama:
        break;
    }
    return QStringLiteral("null");
}

// Joins a further Excellon file to the board as "Připojit Excellon" does: its drills numbered
// beside the loaded ones, its holes each plated or not as that file says.
void PripojSoubor(TKonzole& k, TDeska& d, const QString& soubor) {
    if (!QFileInfo(soubor).isFile())
        throw TChyba{QStringLiteral("Soubor %1 neexistuje.").arg(Uvozovky(Cesta(soubor)))};
    TRozhodnutiFormatu r;
    try {
        r = RozhodniFormatSouboru(soubor);
    } catch (const Exception& e) {
        throw TChyba{
            QStringLiteral("Soubor %1 nelze načíst: %2").arg(Uvozovky(Cesta(soubor)), CeskyText(e.Message))};
    }
    if (r.Puvod == TPuvodFormatu::Odhadnut && !r.Nejistota.isEmpty()) throw NejistyFormat(soubor, r);
    std::array<double, 256> prumery;
    for (int t = 0; t < 256; ++t) {
        double mm = 0;
        prumery[std::size_t(t)] = d.Prumer(std::uint8_t(t), mm) && mm > 0 ? mm : std::nan("");
    }
    const TPripojeniExcellonu plan = PlanPripojeni(r.Data, prumery.data());
    if (!plan.Precislovani.Uspech)
        throw TChyba{QStringLiteral("Soubor %1 nelze připojit: pro jeho vrtáky nezbývají volná čísla.")
                         .arg(Uvozovky(Cesta(soubor)))};
    const int pred = PocetOtvoru;
    const QString omezeni = PripojZExcellonu(
        r.Data, plan, [&d](std::uint8_t vrtak, TColor) { d.Seznam.push_back(vrtak); }, soubor);
    // The new drills' rows, their sizes where the board has none yet, as the diameters dialog gets them.
    d.Tabulka.Radky(d.Seznam);
    std::vector<TRadekPrumeru> radky = d.Tabulka.RadkyTabulky();
    for (const std::uint8_t t : plan.Vrtaky) {
        const double mm = plan.Prumery[t];
        const std::string jmeno = "T " + std::to_string(plan.Precislovani.Novy[t]);
        for (TRadekPrumeru& radek : radky)
            if (radek.Vrtak == jmeno && radek.Mm.empty() && mm > 0) radek.Mm = CisloNaTextUtf8(5, mm);
    }
    d.Tabulka.NahradRadky(std::move(radky));
    QString zprava = QStringLiteral("Připojen soubor Excellon „%1“: %2 otvorů.")
                         .arg(QFileInfo(soubor).fileName())
                         .arg(PocetOtvoru - pred);
    if (!plan.Precislovani.Poznamka.isEmpty())
        zprava += QStringLiteral(" Vrtáky přečíslovány: %1.").arg(plan.Precislovani.Poznamka);
    k.Zprava(zprava);
    if (!r.Data.Poznamka.isEmpty()) k.Zprava(QStringLiteral("Import souboru Excellon: ") + r.Data.Poznamka);
    if (!omezeni.isEmpty() && d.Omezeni.isEmpty()) d.Omezeni = omezeni;
}
} // namespace

int Copper(TKonzole& k, const TArgumenty& a) {
    // The layers: those of --gerber, and the top and bottom copper the user names with --top and
    // --bottom (a file given in both places is read once).
    QStringList soubory = a.Hodnoty(QStringLiteral("gerber"));
    std::vector<std::pair<QString, TStranaVrstvy>> zadane;
    for (const QString& s : a.Hodnoty(QStringLiteral("top")))
        zadane.push_back({s, TStranaVrstvy::Horni});
    for (const QString& s : a.Hodnoty(QStringLiteral("bottom")))
        zadane.push_back({s, TStranaVrstvy::Dolni});
    auto tentyz = [](const QString& x, const QString& y) {
        return QFileInfo(x).absoluteFilePath() == QFileInfo(y).absoluteFilePath();
    };
    for (std::size_t i = 0; i < zadane.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (tentyz(zadane[i].first, zadane[j].first) && zadane[i].second != zadane[j].second)
                throw TChyba{QStringLiteral("Soubor %1 nemůže být horní i spodní vrstvou zároveň.")
                                 .arg(Uvozovky(Cesta(zadane[i].first)))};
        if (std::none_of(soubory.begin(), soubory.end(),
                         [&](const QString& s) { return tentyz(s, zadane[i].first); }))
            soubory << zadane[i].first;
    }
    if (soubory.isEmpty())
        throw TChyba{
            QStringLiteral("Příkaz copper: chybí volba --gerber SOUBOR (nebo --top či --bottom SOUBOR).")};
    double minimum = 0.15;
    if (a.Ma(QStringLiteral("min-ring")) &&
        (!MmVRozsahu(a.Hodnota(QStringLiteral("min-ring")), minimum) || minimum < 0 || minimum > 100))
        throw TChyba{QStringLiteral("Nejmenší mezikruží %1 není číslo v milimetrech od 0 do 100.")
                         .arg(Uvozovky(a.Hodnota(QStringLiteral("min-ring"))))};
    TStranaKontroly strana = TStranaKontroly::Obe;
    if (a.Ma(QStringLiteral("side"))) {
        const QString s = a.Hodnota(QStringLiteral("side"));
        if (s == QLatin1String("top"))
            strana = TStranaKontroly::Horni;
        else if (s == QLatin1String("bottom"))
            strana = TStranaKontroly::Dolni;
        else if (s == QLatin1String("both"))
            strana = TStranaKontroly::Obe;
        else
            throw TChyba{QStringLiteral("Strana %1 není top, bottom ani both.").arg(Uvozovky(s))};
    }
    std::optional<bool> prokovene;
    if (a.Ma(QStringLiteral("plating"))) {
        const QString s = a.Hodnota(QStringLiteral("plating"));
        if (s == QLatin1String("plated"))
            prokovene = true;
        else if (s == QLatin1String("non-plated"))
            prokovene = false;
        else
            throw TChyba{QStringLiteral("Prokovení %1 není plated ani non-plated.").arg(Uvozovky(s))};
    }
    const bool zarovnat = a.Ma(QStringLiteral("align"));
    if (zarovnat && !a.Ma(QStringLiteral("output")))
        throw TChyba{QStringLiteral("Příkaz copper: volba --align potřebuje -o VÝSTUP.")};
    if (!zarovnat && a.Ma(QStringLiteral("output")))
        throw TChyba{QStringLiteral("Příkaz copper: -o VÝSTUP patří k volbě --align.")};

    // The layers first: a broken Gerber file ends the run before the drill data are read.
    std::vector<TGerberVrstva> vrstvy;
    for (const QString& s : soubory) {
        if (!QFileInfo(s).isFile())
            throw TChyba{QStringLiteral("Soubor %1 neexistuje.").arg(Uvozovky(Cesta(s)))};
        try {
            vrstvy.push_back(NactiGerberSoubor(s));
        } catch (const Exception& e) {
            throw TChyba{
                QStringLiteral("Soubor %1 nelze načíst: %2").arg(Uvozovky(Cesta(s)), CeskyText(e.Message))};
        }
        if (!vrstvy.back().Poznamka.isEmpty())
            k.Zprava(
                QStringLiteral("Upozornění (%1): %2").arg(QFileInfo(s).fileName(), vrstvy.back().Poznamka));
    }
    // The side the user gives is the side: said where the file itself says another.
    for (const auto& [soubor, s] : zadane)
        for (std::size_t i = 0; i < vrstvy.size(); ++i) {
            TGerberVrstva& v = vrstvy[i];
            if (!tentyz(soubory[qsizetype(i)], soubor)) continue;
            if (v.Druh == TDruhVrstvy::Med && v.Strana != s && v.Strana != TStranaVrstvy::Neznama)
                k.Zprava(
                    QStringLiteral("Upozornění (%1): vrstva je %2 %3, kontroluje se jako %4, jak říká "
                                   "volba --%5.")
                        .arg(QFileInfo(soubor).fileName(), TextZdrojeDruhu(v.Zdroj), TextDruhuVrstvy(v),
                             s == TStranaVrstvy::Horni ? QStringLiteral("horní") : QStringLiteral("spodní"),
                             s == TStranaVrstvy::Horni ? QStringLiteral("top") : QStringLiteral("bottom")));
            ZadejStranu(v, s);
        }
    // A layer whose side nothing says is never guessed: the user says it.
    const std::vector<int> bezStrany = VrstvyBezStrany(vrstvy);
    if (!bezStrany.empty()) {
        QString text;
        for (int i : bezStrany)
            text +=
                QStringLiteral("Soubor %1: není známo, zda je to horní, nebo spodní měď (neříká to atribut "
                               ".FileFunction, úloha .gbrjob vedle souboru ani jeho jméno).\n")
                    .arg(Uvozovky(Cesta(soubory[i])));
        text += QStringLiteral("Stranu zadejte volbou --top SOUBOR nebo --bottom SOUBOR; soubor, který není "
                               "měď, vynechte.");
        throw TChyba{text};
    }
    const std::vector<int> vybrane = VrstvyKeKontrole(vrstvy, strana);
    if (vybrane.empty())
        throw TChyba{
            QStringLiteral("Žádný ze souborů Gerber není měděná vrstva zvolené strany (podle atributu "
                           ".FileFunction, úlohy .gbrjob, jména souboru nebo volby --top či --bottom).")};
    std::vector<const TGerberVrstva*> kontrolovane;
    for (int i : vybrane)
        kontrolovane.push_back(&vrstvy[std::size_t(i)]);

    TDeska d;
    TDruhVystupu druh = TDruhVystupu::Mer;
    if (zarovnat) {
        druh = NactiProUpravu(k, d, a, QStringLiteral("copper"));
    } else {
        NactiDesku(d, a);
        OznamNacteni(k, d);
    }
    for (const QString& s : a.Hodnoty(QStringLiteral("add")))
        PripojSoubor(k, d, s);
    // The option says it of every hole. Without it, each hole as its drill file says (the table's
    // column, filled by the load as the windows' import fills it).
    const bool plated = prokovene.value_or(true);

    QString text;
    if (zarovnat) {
        const TZarovnani z = NajdiZarovnani(OtvorX.data(), OtvorY.data(), PocetOtvoru, kontrolovane);
        k.Zprava(QStringLiteral("Zarovnání na měď: %1 (na ploškách před %2 %, po %3 %).")
                     .arg(z.Popis, CisloNaText(1, z.PodilPred * 100), CisloNaText(1, z.Podil * 100)));
        if (z.Nalezeno) {
            const QString mimo = PouzijZarovnani(TabulkaOtvoru, PocetOtvoru, z);
            if (!mimo.isEmpty()) throw TChyba{mimo + QStringLiteral(" Výstup nebyl zapsán.")};
        }
        ZapisZmenenouDesku(k, d, a.Hodnota(QStringLiteral("output")), druh);
    }

    const int n = PocetOtvoru;
    TDataKontrolyMedi data = DataKontrolyMediTabulky(
        n, [&d](std::uint8_t v, double& mm) { return d.Prumer(v, mm); }, kontrolovane, minimum, plated);
    if (prokovene) data.Neprokoveny = nullptr;
    TVysledekMedi v;
    KontrolaMedi(data, v, [&](int i) { k.Prubeh(QStringLiteral("Probíhá kontrola proti mědi"), i, n); });
    k.SmazPrubeh();

    auto jmenoVrstvy = [&](int l) { return QFileInfo(soubory[vybrane[std::size_t(l)]]).fileName(); };
    auto souradnice = [](const TNalezMedi& z) {
        return std::pair{CisloNaText(2, z.X / 100.0), CisloNaText(2, -double(z.Y) / 100.0)};
    };
    if (a.Ma(QStringLiteral("json"))) {
        QString j =
            QStringLiteral("{\n  \"min_ring_mm\": %1,\n  \"plated\": %2,\n  \"layers\": [")
                .arg(CisloNaText(3, minimum), v.Prokovene ? QStringLiteral("true") : QStringLiteral("false"));
        for (std::size_t l = 0; l < kontrolovane.size(); ++l)
            j += QStringLiteral("%1\n    {\"file\": %2, \"name\": %3, \"side\": %4}")
                     .arg(l ? QStringLiteral(",") : QString(), Json(soubory[vybrane[l]]),
                          Json(kontrolovane[l]->Jmeno), JsonStrany(kontrolovane[l]->Strana));
        j += QStringLiteral("\n  ],\n  \"holes\": %1,\n  \"on_pads\": %2,\n  \"rows\": [")
                 .arg(n)
                 .arg(v.NaPloskach);
        bool prvni = true;
        for (const TNalezMedi& z : v.Nalezy) {
            const auto [x, y] = souradnice(z);
            const QString m = TextMezikruzi(z.MezikruziMm), mm = TextMezikruzi(z.MezikruziKMediMm);
            j += QStringLiteral(
                     "%1\n    {\"kind\": \"%2\", \"fault\": %3, \"hole\": %4, \"layer\": %5, \"x\": %6, "
                     "\"y\": %7, \"t\": %8, \"ring_mm\": %9, \"copper_ring_mm\": %10}")
                     .arg(prvni ? QString() : QStringLiteral(","), JsonDruhu(z.Druh),
                          JeVada(z.Druh) ? QStringLiteral("true") : QStringLiteral("false"),
                          z.Otvor ? QString::number(z.Otvor) : QStringLiteral("null"),
                          QString::number(z.Vrstva), x, y,
                          z.Otvor ? QString::number(z.T) : QStringLiteral("null"),
                          m.isEmpty() ? QStringLiteral("null") : m, mm.isEmpty() ? QStringLiteral("null") : mm);
            prvni = false;
        }
        j += v.Nalezy.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        j +=
            QStringLiteral("  \"faults\": %1,\n  \"missing_diameters\": %2,\n  \"alignment_suggested\": %3,\n"
                           "  \"truncated\": %4\n}\n")
                .arg(v.Vad)
                .arg(v.ChybiPrumer ? QStringLiteral("true") : QStringLiteral("false"),
                     v.NavrhnoutZarovnani() ? QStringLiteral("true") : QStringLiteral("false"),
                     d.Omezeni.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"));
        k.Vypis(j);
    } else {
        text = QStringLiteral("druh\tvrstva\totvor\tX\tY\tT\tmezikruží\tk mědi\n");
        for (const TNalezMedi& z : v.Nalezy) {
            const auto [x, y] = souradnice(z);
            const QString m = TextMezikruzi(z.MezikruziMm), mm = TextMezikruzi(z.MezikruziKMediMm);
            text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                        .arg(TextDruhuNalezu(z.Druh), jmenoVrstvy(z.Vrstva),
                             z.Otvor ? QString::number(z.Otvor) : QStringLiteral("-"), x, y,
                             z.Otvor ? QString::number(z.T) : QStringLiteral("-"),
                             m.isEmpty() ? QStringLiteral("-") : m + QStringLiteral(" mm"),
                             mm.isEmpty() ? QStringLiteral("-") : mm + QStringLiteral(" mm"));
            if (text.size() > 1 << 20) {
                k.Vypis(text);
                text.clear();
            }
        }
        k.Vypis(text);
    }
    k.Zprava(QStringLiteral("Otvorů: %1, na ploškách: %2 (%3 %), vad: %4")
                 .arg(n)
                 .arg(v.NaPloskach)
                 .arg(CisloNaText(1, v.PodilNaPloskach() * 100))
                 .arg(v.Vad));
    if (v.ChybiPrumer)
        k.Zprava(QStringLiteral("Některé vrtáky nemají průměr: jejich otvory se měří jako body."));
    if (v.Zjednoduseno)
        k.Zprava(QStringLiteral(
            "Některé plošky mají tisíce primitiv: změřeny jsou jen obdélníkem, který je ohraničuje."));
    if (v.NavrhnoutZarovnani() && !zarovnat)
        k.Zprava(QStringLiteral("Většina otvorů míjí plošky: data vrtání jsou nejspíš posunutá nebo špatně "
                                "načtená. Zkuste volbu --align -o VÝSTUP."));
    // The holes after the cut were never looked at: a check of part of the board fails.
    if (!d.Omezeni.isEmpty()) {
        k.Zprava(TextKontrolyCastiDesky(d.Omezeni));
        return kChyba;
    }
    return v.Vad > 0 ? kNalezenyPrekryvy : kHotovo;
}
} // namespace cli
