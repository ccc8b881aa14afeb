#include "Reader.h"

#include "ChybySouboru.h"
#include "Model.h"
#include "Zaklad.h"

#include <QDir>
#include <QFileInfo>

#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr std::size_t kChunk = 1 << 16;

[[noreturn]] void ThrowOpenError(const QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists()) throw EInOutError(QStringLiteral("File not found"));
    if (!info.isFile() || !info.isReadable()) throw EInOutError(QStringLiteral("File access denied"));
    throw EInOutError(QStringLiteral("Soubor nelze otevřít, %1.").arg(PopisChybySouboru(file)));
}
} // namespace

TLineReader::TLineReader(const QString& path) : m_file(path) {
    if (path.isEmpty()) throw EInOutError(QStringLiteral("File not found"));
    // Only regular files: a folder, or a device such as /dev/zero that never ends, is refused.
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly)) ThrowOpenError(m_file);
}

bool TLineReader::Fill() {
    if (m_eof) return false;
    m_buffer.erase(0, m_pos);
    m_pos = 0;
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    const qint64 got = m_file.read(m_buffer.data() + old, qint64(kChunk));
    if (got < 0) {
        m_buffer.resize(old);
        throw EInOutError(QStringLiteral("Soubor nelze číst, %1.").arg(PopisChybySouboru(m_file)));
    }
    m_buffer.resize(old + std::size_t(got));
    if (got == 0) m_eof = true;
    return got > 0;
}

bool TLineReader::ReadLine(std::string_view& line) {
    m_prevEnd = m_end;
    m_end = 0;
    for (;;) {
        if (m_skipLf) {
            if (m_pos >= m_buffer.size() && !Fill()) return false;
            if (m_buffer[m_pos] == '\n') {
                ++m_pos;
                m_prevEnd = 3;
            }
            m_skipLf = false;
        }
        // Search the buffered bytes for the end of the line; a line longer than the buffer is
        // searched only where it grew, so very long lines cost no more than short ones per byte.
        const char* const begin = m_buffer.data() + m_pos;
        const char* const end = m_buffer.data() + m_buffer.size();
        const char* p = begin + m_scan;
        while (p != end && *p != '\n' && *p != '\r')
            ++p;
        if (p != end) {
            line = std::string_view(begin, std::size_t(p - begin));
            m_skipLf = *p == '\r';
            m_end = m_skipLf ? 2 : 1;
            m_pos += std::size_t(p - begin) + 1;
            m_scan = 0;
            return true;
        }
        m_scan = std::size_t(end - begin);
        if (!Fill()) {
            // The last line without a line end.
            if (m_pos >= m_buffer.size()) return false;
            line = std::string_view(m_buffer.data() + m_pos, m_buffer.size() - m_pos);
            m_pos = m_buffer.size();
            m_scan = 0;
            return true;
        }
    }
}

std::int32_t StrToInt(std::string_view text) {
    auto fail = [&]() -> std::int32_t {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value")
                                .arg(QString::fromLatin1(text.data(), qsizetype(text.size()))));
    };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return fail();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return fail();
        value = value * 10 + (c - '0');
        if (value > std::int64_t(INT32_MAX) + 1) return fail();
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return fail();
    return std::int32_t(value);
}

namespace {
static_assert(std::endian::native == std::endian::little);

// The number of digits that eight bytes (in memory order) start with, 0 to 8: from a mask, with no
// branch per digit. A byte is a digit when its high nibble is 3 and adding 6 keeps it so; a carry
// out of a non-digit byte only spoils the bytes after it, which are not looked at.
inline int CislicNaZacatku(std::uint64_t w) {
    constexpr std::uint64_t hi = 0xF0F0F0F0F0F0F0F0u, nula = 0x3030303030303030u;
    const std::uint64_t jine = ((w & hi) ^ nula) | (((w + 0x0606060606060606u) & hi) ^ nula);
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t nenulove = (((jine & low7) + low7) | jine) & 0x8080808080808080u;
    return nenulove == 0 ? 8 : std::countr_zero(nenulove) / 8;
}

// The value of the first pocet (1 to 8) digits of w, by three multiplications.
inline std::uint64_t HodnotaCislic(std::uint64_t w, int pocet) {
    std::uint64_t v = (w << (8 * (8 - pocet))) & 0x0F0F0F0F0F0F0F0Fu;
    v = (v * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    return ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

// The run after a letter at position p: X and Y take the characters 0x2B..0x39, T takes digits.
// A sign and digits that make up the whole run are converted on the way (ok); any other run is
// left to StrToInt, which gives the verdict and the error text, once the run is known to count.
struct TBeh {
    std::size_t konec; // the first position past the run
    std::int32_t hodnota;
    bool ok;
};

inline TBeh ProjdiBeh(std::string_view line, std::size_t p, bool digitsOnly) {
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* i = begin + p + 1;
    bool negative = false;
    if (!digitsOnly && i != end && (*i == '+' || *i == '-')) negative = *i++ == '-';
    const char* const firstDigit = i;
    // Past the limit the value stops growing, so it stays above it and the run is refused.
    constexpr std::uint64_t limit = std::uint64_t(INT32_MAX) + 1;
    std::uint64_t value = 0;
    // Up to eight digits at once where the buffer holds eight bytes.
    if (end - i >= 8) {
        std::uint64_t w;
        std::memcpy(&w, i, 8);
        const int pocet = CislicNaZacatku(w);
        if (pocet > 0) {
            value = HodnotaCislic(w, pocet);
            i += pocet;
        }
    }
    for (; i != end && unsigned(*i - '0') <= 9u; ++i)
        if (value <= limit) value = value * 10 + unsigned(*i - '0');
    const char lo = digitsOnly ? '0' : '+';
    const char* e = i;
    while (e != end && *e >= lo && *e <= '9')
        ++e;
    const bool ok = e == i && i != firstDigit && value <= limit - (negative ? 0 : 1);
    const auto konec = std::size_t(e - begin);
    if (!ok) return {konec, 0, false};
    return {konec, negative ? std::int32_t(-std::int64_t(value)) : std::int32_t(value), true};
}

std::int32_t CisloBehu(std::string_view line, std::size_t p, const TBeh& beh) {
    if (beh.ok) return beh.hodnota;
    return StrToInt(line.substr(p + 1, beh.konec - p - 1));
}

// An optional sign and one to ten digits from i whose value is a 32-bit integer: the value and the
// position past the digits; null for any other start (the general pass then decides).
inline const char* KratkeCislo(const char* i, const char* const end, std::int32_t& hodnota) {
    bool negative = false;
    if (i != end && (*i == '+' || *i == '-')) negative = *i++ == '-';
    const char* const first = i;
    std::uint64_t value = 0;
    // Eleven digits at most are looked at: one more than a 32-bit value has tells a longer run.
    const char* const stop = end - first > 11 ? first + 11 : end;
    // Eight bytes at once where the buffer holds them; fewer than eight digits end the run there.
    bool dal = true;
    if (end - i >= 8) {
        std::uint64_t w;
        std::memcpy(&w, i, 8);
        const int pocet = CislicNaZacatku(w);
        if (pocet == 0) return nullptr;
        value = HodnotaCislic(w, pocet);
        i += pocet;
        dal = pocet == 8;
    }
    if (dal)
        for (unsigned d; i != stop && (d = unsigned(*i - '0')) <= 9u; ++i)
            value = value * 10 + d;
    const auto digits = i - first;
    if (digits == 0 || digits > 10) return nullptr;
    const std::int64_t v = negative ? -std::int64_t(value) : std::int64_t(value);
    if (v < INT32_MIN || v > INT32_MAX) return nullptr;
    hodnota = std::int32_t(v);
    return i;
}

// The usual hole line "X<digits>Y<digits>" of up to eight digits each, found from one look at the
// 32 bytes from its X: the first line end, the first Y and the digits are all read off masks, so
// finding where the line ends does not wait for its numbers. The position of the line end, with
// both values, when the 32 bytes hold all of such a line; null otherwise, and the number-by-number
// reading then decides. A line taken here is exactly what that reading would take: each run is a
// sign and one to eight digits, and stops at the Y or at the line end, where it stops too.
inline const char* ObvyklyRadek(const char* p, const char* const end, std::int32_t& vx, std::int32_t& vy) {
#if defined(__SSE2__)
    if (end - p < 32) return nullptr;
    const auto maska = [&](auto test) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        return std::uint32_t(_mm_movemask_epi8(test(a))) | std::uint32_t(_mm_movemask_epi8(test(b))) << 16;
    };
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), ypsilon = _mm_set1_epi8('Y'),
                  nula = _mm_set1_epi8('0'), devet = _mm_set1_epi8(9);
    const std::uint32_t konce =
        maska([&](__m128i v) { return _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)); });
    const std::uint32_t ypsilony = maska([&](__m128i v) { return _mm_cmpeq_epi8(v, ypsilon); });
    const std::uint32_t cislice = maska([&](__m128i v) {
        const __m128i d = _mm_sub_epi8(v, nula);
        return _mm_cmpeq_epi8(_mm_min_epu8(d, devet), d);
    });
    if (konce == 0 || ypsilony == 0) return nullptr;
    const int e = std::countr_zero(konce), yy = std::countr_zero(ypsilony);
    if (yy >= e) return nullptr;
    // One run of digits from `od` up to `po`, after an optional sign: its value, or false.
    const auto beh = [&](int od, int po, std::int32_t& hodnota) {
        bool negative = false;
        if (p[od] == '+' || p[od] == '-') negative = p[od++] == '-';
        const int pocet = po - od;
        if (pocet < 1 || pocet > 8 || end - (p + od) < 8) return false;
        const std::uint32_t jen = ((std::uint32_t(1) << pocet) - 1) << od;
        if ((cislice & jen) != jen) return false;
        std::uint64_t w;
        std::memcpy(&w, p + od, 8);
        const auto v = std::int32_t(HodnotaCislic(w, pocet));
        hodnota = negative ? -v : v;
        return true;
    };
    if (!beh(1, yy, vx) || !beh(yy + 1, e, vy)) return nullptr;
    return p + e;
#else
    (void)p, (void)end, (void)vx, (void)vy;
    return nullptr;
#endif
}
} // namespace

namespace {
// Any line, in one pass: out of line, so that the usual line's path keeps few registers.
[[gnu::noinline]] bool RozeberObecne(std::string_view radek, std::int32_t& X, std::int32_t& Y,
                                     std::uint8_t& T, std::int32_t* nastroj) {
    constexpr std::size_t none = std::string_view::npos;
    // One pass notes the last X, Y and T and reads each run on the way. A run holds no letter, so
    // the scan goes on past it; only the last run of each letter counts, including its verdict.
    std::size_t px = none, py = none, pt = none;
    TBeh bx{}, by{}, bt{};
    const std::size_t n = radek.size();
    for (std::size_t i = 0; i < n;) {
        switch (radek[i]) {
        case 'X':
            px = i;
            bx = ProjdiBeh(radek, i, false);
            i = bx.konec;
            break;
        case 'Y':
            py = i;
            by = ProjdiBeh(radek, i, false);
            i = by.konec;
            break;
        case 'T':
            pt = i;
            bt = ProjdiBeh(radek, i, true);
            i = bt.konec;
            break;
        default:
            ++i;
            break;
        }
    }
    if (px != none) PosledniX = CisloBehu(radek, px, bx);
    X = PosledniX;
    if (py != none) {
        // The stored Y is the file's negated: -2147483648 has no negation in 32 bits.
        const std::int32_t y = CisloBehu(radek, py, by);
        if (y == INT32_MIN) throw EConvertError(ChybaYMimoRozsah());
        PosledniY = -y;
    }
    Y = PosledniY;
    if (pt != none) {
        const std::int32_t t = CisloBehu(radek, pt, bt);
        PosledniT = std::uint8_t(std::uint32_t(t) & 0xffu);
        if (nastroj) *nastroj = t;
    }
    T = std::uint8_t(PosledniT);
    return px != none || py != none;
}
} // namespace

bool RozeberRadek(std::string_view radek, std::int32_t& X, std::int32_t& Y, std::uint8_t& T,
                  std::int32_t* nastroj) {
    // The line nearly every hole has, "X<number>Y<number>" and nothing more, read at once: its only
    // X and Y runs end at the Y and at the line's end, so the general pass would take the same
    // two numbers and keep the tool.
    if (radek.size() >= 4 && radek[0] == 'X') {
        const char* const end = radek.data() + radek.size();
        std::int32_t vx, vy;
        const char* i = KratkeCislo(radek.data() + 1, end, vx);
        if (i != nullptr && i != end && *i == 'Y' && KratkeCislo(i + 1, end, vy) == end) {
            PrevezmiOtvor(vx, vy, X, Y, T);
            return true;
        }
    }
    return RozeberObecne(radek, X, Y, T, nastroj);
}

void PrevezmiOtvor(std::int32_t x, std::int32_t y, std::int32_t& X, std::int32_t& Y, std::uint8_t& T) {
    X = PosledniX = x;
    if (y == INT32_MIN) throw EConvertError(ChybaYMimoRozsah());
    Y = PosledniY = -y;
    T = std::uint8_t(PosledniT);
}

QString ChybaYMimoRozsah() {
    return QStringLiteral(
        "Souřadnice Y-2147483648 je mimo rozsah: uložená se změněným znaménkem by se nevešla "
        "do 32 bitů.");
}

bool TLineReader::ReadPlainHole(std::int32_t& x, std::int32_t& y) {
    const char* const data = m_buffer.data();
    const char* const end = data + m_buffer.size();
    const char* const start = data + m_pos;
    const char* p = start;
    // The LF of a CR LF whose CR ended the last line belongs to that line.
    if (m_skipLf) {
        if (p == end) return false;
        if (*p == '\n') ++p;
    }
    // The buffer's end stops the numbers as a line end would; the line must then end in the buffer.
    if (p == end || *p != 'X') return false;
    std::int32_t vx, vy;
    const char* i = ObvyklyRadek(p, end, vx, vy);
    if (i == nullptr) {
        i = KratkeCislo(p + 1, end, vx);
        if (i == nullptr || i == end || *i != 'Y') return false;
        i = KratkeCislo(i + 1, end, vy);
        if (i == nullptr || i == end || (*i != '\n' && *i != '\r')) return false;
    }
    x = vx;
    y = vy;
    m_plainStart = std::size_t(p - data);
    m_plainLength = std::size_t(i - p);
    m_prevEnd = m_skipLf ? (p != start ? 3 : 2) : m_end;
    m_skipLf = *i == '\r';
    m_end = m_skipLf ? 2 : 1;
    m_pos = std::size_t(i + 1 - data);
    m_scan = 0;
    return true;
}

QString DoprovodnySoubor(const QString& merPath) {
    const QFileInfo info(merPath);
    const QString name = info.fileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QDir dir = info.dir();
    const QString exact = dir.filePath(base + QStringLiteral(".DRI"));
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.size() == base.size() + 4 && entry.startsWith(base) &&
            entry.mid(base.size()).compare(QStringLiteral(".dri"), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}
