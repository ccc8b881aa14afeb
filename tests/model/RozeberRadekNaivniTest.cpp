// The one-pass line parser against the straightforward form: find the last X, Y and T, take the
// run after each and convert it with StrToInt, in the order X, Y, T. Same values, same modal
// values, same error texts, on generated lines full of near misses.
#include "Model.h"
#include "Platform.h"
#include "Reader.h"
#include "TestUtil.h"

#include <random>
#include <string>

namespace {
// Runs two parsers over the same random lines from the same starting state and compares what they
// leave behind. Spust seeds the globals PosledniX, PosledniY and PosledniT, calls the parser it is
// given, and packs the outputs, the globals and the error text into a Vysledek, whose defaulted
// equality is the whole comparison. Both parsers write the same globals, so these must be seeded
// again before each run. The loop stops at the first difference, and the two counts checked at the
// end show that the random lines were varied enough.
struct Vysledek {
    bool otvor = false, chyba = false;
    QString zprava;
    std::int32_t x = 0, y = 0, posledniX = 0, posledniY = 0;
    int t = 0, posledniT = 0;
    bool operator==(const Vysledek&) const = default;
};

// The run starts just after p and ends at the first character outside lo..'9'. With '+' as lo it
// also takes in the comma, minus, point and slash, so "X1.5" gives "1.5" and the conversion
// refuses it as a whole. A letter at the end of the line gives an empty run. p must be a found
// position, not npos.
std::string Beh(const std::string& radek, std::size_t p, char lo) {
    std::size_t e = p + 1;
    while (e < radek.size() && radek[e] >= lo && radek[e] <= '9')
        ++e;
    return radek.substr(p + 1, e - p - 1);
}

// Each modal value is stored only after its own conversion has succeeded, so an error at Y or T
// leaves the earlier letters' new values in place. A letter that is absent yields the modal value
// as output.
void NaivniRozbor(const std::string& r, std::int32_t& X, std::int32_t& Y, std::uint8_t& T, bool& otvor) {
    const std::size_t px = r.rfind('X'), py = r.rfind('Y'), pt = r.rfind('T');
    if (px != std::string::npos) PosledniX = StrToInt(Beh(r, px, '+'));
    X = PosledniX;
    if (py != std::string::npos) {
        // The stored Y is the file's negated: -2147483648 has none in 32 bits.
        const std::int32_t y = StrToInt(Beh(r, py, '+'));
        if (y == INT32_MIN) throw EConvertError(ChybaYMimoRozsah());
        PosledniY = -y;
    }
    Y = PosledniY;
    // The mask keeps the low eight bits: T300 becomes 44.
    if (pt != std::string::npos) PosledniT = std::uint8_t(std::uint32_t(StrToInt(Beh(r, pt, '0'))) & 0xffu);
    T = std::uint8_t(PosledniT);
    // A line with T alone is no hole; it just changes the modal T.
    otvor = px != std::string::npos || py != std::string::npos;
}

// After a conversion error x, y and t in the result stay 0, so outputs written before the throw
// are not compared; the globals are, on both paths.
template <class F>
Vysledek Spust(F&& rozbor, const std::string& radek, std::int32_t x0, std::int32_t y0, int t0) {
    PosledniX = x0;
    PosledniY = y0;
    PosledniT = std::uint8_t(t0);
    Vysledek v;
    std::int32_t x = 0, y = 0;
    std::uint8_t t = 0;
    try {
        rozbor(radek, x, y, t, v.otvor);
        v.x = x;
        v.y = y;
        v.t = t;
    } catch (const EConvertError& e) {
        v.chyba = true;
        v.zprava = e.Message;
    }
    v.posledniX = PosledniX;
    v.posledniY = PosledniY;
    v.posledniT = PosledniT;
    return v;
}

// Pieces join into new numbers: "-" followed by "2147483648" gives the smallest 32-bit value, and
// "0" followed by "7" a leading zero. No pieces at all gives the empty line.
std::string NahodnyRadek(std::mt19937& rng) {
    static const char* const kusy[] = {"X",
                                       "Y",
                                       "T",
                                       "-",
                                       "+",
                                       ".",
                                       "/",
                                       ",",
                                       " ",
                                       ";",
                                       "M48",
                                       "0",
                                       "7",
                                       "12345",
                                       "2147483647",
                                       "2147483648",
                                       "4294967296",
                                       "99999999999",
                                       "00000000002147483647",
                                       "x",
                                       "y"};
    std::uniform_int_distribution<std::size_t> kus(0, std::size(kusy) - 1);
    std::uniform_int_distribution<int> delka(0, 8);
    std::string r;
    for (int n = delka(rng); n > 0; --n)
        r += kusy[kus(rng)];
    return r;
}
} // namespace

TEST_F(DirkomatTest, RozeberRadekMatchesTheStraightforwardForm) {
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<std::int32_t> modal(INT32_MIN, INT32_MAX);
    // Turns the returned flag into an output parameter, so that Spust can call both parsers alike.
    const auto rychly = [](const std::string& r, std::int32_t& x, std::int32_t& y, std::uint8_t& t, bool& o) {
        o = RozeberRadek(r, x, y, t);
    };
    int chyb = 0, otvoru = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string radek = NahodnyRadek(rng);
        const std::int32_t x0 = modal(rng), y0 = modal(rng);
        const int t0 = int(std::uint32_t(modal(rng)) & 0xffu);
        const Vysledek a = Spust(rychly, radek, x0, y0, t0);
        const Vysledek b = Spust(NaivniRozbor, radek, x0, y0, t0);
        if (!(a == b)) {
            ADD_FAILURE() << "line \"" << radek << "\": " << a.chyba << " " << qPrintable(a.zprava) << " vs "
                          << b.chyba << " " << qPrintable(b.zprava) << "; x " << a.x << "/" << b.x << " y "
                          << a.y << "/" << b.y << " t " << a.t << "/" << b.t;
            break;
        }
        chyb += a.chyba;
        otvoru += a.otvor && !a.chyba;
    }
    // The generator reaches both outcomes often, so the comparison means something.
    EXPECT_GT(chyb, 10000);
    EXPECT_GT(otvoru, 2000);
}
