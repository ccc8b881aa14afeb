// The core runs without any window: this program links only the core library and creates no
// application object, yet reads lines, parses holes and diameters and converts numbers.
#include "Editace.h"
#include "Model.h"
#include "Reader.h"
#include "SouborPrumeru.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

TEST(Jadro, ReadsAndParsesWithoutWindows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.mer");
    std::ofstream(path.toStdString(), std::ios::binary) << "T3\r\nX1000Y2500\r\nY-40\rM30";

    PocatecniStavModelu();
    TLineReader reader(path);
    std::string_view line;
    std::int32_t x = 0, y = 0;
    std::uint8_t t = 0;
    std::vector<std::tuple<bool, std::int32_t, std::int32_t, int>> got;
    while (reader.ReadLine(line)) {
        const bool hole = RozeberRadek(line, x, y, t);
        got.emplace_back(hole, x, y, t);
    }
    const std::vector<std::tuple<bool, std::int32_t, std::int32_t, int>> expected = {
        {false, 0, 0, 3}, {true, 1000, -2500, 3}, {true, 1000, 40, 3}, {false, 1000, 40, 3}};
    EXPECT_EQ(got, expected);
    EXPECT_THROW(RozeberRadek("X12.5", x, y, t), EConvertError);

    std::string drill;
    double mm = 0;
    ASSERT_TRUE(RozeberPrumer("T05 0,8 mm", drill, mm));
    EXPECT_EQ(drill, "T 5");
    EXPECT_EQ(CisloNaText(5, mm), QStringLiteral("0.80000"));
    EXPECT_FALSE(RozeberPrumer("T05 0,8", drill, mm));
    EXPECT_DOUBLE_EQ(TextNaCislo(std::string_view("1,5e1")), 15.0);
}
