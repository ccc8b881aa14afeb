#include "TrideniOtvoru.h"

#include "Model.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {
// Minimum of the drill numbers over ranges of positions, with the search for the first position
// from a given one whose drill lies below a bound. Leaves are positions 0..size-1; the padding
// holds 255, which no search bound (at most 255) lies above.
class TMinimumVrtaku {
public:
    TMinimumVrtaku(const std::vector<std::uint8_t>& keys) {
        while (m_leaves < keys.size())
            m_leaves *= 2;
        m_tree.assign(2 * m_leaves, 255);
        std::copy(keys.begin(), keys.end(), m_tree.begin() + std::ptrdiff_t(m_leaves));
        for (std::size_t p = m_leaves - 1; p >= 1; --p)
            m_tree[p] = std::min(m_tree[2 * p], m_tree[2 * p + 1]);
    }

    void Set(std::size_t pos, std::uint8_t key) {
        std::size_t p = pos + m_leaves;
        m_tree[p] = key;
        for (p /= 2; p >= 1; p /= 2) {
            const std::uint8_t m = std::min(m_tree[2 * p], m_tree[2 * p + 1]);
            if (m_tree[p] == m) break;
            m_tree[p] = m;
        }
    }

    // The first position >= from whose key is below bound, or 0 when there is none (position 0
    // is never a row).
    std::size_t FirstBelow(std::size_t from, std::uint8_t bound) const {
        if (from >= m_leaves) return 0;
        std::size_t p = from + m_leaves;
        // Climb to the next subtree to the right until one holds a smaller key.
        while (m_tree[p] >= bound) {
            while (p & 1) {
                if (p == 1) return 0;
                p /= 2;
            }
            ++p;
        }
        // Then down to its leftmost such leaf.
        while (p < m_leaves) {
            p *= 2;
            if (m_tree[p] >= bound) ++p;
        }
        return p - m_leaves;
    }

private:
    std::size_t m_leaves = 1;
    std::vector<std::uint8_t> m_tree;
};

template <class T>
void Preskup(T& column, const std::vector<int>& order, std::vector<typename T::value_type>& tmp) {
    const std::size_t n = order.size() - 1;
    tmp.assign(column.begin() + 1, column.begin() + std::ptrdiff_t(n) + 1);
    for (std::size_t p = 1; p <= n; ++p)
        column[p] = tmp[std::size_t(order[p]) - 1];
}
} // namespace

std::vector<int> PermutaceTrideni(const std::uint8_t* drills, int n,
                                  const std::function<void(int)>& afterPass) {
    n = std::max(n, 0);
    const auto count = std::size_t(n);
    std::vector<int> row(count + 1);
    std::iota(row.begin(), row.end(), 0);
    if (n < 2) return row;
    std::vector<std::uint8_t> key(drills, drills + count + 1);
    key[0] = 255;
    TMinimumVrtaku tree(key);
    std::vector<std::size_t> chain;
    for (std::size_t i = 1; i < count; ++i) {
        // Pass i: the loop meets, in order, the rows below the current drill of row i; each one
        // is a new record minimum, and each exchange makes it row i's new drill.
        chain.clear();
        std::uint8_t current = key[i];
        for (std::size_t p = tree.FirstBelow(i + 1, current); p != 0; p = tree.FirstBelow(p + 1, current)) {
            chain.push_back(p);
            current = key[p];
        }
        if (chain.empty()) {
            if (afterPass) afterPass(int(i));
            continue;
        }
        // The exchanges shift the rows one step along the chain: row i goes to the first record,
        // each record to the next one, and the last record to row i.
        const int lastRow = row[chain.back()];
        const std::uint8_t lastKey = key[chain.back()];
        for (std::size_t c = chain.size() - 1; c > 0; --c) {
            row[chain[c]] = row[chain[c - 1]];
            key[chain[c]] = key[chain[c - 1]];
            tree.Set(chain[c], key[chain[c]]);
        }
        row[chain[0]] = row[i];
        key[chain[0]] = key[i];
        tree.Set(chain[0], key[i]);
        row[i] = lastRow;
        key[i] = lastKey;
        // Position i is never searched again: later passes start behind it.
        if (afterPass) afterPass(int(i));
    }
    return row;
}

std::vector<int> PermutaceTrideniDoslovne(const std::uint8_t* drills, int n) {
    n = std::max(n, 0);
    const auto count = std::size_t(n);
    std::vector<int> row(count + 1);
    std::iota(row.begin(), row.end(), 0);
    if (n == 0) return row;
    std::vector<std::uint8_t> key(drills, drills + count + 1);
    for (std::size_t i = 1; i <= count; ++i)
        for (std::size_t j = i; j <= count; ++j)
            if (key[i] > key[j]) {
                std::swap(key[i], key[j]);
                std::swap(row[i], row[j]);
            }
    return row;
}

void PreskupOtvory(const std::vector<int>& order) {
    if (order.size() < 2) return;
    std::vector<std::int32_t> t32;
    std::vector<std::uint8_t> t8;
    std::vector<TColor> tc;
    Preskup(OtvorX, order, t32);
    Preskup(OtvorY, order, t32);
    Preskup(OtvorVrtak, order, t8);
    Preskup(OtvorBarva, order, tc);
    Preskup(OtvorBarvaVyberu, order, tc);
    Preskup(OtvorZobrazen, order, t8);
    Preskup(OtvorVybran, order, t8);
}

int PocetRuznychVrtaku(int n) {
    std::array<bool, 256> seen{};
    int count = 0;
    for (int i = 1; i <= std::min(n, KapacitaOtvoru); ++i)
        if (!seen[OtvorVrtak[std::size_t(i)]]) {
            seen[OtvorVrtak[std::size_t(i)]] = true;
            ++count;
        }
    return count;
}
