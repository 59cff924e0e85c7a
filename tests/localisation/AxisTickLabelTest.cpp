#include "localisation/AxisTickLabel.h"

#include "localisation/Formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantorel {
namespace {

// Where the tick rule gives a short text, the label is that text, to the character.
TEST(AxisTickLabelTest, KeepsTheTickRuleBelowAThousandMillion)
{
    for (const double value :
         {0.0, 0.5, 999.0, 1000.0, 1500.0, 250000.0, 1250000.0, 999999999.0, -5000.0, -999999999.0,
          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(axisTickLabel(value), formatAxisTick(value));
    }
}

TEST(AxisTickLabelTest, WritesLargerValuesInACompactScientificForm)
{
    struct Case {
        double value;
        const char16_t* expected;
    };
    for (const Case& c : {Case{1e9, u"1e9"}, Case{1.5e9, u"1.5e9"}, Case{2.25e12, u"2.25e12"},
                          Case{1.2345e15, u"1.23e15"}, Case{9.996e20, u"1e21"}, Case{4e39, u"4e39"},
                          Case{-3e10, u"-3e10"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(axisTickLabel(c.value), QString::fromUtf16(c.expected));
    }
    // The plain rule writes such a value with all its digits.
    EXPECT_GT(formatAxisTick(4e39).size(), 30);
    EXPECT_LE(axisTickLabel(4e39).size(), 7);
}

} // namespace
} // namespace vantorel
