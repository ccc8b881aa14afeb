#include "KontrolaPrekryvu.h"

#include "Editace.h"
#include "Model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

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

// Reaches above 20 mm go to the k-d tree: a grid of such cells holds too many holes per cell.
constexpr double kNejvetsiBunka = 2000;
// The grid lists all near pairs before putting them in order: at most this many (64 MB).
constexpr double kNejvicDvojic = 8e6;

// A uniform grid of holes for the pairs of small reach. Each cell's holes are kept sorted by row,
// so a hole's query looks at the 3 x 3 cells around it and in each only at the holes after it.
class TMrizka {
public:
    TMrizka(const std::vector<TProstorovyIndex::TBod>& body, std::int64_t bunka)
        : m_bunka(std::max<std::int64_t>(bunka, 1)) {
        m_body.reserve(body.size());
        for (const auto& b : body)
            m_body.push_back({Klic(Sloupec(b.X), Sloupec(b.Y)), b.X, b.Y, b.Id, Sloupec(b.X), Sloupec(b.Y)});
        std::sort(m_body.begin(), m_body.end(), [](const TBod& p, const TBod& q) {
            return p.klic != q.klic ? p.klic < q.klic : p.id < q.id;
        });
        for (std::size_t i = 0; i < m_body.size(); ++i)
            if (m_bunky.empty() || m_bunky.back().klic != m_body[i].klic)
                m_bunky.push_back({m_body[i].klic, i, i});
        for (auto& c : m_bunky)
            while (c.konec < m_body.size() && m_body[c.konec].klic == c.klic)
                ++c.konec;
    }

    // How many pairs of holes in neighbouring cells there are: the work of VsechnyDvojice.
    double Odhad() const {
        double dvojic = 0;
        for (const TBunka& c : m_bunky) {
            const double v = double(c.konec - c.zacatek);
            const TBod& b = m_body[c.zacatek];
            dvojic += v * (v - 1) / 2;
            for (int k = 1; k < 5; ++k)
                if (const TBunka* d = Bunka(b.sx + kSousede[k][0], b.sy + kSousede[k][1]))
                    dvojic += v * double(d->konec - d->zacatek);
        }
        return dvojic;
    }

    // Calls f(a, b, squared distance), a before b, for every pair of holes in the same or
    // neighbouring cells whose squared distance is at most mez, in no particular order.
    template <class F> void VsechnyDvojice(TCtverec mez, F&& f) const {
        for (const TBunka& c : m_bunky) {
            const TBod& prvni = m_body[c.zacatek];
            for (int k = 0; k < 5; ++k) {
                const TBunka* d = k == 0 ? &c : Bunka(prvni.sx + kSousede[k][0], prvni.sy + kSousede[k][1]);
                if (!d) continue;
                for (std::size_t i = c.zacatek; i < c.konec; ++i) {
                    const TBod& p = m_body[i];
                    for (std::size_t j = k == 0 ? i + 1 : d->zacatek; j < d->konec; ++j) {
                        const TBod& q = m_body[j];
                        const TCtverec ctverec =
                            TProstorovyIndex::Ctverec(TMetrika::Rovinna, p.x, p.y, q.x, q.y);
                        if (ctverec <= mez) f(std::min(p.id, q.id), std::max(p.id, q.id), ctverec);
                    }
                }
            }
        }
    }

private:
    struct TBod {
        std::uint64_t klic;
        std::int32_t x, y, id;
        std::int64_t sx, sy;
    };
    struct TBunka {
        std::uint64_t klic;
        std::size_t zacatek, konec;
    };
    // The cell (i, j), or null when it holds no hole.
    const TBunka* Bunka(std::int64_t i, std::int64_t j) const {
        if (i < INT32_MIN || i > INT32_MAX || j < INT32_MIN || j > INT32_MAX) return nullptr;
        const std::uint64_t klic = Klic(i, j);
        const auto c = std::lower_bound(m_bunky.begin(), m_bunky.end(), klic,
                                        [](const TBunka& b, std::uint64_t k) { return b.klic < k; });
        return c == m_bunky.end() || c->klic != klic ? nullptr : &*c;
    }
    // The cells after a cell whose holes may pair with its holes; the cell itself comes first.
    static constexpr int kSousede[5][2] = {{0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    // The cell column of a coordinate, rounding down also for negative values.
    std::int64_t Sloupec(std::int64_t v) const {
        const std::int64_t q = v / m_bunka;
        return q * m_bunka > v ? q - 1 : q;
    }
    static std::uint64_t Klic(std::int64_t i, std::int64_t j) {
        return (std::uint64_t(i - INT32_MIN) << 32) | std::uint64_t(j - INT32_MIN);
    }
    std::int64_t m_bunka;
    std::vector<TBod> m_body;
    std::vector<TBunka> m_bunky;
};

void Uloz(const TDataKontroly& data, TVysledekKontroly& vysledek, int a, int b, double nedostatek) {
    vysledek.Prekryvy.push_back(
        {data.X[a], data.Y[a], data.X[b], data.Y[b], data.T[a], data.T[b], nedostatek});
}
} // namespace

TPosudek PosudDvojici(const TDataKontroly& data, int a, int b, double& nedostatek) {
    if (data.Drazka && data.Drazka[a] != 0 &&
        std::abs(std::int64_t(data.Drazka[a])) == std::abs(std::int64_t(data.Drazka[b])))
        return TPosudek::Daleko;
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
    // Partners of hole a: the holes after it within gap + both radii (and a little beyond). With
    // reaches of a few millimetres a uniform grid whose cell is the largest reach answers fastest;
    // a large reach (a huge drill, a gap of centimetres) goes to the k-d tree, whose subtrees know
    // their largest radius.
    const double bunka = data.Mezera + 2 * maxPolomer + Rezerva(data.Mezera, maxPolomer, maxPolomer);
    std::optional<TMrizka> mrizka;
    if (bunka >= 0 && bunka <= kNejvetsiBunka) {
        mrizka.emplace(body, std::int64_t(std::ceil(bunka)));
        // Too many holes near one another: the pairs would not fit in memory before the limit.
        if (mrizka->Odhad() > kNejvicDvojic) mrizka.reset();
    }
    std::vector<std::int32_t> partneri;
    auto posud = [&](int a, std::int32_t b) {
        double nedostatek = 0;
        if (PosudDvojici(data, a, b, nedostatek) != TPosudek::Prekryv) return;
        if (vysledek.Prekryvy.size() >= data.Limit)
            vysledek.Preruseno = true;
        else
            Uloz(data, vysledek, a, b, nedostatek);
    };
    if (!(bunka >= 0)) {
        // No two centres can be that close.
    } else if (mrizka) {
        // All pairs of neighbouring cells at once, then in the order of the rows.
        const auto [nektery, hrubaMez] = TProstorovyIndex::MezKruhu(
            data.Mezera + 2 * maxPolomer + Rezerva(data.Mezera, maxPolomer, maxPolomer));
        std::vector<std::uint64_t> dvojice;
        if (nektery) {
            // The bound of each pair of drills in use, computed once.
            std::vector<std::uint8_t> vrtaky;
            for (int t = 0; t < 256; ++t)
                if (pol.Pouzitelny[std::size_t(t)]) vrtaky.push_back(std::uint8_t(t));
            std::vector<TCtverec> meze(256 * 256, 0);
            for (const std::uint8_t ta : vrtaky)
                for (const std::uint8_t tb : vrtaky) {
                    const double ra = pol.Polomer[ta], rb = pol.Polomer[tb];
                    const auto [ano, mez] = TProstorovyIndex::MezKruhu(data.Mezera + ra + rb +
                                                                       Rezerva(data.Mezera, ra, maxPolomer));
                    meze[std::size_t(ta) * 256 + tb] = ano ? mez : 0;
                }
            mrizka->VsechnyDvojice(hrubaMez, [&](std::int32_t a, std::int32_t b, TCtverec ctverec) {
                if (ctverec <= meze[std::size_t(data.T[a]) * 256 + data.T[b]])
                    dvojice.push_back(std::uint64_t(a) << 32 | std::uint32_t(b));
            });
        }
        std::sort(dvojice.begin(), dvojice.end());
        std::size_t k = 0;
        for (int a = 1; a <= n && !vysledek.Preruseno; ++a) {
            if (prubeh) prubeh(a);
            for (; k < dvojice.size() && std::int32_t(dvojice[k] >> 32) == a && !vysledek.Preruseno; ++k)
                posud(a, std::int32_t(std::uint32_t(dvojice[k])));
        }
    } else {
        TProstorovyIndex index(TMetrika::Rovinna);
        index.Postav(body, dosah);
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
                posud(a, b);
                if (vysledek.Preruseno) break;
            }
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
        return std::to_string(Wrap32(-std::int64_t(p.Y1)));
    case 2:
        return "T" + std::to_string(p.T1);
    case 3:
        return CisloNaTextUtf8(2, p.Nedostatek) + "mm";
    case 4:
        return std::to_string(p.X2);
    case 5:
        return std::to_string(Wrap32(-std::int64_t(p.Y2)));
    case 6:
        return "T" + std::to_string(p.T2);
    default:
        return {};
    }
}

TDataKontroly DataKontrolyTabulky(int n, const QString& mezeraMm, const TPrumerVrtaku& prumer) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    TDataKontroly data;
    data.X = OtvorX.data();
    data.Y = OtvorY.data();
    data.T = OtvorVrtak.data();
    data.Drazka = OtvorDrazka.data();
    data.Pocet = n;
    data.Mezera = TextNaCislo(mezeraMm) * 100;
    std::array<bool, 256> pouzit{};
    for (int i = 1; i <= n; ++i)
        pouzit[OtvorVrtak[std::size_t(i)]] = true;
    for (int t = 0; t < 256; ++t) {
        if (!pouzit[std::size_t(t)]) continue;
        double mm = 0;
        const bool ma = prumer && prumer(std::uint8_t(t), mm);
        data.Polomery.Nastav(std::uint8_t(t), ma, mm);
    }
    return data;
}
