/*
 * Plain step-by-step parsers and formatters: text into lines, a drill line into coordinates, a
 * diameter line into its parts, and numbers to and from text. A drill line goes through Beh, which
 * cuts out the run after a letter, and then NaivniStrToInt, which converts it or throws
 * NaivniChyba. The modal values belong to the caller and are the sole state carried from one call
 * to the next, so lines have to be passed in file order. The other parsers signal bad input
 * through their return value instead of throwing.
 */
#include "Reference.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

void Porucha(const std::string& co) {
    std::fprintf(stderr, "PORUCHA: %s\n", co.c_str());
    std::abort();
}

// A line end in the data closes the current line even when it is empty, so "a\n\n" gives "a" and
// "", while "a\n" gives just "a".
std::vector<std::string> NaivniRadky(std::string_view data) {
    std::vector<std::string> radky;
    std::string radek;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\n' || c == '\r') {
            radky.push_back(radek);
            radek.clear();
            // Skips the LF of a CR LF pair; otherwise "a\r\nb" would yield an empty line between
            // "a" and "b".
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        } else {
            radek.push_back(c);
        }
    }
    if (!radek.empty()) radky.push_back(radek);
    return radky;
}

namespace {
std::int32_t NaivniStrToInt(const std::string& text) {
    auto chyba = [&] { return NaivniChyba{"'" + text + "' is not a valid integer value"}; };
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) throw chyba();
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') throw chyba();
    // Leading zeros do not count towards the size.
    std::size_t k = i;
    // Stops before the last digit, so "000" keeps one "0" to convert.
    while (k + 1 < text.size() && text[k] == '0')
        ++k;
    // Ten digits are at most 9999999999, which fits long long, so the sum below cannot overflow
    // before the range check.
    if (text.size() - k > 10) throw chyba();
    long long v = 0;
    for (std::size_t j = k; j < text.size(); ++j)
        v = v * 10 + (text[j] - '0');
    if (text[0] == '-') v = -v;
    // Checked after the sign is applied: "-2147483648" passes, "2147483648" does not.
    if (v < INT32_MIN || v > INT32_MAX) throw chyba();
    return std::int32_t(v);
}

// Takes characters from od to '9' in ASCII order, so '+' also admits signs, comma, point and
// slash. The run may be empty, and NaivniStrToInt then throws.
std::string Beh(const std::string& radek, std::size_t p, char od) {
    std::size_t e = p + 1;
    while (e < radek.size() && radek[e] >= od && radek[e] <= '9')
        ++e;
    return radek.substr(p + 1, e - p - 1);
}
} // namespace

// Values are stored as they are converted: if Y throws, m.x and X already hold the new X. "X1X2Y3"
// gives X 2 and Y -3. A line with just T updates the tool but returns false.
bool NaivniRozeberRadek(const std::string& r, NaivniModalni& m, std::int32_t& X, std::int32_t& Y,
                        std::uint8_t& T) {
    const std::size_t px = r.rfind('X'), py = r.rfind('Y'), pt = r.rfind('T');
    if (px != std::string::npos) m.x = NaivniStrToInt(Beh(r, px, '+'));
    X = m.x;
    if (py != std::string::npos) {
        // The stored Y is the file's negated; -2147483648 has no negation in 32 bits.
        const std::int32_t y = NaivniStrToInt(Beh(r, py, '+'));
        if (y == INT32_MIN)
            throw NaivniChyba{"Souřadnice Y-2147483648 je mimo rozsah: uložená se změněným znaménkem by se "
                              "nevešla do 32 bitů."};
        m.y = -y;
    }
    Y = m.y;
    // Keeps the low eight bits: T300 becomes 44.
    if (pt != std::string::npos) m.t = NaivniStrToInt(Beh(r, pt, '0')) & 0xff;
    T = std::uint8_t(m.t);
    return px != std::string::npos || py != std::string::npos;
}

double NaivniTextNaCislo(std::string_view text, bool& mimoRozsah) {
    mimoRozsah = false;
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    // Only the characters of the grammar; strtod would also take tabs, hexadecimal, "inf", "nan".
    for (std::size_t j = i; j < s.size(); ++j)
        if (std::string_view("+-0123456789.eE").find(s[j]) == std::string_view::npos) return 0;
    if (i == s.size() || (s[i] != '+' && s[i] != '-' && s[i] != '.' && (s[i] < '0' || s[i] > '9'))) return 0;
    const char* zacatek = s.c_str() + i;
    char* konec = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // be mistaken for one.
    errno = 0;
    const double v = std::strtod(zacatek, &konec);
    // The whole text must be used up: strtod stops at the "e" of "1e" and at the second point of
    // "1.2.3", and both give 0.
    if (konec != s.c_str() + s.size() || konec == zacatek) return 0;
    if (errno == ERANGE) {
        mimoRozsah = true;
        // Overflow comes back as infinity and is replaced by 0; an underflowed value is finite and
        // is returned as it is.
        return std::isfinite(v) ? v : 0;
    }
    return v;
}

// "T01 0.8mm" becomes "T010.8mm": vrtak "T 1", beh "0.8", palce false. The run starts at index 3
// even after a one-digit number, so the character behind that digit is skipped whatever it is.
bool NaivniRozeberPrumer(std::string_view radek, std::string& vrtak, std::string& beh, bool& palce) {
    std::string s;
    for (char c : radek)
        if (c != ' ') s.push_back(c);
    auto cislice = [](char c) { return c >= '0' && c <= '9'; };
    if (s.size() < 3 || s[0] != 'T' || !cislice(s[1])) return false;
    std::string cislo(1, s[1]);
    if (cislice(s[2])) cislo.push_back(s[2]);
    if (cislo[0] == '0') cislo.erase(0, 1);
    vrtak = "T " + cislo;
    std::size_t k = 3;
    while (k < s.size() && (cislice(s[k]) || s[k] == '.' || s[k] == ','))
        ++k;
    if (k == s.size()) return false;
    beh = s.substr(3, k - 3);
    palce = k + 1 < s.size() && s[k + 1] == 'i';
    return true;
}

std::string NaivniCisloNaText(unsigned d, double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // The fewest significant digits that read back as the value ("1.5625e-02", "1e+300"; a large
    // integer keeps its shortest digits, not its exact ones), spelt out as integer and decimal
    // digits.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string mantisa(buf, res.ptr);
    long exponent = 0;
    if (const auto e = mantisa.find('e'); e != std::string::npos) {
        exponent = std::stol(mantisa.substr(e + 1));
        mantisa.erase(e);
    }
    std::string cele = mantisa, des;
    if (const auto tecka = cele.find('.'); tecka != std::string::npos) {
        des = cele.substr(tecka + 1);
        cele.erase(tecka);
    }
    // Moves the decimal point one digit per step: "1.5625e-02" goes from "1" and "5625" to an
    // empty integer part and "015625".
    for (; exponent > 0; --exponent) {
        cele.push_back(des.empty() ? '0' : des[0]);
        if (!des.empty()) des.erase(0, 1);
    }
    for (; exponent < 0; ++exponent) {
        des.insert(des.begin(), cele.empty() ? '0' : cele.back());
        if (!cele.empty()) cele.pop_back();
    }
    if (cele.empty()) cele = "0";
    // Digits of the value times 10^d, and the first digit left out.
    std::string cislice = cele + des.substr(0, std::min<std::size_t>(d, des.size()));
    cislice.append(d > des.size() ? d - des.size() : 0, '0');
    // Rounds on the shortest decimal digits, not the binary value: 1.005 with d = 2 gives "100",
    // the next digit is 5, and the result is "1.01".
    const bool nahoru = des.size() > d && des[d] >= '5';
    if (nahoru) {
        // Carries through trailing nines: 9.99 with d = 1 has digits "99", which turn to "00" and
        // gain a leading 1, giving "10.0".
        std::size_t j = cislice.size();
        while (j > 0 && cislice[j - 1] == '9')
            cislice[--j] = '0';
        if (j == 0)
            cislice.insert(cislice.begin(), '1');
        else
            ++cislice[j - 1];
    }
    while (cislice.size() < d + 1)
        cislice.insert(cislice.begin(), '0');
    // No leading zeros before the units.
    std::size_t z = 0;
    while (z + d + 1 < cislice.size() && cislice[z] == '0')
        ++z;
    cislice.erase(0, z);
    // Decided after rounding, so -0.004 with two decimals gives "0.00" without a sign.
    const bool nula = cislice.find_first_not_of('0') == std::string::npos;
    std::string out = value < 0 && !nula ? "-" : "";
    out += cislice.substr(0, cislice.size() - d);
    if (d > 0) out += "." + cislice.substr(cislice.size() - d);
    return out;
}
