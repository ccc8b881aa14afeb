#include "MazaniVrtaku.h"

#include "Editace.h"

#include <array>
#include <cmath>

int CisloVrtakuZTextu(const QString& text) {
    const qsizetype n = text.size();
    if (n < 3 || n > 5 || text[0] != QLatin1Char('T') || text[1] != QLatin1Char(' ')) return -1;
    // No leading zero: "T 0" is the only entry whose number starts with 0.
    if (text[2] == QLatin1Char('0') && n > 3) return -1;
    int v = 0;
    for (qsizetype i = 2; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v <= 255 ? v : -1;
}

TNepouziteVrtaky NepouziteVrtaky(const std::vector<QString>& texty, std::span<const std::uint8_t> vrtaky) {
    std::array<bool, 256> pouzit{};
    for (const std::uint8_t v : vrtaky)
        pouzit[v] = true;

    TNepouziteVrtaky out;
    out.smazat.resize(texty.size());
    const int pocetOtvoru = int(vrtaky.size());
    // The places the shrinking list gives each entry: k counts the entries kept so far plus one.
    int k = 0;
    for (std::size_t i = 0; i < texty.size(); ++i) {
        ++k;
        const int cislo = CisloVrtakuZTextu(texty[i]);
        const bool smazat = cislo < 0 || !pouzit[std::size_t(cislo)];
        out.smazat[i] = smazat;
        if (pocetOtvoru > 0) out.posledniPozice = PoziceKonceVrtaku(k, pocetOtvoru);
        if (smazat) --k;
    }
    return out;
}

TNepouziteVrtaky NepouziteVrtakyDoslovne(const std::vector<QString>& texty,
                                         std::span<const std::uint8_t> vrtaky,
                                         const std::function<void(std::int64_t)>& krok) {
    // The list as it shrinks, each entry remembering its place in the original list.
    std::vector<QString> seznam = texty;
    std::vector<std::size_t> puvodni(texty.size());
    for (std::size_t i = 0; i < puvodni.size(); ++i)
        puvodni[i] = i;

    TNepouziteVrtaky out;
    out.smazat.assign(texty.size(), false);
    const std::int64_t n = std::int64_t(vrtaky.size());
    std::int64_t k = 0;
    while (k < std::int64_t(seznam.size())) {
        ++k;
        bool nepouzit = true;
        for (std::int64_t j = 1; j <= n; ++j) {
            if (seznam[std::size_t(k - 1)] ==
                QStringLiteral("T ") + QString::number(vrtaky[std::size_t(j - 1)]))
                nepouzit = false;
            out.posledniPozice = k * n + j;
            if (krok) krok(out.posledniPozice);
        }
        if (nepouzit) {
            out.smazat[puvodni[std::size_t(k - 1)]] = true;
            seznam.erase(seznam.begin() + std::ptrdiff_t(k - 1));
            puvodni.erase(puvodni.begin() + std::ptrdiff_t(k - 1));
            --k;
        }
    }
    return out;
}

int CisloVrtakuKeSmazani(const QString& text) {
    const double v = TextNaCislo(BezMezer(text.mid(1)));
    // The default rounding mode rounds halves to the even neighbour.
    const double r = std::nearbyint(v);
    if (!(r >= 0 && r <= 255)) return -1;
    return int(r);
}

bool VrtakPouzit(int vrtak, std::span<const std::uint8_t> vrtaky) {
    if (vrtak < 0 || vrtak > 255) return false;
    for (const std::uint8_t v : vrtaky)
        if (v == vrtak) return true;
    return false;
}
