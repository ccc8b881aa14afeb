// The spatial index against brute force: circle queries, reach queries, the nearest points with
// their ties and the k nearest, with points removed as the travel ordering removes them, in both
// metrics, on lattices full of ties and on points spread over the whole 32-bit range.
#include "ProstorovyIndex.h"
#include "NahodneDesky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
using TPar = std::pair<TCtverec, std::int32_t>;

std::vector<TProstorovyIndex::TBod> NahodneBody(std::mt19937& rng, int druh, int n) {
    std::vector<TProstorovyIndex::TBod> body;
    auto c = [&](std::int64_t od, std::int64_t po) {
        return std::int32_t(std::uniform_int_distribution<std::int64_t>(od, po)(rng));
    };
    for (int i = 0; i < n; ++i) {
        switch (druh) {
        case 0: // lattice: many equal distances
            body.push_back({254 * c(-6, 6), 254 * c(-6, 6), i});
            break;
        case 1: // the whole range
            body.push_back({c(INT32_MIN, INT32_MAX), c(INT32_MIN, INT32_MAX), i});
            break;
        default: // both edges of the range, where the 32-bit differences wrap
            body.push_back({c(0, 1) ? INT32_MAX - c(0, 50) : INT32_MIN + c(0, 50),
                            c(0, 1) ? INT32_MAX - c(0, 50) : INT32_MIN + c(0, 50), i});
            break;
        }
    }
    return body;
}
} // namespace

TEST(ProstorovyIndex, ExactSquaresNeedMoreThan64Bits) {
    // Opposite corners: 2 x (2^32 - 1)^2, which no 64-bit integer holds.
    const TCtverec c =
        TProstorovyIndex::Ctverec(TMetrika::Rovinna, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    const TCtverec strana = TCtverec(0xffffffffu);
    EXPECT_EQ(c, 2 * strana * strana);
    EXPECT_GT(c, TCtverec(UINT64_MAX));
    // Wrapped to 32 bits the same corners lie one unit apart on each axis.
    EXPECT_EQ(TProstorovyIndex::Ctverec(TMetrika::Ovinuta32, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 2u);
    EXPECT_EQ(TProstorovyIndex::Ctverec(TMetrika::Ovinuta32, 0, 0, INT32_MIN, 0),
              TCtverec(std::uint64_t(1) << 62));
    EXPECT_EQ(TProstorovyIndex::MezKruhu(-0.5).first, false);
    EXPECT_EQ(TProstorovyIndex::MezKruhu(2.5).second, 9u);
    EXPECT_EQ(TProstorovyIndex::MezKruhu(1e300).second, TProstorovyIndex::Nekonecno);
}

TEST(ProstorovyIndex, QueriesMatchBruteForceWhilePointsAreRemoved) {
    std::mt19937 rng(12);
    for (int kolo = 0; kolo < 90; ++kolo) {
        const int druh = kolo % 3;
        const TMetrika metrika = (kolo / 3) % 2 ? TMetrika::Ovinuta32 : TMetrika::Rovinna;
        SCOPED_TRACE(kolo);
        const auto body = NahodneBody(rng, druh, int(std::uniform_int_distribution<>(0, 150)(rng)));
        std::vector<double> dosah;
        for (std::size_t i = 0; i < body.size(); ++i)
            dosah.push_back(std::uniform_int_distribution<>(0, 3)(rng) * 300.0);
        TProstorovyIndex index(metrika);
        index.Postav(body, dosah);
        std::set<std::int32_t> zive;
        for (const auto& b : body)
            zive.insert(b.Id);

        for (int krok = 0; krok < 40; ++krok) {
            ASSERT_EQ(index.Pocet(), int(zive.size()));
            // A query point near the points or anywhere.
            TProstorovyIndex::TBod q = body.empty() || krok % 4 == 0 ? NahodneBody(rng, druh, 1)[0]
                                                                     : body[std::size_t(rng() % body.size())];
            auto ctverec = [&](const TProstorovyIndex::TBod& b) { return index.Ctverec(q.X, q.Y, b.X, b.Y); };

            // Circle and reach queries.
            const double r = std::uniform_int_distribution<>(0, 4)(rng) * 254.0 + (krok % 2) * 0.5;
            const TCtverec mez = TProstorovyIndex::MezKruhu(r).second;
            std::vector<TPar> ocekavane, ziskane, ocekavaneDosah, ziskaneDosah;
            for (std::size_t i = 0; i < body.size(); ++i) {
                if (!zive.count(body[i].Id)) continue;
                if (ctverec(body[i]) <= mez) ocekavane.emplace_back(ctverec(body[i]), body[i].Id);
                if (ctverec(body[i]) <= TProstorovyIndex::MezKruhu(r + dosah[i]).second)
                    ocekavaneDosah.emplace_back(ctverec(body[i]), body[i].Id);
            }
            index.VKruhu(q.X, q.Y, mez, [&](std::int32_t id, TCtverec c) { ziskane.emplace_back(c, id); });
            index.VDosahu(q.X, q.Y, r,
                          [&](std::int32_t id, TCtverec c) { ziskaneDosah.emplace_back(c, id); });
            std::sort(ocekavane.begin(), ocekavane.end());
            std::sort(ziskane.begin(), ziskane.end());
            std::sort(ocekavaneDosah.begin(), ocekavaneDosah.end());
            std::sort(ziskaneDosah.begin(), ziskaneDosah.end());
            EXPECT_EQ(ziskane, ocekavane);
            EXPECT_EQ(ziskaneDosah, ocekavaneDosah);

            // Every point at the least distance, and with a tolerance those a little beyond it.
            std::vector<TPar> vse;
            for (const auto& b : body)
                if (zive.count(b.Id)) vse.emplace_back(ctverec(b), b.Id);
            std::sort(vse.begin(), vse.end());
            for (const unsigned posun : {128u, 2u}) {
                std::vector<TPar> nejblizsi;
                const TCtverec m = index.Nejblizsi(q.X, q.Y, posun, nejblizsi);
                std::sort(nejblizsi.begin(), nejblizsi.end());
                std::vector<TPar> cekane;
                for (const TPar& v : vse)
                    if (v.first <= vse[0].first + (posun >= 128 ? 0 : vse[0].first >> posun))
                        cekane.push_back(v);
                EXPECT_EQ(m, vse.empty() ? TProstorovyIndex::Nekonecno : vse[0].first);
                EXPECT_EQ(nejblizsi, cekane);
            }

            // The k nearest, without the query's own key.
            const int k = std::uniform_int_distribution<>(1, 6)(rng);
            std::vector<TPar> cekane;
            for (const TPar& v : vse)
                if (v.second != q.Id && int(cekane.size()) < k) cekane.push_back(v);
            EXPECT_EQ(index.KNejblizsich(q.X, q.Y, k, q.Id), cekane);

            // Remove a few points, some twice.
            for (int j = 0; j < 3 && !body.empty(); ++j) {
                const std::int32_t id = body[rng() % body.size()].Id;
                EXPECT_EQ(index.Odeber(id), zive.erase(id) == 1);
                EXPECT_FALSE(index.Obsahuje(id));
            }
        }
    }
}
