// Taking one line of a drill-data file apart, and reading a file's lines whatever their ends.
#include "Reader.h"
#include "TestUtil.h"

#include <climits>

namespace {
// Checks the line parser, the integer conversion and the line reader against tables of fixed
// inputs, down to the exact error texts. A parser row is played by storing its starting values in
// the globals PosledniX, PosledniY and PosledniT, parsing the line, and comparing the globals with
// the expected values; the outputs are compared too when no error is due. After an error the
// globals show how far the line got. The reader tests write small temporary files and collect
// lines until ReadLine returns false, or expect the constructor itself to throw.
struct Modal {
    std::int32_t x = 0, y = 0, t = 0; // y as stored (negated)
    bool operator==(const Modal&) const = default;
};
// GoogleTest prints values through this operator, so a failed comparison shows the three numbers
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Modal& m) {
    return os << "{" << m.x << ", " << m.y << ", " << m.t << "}";
}

// An empty chyba means an error that quotes an empty run, while nullptr means no error. otvor is
// read only in rows without an error, so its value in the others has no effect. In error rows po
// describes the globals alone.
struct Pripad {
    std::string radek;
    Modal pred;        // modal values before the line
    bool otvor;        // the line is a hole
    Modal po;          // the outputs (and the modal values afterwards)
    const char* chyba; // the conversion error's run, or nullptr
};

const Modal k0{};
const Modal kT2{0, 0, 2};
// All three values are non-zero, so a modal value wrongly cleared by a line shows up.
const Modal kRozjete{1000, -2000, 2};
// The error of a file's Y whose negation the stored Y cannot hold.
const char* const kYMimo = "Y mimo rozsah";

std::string Opakuj(char c, std::size_t n) {
    return std::string(n, c);
}

// Rows do not depend on each other, since each brings its own starting values. Letters are
// converted in the order X, Y, T, wherever they stand: "T5X" fails on the empty run of X before T
// is stored, so T stays 0. In "X7Y8." X is stored as 7, then the run "8." fails, which leaves {7,
// 0, 0}. An expected Y has the opposite sign to the one in the line: "Y-3" is stored as 3.
const std::vector<Pripad> kPripady = {
    // The examples of the format, in order.
    {"T2", k0, false, {0, 0, 2}, nullptr},
    {"X1000Y2000", kT2, true, {1000, -2000, 2}, nullptr},
    {"Y2500", kRozjete, true, {1000, -2500, 2}, nullptr},
    {"X-150 Y+300 T12", kRozjete, true, {-150, -300, 12}, nullptr},
    {"M30", kRozjete, false, kRozjete, nullptr},
    // Header and comment lines.
    {"M48", kRozjete, false, kRozjete, nullptr},
    {"", kRozjete, false, kRozjete, nullptr},
    {";metric, hundredths of mm", kRozjete, false, kRozjete, nullptr},
    {"x100y200t3", kRozjete, false, kRozjete, nullptr},
    {"FORMAT", kRozjete, false, kRozjete, ""},
    {"TEXT", kRozjete, false, kRozjete, ""}, // X comes first: its run is empty
    // Only the last occurrence of a letter counts.
    {"X1X2", k0, true, {2, 0, 0}, nullptr},
    {"X1 Y2 X3", k0, true, {3, -2, 0}, nullptr},
    {"T1T2X5", k0, true, {5, 0, 2}, nullptr},
    {"X1.5X7", k0, true, {7, 0, 0}, nullptr},
    // Separators, trailing space, what ends a run.
    {"X100 Y200 ", k0, true, {100, -200, 0}, nullptr},
    {"X100Y200T3", k0, true, {100, -200, 3}, nullptr},
    {"Y7", kRozjete, true, {1000, -7, 2}, nullptr},
    {"X1e5", k0, true, {1, 0, 0}, nullptr},
    {"X12;Y-3", k0, true, {12, 3, 0}, nullptr},
    {"T5.5", k0, false, {0, 0, 5}, nullptr}, // T takes digits only: "." ends its run
    {"T5X", k0, true, {0, 0, 0}, ""},
    {std::string("X1\0Y2", 5), k0, true, {1, -2, 0}, nullptr},
    {"X00012Y-0000", k0, true, {12, 0, 0}, nullptr},
    {"X+0Y-0", kRozjete, true, {0, 0, 2}, nullptr},
    {"X" + Opakuj('0', 300) + "42", k0, true, {42, 0, 0}, nullptr},
    // Runs that are not integers stop the line; what was converted before stays.
    {"X12.5", kRozjete, false, kRozjete, "12.5"},
    {"X1,5", kRozjete, false, kRozjete, "1,5"},
    {"X3/4", kRozjete, false, kRozjete, "3/4"},
    {"X+", kRozjete, false, kRozjete, "+"},
    {"X-", kRozjete, false, kRozjete, "-"},
    {"X--5", kRozjete, false, kRozjete, "--5"},
    {"X+-5", kRozjete, false, kRozjete, "+-5"},
    {"X1-", kRozjete, false, kRozjete, "1-"},
    {"X 100", kRozjete, false, kRozjete, ""},
    {"XY100", kRozjete, false, kRozjete, ""},
    {"X100Y200T", k0, false, {100, -200, 0}, ""},
    {"X7Y8.", k0, false, {7, 0, 0}, "8."},
    {"T-5", kRozjete, false, kRozjete, ""},
    {"T+5", kRozjete, false, kRozjete, ""},
    // The signed 32-bit range.
    {"X2147483647", k0, true, {INT32_MAX, 0, 0}, nullptr},
    {"X-2147483648", k0, true, {INT32_MIN, 0, 0}, nullptr},
    {"X+2147483647", k0, true, {INT32_MAX, 0, 0}, nullptr},
    {"X2147483648", kRozjete, false, kRozjete, "2147483648"},
    {"X-2147483649", kRozjete, false, kRozjete, "-2147483649"},
    {"X99999999999999999999", kRozjete, false, kRozjete, "99999999999999999999"},
    {"Y2147483647", k0, true, {0, -INT32_MAX, 0}, nullptr},
    // The smallest Y has no negation in 32 bits: refused, the values before it taken.
    {"Y-2147483648", k0, false, k0, kYMimo},
    {"X5Y-2147483648", k0, false, {5, 0, 0}, kYMimo},
    {"Y-2147483647", k0, true, {0, INT32_MAX, 0}, nullptr},
    {"Y2147483648", kRozjete, false, kRozjete, "2147483648"},
    // T is kept modulo 256.
    {"T255", k0, false, {0, 0, 255}, nullptr},
    {"T256", kT2, false, {0, 0, 0}, nullptr},
    {"T300", k0, false, {0, 0, 44}, nullptr},
    {"X1T300", k0, true, {1, 0, 44}, nullptr},
    {"T2147483647", k0, false, {0, 0, 255}, nullptr},
    {"T2147483648", kT2, false, kT2, "2147483648"},
    // "X<number>Y<number>" alone, at the edges of that shape and of the range.
    {"X1Y1", kRozjete, true, {1, -1, 2}, nullptr},
    {"X-2147483648Y-2147483648", kRozjete, false, {INT32_MIN, -2000, 2}, kYMimo},
    {"X-2147483648Y-2147483647", kRozjete, true, {INT32_MIN, INT32_MAX, 2}, nullptr},
    {"X+2147483647Y+2147483647", k0, true, {INT32_MAX, -INT32_MAX, 0}, nullptr},
    {"X0000000001Y0000000002", k0, true, {1, -2, 0}, nullptr},
    {"X00000000001Y2", k0, true, {1, -2, 0}, nullptr},
    {"X1Y00000000002", k0, true, {1, -2, 0}, nullptr},
    {"X1Y2147483648", kRozjete, false, {1, -2000, 2}, "2147483648"},
    {"X-2147483649Y1", kRozjete, false, kRozjete, "-2147483649"},
    {"X9999999999Y1", kRozjete, false, kRozjete, "9999999999"},
    {"X1Y", kRozjete, false, {1, -2000, 2}, ""},
    {"X1Y2X3", k0, true, {3, -2, 0}, nullptr},
    {"X1Y2Y3", k0, true, {1, -3, 0}, nullptr},
    {"X1Y2 ", k0, true, {1, -2, 0}, nullptr},
    {"X1Y-", kRozjete, false, {1, -2000, 2}, "-"},
    {"X1Y+-2", kRozjete, false, {1, -2000, 2}, "+-2"},
    {"X1-Y2", kRozjete, false, kRozjete, "1-"},
};
} // namespace

TEST_F(DirkomatTest, RozeberRadekTable) {
    for (const Pripad& p : kPripady) {
        // The cut keeps the row with 300 zeros readable in a failure message.
        SCOPED_TRACE(testing::Message() << "line \"" << p.radek.substr(0, 60) << "\"");
        PosledniX = p.pred.x;
        PosledniY = p.pred.y;
        PosledniT = p.pred.t;
        // The outputs start from values unlike the modal ones, so a parser that left them
        // unwritten would fail on "M30", which must yield 1000, -2000 and 2.
        std::int32_t x = -1, y = -1;
        std::uint8_t t = 77;
        if (p.chyba) {
            try {
                RozeberRadek(p.radek, x, y, t);
                // Reached only if nothing was thrown. The failure is not fatal, so the modal
                // values are still checked below and the remaining rows still run.
                ADD_FAILURE() << "no conversion error";
            } catch (const EConvertError& e) {
                // kYMimo is recognised by its pointer, not its text: rows for this error must use
                // that constant, as the same words written out would be taken for a quoted run.
                EXPECT_EQ(
                    e.Message,
                    p.chyba == kYMimo
                        ? ChybaYMimoRozsah()
                        : QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(p.chyba)));
            }
        } else {
            // This call must come before the next check, because it fills x, y and t.
            EXPECT_EQ(RozeberRadek(p.radek, x, y, t), p.otvor);
            EXPECT_EQ((Modal{x, y, t}), p.po);
        }
        // Checked after errors as well: values converted before the failure must be stored and the
        // others must keep what they held before the line.
        EXPECT_EQ((Modal{PosledniX, PosledniY, PosledniT}), p.po);
    }
}

TEST_F(DirkomatTest, RozeberRadekVeryLongNumbers) {
    // A run of any length is judged as a whole and quoted whole in the message.
    const std::string cislice = "1" + Opakuj('9', 100000);
    // Left without values, as each line here must end in an error and the test does not read them.
    std::int32_t x, y;
    std::uint8_t t;
    // The three lines fail at X, at T after a good X, and at Y. The slash in the last belongs to
    // the run, because it lies between '+' and '9' in character order, so the message must quote
    // it too.
    const std::pair<std::string, std::string> pripady[] = {
        {"X" + cislice, cislice}, {"X1T" + cislice, cislice}, {"Y-" + cislice + "/", "-" + cislice + "/"}};
    for (const auto& [radek, beh] : pripady) {
        // Three characters tell the cases apart without printing a hundred thousand digits.
        SCOPED_TRACE(radek.substr(0, 3));
        try {
            RozeberRadek(radek, x, y, t);
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("'%1' is not a valid integer value").arg(QString::fromStdString(beh)));
        }
    }
}

// Spaces, a decimal point and a hexadecimal prefix are refused, not skipped or cut off. 4294967296
// is 2 to the power 32, so a conversion that merely dropped the high bits would return 0 instead
// of an error.
TEST_F(DirkomatTest, StrToIntMatchesTheParser) {
    // The platform's conversion on its own: the sign, digits and range that the runs must meet.
    const struct {
        const char* text;
        bool ok;
        // Read only when ok is true; the zeros in the error rows are fillers.
        std::int32_t value;
    } pripady[] = {{"0", true, 0},
                   {"-0", true, 0},
                   {"+17", true, 17},
                   {"007", true, 7},
                   {"2147483647", true, INT32_MAX},
                   {"-2147483648", true, INT32_MIN},
                   {"", false, 0},
                   {"+", false, 0},
                   {"-", false, 0},
                   {"1 ", false, 0},
                   {" 1", false, 0},
                   {"1.0", false, 0},
                   {"0x10", false, 0},
                   {"2147483648", false, 0},
                   {"-2147483649", false, 0},
                   {"4294967296", false, 0}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        if (p.ok) {
            EXPECT_EQ(StrToInt(p.text), p.value);
        } else {
            try {
                StrToInt(p.text);
                ADD_FAILURE() << "no conversion error";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message,
                          QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(p.text)));
            }
        }
    }
}

// A line end closes a line and does not open another, so "a\n" is one line and an empty file has
// none. In "a\n\rb" the LF closes "a", the CR then closes an empty line, and "b" ends with the
// file.
TEST_F(DirkomatTest, LineReaderEndsLinesAtLfCrLfAndLoneCr) {
    struct Pripad {
        const char* nazev;
        std::string obsah;
        std::vector<std::string> radky;
    };
    // With 65535 letters in front, the CR is the last byte of the first chunk and the LF the first
    // of the second. A reader that forgot the CR between chunks would report an extra empty line.
    const std::size_t blok = 1 << 16; // the reader's chunk
    const std::vector<Pripad> pripady = {
        {"empty", "", {}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\rc", {"a", "b", "c"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty lines", "\n\n\r\n", {"", "", ""}},
        {"NUL bytes stay in the line",
         std::string("X1\0\0Y2\n\0", 8),
         {std::string("X1\0\0Y2", 6), std::string(1, '\0')}},
        {"CR LF across the chunk boundary", Opakuj('a', blok - 1) + "\r\nb", {Opakuj('a', blok - 1), "b"}},
        {"CR ending the file", "a\r", {"a"}},
        {"line longer than two chunks", Opakuj('x', 2 * blok + 5) + "\nz", {Opakuj('x', 2 * blok + 5), "z"}},
        {"final line longer than a chunk", "q\n" + Opakuj('y', blok + 3), {"q", Opakuj('y', blok + 3)}},
    };
    QTemporaryDir dir;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString path = dir.filePath(QStringLiteral("radky.txt"));
        // Every case reuses one path, and Truncate removes the previous case's content.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written by length, so the NUL bytes reach the file.
        f.write(p.obsah.data(), qint64(p.obsah.size()));
        // Closing flushes the buffered bytes before the reader opens the same path.
        f.close();
        TLineReader cteni(path);
        std::vector<std::string> radky;
        std::string_view radek;
        // The view owns no characters, so each line is copied into a string before the next read.
        while (cteni.ReadLine(radek))
            radky.emplace_back(radek);
        EXPECT_EQ(radky, p.radky);
        // Asking again after the end must still give false.
        EXPECT_FALSE(cteni.ReadLine(radek));
    }
}

// The paths stand for a missing file, an empty name, a directory and a device. The first two must
// give the same text, and so must the last two.
TEST_F(DirkomatTest, LineReaderOpenErrors) {
    QTemporaryDir dir;
    const struct {
        QString path;
        QString text;
    } pripady[] = {
        {dir.filePath(QStringLiteral("neni.mer")), QStringLiteral("File not found")},
        {QString(), QStringLiteral("File not found")},
        {dir.path(), QStringLiteral("File access denied")},
        // A device would never end: it is no file to read.
        {QStringLiteral("/dev/zero"), QStringLiteral("File access denied")},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.path.toStdString());
        try {
            // Construction alone must throw; no line is asked for.
            TLineReader cteni(p.path);
            ADD_FAILURE() << "no input/output error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message, p.text);
        }
    }
}
