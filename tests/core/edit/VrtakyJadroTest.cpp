// The drill-list decisions without windows: which entries the holes use (one pass against the
// literal search through the shrinking list), the drill number of a single deletion, and the
// colours the holes take from the entries (one pass against the literal loop).
#include "BarvyVrtaku.h"
#include "MazaniVrtaku.h"
#include "Model.h"

#include <gtest/gtest.h>

#include <random>

namespace {
std::span<const std::uint8_t> Span(const std::vector<std::uint8_t>& v) {
    return {v.data(), v.size()};
}

// Entry texts as the program builds them, mostly, with twins and a few texts of other forms
// that look like drill texts but are not the program's ("T 07", "T 256", "t 5", ...).
std::vector<QString> NahodneTexty(std::mt19937& rng, int pocet, int rozsah) {
    static const QString jine[] = {QStringLiteral("T 07"), QStringLiteral("T 256"), QStringLiteral("t 5"),
                                   QStringLiteral("T  5"), QStringLiteral("T 5 "),  QStringLiteral("T5"),
                                   QStringLiteral("T +5"), QStringLiteral("T 00"),  QStringLiteral(""),
                                   QStringLiteral("T"),    QStringLiteral("T ٣"),   QStringLiteral("T 1000")};
    std::vector<QString> out;
    for (int i = 0; i < pocet; ++i) {
        if (rng() % 8 == 0)
            out.push_back(jine[rng() % std::size(jine)]);
        else
            out.push_back(QStringLiteral("T ") + QString::number(rng() % unsigned(rozsah)));
    }
    return out;
}

std::vector<std::uint8_t> NahodneVrtaky(std::mt19937& rng, int pocet, int rozsah) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pocet));
    for (auto& v : out)
        v = std::uint8_t(rng() % unsigned(rozsah));
    return out;
}
} // namespace

TEST(CisloVrtaku, OnlyTheProgramsOwnFormNamesADrill) {
    const struct {
        const char16_t* text;
        int cislo;
    } pripady[] = {{u"T 0", 0},   {u"T 7", 7},   {u"T 12", 12},  {u"T 255", 255}, {u"T 256", -1},
                   {u"T 07", -1}, {u"T 00", -1}, {u"T 999", -1}, {u"T 1000", -1}, {u"t 7", -1},
                   {u"T7", -1},   {u"T  7", -1}, {u"T 7 ", -1},  {u"T +7", -1},   {u"T -7", -1},
                   {u"T ", -1},   {u"", -1},     {u"T 7a", -1},  {u"T ٣", -1},    {u"X 7", -1}};
    for (const auto& p : pripady)
        EXPECT_EQ(CisloVrtakuZTextu(QString::fromUtf16(p.text)), p.cislo)
            << QString::fromUtf16(p.text).toStdString();
}

TEST(CisloVrtaku, SingleDeletionReadsTheTailRoundingHalvesToEven) {
    const struct {
        const char16_t* text;
        int cislo;
    } pripady[] = {{u"T 12", 12},  {u"T 0", 0},   {u"T 2.5", 2},     {u"T 3.5", 4},    {u"T 2,5", 2},
                   {u"T 1 2", 12}, {u"T x", 0},   {u"T", 0},         {u"", 0},         {u"T 12abc", 0},
                   {u"T -0.4", 0}, {u"T -1", -1}, {u"T 255.4", 255}, {u"T 255.5", -1}, {u"T 1e30", -1},
                   {u"T 07", 7},   {u"X 9", 9},   {u"T 1e2", 100}};
    for (const auto& p : pripady)
        EXPECT_EQ(CisloVrtakuKeSmazani(QString::fromUtf16(p.text)), p.cislo)
            << QString::fromUtf16(p.text).toStdString();

    const std::vector<std::uint8_t> vrtaky = {3, 0, 7};
    EXPECT_TRUE(VrtakPouzit(0, Span(vrtaky)));
    EXPECT_TRUE(VrtakPouzit(7, Span(vrtaky)));
    EXPECT_FALSE(VrtakPouzit(4, Span(vrtaky)));
    EXPECT_FALSE(VrtakPouzit(-1, Span(vrtaky)));
    EXPECT_FALSE(VrtakPouzit(0, {}));
}

TEST(NepouziteVrtaky, ExamplesWithTheGaugesLastPosition) {
    const std::vector<QString> t123 = {QStringLiteral("T 1"), QStringLiteral("T 2"), QStringLiteral("T 3")};
    const std::vector<std::uint8_t> bezDvojky = {1, 1, 3, 3};
    // T 2 goes; the last entry examined is T 3 at place 2: 2 * 4 + 4.
    TNepouziteVrtaky v = NepouziteVrtaky(t123, Span(bezDvojky));
    EXPECT_EQ(v.smazat, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(v.posledniPozice, 12);
    EXPECT_EQ(v, NepouziteVrtakyDoslovne(t123, Span(bezDvojky)));

    // No holes: every entry goes and the gauge is never moved.
    v = NepouziteVrtaky(t123, {});
    EXPECT_EQ(v.smazat, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(v.posledniPozice, 0);
    EXPECT_EQ(v, NepouziteVrtakyDoslovne(t123, {}));

    // Every entry unused: each is examined at place 1, so the gauge stops at 2 * N, short of its
    // maximum 3 * N.
    const std::vector<std::uint8_t> jine = {9, 9};
    v = NepouziteVrtaky(t123, Span(jine));
    EXPECT_EQ(v.posledniPozice, 4);
    EXPECT_EQ(v, NepouziteVrtakyDoslovne(t123, Span(jine)));

    // Twins of a used text both stay; a text of another form is unused though "T 7" is drilled.
    const std::vector<QString> dvojcata = {QStringLiteral("T 7"), QStringLiteral("T 07"),
                                           QStringLiteral("T 7")};
    const std::vector<std::uint8_t> sedm = {7};
    v = NepouziteVrtaky(dvojcata, Span(sedm));
    EXPECT_EQ(v.smazat, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(v, NepouziteVrtakyDoslovne(dvojcata, Span(sedm)));
}

TEST(NepouziteVrtaky, OnePassEqualsTheLiteralSearchOnGeneratedLists) {
    std::mt19937 rng(11);
    for (int pokus = 0; pokus < 400; ++pokus) {
        const int rozsah = pokus % 3 == 0 ? 256 : 1 + int(rng() % 12);
        const std::vector<QString> texty = NahodneTexty(rng, int(rng() % 40), rozsah);
        const std::vector<std::uint8_t> vrtaky =
            NahodneVrtaky(rng, pokus % 10 == 0 ? 0 : int(rng() % 300), rozsah);
        std::vector<std::int64_t> pozice;
        const TNepouziteVrtaky doslovne =
            NepouziteVrtakyDoslovne(texty, Span(vrtaky), [&](std::int64_t p) { pozice.push_back(p); });
        ASSERT_EQ(NepouziteVrtaky(texty, Span(vrtaky)), doslovne) << pokus;
        // Every entry is examined once, against every hole; the gauge keeps the last position.
        ASSERT_EQ(pozice.size(), texty.size() * vrtaky.size()) << pokus;
        ASSERT_EQ(doslovne.posledniPozice, pozice.empty() ? 0 : pozice.back()) << pokus;
    }
}

TEST(PrebarviOtvory, LaterEntryWinsOnTheHolesAndUnknownColoursKeepTheSelectionColour) {
    const std::vector<QString> texty = {QStringLiteral("T 1"), QStringLiteral("T 2"), QStringLiteral("T 1")};
    const std::vector<TColor> barvy = {clNavy, clGreen, clTeal};
    const std::vector<std::uint8_t> vrtaky = {1, 2, 3, 1};
    std::vector<TColor> barva = {clBlack, clMaroon, clGreen, clBlack};
    std::vector<TColor> vyber = {clWhite, clRed, clLime, clWhite};
    PrebarviOtvory(texty, barvy, Span(vrtaky), barva, vyber);
    EXPECT_EQ(barva, (std::vector<TColor>{clTeal, clGreen, clGreen, clTeal}));
    EXPECT_EQ(vyber, (std::vector<TColor>{clAqua, clLime, clLime, clAqua}));

    // A colour outside the palette: the holes take it, their selection colour stays as the entry
    // before it left it.
    const std::vector<TColor> cizi = {clBlue, clGreen, clSilver};
    barva = {0, 0, 0, 0};
    vyber = {clWhite, clRed, clLime, clWhite};
    std::vector<TColor> barva2 = barva, vyber2 = vyber;
    PrebarviOtvory(texty, cizi, Span(vrtaky), barva, vyber);
    PrebarviOtvoryDoslovne(texty, cizi, Span(vrtaky), barva2, vyber2);
    EXPECT_EQ(barva, (std::vector<TColor>{clSilver, clGreen, 0, clSilver}));
    EXPECT_EQ(vyber, (std::vector<TColor>{clWhite, clLime, clLime, clWhite}));
    EXPECT_EQ(barva, barva2);
    EXPECT_EQ(vyber, vyber2);
    EXPECT_EQ(BarvaVyberuKBarve(clNavy, clSilver), clBlue);
    EXPECT_EQ(BarvaVyberuKBarve(clSilver, clRed), clRed);
}

TEST(PrebarviOtvory, OnePassEqualsTheLiteralLoopOnGeneratedLists) {
    std::mt19937 rng(23);
    const TColor mimo[] = {clSilver, clBlue, clWhite, 0x00123456u};
    for (int pokus = 0; pokus < 300; ++pokus) {
        const int rozsah = 1 + int(rng() % 10);
        const std::vector<QString> texty = NahodneTexty(rng, int(rng() % 30), rozsah);
        std::vector<TColor> barvy;
        for (std::size_t k = 0; k < texty.size(); ++k)
            barvy.push_back(rng() % 5 == 0 ? mimo[rng() % 4] : PaletaBarev[1 + rng() % 7].Normalni);
        const std::vector<std::uint8_t> vrtaky = NahodneVrtaky(rng, int(rng() % 200), rozsah);
        std::vector<TColor> barva(vrtaky.size()), vyber(vrtaky.size());
        for (std::size_t i = 0; i < vrtaky.size(); ++i) {
            barva[i] = TColor(rng() & 0xffffffu);
            vyber[i] = TColor(rng() & 0xffffffu);
        }
        std::vector<TColor> barva2 = barva, vyber2 = vyber;
        PrebarviOtvory(texty, barvy, Span(vrtaky), barva, vyber);
        PrebarviOtvoryDoslovne(texty, barvy, Span(vrtaky), barva2, vyber2);
        ASSERT_EQ(barva, barva2) << pokus;
        ASSERT_EQ(vyber, vyber2) << pokus;
    }
}
