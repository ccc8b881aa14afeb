#include "MedStrany.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {
using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using ClipperLib::PolyNode;

// A shape's outlines as one set of polygons: the outlines that add are joined, those that remove
// are taken away in order (a macro's exposure-off primitives, an aperture's hole).
Paths TvarZObrysu(const std::vector<TObrys>& obrysy) {
    Paths tvar;
    const bool jenPridava =
        std::all_of(obrysy.begin(), obrysy.end(), [](const TObrys& o) { return o.Pridava; });
    for (const TObrys& o : obrysy) {
        if (o.Body.size() < 3) continue;
        Path p;
        p.reserve(o.Body.size());
        for (const TBod& b : o.Body)
            p.push_back({cInt(b.X), cInt(b.Y)});
        // Each anticlockwise, so that under the non-zero rule overlapping outlines only add.
        if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
        if (jenPridava) {
            tvar.push_back(std::move(p));
            continue;
        }
        ClipperLib::Clipper c;
        c.AddPaths(tvar, ClipperLib::ptSubject, true);
        c.AddPath(p, ClipperLib::ptClip, true);
        c.Execute(o.Pridava ? ClipperLib::ctUnion : ClipperLib::ctDifference, tvar, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
    }
    return tvar;
}

void Posun(const Paths& z, cInt dx, cInt dy, Paths& kam) {
    for (const Path& p : z) {
        Path q;
        q.reserve(p.size());
        for (const IntPoint& b : p)
            q.push_back({b.X + dx, b.Y + dy});
        kam.push_back(std::move(q));
    }
}

double KUsecce(double px, double py, const IntPoint& a, const IntPoint& b) {
    const double ax = double(a.X), ay = double(a.Y), dx = double(b.X) - ax, dy = double(b.Y) - ay;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The region (an outer contour) whose area holds the point: `vnejsi` itself, or one of the islands
// in its holes; null when the point is outside it or in a hole with no island about it.
// `naOkraji` is set when the point lies on an edge.
const PolyNode* Oblast(const PolyNode* vnejsi, const IntPoint& bod, bool& naOkraji);

// The same among the outer contours under `rodic` (the tree, or a hole).
const PolyNode* OblastMezi(const PolyNode& rodic, const IntPoint& bod, bool& naOkraji) {
    for (const PolyNode* vnejsi : rodic.Childs)
        if (const PolyNode* o = Oblast(vnejsi, bod, naOkraji)) return o;
    return nullptr;
}

const PolyNode* Oblast(const PolyNode* vnejsi, const IntPoint& bod, bool& naOkraji) {
    const int v = ClipperLib::PointInPolygon(bod, vnejsi->Contour);
    if (v == 0) return nullptr;
    if (v < 0) {
        naOkraji = true;
        return vnejsi;
    }
    for (const PolyNode* dira : vnejsi->Childs) {
        const int d = ClipperLib::PointInPolygon(bod, dira->Contour);
        if (d < 0) {
            naOkraji = true;
            return vnejsi;
        }
        if (d > 0) return OblastMezi(*dira, bod, naOkraji);
    }
    return vnejsi;
}

// Whether the edge a b lies on the square's side (the cut of the square, not an edge of copper).
bool NaStraneCtverce(const IntPoint& a, const IntPoint& b, cInt r) {
    return (a.X == b.X && (a.X == r || a.X == -r)) || (a.Y == b.Y && (a.Y == r || a.Y == -r));
}

// The least distance from (px, py) to the edges of a region and its holes, leaving out the square's
// sides (r 0: no square).
double KOkrajiOblasti(const PolyNode& oblast, double px, double py, cInt r) {
    double d = std::numeric_limits<double>::infinity();
    auto obrys = [&](const Path& p) {
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if (r == 0 || !NaStraneCtverce(p[j], p[i], r)) d = std::min(d, KUsecce(px, py, p[j], p[i]));
    };
    obrys(oblast.Contour);
    for (const PolyNode* dira : oblast.Childs)
        obrys(dira->Contour);
    return d;
}
} // namespace

struct TMedStrany::TData {
    const TGerberVrstva& V;
    // Per aperture its shape about the flash point, per other object its shape; made when first
    // needed.
    std::vector<std::optional<Paths>> Clony, Objekty;
    // The whole layer's union, about Stred, with the box of each outer contour at the top level.
    std::optional<ClipperLib::PolyTree> Cela;
    std::vector<std::array<cInt, 4>> BoxyCele;
    TBod Stred;

    explicit TData(const TGerberVrstva& v) : V(v), Clony(v.Clony.size()), Objekty(v.Objekty.size()) {}

    // The shape of object i moved by (dx, dy), added to `kam`.
    void Tvar(std::int32_t i, cInt dx, cInt dy, Paths& kam) {
        const TGerberObjekt& o = V.Objekty[std::size_t(i)];
        if (o.Druh == TDruhObjektu::Ploska) {
            if (o.Clona < 0 || std::size_t(o.Clona) >= Clony.size()) return;
            auto& c = Clony[std::size_t(o.Clona)];
            if (!c) {
                std::vector<TObrys> obrysy;
                for (const TPrimitiv& p : V.Clony[std::size_t(o.Clona)].Tvar)
                    for (TObrys& x : ObrysPrimitivu(p, kToleranceMedi))
                        obrysy.push_back(std::move(x));
                c = TvarZObrysu(obrysy);
            }
            Posun(*c, cInt(o.Poloha.X) + dx, cInt(o.Poloha.Y) + dy, kam);
            return;
        }
        auto& t = Objekty[std::size_t(i)];
        if (!t) t = TvarZObrysu(ObrysObjektu(V, o, kToleranceMedi));
        Posun(*t, dx, dy, kam);
    }

    // The copper of the objects in order, moved by (dx, dy): each run of dark objects joined to
    // what lies below, then the run of clear ones after it taken away.
    template <class Objekty> Paths Sjednoceni(const Objekty& objekty, cInt dx, cInt dy) {
        Paths med, tmave, cire;
        auto proved = [&] {
            if (tmave.empty() && cire.empty()) return;
            ClipperLib::Clipper c;
            c.AddPaths(med, ClipperLib::ptSubject, true);
            c.AddPaths(tmave, ClipperLib::ptSubject, true);
            c.AddPaths(cire, ClipperLib::ptClip, true);
            c.Execute(ClipperLib::ctDifference, med, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            tmave.clear();
            cire.clear();
        };
        for (const std::int32_t i : objekty) {
            if (V.Objekty[std::size_t(i)].Tmavy) {
                if (!cire.empty()) proved();
                Tvar(i, dx, dy, tmave);
            } else if (!tmave.empty() || !med.empty()) {
                Tvar(i, dx, dy, cire);
            }
        }
        proved();
        return med;
    }
};

TMedStrany::TMedStrany(const TGerberVrstva& v) : m(std::make_unique<TData>(v)) {}
TMedStrany::~TMedStrany() = default;

double TMedStrany::KOkraji(TBod p, const std::vector<std::int32_t>& objekty, double dosah) {
    const cInt r = cInt(std::ceil(dosah)) + 1;
    std::vector<std::int32_t> vybrane;
    for (const std::int32_t i : objekty) {
        const TRamecek& b = m->V.Objekty[std::size_t(i)].Ramecek;
        if (!b.Prazdny() && b.MinX - p.X <= r && b.MaxX - p.X >= -r && b.MinY - p.Y <= r &&
            b.MaxY - p.Y >= -r)
            vybrane.push_back(i);
    }
    // About p, so that Clipper keeps to its faster range of coordinates.
    const Paths med = m->Sjednoceni(vybrane, -cInt(p.X), -cInt(p.Y));
    ClipperLib::Clipper c;
    c.AddPaths(med, ClipperLib::ptSubject, true);
    c.AddPath({{-r, -r}, {r, -r}, {r, r}, {-r, r}}, ClipperLib::ptClip, true);
    ClipperLib::PolyTree strom;
    c.Execute(ClipperLib::ctIntersection, strom, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    bool naOkraji = false;
    const PolyNode* oblast = OblastMezi(strom, {0, 0}, naOkraji);
    if (!oblast) return -std::numeric_limits<double>::infinity();
    if (naOkraji) return 0;
    return std::min(KOkrajiOblasti(*oblast, 0, 0, r), dosah);
}

double TMedStrany::KOkrajiCeleVrstvy(TBod p) {
    const TGerberVrstva& v = m->V;
    if (!m->Cela) {
        // About the middle of the layer, as close to Clipper's faster range as the board allows.
        TRamecek box;
        for (const TGerberObjekt& o : v.Objekty)
            box.Pridej(o.Ramecek);
        if (!box.Prazdny())
            m->Stred = {box.MinX + (box.MaxX - box.MinX) / 2, box.MinY + (box.MaxY - box.MinY) / 2};
        std::vector<std::int32_t> vse;
        for (std::size_t i = 0; i < v.Objekty.size(); ++i)
            vse.push_back(std::int32_t(i));
        const Paths med = m->Sjednoceni(vse, -cInt(m->Stred.X), -cInt(m->Stred.Y));
        m->Cela.emplace();
        ClipperLib::Clipper c;
        c.AddPaths(med, ClipperLib::ptSubject, true);
        c.Execute(ClipperLib::ctUnion, *m->Cela, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        for (const PolyNode* n : m->Cela->Childs) {
            std::array<cInt, 4> b{0, 0, -1, -1};
            if (!n->Contour.empty()) b = {n->Contour[0].X, n->Contour[0].Y, n->Contour[0].X, n->Contour[0].Y};
            for (const IntPoint& q : n->Contour)
                b = {std::min(b[0], q.X), std::min(b[1], q.Y), std::max(b[2], q.X), std::max(b[3], q.Y)};
            m->BoxyCele.push_back(b);
        }
    }
    const IntPoint bod{cInt(p.X - m->Stred.X), cInt(p.Y - m->Stred.Y)};
    const ClipperLib::PolyTree& strom = *m->Cela;
    for (std::size_t k = 0; k < strom.Childs.size(); ++k) {
        const auto& b = m->BoxyCele[k];
        if (bod.X < b[0] || bod.X > b[2] || bod.Y < b[1] || bod.Y > b[3]) continue;
        bool naOkraji = false;
        const PolyNode* oblast = Oblast(strom.Childs[k], bod, naOkraji);
        if (!oblast) continue;
        if (naOkraji) return 0;
        return KOkrajiOblasti(*oblast, double(bod.X), double(bod.Y), 0);
    }
    return -std::numeric_limits<double>::infinity();
}
