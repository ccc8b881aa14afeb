// The text and number routines on any text and any double: TextNaCislo gives the number of the
// whole text or 0, always finite; CisloNaText writes exactly d decimals, rounded from the value's
// shortest decimal form, and its text reads back as the rounded value.
#include "Editace.h"
#include "Reference.h"

#include <cmath>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    double v;
    std::memcpy(&v, data, 8);
    const unsigned d = data[8];
    const std::string_view text(reinterpret_cast<const char*>(data) + 9, size - 9);

    // TextNaCislo on the rest of the input.
    const double cislo = TextNaCislo(text);
    Over(std::isfinite(cislo), "TextNaCislo gave a value that is not finite");
    bool mimo = false;
    const double cekane = NaivniTextNaCislo(text, mimo);
    Over(std::memcmp(&cislo, &cekane, 8) == 0 || (cislo == 0 && cekane == 0) || (mimo && cislo == 0),
         "TextNaCislo of '" + std::string(text) + "' differs");
    // The QString form reads the same (texts of ASCII characters only).
    bool ascii = true;
    for (char c : text)
        ascii = ascii && (unsigned char)c < 0x80;
    if (ascii) {
        const double q = TextNaCislo(QString::fromLatin1(text.data(), qsizetype(text.size())));
        Over(std::memcmp(&q, &cislo, 8) == 0, "QString TextNaCislo differs");
    }

    // CisloNaText of the double in the first eight bytes, and of the number just read.
    for (const double x : {v, cislo}) {
        const std::string s = CisloNaTextUtf8(std::uint8_t(d), x);
        Over(s == NaivniCisloNaText(d, x), "CisloNaText(" + std::to_string(d) + ") gave '" + s +
                                               "' instead of '" + NaivniCisloNaText(d, x) + "'");
        if (!std::isfinite(x)) continue;
        const std::size_t tecka = s.find('.');
        Over(d == 0 ? tecka == std::string::npos : tecka != std::string::npos && s.size() - tecka - 1 == d,
             "not exactly d decimals: " + s);
        Over(s.rfind('-', 0) == std::string::npos || s.find_first_not_of("-0.") != std::string::npos,
             "negative zero: " + s);
        // Read back, the text is the value within half a unit of its last place.
        if (std::fabs(x) < 1e15 && d <= 15) {
            const double zpet = TextNaCislo(s);
            Over(std::fabs(zpet - x) <= 0.5 * std::pow(10.0, -double(d)) * (1 + 1e-9) + std::fabs(x) * 1e-15,
                 "read back too far off: " + s);
        }
    }
    return 0;
}
