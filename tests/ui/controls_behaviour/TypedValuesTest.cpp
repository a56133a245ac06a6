/*
 * Checks the engine's parsers of typed text, and the count of block-size steps between modes,
 * against tables of inputs and expected results. On a failure each case prints its input. Empty or
 * non-numeric text gives zero in every parser. A value that does not fit is handled differently by
 * each function: refused as 0, clamped, or returned as an infinity.
 */
#include "engine/TypedValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(TypedValues, LeadingBlockSizeReadsOnlyWhatFitsAnInt)
{
    // A number beyond int, like 99999999999, gives 0 and is not clamped, yet 2147483647 itself is
    // kept; leading spaces are skipped and text after the digits is ignored.
    const struct {
        const char* text;
        int size;
    } cases[] = {
        {"1024", 1024}, {"  300 samples", 300}, {"4096abc", 4096},          {"abc", 0},
        {"", 0},        {"99999999999", 0},     {"2147483647", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingBlockSize(c.text), c.size) << c.text;
}

TEST(TypedValues, TypedSamplingRateRefusesNoneAndImpossibleRates)
{
    // The "kHz" after 10 scales the rate to 10000; 1e300 overflows a float, so it is refused like
    // "0" and "fast".
    EXPECT_FLOAT_EQ(TypedSamplingRate("10 kHz"), 10000.0f);
    EXPECT_FLOAT_EQ(TypedSamplingRate("250"), 250.0f);
    EXPECT_EQ(TypedSamplingRate("0"), 0.0f);
    EXPECT_EQ(TypedSamplingRate("fast"), 0.0f);
    EXPECT_EQ(TypedSamplingRate("1e300"), 0.0f);
}

TEST(TypedValues, LeadingIntegerSaturatesInsteadOfWrapping)
{
    // Unlike LeadingBlockSize, out-of-range values clamp: "2147483648" is one past INT_MAX and
    // yields INT_MAX, and a lone "-" or the ".9" of "12.9" stops reading.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {" -7 volts", -7},
        {"+5", 5},
        {"12.9", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}

TEST(TypedValues, LeadingDecimalTakesEitherPointAndNoSpecialWords)
{
    // Comma works as a point, and a bare exponent is dropped ("7e+" gives 7). Words, hex and
    // underflow give 0, while overflow gives plus or minus HUGE_VAL.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2500", 2500.0}, {"2,5", 2.5}, {" 0.25 Hz", 0.25}, {"-3.5", -3.5}, {"1e3", 1000.0},
        {"7e", 7.0},      {"7e+", 7.0}, {"inf", 0.0},       {"nan", 0.0},   {"0x10", 0.0},
        {"", 0.0},        {".5", 0.5},  {"1e-400", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingDecimal(c.text), c.value) << c.text;
    EXPECT_EQ(LeadingDecimal("1e400"), HUGE_VAL);
    EXPECT_EQ(LeadingDecimal("-1e400"), -HUGE_VAL);
}

TEST(TypedValues, SizeStepsKeepTheTotalSampleCount)
{
    // The cases show the steps as minus log2 of to/from: 1 to 4 is -2 and 4 to 1 is 2, while a
    // ratio such as 3 to 1, which is no power of two, gives 0.
    const struct {
        int from;
        int to;
        int steps;
    } cases[] = {{1, 2, -1}, {2, 1, 1}, {1, 4, -2}, {4, 1, 2}, {4, 2, 1}, {2, 4, -1}, {1, 1, 0}, {3, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SizeStepsForModeChange(c.from, c.to), c.steps) << c.from << " -> " << c.to;
}

}  // namespace
