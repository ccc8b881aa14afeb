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
    if (info.isDir() || !info.isReadable()) throw EInOutError(QStringLiteral("File access denied"));
    throw EInOutError(QStringLiteral("I/O error %1").arg(int(file.error())));
}
} // namespace

TLineReader::TLineReader(const QString& path) : m_file(path) {
    if (path.isEmpty()) throw EInOutError(QStringLiteral("File not found"));
    if (QFileInfo(path).isDir() || !m_file.open(QIODevice::ReadOnly)) ThrowOpenError(m_file);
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
        // Search the buffered bytes for the end of the line.
        const std::size_t end = m_buffer.find_first_of("\r\n", m_pos);
        if (end != std::string::npos) {
            m_line.assign(m_buffer, m_pos, end - m_pos);
            m_skipLf = m_buffer[end] == '\r';
            m_pos = end + 1;
            line = m_line;
            return true;
        }
        if (!Fill()) {
            // The last line without a line end.
            if (m_pos >= m_buffer.size()) return false;
            m_line.assign(m_buffer, m_pos, std::string::npos);
            m_pos = m_buffer.size();
            line = m_line;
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
// The run after a letter at position p: X and Y take the characters 0x2B..0x39, T takes digits.
std::string_view RunAfter(std::string_view line, std::size_t p, bool digitsOnly) {
    std::size_t e = p + 1;
    const char lo = digitsOnly ? '0' : '+';
    while (e < line.size() && line[e] >= lo && line[e] <= '9') ++e;
    return line.substr(p + 1, e - p - 1);
}
} // namespace

bool RozeberRadek(std::string_view radek, std::int32_t& X, std::int32_t& Y, std::uint8_t& T) {
    constexpr std::size_t none = std::string_view::npos;
    const std::size_t px = radek.rfind('X'), py = radek.rfind('Y'), pt = radek.rfind('T');
    if (px != none) PosledniX = StrToInt(RunAfter(radek, px, false));
    X = PosledniX;
    if (py != none) {
        // Negating INT32_MIN would overflow; it wraps as the 32-bit machine arithmetic does.
        PosledniY = std::int32_t(0u - std::uint32_t(StrToInt(RunAfter(radek, py, false))));
    }
    Y = PosledniY;
    if (pt != none) PosledniT = std::uint8_t(std::uint32_t(StrToInt(RunAfter(radek, pt, true))) & 0xffu);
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
