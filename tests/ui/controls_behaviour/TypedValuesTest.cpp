#include "engine/TypedValues.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedValues, LeadingBlockSizeReadsOnlyWhatFitsAnInt)
{
    const struct {
        const char* text;
        int size;
    } cases[] = {
        {"1024", 1024},      {"  300 samples", 300}, {"4096abc", 4096},
        {"abc", 0},          {"", 0},                {"99999999999", 0},
        {"2147483647", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingBlockSize(c.text), c.size) << c.text;
}

TEST(TypedValues, TypedSamplingRateRefusesNoneAndImpossibleRates)
{
    EXPECT_FLOAT_EQ(TypedSamplingRate("10 kHz"), 10000.0f);
    EXPECT_FLOAT_EQ(TypedSamplingRate("250"), 250.0f);
    EXPECT_EQ(TypedSamplingRate("0"), 0.0f);
    EXPECT_EQ(TypedSamplingRate("fast"), 0.0f);
    EXPECT_EQ(TypedSamplingRate("1e300"), 0.0f);
}

TEST(TypedValues, MultiRecordSizeIsZeroForBadOrOverflowingInput)
{
    EXPECT_EQ(MultiRecordSize("1024", "8"), 8192);
    EXPECT_EQ(MultiRecordSize("1024", "x"), 0);
    EXPECT_EQ(MultiRecordSize("12k", "2"), 0);
    EXPECT_EQ(MultiRecordSize("0", "5"), 0);
    EXPECT_EQ(MultiRecordSize("-4", "5"), 0);
    EXPECT_EQ(MultiRecordSize("65536", "65536"), 0);
}

TEST(TypedValues, SizeStepsKeepTheTotalSampleCount)
{
    const struct {
        int from;
        int to;
        int steps;
    } cases[] = {{1, 2, -1}, {2, 1, 1}, {1, 4, -2}, {4, 1, 2}, {4, 2, 1}, {2, 4, -1}, {1, 1, 0}, {3, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SizeStepsForModeChange(c.from, c.to), c.steps) << c.from << " -> " << c.to;
}

}  // namespace
