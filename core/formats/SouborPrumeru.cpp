#include "SouborPrumeru.h"

#include "Editace.h"

namespace {
bool Cislice(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool RozeberPrumer(std::string_view radek, std::string& vrtak, double& prumerMm) {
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
    if (konec + 1 < s.size() && s[konec + 1] == 'i') prumerMm = prumerMm * 1.27 / 0.05;
    return true;
}
