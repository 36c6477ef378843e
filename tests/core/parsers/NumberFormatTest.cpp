#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormatTwoDecimals, PatternOfTwoOptionalDecimals)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        // nothing for what rounds to 0, either side of it
        {0, '.', ""},
        {0.004999, '.', ""},
        {-0.004, '.', ""},
        {0.005, '.', ".01"},
        // no digit before the separator below 1; trailing zeros go, the separator too
        {0.5, '.', ".5"},
        {0.5, ',', ",5"},
        {0.07, ',', ",07"},
        {1.10, '.', "1.1"},
        {2.0, '.', "2"},
        {1.995, '.', "2"},
        {99.999, '.', "100"},
        // half away from zero in decimal, although the binary values lie just below
        {12.345, '.', "12.35"},
        {1.005, '.', "1.01"},
        {-1.005, '.', "-1.01"},
        {-0.5, ',', "-,5"},
        {-3.0, '.', "-3"},
        // no thousands separator, also far beyond odds
        {1234567.891, '.', "1234567.89"},
        {123456789012.5, ',', "123456789012,5"},
        {1e20, '.', "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
        {inf, '.', "INF"},
        {-inf, '.', "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::FormatTwoDecimals(c.value, QChar(c.separator)), c.text)
            << c.value << " with '" << c.separator << "'";
}

} // namespace
