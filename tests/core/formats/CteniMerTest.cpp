// The drill-data loader takes the usual hole lines straight from the reader's buffer and every other
// line through the line parser. Whatever the lines, their ends and where the reader's chunks split
// them, it must store what reading the file line by line and parsing each line stores, and name the
// same line for a number error.
#include "Model.h"
#include "Reader.h"
#include "SouborMer.h"
#include "Zaklad.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {
using Otvor = std::tuple<std::int32_t, std::int32_t, int>;

struct Vysledek {
    std::vector<Otvor> otvory;
    std::string chyba;
    std::string konecRadku, hlavicka;
    // The line the error came from: its number from 1 and its text.
    std::int64_t radekChyby = 0;
    std::string textChyby;
};

void Nuluj() {
    PosledniX = PosledniY = PosledniT = 0;
    MinX = MinY = MaxX = MaxY = 0;
    PocetOtvoru = PocetVrtaku = 0;
}

std::vector<Otvor> Tabulka() {
    std::vector<Otvor> v;
    for (int i = 1; i <= PocetOtvoru; ++i)
        v.emplace_back(OtvorX[std::size_t(i)], OtvorY[std::size_t(i)], OtvorVrtak[std::size_t(i)]);
    return v;
}

Vysledek Nacti(const QString& cesta) {
    Nuluj();
    Vysledek v;
    TChybnyRadek radek;
    try {
        NactiOtvoryMer(cesta, {}, nullptr, &radek);
    } catch (const EConvertError& e) {
        v.chyba = e.Message.toStdString();
    }
    v.radekChyby = radek.Cislo;
    v.textChyby = radek.Text;
    v.otvory = Tabulka();
    v.konecRadku = TvarSouboru.KonecRadku;
    v.hlavicka = TvarSouboru.Hlavicka;
    return v;
}

// The lines split by hand (LF, CR LF or a lone CR) and parsed one by one, up to the table's limits.
Vysledek PoRadcich(const std::string& text) {
    Nuluj();
    Vysledek v;
    std::int32_t x = 0, y = 0;
    std::uint8_t t = 0, predchozi = 0;
    int zmen = 0;
    std::size_t a = 0;
    std::int64_t cislo = 0;
    std::string radek;
    try {
        while (a < text.size()) {
            std::size_t b = a;
            while (b < text.size() && text[b] != '\n' && text[b] != '\r')
                ++b;
            radek = text.substr(a, b - a);
            ++cislo;
            a = b +
                (b < text.size() && text[b] == '\r' && b + 1 < text.size() && text[b + 1] == '\n' ? 2 : 1);
            if (!RozeberRadek(radek, x, y, t)) continue;
            if (int(v.otvory.size()) == KapacitaOtvoru || (t != predchozi && zmen == MaxVrtaku)) break;
            zmen += t != predchozi;
            predchozi = t;
            v.otvory.emplace_back(x, y, t);
        }
    } catch (const EConvertError& e) {
        v.chyba = e.Message.toStdString();
        v.radekChyby = cislo;
        v.textChyby = radek;
    }
    return v;
}

// Numbers as files write them, and the near misses: signs, eleven digits, 32-bit edges, points.
std::string Cislo(std::mt19937& g) {
    static const char* const zvlastni[] = {"2147483647",  "-2147483648", "2147483648", "+0",          "-", "",
                                           "00000000012", "12345678901", "1.5",        "99999999999", "7"};
    if (g() % 8 == 0) return zvlastni[g() % std::size(zvlastni)];
    const long long v = (long long)(g() % 2000000) - 1000000;
    return std::to_string(g() % 4 == 0 ? v : v % 20000);
}

std::string Radek(std::mt19937& g) {
    switch (g() % 20) {
    case 0:
        return "T" + std::to_string(g() % 30);
    case 1:
        return "X" + Cislo(g);
    case 2:
        return "Y" + Cislo(g);
    case 3:
        return "X" + Cislo(g) + "Y" + Cislo(g) + "T" + std::to_string(g() % 9);
    case 4:
        return " X" + Cislo(g) + "Y" + Cislo(g);
    case 5:
        return "X" + Cislo(g) + "Y" + Cislo(g) + " ";
    case 6:
        return ";komentar";
    case 7:
        return "";
    default:
        return "X" + Cislo(g) + "Y" + Cislo(g);
    }
}
} // namespace

TEST(CteniMer, BufferedHoleLinesReadAsLineByLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cesta = dir.filePath(QStringLiteral("deska.mer"));
    const char* const konce[] = {"\n", "\r\n", "\r"};
    int sChybou = 0, uplnych = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 g(seed);
        // Large enough to cross several of the reader's 64 KiB chunks, so that lines, numbers and
        // CR LF pairs are split by a chunk's end.
        const int radku = 2000 + int(g() % 30000);
        const unsigned zpusob = g() % 4; // one line end throughout, or a mix
        std::string text = seed % 3 == 0 ? "M48\r\n;hlavicka\r\n" : "";
        for (int i = 0; i < radku; ++i) {
            // Mostly well-formed files: an error early would leave the rest unread.
            text += seed % 2 == 0 ? "X" + std::to_string(g() % 99999) + "Y" + std::to_string(g() % 99999)
                                  : Radek(g);
            text += konce[zpusob < 3 ? zpusob : g() % 3];
        }
        if (g() % 2) text += "X1Y2"; // a last line without its end
        std::ofstream(cesta.toStdString(), std::ios::binary | std::ios::trunc) << text;

        const Vysledek cteni = Nacti(cesta);
        const Vysledek ocekavane = PoRadcich(text);
        EXPECT_EQ(cteni.chyba, ocekavane.chyba);
        // The error's line counted across the chunks, the plain holes and the parsed lines alike.
        EXPECT_EQ(cteni.radekChyby, ocekavane.radekChyby);
        EXPECT_EQ(cteni.textChyby, ocekavane.textChyby);
        ASSERT_EQ(cteni.otvory.size(), ocekavane.otvory.size());
        EXPECT_TRUE(cteni.otvory == ocekavane.otvory);
        if (seed % 3 == 0) {
            EXPECT_EQ(cteni.hlavicka, "M48\r\n;hlavicka\r\n");
        }
        sChybou += !cteni.chyba.empty();
        uplnych += cteni.chyba.empty() && cteni.otvory.size() > 20000;
    }
    // Both outcomes, and reads that went through many chunks, were seen.
    EXPECT_GT(sChybou, 0);
    EXPECT_GT(uplnych, 0);
}

TEST(CteniMer, CrLfSplitByTheChunkEnd) {
    // The CR of a CR LF as the last byte of the first chunk: the LF after it ends no second line.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cesta = dir.filePath(QStringLiteral("deska.mer"));
    for (std::size_t posun = 0; posun < 16; ++posun) {
        SCOPED_TRACE(posun);
        std::string text = std::string(posun, ';') + "\r\n";
        while (text.size() < (std::size_t(1) << 16) - 1)
            text += "X12Y34\r\n";
        text += "X5Y6\r\nY7\r\nX8Y9\r\n";
        std::ofstream(cesta.toStdString(), std::ios::binary | std::ios::trunc) << text;
        const Vysledek cteni = Nacti(cesta);
        const Vysledek ocekavane = PoRadcich(text);
        EXPECT_EQ(cteni.chyba, "");
        EXPECT_TRUE(cteni.otvory == ocekavane.otvory);
        EXPECT_EQ(cteni.konecRadku, "\r\n");
    }
}

TEST(CteniMer, OddHoleLinesReadAsLineByLine) {
    // Lines close to the usual "X<digits>Y<digits>" that the look at 32 bytes at once must leave
    // to the number-by-number reading, or read alike; each after a varying lead, so that it and its
    // neighbours meet the 32-byte window at every offset.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cesta = dir.filePath(QStringLiteral("deska.mer"));
    const std::vector<std::string> radky = {"X12345678Y87654321",
                                            "X123456789Y1",
                                            "X1Y1234567890",
                                            "X-12345678Y+7",
                                            "X+0Y-0",
                                            "X5Y6Y7",
                                            "X5YY6",
                                            "X5Y",
                                            "XY5",
                                            "X+Y5",
                                            "X--5Y6",
                                            "X5 Y6",
                                            "X5Y6 ",
                                            "X5Y6T3",
                                            "X1Y2\nY3",
                                            "X00000000Y00000001",
                                            "X2147483647Y-2147483648",
                                            "X99999999999Y1",
                                            "X7Y8;",
                                            "X123456789012345678901234567Y1"};
    const char* const konce[] = {"\n", "\r\n", "\r"};
    for (const std::string& radek : radky)
        for (std::size_t posun = 0; posun < 40; ++posun) {
            SCOPED_TRACE(radek + " after " + std::to_string(posun));
            std::string text = "X" + std::string(posun, '1') + "Y2\n";
            text += "X" + std::to_string(posun) + "Y3" + konce[posun % 3];
            text += radek + konce[(posun / 3) % 3];
            // Lines after it: the window reaches past the line end only where the buffer holds
            // 32 bytes from its X.
            for (int k = 0; k < 6; ++k)
                text += "X44Y55" + std::string(posun % 2 ? "\r\n" : "\n");
            std::ofstream(cesta.toStdString(), std::ios::binary | std::ios::trunc) << text;
            const Vysledek cteni = Nacti(cesta);
            const Vysledek ocekavane = PoRadcich(text);
            EXPECT_EQ(cteni.chyba, ocekavane.chyba);
            EXPECT_EQ(cteni.radekChyby, ocekavane.radekChyby);
            EXPECT_EQ(cteni.textChyby, ocekavane.textChyby);
            EXPECT_TRUE(cteni.otvory == ocekavane.otvory);
        }
}

// A tool number the machine's byte cannot hold is stored modulo 256, as the machine has it, and
// named once, in the order met, with the drill it became: two drills may have become one.
TEST(CteniMer, ToolNumbersAbove255AreNamed) {
    QTemporaryDir dir;
    struct TPripad {
        std::string text;
        std::vector<std::int32_t> prevedene;
        std::vector<int> vrtaky; // the stored drill of each hole
    };
    const TPripad pripady[] = {
        {"T1\nX0Y0\nT2\nX1Y1\n", {}, {1, 2}},
        {"T257\nX0Y0\nT1\nX1Y1\n", {257}, {1, 1}},
        {"X0Y0T300\nT256\nX1Y1\nT300\nX2Y2\nT255\nX3Y3\n", {300, 256}, {44, 0, 44, 255}},
        {"T2147483647\nX0Y0\n", {2147483647}, {255}},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.text);
        const QString cesta = dir.filePath(QStringLiteral("t.mer"));
        std::ofstream(cesta.toStdString(), std::ios::binary) << p.text;
        Nuluj();
        std::vector<std::int32_t> prevedene{-5};
        EXPECT_EQ(NactiOtvoryMer(cesta, {}, &prevedene), QString());
        EXPECT_EQ(prevedene, p.prevedene);
        std::vector<int> vrtaky;
        for (const auto& o : Tabulka())
            vrtaky.push_back(std::get<2>(o));
        EXPECT_EQ(vrtaky, p.vrtaky);
    }
    EXPECT_EQ(TextPrevedenychNastroju({}), QString());
    EXPECT_EQ(
        TextPrevedenychNastroju({257, 300}),
        QStringLiteral("Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T1, nástroj T300 "
                       "uložen jako T44."));
}
