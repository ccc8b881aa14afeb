#include "TrideniOtvoru.h"

#include "BarvyVrtaku.h"
#include "Model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace {
// The rows as bit sets by the rank of their drill among the drills present: for every rank c the
// set of rows whose rank lies below c, each with a summary of its non-empty words. The first row
// from a given one below a bound is then a look at one word, the summary and one more word.
class TRadkyPodHranici {
public:
    // ranks[p] is the rank of row p (0 .. levels - 1); ranks[0] is not a row.
    TRadkyPodHranici(const std::vector<std::uint8_t>& ranks, unsigned levels)
        : m_words((ranks.size() + 63) / 64), m_summaryWords((m_words + 63) / 64), m_levels(levels),
          m_bits(std::size_t(levels) * m_words), m_summary(std::size_t(levels) * m_summaryWords) {
        // Level c first holds the rows of rank c - 1, then the rows of every rank below as well.
        for (std::size_t p = 1; p < ranks.size(); ++p)
            if (ranks[p] + 1u < levels) Slovo(ranks[p] + 1u, p) |= Bit(p);
        for (unsigned c = 2; c < levels; ++c)
            for (std::size_t w = 0; w < m_words; ++w)
                m_bits[c * m_words + w] |= m_bits[(c - 1) * m_words + w];
        for (unsigned c = 0; c < levels; ++c)
            for (std::size_t w = 0; w < m_words; ++w)
                if (m_bits[c * m_words + w] != 0) m_summary[c * m_summaryWords + w / 64] |= Bit(w);
    }

    // Row pos changes its rank from one value to another: it leaves or joins the levels between.
    void Zmen(std::size_t pos, unsigned from, unsigned to) {
        for (unsigned c = std::min(from, to) + 1; c <= std::max(from, to) && c < m_levels; ++c)
            Prepni(c, pos);
    }

    // The first row >= from whose rank lies below bound, or 0 when there is none.
    std::size_t PrvniPod(std::size_t from, unsigned bound) const {
        if (bound == 0 || bound >= m_levels || from / 64 >= m_words) return 0;
        const std::uint64_t* bits = &m_bits[bound * m_words];
        std::size_t w = from / 64;
        if (const std::uint64_t x = bits[w] & (~std::uint64_t(0) << (from % 64)))
            return w * 64 + std::size_t(std::countr_zero(x));
        // The next non-empty word, through the summary.
        const std::uint64_t* summary = &m_summary[bound * m_summaryWords];
        ++w;
        std::size_t sw = w / 64;
        if (sw >= m_summaryWords) return 0;
        std::uint64_t s = summary[sw] & (~std::uint64_t(0) << (w % 64));
        while (s == 0) {
            if (++sw >= m_summaryWords) return 0;
            s = summary[sw];
        }
        w = sw * 64 + std::size_t(std::countr_zero(s));
        return w * 64 + std::size_t(std::countr_zero(bits[w]));
    }

private:
    static std::uint64_t Bit(std::size_t i) { return std::uint64_t(1) << (i % 64); }
    std::uint64_t& Slovo(unsigned level, std::size_t pos) { return m_bits[level * m_words + pos / 64]; }
    void Prepni(unsigned level, std::size_t pos) {
        std::uint64_t& word = Slovo(level, pos);
        word ^= Bit(pos);
        std::uint64_t& s = m_summary[level * m_summaryWords + pos / 64 / 64];
        if (word != 0)
            s |= Bit(pos / 64);
        else
            s &= ~Bit(pos / 64);
    }

    std::size_t m_words, m_summaryWords;
    unsigned m_levels;
    std::vector<std::uint64_t> m_bits, m_summary;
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
    // Only the order of the drills matters: they are ranked among the drills present, and the
    // number of ranks bounds the work of each pass.
    std::array<int, 256> rank;
    rank.fill(-1);
    for (std::size_t p = 1; p <= count; ++p)
        rank[drills[p]] = 0;
    unsigned levels = 0;
    for (int& r : rank)
        if (r == 0) r = int(levels++);
    std::vector<std::uint8_t> key(count + 1);
    for (std::size_t p = 1; p <= count; ++p)
        key[p] = std::uint8_t(rank[drills[p]]);
    TRadkyPodHranici pod(key, levels);
    // How often each rank stands in rows i..n, and the smallest: pass i ends with it in row i, and
    // once row i holds that minimum no later row is exchanged with it.
    std::array<int, 257> pocet{};
    for (std::size_t p = 1; p <= count; ++p)
        ++pocet[key[p]];
    unsigned minimum = 0;
    std::vector<std::size_t> chain;
    for (std::size_t i = 1; i < count; ++i) {
        // Pass i: the loop meets, in order, the rows below the current drill of row i; each one
        // is a new record minimum, and each exchange makes it row i's new drill. The last record
        // is the first row of the minimum.
        unsigned current = key[i];
        if (current != minimum) {
            chain.clear();
            std::size_t p = i;
            do {
                p = pod.PrvniPod(p + 1, current);
                if (p == 0) break; // cannot happen: the minimum lies further on
                chain.push_back(p);
                current = key[p];
            } while (current != minimum);
            // The exchanges shift the rows one step along the chain: row i goes to the first
            // record, each record to the next one, and the last record to row i. Along the chain
            // the ranks rise by as much in all as row i's falls, so a pass costs at most about
            // twice the number of ranks besides the chain itself.
            const int lastRow = row[chain.back()];
            const std::uint8_t lastKey = key[chain.back()];
            for (std::size_t c = chain.size() - 1; c > 0; --c) {
                row[chain[c]] = row[chain[c - 1]];
                pod.Zmen(chain[c], key[chain[c]], key[chain[c - 1]]);
                key[chain[c]] = key[chain[c - 1]];
            }
            row[chain[0]] = row[i];
            pod.Zmen(chain[0], key[chain[0]], key[i]);
            key[chain[0]] = key[i];
            row[i] = lastRow;
            pod.Zmen(i, key[i], lastKey);
            key[i] = lastKey;
        }
        if (--pocet[minimum] == 0)
            while (minimum < 256 && pocet[minimum] == 0)
                ++minimum;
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

QString ProcNelzeSetridit(int n) {
    // Holes of drill 0 before the first tool of a file have no entry of their own, so a table may
    // hold one drill more than its list has room for; sorted, each drill needs an entry.
    if (PocetRuznychVrtaku(n) <= MaxVrtaku) return QString();
    return QStringLiteral("Otvory používají více než %1 různých vrtáků a seznam vrtáků jich více "
                          "nepojme. Otvory nelze setřídit.")
        .arg(MaxVrtaku);
}

std::vector<TVrtakSeznamu> SetridOtvory(int n, const std::function<void(int)>& afterPass) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    PreskupOtvory(PermutaceTrideni(OtvorVrtak.data(), n, afterPass));
    std::vector<TVrtakSeznamu> seznam;
    std::array<int, 256> polozka;
    polozka.fill(-1);
    for (int i = 1; i <= n; ++i) {
        const auto r = std::size_t(i);
        const std::uint8_t v = OtvorVrtak[r];
        if (polozka[v] < 0) {
            polozka[v] = int(seznam.size());
            seznam.push_back({v, OtvorBarva[r]});
        } else {
            const TColor barva = seznam[std::size_t(polozka[v])].Barva;
            OtvorBarva[r] = barva;
            OtvorBarvaVyberu[r] = BarvaVyberuKBarve(barva, OtvorBarvaVyberu[r]);
        }
        OtvorZobrazen[r] = 1;
    }
    PocetVrtaku = std::uint8_t(std::min<std::size_t>(seznam.size(), MaxVrtaku));
    return seznam;
}
