#include "ZapisDat.h"

#include "ChybySouboru.h"
#include "Model.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

namespace {
// The file's Y of a stored Y: negated, INT32_MIN staying itself as the reader's negation leaves it.
inline std::int32_t SouborY(std::int32_t stored) {
    return Wrap32(-std::int64_t(stored));
}

inline char* Cislo(char* p, std::int32_t v) {
    return std::to_chars(p, p + 12, v).ptr;
}

std::string_view PlatnyKonec(std::string_view konec) {
    return konec == "\n" || konec == "\r" ? konec : std::string_view("\r\n");
}

// The head as written: none when it holds a statement letter, closed by a line end when it lacks one.
std::string Hlavicka(std::string_view hlavicka, std::string_view konec) {
    if (hlavicka.empty() || hlavicka.find_first_of("XYT") != std::string_view::npos) return {};
    std::string h(hlavicka);
    if (h.back() != '\n' && h.back() != '\r') h += konec;
    return h;
}
} // namespace

std::string TextMer(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                    std::string_view hlavicka, std::string_view konecRadku) {
    const std::string_view konec = PlatnyKonec(konecRadku);
    const std::string hlava = Hlavicka(hlavicka, konec);
    const char k0 = konec[0];
    const bool dva = konec.size() == 2;
    // A hole line is at most "X" + 11 + "Y" + 11 + CR LF = 26 bytes, a drill line at most 6.
    std::string text;
    text.resize(hlava.size() + std::size_t(n > 0 ? n : 0) * 32 + 8);
    char* p = std::copy(hlava.begin(), hlava.end(), text.data());
    auto konciRadek = [&] {
        *p++ = k0;
        if (dva) *p++ = '\n';
    };
    for (int i = 1; i <= n; ++i) {
        if (i == 1 || T[i] != T[i - 1]) {
            *p++ = 'T';
            p = std::to_chars(p, p + 3, unsigned(T[i])).ptr;
            konciRadek();
        }
        *p++ = 'X';
        p = Cislo(p, X[i]);
        *p++ = 'Y';
        p = Cislo(p, SouborY(Y[i]));
        konciRadek();
    }
    for (char c : {'M', '3', '0'})
        *p++ = c;
    konciRadek();
    text.resize(std::size_t(p - text.data()));
    return text;
}

std::string TextMerNaivni(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                          std::string_view hlavicka, std::string_view konecRadku) {
    const std::string konec(PlatnyKonec(konecRadku));
    std::string text = Hlavicka(hlavicka, konec);
    char line[64];
    for (int i = 1; i <= n; ++i) {
        if (i == 1 || T[i] != T[i - 1]) {
            std::snprintf(line, sizeof line, "T%u", unsigned(T[i]));
            text += line + konec;
        }
        std::snprintf(line, sizeof line, "X%dY%d", int(X[i]), int(SouborY(Y[i])));
        text += line + konec;
    }
    text += "M30" + konec;
    return text;
}

QString ZapisData(const QString& path) {
    return ZapisSouborBezpecne(path, TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
                                             TvarSouboru.Hlavicka, TvarSouboru.KonecRadku));
}
