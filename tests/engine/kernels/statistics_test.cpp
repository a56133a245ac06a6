/*
 * Tests the channel statistics kernels: min, max, mean, population standard deviation and RMS of
 * one channel of an interleaved int16 block, written into a SampleStats record. Each call either
 * overwrites that record or blends into it over a number of frames. Small cases have hand-worked
 * answers. Large interleaved and long single-channel runs are compared for exact float equality
 * with PlainStats, a sample-by-sample double reference. The same file checks the copy-out,
 * deinterleave, interleave, split and merge helpers and the float running average, including that
 * empty or invalid arguments write nothing.
 */
#include "engine/kernels/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One parameterised block with its expected record. As the cases show, braces fill SampleStats as
// Min, Max, Mean, StdDev, Rms; {1, 4, 2.5f, ...} sets Min 1, Max 4 and Mean 2.5. The name becomes
// the test's suffix.
struct StatsCase {
    const char* name;
    std::vector<std::int16_t> samples;
    SampleStats expected;
};

class ChannelStatsCases : public testing::TestWithParam<StatsCase> { };

TEST_P(ChannelStatsCases, MeasuresPopulationStatistics)
{
    const StatsCase& c = GetParam();
    SampleStats out{};
    // The arguments are samples, count, stride, record, frames and blend. Stride 1 reads every
    // sample; frames 1 with blend false overwrites the record outright.
    CalcChannelStats(c.samples.data(), static_cast<int>(c.samples.size()), 1, &out, 1, false);
    EXPECT_EQ(out.Min, c.expected.Min);
    EXPECT_EQ(out.Max, c.expected.Max);
    // The float fields are compared within four units in the last place; Min and Max above are
    // exact.
    EXPECT_FLOAT_EQ(out.Mean, c.expected.Mean);
    EXPECT_FLOAT_EQ(out.StdDev, c.expected.StdDev);
    EXPECT_FLOAT_EQ(out.Rms, c.expected.Rms);
}

// ConstantNegative shows that RMS is a magnitude (12345) while Mean keeps the sign. In
// AlternatingFullScale, deviation and RMS both equal the amplitude. In ExtremesAtEnds the mean is
// (-32768 + 5 + 32767) / 3 = 4/3, and the deviation is sqrt(mean square - 16/9), with the extremes
// sitting in the first and last sample.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ChannelStatsCases,
    testing::Values(
        StatsCase{"ConstantPositive", {300, 300, 300, 300}, {300, 300, 300.0f, 0.0f, 300.0f}},
        StatsCase{
            "ConstantNegative", std::vector<std::int16_t>(1001, -12345), {-12345, -12345, -12345.0f, 0.0f, 12345.0f}},
        StatsCase{"AlternatingFullScale", {32767, -32767, 32767, -32767}, {-32767, 32767, 0.0f, 32767.0f, 32767.0f}},
        // Population deviation: sqrt(((1-2.5)^2+(2-2.5)^2+(3-2.5)^2+(4-2.5)^2)/4).
        StatsCase{"DividesByCountNotCountMinusOne",
                  {1, 2, 3, 4},
                  {1, 4, 2.5f, static_cast<float>(std::sqrt(1.25)), static_cast<float>(std::sqrt(7.5))}},
        StatsCase{"ExtremesAtEnds",
                  {-32768, 5, 32767},
                  {-32768, 32767, 4.0f / 3.0f,
                   static_cast<float>(std::sqrt((32768.0 * 32768.0 + 25.0 + 32767.0 * 32767.0) / 3.0 - 16.0 / 9.0)),
                   static_cast<float>(std::sqrt((32768.0 * 32768.0 + 25.0 + 32767.0 * 32767.0) / 3.0))}},
        StatsCase{"SingleSample", {-7}, {-7, -7, -7.0f, 0.0f, 7.0f}}),
    [](const auto& info) { return info.param.name; });

// The pointer offset picks channel 1, and stride 3 steps one whole frame per sample.
TEST(ChannelStats, ReadsOneChannelOfInterleavedBlock)
{
    // Three channels; channel 1 holds 10, 20, 30, the others hold noise that must not count.
    const std::int16_t block[] = {999, 10, -999, 999, 20, -999, 999, 30, -999};
    SampleStats out{};
    std::int16_t copy[3] = {};
    // The copy variant takes an output buffer before the record, and fills it with the channel's
    // samples packed one after another.
    CalcChannelStatsCopy(block + 1, 3, 3, copy, &out, 1, false);
    EXPECT_EQ(out.Min, 10);
    EXPECT_EQ(out.Max, 30);
    EXPECT_FLOAT_EQ(out.Mean, 20.0f);
    EXPECT_EQ(copy[0], 10);
    EXPECT_EQ(copy[1], 20);
    EXPECT_EQ(copy[2], 30);
}

// The previous record is what the kernel blends into, and frames sets the weight of the new block.
struct BlendCase {
    const char* name;
    SampleStats previous;
    std::vector<std::int16_t> samples;
    int frames;
    SampleStats expected;
};

class BlendCases : public testing::TestWithParam<BlendCase> { };

TEST_P(BlendCases, BlendsWithPreviousRecord)
{
    const BlendCase& c = GetParam();
    // The record starts as the previous one because blending reads it before writing.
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
        BlendCase{"OneFrameGivesCurrent", {-50, 50, 7.0f, 3.0f, 9.0f}, {100, 100}, 1, {100, 100, 100.0f, 0.0f, 100.0f}},
        BlendCase{"FourFramesQuarterWeight", {0, 0, 0.0f, 0.0f, 0.0f}, {100, 100}, 4, {25, 25, 25.0f, 0.0f, 25.0f}},
        // -10*0.5 + -13*0.5 = -11.5, truncated toward zero.
        BlendCase{"ExtremesTruncateTowardZero", {-10, 10, 0.0f, 0.0f, 0.0f}, {-13, 13}, 2, {-11, 11, 0.0f, 6.5f, 6.5f}},
        BlendCase{"FramesBelowOneCountAsOne", {1, 1, 1.0f, 1.0f, 1.0f}, {4, 4}, 0, {4, 4, 4.0f, 0.0f, 4.0f}}),
    [](const auto& info) { return info.param.name; });

TEST(ChannelStats, EmptyOrInvalidChannelLeavesRecordUntouched)
{
    const std::int16_t block[] = {1, 2, 3};
    const SampleStats before{-1, 1, 0.5f, 0.25f, 0.75f};
    std::int16_t copy[3] = {42, 42, 42};
    // A count of zero or below must leave both the record and the copy buffer as they were. The
    // copy variant is even called with blend true.
    for (int count : {0, -5}) {
        SampleStats out = before;
        CalcChannelStats(block, count, 1, &out, 1, false);
        CalcChannelStatsCopy(block, count, 1, copy, &out, 1, true);
        EXPECT_EQ(out.Max, before.Max);
        EXPECT_FLOAT_EQ(out.Mean, before.Mean);
    }
    SampleStats out = before;
    // Stride 0 and null samples are refused as well.
    CalcChannelStats(block, 3, 0, &out, 1, false);
    CalcChannelStats(nullptr, 3, 1, &out, 1, false);
    EXPECT_FLOAT_EQ(out.Rms, before.Rms);
    // The copy buffer still holds 42, so no refused call wrote into it.
    EXPECT_EQ(copy[0], 42);
    CalcChannelStats(block, 3, 1, nullptr, 1, false);  // no record: nothing to do, no crash
}

TEST(ChannelStats, ConstantSignalNeverGivesNaNDeviation)
{
    // Large constant values make mean square - mean^2 round to a tiny negative number.
    for (std::int16_t v : {std::int16_t{-32768}, std::int16_t{32767}, std::int16_t{12345}}) {
        // The block has 2^18 samples of one large value. That many identical squares make the
        // rounding in mean square minus squared mean show.
        std::vector<std::int16_t> block(262144, v);
        SampleStats out{};
        CalcChannelStats(block.data(), static_cast<int>(block.size()), 1, &out, 1, false);
        // The check is for exactly zero, not just near zero. A square root of a negative variance
        // would give NaN, which fails every comparison.
        EXPECT_EQ(out.StdDev, 0.0f) << v;
        EXPECT_FLOAT_EQ(out.Rms, std::fabs(static_cast<float>(v)));
    }
}

TEST(ChannelLayout, DeinterleaveAndInterleaveTouchOnlyTheirSlots)
{
    const std::int16_t block[] = {1, 100, 2, 200, 3, 300};
    std::int16_t channel[3] = {};
    // Starting at block + 1 with stride 2 reads the second column: 100, 200, 300.
    DeinterleaveChannel(block + 1, 3, 2, channel);
    EXPECT_EQ(channel[0], 100);
    EXPECT_EQ(channel[2], 300);

    const float spectrum[] = {1.0f, 2.0f, 3.0f};
    std::vector<float> interleaved(9, -1.0f);
    // Writing at stride 3 from offset 2 fills slots 2, 5 and 8, and every other slot keeps -1.
    InterleaveChannel(spectrum, 3, 3, interleaved.data() + 2);
    EXPECT_EQ(interleaved, (std::vector<float>{-1, -1, 1, -1, -1, 2, -1, -1, 3}));

    // A count of 0, and a count of -1 below, write nothing, so the earlier values survive.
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
    // Starting from zeros with 10 frames, each call moves the average a tenth of the way to the
    // block. The first call gives 8 * 0.1 = 0.8.
    AverageFloatArray(average.data(), block.data(), 4, frames);
    EXPECT_FLOAT_EQ(average[3], 0.8f);  // a restart shows 1/N of the first block
    // After 100 calls the remaining error is 0.9^100, about 2.7e-5 of the input, which is inside
    // the 1e-4 relative bound below.
    for (int i = 1; i < 10 * frames; ++i)
        AverageFloatArray(average.data(), block.data(), 4, frames);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(average[i], block[i], block[i] * 1e-4);
}

TEST(FloatAveraging, OneFrameReplacesAndBadArgumentsDoNothing)
{
    std::vector<float> average{5.0f, 5.0f};
    const std::vector<float> block{1.0f, 2.0f};
    // One frame gives full weight to the block, so the average becomes an exact copy.
    AverageFloatArray(average.data(), block.data(), 2, 1);
    EXPECT_EQ(average, block);
    // A null block or a zero count leaves the average untouched.
    AverageFloatArray(average.data(), nullptr, 2, 3);
    AverageFloatArray(average.data(), block.data(), 0, 3);
    EXPECT_EQ(average, block);
    // Zero frames is weighted as if it were one, so the block replaces the average. The temporary
    // vector lives until the end of the statement, so its data stays valid during the call.
    AverageFloatArray(average.data(), std::vector<float>{3.0f, 4.0f}.data(), 2, 0);
    EXPECT_EQ(average, (std::vector<float>{3.0f, 4.0f}));
}

// The statistics of one channel as a running double sum gives them, one sample at a time.
SampleStats PlainStats(const std::vector<std::int16_t>& block, int column, int stride)
{
    // Integer division counts only whole frames, so a trailing partial frame is ignored.
    const std::size_t frames = block.size() / static_cast<std::size_t>(stride);
    double sum = 0.0;
    double squares = 0.0;
    // Low and high are seeded from the column's first sample rather than a sentinel, so at least
    // one frame is needed.
    std::int16_t low = block[static_cast<std::size_t>(column)];
    std::int16_t high = low;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::int16_t x = block[i * static_cast<std::size_t>(stride) + static_cast<std::size_t>(column)];
        sum += x;
        // The product is taken in double, so -32768 squared (2^30) is exact.
        squares += static_cast<double>(x) * x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    const double mean = sum / static_cast<double>(frames);
    const double meanSquare = squares / static_cast<double>(frames);
    // A variance of zero or below gives a deviation of exactly 0, the same rule the kernel keeps
    // for constant signals.
    const double variance = meanSquare - mean * mean;
    return {low, high, static_cast<float>(mean), static_cast<float>(variance > 0.0 ? std::sqrt(variance) : 0.0),
            static_cast<float>(std::sqrt(meanSquare))};
}

// Stride is the number of columns, and frames is the number of samples in each column.
struct InterleavedCase {
    int stride;
    int frames;
};

class InterleavedBlocks : public testing::TestWithParam<InterleavedCase> { };

// Full-scale values (-32768 pairs give the largest squares) and more frames than the packed
// pass adds up in 32 bits before it empties its sums.
TEST_P(InterleavedBlocks, AllColumnsInOnePassMatchTheSampleBySampleStatistics)
{
    const InterleavedCase c = GetParam();
    std::vector<std::int16_t> block(static_cast<std::size_t>(c.stride) * static_cast<std::size_t>(c.frames));
    // The seed depends on the stride, so each stride gets its own noise, and the same noise on
    // every run.
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(c.stride);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // This is a linear congruential step; its upper 16 bits become a noise sample.
        state = state * 1664525u + 1013904223u;
        const int column = static_cast<int>(i % static_cast<std::size_t>(c.stride));
        // Columns 0 and 1 hold constant full-scale values, giving the largest squares and a
        // deviation that must come out exactly 0.
        block[i] = column == 0 ? std::int16_t{-32768}
            : column == 1      ? std::int16_t{32767}
                               : static_cast<std::int16_t>(state >> 16);
    }
    // There is one default-made moments entry per column. AddInterleavedMoments adds every column
    // in one pass, and StoreMoments turns each entry into a record.
    std::vector<ChannelMoments> moments(static_cast<std::size_t>(c.stride));
    AddInterleavedMoments(block.data(), c.frames, c.stride, moments.data());
    for (int column = 0; column < c.stride; ++column) {
        SampleStats actual{};
        // Frames 1 and blend false make the record hold this block alone.
        StoreMoments(moments[static_cast<std::size_t>(column)], &actual, 1, false);
        const SampleStats expected = PlainStats(block, column, c.stride);
        EXPECT_EQ(actual.Min, expected.Min) << column;
        EXPECT_EQ(actual.Max, expected.Max) << column;
        // Exact float equality means the kernel's sums must round to the same float as the double
        // reference does.
        EXPECT_EQ(actual.Mean, expected.Mean) << column;
        EXPECT_EQ(actual.StdDev, expected.StdDev) << column;
        EXPECT_EQ(actual.Rms, expected.Rms) << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Strides, InterleavedBlocks,
                         testing::Values(InterleavedCase{1, 300001}, InterleavedCase{2, 70001},
                                         InterleavedCase{3, 1001}, InterleavedCase{4, 9999}, InterleavedCase{5, 77},
                                         InterleavedCase{8, 65537}, InterleavedCase{16, 40000}, InterleavedCase{32, 17},
                                         InterleavedCase{32, 3000}),
                         [](const auto& info) {
                             // Each instance is named stride x frames, for example 3x1001.
                             return std::to_string(info.param.stride) + "x" + std::to_string(info.param.frames);
                         });

TEST_P(InterleavedBlocks, SplitAndMergedColumnsMatchTheOneChannelForms)
{
    const InterleavedCase c = GetParam();
    const std::size_t frames = static_cast<std::size_t>(c.frames);
    std::vector<std::int16_t> block(static_cast<std::size_t>(c.stride) * frames);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::int16_t>(i * 7919);
    std::vector<std::vector<std::int16_t>> split(static_cast<std::size_t>(c.stride), std::vector<std::int16_t>(frames));
    std::vector<std::int16_t*> targets;
    for (int column = 0; column < c.stride; ++column)
        targets.push_back(column == 1 ? nullptr : split[static_cast<std::size_t>(column)].data());
    SplitColumns(block.data(), c.frames, c.stride, targets.data());
    std::vector<float> merged(block.size(), -1.0f);
    std::vector<float> expectedMerge(block.size(), -1.0f);
    std::vector<std::vector<float>> rows;
    std::vector<const float*> sources;
    for (int column = 0; column < c.stride; ++column) {
        std::vector<std::int16_t> expected(frames);
        // DeinterleaveChannel is the one-channel reference that each split column is compared
        // with.
        DeinterleaveChannel(block.data() + column, c.frames, c.stride, expected.data());
        if (column != 1) {
            EXPECT_EQ(split[static_cast<std::size_t>(column)], expected) << column;
        }
        rows.emplace_back(expected.begin(), expected.end());
    }
    for (int column = 0; column < c.stride; ++column) {
        // Column 1 also has no merge source, so its slots must keep -1 in both merged and
        // expectedMerge.
        sources.push_back(column == 1 ? nullptr : rows[static_cast<std::size_t>(column)].data());
        if (column != 1)
            InterleaveChannel(rows[static_cast<std::size_t>(column)].data(), c.frames, c.stride,
                              expectedMerge.data() + column);
    }
    MergeColumns(sources.data(), c.frames, c.stride, merged.data());
    // The merge must match one InterleaveChannel call per present column, and write nothing else.
    EXPECT_EQ(merged, expectedMerge);
}

// One channel's run, full-scale values included, across the parts its sums are taken in.
TEST(ChannelStats, OneRunMatchesTheSampleBySampleStatistics)
{
    // The counts sit on either side of 32768, and reach 300001, so the sums are taken over several
    // parts.
    for (int count : {1, 17, 32768, 32769, 300001}) {
        std::vector<std::int16_t> run(static_cast<std::size_t>(count));
        std::uint32_t state = 777u;
        for (std::size_t i = 0; i < run.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            // Every fifth sample is -32768, so the largest squares land throughout the run.
            run[i] = i % 5 == 0 ? std::int16_t{-32768} : static_cast<std::int16_t>(state >> 16);
        }
        SampleStats actual{};
        CalcChannelStats(run.data(), count, 1, &actual, 1, false);
        const SampleStats expected = PlainStats(run, 0, 1);
        EXPECT_EQ(actual.Min, expected.Min) << count;
        EXPECT_EQ(actual.Max, expected.Max) << count;
        EXPECT_EQ(actual.Mean, expected.Mean) << count;
        EXPECT_EQ(actual.StdDev, expected.StdDev) << count;
        EXPECT_EQ(actual.Rms, expected.Rms) << count;
    }
}

class EightColumnBlocks : public testing::TestWithParam<int> { };

// A block of 8 columns as the program splits it and merges the spectra back, every column
// present: whole groups of frames go through the widest registers the processor has, the rest
// through narrower ones and one by one.
TEST_P(EightColumnBlocks, SplitIntoEveryColumnsRunAndMergedBack)
{
    const int frames = GetParam();
    std::vector<std::int16_t> block(8 * static_cast<std::size_t>(frames));
    // The samples wrap into int16, and every column is present.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::int16_t>(i * 7919 + 13);
    std::vector<std::vector<std::int16_t>> split(8, std::vector<std::int16_t>(static_cast<std::size_t>(frames)));
    std::vector<std::int16_t*> targets;
    for (auto& run : split)
        targets.push_back(run.data());
    SplitColumns(block.data(), frames, 8, targets.data());
    std::vector<std::vector<float>> rows;
    std::vector<const float*> sources;
    for (int column = 0; column < 8; ++column) {
        std::vector<std::int16_t> expected(static_cast<std::size_t>(frames));
        DeinterleaveChannel(block.data() + column, frames, 8, expected.data());
        EXPECT_EQ(split[static_cast<std::size_t>(column)], expected) << "column " << column;
        rows.emplace_back(expected.begin(), expected.end());
        sources.push_back(rows.back().data());
    }
    std::vector<float> merged(block.size(), -1.0f);
    MergeColumns(sources.data(), frames, 8, merged.data());
    // Splitting and then merging the float rows must give back the block exactly, converted to
    // float.
    EXPECT_EQ(merged, std::vector<float>(block.begin(), block.end()));
}

// The frame counts are below, at and between multiples of 8 and 16, plus 65536 and 65561, so every
// one of the paths gets a block.
INSTANTIATE_TEST_SUITE_P(Frames, EightColumnBlocks, testing::Values(1, 7, 8, 15, 16, 25, 65536, 65561));

}  // namespace
