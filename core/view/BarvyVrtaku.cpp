#include "BarvyVrtaku.h"

#include "MazaniVrtaku.h"
#include "Model.h"

#include <array>
#include <optional>

std::optional<TColor> VyberPalety(TColor normalni) {
    for (std::size_t p = 1; p < PaletaBarev.size(); ++p)
        if (PaletaBarev[p].Normalni == normalni) return PaletaBarev[p].Vyber;
    return std::nullopt;
}

TColor BarvaVyberuKBarve(TColor normalni, TColor jinak) {
    return VyberPalety(normalni).value_or(jinak);
}

void PrebarviOtvory(const std::vector<QString>& texty, const std::vector<TColor>& barvy,
                    std::span<const std::uint8_t> vrtaky, std::span<TColor> barva,
                    std::span<TColor> barvaVyberu) {
    // For each tool number: the colour of the last entry whose text is that number's text, and the
    // selection colour of the last such entry whose colour the palette knows (an entry with any
    // other colour leaves the selection colour as the entries before it set it). Texts of any
    // other form name no hole.
    std::array<std::optional<TColor>, 256> posledni{};
    std::array<std::optional<TColor>, 256> posledniVyber{};
    for (std::size_t k = 0; k < texty.size() && k < barvy.size(); ++k) {
        const int cislo = CisloVrtakuZTextu(texty[k]);
        if (cislo < 0) continue;
        posledni[std::size_t(cislo)] = barvy[k];
        for (std::size_t p = 1; p < PaletaBarev.size(); ++p)
            if (PaletaBarev[p].Normalni == barvy[k]) {
                posledniVyber[std::size_t(cislo)] = PaletaBarev[p].Vyber;
                break;
            }
    }
    for (std::size_t i = 0; i < vrtaky.size(); ++i) {
        const std::size_t v = vrtaky[i];
        if (!posledni[v]) continue;
        barva[i] = *posledni[v];
        if (posledniVyber[v]) barvaVyberu[i] = *posledniVyber[v];
    }
}

void PrebarviOtvoryDoslovne(const std::vector<QString>& texty, const std::vector<TColor>& barvy,
                            std::span<const std::uint8_t> vrtaky, std::span<TColor> barva,
                            std::span<TColor> barvaVyberu) {
    for (std::size_t k = 0; k < texty.size() && k < barvy.size(); ++k)
        for (std::size_t i = 0; i < vrtaky.size(); ++i)
            if (QStringLiteral("T ") + QString::number(vrtaky[i]) == texty[k]) {
                barva[i] = barvy[k];
                barvaVyberu[i] = BarvaVyberuKBarve(barvy[k], barvaVyberu[i]);
            }
}
