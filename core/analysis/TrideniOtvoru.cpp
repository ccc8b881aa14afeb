#include "TrideniOtvoru.h"

#include "Drazky.h"

#include "BarvyVrtaku.h"
#include "Model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <optional>

namespace {
// The rows of each rank (of their drill among the drills present) as a bit set, with a summary of
// its non-empty words: the first row of a rank after a given one is a look at one word, the
// summary and one more word.
class TRadkyRanku {
public:
    template <class Klic>
    TRadkyRanku(const Klic* ranks, std::size_t size, unsigned levels)
        : m_words((size + 63) / 64), m_summaryWords((m_words + 63) / 64) {
        // Kept between sorts, so a large table's sort needs no fresh memory for them.
        static thread_local std::vector<std::uint64_t> bits, summary;
        bits.assign(std::size_t(levels) * m_words, 0);
        summary.assign(std::size_t(levels) * m_summaryWords, 0);
        m_bits = bits.data();
        m_summary = summary.data();
        for (std::size_t p = 1; p < size; ++p)
            Pridej(ranks[p], p);
    }
    void Pridej(unsigned rank, std::size_t pos) {
        m_bits[rank * m_words + pos / 64] |= Bit(pos);
        m_summary[rank * m_summaryWords + pos / 4096] |= Bit(pos / 64);
    }
    // The row passes from one rank to another.
    void Presun(unsigned z, unsigned na, std::size_t pos) {
        const std::size_t w = pos / 64, sw = pos / 4096;
        const std::uint64_t bit = Bit(pos), summaryBit = Bit(w);
        std::uint64_t& word = m_bits[z * m_words + w];
        word &= ~bit;
        if (word == 0) m_summary[z * m_summaryWords + sw] &= ~summaryBit;
        m_bits[na * m_words + w] |= bit;
        m_summary[na * m_summaryWords + sw] |= summaryBit;
    }
    // The first row >= from of the rank, or `none` when there is none.
    std::size_t Prvni(unsigned rank, std::size_t from, std::size_t none) const {
        if (from / 64 >= m_words) return none;
        const std::uint64_t* bits = &m_bits[rank * m_words];
        std::size_t w = from / 64;
        if (const std::uint64_t x = bits[w] & (~std::uint64_t(0) << (from % 64)))
            return w * 64 + std::size_t(std::countr_zero(x));
        const std::uint64_t* summary = &m_summary[rank * m_summaryWords];
        ++w;
        std::size_t sw = w / 64;
        if (sw >= m_summaryWords) return none;
        std::uint64_t x = summary[sw] & (~std::uint64_t(0) << (w % 64));
        while (x == 0) {
            if (++sw >= m_summaryWords) return none;
            x = summary[sw];
        }
        w = sw * 64 + std::size_t(std::countr_zero(x));
        return w * 64 + std::size_t(std::countr_zero(bits[w]));
    }

private:
    static std::uint64_t Bit(std::size_t i) { return std::uint64_t(1) << (i % 64); }
    std::size_t m_words, m_summaryWords;
    std::uint64_t* m_bits;
    std::uint64_t* m_summary;
};

// The columns of rows 1..n copied aside before they are permuted; kept between calls, so a large
// table's commands need no fresh memory for them.
struct TKopieSloupcu {
    std::vector<std::int32_t> X, Y, Drazka;
    std::vector<std::uint8_t> Vrtak, Zobrazen, Vybran, Neprokoveny;
    std::vector<TColor> Barva, BarvaVyberu;

    void Sejmi(std::size_t n) {
        auto kopie = [n](auto& kam, const auto& sloupec) {
            kam.assign(sloupec.begin() + 1, sloupec.begin() + std::ptrdiff_t(n) + 1);
        };
        kopie(X, OtvorX);
        kopie(Y, OtvorY);
        kopie(Vrtak, OtvorVrtak);
        kopie(Barva, OtvorBarva);
        kopie(BarvaVyberu, OtvorBarvaVyberu);
        kopie(Zobrazen, OtvorZobrazen);
        kopie(Vybran, OtvorVybran);
        kopie(Drazka, OtvorDrazka);
        kopie(Neprokoveny, OtvorNeprokoveny);
    }
};

TKopieSloupcu& Kopie() {
    static thread_local TKopieSloupcu kopie;
    return kopie;
}
} // namespace

namespace {
void Permutace(const std::uint8_t* drills, int n, const TPoPruchodu& afterPass, std::vector<int>& row) {
    n = std::max(n, 0);
    const auto count = std::size_t(n);
    row.resize(count + 1);
    std::iota(row.begin(), row.end(), 0);
    if (n < 2) return;
    // Only the order of the drills matters: they are ranked among the drills present, and the
    // number of ranks bounds the work of each pass.
    std::array<int, 256> rank;
    rank.fill(-1);
    for (std::size_t p = 1; p <= count; ++p)
        rank[drills[p]] = 0;
    unsigned levels = 0;
    for (int& r : rank)
        if (r == 0) r = int(levels++);
    // The ranks as 16-bit values: their stores, unlike a byte's, cannot alias the other arrays.
    static thread_local std::vector<std::uint16_t> klice;
    klice.resize(count + 1);
    std::uint16_t* const key = klice.data();
    for (std::size_t p = 1; p <= count; ++p)
        key[p] = std::uint16_t(rank[drills[p]]);
    int* const rows = row.data();
    // For each rank, its first row after the current pass's row i (none: past the table). Pass i
    // meets, in order, the rows whose drill lies below the current one, each a new record minimum
    // that is exchanged into row i. The first such row is the first row of any rank below row i's;
    // the next is the first row of any rank below that one's, and so on: the records are the ranks
    // below row i's whose first row comes before the first rows of all smaller ranks, read from
    // the highest. The exchanges shift the rows one step along that chain: row i goes to the first
    // record, each record to the next one, and the last record to row i.
    TRadkyRanku radky(key, count + 1, levels);
    const std::size_t none = count + 1;
    std::array<std::size_t, 256> prvni;
    for (unsigned r = 0; r < levels; ++r)
        prvni[r] = radky.Prvni(r, 2, none);
    std::array<unsigned, 256> zaznamy; // the records' ranks, lowest first
    std::size_t hlasit = 1;            // the pass after which the progress display wants to hear
    for (std::size_t i = 1; i < count; ++i) {
        const unsigned current = key[i];
        std::size_t m = 0;
        std::size_t nejdriv = none;
        for (unsigned r = 0; r < current; ++r)
            if (prvni[r] < nejdriv) {
                nejdriv = prvni[r];
                zaznamy[m++] = r;
            }
        if (m > 0) {
            // The chain in row order: the highest record first. Record k (k = m - 1 .. 0 from the
            // first row on) leaves its row; the row gets the rank of the record before it, the
            // first record's row gets row i's rank, and row i the last record's.
            const int lastRow = rows[prvni[zaznamy[0]]];
            int presouvany = rows[i];
            unsigned presouvanyRank = current;
            for (std::size_t k = m; k-- > 0;) {
                const unsigned r = zaznamy[k];
                const std::size_t p = prvni[r];
                const int obsah = rows[p];
                rows[p] = presouvany;
                key[p] = std::uint16_t(presouvanyRank);
                radky.Presun(r, presouvanyRank, p);
                // p joins presouvanyRank's rows after i: it may now be that rank's first one.
                if (p < prvni[presouvanyRank]) prvni[presouvanyRank] = p;
                presouvany = obsah;
                presouvanyRank = r;
            }
            rows[i] = lastRow;
            key[i] = std::uint16_t(zaznamy[0]);
            // Each record's rank gave its first row away; its next row lies further on (the row of
            // the record after it, which took the rank, or one before that).
            for (std::size_t k = 0; k < m; ++k) {
                const unsigned r = zaznamy[k];
                prvni[r] = radky.Prvni(r, prvni[r] + 1, none);
            }
        }
        // Row i + 1 is the next pass's own row: its rank's first row is the one after it.
        const unsigned dalsi = key[i + 1];
        if (prvni[dalsi] == i + 1) prvni[dalsi] = radky.Prvni(dalsi, i + 2, none);
        if (i >= hlasit && afterPass) hlasit = std::max(std::size_t(std::max(afterPass(int(i)), 0)), i + 1);
    }
}
} // namespace

std::vector<int> PermutaceTrideni(const std::uint8_t* drills, int n, const TPoPruchodu& afterPass) {
    std::vector<int> row;
    Permutace(drills, n, afterPass, row);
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
    const std::size_t n = order.size() - 1;
    TKopieSloupcu& k = Kopie();
    k.Sejmi(n);
    // All nine columns in one pass: each row's source is read once.
    for (std::size_t p = 1; p <= n; ++p) {
        const auto o = std::size_t(order[p]) - 1;
        OtvorX[p] = k.X[o];
        OtvorY[p] = k.Y[o];
        OtvorVrtak[p] = k.Vrtak[o];
        OtvorBarva[p] = k.Barva[o];
        OtvorBarvaVyberu[p] = k.BarvaVyberu[o];
        OtvorZobrazen[p] = k.Zobrazen[o];
        OtvorVybran[p] = k.Vybran[o];
        OtvorDrazka[p] = k.Drazka[o];
        OtvorNeprokoveny[p] = k.Neprokoveny[o];
    }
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

std::vector<TVrtakSeznamu> SetridOtvory(int n, const TPoPruchodu& afterPass) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    static thread_local std::vector<int> order;
    const TBlokyOtvoru bloky = BlokyOtvoru(OtvorDrazka.data(), n);
    if (bloky.Drazky) {
        // A slot's hits move as one: the blocks are sorted by their drill (the first hit's, which
        // all its hits share) and each keeps its own order.
        const std::vector<std::uint8_t> vrtakyBloku = SloupecBloku(bloky, OtvorVrtak.data());
        std::vector<int> poradiBloku;
        Permutace(vrtakyBloku.data(), bloky.Pocet(), afterPass, poradiBloku);
        order = RozvinPoradi(bloky, poradiBloku);
    } else {
        Permutace(OtvorVrtak.data(), n, afterPass, order);
    }
    const auto count = std::size_t(n);
    TKopieSloupcu& k = Kopie();
    k.Sejmi(count);
    // The rows put into the new order and, in the same pass, each drill's first hole keeping its
    // colours, every further hole taking that colour and the selection colour the palette pairs
    // with it (its own when the palette has no such pair), every hole shown.
    std::vector<TVrtakSeznamu> seznam;
    std::array<int, 256> polozka;
    polozka.fill(-1);
    struct TBarvyVrtaku {
        TColor Barva = 0;
        std::optional<TColor> Vyber; // the palette's pair of Barva
    };
    std::array<TBarvyVrtaku, 256> barvy{};
    for (std::size_t p = 1; p <= count; ++p) {
        const auto o = std::size_t(order[p]) - 1;
        const std::uint8_t v = k.Vrtak[o];
        OtvorX[p] = k.X[o];
        OtvorY[p] = k.Y[o];
        OtvorVrtak[p] = v;
        OtvorVybran[p] = k.Vybran[o];
        OtvorDrazka[p] = k.Drazka[o];
        OtvorNeprokoveny[p] = k.Neprokoveny[o];
        OtvorZobrazen[p] = 1;
        TBarvyVrtaku& b = barvy[v];
        if (polozka[v] < 0) {
            polozka[v] = int(seznam.size());
            seznam.push_back({v, k.Barva[o]});
            OtvorBarva[p] = k.Barva[o];
            OtvorBarvaVyberu[p] = k.BarvaVyberu[o];
            b = {k.Barva[o], VyberPalety(k.Barva[o])};
        } else {
            OtvorBarva[p] = b.Barva;
            OtvorBarvaVyberu[p] = b.Vyber ? *b.Vyber : k.BarvaVyberu[o];
        }
    }
    PocetVrtaku = std::uint8_t(std::min<std::size_t>(seznam.size(), MaxVrtaku));
    return seznam;
}
