#include "PrirazeniVrtaku.h"

#include "Editace.h"
#include "MazaniVrtaku.h"
#include "Model.h"
#include "TrideniOtvoru.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace {
// Diameters are compared in whole nanometres: a tolerance edge written in decimals (0.80 against
// 0.75 + 0.05) then holds exactly, which binary fractions would miss by one unit in the last place.
constexpr double NmNaMm = 1e6;
constexpr double MaxPrumerMm = 1e6; // beyond any drill; keeps the nanometres well inside 64 bits

bool Platny(double mm) {
    return std::isfinite(mm) && mm > 0 && mm <= MaxPrumerMm;
}
std::int64_t Nm(double mm) {
    return std::llround(mm * NmNaMm);
}

QString PrumerText(double mm) {
    return QString::fromStdString(PrumerBituText(mm));
}
} // namespace

QString KontrolaPravidla(const TPravidloPrirazeni& p) {
    if (!std::isfinite(p.PridavekMm) || std::abs(p.PridavekMm) > MaxPrumerBituMm)
        return QStringLiteral("Přídavek na pokovení musí být číslo v milimetrech.");
    if (!std::isfinite(p.ToleranceMinusMm) || p.ToleranceMinusMm < 0 || p.ToleranceMinusMm > MaxPrumerBituMm)
        return QStringLiteral("Tolerance dolů musí být nezáporné číslo v milimetrech.");
    if (!std::isfinite(p.TolerancePlusMm) || p.TolerancePlusMm < 0 || p.TolerancePlusMm > MaxPrumerBituMm)
        return QStringLiteral("Tolerance nahoru musí být nezáporné číslo v milimetrech.");
    return {};
}

int BitProPrumer(double prumerMm, const TZasobnik& zasobnik, const TPravidloPrirazeni& p) {
    if (!Platny(prumerMm) || !KontrolaPravidla(p).isEmpty()) return -1;
    const std::int64_t cil = Nm(prumerMm) + Nm(p.PridavekMm);
    const std::int64_t dolu = Nm(p.ToleranceMinusMm), nahoru = Nm(p.TolerancePlusMm);
    int nejlepsi = -1;
    std::int64_t nejlepsiNm = 0, nejlepsiVzdalenost = 0;
    for (std::size_t k = 0; k < zasobnik.size(); ++k) {
        if (!Platny(zasobnik[k].PrumerMm)) continue;
        const std::int64_t b = Nm(zasobnik[k].PrumerMm);
        const std::int64_t rozdil = b - cil;
        if (rozdil < -dolu || rozdil > nahoru) continue;
        const std::int64_t vzdalenost = rozdil < 0 ? -rozdil : rozdil;
        // Nearer wins; equally near, the larger bit; the same diameter, the first listed.
        if (nejlepsi < 0 || vzdalenost < nejlepsiVzdalenost ||
            (vzdalenost == nejlepsiVzdalenost && b > nejlepsiNm)) {
            nejlepsi = int(k);
            nejlepsiNm = b;
            nejlepsiVzdalenost = vzdalenost;
        }
    }
    return nejlepsi;
}

std::vector<TVrtakDesky> VrtakyDesky(std::span<const std::uint8_t> vrtaky, int n,
                                     const std::function<bool(std::uint8_t, double&)>& prumer) {
    n = std::clamp(n, 0, int(vrtaky.size()) - 1);
    std::array<int, 256> pocty{};
    for (int i = 1; i <= n; ++i)
        ++pocty[vrtaky[std::size_t(i)]];
    std::vector<TVrtakDesky> out;
    for (int v = 0; v < 256; ++v) {
        if (pocty[std::size_t(v)] == 0) continue;
        TVrtakDesky d;
        d.Vrtak = std::uint8_t(v);
        d.Otvoru = pocty[std::size_t(v)];
        double mm = 0;
        if (prumer && prumer(d.Vrtak, mm) && Platny(mm)) {
            d.MaPrumer = true;
            d.PrumerMm = mm;
        }
        out.push_back(d);
    }
    return out;
}

int TPrirazeni::Oznacenych() const {
    return int(
        std::count_if(Vrtaky.begin(), Vrtaky.end(), [](const TPrirazenyVrtak& v) { return v.Oznacen(); }));
}

int TPrirazeni::BitNovehoVrtaku(std::uint8_t novy) const {
    for (const TPrirazenyVrtak& v : Vrtaky)
        if (v.NovyVrtak == novy && v.Bit >= 0) return v.Bit;
    for (const auto& [cislo, bit] : DalsiCisla)
        if (cislo == novy) return bit;
    return -1;
}

TPrirazeni PriradVrtaky(const std::vector<TVrtakDesky>& vrtaky, const TZasobnik& zasobnik,
                        const TPravidloPrirazeni& pravidlo) {
    TPrirazeni p;
    for (int v = 0; v < 256; ++v)
        p.NoveCislo[std::size_t(v)] = std::uint8_t(v);
    std::array<bool, 256> ponechane{}; // numbers the flagged drills keep
    std::vector<bool> pouzity(zasobnik.size(), false);
    for (const TVrtakDesky& d : vrtaky) {
        TPrirazenyVrtak a;
        a.Vrtak = d.Vrtak;
        a.MaPrumer = d.MaPrumer && Platny(d.PrumerMm);
        a.PrumerMm = a.MaPrumer ? d.PrumerMm : 0;
        a.Otvoru = d.Otvoru;
        a.Bit = a.MaPrumer ? BitProPrumer(d.PrumerMm, zasobnik, pravidlo) : -1;
        if (a.Bit >= 0) {
            pouzity[std::size_t(a.Bit)] = true;
            a.RozdilMm =
                double(Nm(zasobnik[std::size_t(a.Bit)].PrumerMm) - Nm(a.PrumerMm) - Nm(pravidlo.PridavekMm)) /
                NmNaMm;
        } else {
            a.NovyVrtak = a.Vrtak;
            ponechane[a.Vrtak] = true;
        }
        p.Vrtaky.push_back(a);
    }
    if (!KontrolaPravidla(pravidlo).isEmpty()) p.Chyba = KontrolaPravidla(pravidlo);

    // Numbers of the bits used: their slots first, then the bits without one in ascending size.
    std::array<bool, 256> obsazene = ponechane;
    for (const TBitZasobniku& b : zasobnik)
        if (b.Pozice >= 1 && b.Pozice <= MaxPoziceZasobniku) obsazene[std::size_t(b.Pozice)] = true;
    std::vector<int> cisloBitu(zasobnik.size(), -1);
    std::vector<int> bezPozice;
    for (std::size_t k = 0; k < zasobnik.size(); ++k) {
        if (!pouzity[k]) continue;
        const int slot = zasobnik[k].Pozice;
        if (slot >= 1 && slot <= MaxPoziceZasobniku) {
            if (ponechane[std::size_t(slot)] && p.Chyba.isEmpty())
                p.Chyba =
                    QStringLiteral("Vrtáku T %1 nepatří žádný vrták zásobníku, a tak si ponechává své "
                                   "číslo, na pozici %1 zásobníku je ale vrták %2 mm. Otvory obou vrtáků "
                                   "by se spojily; upravte zásobník nebo průměr vrtáku T %1.")
                        .arg(slot)
                        .arg(PrumerText(zasobnik[k].PrumerMm));
            cisloBitu[k] = slot;
        } else {
            bezPozice.push_back(int(k));
        }
    }
    std::stable_sort(bezPozice.begin(), bezPozice.end(), [&](int a, int b) {
        return Nm(zasobnik[std::size_t(a)].PrumerMm) < Nm(zasobnik[std::size_t(b)].PrumerMm);
    });
    int dalsi = 1;
    for (int k : bezPozice) {
        while (dalsi <= 255 && obsazene[std::size_t(dalsi)])
            ++dalsi;
        if (dalsi > 255) {
            if (p.Chyba.isEmpty())
                p.Chyba =
                    QStringLiteral("Pro vrták %1 mm, který v zásobníku nemá pozici, nezbývá volné číslo "
                                   "nástroje.")
                        .arg(PrumerText(zasobnik[std::size_t(k)].PrumerMm));
            cisloBitu[std::size_t(k)] = 0;
            continue;
        }
        obsazene[std::size_t(dalsi)] = true;
        cisloBitu[std::size_t(k)] = dalsi++;
    }
    for (TPrirazenyVrtak& a : p.Vrtaky)
        if (a.Bit >= 0) {
            a.NovyVrtak = std::uint8_t(cisloBitu[std::size_t(a.Bit)]);
            p.NoveCislo[a.Vrtak] = a.NovyVrtak;
        }

    // The runs' order: by the size the tool drills, bits before flagged drills of the same size.
    struct TKlic {
        std::int64_t velikost;
        int trida; // 0 a bit, 1 a flagged drill with a diameter, 2 one without
        std::uint8_t cislo;
    };
    std::vector<TKlic> klice;
    std::array<bool, 256> videno{};
    for (const TPrirazenyVrtak& a : p.Vrtaky) {
        if (videno[a.NovyVrtak]) continue;
        videno[a.NovyVrtak] = true;
        if (a.Bit >= 0)
            klice.push_back({Nm(zasobnik[std::size_t(a.Bit)].PrumerMm), 0, a.NovyVrtak});
        else if (a.MaPrumer)
            klice.push_back({Nm(a.PrumerMm) + Nm(pravidlo.PridavekMm), 1, a.NovyVrtak});
        else
            klice.push_back({INT64_MAX, 2, a.NovyVrtak});
    }
    std::sort(klice.begin(), klice.end(), [](const TKlic& a, const TKlic& b) {
        return std::tie(a.velikost, a.trida, a.cislo) < std::tie(b.velikost, b.trida, b.cislo);
    });
    for (const TKlic& k : klice)
        p.PoradiVrtaku.push_back(k.cislo);
    if (int(p.PoradiVrtaku.size()) > MaxVrtaku && p.Chyba.isEmpty())
        p.Chyba = QStringLiteral("Po přiřazení by otvory používaly %1 různých vrtáků a seznam vrtáků jich "
                                 "více než %2 nepojme.")
                      .arg(p.PoradiVrtaku.size())
                      .arg(MaxVrtaku);
    return p;
}

namespace {
// The rank of every new drill number in the run order; numbers outside it after all, by number.
std::array<int, 256> Poradi(const TPrirazeni& p) {
    std::array<int, 256> rank;
    rank.fill(-1);
    int r = 0;
    for (std::uint8_t v : p.PoradiVrtaku)
        if (rank[v] < 0) rank[v] = r++;
    for (int v = 0; v < 256; ++v)
        if (rank[std::size_t(v)] < 0) rank[std::size_t(v)] = r++;
    return rank;
}
} // namespace

std::vector<int> PoradiPoPrirazeni(const TPrirazeni& p, std::span<const std::uint8_t> vrtaky, int n) {
    n = std::clamp(n, 0, int(vrtaky.size()) - 1);
    const std::array<int, 256> rank = Poradi(p);
    std::array<int, 257> zacatek{};
    for (int i = 1; i <= n; ++i)
        ++zacatek[std::size_t(rank[p.NoveCislo[vrtaky[std::size_t(i)]]]) + 1];
    for (std::size_t r = 1; r < zacatek.size(); ++r)
        zacatek[r] += zacatek[r - 1];
    std::vector<int> out(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        const int r = rank[p.NoveCislo[vrtaky[std::size_t(i)]]];
        out[std::size_t(++zacatek[std::size_t(r)])] = i;
    }
    return out;
}

std::vector<int> PoradiPoPrirazeniDoslovne(const TPrirazeni& p, std::span<const std::uint8_t> vrtaky, int n) {
    n = std::clamp(n, 0, int(vrtaky.size()) - 1);
    std::vector<std::uint8_t> skupiny = p.PoradiVrtaku;
    for (int v = 0; v < 256; ++v)
        if (std::find(skupiny.begin(), skupiny.end(), std::uint8_t(v)) == skupiny.end())
            skupiny.push_back(std::uint8_t(v));
    std::vector<int> out{0};
    for (std::uint8_t skupina : skupiny)
        for (int i = 1; i <= n; ++i)
            if (p.NoveCislo[vrtaky[std::size_t(i)]] == skupina) out.push_back(i);
    return out;
}

int PocetVymenNastroje(std::span<const std::uint8_t> vrtaky, int n) {
    n = std::clamp(n, 0, int(vrtaky.size()) - 1);
    int behu = 0;
    for (int i = 1; i <= n; ++i)
        if (i == 1 || vrtaky[std::size_t(i)] != vrtaky[std::size_t(i) - 1]) ++behu;
    return behu;
}

std::vector<TPolozkaVrtaku> PouzijPrirazeni(const TPrirazeni& p, int n) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    const std::span<const std::uint8_t> sloupec(OtvorVrtak.data(), std::size_t(n) + 1);
    const std::vector<int> poradi = PoradiPoPrirazeni(p, sloupec, n);
    for (int i = 1; i <= n; ++i)
        OtvorVrtak[std::size_t(i)] = p.NoveCislo[OtvorVrtak[std::size_t(i)]];
    PreskupOtvory(poradi);
    return SeznamPodleBehu(n);
}

std::vector<TPolozkaVrtaku> SeznamPodleBehu(int n) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    // One entry per run, the palette in turn, as reading the result from a file gives them.
    std::vector<TPolozkaVrtaku> seznam;
    for (int i = 1; i <= n; ++i) {
        const auto r = std::size_t(i);
        if (i == 1 || OtvorVrtak[r] != OtvorVrtak[r - 1])
            seznam.push_back({QStringLiteral("T ") + QString::number(OtvorVrtak[r]),
                              PaletaBarev[seznam.size() % 7 + 1].Normalni, true});
        const TParaBarev& pary = PaletaBarev[(seznam.size() - 1) % 7 + 1];
        OtvorBarva[r] = pary.Normalni;
        OtvorBarvaVyberu[r] = pary.Vyber;
        OtvorZobrazen[r] = 1;
    }
    return seznam;
}

std::vector<std::array<QString, 4>> PrumeryPoPrirazeni(const TPrirazeni& p, const TZasobnik& zasobnik,
                                                       const std::vector<TPolozkaVrtaku>& noveVrtaky,
                                                       const std::vector<std::array<QString, 4>>& stare) {
    std::vector<std::array<QString, 4>> out;
    for (const TPolozkaVrtaku& polozka : noveVrtaky) {
        const int cislo = CisloVrtakuZTextu(polozka.Text);
        const int bit = cislo >= 0 ? p.BitNovehoVrtaku(std::uint8_t(cislo)) : -1;
        if (bit >= 0) {
            const double mm = zasobnik[std::size_t(bit)].PrumerMm;
            out.push_back({polozka.Text, CisloNaText(5, mm), CisloNaText(5, mm * 50 / 1.27),
                           CisloNaText(5, mm * 0.05 / 1.27)});
            continue;
        }
        const auto stary = std::find_if(stare.begin(), stare.end(), [&](const std::array<QString, 4>& r) {
            return r[0] == polozka.Text;
        });
        out.push_back(stary != stare.end() ? *stary : std::array<QString, 4>{polozka.Text, {}, {}, {}});
    }
    return out;
}
