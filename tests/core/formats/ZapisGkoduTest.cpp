// The G-code writer, every post on the sample boards and on generated ones, checked by the tests'
// own reader of G-code (tests/gkod): every hole drilled once at its place to the depth, no move in
// X/Y below the safe height, the pauses at the change position with the spindle stopped, the
// spindle running and dwelt before every plunge, nothing the controller does not know. One file
// per tool gives the same holes. The reader itself is shown to catch the traps it is there for.
#include "ZapisGkodu.h"
#include "CasGkodu.h"
#include "DeskyGkodu.h"
#include "Excellon.h"
#include "Model.h"
#include "NahodneDesky.h"
#include "OvereniGkodu.h"
#include "PostprocesoryGkodu.h"
#include "PrumeryVrtaku.h"
#include "SouborMer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <tuple>

using namespace desky_gkodu;

namespace {
// The reading of one program from its bytes.
ctecka::TVysledek Cteni(const std::string& text, const TProfilGkodu& p) {
    // The reader is set up from the same profile the program was written with, because one text
    // can mean different things: "G4 P2" is two seconds or two milliseconds depending on
    // Mach3G4Ms.
    return ctecka::Precti(text, ctecka::NastaveniProfilu(p));
}

} // namespace

// The default profile has R at 0.5, depth -2 and safe height 2. In each pair the flag tells a move
// at the drilling feed (true) from a rapid (false), and the number is the Z it ends at.
TEST(ZapisGkodu, ZMovesOfAHoleAsG81AndG83MakeThem) {
    TProfilGkodu p;
    EXPECT_EQ(PohybyOtvoru(p), (std::vector<TPohybZ>{{false, 0.5}, {true, -2}, {false, 2}}));
    p.VyskaR = 2;
    // With R raised to the safe height of 2 the tool already stands there, so the rapid down to R
    // would have no length and must be left out.
    EXPECT_EQ(PohybyOtvoru(p), (std::vector<TPohybZ>{{true, -2}, {false, 2}}));
    // LinuxCNC's G83 with R1 Q0.7 Z-2 (its rs274 prints these moves).
    p.VyskaR = 1;
    // Pecks of 0.7 from R = 1 end at 0.3, -0.4, -1.1 and -1.8; the last is cut short at -2 instead
    // of going on to -2.5.
    p.Krok = 0.7;
    const std::vector<TPohybZ> m = PohybyOtvoru(p);
    // After each peck the tool rises to R and then returns by a rapid to 0.254 mm above the depth
    // already reached, as 0.3 + 0.254 = 0.554 and -0.4 + 0.254 = -0.146. Only the final lift goes
    // to the safe height of 2.
    const std::vector<std::pair<bool, double>> cekane = {
        {false, 1},   {true, 0.3},     {false, 1},      {false, 0.554}, {true, -0.4},
        {false, 1},   {false, -0.146}, {true, -1.1},    {false, 1},     {false, -0.846},
        {true, -1.8}, {false, 1},      {false, -1.546}, {true, -2},     {false, 2}};
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(m.size(), cekane.size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].Posuv, cekane[i].first) << i;
        // Depths come from repeated arithmetic with 0.7, which has no exact binary form, hence a
        // tolerance here while the kind of move is compared exactly.
        EXPECT_NEAR(m[i].Z, cekane[i].second, 1e-9) << i;
    }
}

// Each combination of post, profile and board is written as one program and read back on its own,
// so a failure is traced to the exact three by the scope message.
TEST(ZapisGkodu, EveryPostOnEveryBoardReadsBackAsTheHoles) {
    for (const TPostprocesor post : Posty)
        for (const auto& [jmeno, p] : Profily(post))
            for (const TDeska& d : Desky()) {
                SCOPED_TRACE(std::string(KlicPostprocesoru(post)) + ", " + jmeno + ", " + d.Jmeno);
                // An empty board would pass the checks below without drilling anything.
                ASSERT_GT(d.Pocet(), 0);
                const TGkod g =
                    TextGkodu(d.X.data(), d.Y.data(), d.T.data(), d.Pocet(), d.Prumer(), p, false);
                ASSERT_EQ(g.Soubory.size(), 1u);
                ctecka::TVysledek v;
                // An empty string means the reader found no fault. Hole rows count from 1, so the
                // arrays are passed whole, with their unused element 0. The reading itself is kept
                // in v for the counts below.
                EXPECT_EQ(ctecka::OverGkod(g.Soubory[0].Text, p, d.X.data(), d.Y.data(), d.T.data(),
                                           ctecka::Radky(d.Pocet()), d.Prumer(), &v),
                          "");
                EXPECT_EQ(g.Soubory[0].Otvoru, d.Pocet());
                // The writer's own count of tool changes is held against the changes the reader
                // met in the text, not against another number from the writer.
                EXPECT_EQ(g.Soubory[0].Vymen, int(v.Vymeny.size()));
                // The estimate's Z moves, dwells and probes are the program's.
                if (!p.StrojniSouradnice) {
                    // Left out for machine coordinates: there ZVymeny is measured from another
                    // zero than BezpecnaZ, so their difference is no travel distance.
                    const TProfilStroje stroj;
                    const TCasPrace cas =
                        CasPraceGkodu({d.X.data(), d.Y.data(), d.T.data(), d.Pocet()}, stroj, p);
                    // The estimate is brought to what the reader can time: the operator's
                    // CasVymeny is taken off once per run, and one travel between safe and change
                    // height is added. With Z 30, Z 2 and a rapid of 3000 mm/min that is 28 * 60 /
                    // 3000 = 0.56 s.
                    const double z = cas.Vrtani + cas.Vymeny - double(cas.Behy.size()) * stroj.CasVymeny +
                                     (p.ZVymeny - p.BezpecnaZ) * 60 / p.Rychloposuv;
                    // One part in a thousand for long programs, plus 0.01 s so that very short
                    // ones do not fail on rounding.
                    EXPECT_NEAR(v.CasZ, z, 1e-3 * z + 0.01);
                }
            }
}

// Checks each tool's file alone against the rows of its drill, then all the files together against
// the single program.
TEST(ZapisGkodu, OneFilePerToolGivesTheSameHoles) {
    for (const TPostprocesor post : Posty)
        for (const auto& [jmeno, p] : Profily(post))
            for (const TDeska& d : Desky()) {
                SCOPED_TRACE(std::string(KlicPostprocesoru(post)) + ", " + jmeno + ", " + d.Jmeno);
                const TGkod jeden =
                    TextGkodu(d.X.data(), d.Y.data(), d.T.data(), d.Pocet(), d.Prumer(), p, false);
                const TGkod po =
                    TextGkodu(d.X.data(), d.Y.data(), d.T.data(), d.Pocet(), d.Prumer(), p, true);
                EXPECT_TRUE(po.PoNastrojich);
                EXPECT_EQ(po.BezPrumeru, jeden.BezPrumeru);
                // Place and depth of each hole, from all the tool files and from the one program.
                // Both sides are parsed from printed text, so equal holes give equal doubles.
                std::vector<std::tuple<double, double, double>> vsechny, zJednoho;
                // Indexed by drill number, which is one byte, so 256 entries cover every value.
                std::vector<bool> videny(256);
                for (const TSouborGkodu& s : po.Soubory) {
                    EXPECT_FALSE(videny[s.Vrtak]) << "drill " << int(s.Vrtak) << " has two files";
                    videny[s.Vrtak] = true;
                    std::vector<int> radky;
                    // The board rows this file is answerable for, in board order. The reader gets
                    // only these, so a hole of another drill in this file would count as a fault.
                    for (int i = 1; i <= d.Pocet(); ++i)
                        if (d.T[std::size_t(i)] == s.Vrtak) radky.push_back(i);
                    ctecka::TVysledek v;
                    EXPECT_EQ(ctecka::OverGkod(s.Text, p, d.X.data(), d.Y.data(), d.T.data(), radky,
                                               d.Prumer(), &v),
                              "")
                        << "file of T" << int(s.Vrtak);
                    // One tool per file still means one change: the operator has to be asked for
                    // the drill in each file.
                    EXPECT_EQ(v.Vymeny.size(), 1u);
                    EXPECT_EQ(s.Vymen, 1);
                    EXPECT_EQ(s.Otvoru, int(radky.size()));
                    // Both sides are optional, so a drill without a diameter must carry an empty
                    // value here and not a zero.
                    EXPECT_EQ(s.PrumerMm, d.Mm[s.Vrtak]);
                    for (const ctecka::TOtvor& o : v.Otvory)
                        vsechny.emplace_back(o.X, o.Y, o.Hloubka);
                }
                // The single program is read again here because its holes are needed as a whole,
                // while v above is filled anew for each tool file.
                for (const ctecka::TOtvor& o : Cteni(jeden.Soubory[0].Text, p).Otvory)
                    zJednoho.emplace_back(o.X, o.Y, o.Hloubka);
                // The files are grouped by drill, so the order of holes may differ from the single
                // program. Sorting removes the order but keeps duplicates: a hole drilled twice or
                // missing still shows.
                std::sort(vsechny.begin(), vsechny.end());
                std::sort(zJednoho.begin(), zJednoho.end());
                EXPECT_EQ(vsechny, zJednoho);
            }
}

TEST(ZapisGkodu, WhatEachPostWrites) {
    // Two holes of drill 1 (0.80 mm), one of drill 2 without a diameter.
    const std::int32_t X[] = {0, 1000, 2000, 3000};
    // Coordinates are hundredths of a millimetre and stored Y has the opposite sign to the
    // program's, so the row 1000, -500 comes out as X10.0 Y5.0. Element 0 is never drilled.
    const std::int32_t Y[] = {0, -500, -500, -1500};
    const std::uint8_t T[] = {0, 1, 1, 2};
    // Writes 0.8 for every drill but returns true for drill 1 only, so the writer must go by the
    // result: T02 has to read "prumer nezadan", not 0.80 mm.
    const TPrumerVrtaku prumer = [](std::uint8_t t, double& mm) {
        mm = 0.8;
        return t == 1;
    };
    auto text = [&](const TProfilGkodu& p) {
        return TextGkodu(X, Y, T, 3, prumer, p, false).Soubory[0].Text;
    };
    // GRBL: plain moves, a rapid in the mode of the rapid before it without its G0.
    TProfilGkodu p;
    // The whole text is compared, so the order counts too: Z is lifted before X/Y moves to the
    // change position, and M5 comes before M0. F300 stands only on the first plunge after a
    // change, and G1 must be followed by a written G0.
    const std::string grbl = text(p);
    EXPECT_EQ(grbl, "(Dirkomat: GRBL 1.1, 3 otvoru, 2 vymen nastroje)\n"
                    "(mm, hloubka -2.0, bezpecna Z 2.0, R 0.5)\n"
                    "G90 G94 G17 G21 G40 G49\n"
                    "M5\n"
                    "G0 Z30.0\n"
                    "G0 X0.0 Y0.0\n"
                    "M5\n"
                    "(T01 0.80 mm, 2 otvoru)\n"
                    "M0 (Vlozte vrtak T01 0.80 mm)\n"
                    "M3 S12000\n"
                    "G4 P2\n"
                    "G0 Z2.0\n"
                    "X10.0 Y5.0\n"
                    "Z0.5\n"
                    "G1 Z-2.0 F300\n"
                    "G0 Z2.0\n"
                    "X20.0 Y5.0\n"
                    "Z0.5\n"
                    "G1 Z-2.0\n"
                    "G0 Z2.0\n"
                    "G0 Z30.0\n"
                    "G0 X0.0 Y0.0\n"
                    "M5\n"
                    "(T02 prumer nezadan, 1 otvoru)\n"
                    "M0 (Vlozte vrtak T02 prumer nezadan)\n"
                    "M3 S12000\n"
                    "G4 P2\n"
                    "G0 Z2.0\n"
                    "X30.0 Y15.0\n"
                    "Z0.5\n"
                    "G1 Z-2.0 F300\n"
                    "G0 Z2.0\n"
                    "G0 Z30.0\n"
                    "G0 X0.0 Y0.0\n"
                    "M5\n"
                    "M2\n");
    // LinuxCNC: canned cycles, M6 with the message, pecks as G83 in inches.
    p.Post = TPostprocesor::LinuxCnc;
    // The same holes in inches: 10 mm / 25.4 = 0.3937, depth 2 mm = 0.0787, R and peck 0.5 mm =
    // 0.0197, feed 300 / 25.4 = 11.811. The drill's diameter in the messages stays in millimetres.
    p.Palce = true;
    p.Krok = 0.5;
    const std::string linuxcnc = text(p);
    // G20 selects inches, G80 clears a cycle left active before the program, and G98 makes each
    // cycle return to the height it started from, here the safe one.
    EXPECT_NE(linuxcnc.find("G90 G94 G17 G20 G40 G49 G80 G98\n"), std::string::npos) << linuxcnc;
    EXPECT_NE(linuxcnc.find("(MSG, Vlozte vrtak T01 0.80 mm)\nM6 T1 (Vlozte vrtak T01 0.80 mm)\n"),
              std::string::npos)
        << linuxcnc;
    // The cycle is modal, so the second hole gives only its X and Y. G80 has to end it, or the
    // next line with coordinates would drill another hole.
    EXPECT_NE(linuxcnc.find("G83 X0.3937 Y0.1969 Z-0.0787 R0.0197 Q0.0197 F11.811\nX0.7874 Y0.1969\nG80\n"),
              std::string::npos)
        << linuxcnc;
    EXPECT_EQ(linuxcnc.substr(linuxcnc.size() - 3), "M2\n");
    // Mach3: the dwell in milliseconds unless set up otherwise.
    p = TProfilGkodu{};
    // The profile was made anew, so the inches and pecks of the LinuxCNC case do not carry over
    // and the cycle is G81 in millimetres.
    p.Post = TPostprocesor::Mach3;
    const std::string mach3 = text(p);
    EXPECT_NE(mach3.find("G4 P2000\n"), std::string::npos) << mach3;
    EXPECT_NE(mach3.find("G81 X10.0 Y5.0 Z-2.0 R0.5 F300\n"), std::string::npos) << mach3;
    EXPECT_EQ(mach3.substr(mach3.size() - 4), "M30\n");
    // The same two-second dwell for a Mach3 set up to take G4 P in seconds: P2000 becomes P2.
    p.Mach3G4Ms = false;
    EXPECT_NE(text(p).find("G4 P2\n"), std::string::npos);
    // Marlin: every move with its F, ";" comments, M117 and M0, G4 S, no end code.
    p = TProfilGkodu{};
    p.Post = TPostprocesor::Marlin;
    const std::string marlin = text(p);
    // No bracket may appear anywhere, not even in the header, since the reader reports one as a
    // fault for Marlin.
    EXPECT_EQ(marlin.find('('), std::string::npos) << marlin;
    EXPECT_NE(marlin.find("M117 Vlozte vrtak T01 0.80 mm\nM0 ; Vlozte vrtak T01 0.80 mm\n"),
              std::string::npos)
        << marlin;
    EXPECT_NE(marlin.find("G0 X10.0 Y5.0 F3000\nG0 Z0.5 F3000\nG1 Z-2.0 F300\nG0 Z2.0 F3000\n"),
              std::string::npos)
        << marlin;
    EXPECT_NE(marlin.find("G4 S2\n"), std::string::npos);
    // G21 is known to Marlin only when built with INCH_MODE_SUPPORT, and M30 deletes a file on its
    // SD card, so neither may be written.
    EXPECT_EQ(marlin.find("G21"), std::string::npos);
    EXPECT_EQ(marlin.find("M30"), std::string::npos);
    EXPECT_EQ(marlin.substr(marlin.size() - 17), "; konec programu\n");
    // The probe after the change, before the spindle starts.
    p = TProfilGkodu{};
    p.Sonda = true;
    // The order matters: the new drill touches the surface while the spindle stands still, G10 L20
    // P0 sets Z zero at the contact, and the tool is lifted to Z30 before M3.
    const std::string sonda = text(p);
    EXPECT_NE(sonda.find("M0 (Vlozte vrtak T01 0.80 mm)\nG0 X0.0 Y0.0\nG38.2 Z-10.0 F50\nG10 L20 P0 Z0.0\n"
                         "G0 Z30.0\nM3 S12000\n"),
              std::string::npos)
        << sonda;
    // Machine coordinates.
    p = TProfilGkodu{};
    // ZVymeny now counts from the machine's zero, so -5 is near the top of the travel. G53 holds
    // for its own line only and must be repeated for the X/Y move.
    p.StrojniSouradnice = true;
    p.ZVymeny = -5;
    EXPECT_NE(text(p).find("G53 G0 Z-5.0\nG53 G0 X0.0 Y0.0\nM5\n"), std::string::npos);
}

// Coordinates written digit by digit from tables: every length of the whole part, every trimming
// of the decimals, the sign, and the ends of the stored range, in millimetres and in inches, against
// the same numbers printed by printf.
TEST(ZapisGkodu, NumbersOverTheWholeRange) {
    // The lowest value used is -Max, not the type's minimum: each value is also negated for Y, and
    // the minimum has no positive counterpart.
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::int32_t> hodnoty = {
        0,      1,      -1,     5,       10,       12,       99,        100,        101,        120,
        1234,   -1234,  9999,   99999,   100000,   100001,   -99999,    -100000,    123456789,  -98765432,
        Max,    -Max,   Max - 7, 250,    -250,     31750,    -31750,    100050,     7,          -3};
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    for (std::size_t i = 0; i < hodnoty.size(); ++i) {
        X.push_back(hodnoty[i]);
        // Y takes the values from the other end of the list, so most lines pair a long number with
        // a short one and a mix-up of the axes would show.
        Y.push_back(-hodnoty[hodnoty.size() - 1 - i]); // stored Y: the file's Y negated
        T.push_back(1);
    }
    const TPrumerVrtaku prumer = [](std::uint8_t, double& mm) {
        mm = 1;
        return true;
    };
    // "%lld.%0*lld" with the zeros after the decimals left out, one kept.
    auto cislo = [](std::int64_t v, int desetin) {
        // Millimetres are written to three decimals and inches to four, so v counts thousandths of
        // a millimetre or ten-thousandths of an inch.
        const std::int64_t rad = desetin == 3 ? 1000 : 10000;
        // The sign is split off and printed by itself, because the whole part of a small negative
        // number is 0 and would lose it: -50 thousandths gives "-0.050", then "-0.05".
        const std::uint64_t a = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
        char b[64];
        std::snprintf(b, sizeof b, "%s%llu.%0*llu", v < 0 ? "-" : "", (unsigned long long)(a / rad), desetin,
                      (unsigned long long)(a % rad));
        std::string s = b;
        // Stops at the digit after the point, so "10.000" becomes "10.0" and not "10.".
        while (s.back() == '0' && s[s.size() - 2] != '.')
            s.pop_back();
        return s;
    };
    for (const bool palce : {false, true})
        for (const double posun : {0.0, 12.5, -0.004}) {
            SCOPED_TRACE(std::string(palce ? "in" : "mm") + ", posun " + std::to_string(posun));
            TProfilGkodu p;
            p.Palce = palce;
            p.PosunX = posun;
            // Opposite shifts in X and Y, so an offset applied to the wrong axis or with the wrong
            // sign gives a different text.
            p.PosunY = -posun;
            const std::string text =
                TextGkodu(X.data(), Y.data(), T.data(), int(hodnoty.size()), prumer, p, false).Soubory[0].Text;
            std::vector<std::string> radky;
            // Cuts the program into lines. This relies on the last line ending in a newline too,
            // as npos + 1 would wrap to 0 and start over.
            for (std::size_t od = 0, konec; od < text.size(); od = konec + 1) {
                konec = text.find('\n', od);
                // In the default GRBL output only hole positions start with X: they follow a rapid
                // and drop their G0, while moves to the change position begin with "G0 X".
                if (text[od] == 'X') radky.push_back(text.substr(od, konec - od));
            }
            ASSERT_EQ(radky.size(), hodnoty.size()) << text;
            for (std::size_t i = 0; i < hodnoty.size(); ++i) {
                const std::int32_t x = X[i + 1], y = -Y[i + 1];
                // In millimetres, x = 5 with a shift of 12.5 gives 50 + 12500 = 12550, or 12.55.
                // In inches the sum is rounded once, at the end: x = 100 without a shift gives
                // 1000 / 2.54 = 393.7, so 0.0394. The 64-bit type is needed because Max * 10 does
                // not fit in 32 bits.
                const std::int64_t vx = palce ? std::llround((double(x) * 10 + posun * 1000) / 2.54)
                                              : std::int64_t(x) * 10 + std::llround(posun * 1000);
                const std::int64_t vy = palce ? std::llround((double(y) * 10 - posun * 1000) / 2.54)
                                              : std::int64_t(y) * 10 + std::llround(-posun * 1000);
                EXPECT_EQ(radky[i], "X" + cislo(vx, palce ? 4 : 3) + " Y" + cislo(vy, palce ? 4 : 3))
                    << "x " << x << ", y " << y;
            }
        }
}

TEST(ZapisGkodu, FileNamesPerTool) {
    TSouborGkodu s;
    s.Vrtak = 1;
    s.PrumerMm = 0.8;
    // The drill number is padded to at least two digits and the part is put in before the
    // extension.
    EXPECT_EQ(JmenoSouboruNastroje(QStringLiteral("/a/deska.nc"), s, TPostprocesor::Grbl),
              QStringLiteral("/a/deska-T01-0.80mm.nc"));
    // Three digits are kept whole, and only the last dot starts the extension. The double nearest
    // to 3.175 lies just below it, so plain printf rounding would give 3.17 where 3.18 is
    // expected.
    s.Vrtak = 112;
    s.PrumerMm = 3.175;
    EXPECT_EQ(JmenoSouboruNastroje(QStringLiteral("/a/deska.v2.ngc"), s, TPostprocesor::LinuxCnc),
              QStringLiteral("/a/deska.v2-T112-3.18mm.ngc"));
    // Without a diameter its part of the name is dropped, and a path without an extension gets the
    // one of the post, here .gcode.
    s.Vrtak = 0;
    s.PrumerMm.reset();
    EXPECT_EQ(JmenoSouboruNastroje(QStringLiteral("/a/deska"), s, TPostprocesor::Marlin),
              QStringLiteral("/a/deska-T00.gcode"));
}

TEST(ZapisGkodu, WritesAllFilesOrNone) {
    QTemporaryDir dir;
    // ZapisGkod takes the holes from the global model, so it is cleared first and filled from row
    // 1 with stored Y negative.
    PocatecniStavModelu();
    NulujModelPredNactenim();
    const std::int32_t xs[] = {100, 200, 300};
    const std::uint8_t ts[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        OtvorX[std::size_t(i + 1)] = xs[i];
        OtvorY[std::size_t(i + 1)] = -xs[i];
        OtvorVrtak[std::size_t(i + 1)] = ts[i];
    }
    PocetOtvoru = 3;
    const TPrumerVrtaku prumer = [](std::uint8_t t, double& mm) {
        // Gives drill 1 0.50 mm and drill 2 1.00 mm, which are the diameters in the file names
        // expected below.
        mm = t * 0.5;
        return true;
    };
    TProfilGkodu p;
    p.PoNastrojich = true;
    std::vector<std::uint8_t> bez;
    QStringList zapsane;
    const QString cesta = dir.filePath(QStringLiteral("deska.nc"));
    // One target is a folder: nothing is written, the message names it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("deska-T02-1.00mm.nc")));
    // The blocked name belongs to the second file, so this shows that the first one, which could
    // have been written, is not left behind either.
    QString chyba = ZapisGkod(cesta, prumer, p, bez, zapsane);
    EXPECT_TRUE(chyba.contains(QStringLiteral("deska-T02-1.00mm.nc"))) << chyba.toStdString();
    EXPECT_TRUE(chyba.endsWith(QStringLiteral("Žádný soubor G-kódu nebyl zapsán."))) << chyba.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("deska-T01-0.50mm.nc"))));
    EXPECT_TRUE(zapsane.isEmpty());
    // With the name free again the same call must succeed, so the earlier failure has left nothing
    // that stands in its way.
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("deska-T02-1.00mm.nc")));
    chyba = ZapisGkod(cesta, prumer, p, bez, zapsane);
    EXPECT_EQ(chyba, QString());
    EXPECT_EQ(zapsane, (QStringList{dir.filePath(QStringLiteral("deska-T01-0.50mm.nc")),
                                    dir.filePath(QStringLiteral("deska-T02-1.00mm.nc"))}));
    // The path given serves only as a pattern for the names when there is one file per tool.
    EXPECT_FALSE(QFile::exists(cesta));
    // One file.
    p.PoNastrojich = false;
    // The list still holds two names from the call before; it must be replaced, not added to.
    EXPECT_EQ(ZapisGkod(cesta, prumer, p, bez, zapsane), QString());
    EXPECT_EQ(zapsane, QStringList{cesta});
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string text = f.readAll().toStdString();
    EXPECT_EQ(
        ctecka::OverGkod(text, p, OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), ctecka::Radky(3), prumer),
        "");
    // The model is global and shared with the other tests in this process, so the three holes must
    // not stay in it.
    PocatecniStavModelu();
    NulujModelPredNactenim();
}

TEST(ZapisGkodu, TheWarningForDrillsWithoutADiameter) {
    // One drill takes the Czech singular and more take the plural, in the verb as well as the
    // noun. Drill 0 is named like any other.
    EXPECT_EQ(TextBezPrumeruGkodu({3}),
              QStringLiteral(
                  "Vrták T 3 nemá zadaný použitelný průměr; výzva k jeho výměně v G-kódu průměr neuvádí."));
    EXPECT_EQ(TextBezPrumeruGkodu({0, 4}),
              QStringLiteral("Vrtáky T 0, T 4 nemají zadaný použitelný průměr; výzvy k "
                             "jejich výměně v G-kódu průměr neuvádějí."));
}

// The reader finds the faults it is there for: the traps users of these controllers fall into.
TEST(CteckaGkodu, CatchesTheTraps) {
    // Leaves the tool at X10 Y10 at safe height with the spindle running and dwelt, so a case can
    // add just the lines with its own fault.
    const std::string zacatek = "G90 G94 G17 G21\nM5\nG0 Z30\nG0 X0 Y0\nM0 (T01 0.80 mm)\nM3 S10000\nG4 P2\n"
                                "G0 Z2\nG0 X10 Y10\n";
    const std::string konec = "G0 Z2\nG0 Z30\nM5\nM2\n";
    auto chyby = [](TPostprocesor post, const std::string& program, bool ms = true) {
        TProfilGkodu p;
        p.Post = post;
        p.Mach3G4Ms = ms;
        return ctecka::Souhrn(Cteni(program, p));
    };
    // A sound program is read without a word.
    EXPECT_EQ(chyby(TPostprocesor::Grbl, zacatek + "G1 Z-2 F300\n" + konec), "");
    // Shows that the silence above comes from a program that was understood: the reader did see
    // the hole.
    EXPECT_EQ(Cteni(zacatek + "G1 Z-2 F300\n" + konec, TProfilGkodu{}).Otvory.size(), 1u);
    // Each case holds a post, a program and a piece of the expected message. Some faults come from
    // state set earlier: M3 S15000 after the dwell calls for a new dwell, and in the last Marlin
    // case G1 without F keeps the 3000 of the rapid before it.
    const struct {
        TPostprocesor Post;
        std::string Program;
        const char* Chyba;
    } pripady[] = {
        {TPostprocesor::Grbl, zacatek + "M6 T2\n" + konec, "GRBL nezná M6"},
        {TPostprocesor::Grbl, zacatek + "G81 X10 Y10 Z-2 R0.5 F300\n" + konec, "GRBL nezná pevné cykly"},
        {TPostprocesor::Grbl, zacatek + "G1 Z-2 F300\nG1 X11 Y10\n" + konec,
         "pohyb v X/Y pod bezpečnou výškou"},
        {TPostprocesor::Grbl, zacatek + "G0 Z-2\n" + konec, "rychloposuv do materiálu"},
        {TPostprocesor::Grbl, zacatek + "M5\nG1 Z-2 F300\n" + konec, "vrtání bez roztočeného vřetena"},
        {TPostprocesor::Grbl, zacatek + "M3 S15000\nG1 Z-2 F300\n" + konec, "vrtání bez prodlevy"},
        {TPostprocesor::Grbl, zacatek + "G1 Z-2 F3000\n" + konec, "vrtání posuvem 3000"},
        {TPostprocesor::Grbl, "G90 G94\nG0 Z30\nG0 X1 Y1\n", "pohyb bez stanovených jednotek"},
        {TPostprocesor::Grbl, "G21 G94\nG0 Z30\n", "pohyb bez stanoveného G90/G91"},
        {TPostprocesor::Grbl, "G90 G94 G21\nG0 X1 Y1\n", "pohyb v X/Y dřív, než je známa výška Z"},
        {TPostprocesor::Grbl, "G90 G94 G21\nG0 Z30\nG0 X5 Y5\nM0\nM2\n",
         "výměna nástroje mimo polohu výměny"},
        {TPostprocesor::Grbl, zacatek + "G0 Z30\nG0 X0 Y0\nM0\n" + konec,
         "výměna nástroje s točícím se vřetenem"},
        {TPostprocesor::Grbl, zacatek + "G1 Z-2 F300\nG0 Z2\n", "program nekončí M2 ani M30"},
        {TPostprocesor::Grbl, zacatek + "(vrták 0,8)\n" + konec, "znak mimo tisknutelné ASCII"},
        {TPostprocesor::Grbl, zacatek + "M2\nG0 Z5\n", "příkaz za koncem programu"},
        // Mach3 reads G4 P as milliseconds: "P2" is no spin-up.
        {TPostprocesor::Mach3,
         "G90 G94 G17 G21 G80 G98\nM5\nG0 Z30\nG0 X0 Y0\nM6 T1\nM3 S10000\nG4 P2\nG0 Z2\n"
         "G81 X10 Y10 Z-2 R0.5 F300\nG80\n" +
             konec,
         "vrtání bez prodlevy"},
        {TPostprocesor::Mach3, zacatek + "; komentar\n" + konec, "nezná komentáře za středníkem"},
        {TPostprocesor::Mach3, "G90 G94 G17 G21\nG0 Z30\nG81 X1 Y1 Z-2 R0.5 F300\n",
         "pevný cyklus bez G98/G99"},
        // LinuxCNC: a tool change needs its tool; a canned cycle its R.
        {TPostprocesor::LinuxCnc, zacatek + "G0 Z30\nG0 X0 Y0\nM5\nM6\n" + konec, "M6 bez T"},
        {TPostprocesor::LinuxCnc, "G90 G94 G17 G21 G98\nG0 Z30\nG81 X1 Y1 Z-2 F300\n",
         "pevný cyklus bez Z nebo R"},
        // Marlin.
        {TPostprocesor::Marlin, "G90\nM5\nG0 Z30 F3000\nG0 X0 Y0 F3000\n(pauza)\n",
         "nebere závorky jako komentář"},
        {TPostprocesor::Marlin, "G90\nM5\nG0 Z30 F3000\nT1\n", "slovo T: Marlin jím vybírá extruder"},
        {TPostprocesor::Marlin, "G90\nM5\nG0 Z30 F3000\nM30\n", "Marlin: M30 maže soubor na SD kartě"},
        {TPostprocesor::Marlin, "G21\nG90\n", "Marlin zná G21 jen s INCH_MODE_SUPPORT"},
        {TPostprocesor::Marlin, "G90\nG28\n", "Marlin: G28 najíždí do reference"},
        {TPostprocesor::Marlin, "G90\nM5\nG0 Z30 F3000\nG0 X1 Y1\n", "G0 bez F"},
        {TPostprocesor::Marlin, "G90\nM5\nG0 Z30 F3000\nZ20 F3000\n", "souřadnice bez G0/G1"},
        {TPostprocesor::Marlin,
         "G90\nM5\nG0 Z30 F3000\nG0 X0 Y0 F3000\nM0\nM3 S10000\nG4 S2\nG0 Z2 F3000\nG0 X10 Y10 F3000\nG1 "
         "Z-2\n",
         "vrtání posuvem 3000"},
    };
    for (const auto& p : pripady) {
        const std::string ch = chyby(p.Post, p.Program);
        // Looks for the piece within the whole summary, because one wrong line can bring further
        // faults and cut-off programs also lack their end.
        EXPECT_NE(ch.find(p.Chyba), std::string::npos) << KlicPostprocesoru(p.Post) << ": " << p.Chyba << "\n"
                                                       << ch << "\n"
                                                       << p.Program;
    }
    // The same Mach3 program with the dwell set up in seconds is sound.
    EXPECT_EQ(chyby(TPostprocesor::Mach3,
                    "G90 G94 G17 G21 G80 G98\nM5\nG0 Z30\nG0 X0 Y0\nM6 T1\nM3 S10000\nG4 P2\nG0 Z2\n"
                    "G81 X10 Y10 Z-2 R0.5 F300\nG80\n" +
                        konec,
                    false),
              "");
}
