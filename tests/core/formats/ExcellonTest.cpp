// The Excellon reader on small files in the styles that PCB design programs write, and on broken
// ones. Holes are (X, stored Y, drill): X and Y in hundredths of a millimetre, Y stored negated.
#include "Excellon.h"
#include "Model.h"
#include "Zaklad.h"
#include "ZapisExcellon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

// A format in failure messages as "2:4 in, LZ".
static void PrintTo(const TExcellonFormat& f, std::ostream* os) {
    *os << f.Cele << ':' << f.Desetinne << (f.Palce ? " in, " : " mm, ") << (f.UvodniNuly ? "LZ" : "TZ");
}

namespace {
using Otvor = std::tuple<std::int32_t, std::int32_t, int>;

struct Pripad {
    const char* nazev;
    const char* text;
    std::vector<Otvor> otvory;
    std::vector<std::pair<int, double>> nastroje; // tool number, diameter in mm
    std::vector<const char*> poznamka;            // parts the notice must contain; none: no notice
};

std::vector<Otvor> Otvory(const TExcellonData& d) {
    std::vector<Otvor> out;
    for (std::size_t i = 0; i < d.X.size(); ++i)
        out.emplace_back(d.X[i], d.Y[i], d.T[i]);
    return out;
}

const Pripad kPripady[] = {
    {"KiCad, metric with decimal points",
     "M48\n"
     "; DRILL file {KiCad 7.0.1} date 2024-03-02T10:11:12\n"
     "; FORMAT={-:-/ absolute / metric / decimal}\n"
     "; #@! TF.GenerationSoftware,Kicad,Pcbnew,7.0.1\n"
     "FMAT,2\n"
     "METRIC\n"
     "; #@! TA.AperFunction,Plated,PTH,ComponentDrill\n"
     "T1C0.800\n"
     "T2C1.000\n"
     "%\n"
     "G90\n"
     "G05\n"
     "T1\n"
     "X119.38Y-80.01\n"
     "X121.92Y-80.01\n"
     "T2\n"
     "X100.0Y-50.005\n"
     "X-0.005Y.004\n"
     "T0\n"
     "M30\n",
     {{11938, 8001, 1}, {12192, 8001, 1}, {10000, 5001, 2}, {-1, 0, 2}},
     {{1, 0.8}, {2, 1.0}},
     {}},
    {"KiCad, metric 3:3 with leading zeros suppressed",
     "M48\n"
     "; FORMAT={3:3/ absolute / metric / suppress leading zeros}\n"
     "FMAT,2\n"
     "METRIC,TZ\n"
     "T1C0.400\n"
     "%\n"
     "G90\n"
     "G05\n"
     "T1\n"
     "X119380Y-80010\n"
     "X5Y-12345\n"
     "M30\n",
     {{11938, 8001, 1}, {1, 1235, 1}},
     {{1, 0.4}},
     {}},
    {"Altium, inches 2:5 with trailing zeros suppressed",
     ";FILE_FORMAT=2:5\r\n"
     "M48\r\n"
     ";Layer_Color=9474304\r\n"
     ";FILE_FORMAT=2:5\r\n"
     "INCH,LZ\r\n"
     ";TYPE=PLATED\r\n"
     "T1F00S00C0.0300\r\n"
     "T2F00S00C0.0400\r\n"
     "%\r\n"
     "T01\r\n"
     "X018500Y021000\r\n"
     "X0185Y0215\r\n"
     "T02\r\n"
     "X-0012Y00005\r\n"
     "M30\r\n",
     {{4699, -5334, 1}, {4699, -5461, 1}, {-305, -13, 2}},
     {{1, 0.762}, {2, 1.016}},
     {}},
    {"Eagle, inches without a stated format",
     "%\n"
     "M48\n"
     "M72\n"
     "T01C0.0236\n"
     "T02C0.0354\n"
     "%\n"
     "T01\n"
     "X4250Y1450\n"
     "X14250Y1450\n"
     "T02\n"
     "X5000Y2000\n"
     "M30\n",
     {{1080, -368, 1}, {3620, -368, 1}, {1270, -508, 2}},
     {{1, 0.59944}, {2, 0.89916}},
     {"2.4 v palcích", "potlačené úvodní nuly"}},
    {"explicit number format, tool parameters, incremental moves",
     "M48\n"
     "METRIC,LZ,000.000\n"
     "T3C1.2F100S20B5Z-0.1H1000\n"
     "%\n"
     "T3\n"
     "G91\n"
     "X0015Y0015\n"
     "X0010\n"
     "Y-001\n"
     "G90\n"
     "X010Y010\n"
     "ICI,ON\n"
     "X-0005\n"
     "M30\n",
     {{150, -150, 3}, {250, -150, 3}, {250, -50, 3}, {1000, -1000, 3}, {950, -1000, 3}},
     {{3, 1.2}},
     {}},
    {"canned circles and text are skipped with one notice, repeats are drilled",
     "M48\n"
     "METRIC\n"
     "T1C0.8\n"
     "T2C2.0\n"
     "%\n"
     "G90\n"
     "G05\n"
     "T1\n"
     "X10.0Y10.0\n"
     "T2\n"
     "X30.0Y10.0\n"
     "G33X40.0Y40.0\n"
     "X60.0Y60.0\n"
     "R3X1.0Y0.0\n"
     "M97,ABC\n"
     "M30\n"
     "X99.0Y99.0\n",
     {{1000, -1000, 1},
      {3000, -1000, 2},
      {6000, -6000, 2},
      {6100, -6000, 2},
      {6200, -6000, 2},
      {6300, -6000, 2}},
     {{1, 0.8}, {2, 2.0}},
     {"frézování kružnic (G32–G39) 1×, text (M97/M98) 1×."}},
    {"a tool number above 255 on a free drill, a tool without a definition, no units stated",
     "T1C0.032\n"
     "T1\n"
     "X1.0Y1.0\n"
     "T300\n"
     "X2.0Y2.0\n"
     "M30\n",
     {{2540, -2540, 1}, {5080, -5080, 2}},
     {{1, 0.8128}},
     {"neuvádí jednotky", "nástroj T300 uložen jako T2."}},
    {"lower case, spaces, CR line ends, zero set",
     "m48\rmetric\rt1c0.8\r%\rt1\rx 1.0 y 2.0\rG93X10.0Y0.0\rX1.0Y2.0\rm30\r",
     {{100, -200, 1}, {1100, -200, 1}},
     {{1, 0.8}},
     {}},
    {"the 32-bit extremes",
     "METRIC\nT1\nX21474836.47Y-21474836.47\nX-21474836.48Y21474836.47\nX-21474836.485Y0\n",
     {{INT32_MAX, INT32_MAX, 1}, {INT32_MIN, -INT32_MAX, 1}},
     {},
     {}},
};
} // namespace

TEST(Excellon, ReadsTheStylesOfDesignPrograms) {
    for (const Pripad& p : kPripady) {
        SCOPED_TRACE(p.nazev);
        const std::string text = p.text;
        if (std::string(p.nazev) == "the 32-bit extremes") {
            // Half a hundredth beyond INT32_MIN does not fit: the file is refused as a whole.
            EXPECT_THROW(NactiExcellon(text), EConvertError);
            const TExcellonData d = NactiExcellon(text.substr(0, text.rfind("X-21474836.485")));
            EXPECT_EQ(Otvory(d), p.otvory);
            continue;
        }
        TExcellonData d;
        ASSERT_NO_THROW(d = NactiExcellon(text));
        EXPECT_EQ(Otvory(d), p.otvory);
        ASSERT_EQ(d.Nastroje.size(), p.nastroje.size());
        for (std::size_t i = 0; i < p.nastroje.size(); ++i) {
            EXPECT_EQ(d.Nastroje[i].Cislo, p.nastroje[i].first);
            EXPECT_NEAR(d.Nastroje[i].PrumerMm, p.nastroje[i].second, 1e-12);
        }
        if (p.poznamka.empty()) {
            EXPECT_EQ(d.Poznamka, QString()) << d.Poznamka.toStdString();
        }
        for (const char* cast : p.poznamka)
            EXPECT_TRUE(d.Poznamka.contains(QString::fromUtf8(cast))) << d.Poznamka.toStdString();
    }
}

// Files that design programs really write and that an import must not misread: repeats drilled,
// leading zeros kept without a word, header statements of every kind, tool sizes in the units of
// their use or only in comments.
const Pripad kSkutecneSoubory[] = {
    {"a repeated hole is drilled each step further",
     "M48\nINCH,TZ\nT1C0.04\n%\nT1\nX0Y0\nX10000Y10000\nR5X1000\nY20000\nR2Y-500X-1000\nM30\n",
     {{0, 0, 1},
      {2540, -2540, 1},
      {2794, -2540, 1},
      {3048, -2540, 1},
      {3302, -2540, 1},
      {3556, -2540, 1},
      {3810, -2540, 1},
      {3810, -5080, 1},
      {3556, -4953, 1},
      {3302, -4826, 1}},
     {{1, 1.016}},
     {"2.4 v palcích"}},
    {"a pattern repeated at offsets, swapped and mirrored, until M08 ends it",
     "M48\nMETRIC\nT1C0.8\nT2C1.0\n%\nT1\nM25\nX1.0Y1.0\nT2\nX2.0Y1.0\nM01\nM02X10.0Y0.0\n"
     "M02X0.0Y5.0M70\nM02X20.0Y0.0M80\nM02X0.0Y20.0M90\nM08\nM02X50.0Y0.0\nX3.0Y3.0\nM30\n",
     {{100, -100, 1},
      {200, -100, 2},
      {1100, -100, 1},
      {1200, -100, 2},
      {100, -600, 1},
      {100, -700, 2},
      {1900, -100, 1},
      {1800, -100, 2},
      {100, -1900, 1},
      {200, -1900, 2},
      {300, -300, 2}},
     {{1, 0.8}, {2, 1.0}},
     {}},
    {"leading zeros written without a word: every coordinate of the file reads from the left",
     "M48\nINCH\nT1C0.02\n%\nT1\nX1168Y1656\nX01168Y01656\nX012Y0025\nM30\n",
     {{29667, -42062, 1}, {2967, -4206, 1}, {3048, -635, 1}},
     {{1, 0.508}},
     {"2.4 v palcích, potlačené koncové nuly (souřadnice začínají zapsanou nulou)"}},
    {"Fritzing writes inches with leading zeros and no word about them",
     "; NON-PLATED HOLES START AT T1\n; THROUGH (PLATED) HOLES START AT T100\nM48\nINCH\n"
     "T1C0.038000\n%\nT1\nX017222Y-016000\nT00\nM30\n",
     {{4374, 4064, 1}},
     {{1, 0.9652}},
     {"začínají zapsanou nulou"}},
    {"resets, block marks, versions, formats and machine switches in the header",
     "M48\nR,H\nR,C\nR,T\nR,D\nR,CP\n/\nVER,1\nFMAT,2\nICI,OFF\nDETECT,ON\nATC,ON\nBLKD\nSBK\nTCST\n"
     "INCH,LZ,00.0000\nT1C0.0300\nM95\nT1\nX01000Y02000\n/X02Y02\nM30\n",
     {{2540, -5080, 1}, {5080, -5080, 1}},
     {{1, 0.762}},
     {}},
    {"units with a zero mode only, FMAT,1, a percent sign ending the header",
     "%\nM48\nFMAT,1\nMETRIC,TZ\nICI,ON\nT2C1.1\n%\nT2\nX10.0Y10.0\nX1.0\nICI,OFF\nX5.0\nM30\n",
     {{1000, -1000, 2}, {1100, -1000, 2}, {500, -1000, 2}},
     {{2, 1.1}},
     {}},
    {"a tool size waits for the units in force when the tool drills",
     "M48\nT01C.5000\nT02C.0400\n%\nM71\nT01\nX10.0Y10.0\nM72\nT02\nX1.0Y1.0\nM30\n",
     {{1000, -1000, 1}, {2540, -2540, 2}},
     {{1, 0.5}, {2, 1.016}},
     {}},
    {"tool sizes only in the comment table, in mils and millimetres",
     ";T01 Holesize 1. = 8.000000 Tolerance = +0.000000/-0.000000 PLATED MILS Quantity = 12\n"
     ";T02 Holesize 2. = 1.000000 Tolerance = +0.000000/-0.000000 NON_PLATED MM Quantity = 1\n"
     ";T03 Holesize 3. = 40.000000 Tolerance = +0.000000/-0.000000 PLATED MILS Quantity = 1\n"
     "M48\nINCH\nT03C0.0394\n%\nT01\nX1.0Y1.0\nT02\nX2.0Y2.0\nT03\nX3.0Y3.0\nM30\n",
     {{2540, -2540, 1}, {5080, -5080, 2}, {7620, -7620, 3}},
     {{3, 1.00076}, {1, 0.2032}, {2, 1.0}},
     {}},
};

TEST(Excellon, ReadsRealFilesRight) {
    for (const Pripad& p : kSkutecneSoubory) {
        SCOPED_TRACE(p.nazev);
        for (bool rychle : {true, false}) {
            TExcellonData d;
            ASSERT_NO_THROW(d = NactiExcellon(p.text, rychle));
            EXPECT_EQ(Otvory(d), p.otvory);
            ASSERT_EQ(d.Nastroje.size(), p.nastroje.size());
            for (std::size_t i = 0; i < p.nastroje.size(); ++i) {
                EXPECT_EQ(d.Nastroje[i].Cislo, p.nastroje[i].first);
                EXPECT_NEAR(d.Nastroje[i].PrumerMm, p.nastroje[i].second, 1e-9);
            }
            if (p.poznamka.empty()) {
                EXPECT_EQ(d.Poznamka, QString()) << d.Poznamka.toStdString();
            }
            for (const char* cast : p.poznamka)
                EXPECT_TRUE(d.Poznamka.contains(QString::fromUtf8(cast))) << d.Poznamka.toStdString();
        }
    }
}

TEST(Excellon, ImplausibleValuesAreRefusedNamingTheLine) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
        {"M48\nMETRIC\nT1C150.0\n%\nT1\nX1.0Y1.0\n", {"řádek 3", "100 mm"}},
        {"M48\nT1C5.0\n%\nT1\nX1.0Y1.0\n", {"řádek 2", "100 mm"}}, // five inches once read
        {";T01 Holesize 1. = 5000.0 Tolerance = +0/-0 PLATED MILS Quantity = 1\nINCH\nT1\nX1.0Y1.0\n",
         {"řádek 1", "100 mm"}},
        {"METRIC\nX21474837.0Y0\n", {"řádek 2", "mimo rozsah"}},
        // Stored negated, a Y of -2147483648 hundredths has no 32-bit form.
        {"METRIC\nX0Y-21474836.48\n", {"řádek 2", "souřadnice Y je mimo rozsah"}},
        {"M48\nMETRIC\nT1C1.0\n%\nT1\nX0Y-21474830.0G85X0Y-21474836.48\n",
         {"řádek 6", "souřadnice Y je mimo rozsah"}},
        {"METRIC\nX21474836.0Y0\nR5X1.0\n", {"řádek 3", "mimo rozsah"}},
        {"METRIC\nM25\nX1.0Y1.0\nM01\nM02X21474836.0Y0.0\n", {"řádek 5", "mimo rozsah"}},
        {"METRIC\nX1.0Y1.0\nR1234567X1.0\n", {"řádek 3"}},
    };
    for (const auto& [text, casti] : cases) {
        SCOPED_TRACE(text);
        try {
            NactiExcellon(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            for (const char* cast : casti)
                EXPECT_TRUE(e.Message.contains(QString::fromUtf8(cast))) << e.Message.toStdString();
        }
    }
}

// Repeats of repeats stop at the table's capacity and do not run on for long.
// The machine holds a drill's number in a byte: a tool above 255 takes the lowest number that no
// tool of the file up to 255 has, never another tool's, and keeps its own diameter and slots.
// Plating per tool, as the design programs' words give it: the sections of P-CAD and Altium hold
// the tools defined after them, Allegro's and Protel's tool table comments name each tool, KiCad's
// attributes the file or the next tool; where the file says nothing of a tool, its name does.
TEST(Excellon, PlatingPerToolAsTheFileSays) {
    struct P {
        const char* nazev;
        const char* text;
        const char* jmeno;
        std::vector<std::pair<int, bool>> neprokovene; // (drill, non-plated)
    };
    const std::vector<P> pripady = {
        {"P-CAD sections",
         "M48\nMETRIC,TZ\n;TYPE=PLATED\nT1C0.800\nT2C1.000\n;TYPE=NON_PLATED\nT3C3.200\n%\n"
         "T1\nX1.0Y1.0\nT2\nX2.0Y2.0\nT3\nX3.0Y3.0\nM30\n",
         "deska.drl",
         {{1, false}, {2, false}, {3, true}}},
        {"Altium sections, the name says plated",
         "M48\n;Layer_Color=9474304\n;FILE_FORMAT=2:5\nINCH,LZ\n;TYPE=NON_PLATED\nT1F00S00C0.12500\n"
         ";TYPE=PLATED\nT2F00S00C0.03150\n%\nT01\nX0100000Y0100000\nT02\nX0200000Y0100000\nM30\n",
         "deska-Plated.TXT",
         {{1, true}, {2, false}}},
        {"Allegro tool table comments",
         ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;FILE  : deska-1-2.drl\n"
         ";Holesize 1. = 35.000000 Tolerance = +0.000000/-0.000000 PLATED MILS Quantity = 2\n"
         ";Holesize 2. = 125.000000 Tolerance = +0.000000/-0.000000 NON_PLATED MILS Quantity = 1\n"
         "%\nG90\nT01\nX01000Y01000\nX02000Y01000\nT02\nX03000Y03000\nM30\n",
         "deska-1-2.drl",
         {{1, false}, {2, true}}},
        {"KiCad mixed plating",
         "M48\n; #@! TF.FileFunction,MixedPlating,1,2\nFMAT,2\nMETRIC\n; #@! "
         "TA.AperFunction,Plated,PTH,ComponentDrill\n"
         "T1C0.800\n; #@! "
         "TA.AperFunction,NonPlated,NPTH,ComponentDrill\nT2C3.200\n%\nG90\nG05\nT1\nX1.0Y1.0\nT2\n"
         "X5.0Y5.0\nM30\n",
         "deska.drl",
         {{1, false}, {2, true}}},
        {"KiCad non-plated file",
         "M48\n; #@! TF.FileFunction,NonPlated,1,2,NPTH\nMETRIC\nT1C3.200\n%\nT1\nX1.0Y1.0\nM30\n",
         "deska.drl",
         {{1, true}}},
        {"nothing said, the name non-plated",
         "M48\nMETRIC\nT1C3.200\n%\nT1\nX1.0Y1.0\nM30\n",
         "deska_NPTH.drl",
         {{1, true}}},
        {"nothing said, the name plated",
         "M48\nMETRIC\nT1C3.200\n%\nT1\nX1.0Y1.0\nM30\n",
         "deska-PTH.drl",
         {{1, false}}},
        {"nothing said at all", "M48\nMETRIC\nT1C3.200\n%\nT1\nX1.0Y1.0\nM30\n", "deska.drl", {{1, false}}},
        {"a tool's own words win over the name",
         "M48\nMETRIC\n;TYPE=PLATED\nT1C0.800\n%\nT1\nX1.0Y1.0\nM30\n",
         "deska-NPTH.drl",
         {{1, false}}},
    };
    for (const P& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TExcellonData d = NactiExcellon(p.text);
        const std::array<bool, 256> n = NeprokoveneVrtaky(d, QString::fromLatin1(p.jmeno));
        for (const auto& [vrtak, ne] : p.neprokovene)
            EXPECT_EQ(n[std::size_t(vrtak)], ne) << "T" << vrtak;
    }
    // Allegro's comment table also gives the sizes of tools that no definition sizes.
    const TExcellonData allegro = NactiExcellon(pripady[2].text);
    ASSERT_EQ(allegro.Nastroje.size(), 2u);
    EXPECT_NEAR(allegro.Nastroje[1].PrumerMm, 3.175, 1e-9);
}

// The units' M codes with the zeros and digits after them, as Upverter writes them, read as the
// words INCH and METRIC with the same parameters do.
TEST(Excellon, UnitsCodesWithZerosAndDigits) {
    const struct {
        const char* kod;
        const char* slovo;
    } pripady[] = {{"M71,TZ", "METRIC,TZ"}, {"M72,LZ", "INCH,LZ"}, {"M71,TZ,000.000", "METRIC,TZ,000.000"}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.kod);
        const std::string telo = "T1C0.8\n%\nT1\nX012500Y0025\nX1Y002\nM30\n";
        const TExcellonData a = NactiExcellon(std::string("M48\n") + p.kod + "\n" + telo);
        const TExcellonData b = NactiExcellon(std::string("M48\n") + p.slovo + "\n" + telo);
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Y, b.Y);
        EXPECT_EQ(a.Format, b.Format);
        EXPECT_TRUE(a.JednotkyUvedeny && a.NulyUvedeny);
        EXPECT_TRUE(JeObsahExcellon(std::string(p.kod) + "\nX1Y1\n"));
    }
}

TEST(Excellon, ToolsAboveTheByteTakeFreeDrills) {
    const Pripad pripady[] = {
        {"T257 beside T1",
         "M48\nMETRIC\nT1C0.8\nT257C3.0\n%\nT1\nX1.0Y1.0\nT257\nX2.0Y2.0\nM30\n",
         {{100, -100, 1}, {200, -200, 2}},
         {{1, 0.8}, {2, 3.0}},
         {"Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T2."}},
        // Numbers taken by tools that only a definition or only a hole names stay theirs; the
        // renumbered in ascending order, whatever order the file names them in.
        {"around defined, drilled and undefined tools",
         "M48\nMETRIC\nT600C1.0\nT2C0.6\nT257C3.0\nT4C2.0\n%\nT257\nX0.0Y0.0\nT1\nX1.0Y0.0\nT600\nX2.0Y0.0\n"
         "T3\nX3.0Y0.0\nM30\n",
         {{0, 0, 5}, {100, 0, 1}, {200, 0, 6}, {300, 0, 3}},
         {{6, 1.0}, {2, 0.6}, {5, 3.0}, {4, 2.0}},
         {"nástroj T257 uložen jako T5, nástroj T600 uložen jako T6."}},
        // T0 keeps its number; the first free one is 1.
        {"beside T0",
         "METRIC\nT0\nX1.0Y1.0\nT256\nX2.0Y2.0\n",
         {{100, -100, 0}, {200, -200, 1}},
         {},
         {"T256 uložen jako T1"}},
        // A pattern and a repeat keep the drill of the tool they were drilled with.
        {"in a pattern",
         "METRIC\nT1C0.5\nT513C1.0\nT513\nM25\nX1.0Y1.0\nT1\nX2.0Y1.0\nM01\nM02X10.0Y0.0\n",
         {{100, -100, 2}, {200, -100, 1}, {1100, -100, 2}, {1200, -100, 1}},
         {{1, 0.5}, {2, 1.0}},
         {"nástroj T513 uložen jako T2."}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        for (bool rychle : {true, false}) {
            TExcellonData d;
            ASSERT_NO_THROW(d = NactiExcellon(p.text, rychle));
            EXPECT_EQ(Otvory(d), p.otvory);
            ASSERT_EQ(d.Nastroje.size(), p.nastroje.size());
            for (std::size_t i = 0; i < p.nastroje.size(); ++i) {
                EXPECT_EQ(d.Nastroje[i].Cislo, p.nastroje[i].first);
                EXPECT_NEAR(d.Nastroje[i].PrumerMm, p.nastroje[i].second, 1e-12);
            }
            for (const char* cast : p.poznamka)
                EXPECT_TRUE(d.Poznamka.contains(QString::fromUtf8(cast))) << d.Poznamka.toStdString();
        }
    }

    // A slot of T257 is laid out with T257's bit, not with T1's defined after it.
    const TExcellonData d =
        NactiExcellon("M48\nMETRIC\nT257C3.0\nT1C0.1\n%\nT257\nX0.0Y0.0G85X10.0Y0.0\nM30\n");
    EXPECT_EQ(static_cast<long long>(d.X.size()), PocetZasahuDrazky(10.0, 3.0, HrebenDrazkyMm));
    EXPECT_TRUE(std::all_of(d.T.begin(), d.T.end(), [](std::uint8_t t) { return t == 2; }));
}

TEST(Excellon, MoreThan255ToolsAreRefused) {
    // T1 to T254 and one tool above: every tool has a drill. T0 is no tool.
    std::string text = "METRIC\nT0\nX0.0Y0.0\n";
    for (int t = 1; t <= 254; ++t)
        text += "T" + std::to_string(t) + "\nX" + std::to_string(t) + ".0Y0.0\n";
    const TExcellonData d = NactiExcellon(text + "T1000\nX0.0Y1.0\n");
    EXPECT_EQ(d.T.back(), 255);
    EXPECT_TRUE(d.Poznamka.contains(QStringLiteral("nástroj T1000 uložen jako T255.")))
        << d.Poznamka.toStdString();
    // One more, defined only, and the file cannot keep its tools apart.
    try {
        NactiExcellon("T999C1.0\n" + text + "T1000\nX0.0Y1.0\n");
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Soubor nelze importovat jako Excellon: používá 256 různých nástrojů, "
                                 "vrtačka jich rozliší nejvýše 255."));
    }
}

// A bit under 2 µm has half its size below the least ridge a slot keeps: the hits then touch.
TEST(Excellon, ASlotOfAVeryThinBitIsARowOfTouchingHits) {
    const long long n = PocetZasahuDrazky(0.001, 1e-6, VychoziHrebenDrazky);
    EXPECT_EQ(n, PocetZasahuDrazky(0.001, 1e-6, 5e-7));
    EXPECT_NEAR(double(n), 1001, 1);
    // The file stops at the table's capacity rather than drilling a million hits.
    const TExcellonData d = NactiExcellon("M48\nMETRIC\nT1C0.000001\n%\nT1\nX1.0Y1.0G85X2.0Y1.0\nM30\n");
    EXPECT_EQ(d.X.size(), std::size_t(KapacitaOtvoru) + 1);
    EXPECT_EQ(d.PocetDrazek, 1);
}

TEST(Excellon, RepeatsStopAtTheCapacity) {
    std::string text = "METRIC\nT1\nM25\nX0.0Y0.0\nR999X0.01\nR999Y0.01\nM01\n";
    for (int i = 0; i < 5000; ++i)
        text += "M02X" + std::to_string(i) + ".0Y0.0\n";
    const TExcellonData d = NactiExcellon(text);
    EXPECT_EQ(d.X.size(), std::size_t(KapacitaOtvoru) + 1);
}

TEST(Excellon, KnowsExcellonByItsContent) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"M48\nT1\nX1Y1\n", true},
        {"; comment\r\ninch,lz\r\nX1Y1\r\n", true},
        {"METRIC\n", true},
        {"M72\nX1Y1\n", true},
        {"M71\n", true},
        {"T1C.013\nX1Y1\n", true},
        {"T01F00S00C0.0300\n", true},
        {"T1\nX100Y200\nM48\n", false},
        {"X100Y200\nINCH\n", false},
        {"T2\nX1000Y2000\nY2500\nM30\n", false},
        {"INCHES\n", false},
        {"", false},
    };
    for (const auto& [text, excellon] : cases)
        EXPECT_EQ(JeObsahExcellon(text), excellon) << text;
}

TEST(Excellon, RoundsHalvesAwayFromZeroExactly) {
    // 0.005 mm is half a hundredth; 0.004999999999999999 mm is just under it, which a
    // floating-point reading would round up. In inches 0.0001 in = 0.254 hundredths.
    const std::vector<std::pair<const char*, std::int32_t>> cases = {{"METRIC\nX0.005Y0\n", 1},
                                                                     {"METRIC\nX-0.005Y0\n", -1},
                                                                     {"METRIC\nX0.004999999999999999Y0\n", 0},
                                                                     {"METRIC\nX0.015Y0\n", 2},
                                                                     {"METRIC\nX1.004999Y0\n", 100},
                                                                     {"INCH\nX0.0001Y0\n", 0},
                                                                     {"INCH\nX0.0002Y0\n", 1},
                                                                     {"INCH\nX1.0Y0\n", 2540},
                                                                     {"INCH\nX-0.00019685Y0\n", 0},
                                                                     {"INCH\nX0.000196850394Y0\n", 1}};
    for (const auto& [text, x] : cases) {
        SCOPED_TRACE(text);
        const TExcellonData d = NactiExcellon(text);
        ASSERT_EQ(d.X.size(), 1u);
        EXPECT_EQ(d.X[0], x);
    }
}

TEST(Excellon, BrokenFilesNameTheLine) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"M48\nMETRIC\nT1C0.8\n%\nT1\nX1.0Y1.0\nX1.2.3Y4\nM30\n", "řádek 7"},
        {"M48\nMETRIC\nT1C0.8\n%\nM30\n", "žádný vrtaný otvor"},
        {"Dobrý den,\nposílám desku.\n", "řádek 1"},
        {"METRIC\nT1\nG99X1.0Y1.0\n", "neznámý kód G99"},
        {"METRIC\nX99999999.0Y0\n", "mimo rozsah"},
        {"METRIC\nX1.0Y1.0\nX12345678901234.0\n", "řádek 3"},
        {"METRIC,QZ\nX1.0Y1.0\n", "řádek 1"},
        {"METRIC\nX1.0Y1.0Q5\n", "řádek 2"},
        {"METRIC\nX1.0000000000000000001Y0\n", "desetinných míst"},
        {"METRIC\nY1.0X\n", "chybí číslo"},
        {"METRIC\nT\nX1.0Y0\n", "řádek 2"},
        {"", "žádný vrtaný otvor"},
        {"METRIC\nX1.0Y1.0\nX\x01\xff\n", "řádek 3"},
    };
    for (const auto& [text, cast] : cases) {
        SCOPED_TRACE(text);
        try {
            NactiExcellon(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(cast))) << e.Message.toStdString();
        }
    }
}

TEST(Excellon, KeepsOneHoleMoreThanTheTableHolds) {
    std::string text = "METRIC\nT1\n";
    for (int i = 0; i < KapacitaOtvoru + 50; ++i)
        text += "X" + std::to_string(i) + ".0Y1.0\n";
    const TExcellonData d = NactiExcellon(text);
    EXPECT_EQ(d.X.size(), std::size_t(KapacitaOtvoru) + 1);
    EXPECT_EQ(d.X.back(), KapacitaOtvoru * 100);
}

TEST(Excellon, KnowsTheUsualExtensions) {
    for (const char* p : {"a.drl", "b.DRL", "c.Drd", "d.xln", "e.EXC", "f.cnc", "g.nc", "/x/y.z/h.NC"})
        EXPECT_TRUE(JeSouborExcellon(QString::fromUtf8(p))) << p;
    for (const char* p : {"a.mer", "b.txt", "drl", "c.drl.mer", "d.", "/x.drl/e"})
        EXPECT_FALSE(JeSouborExcellon(QString::fromUtf8(p))) << p;
}

// The fast lane for plain hole statements against the general road, on generated files that mix
// units, formats, modes, zero sets, routing and numbers of every length and sign.
TEST(Excellon, FastLaneGivesWhatTheGeneralRoadGives) {
    std::mt19937 rng(2540);
    auto cislo = [&](bool tecka) {
        std::string s;
        if (rng() % 3 == 0) s += rng() % 2 ? '-' : '+';
        // Mostly the lengths of real files; now and then lengths past the fast lane's or the range's.
        const int cele = int(rng() % 12 == 0 ? rng() % 12 : rng() % 6);
        const int des = int(rng() % 12 == 0 ? rng() % 12 : rng() % 6);
        for (int i = 0; i < cele; ++i)
            s += char('0' + rng() % 10);
        if (tecka) s += '.';
        for (int i = 0; i < des; ++i)
            s += char('0' + (rng() % 4 == 0 ? 0 : rng() % 10));
        if (s.empty() || s == "-" || s == "+" || s == "." || s == "-." || s == "+.") s += '5';
        return s;
    };
    static const char* kPrikazy[] = {"G90",
                                     "G91",
                                     "METRIC",
                                     "INCH",
                                     "M71",
                                     "M72",
                                     "G05",
                                     "G00X1.0Y1.0",
                                     "G93X2.5Y-1.25",
                                     "G93X0.0Y0.0",
                                     "T1",
                                     "T2C0.8",
                                     "METRIC,LZ,000.000",
                                     "INCH,TZ",
                                     "ICI,OFF",
                                     "%",
                                     "M48",
                                     "R3X0.5",
                                     "R2Y-1",
                                     "M25",
                                     "M01",
                                     "M02X1.0Y0.0",
                                     "M02X0Y5.0M70",
                                     "M02X1.0M80M90",
                                     "M08",
                                     "T3C.2"};
    int zaokrouhleno = 0, chyb = 0;
    for (int soubor = 0; soubor < 400; ++soubor) {
        std::string text;
        const int radku = int(rng() % 40) + 1;
        for (int r = 0; r < radku; ++r) {
            switch (rng() % 6) {
            case 0:
                text += kPrikazy[rng() % std::size(kPrikazy)];
                break;
            case 1:
                text += "X" + cislo(rng() % 8 != 0);
                break;
            case 2:
                text += "Y" + cislo(rng() % 8 != 0);
                break;
            default:
                text += "X" + cislo(rng() % 8 != 0) + "Y" + cislo(rng() % 8 != 0);
                break;
            }
            text += '\n';
        }
        SCOPED_TRACE(text);
        QString chybaRychle, chybaObecne;
        TExcellonData rychle, obecne;
        try {
            rychle = NactiExcellon(text, true);
        } catch (const EConvertError& e) {
            chybaRychle = e.Message;
        }
        try {
            obecne = NactiExcellon(text, false);
        } catch (const EConvertError& e) {
            chybaObecne = e.Message;
        }
        ASSERT_EQ(chybaRychle.toStdString(), chybaObecne.toStdString());
        if (!chybaRychle.isEmpty()) {
            ++chyb;
            continue;
        }
        ASSERT_EQ(Otvory(rychle), Otvory(obecne));
        EXPECT_EQ(rychle.Poznamka, obecne.Poznamka);
        zaokrouhleno += int(rychle.X.size());
    }
    // Both kinds of outcome occur often enough for the comparison to mean something.
    EXPECT_GT(zaokrouhleno, 1000);
    EXPECT_GT(chyb, 20);
}

// An exported file reads back to the same holes, whatever the signs, extremes and drills.
TEST(Excellon, ExportReadsBackToTheSameHoles) {
    std::mt19937 rng(7);
    for (int deska = 0; deska < 50; ++deska) {
        const std::size_t n = rng() % 300 + 1;
        // 1-based columns, as the table keeps them.
        std::vector<std::int32_t> x(n + 1), y(n + 1);
        std::vector<std::uint8_t> t(n + 1);
        for (std::size_t i = 1; i <= n; ++i) {
            x[i] = std::int32_t(rng());
            y[i] = i % 7 == 0 ? INT32_MIN + 1 : std::int32_t(rng() % 200000) - 100000;
            t[i] = std::uint8_t(i / 20 % 3 == 0 ? 0 : rng() % 256);
        }
        x[1] = INT32_MIN;
        auto prumer = [](std::uint8_t k, double& mm) {
            if (k % 5 == 0) return false;
            mm = 0.1 + k * 0.01;
            return true;
        };
        const std::string text = TextExcellon(x.data(), y.data(), t.data(), int(n), prumer).Text;
        const TExcellonData d = NactiExcellon(text);
        ASSERT_EQ(d.X, std::vector<std::int32_t>(x.begin() + 1, x.end()));
        ASSERT_EQ(d.Y, std::vector<std::int32_t>(y.begin() + 1, y.end()));
        ASSERT_EQ(d.T, std::vector<std::uint8_t>(t.begin() + 1, t.end()));
        EXPECT_TRUE(d.FormatUplny());
        EXPECT_EQ(d.Poznamka, QString());
        for (const TExcellonNastroj& nastroj : d.Nastroje)
            EXPECT_NEAR(nastroj.PrumerMm, 0.1 + nastroj.Cislo * 0.01, 1e-5);
    }
}

TEST(Excellon, AddedDrillsShareNumbersBySize) {
    double prumery[256], nove[256];
    bool obsazene[256] = {};
    for (int k = 0; k < 256; ++k)
        prumery[k] = nove[k] = std::nan("");
    obsazene[1] = obsazene[2] = true;
    prumery[1] = 0.8;
    prumery[2] = 1.0;
    nove[1] = 1.0; // the size of loaded drill 2
    nove[2] = 3.2; // a new size on a taken number: the lowest free one
    nove[5] = 0.8; // the size of loaded drill 1
    nove[7] = 2.0; // a new size on a free number: kept
    const TPreciselovani p = PreciselujVrtaky(prumery, obsazene, {1, 2, 5, 7}, nove);
    ASSERT_TRUE(p.Uspech);
    EXPECT_EQ(p.Novy[1], 2);
    EXPECT_EQ(p.Novy[2], 3);
    EXPECT_EQ(p.Novy[5], 1);
    EXPECT_EQ(p.Novy[7], 7);
    EXPECT_EQ(p.Poznamka, QStringLiteral("T 1 → T 2, T 2 → T 3, T 5 → T 1"));
    bool vse[256];
    for (bool& b : vse)
        b = true;
    EXPECT_FALSE(PreciselujVrtaky(prumery, vse, {9}, nove).Uspech);
}

// The readings of files that leave their format open, best first: the right one wins on the grid
// of component pins and the board's size.
TEST(Excellon, RanksTheReadingsOfAnOpenFormat) {
    // A connector row at 0.1 in and a second row, 2.4 inches with trailing zeros kept, no header.
    std::string palce = "T1C0.04\nT1\n";
    for (int i = 0; i < 20; ++i)
        palce += "X" + std::to_string(10000 + i * 1000) + "Y20000\nX" + std::to_string(10000 + i * 1000) +
                 "Y23000\n";
    palce += "M30\n";
    // Millimetres 3.3 with leading zeros kept: a 2.54 mm row written "X010160Y005080".
    std::string mm = "M48\nMETRIC\nT1C0.8\n%\nT1\n";
    auto lz = [](int v) {
        std::string s = std::to_string(v);
        return std::string(6 - s.size(), '0') + s;
    };
    for (int i = 0; i < 20; ++i)
        mm += "X" + lz(10160 + i * 2540) + "Y" + lz(5080) + "\n";
    mm += "M30\n";
    struct Ocekavani {
        std::string text;
        TExcellonFormat nejlepsi;
        std::int32_t prvniX;
    };
    for (const Ocekavani& o :
         {Ocekavani{palce, {true, false, 2, 4}, 2540}, Ocekavani{mm, {false, true, 3, 3}, 1016}}) {
        SCOPED_TRACE(o.text.substr(0, 40));
        const TExcellonData d = NactiExcellon(o.text);
        EXPECT_FALSE(d.FormatUplny());
        const std::vector<TExcellonKandidat> k = KandidatiFormatu(o.text, d);
        ASSERT_GT(k.size(), 2u);
        EXPECT_EQ(k[0].Format, o.nejlepsi);
        EXPECT_EQ(k[0].Data.X[0], o.prvniX);
        for (std::size_t i = 1; i < k.size(); ++i) {
            EXPECT_LE(k[i].Skore, k[i - 1].Skore);
            EXPECT_NE(k[i].Data.X, k[0].Data.X);
        }
    }
    // A file that states everything has one reading.
    const std::string uplny = "M48\nMETRIC\nT1C0.8\n%\nT1\nX1.0Y1.0\nM30\n";
    EXPECT_TRUE(NactiExcellon(uplny).FormatUplny());
}

// Files that state their units, zeros or digits only partway through, or change units: the format
// the reader reports reads the file again to the same holes, the parts read with an assumption stay
// open for the preview, and every candidate of the preview reads again to the holes it shows.
TEST(Excellon, AFormatReadsAgainToItsOwnHoles) {
    struct Otevreny {
        const char* nazev;
        const char* text;
        std::vector<Otvor> otvory;
        TExcellonFormat format;
        bool jednotky, nuly, cislice; // stated before any value needed them
        const char* poznamka;         // a part of the notice
    };
    const Otevreny pripady[] = {
        {"units stated after a coordinate without a point, written leading zeros",
         "X1\nMETRIC\nX01\n",
         {{25400, 0, 0}, {1000, 0, 0}},
         {true, true, 2, 4},
         false,
         false,
         false,
         "souřadnice začínají zapsanou nulou"},
        {"units stated after a coordinate with a point",
         "X1.0Y1.0\nMETRIC\nX1000Y1000\n",
         {{2540, -2540, 0}, {100, -100, 0}},
         {true, false, 2, 4},
         false,
         false,
         false,
         "Soubor uvádí jednotky až po prvních souřadnicích; pro ně použity jsou palce."},
        {"a second header switches from inches to millimetres",
         "M48\nINCH\nT1C0.04\n%\nT1\nX1000Y1000\nM48\nMETRIC\nT2C0.8\n%\nT2\nX1000Y1000\n",
         {{254, -254, 1}, {100, -100, 2}},
         {true, false, 2, 4},
         true,
         false,
         false,
         "2.4 v palcích a 3.3 v milimetrech, potlačené úvodní nuly"},
        {"digits stated after the first coordinate",
         "INCH,TZ\nX10000Y10000\n;FORMAT={3:3/ absolute / inch / suppress leading zeros}\nX10000Y10000\n",
         {{2540, -2540, 0}, {25400, -25400, 0}},
         {true, false, 2, 4},
         true,
         true,
         false,
         "formát 2.4 v palcích, potlačené úvodní nuly"},
        {"zeros stated after a coordinate with a written leading zero",
         "INCH\nX01000Y01000\nINCH,TZ\nX1000Y1000\n",
         {{2540, -2540, 0}, {254, -254, 0}},
         {true, true, 2, 4},
         true,
         false,
         false,
         "2.4 v palcích, potlačené koncové nuly"},
    };
    for (const Otevreny& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TExcellonData d = NactiExcellon(p.text);
        EXPECT_EQ(Otvory(d), p.otvory);
        EXPECT_EQ(d.Format, p.format);
        EXPECT_EQ(d.JednotkyUvedeny, p.jednotky);
        EXPECT_EQ(d.NulyUvedeny, p.nuly);
        EXPECT_EQ(d.CisliceUvedeny, p.cislice);
        EXPECT_FALSE(d.FormatUplny());
        EXPECT_TRUE(d.Poznamka.contains(QString::fromUtf8(p.poznamka))) << d.Poznamka.toStdString();
        EXPECT_EQ(Otvory(NactiExcellon(p.text, true, &d.Format)), p.otvory);
        const std::vector<TExcellonKandidat> kandidati = KandidatiFormatu(p.text, d);
        ASSERT_GT(kandidati.size(), 1u);
        for (const TExcellonKandidat& k : kandidati)
            EXPECT_EQ(Otvory(NactiExcellon(p.text, true, &k.Format)), Otvory(k.Data))
                << testing::PrintToString(k.Format);
    }
}

// The nearest holes of a tool found by cells give the score the plain search gives, on boards with
// holes piled on one spot, in one column, at distances on either side of 0.4 and 8 mm, signs and
// extremes, several tools.
TEST(Excellon, PlausibilityByCellsEqualsThePlainSearch) {
    std::mt19937 rng(1270);
    auto deska = [&](int druh) {
        TExcellonData d;
        const std::size_t n = rng() % (druh == 0 ? 1200 : 300) + 1;
        const std::int32_t x0 = druh == 3   ? INT32_MAX - 5000
                                : druh == 4 ? INT32_MIN + 5000
                                            : std::int32_t(rng() % 20000) - 10000;
        const std::int32_t y0 = std::int32_t(rng() % 20000) - 10000;
        static const int kKroky[] = {0,   1,   24,  27,  28,  29,  32,  39,  40,  41,
                                     127, 254, 399, 564, 565, 566, 799, 800, 801, 1600};
        for (std::size_t i = 0; i < n; ++i) {
            std::int64_t x = x0, y = y0;
            if (i > 0 && rng() % 3 != 0) {
                // A step from an earlier hole by one of the telling distances, either way.
                const std::size_t j = rng() % i;
                x = std::int64_t(d.X[j]) + (rng() % 2 ? 1 : -1) * kKroky[rng() % std::size(kKroky)];
                y = std::int64_t(d.Y[j]) + (rng() % 2 ? 1 : -1) * kKroky[rng() % std::size(kKroky)];
            } else if (i > 0) {
                x += std::int64_t(rng() % 4000) - 2000;
                y += std::int64_t(rng() % 4000) - 2000;
            }
            if (druh == 1) x = x0;                      // one column
            if (druh == 2 && rng() % 2) x = x0, y = y0; // a pile
            d.X.push_back(std::int32_t(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)));
            d.Y.push_back(std::int32_t(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX)));
            d.T.push_back(std::uint8_t(rng() % (druh == 5 ? 1 : 4)));
        }
        return d;
    };
    for (int k = 0; k < 600; ++k) {
        const TExcellonData d = deska(k % 6);
        double sirka = 0, vyska = 0, sirkaR = 0, vyskaR = 0;
        const double skore = VerohodnostDesky(d, &sirka, &vyska);
        ASSERT_EQ(skore, VerohodnostDeskyDoslovne(d, &sirkaR, &vyskaR)) << "board " << k;
        EXPECT_EQ(sirka, sirkaR);
        EXPECT_EQ(vyska, vyskaR);
    }
    // The distances that decide: 0.4 mm is a pin's, 0.39 not, 8 mm is, 8.01 not; (24, 32) is 0.4
    // mm on the diagonal.
    const std::vector<std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> mezni = {
        {{0, 40}, {0, 0}},  {{0, 39}, {0, 0}},          {{0, 800}, {0, 0}},  {{0, 801}, {0, 0}},
        {{0, 24}, {0, 32}}, {{0, 0, 565}, {0, 0, 565}}, {{-28, 0}, {-28, 0}}};
    for (const auto& [x, y] : mezni) {
        TExcellonData d;
        d.X = x;
        d.Y = y;
        d.T.assign(x.size(), 1);
        EXPECT_EQ(VerohodnostDesky(d), VerohodnostDeskyDoslovne(d, nullptr, nullptr))
            << x.back() << ", " << y.back();
    }
}
