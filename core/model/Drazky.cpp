#include "Drazky.h"

#include <cstdlib>

namespace {
std::int32_t Cislo(std::int32_t d) {
    // Slot numbers stay far below INT32_MAX (at most one per row), so the negation is safe; a
    // damaged column is still read without overflow.
    return d == INT32_MIN ? INT32_MAX : std::abs(d);
}
// Whether row i (>= 2) goes on the block of row i - 1.
bool Navazuje(const std::int32_t* drazka, int i) {
    const std::int32_t c = Cislo(drazka[i]);
    return c != 0 && c == Cislo(drazka[i - 1]);
}
} // namespace

TBlokyOtvoru BlokyOtvoru(const std::int32_t* drazka, int n) {
    TBlokyOtvoru b;
    b.Zacatek.reserve(std::size_t(n > 0 ? n : 0) + 1);
    for (int i = 1; i <= n; ++i) {
        if (i > 1 && Navazuje(drazka, i)) {
            b.Drazky = true;
            continue;
        }
        b.Zacatek.push_back(i);
    }
    b.Zacatek.push_back(n > 0 ? n + 1 : 1);
    return b;
}

std::vector<int> RozvinPoradi(const TBlokyOtvoru& bloky, const std::vector<int>& poradiBloku) {
    std::vector<int> out;
    out.reserve(std::size_t(bloky.Zacatek.back()));
    out.push_back(0);
    for (std::size_t p = 1; p < poradiBloku.size(); ++p) {
        const auto b = std::size_t(poradiBloku[p]) - 1;
        for (int r = bloky.Zacatek[b]; r < bloky.Zacatek[b + 1]; ++r)
            out.push_back(r);
    }
    return out;
}

int PocetDrazek(const std::int32_t* drazka, int n) {
    int pocet = 0;
    for (int i = 1; i <= n; ++i)
        if (drazka[i] != 0 && (i == 1 || !Navazuje(drazka, i))) ++pocet;
    return pocet;
}

void PrecislujDrazky(std::int32_t* drazka, int n) {
    std::int32_t posledni = 0, novy = 0;
    for (int i = 1; i <= n; ++i) {
        const std::int32_t d = drazka[i];
        if (d == 0) {
            posledni = 0;
            continue;
        }
        if (Cislo(d) != posledni) {
            posledni = Cislo(d);
            ++novy;
        }
        drazka[i] = d < 0 ? -novy : novy;
    }
}

std::int32_t NejvyssiDrazka(const std::int32_t* drazka, int n) {
    std::int32_t m = 0;
    for (int i = 1; i <= n; ++i)
        if (Cislo(drazka[i]) > m) m = Cislo(drazka[i]);
    return m;
}

TObrysyDrazek ObrysyDrazek(const std::int32_t* drazka, int n) {
    TObrysyDrazek o;
    for (int i = 1; i <= n; ++i) {
        if (drazka[i] == 0) continue;
        if (i == 1 || !Navazuje(drazka, i)) o.Zacatek.push_back(o.Radky.size());
        if (drazka[i] < 0) o.Radky.push_back(i);
    }
    if (!o.Zacatek.empty()) o.Zacatek.push_back(o.Radky.size());
    return o;
}
