// The analysis' lengths in the chosen unit: millimetres as they always were, inches with four
// decimals straight from the hundredths.
#include "AnalyzaDat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {
struct TCLocale {
    TCLocale() { QLocale::setDefault(QLocale::c()); }
    ~TCLocale() { QLocale::setDefault(QLocale::system()); }
};
} // namespace

TEST(AnalyzaDatTest, SetinyVeZvoleneJednotce) {
    const TCLocale c;
    struct TPripad {
        std::int64_t setiny;
        const char *mm, *palce;
    };
    const std::vector<TPripad> pripady = {
        {0, "0.00", "0.0000"},
        {1, "0.01", "0.0004"},
        {-1, "-0.01", "-0.0004"},
        {127, "1.27", "0.0500"},
        {2540, "25.40", "1.0000"},
        {-3087, "-30.87", "-1.2154"},
        {INT32_MAX, "21474836.47", "845466.0028"},
        {INT32_MIN, "-21474836.48", "-845466.0031"},
        {std::int64_t(INT32_MAX) - INT32_MIN, "42949672.95", "1690932.0059"},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.setiny);
        EXPECT_EQ(TextSetin(p.setiny, false), QString::fromLatin1(p.mm));
        EXPECT_EQ(TextSetin(p.setiny, false), TextSetin(p.setiny)) << "millimetres as before";
        EXPECT_EQ(TextSetin(p.setiny, true), QString::fromLatin1(p.palce));
    }
}

TEST(AnalyzaDatTest, DelkyVeZvoleneJednotce) {
    const TCLocale c;
    struct TPripad {
        long double mm;
        const char *vMm, *vPalcich;
    };
    const std::vector<TPripad> pripady = {
        {0.0L, "0.00", "0.0000"},
        {25.4L, "25.40", "1.0000"},
        {38.63404974889379L, "38.63", "1.5210"},
        {60740009.98L, "60740009.98", "2391338.9756"},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.vMm);
        EXPECT_EQ(TextDelky(p.mm, false), QString::fromLatin1(p.vMm));
        EXPECT_EQ(TextDelky(p.mm, true), QString::fromLatin1(p.vPalcich));
    }
    EXPECT_EQ(JednotkaDelky(false), QStringLiteral("mm"));
    EXPECT_EQ(JednotkaDelky(true), QStringLiteral("in"));
}
