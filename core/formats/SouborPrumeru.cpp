#include "SouborPrumeru.h"

#include "Editace.h"

namespace {
bool Cislice(char c) {
    return c >= '0' && c <= '9';
}

char Male(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool StejneBezVelikosti(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Male(a[i]) != Male(b[i])) return false;
    return true;
}

std::string_view Orez(std::string_view t) {
    const auto a = t.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// Whether what follows the number (without spaces) is a unit that the reader itself takes.
bool ZnamaJednotka(std::string_view zbytek, bool palce) {
    if (StejneBezVelikosti(zbytek, "mm")) return true;
    if (!palce) return false;
    // The inch mark: one character, the word, and the bracket that closes the first one.
    std::string_view slovo = zbytek.substr(1);
    if ((zbytek[0] == '(' && slovo.ends_with(')')) || (zbytek[0] == '[' && slovo.ends_with(']')))
        slovo.remove_suffix(1);
    return StejneBezVelikosti(slovo, "in") || StejneBezVelikosti(slovo, "inch") ||
           StejneBezVelikosti(slovo, "inches");
}
} // namespace

bool RozeberPrumer(std::string_view radek, std::string& vrtak, double& prumerMm, std::string* text) {
    const std::string s = BezMezer(radek);
    if (s.size() < 3 || s[0] != 'T' || !Cislice(s[1])) return false;
    std::string cislo(1, s[1]);
    if (Cislice(s[2])) cislo.push_back(s[2]);
    // T05 is the drill T 5; T0 alone gives "T ", which no drill carries.
    if (cislo[0] == '0') cislo.erase(0, 1);
    vrtak = "T " + cislo;

    std::size_t konec = 3;
    while (konec < s.size() && (Cislice(s[konec]) || s[konec] == '.' || s[konec] == ','))
        ++konec;
    if (konec >= s.size()) return false; // the diameter runs to the end of the line
    prumerMm = TextNaCislo(std::string_view(s).substr(3, konec - 3));
    // A unit set off from the number by one character and starting with "i", as "0.031(inch)",
    // marks inches.
    const bool palce = konec + 1 < s.size() && s[konec + 1] == 'i';
    if (palce) prumerMm = prumerMm * 1.27 / 0.05;
    if (text) {
        text->clear();
        const std::string_view zbytek = Orez(std::string_view(s).substr(konec));
        if (!zbytek.empty() && !ZnamaJednotka(zbytek, palce)) {
            // The same place in the line as written: after as many characters other than spaces.
            std::size_t i = 0;
            for (std::size_t n = 0; n < konec; ++i)
                if (radek[i] != ' ') ++n;
            text->assign(Orez(radek.substr(i)));
        }
    }
    return true;
}
