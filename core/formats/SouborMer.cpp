#include "SouborMer.h"

#include "Drazky.h"
#include "Excellon.h"
#include "Model.h"
#include "Reader.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {
// "M30", the end of the program that every save writes last: it ends the head too, so that a
// board without holes keeps one and does not gain another with every save.
bool KonecProgramu(std::string_view radek) {
    const auto a = radek.find_first_not_of(" \t");
    const auto b = radek.find_last_not_of(" \t");
    return a != std::string_view::npos && radek.substr(a, b - a + 1) == "M30";
}
} // namespace

QString NactiOtvoryMer(const QString& path, const TNovyVrtak& novyVrtak, std::vector<std::int32_t>* prevedene,
                       TChybnyRadek* chybnyRadek) {
    if (prevedene) prevedene->clear();
    // The tool number of a line as written: noted when the machine's byte cannot hold it.
    std::int32_t nastroj = -1;
    // Lines read so far: the last one is the one being taken apart.
    std::int64_t radku = 0;
    auto rozeber = [&](std::string_view r, std::int32_t& x, std::int32_t& y, std::uint8_t& t) {
        nastroj = -1;
        bool otvor = false;
        try {
            otvor = RozeberRadek(r, x, y, t, prevedene ? &nastroj : nullptr);
        } catch (const EConvertError&) {
            if (chybnyRadek) *chybnyRadek = {radku, std::string(r)};
            throw;
        }
        if (nastroj > 255 && std::find(prevedene->begin(), prevedene->end(), nastroj) == prevedene->end())
            prevedene->push_back(nastroj);
        return otvor;
    };
    TLineReader soubor(path);
    TPlneniTabulky tabulka(novyVrtak);
    TvarSouboru = {};
    std::string& hlavicka = TvarSouboru.Hlavicka;
    std::string_view konecRadku; // the file's first line end, once one is seen
    int radkuHlavicky = 0;       // lines before the first statement so far
    bool vHlavicce = true;
    std::string_view radek;
    std::int32_t x, y;
    std::uint8_t t;
    // Line by line with the head and the line end in view, until both are known.
    for (;;) {
        const bool dalsi = soubor.ReadLine(radek);
        const std::string_view konec = soubor.PreviousLineEnd();
        if (vHlavicce && radkuHlavicky > 0) hlavicka += konec;
        if (konecRadku.empty() && !konec.empty()) TvarSouboru.KonecRadku = konecRadku = konec;
        if (!dalsi) return tabulka.Omezeni;
        ++radku;
        if (vHlavicce && radek.find_first_of("XYT") == std::string_view::npos && !KonecProgramu(radek)) {
            hlavicka += radek;
            ++radkuHlavicky;
            continue;
        }
        vHlavicce = false;
        if (rozeber(radek, x, y, t) && !tabulka.Pridej(x, y, t)) return tabulka.Omezeni;
        if (!konecRadku.empty()) break;
    }
    // The usual hole line straight from the reader's buffer, any other through the line parser.
    for (std::int32_t cx, cy;;) {
        if (soubor.ReadPlainHole(cx, cy)) {
            ++radku;
            try {
                PrevezmiOtvor(cx, cy, x, y, t);
            } catch (const EConvertError&) {
                if (chybnyRadek) *chybnyRadek = {radku, std::string(soubor.PlainHoleLine())};
                throw;
            }
        } else {
            if (!soubor.ReadLine(radek)) break;
            ++radku;
            if (!rozeber(radek, x, y, t)) continue;
        }
        if (!tabulka.Pridej(x, y, t)) break;
    }
    return tabulka.Omezeni;
}

QString TextPrevedenychNastroju(const std::vector<std::int32_t>& prevedene) {
    if (prevedene.empty()) return {};
    QStringList casti;
    for (const std::int32_t t : prevedene)
        casti << QStringLiteral("nástroj T%1 uložen jako T%2").arg(t).arg(t & 0xff);
    return QStringLiteral("Čísla nástrojů nad 255 vrtačka nezná: ") + casti.join(QStringLiteral(", ")) +
           QStringLiteral(".");
}

QString TextChybnehoRadku(const TChybnyRadek& radek) {
    std::string ukazka;
    for (char c : radek.Text) {
        if (ukazka.size() >= 60) {
            ukazka += "...";
            break;
        }
        ukazka += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    while (!ukazka.empty() && ukazka.back() == ' ')
        ukazka.pop_back();
    return QStringLiteral("řádek %1 „%2“")
        .arg(radek.Cislo)
        .arg(QString::fromLatin1(ukazka.data(), qsizetype(ukazka.size())));
}

QString TextKontrolyCastiDesky(const QString& omezeni) {
    return omezeni + QStringLiteral(" Zkontrolována je jen tato načtená část desky, ne celá deska.");
}

void NulujModelPredNactenim() {
    PosledniX = PosledniY = PosledniT = 0;
    MinX = MinY = MaxX = MaxY = 0;
    PocetOtvoru = 0;
    PocetVrtaku = 0;
    SouborUlozeni.clear();
    DataZeSouboru = false;
    NeuplnySoubor.clear();
    OmezeniNacteni.clear();
    TvarSouboru = {};
}

void PridejOkraj() {
    MinX = Saturate32(std::int64_t(MinX) - 3000);
    MinY = Saturate32(std::int64_t(MinY) - 3000);
    MaxX = Saturate32(std::int64_t(MaxX) + 3000);
    MaxY = Saturate32(std::int64_t(MaxY) + 3000);
}

QString NaplnZExcellonu(const TExcellonData& data, const TNovyVrtak& novyVrtak, const QString& jmenoSouboru) {
    TPlneniTabulky tabulka(novyVrtak);
    const std::array<bool, 256> neprokovene = NeprokoveneVrtaky(data, jmenoSouboru);
    // Slots of an added file go on after the numbers of the loaded ones.
    const std::int32_t posun = NejvyssiDrazka(OtvorDrazka.data(), std::clamp(PocetOtvoru, 0, KapacitaOtvoru));
    for (std::size_t i = 0; i < data.X.size(); ++i) {
        const std::int32_t d = i < data.Drazka.size() ? data.Drazka[i] : 0;
        if (!tabulka.Pridej(data.X[i], data.Y[i], data.T[i],
                            d < 0   ? d - posun
                            : d > 0 ? d + posun
                                    : 0,
                            neprokovene[data.T[i]]))
            break;
    }
    return tabulka.Omezeni;
}

TPripojeniExcellonu PlanPripojeni(const TExcellonData& data, const double* prumery) {
    TPripojeniExcellonu r;
    const int pred = std::clamp(PocetOtvoru, 0, KapacitaOtvoru);
    bool obsazene[256] = {};
    for (int i = 1; i <= pred; ++i)
        obsazene[OtvorVrtak[std::size_t(i)]] = true;
    r.Prumery.fill(std::nan(""));
    for (const TExcellonNastroj& n : data.Nastroje)
        r.Prumery[std::size_t(n.Cislo % 256)] = n.PrumerMm;
    bool videno[256] = {};
    for (const std::uint8_t t : data.T)
        if (!videno[t]) {
            videno[t] = true;
            r.Vrtaky.push_back(t);
        }
    r.Precislovani = PreciselujVrtaky(prumery, obsazene, r.Vrtaky, r.Prumery.data());
    return r;
}

QString PripojZExcellonu(const TExcellonData& data, const TPripojeniExcellonu& plan,
                         const TNovyVrtak& novyVrtak, const QString& jmenoSouboru) {
    const int pred = std::clamp(PocetOtvoru, 0, KapacitaOtvoru);
    const std::array<bool, 256> neprokovene = NeprokoveneVrtaky(data, jmenoSouboru);
    const std::int32_t posun = NejvyssiDrazka(OtvorDrazka.data(), pred);
    TPlneniTabulky tabulka(novyVrtak);
    if (pred > 0) {
        const auto posledni = std::size_t(pred);
        tabulka.Navaz(OtvorVrtak[posledni], {OtvorBarva[posledni], OtvorBarvaVyberu[posledni]});
    }
    for (std::size_t i = 0; i < data.X.size(); ++i) {
        const std::int32_t d = i < data.Drazka.size() ? data.Drazka[i] : 0;
        if (!tabulka.Pridej(data.X[i], data.Y[i], plan.Precislovani.Novy[data.T[i]],
                            d < 0   ? d - posun
                            : d > 0 ? d + posun
                                    : 0,
                            neprokovene[data.T[i]]))
            break;
    }
    MinX = MinY = MaxX = MaxY = 0;
    for (int i = 1; i <= PocetOtvoru; ++i) {
        const auto k = std::size_t(i);
        MinX = std::min(MinX, OtvorX[k]);
        MaxX = std::max(MaxX, OtvorX[k]);
        MinY = std::min(MinY, OtvorY[k]);
        MaxY = std::max(MaxY, OtvorY[k]);
    }
    PridejOkraj();
    return tabulka.Omezeni;
}
