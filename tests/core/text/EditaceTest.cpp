// The text and number routines: the grammar of TextNaCislo and the rounding of CisloNaText.
#include "Editace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(Editace, BezMezerRemovesOnlySpaces) {
    EXPECT_EQ(BezMezer(QStringLiteral("  T 0 1  0.80 mm ")), QStringLiteral("T010.80mm"));
    EXPECT_EQ(BezMezer(QStringLiteral("T\t1\u00a02")), QStringLiteral("T\t1\u00a02"));
    EXPECT_EQ(BezMezer(std::string_view(" a b\tc ")), std::string("ab\tc"));
    EXPECT_EQ(BezMezer(QString()), QString());
}

TEST(Editace, TeckaMistoCarkyReplacesEveryComma) {
    EXPECT_EQ(TeckaMistoCarky(QStringLiteral("1,5,6")), QStringLiteral("1.5.6"));
    EXPECT_EQ(TeckaMistoCarky(QStringLiteral("1.5")), QStringLiteral("1.5"));
}

TEST(Editace, TextNaCisloReadsTheWholeTextOrGivesZero) {
    // Which of them the readers that refuse rather than compute with 0 take (PrectiCislo), and
    // which are numbers written beyond the range of a double (CisloMimoRozsah).
    enum Druh { Neni, Cislo, Mimo };
    struct Case {
        const char* text;
        double value;
        Druh druh = Neni;
    };
    const std::vector<Case> cases = {
        // not numbers as a whole
        {"", 0},
        {"abc", 0},
        {"1 ", 0},
        {"1.2.3", 0},
        {"1,2,3", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {"--1", 0},
        {"- 1", 0},
        {"\t1", 0},
        {"1x", 0},
        {"1mm", 0},
        {"e5", 0},
        {"1e", 0},
        {"1e+", 0},
        {"1e5.5", 0},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        // numbers
        {"1,5", 1.5, Cislo},
        {" 1.5", 1.5, Cislo},
        {"   -2", -2, Cislo},
        {"+3", 3, Cislo},
        {".5", 0.5, Cislo},
        {",5", 0.5, Cislo},
        {"5.", 5, Cislo},
        {"-5,", -5, Cislo},
        {"00012", 12, Cislo},
        {"0.80000", 0.8, Cislo},
        {"31.49606", 31.49606, Cislo},
        {"1e3", 1000, Cislo},
        {"1E-2", 0.01, Cislo},
        {"2.5e+1", 25, Cislo},
        {"1,5e1", 15, Cislo},
        {"-.5E1", -5, Cislo},
        // beyond the range of a double: no usable number
        {"1e400", 0, Mimo},
        {"-1e400", 0, Mimo},
        {"1e-400", 0, Mimo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextNaCislo(QString::fromUtf8(c.text)), c.value);
        EXPECT_EQ(TextNaCislo(std::string_view(c.text)), c.value);
        double v = -1;
        EXPECT_EQ(PrectiCislo(QString::fromUtf8(c.text), v), c.druh == Cislo);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(CisloMimoRozsah(QString::fromUtf8(c.text)), c.druh == Mimo);
    }
    EXPECT_TRUE(std::signbit(TextNaCislo(QStringLiteral("-0"))));
}

TEST(Editace, CisloNaTextWritesFixedPointRounded) {
    struct Case {
        int d;
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {5, 0.8, "0.80000"},
        {5, 1.0, "1.00000"},
        {1, 0.8, "0.8"},
        {1, 3.0, "3.0"},
        {0, 12.0, "12"},
        {5, 0.0, "0.00000"},
        {0, 0.0, "0"},
        {2, 1e20, "100000000000000000000.00"},
        {1, 123456789.25, "123456789.3"},
        {20, 0.1, "0.10000000000000000000"},
        // the unit conversions of the dialog
        {5, 1 * 50 / 1.27, "39.37008"},
        {5, 1 * 0.05 / 1.27, "0.03937"},
        {5, 1 * 1.27 / 0.05, "25.40000"},
        {5, 1 * 50 / 0.05, "1000.00000"},
        {5, 0.8 * 50 / 1.27, "31.49606"},
        {5, 0.8 * 0.05 / 1.27, "0.03150"},
        {5, 3.0 * 50 / 1.27, "118.11024"},
        {5, 3.0 * 0.05 / 1.27, "0.11811"},
        // halves go away from zero, judged on the value as it reads
        {2, 2.675, "2.68"},
        {2, 1.005, "1.01"},
        {2, 0.125, "0.13"},
        {1, 0.25, "0.3"},
        {5, 0.015625, "0.01563"},
        {0, 0.5, "1"},
        {0, 2.5, "3"},
        {0, -0.5, "-1"},
        {5, -0.015625, "-0.01563"},
        {2, 2.674999, "2.67"},
        {5, 0.000004999, "0.00000"},
        // carries
        {5, 9.999996, "10.00000"},
        {2, 99.995, "100.00"},
        {0, 9.5, "10"},
        {1, 0.96, "1.0"},
        // signs: a value that rounds to zero has none
        {5, -1.5, "-1.50000"},
        {5, -0.000001, "0.00000"},
        {5, -0.0, "0.00000"},
        {5, -0.000005, "-0.00001"},
        {2, -0.004, "0.00"},
        {0, -0.4, "0"},
        {5, 1e-300, "0.00000"},
        {5, -1e-300, "0.00000"},
        // what only absurd arithmetic makes
        {5, std::numeric_limits<double>::infinity(), "INF"},
        {5, -std::numeric_limits<double>::infinity(), "-INF"},
        {5, std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d=" << c.d << " value=" << c.value);
        EXPECT_EQ(CisloNaText(std::uint8_t(c.d), c.value), QString::fromUtf8(c.text));
    }
}

TEST(Editace, CisloNaTextReadsBackThroughTextNaCislo) {
    for (double v : {0.8, -12.34567, 118.11024, 1e15, 0.00001}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(TextNaCislo(CisloNaText(5, v)), v);
    }
    // The largest double written in full and read back.
    const double max = std::numeric_limits<double>::max();
    const QString text = CisloNaText(255, max);
    EXPECT_EQ(text.size(), 309 + 1 + 255);
    EXPECT_EQ(TextNaCislo(text), max);
}
