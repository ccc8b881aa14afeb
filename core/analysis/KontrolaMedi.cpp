#include "KontrolaMedi.h"

#include "Editace.h"
#include "Excellon.h"
#include "MedStrany.h"
#include "Model.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>

namespace {
bool KeKontrole(const TGerberVrstva& x, TStranaKontroly strana) {
    if (x.Druh != TDruhVrstvy::Med) return false;
    return (x.Strana == TStranaVrstvy::Horni && strana != TStranaKontroly::Dolni) ||
           (x.Strana == TStranaVrstvy::Dolni && strana != TStranaKontroly::Horni);
}
} // namespace

std::vector<int> VrstvyKeKontrole(const std::vector<TGerberVrstva>& vrstvy, TStranaKontroly strana) {
    std::vector<int> v;
    for (std::size_t i = 0; i < vrstvy.size(); ++i)
        if (KeKontrole(vrstvy[i], strana)) v.push_back(int(i));
    return v;
}

std::vector<int> VrstvyBezStrany(const std::vector<TGerberVrstva>& vrstvy) {
    std::vector<int> v;
    for (std::size_t i = 0; i < vrstvy.size(); ++i)
        if (StranaNeurcena(vrstvy[i])) v.push_back(int(i));
    return v;
}

QString TextDruhuNalezu(TDruhNalezu d) {
    switch (d) {
    case TDruhNalezu::MimoMed:
        return QStringLiteral("mimo měď");
    case TDruhNalezu::MaleMezikruzi:
        return QStringLiteral("malé mezikruží");
    case TDruhNalezu::PloskaBezOtvoru:
        return QStringLiteral("ploška bez otvoru");
    case TDruhNalezu::VRozliteMedi:
        return QStringLiteral("v rozlité mědi");
    case TDruhNalezu::Neprokoveny:
        return QStringLiteral("neprokovený otvor");
    }
    return {};
}

QString TextMezikruzi(double mm) {
    if (std::isnan(mm)) return {};
    // A millionth of a thousandth added first: a ring of exactly 0.35 mm that the arithmetic left
    // at 0.34999999999 is 0.350.
    return CisloNaText(3, std::floor(mm * 1000 + 1e-6) / 1000);
}

namespace {
constexpr double kPi = std::numbers::pi;
// The outlines a union of primitives is measured through stay this close to the true edges.
constexpr TDelka kTolerance = 5000; // 0.5 µm

struct B {
    double x = 0, y = 0;
};

// The squared distance of p from the segment a b.
double CtverecUsecky(B p, B a, B b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

double VzdalenostUsecky(B p, B a, B b) {
    return std::sqrt(CtverecUsecky(p, a, b));
}

// Crossing number: inside an even-odd polygon.
bool Uvnitr(const std::vector<B>& m, B p) {
    bool in = false;
    const std::size_t n = m.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const B a = m[i], b = m[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) in = !in;
        }
    }
    return in;
}

double VzdalenostObrysu(const std::vector<B>& m, B p) {
    double d = std::numeric_limits<double>::infinity();
    const std::size_t n = m.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        d = std::min(d, CtverecUsecky(p, m[j], m[i]));
    return std::sqrt(d);
}

std::vector<B> NaB(const std::vector<TBod>& body) {
    std::vector<B> v;
    v.reserve(body.size());
    for (const TBod& b : body)
        v.push_back({double(b.X), double(b.Y)});
    return v;
}

// The distance from an arc of radius R about c from angle u0 sweeping s (anticlockwise when
// positive) to p.
double VzdalenostOblouku(B p, B c, double R, B a, B b, double u0, double s) {
    double u = std::atan2(p.y - c.y, p.x - c.x) - u0;
    if (s < 0) u = -u;
    while (u < 0)
        u += 2 * kPi;
    while (u >= 2 * kPi)
        u -= 2 * kPi;
    if (u <= std::abs(s)) return std::abs(std::hypot(p.x - c.x, p.y - c.y) - R);
    return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

// A shape ready to be measured: one primitive exactly, or a union of several through outlines.
struct TTvarMereni {
    enum class TDruh { Prazdny, Kruh, Kapsle, Oblouk, Mnohouhelnik, Slozeny } Druh = TDruh::Prazdny;
    bool Zjednodusen = false; // measured as its box (too many primitives)
    B A, Bk, C;               // Kruh: C; Kapsle: A to Bk; Oblouk: C with A, Bk
    double R = 0, Polomer = 0, U0 = 0, S = 0;
    std::vector<B> Body;
    // Slozeny: the outlines in order with whether they add, and the pieces of the union's edge.
    std::vector<std::pair<std::vector<B>, bool>> Casti;
    std::vector<std::array<double, 4>> Boxy; // of each part: x0, y0, x1, y1
    std::vector<std::pair<B, B>> Hranice;

    bool Obsahuje(B p) const {
        bool in = false;
        for (std::size_t i = 0; i < Casti.size(); ++i) {
            const auto& [m, pridava] = Casti[i];
            const auto& r = Boxy[i];
            if (p.x < r[0] || p.x > r[2] || p.y < r[1] || p.y > r[3]) continue;
            if (m.size() >= 3 && Uvnitr(m, p)) in = pridava;
        }
        return in;
    }
    // Positive inside, negative outside, in units.
    double Vzdalenost(B p) const {
        switch (Druh) {
        case TDruh::Prazdny:
            return -std::numeric_limits<double>::infinity();
        case TDruh::Kruh:
            return Polomer - std::hypot(p.x - C.x, p.y - C.y);
        case TDruh::Kapsle:
            return Polomer - VzdalenostUsecky(p, A, Bk);
        case TDruh::Oblouk:
            return Polomer - VzdalenostOblouku(p, C, R, A, Bk, U0, S);
        case TDruh::Mnohouhelnik: {
            if (Body.size() < 3) return -std::numeric_limits<double>::infinity();
            const double d = VzdalenostObrysu(Body, p);
            return Uvnitr(Body, p) ? d : -d;
        }
        case TDruh::Slozeny: {
            double d = std::numeric_limits<double>::infinity();
            for (const auto& [a, b] : Hranice)
                d = std::min(d, CtverecUsecky(p, a, b));
            if (!std::isfinite(d)) return -std::numeric_limits<double>::infinity();
            d = std::sqrt(d);
            return Obsahuje(p) ? d : -d;
        }
        }
        return 0;
    }
};

// The edge of a union: every outline's edge split where other edges cross it, a piece kept where
// the shape differs on its two sides.
void SpocitejHranici(TTvarMereni& t) {
    std::vector<std::pair<B, B>> hrany;
    for (const auto& [m, pridava] : t.Casti)
        for (std::size_t i = 0, j = m.size() - 1; i < m.size(); j = i++)
            hrany.push_back({m[j], m[i]});
    struct TBox {
        double x0, y0, x1, y1;
    };
    std::vector<TBox> boxy;
    for (const auto& [a, b] : hrany)
        boxy.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    std::vector<double> tt;
    for (std::size_t i = 0; i < hrany.size(); ++i) {
        const B a = hrany[i].first, b = hrany[i].second;
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        if (l == 0) continue;
        tt.assign({0.0, 1.0});
        for (std::size_t j = 0; j < hrany.size(); ++j) {
            if (j == i || boxy[j].x0 > boxy[i].x1 || boxy[j].x1 < boxy[i].x0 || boxy[j].y0 > boxy[i].y1 ||
                boxy[j].y1 < boxy[i].y0)
                continue;
            const B c = hrany[j].first, d = hrany[j].second;
            const double ex = d.x - c.x, ey = d.y - c.y;
            const double den = dx * ey - dy * ex;
            if (std::abs(den) > 1e-12 * l * std::hypot(ex, ey)) {
                const double s = ((c.x - a.x) * ey - (c.y - a.y) * ex) / den;
                const double u = ((c.x - a.x) * dy - (c.y - a.y) * dx) / den;
                if (s > 0 && s < 1 && u >= 0 && u <= 1) tt.push_back(s);
            } else {
                // Parallel: the other edge's ends split this one where they lie on it.
                for (B q : {c, d}) {
                    const double s = ((q.x - a.x) * dx + (q.y - a.y) * dy) / (l * l);
                    if (s > 0 && s < 1 && VzdalenostUsecky(q, a, b) < 1) tt.push_back(s);
                }
            }
        }
        std::sort(tt.begin(), tt.end());
        const double nx = -dy / l, ny = dx / l;
        for (std::size_t k = 0; k + 1 < tt.size(); ++k) {
            if (tt[k + 1] - tt[k] <= 1e-12) continue;
            const double sm = (tt[k] + tt[k + 1]) / 2;
            const B m{a.x + sm * dx, a.y + sm * dy};
            const double eps = 2;
            if (t.Obsahuje({m.x + eps * nx, m.y + eps * ny}) != t.Obsahuje({m.x - eps * nx, m.y - eps * ny}))
                t.Hranice.push_back(
                    {{a.x + tt[k] * dx, a.y + tt[k] * dy}, {a.x + tt[k + 1] * dx, a.y + tt[k + 1] * dy}});
        }
    }
}

TTvarMereni Priprav(const std::vector<TPrimitiv>& p) {
    TTvarMereni t;
    if (p.empty()) return t;
    if (p.size() == 1 && p[0].Pridava) {
        const TPrimitiv& q = p[0];
        switch (q.Druh) {
        case TDruhPrimitivu::Kruh:
            t.Druh = TTvarMereni::TDruh::Kruh;
            t.C = {double(q.A.X), double(q.A.Y)};
            t.Polomer = double(q.Prumer) / 2;
            return t;
        case TDruhPrimitivu::Tah:
            t.Druh = TTvarMereni::TDruh::Kapsle;
            t.A = {double(q.A.X), double(q.A.Y)};
            t.Bk = {double(q.B.X), double(q.B.Y)};
            t.Polomer = double(q.Prumer) / 2;
            return t;
        case TDruhPrimitivu::Oblouk: {
            t.Druh = TTvarMereni::TDruh::Oblouk;
            t.A = {double(q.A.X), double(q.A.Y)};
            t.Bk = {double(q.B.X), double(q.B.Y)};
            t.C = {double(q.Stred.X), double(q.Stred.Y)};
            t.R = std::hypot(t.A.x - t.C.x, t.A.y - t.C.y);
            t.Polomer = double(q.Prumer) / 2;
            t.U0 = std::atan2(t.A.y - t.C.y, t.A.x - t.C.x);
            double u1 = std::atan2(t.Bk.y - t.C.y, t.Bk.x - t.C.x);
            double s = q.ProtiSmeru ? u1 - t.U0 : t.U0 - u1;
            while (s <= 0)
                s += 2 * kPi;
            if (q.A == q.B) s = 2 * kPi;
            t.S = q.ProtiSmeru ? s : -s;
            return t;
        }
        case TDruhPrimitivu::Mnohouhelnik:
        case TDruhPrimitivu::Oblast: {
            t.Druh = TTvarMereni::TDruh::Mnohouhelnik;
            const std::vector<TObrys> o = ObrysPrimitivu(q, kTolerance);
            if (!o.empty()) t.Body = NaB(o[0].Body);
            return t;
        }
        }
    }
    t.Druh = TTvarMereni::TDruh::Slozeny;
    // Finer outlines cost the square of their edges in the split; a macro of very many primitives
    // is measured through coarser ones.
    TDelka tolerance = kTolerance;
    std::size_t hran = 0;
    for (int pokus = 0; pokus < 8; ++pokus, tolerance *= 4) {
        t.Casti.clear();
        hran = 0;
        for (const TPrimitiv& q : p)
            for (TObrys& o : ObrysPrimitivu(q, tolerance)) {
                hran += o.Body.size();
                t.Casti.push_back({NaB(o.Body), o.Pridava});
            }
        if (hran <= 6000) break;
    }
    if (hran > 6000) {
        // Thousands of primitives even in coarse outlines (no design program makes such a pad):
        // measured as the box of what they add, rather than by a split that would take hours.
        TRamecek r;
        for (const TPrimitiv& q : p)
            if (q.Pridava) r.Pridej(RamecekPrimitivu(q));
        TTvarMereni box;
        box.Druh = TTvarMereni::TDruh::Mnohouhelnik;
        box.Zjednodusen = true;
        if (!r.Prazdny())
            box.Body = {{double(r.MinX), double(r.MinY)},
                        {double(r.MaxX), double(r.MinY)},
                        {double(r.MaxX), double(r.MaxY)},
                        {double(r.MinX), double(r.MaxY)}};
        return box;
    }
    for (const auto& [m, pridava] : t.Casti) {
        std::array<double, 4> r{1, 1, 0, 0};
        if (!m.empty()) r = {m[0].x, m[0].y, m[0].x, m[0].y};
        for (const B& b : m)
            r = {std::min(r[0], b.x), std::min(r[1], b.y), std::max(r[2], b.x), std::max(r[3], b.y)};
        t.Boxy.push_back(r);
    }
    SpocitejHranici(t);
    return t;
}

// A layer prepared for the check: each object's shape and a grid of cells, each listing the objects
// that may reach into it (a straight track only the cells along it).
class TPripravenaVrstva {
public:
    TPripravenaVrstva(const TGerberVrstva& v) : m_v(v) {
        Zasazene.assign(v.Objekty.size(), 0);
        m_bezFunkci = std::none_of(v.Objekty.begin(), v.Objekty.end(),
                                   [](const TGerberObjekt& o) { return o.Funkce != TFunkceClony::Neuvedena; });
        m_clony.resize(v.Clony.size());
        m_oblasti.resize(v.Oblasti.size());
        const std::size_t n = v.Objekty.size();
        // The cell: from the usual size of a flash (of any object when there is none) and the
        // layer's area shared among the objects.
        std::vector<double> velikosti;
        for (int druh = 0; druh < 2 && velikosti.empty(); ++druh)
            for (const TGerberObjekt& o : v.Objekty)
                if (!o.Ramecek.Prazdny() && (druh == 1 || o.Druh == TDruhObjektu::Ploska))
                    velikosti.push_back(
                        double(std::max(o.Ramecek.MaxX - o.Ramecek.MinX, o.Ramecek.MaxY - o.Ramecek.MinY)));
        TRamecek vse;
        for (const TGerberObjekt& o : v.Objekty)
            vse.Pridej(o.Ramecek);
        if (velikosti.empty() || vse.Prazdny()) return;
        std::nth_element(velikosti.begin(), velikosti.begin() + std::ptrdiff_t(velikosti.size() / 2),
                         velikosti.end());
        const double sirka = double(vse.MaxX - vse.MinX) + 1, vyska = double(vse.MaxY - vse.MinY) + 1;
        // Half the usual size: a point then meets few objects in its cell, each in a few cells.
        double bunka =
            std::max({velikosti[velikosti.size() / 2] / 2, std::sqrt(sirka * vyska / double(n)) / 2, 1.0});
        // At most about sixteen cells per object over the whole layer.
        while (sirka / bunka * (vyska / bunka) > 16.0 * double(n) + 16)
            bunka *= 1.5;
        m_bunka = bunka;
        m_x0 = double(vse.MinX), m_y0 = double(vse.MinY);
        m_nx = int(sirka / bunka) + 1, m_ny = int(vyska / bunka) + 1;
        // Two grids: every object, and the clear ones alone (they take rings off the pads below).
        for (int cire = 0; cire < 2; ++cire) {
            TMrizka& g = m_mrizky[cire];
            std::vector<std::int32_t> pocty(std::size_t(m_nx) * std::size_t(m_ny) + 1, 0), plneni;
            for (int pruchod = 0; pruchod < 2; ++pruchod) {
                for (std::size_t i = 0; i < n; ++i) {
                    if (cire && v.Objekty[i].Tmavy) continue;
                    const bool vlozeno = ProBunky(v.Objekty[i], [&](std::size_t c) {
                        if (pruchod == 0)
                            ++pocty[c + 1];
                        else
                            g.Id[std::size_t(g.Start[c] + plneni[c]++)] = std::int32_t(i);
                    });
                    if (!vlozeno && pruchod == 0 && !v.Objekty[i].Ramecek.Prazdny())
                        g.Velke.push_back(std::int32_t(i));
                }
                if (pruchod == 0) {
                    g.Start.assign(pocty.size(), 0);
                    for (std::size_t c = 1; c < pocty.size(); ++c)
                        g.Start[c] = g.Start[c - 1] + pocty[c];
                    g.Id.resize(std::size_t(g.Start.back()));
                    plneni.assign(pocty.size(), 0);
                }
            }
        }
    }

    const TGerberVrstva& Vrstva() const { return m_v; }
    // Per object: some hole's centre lies inside it (a pad with a hole).
    std::vector<char> Zasazene;

    // Calls f(i) for every object (every clear one, with `cire`) that may meet the box about p of
    // reach d, in ascending order of i, each once.
    template <class F>
    void Kandidati(B p, double d, bool cire, std::vector<std::int32_t>& pomoc, F&& f) const {
        const TMrizka& g = m_mrizky[cire ? 1 : 0];
        pomoc.clear();
        if (m_nx > 0) {
            const int x0 = Bunka(p.x - d, m_x0, m_nx), x1 = Bunka(p.x + d, m_x0, m_nx);
            const int y0 = Bunka(p.y - d, m_y0, m_ny), y1 = Bunka(p.y + d, m_y0, m_ny);
            if (x0 == x1 && y0 == y1) {
                // One cell: its list is in ascending order already, as is the list of the large.
                const std::size_t c = std::size_t(y0) * std::size_t(m_nx) + std::size_t(x0);
                std::merge(g.Id.begin() + g.Start[c], g.Id.begin() + g.Start[c + 1], g.Velke.begin(),
                           g.Velke.end(), std::back_inserter(pomoc));
                for (std::int32_t i : pomoc)
                    f(i);
                return;
            }
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t c = std::size_t(y) * std::size_t(m_nx) + std::size_t(x);
                    pomoc.insert(pomoc.end(), g.Id.begin() + g.Start[c], g.Id.begin() + g.Start[c + 1]);
                }
        }
        pomoc.insert(pomoc.end(), g.Velke.begin(), g.Velke.end());
        std::sort(pomoc.begin(), pomoc.end());
        pomoc.erase(std::unique(pomoc.begin(), pomoc.end()), pomoc.end());
        for (std::int32_t i : pomoc)
            f(i);
    }

    // The signed distance of p from object i's edge, units.
    double Vzdalenost(std::int32_t i, B p) {
        const TGerberObjekt& o = m_v.Objekty[std::size_t(i)];
        switch (o.Druh) {
        case TDruhObjektu::Ploska: {
            if (o.Clona < 0 || std::size_t(o.Clona) >= m_clony.size())
                return -std::numeric_limits<double>::infinity();
            auto& t = m_clony[std::size_t(o.Clona)];
            if (!t) t = std::make_unique<TTvarMereni>(Priprav(m_v.Clony[std::size_t(o.Clona)].Tvar));
            return t->Vzdalenost({p.x - double(o.Poloha.X), p.y - double(o.Poloha.Y)});
        }
        case TDruhObjektu::Oblast: {
            if (o.Oblast < 0 || std::size_t(o.Oblast) >= m_oblasti.size())
                return -std::numeric_limits<double>::infinity();
            auto& t = m_oblasti[std::size_t(o.Oblast)];
            if (!t) t = std::make_unique<TTvarMereni>(Priprav(PrimitivyObjektu(m_v, o)));
            return t->Vzdalenost(p);
        }
        case TDruhObjektu::Tah: {
            if (o.Clona < 0 || std::size_t(o.Clona) >= m_v.Clony.size())
                return -std::numeric_limits<double>::infinity();
            const TClona& c = m_v.Clony[std::size_t(o.Clona)];
            const B a{double(o.Poloha.X), double(o.Poloha.Y)}, k{double(o.Konec.X), double(o.Konec.Y)};
            // A round aperture's stroke is measured at once; any other through its outline, made
            // once for the track.
            if (c.Kruhova && o.Oblouk == 0) return double(c.Prumer) / 2 - VzdalenostUsecky(p, a, k);
            auto& t = m_tahy[i];
            if (!t) t = std::make_unique<TTvarMereni>(Priprav(PrimitivyObjektu(m_v, o)));
            return t->Vzdalenost(p);
        }
        }
        return 0;
    }

    // Whether some shape measured so far had to be taken as its box.
    bool Zjednoduseno() const {
        for (const auto& t : m_clony)
            if (t && t->Zjednodusen) return true;
        for (const auto& t : m_oblasti)
            if (t && t->Zjednodusen) return true;
        for (const auto& [i, t] : m_tahy)
            if (t && t->Zjednodusen) return true;
        return false;
    }

    // Whether object i counts as a pad. In a file that names no object's function (no X2
    // attributes) a small region is a pad too: gEDA PCB and pcb-rnd draw square and octagonal pads
    // as regions, and a pour is larger than any pad.
    bool JePloskou(std::int32_t i) const {
        const TGerberObjekt& o = m_v.Objekty[std::size_t(i)];
        if (o.Druh == TDruhObjektu::Ploska)
            return o.Funkce != TFunkceClony::Spoj && o.Funkce != TFunkceClony::Jina;
        if (o.Druh == TDruhObjektu::Oblast)
            return JePloska(o.Funkce) ||
                   (m_bezFunkci && !o.Ramecek.Prazdny() &&
                    std::max(o.Ramecek.MaxX - o.Ramecek.MinX, o.Ramecek.MaxY - o.Ramecek.MinY) <=
                        kNejvetsiPloskaBezFunkce);
        return false;
    }

private:
    // The largest region taken for a pad in a file without functions: 10 mm across.
    static constexpr TDelka kNejvetsiPloskaBezFunkce = 10 * kDelkaNaMm;
    bool m_bezFunkci = false;

    int Bunka(double v, double z, int n) const {
        return int(std::clamp(std::floor((v - z) / m_bunka), 0.0, double(n - 1)));
    }

    // Calls f(cell) for the cells an object may reach into; false (calling nothing) when they are
    // too many, and the object is then tried for every point.
    template <class F> bool ProBunky(const TGerberObjekt& o, F&& f) const {
        const TRamecek& r = o.Ramecek;
        if (r.Prazdny()) return true;
        const int x0 = Bunka(double(r.MinX), m_x0, m_nx), x1 = Bunka(double(r.MaxX), m_x0, m_nx);
        const int y0 = Bunka(double(r.MinY), m_y0, m_ny), y1 = Bunka(double(r.MaxY), m_y0, m_ny);
        const std::int64_t bunek = std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
        if (o.Druh == TDruhObjektu::Tah && o.Oblouk == 0 && bunek > 4) {
            // Along the track: in each row of cells, the part of the line within the row's band
            // widened by the stroke's reach.
            double okraj = 1;
            if (o.Clona >= 0 && std::size_t(o.Clona) < m_v.Clony.size()) {
                const TClona& c = m_v.Clony[std::size_t(o.Clona)];
                okraj += c.Kruhova ? double(c.Prumer) / 2 : std::hypot(double(c.Sirka), double(c.Vyska)) / 2;
            }
            const double ax = double(o.Poloha.X), ay = double(o.Poloha.Y), bx = double(o.Konec.X),
                         by = double(o.Konec.Y);
            auto radky = [&](auto&& g) {
                for (int y = y0; y <= y1; ++y) {
                    const double dolni = m_y0 + y * m_bunka - okraj, horni = m_y0 + (y + 1) * m_bunka + okraj;
                    double t0 = 0, t1 = 1;
                    if (ay == by) {
                        if (ay < dolni || ay > horni) continue;
                    } else {
                        double u0 = (dolni - ay) / (by - ay), u1 = (horni - ay) / (by - ay);
                        if (u0 > u1) std::swap(u0, u1);
                        t0 = std::max(t0, u0), t1 = std::min(t1, u1);
                        if (t0 > t1) continue;
                    }
                    const double xa = ax + t0 * (bx - ax), xb = ax + t1 * (bx - ax);
                    g(y, Bunka(std::min(xa, xb) - okraj, m_x0, m_nx),
                      Bunka(std::max(xa, xb) + okraj, m_x0, m_nx));
                }
            };
            std::int64_t celkem = 0;
            radky([&](int, int c0, int c1) { celkem += c1 - c0 + 1; });
            if (celkem > 4096) return false;
            radky([&](int y, int c0, int c1) {
                for (int x = c0; x <= c1; ++x)
                    f(std::size_t(y) * std::size_t(m_nx) + std::size_t(x));
            });
            return true;
        }
        if (bunek > 4096) return false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                f(std::size_t(y) * std::size_t(m_nx) + std::size_t(x));
        return true;
    }

    const TGerberVrstva& m_v;
    std::vector<std::unique_ptr<TTvarMereni>> m_clony, m_oblasti;
    std::unordered_map<std::int32_t, std::unique_ptr<TTvarMereni>> m_tahy;
    double m_bunka = 1, m_x0 = 0, m_y0 = 0;
    int m_nx = 0, m_ny = 0;
    // Per cell c, the objects Id[Start[c]..Start[c + 1]) in ascending order; those reaching into
    // too many cells in Velke.
    struct TMrizka {
        std::vector<std::int32_t> Start, Id, Velke;
    };
    TMrizka m_mrizky[2];
};

bool RamecekObsahuje(const TRamecek& r, B p) {
    return !r.Prazdny() && p.x >= double(r.MinX) && p.x <= double(r.MaxX) && p.y >= double(r.MinY) &&
           p.y <= double(r.MaxY);
}

// Whether the box comes within d of p.
bool RamecekBlizko(const TRamecek& r, B p, double d) {
    if (r.Prazdny()) return false;
    const double dx = std::max({double(r.MinX) - p.x, 0.0, p.x - double(r.MaxX)});
    const double dy = std::max({double(r.MinY) - p.y, 0.0, p.y - double(r.MaxY)});
    return dx * dx + dy * dy <= d * d;
}

// One hole on one layer. `kandidati(p, d, f)` calls f for every object whose box may meet the box
// of reach d about p, in ascending order; both forms of the check then filter alike.
template <class K>
void Vyhodnot(TPripravenaVrstva& pv, B p, K&& kandidati, TMedOtvoru& m, double& mezikruzi,
              std::vector<std::pair<std::int32_t, double>>& tmave) {
    const TGerberVrstva& v = pv.Vrstva();
    std::int32_t posledniCira = -1;
    // The dark objects containing p with their distances; only those above the last clear one count.
    tmave.clear();
    kandidati(p, 0.0, false, [&](std::int32_t i) {
        const TGerberObjekt& o = v.Objekty[std::size_t(i)];
        if (!RamecekObsahuje(o.Ramecek, p)) return;
        const double d = pv.Vzdalenost(i, p);
        if (!(d > 0)) return;
        if (o.Tmavy) {
            tmave.push_back({i, d});
            pv.Zasazene[std::size_t(i)] = 1;
        } else {
            posledniCira = i;
            tmave.clear();
        }
    });
    m.Druh = TDruhMedi::Zadna;
    m.Objekt = -1;
    mezikruzi = std::numeric_limits<double>::quiet_NaN();
    if (tmave.empty()) return;
    // The pad: the one the hole sits deepest in (the later one of equals).
    std::int32_t ploska = -1;
    double hloubka = 0;
    for (const auto& [i, d] : tmave)
        if (pv.JePloskou(i) && (ploska < 0 || d >= hloubka)) ploska = i, hloubka = d;
    if (ploska < 0) {
        m.Druh = TDruhMedi::Jina;
        m.Objekt = tmave.back().first;
        return;
    }
    m.Druh = TDruhMedi::Ploska;
    m.Objekt = ploska;
    // Clear objects laid over the pad take its copper away where they come nearer than its edge.
    double d = hloubka;
    kandidati(p, hloubka, true, [&](std::int32_t i) {
        const TGerberObjekt& o = v.Objekty[std::size_t(i)];
        if (i <= ploska || o.Tmavy || !RamecekBlizko(o.Ramecek, p, d)) return;
        d = std::min(d, -pv.Vzdalenost(i, p));
    });
    mezikruzi = d;
}

// The distance from a hole's centre p to the edge of the copper around it, in units: `dPlosky` when
// the hole is in a pad that no other dark object comes within that distance of (the copper there is
// the pad's own), else through the union of the objects in a square about p, twice as large until
// the edge lies within it.
double KOkrajiMedi(TPripravenaVrstva& pv, TMedStrany& med, TBod bod, B p, const TMedOtvoru& m, double dPlosky,
                   std::vector<std::int32_t>& pomoc, std::vector<std::int32_t>& objekty) {
    const TGerberVrstva& v = pv.Vrstva();
    if (m.Druh == TDruhMedi::Ploska) {
        // Dark objects laid before a clear one that covers the whole disc (an antipad cut out of a
        // pour before the pad was flashed in it) are gone there.
        const double dosah = dPlosky + double(kToleranceMedi);
        std::int32_t zakryto = -1;
        objekty.clear();
        pv.Kandidati(p, dosah, false, pomoc, [&](std::int32_t j) {
            const TGerberObjekt& o = v.Objekty[std::size_t(j)];
            if (j == m.Objekt || !RamecekBlizko(o.Ramecek, p, dosah)) return;
            if (o.Tmavy)
                objekty.push_back(j);
            else if (j < m.Objekt && RamecekObsahuje(o.Ramecek, p) && pv.Vzdalenost(j, p) >= dosah)
                zakryto = j;
        });
        const bool sama = std::none_of(objekty.begin(), objekty.end(), [&](std::int32_t j) {
            return j > zakryto && pv.Vzdalenost(j, p) > -dosah;
        });
        if (sama) return dPlosky;
    }
    double dosah = (m.Druh == TDruhMedi::Ploska ? dPlosky * 2 : 0.0) + 0.25 * double(kDelkaNaMm);
    for (;;) {
        objekty.clear();
        pv.Kandidati(p, dosah, false, pomoc, [&](std::int32_t j) { objekty.push_back(j); });
        const double k = med.KOkraji(bod, objekty, dosah);
        const TRamecek& r = v.Ramecek;
        if (!(k < dosah) && !(dosah < 1e18)) return k;
        if (k < dosah || r.Prazdny() ||
            (double(bod.X) - dosah <= double(r.MinX) && double(bod.X) + dosah >= double(r.MaxX) &&
             double(bod.Y) - dosah <= double(r.MinY) && double(bod.Y) + dosah >= double(r.MaxY)))
            return k;
        dosah *= 2;
    }
}

int Poradi(TDruhNalezu d) {
    return int(d);
}

// The ring a hole is judged on: to the copper, or to its pad where the copper's was not found.
double Soud(const TNalezMedi& z) {
    return std::isnan(z.MezikruziKMediMm) ? z.MezikruziMm : z.MezikruziKMediMm;
}

void Kontroluj(const TDataKontrolyMedi& data, TVysledekMedi& vysledek, const TPrubehKontroly& prubeh,
               bool doslovne) {
    vysledek = {};
    const int n = std::clamp(data.Pocet, 0, KapacitaOtvoru);
    const std::size_t vrstev = data.Vrstvy.size();
    vysledek.Otvoru = n;
    vysledek.Prokovene = data.Prokovene;
    // Pads wait for holes only where some hole is plated: a board of non-plated holes alone fills none.
    if (n > 0 && data.Prokovene) {
        bool nejakyProkoveny = false;
        for (int i = 1; i <= n && !nejakyProkoveny; ++i)
            nejakyProkoveny =
                !data.NeprokoveneVrtaky[data.T[i]] && !(data.Neprokoveny && data.Neprokoveny[i]);
        vysledek.Prokovene = nejakyProkoveny;
    }
    std::vector<std::unique_ptr<TPripravenaVrstva>> pripravene;
    std::vector<std::unique_ptr<TMedStrany>> medi;
    for (const TGerberVrstva* v : data.Vrstvy) {
        pripravene.push_back(std::make_unique<TPripravenaVrstva>(*v));
        medi.push_back(std::make_unique<TMedStrany>(*v));
    }
    std::vector<B> stredy(static_cast<std::size_t>(n));
    std::vector<double> polomery(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const TBod b = BodZTabulky(data.X[i], data.Y[i]);
        stredy[std::size_t(i - 1)] = {double(b.X), double(b.Y)};
        const std::uint8_t t = data.T[i];
        if (data.MaPrumer[t]) {
            polomery[std::size_t(i - 1)] = data.PrumerMm[t] / 2 * double(kDelkaNaMm);
        } else {
            vysledek.ChybiPrumer = true;
        }
    }
    // Rings are told to a nanometre, the finest step of a copper file (4.6 in millimetres): less is
    // the rounding of the file's own coordinates (a rounded pad turned by 45 degrees loses 0.3 nm
    // of its 0.5 mm ring), not a narrower ring.
    const double minimumNm = std::round(data.MinMezikruziMm * 1e6);
    vysledek.Otvory.resize(std::size_t(n) * vrstev);
    std::vector<std::int32_t> pomoc, objekty;
    std::vector<std::pair<std::int32_t, double>> tmave;
    for (int i = 1; i <= n; ++i) {
        if (prubeh) prubeh(i);
        const B p = stredy[std::size_t(i - 1)];
        const double r = polomery[std::size_t(i - 1)];
        bool naPlosce = false;
        for (std::size_t l = 0; l < vrstev; ++l) {
            TPripravenaVrstva& pv = *pripravene[l];
            TMedOtvoru& m = vysledek.Otvory[std::size_t(i - 1) * vrstev + l];
            m.Otvor = i;
            m.Vrstva = std::int32_t(l);
            double d = 0;
            if (doslovne) {
                const std::size_t objektu = pv.Vrstva().Objekty.size();
                Vyhodnot(
                    pv, p,
                    [objektu](B, double, bool, auto&& f) {
                        for (std::size_t k = 0; k < objektu; ++k)
                            f(std::int32_t(k));
                    },
                    m, d, tmave);
            } else {
                Vyhodnot(
                    pv, p,
                    [&pv, &pomoc](B q, double reach, bool cire, auto&& f) {
                        pv.Kandidati(q, reach, cire, pomoc, f);
                    },
                    m, d, tmave);
            }
            const bool prokoveny = data.Prokovene && !data.NeprokoveneVrtaky[data.T[i]] &&
                                   !(data.Neprokoveny && data.Neprokoveny[i]);
            TNalezMedi z;
            z.Otvor = i;
            z.Vrstva = std::int32_t(l);
            z.Objekt = m.Objekt;
            z.X = data.X[i];
            z.Y = data.Y[i];
            z.T = data.T[i];
            bool nalez = false;
            double kMediNm = std::numeric_limits<double>::quiet_NaN();
            if (m.Druh != TDruhMedi::Zadna) {
                const TBod bod = BodZTabulky(data.X[i], data.Y[i]);
                double k = doslovne ? medi[l]->KOkrajiCeleVrstvy(bod)
                                    : KOkrajiMedi(pv, *medi[l], bod, p, m, d, pomoc, objekty);
                // The pad's copper is all there at least; the chords may lose up to their tolerance.
                if (m.Druh == TDruhMedi::Ploska && k < d + double(kToleranceMedi)) k = d;
                if (std::isfinite(k)) {
                    kMediNm = std::round((k - r) / double(kDelkaNaMm) * 1e6);
                    m.MezikruziKMediMm = kMediNm / 1e6;
                    z.MezikruziKMediMm = m.MezikruziKMediMm;
                }
            }
            if (m.Druh == TDruhMedi::Ploska) {
                naPlosce = true;
                const double kruziNm = std::round((d - r) / double(kDelkaNaMm) * 1e6);
                m.MezikruziMm = kruziNm / 1e6;
                z.MezikruziMm = m.MezikruziMm;
                // Judged on the copper around the hole; a pad too small of its own in a pour is told.
                if ((std::isnan(kMediNm) ? kruziNm : kMediNm) < minimumNm) {
                    z.Druh = prokoveny ? TDruhNalezu::MaleMezikruzi : TDruhNalezu::Neprokoveny;
                    nalez = true;
                } else if (kruziNm < minimumNm && prokoveny) {
                    z.Druh = TDruhNalezu::VRozliteMedi;
                    nalez = true;
                }
            } else if (m.Druh == TDruhMedi::Jina) {
                z.Druh = prokoveny ? TDruhNalezu::VRozliteMedi : TDruhNalezu::Neprokoveny;
                nalez = true;
            } else {
                z.Druh = prokoveny ? TDruhNalezu::MimoMed : TDruhNalezu::Neprokoveny;
                nalez = true;
            }
            if (nalez) vysledek.Nalezy.push_back(z);
        }
        if (naPlosce) ++vysledek.NaPloskach;
    }
    // Through-hole pads without a hole (no hole's centre inside, as the holes found them): only the
    // holes of a plated drill file fill them.
    if (vysledek.Prokovene) {
        for (std::size_t l = 0; l < vrstev; ++l) {
            TPripravenaVrstva& pv = *pripravene[l];
            const TGerberVrstva& v = pv.Vrstva();
            for (std::size_t k = 0; k < v.Objekty.size(); ++k) {
                const TGerberObjekt& o = v.Objekty[k];
                // Flashes, and regions that a design program made custom pads of.
                if (o.Druh == TDruhObjektu::Tah || !o.Tmavy ||
                    (o.Funkce != TFunkceClony::PloskaSoucastky && o.Funkce != TFunkceClony::PloskaProkovu))
                    continue;
                if (pv.Zasazene[k]) continue;
                TNalezMedi z;
                z.Druh = TDruhNalezu::PloskaBezOtvoru;
                z.Vrstva = std::int32_t(l);
                z.Objekt = std::int32_t(k);
                // A flash's point; a region's box's centre.
                const TBod stred = o.Druh == TDruhObjektu::Ploska || o.Ramecek.Prazdny()
                                       ? o.Poloha
                                       : TBod{o.Ramecek.MinX + (o.Ramecek.MaxX - o.Ramecek.MinX) / 2,
                                              o.Ramecek.MinY + (o.Ramecek.MaxY - o.Ramecek.MinY) / 2};
                std::int32_t x = 0, y = 0;
                if (!BodDoTabulky(stred, x, y)) {
                    x = Saturate32(stred.X / kDelkaNaSetinu);
                    y = Saturate32(-(stred.Y / kDelkaNaSetinu));
                }
                z.X = x, z.Y = y;
                vysledek.Nalezy.push_back(z);
            }
        }
    }
    std::stable_sort(vysledek.Nalezy.begin(), vysledek.Nalezy.end(),
                     [](const TNalezMedi& a, const TNalezMedi& b) {
                         if (a.Druh != b.Druh) return Poradi(a.Druh) < Poradi(b.Druh);
                         if (a.Druh == TDruhNalezu::MaleMezikruzi && Soud(a) != Soud(b))
                             return Soud(a) < Soud(b);
                         if (a.Otvor != b.Otvor) return a.Otvor < b.Otvor;
                         if (a.Vrstva != b.Vrstva) return a.Vrstva < b.Vrstva;
                         return a.Objekt < b.Objekt;
                     });
    for (const TNalezMedi& z : vysledek.Nalezy)
        if (JeVada(z.Druh)) ++vysledek.Vad;
    for (const auto& pv : pripravene)
        if (pv->Zjednoduseno()) vysledek.Zjednoduseno = true;
}
} // namespace

void KontrolaMedi(const TDataKontrolyMedi& data, TVysledekMedi& vysledek, const TPrubehKontroly& prubeh) {
    Kontroluj(data, vysledek, prubeh, false);
}

void KontrolaMediDoslovne(const TDataKontrolyMedi& data, TVysledekMedi& vysledek,
                          const TPrubehKontroly& prubeh) {
    Kontroluj(data, vysledek, prubeh, true);
}

TDataKontrolyMedi DataKontrolyMediTabulky(int n, const TPrumerVrtaku& prumer,
                                          const std::vector<const TGerberVrstva*>& vrstvy,
                                          double minMezikruziMm, bool prokovene,
                                          const std::array<bool, 256>& neprokoveneVrtaky) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    TDataKontrolyMedi d;
    d.X = OtvorX.data();
    d.Y = OtvorY.data();
    d.T = OtvorVrtak.data();
    d.Pocet = n;
    d.MinMezikruziMm = minMezikruziMm;
    d.Prokovene = prokovene;
    d.NeprokoveneVrtaky = neprokoveneVrtaky;
    d.Neprokoveny = OtvorNeprokoveny.data();
    d.Vrstvy = vrstvy;
    std::array<bool, 256> pouzit{};
    for (int i = 1; i <= n; ++i)
        pouzit[OtvorVrtak[std::size_t(i)]] = true;
    for (int t = 0; t < 256; ++t) {
        if (!pouzit[std::size_t(t)]) continue;
        double mm = 0;
        if (prumer && prumer(std::uint8_t(t), mm) && std::isfinite(mm) && mm > 0) {
            d.PrumerMm[std::size_t(t)] = mm;
            d.MaPrumer[std::size_t(t)] = true;
        }
    }
    return d;
}

double VzdalenostOdOkrajeMm(const TGerberVrstva& v, int objekt, TBod bod) {
    if (objekt < 0 || std::size_t(objekt) >= v.Objekty.size())
        return -std::numeric_limits<double>::infinity();
    // The one object's shape alone, as the check measures it (no grid of the layer for one point).
    const TTvarMereni t = Priprav(PrimitivyObjektu(v, v.Objekty[std::size_t(objekt)]));
    return t.Vzdalenost({double(bod.X), double(bod.Y)}) / double(kDelkaNaMm);
}

std::optional<bool> ProkoveniExcellonu(std::string_view obsah, const QString& jmenoSouboru) {
    // Upper-cased, without spaces, for the usual forms.
    std::string s;
    s.reserve(std::min<std::size_t>(obsah.size(), 1 << 16));
    for (std::size_t i = 0; i < obsah.size() && i < (1u << 16); ++i) {
        const char c = obsah[i];
        if (c == ' ' || c == '\t') continue;
        s += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    if (s.find("FILEFUNCTION,NONPLATED") != std::string::npos) return false;
    if (s.find("FILEFUNCTION,PLATED") != std::string::npos) return true;
    // P-CAD and Altium open a section per kind: the whole file is of one kind only when it has one.
    const bool ne =
        s.find("TYPE=NON_PLATED") != std::string::npos || s.find("TYPE=NONPLATED") != std::string::npos;
    const bool ano = s.find("TYPE=PLATED") != std::string::npos;
    if (ne != ano) return ano;
    if (ne) return std::nullopt;
    return ProkoveniPodleJmena(jmenoSouboru);
}

std::array<bool, 256> NeprokoveneVrtakyExcellonu(std::string_view obsah) {
    // The header's tools by their numbers in the file, then by the drills the import stores them as.
    std::vector<int> nastroje, neprokoveneNastroje;
    // The function the last attribute comment gave: 0 none, 1 plated, 2 non-plated.
    int funkce = 0;
    std::size_t i = 0;
    while (i < obsah.size()) {
        const std::size_t konec = std::min(obsah.find('\n', i), obsah.size());
        std::string radek;
        for (std::size_t k = i; k < konec; ++k) {
            const char c = obsah[k];
            if (c == ' ' || c == '\t' || c == '\r') continue;
            radek += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        }
        i = konec + 1;
        // The header ends where the holes begin.
        if (radek == "%" || radek.rfind("M95", 0) == 0) break;
        if (radek.rfind(";", 0) == 0) {
            const std::size_t a = radek.find("TA.APERFUNCTION,");
            if (a != std::string::npos) {
                const std::string_view pole = std::string_view(radek).substr(a + 16);
                funkce = pole.rfind("NONPLATED", 0) == 0 ? 2 : pole.rfind("PLATED", 0) == 0 ? 1 : 0;
            }
            continue;
        }
        // A tool's definition: T, its number, then its parameters with a diameter.
        if (radek.size() > 1 && radek[0] == 'T' && radek[1] >= '0' && radek[1] <= '9') {
            std::size_t k = 1;
            int cislo = 0;
            for (; k < radek.size() && radek[k] >= '0' && radek[k] <= '9'; ++k)
                if (k <= 9) cislo = cislo * 10 + (radek[k] - '0');
            if (radek.find('C', k) != std::string::npos) {
                nastroje.push_back(cislo);
                if (funkce == 2) neprokoveneNastroje.push_back(cislo);
                funkce = 0;
            }
        }
    }
    std::array<bool, 256> neprokovene{};
    const TPrecislovaniNastroju p = PrecislovaniNastroju(std::move(nastroje));
    for (const int t : neprokoveneNastroje)
        neprokovene[p.Vrtak(t)] = true;
    return neprokovene;
}

TProkoveniSouboru ProkoveniSouboruExcellonu(const QString& cesta) {
    TProkoveniSouboru p;
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return p;
    const QByteArray zacatek = f.read(1 << 16);
    const std::string_view obsah(zacatek.constData(), std::size_t(zacatek.size()));
    p.Soubor = ProkoveniExcellonu(obsah, cesta);
    p.Neprokovene = NeprokoveneVrtakyExcellonu(obsah);
    return p;
}

std::vector<const TGerberVrstva*> VrstvyKeKontrole(const std::vector<const TGerberVrstva*>& vrstvy,
                                                   TStranaKontroly strana) {
    std::vector<const TGerberVrstva*> v;
    for (const TGerberVrstva* x : vrstvy)
        if (KeKontrole(*x, strana)) v.push_back(x);
    return v;
}

std::vector<const TGerberVrstva*> VrstvyBezStrany(const std::vector<const TGerberVrstva*>& vrstvy) {
    std::vector<const TGerberVrstva*> v;
    for (const TGerberVrstva* x : vrstvy)
        if (StranaNeurcena(*x)) v.push_back(x);
    return v;
}
