#include "KontrolaPrekryvu.h"

#include "Editace.h"

#include <algorithm>
#include <cmath>

double TPolomeryVrtaku::ZPrumeru(double prumerMm) {
    // The default rounding mode sends a half to the even neighbour: 0.25 mm gives 12, 0.75 mm 38.
    return std::nearbyint(prumerMm * 100 / 2);
}

void TPolomeryVrtaku::Nastav(std::uint8_t t, bool maPrumer, double prumerMm) {
    Polomer[t] = maPrumer ? ZPrumeru(prumerMm) : 0;
    Pouzitelny[t] = maPrumer && Polomer[t] > 0;
}

namespace {
// The centre distance: exact squares and sum (65 bits at the extremes), the root in floating point.
long double Vzdalenost(const TDataKontroly& data, int a, int b) {
    const TCtverec c =
        TProstorovyIndex::Ctverec(TMetrika::Rovinna, data.X[a], data.Y[a], data.X[b], data.Y[b]);
    return std::sqrt(static_cast<long double>(c));
}

bool Daleko(const TDataKontroly& data, int a, int b) {
    const long double d = Vzdalenost(data, a, b) - data.Mezera;
    return d >= 4000;
}

// How far beyond a reach a pair's floating-point test may still succeed: a unit for the root's
// rounding and a relative part for values that are large themselves.
double Rezerva(double a, double b, double c) {
    return 2 + (std::fabs(a) + std::fabs(b) + std::fabs(c) + 4000) * 1e-12;
}

void Uloz(const TDataKontroly& data, TVysledekKontroly& vysledek, int a, int b, double nedostatek) {
    vysledek.Prekryvy.push_back(
        {data.X[a], data.Y[a], data.X[b], data.Y[b], data.T[a], data.T[b], nedostatek});
}
} // namespace

TPosudek PosudDvojici(const TDataKontroly& data, int a, int b, double& nedostatek) {
    long double d = Vzdalenost(data, a, b) - data.Mezera;
    // Centres 40 mm or more beyond the gap apart: no diameter is looked at.
    if (d >= 4000) return TPosudek::Daleko;
    if (!data.Polomery.Pouzitelny[data.T[a]]) return TPosudek::BezPrumeru;
    d -= data.Polomery.Polomer[data.T[a]];
    if (!data.Polomery.Pouzitelny[data.T[b]]) return TPosudek::BezPrumeru;
    d -= data.Polomery.Polomer[data.T[b]];
    if (d >= 0) return TPosudek::Volno;
    nedostatek = static_cast<double>(std::fabs(d) / 100);
    return TPosudek::Prekryv;
}

void KontrolaPrekryvuDoslovne(const TDataKontroly& data, TVysledekKontroly& vysledek,
                              const TPrubehKontroly& prubeh) {
    vysledek = {};
    for (int a = 1; a <= data.Pocet; ++a) {
        if (prubeh) prubeh(a);
        for (int b = a + 1; b <= data.Pocet; ++b) {
            double nedostatek = 0;
            switch (PosudDvojici(data, a, b, nedostatek)) {
            case TPosudek::BezPrumeru:
                vysledek.ChybiPrumer = true;
                break;
            case TPosudek::Prekryv:
                // Past the limit the pairs are only counted as "more"; the loop goes on for the flag.
                if (vysledek.Prekryvy.size() < data.Limit)
                    Uloz(data, vysledek, a, b, nedostatek);
                else
                    vysledek.Preruseno = true;
                break;
            default:
                break;
            }
        }
    }
}

void KontrolaPrekryvu(const TDataKontroly& data, TVysledekKontroly& vysledek, const TPrubehKontroly& prubeh) {
    // The list keeps its memory from an earlier check.
    vysledek.Prekryvy.clear();
    vysledek.ChybiPrumer = vysledek.Preruseno = false;
    const int n = data.Pocet;
    const TPolomeryVrtaku& pol = data.Polomery;

    // Pairs that can be reported have two usable radii: only those holes go into the index, each
    // with its radius as its reach, so one query finds every partner within gap + both radii.
    std::vector<TProstorovyIndex::TBod> body;
    std::vector<double> dosah;
    bool nekteryBez = false;
    double maxPolomer = 0;
    for (int i = 1; i <= n; ++i) {
        if (!pol.Pouzitelny[data.T[i]]) {
            nekteryBez = true;
            continue;
        }
        body.push_back({data.X[i], data.Y[i], i});
        dosah.push_back(pol.Polomer[data.T[i]]);
        maxPolomer = std::max(maxPolomer, pol.Polomer[data.T[i]]);
    }
    TProstorovyIndex index(TMetrika::Rovinna);
    index.Postav(body, dosah);

    std::vector<std::int32_t> partneri;
    for (int a = 1; a <= n && !vysledek.Preruseno; ++a) {
        if (prubeh) prubeh(a);
        if (!pol.Pouzitelny[data.T[a]]) continue;
        // Hole a leaves the index: its later queries see only the holes after it.
        index.Odeber(a);
        const double ra = pol.Polomer[data.T[a]];
        const double polomer = data.Mezera + ra + Rezerva(data.Mezera, ra, maxPolomer);
        partneri.clear();
        index.VDosahu(data.X[a], data.Y[a], polomer,
                      [&](std::int32_t b, TCtverec) { partneri.push_back(b); });
        std::sort(partneri.begin(), partneri.end());
        for (const std::int32_t b : partneri) {
            double nedostatek = 0;
            if (PosudDvojici(data, a, b, nedostatek) != TPosudek::Prekryv) continue;
            if (vysledek.Prekryvy.size() >= data.Limit) {
                vysledek.Preruseno = true;
                break;
            }
            Uloz(data, vysledek, a, b, nedostatek);
        }
    }

    // The flag: a hole of a drill without a usable diameter with any other hole less than 40 mm
    // beyond the gap away (the pair is examined in either order, the distance being symmetric).
    if (!nekteryBez) return;
    body.clear();
    for (int i = 1; i <= n; ++i)
        body.push_back({data.X[i], data.Y[i], i});
    TProstorovyIndex vsechny(TMetrika::Rovinna);
    vsechny.Postav(body);
    const double polomer = 4000 + data.Mezera + Rezerva(data.Mezera, 0, 0);
    for (int h = 1; h <= n && !vysledek.ChybiPrumer; ++h) {
        if (pol.Pouzitelny[data.T[h]]) continue;
        vsechny.VDosahu(data.X[h], data.Y[h], polomer, [&](std::int32_t b, TCtverec) {
            if (b != h && !vysledek.ChybiPrumer && !Daleko(data, std::min<int>(h, b), std::max<int>(h, b)))
                vysledek.ChybiPrumer = true;
        });
    }
}

std::string TextPrekryvu(const TPrekryv& p, int sloupec) {
    switch (sloupec) {
    case 0:
        return std::to_string(p.X1);
    case 1:
        return std::to_string(-std::int64_t(p.Y1));
    case 2:
        return "T" + std::to_string(p.T1);
    case 3:
        return CisloNaTextUtf8(2, p.Nedostatek) + "mm";
    case 4:
        return std::to_string(p.X2);
    case 5:
        return std::to_string(-std::int64_t(p.Y2));
    case 6:
        return "T" + std::to_string(p.T2);
    default:
        return {};
    }
}
