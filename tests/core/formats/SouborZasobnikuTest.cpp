// The rack file: what a line may hold (the wear fields hits= and limit= among them, and the logged
// jobs), the message naming a bad line with nothing lost, the round trip through the safe writer,
// and the rewrite that keeps a file's comments.
#include "SouborZasobniku.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

TEST(SouborZasobniku, LinesWithSlotsAndComments) {
    TZasobnik z;
    const QString chyba = RozeberZasobnik("\xEF\xBB\xBF# Zásobník\r\n"
                                          "0.60   1   # tvrdokov\r\n"
                                          "\r\n"
                                          "0,8\tT2\n"
                                          "  ; poznámka\n"
                                          "1.0  nový, od 3/2024\r"
                                          "1.2 ; 2x\n"
                                          "1.5 12 dlouhý # vrták",
                                          z);
    ASSERT_TRUE(chyba.isEmpty()) << chyba.toStdString();
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[0], (TBitZasobniku{0.6, 1, QStringLiteral("tvrdokov")}));
    EXPECT_EQ(z[1], (TBitZasobniku{0.8, 2, {}}));
    EXPECT_EQ(z[2], (TBitZasobniku{1.0, -1, QStringLiteral("nový, od 3/2024")}));
    EXPECT_EQ(z[3], (TBitZasobniku{1.2, -1, QStringLiteral("2x")}));
    EXPECT_EQ(z[4], (TBitZasobniku{1.5, 12, QStringLiteral("dlouhý # vrták")}));
    // An older file without the wear fields: every count 0, every limit the table's.
    for (const TBitZasobniku& b : z) {
        EXPECT_EQ(b.Zasahu, 0);
        EXPECT_EQ(b.Limit, 0);
    }

    TZasobnik prazdny{{9.0, -1, {}}};
    EXPECT_TRUE(RozeberZasobnik("", prazdny).isEmpty());
    EXPECT_TRUE(prazdny.empty());
}

TEST(SouborZasobniku, WearFieldsAndLoggedJobs) {
    TZasobnik z;
    TZapsanePrace prace{"ffffffffffffffff"};
    const QString chyba = RozeberZasobnik("0.8 T3 hits=950 limit=1000 # Ø0,8 karbid\n"
                                          "1.0 hits=0\n"
                                          "0.3 LIMIT=400 Hits=12 5 pro PTFE\n"
                                          "3.2 limit=1 hits=999999999 ; montážní\n"
                                          "job=0123456789abcdef\n"
                                          "  JOB=FEDCBA9876543210   # druhá deska\n"
                                          "job=0123456789abcdef\n",
                                          z, &prace);
    ASSERT_TRUE(chyba.isEmpty()) << chyba.toStdString();
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], (TBitZasobniku{0.8, 3, QStringLiteral("Ø0,8 karbid"), 950, 1000}));
    EXPECT_EQ(z[1], (TBitZasobniku{1.0, -1, {}, 0, 0}));
    EXPECT_EQ(z[2], (TBitZasobniku{0.3, 5, QStringLiteral("pro PTFE"), 12, 400}));
    EXPECT_EQ(z[3], (TBitZasobniku{3.2, -1, QStringLiteral("montážní"), MaxZasahuBitu, 1}));
    // Jobs in lower case, each once, in the file's order.
    EXPECT_EQ(prace, (TZapsanePrace{"0123456789abcdef", "fedcba9876543210"}));

    // The writer gives the fields back, the count only where a bit has drilled.
    const std::string text = TextZasobniku(z, prace);
    EXPECT_NE(text.find("0.8 3 hits=950 limit=1000 # Ø0,8 karbid\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("job=fedcba9876543210\r\n"), std::string::npos) << text;
    TZasobnik zpet;
    TZapsanePrace pracePo;
    ASSERT_TRUE(RozeberZasobnik(text, zpet, &pracePo).isEmpty());
    EXPECT_EQ(zpet, z);
    EXPECT_EQ(pracePo, prace);

    // Without a list to fill, the jobs are read and left.
    TZasobnik bezPraci;
    EXPECT_TRUE(RozeberZasobnik("0.8\njob=0123456789abcdef\n", bezPraci).isEmpty());
    EXPECT_EQ(bezPraci.size(), 1u);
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
        // Text after the diameter that is neither a slot, a field nor a comment: once dropped unseen.
        {"0.8 1.5\n", u"Řádek 1: „1.5“ za průměrem vrtáku není pozice, pole hits= nebo limit= ani poznámka; "
                      u"poznámku uvozuje # "
                      u"nebo ;."},
        {"1.0\n1.2 2x\n", u"Řádek 2: „2x“ za průměrem vrtáku není pozice, pole hits= nebo limit= ani "
                          u"poznámka; poznámku uvozuje # "
                          u"nebo ;."},
        {"0.8 3 -5\n", u"Řádek 1: „-5“ za průměrem vrtáku není pozice, pole hits= nebo limit= ani poznámka; "
                       u"poznámku uvozuje # "
                       u"nebo ;."},
        {"0.8 3 4\n", u"Řádek 1: druhá pozice vrtáku „4“ (pozice už je 3)."},
        // The diameter is named first, whatever follows it.
        {"abc 1.5\n", u"Řádek 1: průměr vrtáku „abc“ není kladné číslo v milimetrech."},
        // The wear fields.
        {"0.8\n0.8 3 hit=950\n",
         u"Řádek 2: neznámé pole „hit=950“ (vrták zásobníku má jen pole hits= a limit=)."},
        {"0.8 slot=3\n", u"Řádek 1: neznámé pole „slot=3“ (vrták zásobníku má jen pole hits= a limit=)."},
        {"0.8 hits=abc\n", u"Řádek 1: počet zásahů „abc“ není celé nezáporné číslo."},
        {"0.8 hits=1.5\n", u"Řádek 1: počet zásahů „1.5“ není celé nezáporné číslo."},
        {"0.8 hits=-1\n", u"Řádek 1: počet zásahů „-1“ není celé nezáporné číslo."},
        {"0.8 hits=\n", u"Řádek 1: v poli hits= chybí počet zásahů."},
        {"0.8 hits=1000000000\n", u"Řádek 1: počet zásahů 1000000000 je větší než 999999999."},
        {"0.8 limit=1e3\n", u"Řádek 1: limit zásahů „1e3“ není celé kladné číslo."},
        {"0.8 limit=0\n", u"Řádek 1: limit zásahů nesmí být 0."},
        {"0.8 limit=000\n", u"Řádek 1: limit zásahů nesmí být 0."},
        {"0.8 limit=\n", u"Řádek 1: v poli limit= chybí limit zásahů."},
        {"0.8 hits=1 HITS=2\n", u"Řádek 1: pole hits= je na řádku dvakrát."},
        {"0.8 limit=5 3 limit=6\n", u"Řádek 1: pole limit= je na řádku dvakrát."},
        {"0.8 3 karbid hits=5\n", u"Řádek 1: pole „hits=5“ stojí v poznámce; pole patří před ni."},
        // A logged job's line.
        {"job=0123\n", u"Řádek 1: záznam vyvrtané práce „job=0123“ nemá za job= 16 šestnáctkových číslic."},
        {"job=0123456789abcdeg\n",
         u"Řádek 1: záznam vyvrtané práce „job=0123456789abcdeg“ nemá za job= 16 šestnáctkových číslic."},
        {"job=0123456789abcdef 0.8\n",
         u"Řádek 1: za záznamem vyvrtané práce stojí „0.8“; poznámku uvozuje # nebo ;."},
    };
    for (const auto& p : pripady) {
        TZasobnik z{{0.5, 7, QStringLiteral("původní")}};
        TZapsanePrace prace{"0000000000000001"};
        const TZasobnik puvodni = z;
        const TZapsanePrace puvodniPrace = prace;
        EXPECT_EQ(RozeberZasobnik(p.text, z, &prace), QString::fromUtf16(p.zprava)) << p.text;
        EXPECT_EQ(z, puvodni) << p.text;
        EXPECT_EQ(prace, puvodniPrace) << p.text;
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
            if (rng() % 2) b.Poznamka = QStringLiteral("vrták č. %1 # T%2 hits=3").arg(k).arg(rng() % 9);
            if (rng() % 2) b.Zasahu = std::int64_t(rng() % 3 == 0 ? MaxZasahuBitu : rng() % 5000);
            if (rng() % 3 == 0) b.Limit = std::int64_t(1 + rng() % 2000);
            z.push_back(b);
        }
        TZapsanePrace prace;
        for (int k = int(rng() % 4); k > 0; --k) {
            char id[17];
            std::snprintf(id, sizeof id, "%08x%08x", unsigned(rng()), unsigned(rng()));
            prace.push_back(id);
        }
        // The counts and the jobs survive a save and a reload.
        ASSERT_TRUE(UlozZasobnik(path, z, prace).isEmpty());
        TZasobnik zpet;
        TZapsanePrace pracePo;
        ASSERT_TRUE(NactiZasobnik(path, zpet, &pracePo).isEmpty());
        ASSERT_EQ(zpet, z) << TextZasobniku(z, prace);
        ASSERT_EQ(pracePo, prace);
    }
    // A comment with a line break stays on its line.
    TZasobnik z{{0.8, 2, QStringLiteral("a\nb")}};
    TZasobnik zpet;
    ASSERT_TRUE(RozeberZasobnik(TextZasobniku(z), zpet).isEmpty());
    EXPECT_EQ(zpet, (TZasobnik{{0.8, 2, QStringLiteral("a b")}}));
    // A comment that begins with U+FEFF keeps it: only the file's own mark is dropped.
    const TZasobnik bom{{0.8, 2, QString(QChar(0xFEFF)) + QStringLiteral("x")}};
    ASSERT_TRUE(RozeberZasobnik("\xEF\xBB\xBF" "0.8 2 # \v\xEF\xBB\xBF" "x", zpet).isEmpty());
    EXPECT_EQ(zpet, bom);
    ASSERT_TRUE(RozeberZasobnik(TextZasobniku(bom), zpet).isEmpty());
    EXPECT_EQ(zpet, bom);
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

TEST(SouborZasobniku, RewriteKeepsTheFilesComments) {
    const std::string puvodni = "\xEF\xBB\xBF# Zásobník dílny\r\n"
                                "0.8   1   # tvrdokov\r\n"
                                "\r\n"
                                "; od firmy X\r\n"
                                "job=0123456789abcdef\r\n"
                                "1,0   2   hits=5\r\n"
                                "# Zapsané vyvrtané práce\r\n"
                                "job=1111111111111111";
    TZasobnik z;
    TZapsanePrace prace;
    ASSERT_TRUE(RozeberZasobnik(puvodni, z, &prace).isEmpty());
    z[0].Zasahu = 412;
    z[1].Zasahu = 0;
    z[1].Limit = 900;
    prace.push_back("2222222222222222");
    const std::string novy = PrepisTextZasobniku(puvodni, z, prace);
    EXPECT_EQ(novy, "\xEF\xBB\xBF# Zásobník dílny\r\n"
                    "0.8 1 hits=412 # tvrdokov\r\n"
                    "\r\n"
                    "; od firmy X\r\n"
                    "1 2 limit=900\r\n"
                    "# Zapsané vyvrtané práce\r\n"
                    "job=0123456789abcdef\r\n"
                    "job=1111111111111111\r\n"
                    "job=2222222222222222\r\n");
    TZasobnik zpet;
    TZapsanePrace pracePo;
    ASSERT_TRUE(RozeberZasobnik(novy, zpet, &pracePo).isEmpty());
    EXPECT_EQ(zpet, z);
    EXPECT_EQ(pracePo, prace);
    // Lines ended by LF alone stay so.
    EXPECT_EQ(PrepisTextZasobniku("# a\n0.8 hits=3\n", {{0.8, -1, {}, 4, 0}}, {"3333333333333333"}),
              "# a\n0.8 hits=4\n# Zapsané vyvrtané práce\njob=3333333333333333\n");
    // Another number of bits than the file holds: the whole text anew.
    EXPECT_EQ(PrepisTextZasobniku("# a\n0.8\n", {}, {}), TextZasobniku({}, {}));
}
