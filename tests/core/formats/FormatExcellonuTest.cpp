// The format of an Excellon file decided from all the evidence, as both front ends decide it: the
// statements, then what the comments name, then the most plausible reading; on small files in the
// styles of the writers that leave parts of it open (tests/data/excellon).
#include "Excellon.h"
#include "Zaklad.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// A format in failure messages as "2:4 in, LZ".
static void PrintTo(const TExcellonFormat& f, std::ostream* os) {
    *os << f.Cele << ':' << f.Desetinne << (f.Palce ? " in, " : " mm, ") << (f.UvodniNuly ? "LZ" : "TZ");
}

namespace {
using Otvor = std::tuple<std::int32_t, std::int32_t, int>;

std::string Priklad(const char* jmeno) {
    QFile f(QStringLiteral(DIRKOMAT_TEST_DATA "/excellon/") + QLatin1String(jmeno));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

const char* Jmeno(TPuvodFormatu p) {
    switch (p) {
    case TPuvodFormatu::Uveden:
        return "stated";
    case TPuvodFormatu::ZKomentaru:
        return "from comments";
    case TPuvodFormatu::Odhadnut:
        return "guessed";
    case TPuvodFormatu::Zadan:
        return "given";
    }
    return "?";
}

// The holes of a reading without their order's meaning lost: first hole and count are enough to
// see the size, the whole columns to see that two readings are one.
Otvor Prvni(const TExcellonData& d) {
    return d.X.empty() ? Otvor{} : Otvor{d.X[0], d.Y[0], d.T[0]};
}
} // namespace

// One file per writer's style: the decision takes the right reading and says where it came from.
TEST(FormatExcellonu, DecidesFromAllTheEvidence) {
    struct Pripad {
        const char* soubor;
        TPuvodFormatu puvod;
        TExcellonFormat format; // zeros and digits compared only where coordinates lack a point
        Otvor prvni;
        std::size_t otvoru;
        std::vector<std::pair<int, double>> nastroje; // tool number, millimetres
        bool jiste;
        const char* poznamka; // a part of the notice; nullptr: no notice
    };
    const Pripad pripady[] = {
        // 0.19353 in is 4.916 mm: read as 2.4 it would be ten times that.
        {"eagle-2.5.drl",
         TPuvodFormatu::Odhadnut,
         {true, false, 2, 5},
         {492, -191, 1},
         18,
         {{1, 0.8128}, {2, 1.016}},
         true,
         "odhadnut jako nejvěrohodnější"},
        // No header, decimal points, the tool table says MM: millimetres, not a board of 1.8 m.
        {"allegro-mm.drl",
         TPuvodFormatu::ZKomentaru,
         {false, false, 3, 3},
         {2032, -3175, 1},
         16,
         {{1, 0.8}, {2, 3.2}},
         true,
         "doplněn podle komentářů"},
        // The same without points: the units from the comments, zeros and digits by plausibility.
        {"allegro-mm-nuly.drl",
         TPuvodFormatu::Odhadnut,
         {false, true, 3, 3},
         {2032, -3175, 1},
         16,
         {{1, 0.8}, {2, 3.2}},
         true,
         "odhadnut"},
        // The units only in the format comment: the sizes of the tools also in millimetres.
        {"kicad-format.drl",
         TPuvodFormatu::ZKomentaru,
         {false, false, 3, 3},
         {11938, 8001, 1},
         6,
         {{1, 0.8}, {2, 1.0}},
         true,
         "doplněn podle komentářů"},
        {"format-v-komentari.drl",
         TPuvodFormatu::ZKomentaru,
         {true, false, 2, 4},
         {2540, -1270, 1},
         10,
         {{1, 0.889}},
         true,
         "doplněn podle komentářů"},
        // One row of evenly spaced holes: in inches, millimetres or ten times that, a row of pins.
        {"nejasny.drl",
         TPuvodFormatu::Odhadnut,
         {true, false, 2, 4},
         {254, -254, 1},
         11,
         {},
         false,
         "odhadnut"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.soubor);
        const std::string text = Priklad(p.soubor);
        ASSERT_FALSE(text.empty());
        TRozhodnutiFormatu r;
        ASSERT_NO_THROW(r = RozhodniFormat(text));
        EXPECT_STREQ(Jmeno(r.Puvod), Jmeno(p.puvod));
        EXPECT_EQ(r.Data.Format.Palce, p.format.Palce);
        if (r.Data.BezTecky) {
            EXPECT_EQ(r.Data.Format, p.format);
        }
        EXPECT_EQ(Prvni(r.Data), p.prvni);
        EXPECT_EQ(r.Data.X.size(), p.otvoru);
        if (p.jiste) {
            EXPECT_EQ(r.Nejistota, QString()) << r.Nejistota.toStdString();
        } else {
            EXPECT_TRUE(r.Nejistota.contains(QStringLiteral("téměř stejně věrohodná")))
                << r.Nejistota.toStdString();
        }
        ASSERT_EQ(r.Data.Nastroje.size(), p.nastroje.size());
        for (std::size_t i = 0; i < p.nastroje.size(); ++i) {
            EXPECT_EQ(r.Data.Nastroje[i].Cislo, p.nastroje[i].first);
            EXPECT_NEAR(r.Data.Nastroje[i].PrumerMm, p.nastroje[i].second, 1e-9);
        }
        EXPECT_TRUE(r.Data.Poznamka.contains(QString::fromUtf8(p.poznamka))) << r.Data.Poznamka.toStdString();
        // The format reported reads the file again to the same holes.
        const TExcellonData znovu = NactiExcellon(text, true, &r.Data.Format);
        EXPECT_EQ(znovu.X, r.Data.X);
        EXPECT_EQ(znovu.Y, r.Data.Y);
        // A guess is the first of the readings the preview offers; every one of them keeps to the
        // units the comments name.
        if (r.Puvod == TPuvodFormatu::Odhadnut) {
            ASSERT_FALSE(r.Kandidati.empty());
            EXPECT_EQ(r.Kandidati[0].Data.X, r.Data.X);
            const TFormatZKomentaru k = FormatZKomentaru(text);
            for (const TExcellonKandidat& c : r.Kandidati) {
                if (k.Palce) {
                    EXPECT_EQ(c.Format.Palce, *k.Palce) << testing::PrintToString(c.Format);
                }
            }
        } else {
            EXPECT_TRUE(r.Kandidati.empty());
        }
    }
}

// What the writer leaves in comments outweighs the plausibility of the readings, and what the file
// states outweighs its comments: one body whose inch reading is by far the most plausible, with
// comment lines before it.
TEST(FormatExcellonu, CommentsOutweighThePlausibilityButNotTheStatements) {
    std::string telo = "T1C0.032\nT1\n";
    for (const char* y : {"0.2", "0.5"})
        for (int i = 1; i <= 10; ++i)
            telo += "X" + std::to_string(i / 10) + "." + std::to_string(i % 10) + "Y" + y + "\n";
    telo += "M30\n";
    const std::string holesize = " Tolerance = +0.000000/-0.000000 PLATED ";
    struct Pripad {
        std::string zacatek;
        bool palce;
        TPuvodFormatu puvod;
    };
    const Pripad pripady[] = {
        {"", true, TPuvodFormatu::Odhadnut},
        {";Units: mm\n", false, TPuvodFormatu::ZKomentaru},
        {";T01 Holesize 1. = 0.800000" + holesize + "MM Quantity = 20\n", false, TPuvodFormatu::ZKomentaru},
        {"; FORMAT={-:-/ absolute / metric / decimal}\n", false, TPuvodFormatu::ZKomentaru},
        {"METRIC\n;Units: inch\n", false, TPuvodFormatu::Uveden},
        // Comments that disagree say nothing.
        {";Units: mm\n;T01 Holesize 1. = 32.000000" + holesize + "MILS Quantity = 20\n", true,
         TPuvodFormatu::Odhadnut},
        // Millimetres in free text are no statement of the units.
        {"; the board is 25 mm wide\n", true, TPuvodFormatu::Odhadnut},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.zacatek);
        const TRozhodnutiFormatu r = RozhodniFormat(p.zacatek + telo);
        EXPECT_EQ(r.Data.Format.Palce, p.palce);
        EXPECT_STREQ(Jmeno(r.Puvod), Jmeno(p.puvod));
        ASSERT_EQ(r.Data.X.size(), 20u);
        EXPECT_EQ(r.Data.X[1] - r.Data.X[0], p.palce ? 254 : 10);
    }
}

// The comment lines that name parts of the format, and those that must not be taken for it.
TEST(FormatExcellonu, ReadsTheFormatOutOfComments) {
    struct Pripad {
        const char* text;
        std::optional<bool> palce, uvodni;
        std::optional<std::pair<int, int>> cislice;
        bool nulyPrikazem, cislicePrikazem;
    };
    using P = std::pair<int, int>;
    const Pripad pripady[] = {
        {"; FORMAT={3:3/ absolute / metric / suppress leading zeros}\n", false, false, P{3, 3}, false, false},
        {"; FORMAT={2:4/ absolute / inch / suppress trailing zeros}\n", true, true, P{2, 4}, false, false},
        {"; FORMAT={-:-/ absolute / inch / decimal}\n", true, {}, {}, false, false},
        {"; FORMAT={2:4/ absolute / inch / keep zeros}\n", true, true, P{2, 4}, false, false},
        {";FILE_FORMAT=2:5\nINCH,LZ\n", {}, {}, P{2, 5}, true, false},
        {";T01 Holesize 1. = 0.800000 Tolerance = +0.000000/-0.000000 PLATED MM Quantity = 12\n",
         false,
         {},
         {},
         false,
         false},
        {";T02 Holesize 2. = 35.000000 Tolerance = +2.000000/-2.000000 NON_PLATED MILS Quantity = 4\n",
         true,
         {},
         {},
         false,
         false},
        {";Units: Inches\n", true, {}, {}, false, false},
        {"; UNITS = mm\n", false, {}, {}, false, false},
        {"X1.0Y1.0 ; units in\n", true, {}, {}, false, false},
        {"; 2:4 INCH\n", true, {}, P{2, 4}, false, false},
        {"; Format 2.5 inch, trailing zeros suppressed\n", true, true, P{2, 5}, false, false},
        {"; Leading zero suppression\n", {}, false, {}, false, false},
        {"METRIC,TZ,000.000\n", {}, {}, {}, true, true},
        // A tool's size is no format, and the same part named twice differently is open.
        {"; drill 2.5 mm\n; 0.8 mm holes\n", {}, {}, {}, false, false},
        {";Units: mm\n;Units: inch\n", {}, {}, {}, false, false},
        {"; leading zeros suppressed\n; trailing zeros suppressed\n", {}, {}, {}, false, false},
        {"M48\nINCH\nT1C0.02\n%\nX1Y1\n", {}, {}, {}, false, false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text);
        const TFormatZKomentaru k = FormatZKomentaru(p.text);
        EXPECT_EQ(k.Palce, p.palce);
        EXPECT_EQ(k.UvodniNuly, p.uvodni);
        EXPECT_EQ(k.Cislice, p.cislice);
        EXPECT_EQ(k.NulyPrikazem, p.nulyPrikazem);
        EXPECT_EQ(k.CislicePrikazem, p.cislicePrikazem);
    }
}

// The user's format stands for what the file leaves open, comments or not, and changes nothing the
// file states.
TEST(FormatExcellonu, AGivenFormatFillsOnlyWhatTheFileLeavesOpen) {
    struct Pripad {
        const char* soubor;
        TExcellonFormat zadany;
        TPuvodFormatu puvod;
        std::int32_t prvniX;
    };
    const Pripad pripady[] = {
        {"eagle-2.5.drl", {true, false, 2, 4}, TPuvodFormatu::Zadan, 4916},
        // M72 stands: the zeros are the option's, the digits the usual ones of inches (19.353 in).
        {"eagle-2.5.drl", {false, true, 3, 3}, TPuvodFormatu::Zadan, 49157},
        {"eagle-2.5.drl", {true, false, 2, 5}, TPuvodFormatu::Zadan, 492},
        // The option outweighs the comments: inches, with the digits the comment states.
        {"kicad-format.drl", {true, false, 2, 4}, TPuvodFormatu::Zadan, 303225},
        {"nejasny.drl", {false, false, 3, 3}, TPuvodFormatu::Zadan, 100},
        {"nejasny.drl", {false, false, 3, 2}, TPuvodFormatu::Zadan, 1000},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.soubor + (" " + testing::PrintToString(p.zadany)));
        const TRozhodnutiFormatu r = RozhodniFormat(Priklad(p.soubor), &p.zadany);
        EXPECT_STREQ(Jmeno(r.Puvod), Jmeno(p.puvod));
        ASSERT_FALSE(r.Data.X.empty());
        EXPECT_EQ(r.Data.X[0], p.prvniX);
        EXPECT_TRUE(r.Kandidati.empty());
        EXPECT_EQ(r.Nejistota, QString());
    }
    // A file that states everything reads the same with any format given.
    const std::string uplny = "M48\nMETRIC,TZ\nT1C0.8\n%\nT1\nX1.5Y2.25\nX10.0Y10.0\nM30\n";
    const TExcellonFormat palce{true, true, 2, 4};
    const TRozhodnutiFormatu r = RozhodniFormat(uplny, &palce);
    EXPECT_STREQ(Jmeno(r.Puvod), Jmeno(TPuvodFormatu::Uveden));
    EXPECT_EQ(r.Data.X, (std::vector<std::int32_t>{150, 1000}));
    EXPECT_STREQ(Jmeno(RozhodniFormat(uplny).Puvod), Jmeno(TPuvodFormatu::Uveden));
}

// A guess is unsafe when the best reading gives a board no drilling machine takes, however far it
// leads: two rows of pins at 0.1 in, 50 in apart; only the digits are open.
TEST(FormatExcellonu, AGuessOfAnImplausibleSizeIsNotSafe) {
    std::string text = "M48\nINCH,TZ\nT1C0.032\n%\nT1\n";
    for (int x0 : {10000, 510000})
        for (int i = 0; i < 5; ++i)
            text += "X" + std::to_string(x0 + 1000 * i) + "Y10000\n";
    text += "M30\n";
    const TRozhodnutiFormatu r = RozhodniFormat(text);
    EXPECT_STREQ(Jmeno(r.Puvod), Jmeno(TPuvodFormatu::Odhadnut));
    ASSERT_GT(r.Kandidati.size(), 1u);
    EXPECT_GE(r.Kandidati[0].Skore - r.Kandidati[1].Skore, kRozdilVerohodnosti);
    EXPECT_EQ(r.Data.Format, (TExcellonFormat{true, false, 2, 4}));
    EXPECT_EQ(r.Nejistota,
              QStringLiteral("nejvěrohodnější čtení dává desku větší než 1 m (1280.16 × 0.00 mm)"));
}

// A file that is no Excellon stops the decision as it stops the reader; a file that cannot be
// read, with the reader's error.
TEST(FormatExcellonu, BrokenFilesStopTheDecision) {
    EXPECT_THROW(RozhodniFormat("M48\nMETRIC\n%\nQ77\n"), EConvertError);
    EXPECT_THROW(RozhodniFormat(""), EConvertError);
    EXPECT_THROW(RozhodniFormatSouboru(QStringLiteral(DIRKOMAT_TEST_DATA "/excellon/zadny.drl")),
                 EInOutError);
    EXPECT_EQ(RozhodniFormatSouboru(QStringLiteral(DIRKOMAT_TEST_DATA "/excellon/eagle-2.5.drl")).Data.X,
              RozhodniFormat(Priklad("eagle-2.5.drl")).Data.X);
}
