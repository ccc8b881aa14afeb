#include "ProstorovyIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>

namespace {
constexpr std::int32_t kList = 16; // points in a leaf
} // namespace

void TProstorovyIndex::Postav(const std::vector<TBod>& body, const std::vector<double>& dosah) {
    const std::size_t n = body.size();
    m_body = body;
    m_dosahVstup.assign(n, 0.0);
    std::int32_t maxId = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < dosah.size() && dosah[i] > 0) m_dosahVstup[i] = dosah[i];
        maxId = std::max(maxId, body[i].Id);
    }
    // The tree is built over a permutation of the points; their columns are laid out in tree order
    // afterwards, so a leaf's points lie side by side.
    m_poradi.resize(n);
    std::iota(m_poradi.begin(), m_poradi.end(), 0);
    m_uzly.clear();
    m_uzly.reserve(n / 4 + 2);
    m_listBodu.assign(n, -1);
    if (n > 0) Postav(0, std::int32_t(n), -1);
    m_x.resize(n);
    m_y.resize(n);
    m_id.resize(n);
    m_dosah.resize(n);
    m_zije.assign(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const TBod& b = m_body[std::size_t(m_poradi[i])];
        m_x[i] = b.X;
        m_y[i] = b.Y;
        m_id[i] = b.Id;
        m_dosah[i] = m_dosahVstup[std::size_t(m_poradi[i])];
    }
    m_pozice.assign(std::size_t(maxId + 1), -1);
    for (std::size_t i = 0; i < n; ++i)
        m_pozice[std::size_t(m_id[i])] = std::int32_t(i);
    m_body.clear();
    m_dosahVstup.clear();
}

// Builds the subtree of the points [od, po) of the permutation, reordering it; returns its node.
std::int32_t TProstorovyIndex::Postav(std::int32_t od, std::int32_t po, std::int32_t rodic) {
    const std::int32_t cislo = std::int32_t(m_uzly.size());
    m_uzly.push_back({});
    TUzel u;
    u.Od = od;
    u.Do = po;
    u.Rodic = rodic;
    u.Zivych = po - od;
    u.MinX = u.MinY = INT32_MAX;
    u.MaxX = u.MaxY = INT32_MIN;
    for (std::int32_t i = od; i < po; ++i) {
        const auto k = std::size_t(m_poradi[std::size_t(i)]);
        const TBod& b = m_body[k];
        u.MinX = std::min(u.MinX, b.X);
        u.MaxX = std::max(u.MaxX, b.X);
        u.MinY = std::min(u.MinY, b.Y);
        u.MaxY = std::max(u.MaxY, b.Y);
        u.MaxDosah = std::max(u.MaxDosah, m_dosahVstup[k]);
    }
    if (po - od > kList) {
        // Split the wider side at its median.
        const bool poX = std::int64_t(u.MaxX) - u.MinX >= std::int64_t(u.MaxY) - u.MinY;
        const std::int32_t stred = od + (po - od) / 2;
        std::nth_element(m_poradi.begin() + od, m_poradi.begin() + stred, m_poradi.begin() + po,
                         [&](std::int32_t a, std::int32_t b) {
                             const TBod& pa = m_body[std::size_t(a)];
                             const TBod& pb = m_body[std::size_t(b)];
                             return poX ? pa.X < pb.X : pa.Y < pb.Y;
                         });
        u.Levy = Postav(od, stred, cislo);
        u.Pravy = Postav(stred, po, cislo);
    } else {
        for (std::int32_t i = od; i < po; ++i)
            m_listBodu[std::size_t(i)] = cislo;
    }
    m_uzly[std::size_t(cislo)] = u;
    return cislo;
}

bool TProstorovyIndex::Odeber(std::int32_t id) {
    if (!Obsahuje(id)) return false;
    const std::int32_t i = m_pozice[std::size_t(id)];
    m_zije[std::size_t(i)] = 0;
    for (std::int32_t uzel = m_listBodu[std::size_t(i)]; uzel >= 0; uzel = m_uzly[std::size_t(uzel)].Rodic)
        --m_uzly[std::size_t(uzel)].Zivych;
    return true;
}

TCtverec TProstorovyIndex::Nejblizsi(std::int32_t x, std::int32_t y, unsigned posun,
                                     std::vector<std::pair<TCtverec, std::int32_t>>& vysledek) const {
    vysledek.clear();
    TCtverec nejmensi = Nekonecno;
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
    const TCtverec konec = mez(nejmensi);
    std::erase_if(vysledek, [konec](const auto& v) { return v.first > konec; });
    return nejmensi;
}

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
    for (std::size_t i = vysledek.size(); i-- > 0;) {
        vysledek[i] = nejlepsi.top();
        nejlepsi.pop();
    }
    return vysledek;
}
