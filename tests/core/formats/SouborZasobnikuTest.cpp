// The rack file: what a line may hold, the message naming a bad line with nothing lost, and the
// round trip through the safe writer.
#include "SouborZasobniku.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

TEST(SouborZasobniku, LinesWithSlotsAndComments) {
    TZasobnik z;
    const QString chyba = RozeberZasobnik("\xEF\xBB\xBF# Zásobník\r\n"
                                          "0.60   1   # tvrdokov\r\n"
                                          "\r\n"
                                          "0,8\tT2\n"
                                          "  ; poznámka\n"
                                          "1.0  nový, od 3/2024\r"
                                          "1.2 2x\n"
                                          "1.5 12 dlouhý # vrták",
                                          z);
    ASSERT_TRUE(chyba.isEmpty()) << chyba.toStdString();
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[0], (TBitZasobniku{0.6, 1, QStringLiteral("tvrdokov")}));
    EXPECT_EQ(z[1], (TBitZasobniku{0.8, 2, {}}));
    EXPECT_EQ(z[2], (TBitZasobniku{1.0, -1, QStringLiteral("nový, od 3/2024")}));
    EXPECT_EQ(z[3], (TBitZasobniku{1.2, -1, QStringLiteral("2x")}));
    EXPECT_EQ(z[4], (TBitZasobniku{1.5, 12, QStringLiteral("dlouhý # vrták")}));

    TZasobnik prazdny{{9.0, -1, {}}};
    EXPECT_TRUE(RozeberZasobnik("", prazdny).isEmpty());
    EXPECT_TRUE(prazdny.empty());
}

TEST(SouborZasobniku, BadLineNamedAndNothingLost) {
    const struct {
        const char* text;
        const char16_t* zprava;
    } pripady[] = {
        {"0.8\nabc\n", u"Řádek 2: průměr vrtáku „abc“ není kladné číslo v milimetrech."},
        {"0.8\n\n-1.0 3\n", u"Řádek 3: průměr vrtáku „-1.0“ není kladné číslo v milimetrech."},
        {"0\n", u"Řádek 1: průměr vrtáku „0“ není kladné číslo v milimetrech."},
        {"1.2.3\n", u"Řádek 1: průměr vrtáku „1.2.3“ není kladné číslo v milimetrech."},
        {"800 1\n", u"Řádek 1: průměr vrtáku 800 mm je větší než 100 mm."},
        {"0.8 0\n", u"Řádek 1: pozice vrtáku 0 je mimo rozsah 1 až 255."},
        {"0.8 256\n", u"Řádek 1: pozice vrtáku 256 je mimo rozsah 1 až 255."},
        {"0.8 99999999999999999999999\n",
         u"Řádek 1: pozice vrtáku 99999999999999999999999 je mimo rozsah 1 až 255."},
        {"0.8 3\r\n1.0 4\r\n# x\r\n1.2 T3\r\n", u"Řádek 4: pozice 3 už patří vrtáku 0.8 mm z řádku 1."},
    };
    for (const auto& p : pripady) {
        TZasobnik z{{0.5, 7, QStringLiteral("původní")}};
        const TZasobnik puvodni = z;
        EXPECT_EQ(RozeberZasobnik(p.text, z), QString::fromUtf16(p.zprava)) << p.text;
        EXPECT_EQ(z, puvodni) << p.text;
    }
}

TEST(SouborZasobniku, RoundTripThroughTheFile) {
    std::mt19937 rng(7);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zasobnik.txt"));
    for (int kolo = 0; kolo < 50; ++kolo) {
        TZasobnik z;
        const int n = int(rng() % 20);
        for (int k = 0; k < n; ++k) {
            TBitZasobniku b;
            b.PrumerMm = double(1 + rng() % 100000) / double(1 + rng() % 1000);
            if (b.PrumerMm > MaxPrumerBituMm) b.PrumerMm = 0.1;
            if (rng() % 2) b.Pozice = k + 1;
            if (rng() % 2) b.Poznamka = QStringLiteral("vrták č. %1 # T%2").arg(k).arg(rng() % 9);
            z.push_back(b);
        }
        ASSERT_TRUE(UlozZasobnik(path, z).isEmpty());
        TZasobnik zpet;
        ASSERT_TRUE(NactiZasobnik(path, zpet).isEmpty());
        ASSERT_EQ(zpet, z) << TextZasobniku(z);
    }
    // A comment with a line break stays on its line.
    TZasobnik z{{0.8, 2, QStringLiteral("a\nb")}};
    TZasobnik zpet;
    ASSERT_TRUE(RozeberZasobnik(TextZasobniku(z), zpet).isEmpty());
    EXPECT_EQ(zpet, (TZasobnik{{0.8, 2, QStringLiteral("a b")}}));
    EXPECT_EQ(PrumerBituText(0.6), "0.6");
    EXPECT_EQ(PrumerBituText(1.0), "1");
}

TEST(SouborZasobniku, FileErrorsKeepTheRack) {
    QTemporaryDir dir;
    TZasobnik z{{0.5, 7, {}}};
    const TZasobnik puvodni = z;
    QString chyba = NactiZasobnik(dir.filePath(QStringLiteral("neni.txt")), z);
    EXPECT_TRUE(chyba.startsWith(QStringLiteral("Soubor zásobníku vrtáků „neni.txt“ nelze otevřít")))
        << chyba.toStdString();
    EXPECT_EQ(z, puvodni);

    QFile f(dir.filePath(QStringLiteral("spatny.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0.8\n1,0 x\n1.0 2\nT5\n");
    f.close();
    chyba = NactiZasobnik(f.fileName(), z);
    EXPECT_EQ(chyba, QStringLiteral("Soubor zásobníku vrtáků „spatny.txt“ nelze načíst.\nŘádek 4: průměr "
                                    "vrtáku „T5“ není kladné číslo v milimetrech."));
    EXPECT_EQ(z, puvodni);

    // Binary junk gives a message, never a crash.
    QFile g(dir.filePath(QStringLiteral("binarni.bin")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    std::string junk(5000, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = char(i * 131 % 256);
    g.write(junk.data(), qint64(junk.size()));
    g.close();
    EXPECT_FALSE(NactiZasobnik(g.fileName(), z).isEmpty());
    EXPECT_EQ(z, puvodni);

    // Writing into a folder that does not exist.
    EXPECT_FALSE(UlozZasobnik(dir.filePath(QStringLiteral("neni/z.txt")), z).isEmpty());
}

TEST(SouborZasobniku, TwoBitsInOneSlot) {
    EXPECT_TRUE(KontrolaZasobniku({{0.8, 1, {}}, {1.0, 2, {}}, {1.2, -1, {}}, {1.3, -1, {}}}).isEmpty());
    EXPECT_EQ(KontrolaZasobniku({{0.8, 1, {}}, {1.0, 2, {}}, {1.2, 1, {}}}),
              QStringLiteral("Řádek 3: pozice 1 už patří vrtáku 0.8 mm z řádku 1."));
}
