#include "PrumeryVrtaku.h"

#include "Editace.h"
#include "Reader.h"
#include "SouborPrumeru.h"
#include "Zaklad.h"

#include <string_view>

void CtiSouborPrumeru(const QString& path,
                      const std::function<void(const std::string& vrtak, double mm)>& radek) {
    TLineReader soubor(path);
    std::string_view text;
    std::string vrtak;
    double prumer = 0;
    while (soubor.ReadLine(text))
        if (RozeberPrumer(text, vrtak, prumer)) radek(vrtak, prumer);
}

std::array<std::optional<double>, 256> PrumeryNastroju(const std::vector<TExcellonNastroj>& nastroje) {
    std::array<std::optional<double>, 256> prumery;
    for (const TExcellonNastroj& n : nastroje)
        prumery[std::size_t(((n.Cislo % 256) + 256) % 256)] = n.PrumerMm;
    return prumery;
}

std::string BunkaPrumeru(double mm) {
    return CisloNaTextUtf8(5, mm);
}

int TTabulkaPrumeru::Radek(const std::string& vrtak) const {
    for (std::size_t r = 0; r < m_radky.size(); ++r)
        if (m_radky[r].Vrtak == vrtak) return int(r);
    return -1;
}

void TTabulkaPrumeru::Radky(const std::vector<std::uint8_t>& vrtakySeznamu) {
    for (std::uint8_t v : vrtakySeznamu) {
        std::string text = "T " + std::to_string(unsigned(v));
        if (Radek(text) < 0) m_radky.push_back({std::move(text), std::string()});
    }
}

bool TTabulkaPrumeru::NactiSoubor(const QString& path) {
    for (TRadekPrumeru& r : m_radky)
        r.Mm.clear();
    bool nacteno = false;
    CtiSouborPrumeru(path, [&](const std::string& vrtak, double mm) {
        const int r = Radek(vrtak);
        if (r < 0) return;
        m_radky[std::size_t(r)].Mm = BunkaPrumeru(mm);
        nacteno = true;
    });
    return nacteno;
}

void TTabulkaPrumeru::ZNastroju(const std::vector<TExcellonNastroj>& nastroje) {
    for (TRadekPrumeru& r : m_radky)
        r.Mm.clear();
    const auto prumery = PrumeryNastroju(nastroje);
    for (std::size_t t = 0; t < prumery.size(); ++t) {
        if (!prumery[t]) continue;
        const int r = Radek("T " + std::to_string(t));
        if (r >= 0) m_radky[std::size_t(r)].Mm = BunkaPrumeru(*prumery[t]);
    }
}

bool TTabulkaPrumeru::Prumer(std::uint8_t vrtak, double& prumerMm) const {
    const int r = Radek("T " + std::to_string(unsigned(vrtak)));
    if (r < 0) return false;
    prumerMm = TextNaCislo(m_radky[std::size_t(r)].Mm);
    return true;
}

bool PrumeryNesouhlasi(const QString& dri, const std::uint8_t* T, int n, const TPrumerVrtaku& prumer) {
    if (dri.isEmpty()) return false;
    std::array<bool, 256> pouzit{};
    std::vector<std::uint8_t> vrtaky;
    for (int i = 1; i <= n; ++i)
        if (!pouzit[T[i]]) {
            pouzit[T[i]] = true;
            vrtaky.push_back(T[i]);
        }
    TTabulkaPrumeru soubor;
    soubor.Radky(vrtaky);
    try {
        soubor.NactiSoubor(dri);
    } catch (const Exception&) {
        return false;
    }
    // A drill's diameter as the file would hold it: none, or its five-decimal text.
    auto text = [](bool ma, double mm) { return ma && mm > 0 ? BunkaPrumeru(mm) : std::string(); };
    for (const std::uint8_t v : vrtaky) {
        double mm = 0, vSouboru = 0;
        const bool ma = prumer && prumer(v, mm);
        const bool maSoubor = soubor.Prumer(v, vSouboru);
        if (text(ma, mm) != text(maSoubor, vSouboru)) return true;
    }
    return false;
}
