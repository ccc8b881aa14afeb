// One spatial index of hole centres for the algorithms that ask "which holes lie near this point":
// the overlap check (every pair closer than a reach), the nearest-neighbour travel ordering
// (nearest remaining hole, with removal) and neighbour lists (the k nearest holes of a hole).
//
// A k-d tree over the points, split at the median of the wider side, with bounding boxes, counts
// of the points still present and the largest per-point reach of each subtree. Removing a point
// only marks it and lowers the counts on its way to the root, so subtrees whose points are all
// gone are skipped at once.
//
// Distances are exact integers: the squared distance of two 32-bit points needs 65 bits, so it is
// kept in an unsigned 128-bit integer. Callers that compare in floating point ask for the
// candidates by these exact values first and then apply their own formula to the few found.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

__extension__ typedef unsigned __int128 TCtverec; // an exact squared distance

// How far apart two points are.
enum class TMetrika {
    // Plain differences, taken in 64 bits.
    Rovinna,
    // Differences wrapped to 32 bits, as 32-bit machine arithmetic takes them: a point near
    // INT32_MAX lies close to one near INT32_MIN. Each axis is then a circle of 2^32 units.
    Ovinuta32,
};

class TProstorovyIndex {
public:
    struct TBod {
        std::int32_t X = 0, Y = 0;
        std::int32_t Id = 0; // the caller's key, 0 or more (a hole's row, say); distinct
    };

    static constexpr TCtverec Nekonecno = ~TCtverec(0);

    explicit TProstorovyIndex(TMetrika metrika = TMetrika::Rovinna) : m_metrika(metrika) {}

    // Builds the index over the points. `dosah`, when given, holds one reach of 0 or more per
    // point (in the order of `body`) for the reach queries; otherwise every reach is 0.
    void Postav(const std::vector<TBod>& body, const std::vector<double>& dosah = {});

    // Removes the point with this key; false when it is not (or no longer) in the index.
    bool Odeber(std::int32_t id);
    bool Obsahuje(std::int32_t id) const {
        return id >= 0 && std::size_t(id) < m_pozice.size() && m_pozice[std::size_t(id)] >= 0 &&
               m_zije[std::size_t(m_pozice[std::size_t(id)])];
    }
    int Pocet() const { return m_uzly.empty() ? 0 : m_uzly[0].Zivych; }
    TMetrika Metrika() const { return m_metrika; }

    static TCtverec Ctverec(TMetrika metrika, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                            std::int32_t y2) {
        const std::uint64_t dx = Rozdil(metrika, x1, x2), dy = Rozdil(metrika, y1, y2);
        return Soucet(dx, dy);
    }
    TCtverec Ctverec(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
        return Ctverec(m_metrika, x1, y1, x2, y2);
    }

    // A bound on the squared distance that every point within the distance r (a floating-point
    // value) keeps: ceil(r) squared, Nekonecno for a reach beyond any two 32-bit points; false
    // first when no point can be that near (r below 0, or not a number).
    static std::pair<bool, TCtverec> MezKruhu(double r) {
        if (!(r >= 0)) return {false, 0};
        // Beyond 2^34 every pair of 32-bit points is nearer (their distance is below 2^32.5).
        if (r >= 17179869184.0) return {true, Nekonecno};
        const auto c = std::uint64_t(std::ceil(r));
        return {true, TCtverec(c) * c};
    }

    // Calls f(id, ctverec) for every point present whose squared distance from (x, y) is at most
    // `mez`, in no particular order.
    template <class F> void VKruhu(std::int32_t x, std::int32_t y, TCtverec mez, F&& f) const;

    // Calls f(id, ctverec) for every point present that lies within polomer + its own reach of
    // (x, y), and possibly a few a little beyond (the bound of MezKruhu), in no particular order.
    template <class F> void VDosahu(std::int32_t x, std::int32_t y, double polomer, F&& f) const;

    // The nearest points present: the least squared distance m from (x, y), and into `vysledek`
    // every point whose squared distance is at most m + m / 2^posun (posun 128 or more: exactly m),
    // as (ctverec, id), in no particular order. Returns Nekonecno when the index is empty.
    TCtverec Nejblizsi(std::int32_t x, std::int32_t y, unsigned posun,
                       std::vector<std::pair<TCtverec, std::int32_t>>& vysledek) const;

    // The k points present nearest to (x, y), leaving out the key `bez` (-1 leaves out nothing),
    // sorted by squared distance and, of equal ones, by key.
    std::vector<std::pair<TCtverec, std::int32_t>> KNejblizsich(std::int32_t x, std::int32_t y, int k,
                                                                std::int32_t bez = -1) const;

private:
    struct TUzel {
        std::int32_t MinX, MaxX, MinY, MaxY;
        std::int32_t Od, Do; // the points [Od, Do) in tree order
        std::int32_t Levy = -1, Pravy = -1, Rodic = -1;
        std::int32_t Zivych = 0; // points still present
        double MaxDosah = 0;
    };

    // dx^2 + dy^2 exactly; in 64 bits while both are below 2^31, as they are on any real board.
    static TCtverec Soucet(std::uint64_t dx, std::uint64_t dy) {
        if ((dx | dy) < (std::uint64_t(1) << 31)) return dx * dx + dy * dy;
        return TCtverec(dx) * dx + TCtverec(dy) * dy;
    }
    static std::uint64_t Rozdil(TMetrika metrika, std::int32_t a, std::int32_t b) {
        const std::int64_t d = std::int64_t(a) - b;
        if (metrika == TMetrika::Rovinna) return std::uint64_t(d < 0 ? -d : d);
        // The 32-bit difference: its magnitude is the shorter way round the 2^32 circle.
        const std::int32_t w = std::int32_t(std::uint32_t(std::uint64_t(d)));
        return w < 0 ? std::uint64_t(-std::int64_t(w)) : std::uint64_t(w);
    }
    // Distance along one axis from q to the nearest coordinate in [lo, hi].
    std::uint64_t RozdilKIntervalu(std::int32_t q, std::int32_t lo, std::int32_t hi) const {
        if (q >= lo && q <= hi) return 0;
        const std::int64_t k = q < lo ? std::int64_t(lo) - q : std::int64_t(q) - hi;
        if (m_metrika == TMetrika::Rovinna) return std::uint64_t(k);
        // The other way round the circle may be shorter.
        const std::int64_t jinak =
            (std::int64_t(1) << 32) - (q < lo ? std::int64_t(hi) - q : std::int64_t(q) - lo);
        return std::uint64_t(k < jinak ? k : jinak);
    }
    TCtverec CtverecKUzlu(const TUzel& u, std::int32_t x, std::int32_t y) const {
        return Soucet(RozdilKIntervalu(x, u.MinX, u.MaxX), RozdilKIntervalu(y, u.MinY, u.MaxY));
    }
    std::int32_t Postav(std::int32_t od, std::int32_t po, std::int32_t rodic);

    TMetrika m_metrika;
    std::vector<TUzel> m_uzly;
    // The points in tree order.
    std::vector<std::int32_t> m_x, m_y, m_id;
    std::vector<std::uint8_t> m_zije;
    std::vector<double> m_dosah;
    std::vector<std::int32_t> m_pozice;   // by key: the point's place in tree order, -1 when none
    std::vector<std::int32_t> m_listBodu; // by place in tree order: the leaf holding the point
    // While building: the points as given, their reaches, and the permutation into tree order.
    std::vector<TBod> m_body;
    std::vector<double> m_dosahVstup;
    std::vector<std::int32_t> m_poradi;
    // The queries' work list, kept to save allocations: a query's callback must not query again.
    mutable std::vector<std::int32_t> m_zasobnik;
};

template <class F> void TProstorovyIndex::VKruhu(std::int32_t x, std::int32_t y, TCtverec mez, F&& f) const {
    if (Pocet() == 0) return;
    m_zasobnik.clear();
    m_zasobnik.push_back(0);
    while (!m_zasobnik.empty()) {
        const TUzel& u = m_uzly[std::size_t(m_zasobnik.back())];
        m_zasobnik.pop_back();
        if (u.Zivych == 0 || CtverecKUzlu(u, x, y) > mez) continue;
        if (u.Levy < 0) {
            for (std::int32_t i = u.Od; i < u.Do; ++i) {
                if (!m_zije[std::size_t(i)]) continue;
                const TCtverec c = Ctverec(x, y, m_x[std::size_t(i)], m_y[std::size_t(i)]);
                if (c <= mez) f(m_id[std::size_t(i)], c);
            }
        } else {
            m_zasobnik.push_back(u.Levy);
            m_zasobnik.push_back(u.Pravy);
        }
    }
}

template <class F>
void TProstorovyIndex::VDosahu(std::int32_t x, std::int32_t y, double polomer, F&& f) const {
    if (Pocet() == 0) return;
    m_zasobnik.clear();
    m_zasobnik.push_back(0);
    while (!m_zasobnik.empty()) {
        const TUzel& u = m_uzly[std::size_t(m_zasobnik.back())];
        m_zasobnik.pop_back();
        if (u.Zivych == 0) continue;
        const auto [nektery, mez] = MezKruhu(polomer + u.MaxDosah);
        if (!nektery || CtverecKUzlu(u, x, y) > mez) continue;
        if (u.Levy < 0) {
            for (std::int32_t i = u.Od; i < u.Do; ++i) {
                if (!m_zije[std::size_t(i)]) continue;
                // The node's bound holds for every point in it; the point's own is looked at only
                // for those within it.
                const TCtverec c = Ctverec(x, y, m_x[std::size_t(i)], m_y[std::size_t(i)]);
                if (c > mez) continue;
                const auto [ano, mezBodu] = MezKruhu(polomer + m_dosah[std::size_t(i)]);
                if (ano && c <= mezBodu) f(m_id[std::size_t(i)], c);
            }
        } else {
            m_zasobnik.push_back(u.Levy);
            m_zasobnik.push_back(u.Pravy);
        }
    }
}
