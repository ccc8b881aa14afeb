#include "UpravyOtvoru.h"

#include <algorithm>

namespace {
// Counts come from the shared state; a count outside the table would walk off its columns.
std::int32_t VTabulce(std::int32_t n) {
    return std::clamp(n, 0, KapacitaOtvoru);
}

void Kopiruj(TTabulkaOtvoru& t, std::size_t z, std::size_t na) {
    t.OtvorX[na] = t.OtvorX[z];
    t.OtvorY[na] = t.OtvorY[z];
    t.OtvorVrtak[na] = t.OtvorVrtak[z];
    t.OtvorBarva[na] = t.OtvorBarva[z];
    t.OtvorBarvaVyberu[na] = t.OtvorBarvaVyberu[z];
    t.OtvorZobrazen[na] = t.OtvorZobrazen[z];
    t.OtvorVybran[na] = t.OtvorVybran[z];
    t.OtvorDrazka[na] = t.OtvorDrazka[z];
    t.OtvorNeprokoveny[na] = t.OtvorNeprokoveny[z];
}
} // namespace

void OdstranZTabulky(TTabulkaOtvoru& t, std::int32_t& n, std::int32_t index) {
    n = VTabulce(n);
    if (index < 1 || index > n) return;
    for (std::int32_t j = index; j < n; ++j)
        Kopiruj(t, std::size_t(j) + 1, std::size_t(j));
    --n;
}

std::int32_t SmazVybraneOtvoryPostupne(TTabulkaOtvoru& t, std::int32_t n, const TKrokUpravy& krok) {
    n = VTabulce(n);
    std::int32_t i = 0;
    while (i < n) {
        ++i;
        if (t.OtvorVybran[std::size_t(i)] != 0) {
            OdstranZTabulky(t, n, i);
            // The hole that moved into place i is looked at next.
            --i;
        }
        if (krok) krok(2 * n, i);
    }
    return n;
}

std::int32_t SmazVybraneOtvory(TTabulkaOtvoru& t, std::int32_t n, const TKrokUpravy& krok) {
    n = VTabulce(n);
    std::int32_t zustava = 0; // holes kept so far, packed at 1..zustava
    std::int32_t zbyva = n;   // the count as the step-by-step removal would have it now
    for (std::int32_t k = 1; k <= n; ++k) {
        if (t.OtvorVybran[std::size_t(k)] == 0) {
            ++zustava;
            if (zustava != k) Kopiruj(t, std::size_t(k), std::size_t(zustava));
        } else {
            --zbyva;
        }
        if (krok) krok(2 * zbyva, zustava);
    }
    // Removing one at a time leaves the old last entry in every place it vacates; entry n itself is
    // never written above while a hole has gone.
    for (std::int32_t j = zustava + 1; j < n; ++j)
        Kopiruj(t, std::size_t(n), std::size_t(j));
    return zustava;
}

TRozsahOtvoru RozsahSOkrajem(const TTabulkaOtvoru& t, std::int32_t n) {
    n = VTabulce(n);
    TRozsahOtvoru r;
    r.MinX = r.MaxX = t.OtvorX[1];
    r.MinY = r.MaxY = t.OtvorY[1];
    for (std::size_t i = 1; i <= std::size_t(n); ++i) {
        r.MinX = std::min(r.MinX, t.OtvorX[i]);
        r.MaxX = std::max(r.MaxX, t.OtvorX[i]);
        r.MinY = std::min(r.MinY, t.OtvorY[i]);
        r.MaxY = std::max(r.MaxY, t.OtvorY[i]);
    }
    r.MinX = Saturate32(std::int64_t(r.MinX) - 3000);
    r.MinY = Saturate32(std::int64_t(r.MinY) - 3000);
    r.MaxX = Saturate32(std::int64_t(r.MaxX) + 3000);
    r.MaxY = Saturate32(std::int64_t(r.MaxY) + 3000);
    return r;
}

void PosunOtvory(TTabulkaOtvoru& t, std::int32_t n, std::int32_t dx, std::int32_t dy,
                 const TKrokUpravy& krok) {
    n = VTabulce(n);
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = std::size_t(i);
        t.OtvorX[k] = Posunuty(t.OtvorX[k], dx);
        // A stored Y stops at -INT32_MAX: INT32_MIN would save as a file's Y that has no stored
        // form, so the data could not be opened again.
        t.OtvorY[k] = std::max(Posunuty(t.OtvorY[k], dy), -INT32_MAX);
        if (krok) krok(n, i);
    }
}

void PrehodXaY(TTabulkaOtvoru& t, std::int32_t n, const TKrokUpravy& krok) {
    n = VTabulce(n);
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = std::size_t(i);
        const std::int32_t x = t.OtvorX[k], y = t.OtvorY[k];
        t.OtvorX[k] = Opacny(y);
        t.OtvorY[k] = Opacny(x);
        if (krok) krok(n, i);
    }
}

TRozsahOtvoru PrehozenyRozsah(const TRozsahOtvoru& r) {
    TRozsahOtvoru p;
    p.MinX = Opacny(r.MaxY);
    p.MaxY = Opacny(r.MinX);
    p.MaxX = Opacny(r.MinY);
    p.MinY = Opacny(r.MaxX);
    return p;
}

void PrevratSloupec(std::array<std::int32_t, KapacitaOtvoru + 1>& a, std::int32_t n,
                    const TKrokUpravy& krok) {
    n = VTabulce(n);
    std::int32_t lo = a[1], hi = a[1];
    for (std::int32_t i = 1; i <= n; ++i) {
        hi = std::max(hi, a[std::size_t(i)]);
        lo = std::min(lo, a[std::size_t(i)]);
        if (krok) krok(3 * n, i);
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        a[std::size_t(i)] = Prevraceny(lo, hi, a[std::size_t(i)]);
        if (krok) krok(3 * n, n + i);
    }
}
