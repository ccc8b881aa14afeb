// The diameters file: what follows a line's number, and the notice of the lines the reader takes in
// doubt (text after the number, a drill given again, a size no drill has), while every line still
// gives the diameter it gave before.
#include "SouborPrumeru.h"
#include "PrumeryVrtaku.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

TEST(SouborPrumeru, TextAfterTheNumberIsWhatNoUnitExplains) {
    struct Pripad {
        const char* radek;
        double mm;
        const char* text; // what follows the number and is no unit the reader takes
    };
    const Pripad pripady[] = {
        {"T01 0.80000 mm", 0.8, ""},
        {"T01 0,8 MM", 0.8, ""},
        {"  T 0 1   0 . 8 0  m m", 0.8, ""},
        {"T01 0.8mm\t", 0.8, ""},
        {"T01 0.031(inch)", 0.031 * 25.4, ""},
        {"T01 0.031 [in]", 0.031 * 25.4, ""},
        {"T01 0.031/inches", 0.031 * 25.4, ""},
        // the reader takes the number alone, whatever follows it
        {"T01 0.8 in", 0.8, "in"},
        {"T01 0.031 inch", 0.031, "inch"},
        {"T01 1e-9", 1, "e-9"},
        {"T01 1e308 mm", 1, "e308 mm"},
        {"T01 0.8 mm ; vrták 3", 0.8, "mm ; vrták 3"},
        {"T01 0.031(inch) plated", 0.031 * 25.4, "(inch) plated"},
        {"T01\t0.80mm", 0, "0.80mm"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.radek);
        std::string vrtak, text = "stale";
        double mm = -1;
        ASSERT_TRUE(RozeberPrumer(p.radek, vrtak, mm, &text));
        EXPECT_EQ(vrtak, "T 1");
        EXPECT_DOUBLE_EQ(mm, p.mm);
        EXPECT_EQ(text, p.text);
    }
}

namespace {
// Reads the text as a diameters file: the lines handed over, and the notice.
std::pair<std::vector<std::pair<std::string, double>>, QString> Precti(const std::string& obsah) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("deska.DRI"));
    std::ofstream(cesta.toStdString(), std::ios::binary) << obsah;
    std::vector<std::pair<std::string, double>> radky;
    const QString upozorneni =
        CtiSouborPrumeru(cesta, [&](const std::string& vrtak, double mm) { radky.emplace_back(vrtak, mm); });
    return {radky, upozorneni};
}
} // namespace

TEST(SouborPrumeru, TheNoticeNamesEveryDoubtfulLine) {
    const auto [radky, upozorneni] = Precti("\xEF\xBB\xBFT01 0.80000 mm\r\n"
                                            "T02 0.8 in\r\n"
                                            "T03 1e-9\r\n"
                                            "T01 0.90000 mm\r\n"
                                            "T04 60 mm\r\n"
                                            "T05 0.005 mm\r\n"
                                            "T01 1.00000 mm\r\n"
                                            "T06 1.5 mm\r\n");
    // Every line counts as before, the BOM no longer hides the first.
    const std::vector<std::pair<std::string, double>> cekane = {{"T 1", 0.8}, {"T 2", 0.8}, {"T 3", 1},
                                                                {"T 1", 0.9}, {"T 4", 60},  {"T 5", 0.005},
                                                                {"T 1", 1},   {"T 6", 1.5}};
    EXPECT_EQ(radky, cekane);
    EXPECT_EQ(upozorneni,
              QStringLiteral("Soubor průměrů „deska.DRI“ obsahuje sporné řádky:\n"
                             "řádek 2 (T 2): za číslem následuje text „in“, převzat je průměr 0.80000 mm\n"
                             "řádek 3 (T 3): za číslem následuje text „e-9“, převzat je průměr 1.00000 mm\n"
                             "řádek 5 (T 4): průměr 60.00000 mm je mimo rozsah 0,01–50 mm\n"
                             "řádek 6 (T 5): průměr 0.00500 mm je mimo rozsah 0,01–50 mm\n"
                             "vrták T 1 je uveden na řádcích 1, 4 a 7; platí poslední z nich, řádek 7"));
}

TEST(SouborPrumeru, ACleanFileHasNoNoticeAndAGarbageOneAShortOne) {
    EXPECT_EQ(Precti("; prumery\nT01 0.01 mm\nT02 50 mm\nT03 0,8 mm\nnic\n").second, QString());

    std::string smeti;
    for (int i = 0; i < 30; ++i)
        smeti += "T01 x\n";
    const QString upozorneni = Precti(smeti).second;
    // 30 lines of text after a number that is none, each out of range, and one repeated drill:
    // 20 items shown, the rest counted.
    EXPECT_EQ(upozorneni.count(QLatin1Char('\n')), 21);
    EXPECT_TRUE(upozorneni.endsWith(QStringLiteral("… a další sporná místa: 41")))
        << upozorneni.toStdString();
}

TEST(SouborPrumeru, TheTableKeepsTheNoticeOfItsLastRead) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("a.dri"));
    std::ofstream(cesta.toStdString(), std::ios::binary) << "\xEF\xBB\xBFT01 0.8 mm\nT01 0.9 mm\n";
    TTabulkaPrumeru t;
    t.Radky({1});
    ASSERT_TRUE(t.NactiSoubor(cesta));
    double mm = 0;
    ASSERT_TRUE(t.Prumer(1, mm));
    EXPECT_EQ(mm, 0.9);
    EXPECT_TRUE(t.Upozorneni().contains(QStringLiteral("platí poslední z nich, řádek 2")))
        << t.Upozorneni().toStdString();
    // Diameters from an Excellon file replace the file's, and its notice with them.
    t.ZNastroju({{1, 0.5}});
    EXPECT_EQ(t.Upozorneni(), QString());
}
