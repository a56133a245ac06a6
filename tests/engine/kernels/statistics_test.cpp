#include "engine/kernels/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct StatsCase {
    const char* name;
    std::vector<std::int16_t> samples;
    SampleStats expected;
};

class ChannelStatsCases : public testing::TestWithParam<StatsCase> {};

TEST_P(ChannelStatsCases, MeasuresPopulationStatistics)
{
    const StatsCase& c = GetParam();
    SampleStats out{};
    CalcChannelStats(c.samples.data(), static_cast<int>(c.samples.size()), 1, &out, 1, false);
    EXPECT_EQ(out.Min, c.expected.Min);
    EXPECT_EQ(out.Max, c.expected.Max);
    EXPECT_FLOAT_EQ(out.Mean, c.expected.Mean);
    EXPECT_FLOAT_EQ(out.StdDev, c.expected.StdDev);
    EXPECT_FLOAT_EQ(out.Rms, c.expected.Rms);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ChannelStatsCases,
    testing::Values(
        StatsCase{"ConstantPositive", {300, 300, 300, 300}, {300, 300, 300.0f, 0.0f, 300.0f}},
        StatsCase{"ConstantNegative", std::vector<std::int16_t>(1001, -12345),
                  {-12345, -12345, -12345.0f, 0.0f, 12345.0f}},
        StatsCase{"AlternatingFullScale", {32767, -32767, 32767, -32767},
                  {-32767, 32767, 0.0f, 32767.0f, 32767.0f}},
        // Population deviation: sqrt(((1-2.5)^2+(2-2.5)^2+(3-2.5)^2+(4-2.5)^2)/4).
        StatsCase{"DividesByCountNotCountMinusOne", {1, 2, 3, 4},
                  {1, 4, 2.5f, static_cast<float>(std::sqrt(1.25)), static_cast<float>(std::sqrt(7.5))}},
        StatsCase{"ExtremesAtEnds", {-32768, 5, 32767}, {-32768, 32767, 4.0f / 3.0f,
                  static_cast<float>(std::sqrt((32768.0 * 32768.0 + 25.0 + 32767.0 * 32767.0) / 3.0 -
                                               16.0 / 9.0)),
                  static_cast<float>(std::sqrt((32768.0 * 32768.0 + 25.0 + 32767.0 * 32767.0) / 3.0))}},
        StatsCase{"SingleSample", {-7}, {-7, -7, -7.0f, 0.0f, 7.0f}}),
    [](const auto& info) { return info.param.name; });

TEST(ChannelStats, ReadsOneChannelOfInterleavedBlock)
{
    // Three channels; channel 1 holds 10, 20, 30, the others hold noise that must not count.
    const std::int16_t block[] = {999, 10, -999, 999, 20, -999, 999, 30, -999};
    SampleStats out{};
    std::int16_t copy[3] = {};
    CalcChannelStatsCopy(block + 1, 3, 3, copy, &out, 1, false);
    EXPECT_EQ(out.Min, 10);
    EXPECT_EQ(out.Max, 30);
    EXPECT_FLOAT_EQ(out.Mean, 20.0f);
    EXPECT_EQ(copy[0], 10);
    EXPECT_EQ(copy[1], 20);
    EXPECT_EQ(copy[2], 30);
}

struct BlendCase {
    const char* name;
    SampleStats previous;
    std::vector<std::int16_t> samples;
    int frames;
    SampleStats expected;
};

class BlendCases : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendCases, BlendsWithPreviousRecord)
{
    const BlendCase& c = GetParam();
    SampleStats out = c.previous;
    CalcChannelStats(c.samples.data(), static_cast<int>(c.samples.size()), 1, &out, c.frames, true);
    EXPECT_EQ(out.Min, c.expected.Min);
    EXPECT_EQ(out.Max, c.expected.Max);
    EXPECT_FLOAT_EQ(out.Mean, c.expected.Mean);
    EXPECT_FLOAT_EQ(out.StdDev, c.expected.StdDev);
    EXPECT_FLOAT_EQ(out.Rms, c.expected.Rms);
}

INSTANTIATE_TEST_SUITE_P(
    Averaging, BlendCases,
    testing::Values(
        BlendCase{"OneFrameGivesCurrent", {-50, 50, 7.0f, 3.0f, 9.0f}, {100, 100}, 1,
                  {100, 100, 100.0f, 0.0f, 100.0f}},
        BlendCase{"FourFramesQuarterWeight", {0, 0, 0.0f, 0.0f, 0.0f}, {100, 100}, 4,
                  {25, 25, 25.0f, 0.0f, 25.0f}},
        // -10*0.5 + -13*0.5 = -11.5, truncated toward zero.
        BlendCase{"ExtremesTruncateTowardZero", {-10, 10, 0.0f, 0.0f, 0.0f}, {-13, 13}, 2,
                  {-11, 11, 0.0f, 6.5f, 6.5f}},
        BlendCase{"FramesBelowOneCountAsOne", {1, 1, 1.0f, 1.0f, 1.0f}, {4, 4}, 0,
                  {4, 4, 4.0f, 0.0f, 4.0f}}),
    [](const auto& info) { return info.param.name; });

TEST(ChannelStats, EmptyOrInvalidChannelLeavesRecordUntouched)
{
    const std::int16_t block[] = {1, 2, 3};
    const SampleStats before{-1, 1, 0.5f, 0.25f, 0.75f};
    std::int16_t copy[3] = {42, 42, 42};
    for (int count : {0, -5}) {
        SampleStats out = before;
        CalcChannelStats(block, count, 1, &out, 1, false);
        CalcChannelStatsCopy(block, count, 1, copy, &out, 1, true);
        EXPECT_EQ(out.Max, before.Max);
        EXPECT_FLOAT_EQ(out.Mean, before.Mean);
    }
    SampleStats out = before;
    CalcChannelStats(block, 3, 0, &out, 1, false);
    CalcChannelStats(nullptr, 3, 1, &out, 1, false);
    EXPECT_FLOAT_EQ(out.Rms, before.Rms);
    EXPECT_EQ(copy[0], 42);
    CalcChannelStats(block, 3, 1, nullptr, 1, false);  // no record: nothing to do, no crash
}

TEST(ChannelStats, ConstantSignalNeverGivesNaNDeviation)
{
    // Large constant values make mean square - mean^2 round to a tiny negative number.
    for (std::int16_t v : {std::int16_t{-32768}, std::int16_t{32767}, std::int16_t{12345}}) {
        std::vector<std::int16_t> block(262144, v);
        SampleStats out{};
        CalcChannelStats(block.data(), static_cast<int>(block.size()), 1, &out, 1, false);
        EXPECT_EQ(out.StdDev, 0.0f) << v;
        EXPECT_FLOAT_EQ(out.Rms, std::fabs(static_cast<float>(v)));
    }
}

TEST(ChannelLayout, DeinterleaveAndInterleaveTouchOnlyTheirSlots)
{
    const std::int16_t block[] = {1, 100, 2, 200, 3, 300};
    std::int16_t channel[3] = {};
    DeinterleaveChannel(block + 1, 3, 2, channel);
    EXPECT_EQ(channel[0], 100);
    EXPECT_EQ(channel[2], 300);

    const float spectrum[] = {1.0f, 2.0f, 3.0f};
    std::vector<float> interleaved(9, -1.0f);
    InterleaveChannel(spectrum, 3, 3, interleaved.data() + 2);
    EXPECT_EQ(interleaved, (std::vector<float>{-1, -1, 1, -1, -1, 2, -1, -1, 3}));

    InterleaveChannel(spectrum, 0, 3, interleaved.data());
    DeinterleaveChannel(block, -1, 2, channel);
    EXPECT_EQ(interleaved[0], -1.0f);
    EXPECT_EQ(channel[0], 100);
}

TEST(FloatAveraging, ConvergesToSteadyInputOverFrames)
{
    const int frames = 10;
    std::vector<float> average(4, 0.0f);
    const std::vector<float> block{1.0f, 2.0f, 4.0f, 8.0f};
    AverageFloatArray(average.data(), block.data(), 4, frames);
    EXPECT_FLOAT_EQ(average[3], 0.8f);  // a restart shows 1/N of the first block
    for (int i = 1; i < 10 * frames; ++i)
        AverageFloatArray(average.data(), block.data(), 4, frames);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(average[i], block[i], block[i] * 1e-4);
}

TEST(FloatAveraging, OneFrameReplacesAndBadArgumentsDoNothing)
{
    std::vector<float> average{5.0f, 5.0f};
    const std::vector<float> block{1.0f, 2.0f};
    AverageFloatArray(average.data(), block.data(), 2, 1);
    EXPECT_EQ(average, block);
    AverageFloatArray(average.data(), nullptr, 2, 3);
    AverageFloatArray(average.data(), block.data(), 0, 3);
    EXPECT_EQ(average, block);
    AverageFloatArray(average.data(), std::vector<float>{3.0f, 4.0f}.data(), 2, 0);
    EXPECT_EQ(average, (std::vector<float>{3.0f, 4.0f}));
}

}  // namespace
