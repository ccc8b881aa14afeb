/*
 * Holds integer points in a k-d tree and finds the nearest live ones. Postav lays the points out
 * in parallel columns and reorders them so that each node covers one contiguous range, while
 * m_pozice leads from a key to its place. Odeber only marks a point dead and lowers the live
 * counts up to the root, so places and boxes stay as built. Both searches share the stack
 * m_zasobnik, so two of them must not run on one index at the same time.
 */
#include "ProstorovyIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>

namespace {
constexpr std::int32_t kList = 8; // points in a leaf
} // namespace

// Replaces the former content and makes all points live. Keys index m_pozice, so they must not be
// negative, and the largest sets its size: keys 2, 5 and 9 take ten entries, the unused ones -1.
void TProstorovyIndex::Postav(const std::vector<TBod>& body, const std::vector<double>& dosah) {
    const std::size_t n = body.size();
    m_x.resize(n);
    m_y.resize(n);
    m_id.resize(n);
    m_dosah.assign(n, 0.0);
    m_zije.assign(n, 1);
    std::int32_t maxId = -1;
    for (std::size_t i = 0; i < n; ++i) {
        m_x[i] = body[i].X;
        m_y[i] = body[i].Y;
        m_id[i] = body[i].Id;
        // A missing, negative or NaN reach counts as 0.
        if (i < dosah.size()) m_dosah[i] = dosah[i] > 0 ? dosah[i] : 0.0;
        maxId = std::max(maxId, body[i].Id);
    }
    m_uzly.clear();
    m_uzly.reserve(n / 4 + 2);
    if (n == 0) {
        m_pozice.clear();
        return;
    }
    Postav(0, std::int32_t(n), -1);
    // Filled only now, because the recursion has moved the points to their final places.
    m_pozice.assign(std::size_t(maxId) + 1, -1);
    for (std::size_t i = 0; i < n; ++i)
        m_pozice[std::size_t(m_id[i])] = std::int32_t(i);
}

// Builds the subtree of the points [od, po), reordering them in place; returns its node.
std::int32_t TProstorovyIndex::Postav(std::int32_t od, std::int32_t po, std::int32_t rodic) {
    const std::int32_t cislo = std::int32_t(m_uzly.size());
    m_uzly.push_back({});
    // Filled as a local and stored at the end: the recursive calls append to m_uzly and may move
    // its storage, so a reference to the new entry would not survive them.
    TUzel u;
    u.Od = od;
    u.Do = po;
    u.Rodic = rodic;
    u.Zivych = po - od;
    u.MinX = u.MinY = INT32_MAX;
    u.MaxX = u.MaxY = INT32_MIN;
    for (std::int32_t i = od; i < po; ++i) {
        const auto k = std::size_t(i);
        u.MinX = std::min(u.MinX, m_x[k]);
        u.MaxX = std::max(u.MaxX, m_x[k]);
        u.MinY = std::min(u.MinY, m_y[k]);
        u.MaxY = std::max(u.MaxY, m_y[k]);
        u.MaxDosah = std::max(u.MaxDosah, m_dosah[k]);
    }
    if (po - od > kList) {
        // Split the wider side at its median; the points move as whole records.
        const bool poX = std::int64_t(u.MaxX) - u.MinX >= std::int64_t(u.MaxY) - u.MinY;
        // Halving by count ends even when all points coincide: 9 points give leaves of 4 and 5.
        // Points sharing the median's coordinate may fall on both sides.
        const std::int32_t stred = od + (po - od) / 2;
        std::vector<std::int32_t> poradi(std::size_t(po - od));
        std::iota(poradi.begin(), poradi.end(), od);
        const auto& klic = poX ? m_x : m_y;
        std::nth_element(
            poradi.begin(), poradi.begin() + (stred - od), poradi.end(),
            [&](std::int32_t a, std::int32_t b) { return klic[std::size_t(a)] < klic[std::size_t(b)]; });
        // Copies first, since writing in place would overwrite values still to be read. It runs
        // after nth_element, whose comparison reads the columns by their old places. m_zije needs
        // no move, being all ones during the build.
        auto prerovnej = [&](auto& sloupec) {
            using T = typename std::decay_t<decltype(sloupec)>::value_type;
            std::vector<T> kopie(poradi.size());
            for (std::size_t j = 0; j < poradi.size(); ++j)
                kopie[j] = sloupec[std::size_t(poradi[j])];
            std::copy(kopie.begin(), kopie.end(), sloupec.begin() + od);
        };
        prerovnej(m_x);
        prerovnej(m_y);
        prerovnej(m_id);
        prerovnej(m_dosah);
        u.Levy = Postav(od, stred, cislo);
        u.Pravy = Postav(stred, po, cislo);
    }
    m_uzly[std::size_t(cislo)] = u;
    return cislo;
}

// The boxes are not narrowed, so they still enclose the live points and pruning by them loses
// none.
bool TProstorovyIndex::Odeber(std::int32_t id) {
    if (!Obsahuje(id)) return false;
    const std::int32_t i = m_pozice[std::size_t(id)];
    m_zije[std::size_t(i)] = 0;
    // The leaf holding the point: walk down from the root by the point's place.
    std::int32_t uzel = 0;
    while (m_uzly[std::size_t(uzel)].Levy >= 0) {
        const TUzel& u = m_uzly[std::size_t(uzel)];
        // Place decides, not coordinate, as equal coordinates can lie in both halves. With 20
        // points, place 12 goes right at the root (left ends at 10), then left into [10, 15).
        uzel = i < m_uzly[std::size_t(u.Levy)].Do ? u.Levy : u.Pravy;
    }
    for (; uzel >= 0; uzel = m_uzly[std::size_t(uzel)].Rodic)
        --m_uzly[std::size_t(uzel)].Zivych;
    return true;
}

// Turns a radius into a bound on squared distances; the flag is false for a negative or NaN
// radius.
std::pair<bool, TCtverec> TProstorovyIndex::MezKruhu(double r) {
    if (!(r >= 0)) return {false, 0};
    // Beyond 2^34 every pair of 32-bit points is nearer (their distance is below 2^32.5).
    if (r >= 17179869184.0) return {true, Nekonecno};
    // Rounding up never cuts off a point inside the circle but may admit one just outside: 2.5
    // gives 9, which passes a squared distance of 8. The cast precedes the product because c can
    // reach 2^34.
    const auto c = std::uint64_t(std::ceil(r));
    return {true, TCtverec(c) * c};
}

// Returns the smallest squared distance and collects, unsorted, the points within that distance
// plus its 2^-posun part. With nothing live the result is empty and the return is Nekonecno.
TCtverec TProstorovyIndex::Nejblizsi(std::int32_t x, std::int32_t y, unsigned posun,
                                     std::vector<std::pair<TCtverec, std::int32_t>>& vysledek) const {
    vysledek.clear();
    TCtverec nejmensi = Nekonecno;
    // For m = 1000 and posun = 3 the bound is 1125. A shift of 128 or more adds nothing, leaving
    // exact ties only, and a sum that wraps round becomes Nekonecno.
    auto mez = [&](TCtverec m) -> TCtverec {
        if (m == Nekonecno || posun >= 128) return m;
        const TCtverec pridavek = m >> posun;
        return m + pridavek < m ? Nekonecno : m + pridavek;
    };
    if (Pocet() == 0) return nejmensi;
    m_zasobnik.clear();
    m_zasobnik.push_back(0);
    while (!m_zasobnik.empty()) {
        const TUzel& u = m_uzly[std::size_t(m_zasobnik.back())];
        m_zasobnik.pop_back();
        if (u.Zivych == 0 || CtverecKUzlu(u, x, y) > mez(nejmensi)) continue;
        if (u.Levy < 0) {
            for (std::int32_t i = u.Od; i < u.Do; ++i) {
                if (!m_zije[std::size_t(i)]) continue;
                const TCtverec c = Ctverec(x, y, m_x[std::size_t(i)], m_y[std::size_t(i)]);
                if (c > mez(nejmensi)) continue;
                nejmensi = std::min(nejmensi, c);
                vysledek.emplace_back(c, m_id[std::size_t(i)]);
            }
        } else {
            // The nearer child is searched first (pushed last), so the bound tightens early.
            const TCtverec l = CtverecKUzlu(m_uzly[std::size_t(u.Levy)], x, y);
            const TCtverec p = CtverecKUzlu(m_uzly[std::size_t(u.Pravy)], x, y);
            if (l <= p) {
                m_zasobnik.push_back(u.Pravy);
                m_zasobnik.push_back(u.Levy);
            } else {
                m_zasobnik.push_back(u.Levy);
                m_zasobnik.push_back(u.Pravy);
            }
        }
    }
    // Points taken early passed a looser bound, so they are checked again against the final one.
    const TCtverec konec = mez(nejmensi);
    std::erase_if(vysledek, [konec](const auto& v) { return v.first > konec; });
    return nejmensi;
}

// Returns up to k live points in ascending order of distance, then key, leaving out the key bez.
std::vector<std::pair<TCtverec, std::int32_t>> TProstorovyIndex::KNejblizsich(std::int32_t x, std::int32_t y,
                                                                              int k, std::int32_t bez) const {
    using TPar = std::pair<TCtverec, std::int32_t>;
    std::priority_queue<TPar> nejlepsi; // the worst of the k found on top
    if (k <= 0 || Pocet() == 0) return {};
    m_zasobnik.clear();
    m_zasobnik.push_back(0);
    while (!m_zasobnik.empty()) {
        const TUzel& u = m_uzly[std::size_t(m_zasobnik.back())];
        m_zasobnik.pop_back();
        if (u.Zivych == 0) continue;
        // Equal distances are decided by the key, so a node at the k-th distance may still help.
        if (int(nejlepsi.size()) == k && CtverecKUzlu(u, x, y) > nejlepsi.top().first) continue;
        if (u.Levy < 0) {
            for (std::int32_t i = u.Od; i < u.Do; ++i) {
                if (!m_zije[std::size_t(i)] || m_id[std::size_t(i)] == bez) continue;
                const TPar v{Ctverec(x, y, m_x[std::size_t(i)], m_y[std::size_t(i)]), m_id[std::size_t(i)]};
                if (int(nejlepsi.size()) < k) {
                    nejlepsi.push(v);
                } else if (v < nejlepsi.top()) {
                    // With k = 1, key 3 displaces key 7 at the same distance, so the result does
                    // not depend on the order of the walk.
                    nejlepsi.pop();
                    nejlepsi.push(v);
                }
            }
        } else {
            const TCtverec l = CtverecKUzlu(m_uzly[std::size_t(u.Levy)], x, y);
            const TCtverec p = CtverecKUzlu(m_uzly[std::size_t(u.Pravy)], x, y);
            if (l <= p) {
                m_zasobnik.push_back(u.Pravy);
                m_zasobnik.push_back(u.Levy);
            } else {
                m_zasobnik.push_back(u.Levy);
                m_zasobnik.push_back(u.Pravy);
            }
        }
    }
    std::vector<TPar> vysledek(nejlepsi.size());
    // The heap gives up its worst first, so the result is filled from the back.
    for (std::size_t i = vysledek.size(); i-- > 0;) {
        vysledek[i] = nejlepsi.top();
        nejlepsi.pop();
    }
    return vysledek;
}
