#include "Reader.h"

#include "Model.h"
#include "Platform.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {
constexpr std::size_t kChunk = 1 << 16;

[[noreturn]] void ThrowOpenError(const QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists()) throw EInOutError(QStringLiteral("File not found"));
    if (!info.isFile() || !info.isReadable()) throw EInOutError(QStringLiteral("File access denied"));
    throw EInOutError(QStringLiteral("I/O error %1").arg(int(file.error())));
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
        throw EInOutError(QStringLiteral("Disk read error"));
    }
    m_buffer.resize(old + std::size_t(got));
    if (got == 0) m_eof = true;
    return got > 0;
}

bool TLineReader::ReadLine(std::string_view& line) {
    for (;;) {
        if (m_skipLf) {
            if (m_pos >= m_buffer.size() && !Fill()) return false;
            if (m_buffer[m_pos] == '\n') ++m_pos;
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
// The number in the run after a letter at position p: X and Y take the characters 0x2B..0x39, T
// takes digits. A sign and digits that make up the whole run are converted on the way; any other
// run goes to StrToInt, which gives the verdict and the error text.
std::int32_t CisloZa(std::string_view line, std::size_t p, bool digitsOnly) {
    const std::size_t n = line.size();
    std::size_t i = p + 1;
    bool negative = false;
    if (!digitsOnly && i < n && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    const std::size_t firstDigit = i;
    std::int64_t value = 0;
    while (i < n && line[i] >= '0' && line[i] <= '9' && value <= std::int64_t(INT32_MAX) + 1)
        value = value * 10 + (line[i++] - '0');
    const char lo = digitsOnly ? '0' : '+';
    std::size_t e = i;
    while (e < n && line[e] >= lo && line[e] <= '9')
        ++e;
    if (e != i || i == firstDigit || value > std::int64_t(INT32_MAX) + (negative ? 1 : 0))
        return StrToInt(line.substr(p + 1, e - p - 1));
    return std::int32_t(negative ? -value : value);
}
} // namespace

bool RozeberRadek(std::string_view radek, std::int32_t& X, std::int32_t& Y, std::uint8_t& T) {
    constexpr std::size_t none = std::string_view::npos;
    // One pass notes the last X, Y and T.
    std::size_t px = none, py = none, pt = none;
    for (std::size_t i = 0; i < radek.size(); ++i) {
        switch (radek[i]) {
        case 'X':
            px = i;
            break;
        case 'Y':
            py = i;
            break;
        case 'T':
            pt = i;
            break;
        default:
            break;
        }
    }
    if (px != none) PosledniX = CisloZa(radek, px, false);
    X = PosledniX;
    if (py != none) {
        // Negating INT32_MIN would overflow; it wraps as the 32-bit machine arithmetic does.
        PosledniY = std::int32_t(0u - std::uint32_t(CisloZa(radek, py, false)));
    }
    Y = PosledniY;
    if (pt != none) PosledniT = std::uint8_t(std::uint32_t(CisloZa(radek, pt, true)) & 0xffu);
    T = std::uint8_t(PosledniT);
    return px != none || py != none;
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
        if (entry.size() == base.size() + 4 && entry.startsWith(base)
            && entry.mid(base.size()).compare(QStringLiteral(".dri"), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}
