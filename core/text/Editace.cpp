#include "Editace.h"

#include <charconv>
#include <cmath>
#include <system_error>

QString BezMezer(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

std::string BezMezer(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

QString TeckaMistoCarky(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

double TextNaCislo(const QString& text) {
    return TextNaCislo(std::string_view(text.toStdString()));
}

double TextNaCislo(std::string_view text) {
    double value = 0;
    PrectiCislo(text, value);
    return value;
}

namespace {
enum class TCteni { Cislo, NeniCislo, MimoRozsah };
TCteni Precti(std::string_view text, double& value);
} // namespace

bool PrectiCislo(const QString& text, double& value) {
    return PrectiCislo(std::string_view(text.toStdString()), value);
}

bool PrectiCislo(std::string_view text, double& value) {
    return Precti(text, value) == TCteni::Cislo;
}

bool CisloMimoRozsah(const QString& text) {
    double v = 0;
    return Precti(std::string_view(text.toStdString()), v) == TCteni::MimoRozsah;
}

namespace {
TCteni Precti(std::string_view text, double& value) {
    value = 0;
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    const std::size_t n = s.size();
    auto digit = [&](std::size_t i) { return i < n && s[i] >= '0' && s[i] <= '9'; };

    // The grammar is checked here in full; from_chars below only converts what passed.
    std::size_t i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t start = i;
    std::size_t mantissaDigits = 0;
    while (digit(i))
        ++i, ++mantissaDigits;
    if (i < n && s[i] == '.') {
        ++i;
        while (digit(i))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return TCteni::NeniCislo;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digit(i)) return TCteni::NeniCislo;
        while (digit(i))
            ++i;
    }
    if (i != n) return TCteni::NeniCislo;

    double v = 0;
    const auto res = std::from_chars(s.data() + start, s.data() + n, v, std::chars_format::general);
    // Beyond the range of a double (either way): no usable number, so 0 like any other non-number.
    if (res.ec == std::errc::result_out_of_range || (res.ec == std::errc() && !std::isfinite(v)))
        return TCteni::MimoRozsah;
    if (res.ec != std::errc() || res.ptr != s.data() + n) return TCteni::NeniCislo;
    value = negative ? -v : v;
    return TCteni::Cislo;
}
} // namespace

std::string CisloNaTextUtf8(std::uint8_t d, double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // The shortest decimal form that reads back as this double: "D.DDDDe+XX".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string digits;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    int exponent = 0;
    if (p < res.ptr) {
        ++p;
        if (p < res.ptr && *p == '+') ++p;
        std::from_chars(p, res.ptr, exponent);
    }

    // value = 0.D1 D2 ... Dk * 10^(exponent + 1); keep the digits down to the d-th decimal.
    const long keep = long(exponent) + 1 + long(d);
    std::string kept;
    if (keep >= 0) {
        const auto k = std::size_t(keep);
        const bool up = k < digits.size() && digits[k] >= '5';
        kept = digits.substr(0, std::min(k, digits.size()));
        kept.append(k - kept.size(), '0');
        if (up) {
            std::size_t j = kept.size();
            while (j > 0 && kept[j - 1] == '9')
                kept[--j] = '0';
            if (j == 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[j - 1];
        }
    }
    // kept is now the rounded value times 10^d; give it at least one digit before the point.
    if (kept.size() < std::size_t(d) + 1) kept.insert(0, std::size_t(d) + 1 - kept.size(), '0');
    const bool zero = kept.find_first_not_of('0') == std::string::npos;

    std::string out;
    if (value < 0 && !zero) out.push_back('-');
    out.append(kept, 0, kept.size() - d);
    if (d > 0) {
        out.push_back('.');
        out.append(kept, kept.size() - d, d);
    }
    return out;
}

QString CisloNaText(std::uint8_t d, double value) {
    return QString::fromStdString(CisloNaTextUtf8(d, value));
}
