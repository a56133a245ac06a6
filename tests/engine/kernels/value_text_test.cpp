/*
 * Tests FormatFixed and FormatGeneral. FormatFixed gives a fixed number of decimals with at least
 * one integer digit, rounds the stored binary value half away from zero, drops the sign of a
 * result that rounds to zero, takes an optional decimal separator and names infinity and NaN.
 * FormatGeneral gives at most fifteen significant digits with trailing zeros removed, switching to
 * an E exponent for very small or very large values.
 */
#include "engine/kernels/value_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The value, the number of decimals asked for, and the exact text expected.
struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

class FixedPicture : public testing::TestWithParam<FixedCase> { };

TEST_P(FixedPicture, FormatsWithAtLeastOneIntegerDigit)
{
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// 0.0625 is exactly representable, so it is a true half. 0.99996 rounds up and carries into the
// integer digit. Zero decimals gives "8" with no separator, and 1e20 is written out in full rather
// than with an exponent.
INSTANTIATE_TEST_SUITE_P(Values, FixedPicture,
                         testing::Values(FixedCase{5.0, 3, "5.000"}, FixedCase{-5.0, 3, "-5.000"},
                                         FixedCase{2047.0, 3, "2047.000"}, FixedCase{0.25, 4, "0.2500"},
                                         FixedCase{123456.789, 3, "123456.789"},
                                         FixedCase{0.0625, 3, "0.063"},  // an exact half rounds away from zero
                                         FixedCase{-0.0625, 3, "-0.063"},
                                         FixedCase{1.0005, 3, "1.000"},     // 1.0005 is stored just below the half
                                         FixedCase{-0.00004, 4, "0.0000"},  // no sign on a value that rounds to 0
                                         FixedCase{0.99996, 4, "1.0000"}, FixedCase{7.5, 0, "8"},
                                         FixedCase{1e20, 3, "100000000000000000000.000"}));

TEST(FixedPicture, UsesTheGivenDecimalSeparatorAndNamesNonFiniteValues)
{
    // The third argument replaces the point.
    EXPECT_EQ(FormatFixed(1.5, 3, ','), "1,500");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 3), "INF");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 3), "NAN");
}

struct GeneralCase {
    double value;
    const char* text;
};

class GeneralForm : public testing::TestWithParam<GeneralCase> { };

TEST_P(GeneralForm, FifteenSignificantDigitsWithoutTrailingZeros)
{
    EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().text);
}

// 0.0001 stays plain while 0.000015 becomes 1.5E-5. The exponent has no plus sign and no leading
// zeros, and 1/3 stops at fifteen digits.
INSTANTIATE_TEST_SUITE_P(Values, GeneralForm,
                         testing::Values(GeneralCase{0.0, "0"}, GeneralCase{-0.25, "-0.25"},
                                         GeneralCase{1.0 / 3.0, "0.333333333333333"}, GeneralCase{0.0001, "0.0001"},
                                         GeneralCase{0.000015, "1.5E-5"}, GeneralCase{1.5e20, "1.5E20"},
                                         GeneralCase{123456.5, "123456.5"}));

}  // namespace
