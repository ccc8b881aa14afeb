// Reading the drill-data file: the line reader and the parser of one line.
#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// Reads a file line by line, whatever the length of a line or the bytes in it. A line ends at LF,
// CR LF or a lone CR; the line end is not part of the line. Throws EInOutError with the platform's
// texts when the file cannot be opened or read. The file is closed when the reader goes away.
class TLineReader {
public:
    explicit TLineReader(const QString& path);
    // The next line; false at the end of the file. The view stays valid until the next call.
    bool ReadLine(std::string_view& line);
    // The line nearly every hole has, "X<number>Y<number>" with its line end, read straight from the
    // buffer: true with the two numbers as written (each a sign and one to ten digits within 32
    // bits), the line taken as ReadLine would take it. For any other line, or one not yet wholly in
    // the buffer, false with nothing taken: ReadLine then gives it.
    bool ReadPlainHole(std::int32_t& x, std::int32_t& y);
    // The line the last successful ReadPlainHole took, as written and without its end, for an
    // error that names it; valid until the next read.
    std::string_view PlainHoleLine() const {
        return std::string_view(m_buffer.data() + m_plainStart, m_plainLength);
    }
    // The line end of the line before the one the last ReadLine gave ("\r\n", "\n", "\r", or empty
    // before the first line and for a last line without one): a lone CR is told from CR LF only
    // once the next byte is read. After ReadLine returned false, the end of the file's last line.
    std::string_view PreviousLineEnd() const { return kEnds[m_prevEnd]; }

private:
    static constexpr std::string_view kEnds[4] = {"", "\n", "\r", "\r\n"};
    bool Fill();
    QFile m_file;
    std::string m_buffer;
    std::size_t m_pos = 0;  // start of the next line in m_buffer
    std::size_t m_scan = 0; // bytes from m_pos on already known to hold no line end
    bool m_eof = false;
    bool m_skipLf = false;      // a CR ended the last line; an LF right after it belongs to it
    std::uint8_t m_end = 0;     // the end of the last line given, an index into kEnds
    std::uint8_t m_prevEnd = 0; // the end of the line before it
    std::size_t m_plainStart = 0, m_plainLength = 0; // the last plain hole's line in m_buffer
};

// Takes one line of a drill-data file apart. The last "X", "Y" and "T" of the line count; X and Y
// take the run of "+,-./0123456789" after them, T the run of digits. X is returned as read, Y
// negated, T modulo 256; a value the line leaves out comes from the modal values, which take every
// value the line carries. True when the line is a hole (it has an X or a Y). A run that is not a
// signed 32-bit integer throws EConvertError; the values converted before it stay taken. So does
// Y-2147483648, whose negation the stored Y cannot hold (ChybaYMimoRozsah). `nastroj`, when given,
// receives the tool number as written when the line has a T (T257 stays 257); it is left alone
// otherwise.
bool RozeberRadek(std::string_view radek, std::int32_t& X, std::int32_t& Y, std::uint8_t& T,
                  std::int32_t* nastroj = nullptr);

// What RozeberRadek makes of the line "X<x>Y<y>" whose numbers are already read.
void PrevezmiOtvor(std::int32_t x, std::int32_t y, std::int32_t& X, std::int32_t& Y, std::uint8_t& T);

// The text of the EConvertError for a file's Y of -2147483648.
QString ChybaYMimoRozsah();

// StrToInt: an optional sign and decimal digits in the signed 32-bit range, else EConvertError
// "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// The companion diameters file of a drill-data file: same directory and base name with the
// extension ".DRI"; the exact name first, else the same base name with the extension in any
// letter case. Empty when there is none.
QString DoprovodnySoubor(const QString& merPath);
