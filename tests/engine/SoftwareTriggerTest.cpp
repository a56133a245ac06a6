/*
 * Tests FindSyncFrame in two ways. Sine inputs are compared with a reference crossing search, and
 * hand-built blocks cover a spike, an unreachable level, prehistory, interleaved columns and
 * out-of-range bounds. Search builds a one-column SyncSearch over a vector, with scanFrames set to
 * half the sample count, and each test then changes the fields it needs. Results are frame indices
 * counted from the start of the shown part, or -1 when no crossing is confirmed.
 */
#include "engine/SoftwareTrigger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One column of a sine of the given amplitude, period and starting phase (radians).
std::vector<short> Sine(int frames, double amplitude, double period, double phase)
{
    std::vector<short> samples(frames);
    // Sample i is the rounded value of amplitude·sin(2πi/period + phase); for example, amplitude
    // 1000, period 100 and phase 0 give 1000 at i = 25.
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<short>(std::lround(amplitude * std::sin(2 * M_PI * i / period + phase)));
    return samples;
}

// The first frame i >= start + 1 whose sample crosses level from the previous one.
int FirstCrossing(const std::vector<short>& s, int start, int level, bool rising)
{
    // Starting at start + 1 keeps s[i - 1] inside the vector. A rising crossing means the previous
    // sample is below the level and the current one is at or above it.
    for (size_t i = start + 1; i < s.size(); ++i) {
        if (rising ? (s[i - 1] < level && s[i] >= level) : (s[i - 1] > level && s[i] <= level))
            return static_cast<int>(i);
    }
    return -1;
}

// For a one-column vector, scanFrames equals half the frames; tests with several columns set it
// themselves.
SyncSearch Search(const std::vector<short>& samples, int level, bool rising)
{
    SyncSearch s;
    s.samples = samples.data();
    s.sampleCount = samples.size();
    s.columns = 1;
    s.level = level;
    s.rising = rising;
    s.scanFrames = static_cast<int>(samples.size()) / 2;
    return s;
}

struct EdgeCase {
    const char* name;
    double phase;
    bool rising;
    int level;
};

class FindSyncFrameEdges : public testing::TestWithParam<EdgeCase> { };

TEST_P(FindSyncFrameEdges, FindsFirstCrossingOfSine)
{
    const EdgeCase c = GetParam();
    // 2048 frames give 20 full periods. With phase 3.5 the sine starts negative (sample 44 is -19,
    // sample 45 is 44), so the reference finds a rising zero crossing at 45.
    const auto samples = Sine(2048, 1000, 100, c.phase);
    const int expected = FirstCrossing(samples, 0, c.level, c.rising);
    // The reference returns at least 1 or -1, so this only rules out a sine that has no crossing.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(FindSyncFrame(Search(samples, c.level, c.rising)), expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, FindSyncFrameEdges,
                         testing::Values(EdgeCase{"RisingFromPositiveStart", 0.5, true, 0},
                                         EdgeCase{"RisingFromNegativeStart", 3.5, true, 0},
                                         EdgeCase{"FallingAtLevelZero", 0.5, false, 0},
                                         EdgeCase{"RisingAtHighLevel", 0.1, true, 800},
                                         EdgeCase{"FallingAtNegativeLevel", 2.0, false, -500}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST(FindSyncFrame, SkipsSpikeThatAverageDoesNotConfirm)
{
    std::vector<short> samples(400, -100);
    // Frame 10 crosses the level but is not confirmed, because the samples after it fall back
    // below; the search must go on to the lasting edge at 50.
    samples[10] = 100;  // one sample above the level, the following ones below
    for (size_t i = 50; i < samples.size(); ++i)
        samples[i] = 100;
    EXPECT_EQ(FindSyncFrame(Search(samples, 0, true)), 50);
}

TEST(FindSyncFrame, ReportsNothingWhenLevelIsAboveEverySample)
{
    const auto samples = Sine(2048, 1000, 100, 0.0);
    // The level of 2000 lies above the amplitude of 1000, so no sample can reach it.
    EXPECT_EQ(FindSyncFrame(Search(samples, 2000, true)), -1);
}

TEST(FindSyncFrame, StartsAfterPrehistoryAndCountsFromBlockStart)
{
    std::vector<short> samples(1000, -50);
    for (size_t i = 130; i < samples.size(); ++i)
        samples[i] = 50;
    // Without prehistory the edge at frame 130 is found at 130; with 100 frames of
    // prehistory the shown part starts 100 frames earlier.
    SyncSearch s = Search(samples, 0, true);
    EXPECT_EQ(FindSyncFrame(s), 130);
    s.prehistory = 100;
    // The crossing stays at block frame 130, but the answer is counted from the shown start, 100
    // frames in: 130 − 100 = 30.
    EXPECT_EQ(FindSyncFrame(s), 30);
}

TEST(FindSyncFrame, EdgeAtFirstPrehistoryFrameComparesWithTheFrameBefore)
{
    std::vector<short> samples(1000, 50);
    // Frame 99 is the last frame of the prehistory and frame 100 the first shown frame. The rise
    // between them is reported as 0, which means the search compared against a frame before the
    // shown start.
    samples[99] = -50;
    SyncSearch s = Search(samples, 0, true);
    s.prehistory = 100;
    EXPECT_EQ(FindSyncFrame(s), 0);
}

TEST(FindSyncFrame, ScansOnlyItsColumnOfInterleavedBlock)
{
    // Column 2 of 4 rises at frame 70; the other columns rise at frame 20.
    const int columns = 4;
    // Sample index is frame × columns + column. Here columns 0, 1 and 3 rise at frame 20, and
    // column 2 rises at 70.
    std::vector<short> samples(columns * 500, -10);
    for (int f = 0; f < 500; ++f) {
        for (int c = 0; c < columns; ++c)
            samples[f * columns + c] = (c == 2 ? f >= 70 : f >= 20) ? 10 : -10;
    }
    SyncSearch s = Search(samples, 0, true);
    s.columns = columns;
    s.column = 2;
    // Half of the 500 frames; the edge at 70 is inside this scan.
    s.scanFrames = 250;
    EXPECT_EQ(FindSyncFrame(s), 70);
}

struct BoundsCase {
    const char* name;
    int columns;
    int column;
    int prehistory;
    int smoothing;
    int scanFrames;
};

class FindSyncFrameBounds : public testing::TestWithParam<BoundsCase> { };

// A short block with an edge near its end: whatever the bounds ask, the search reads only
// the samples it was given (the sanitizer build checks it) and finds nothing it cannot confirm.
TEST_P(FindSyncFrameBounds, NeverReadsOutsideTheBlock)
{
    const BoundsCase c = GetParam();
    // Forty frames per column, with at least one column even when the case asks for none, so the
    // vector is never empty.
    std::vector<short> samples(static_cast<size_t>(40 * (c.columns > 0 ? c.columns : 1)), -10);
    // The only rise is the very last sample, with nothing after it to confirm it, so every case
    // must report -1.
    samples[samples.size() - 1] = 10;
    SyncSearch s = Search(samples, 0, true);
    s.columns = c.columns;
    s.column = c.column;
    s.prehistory = c.prehistory;
    s.smoothing = c.smoothing;
    s.scanFrames = c.scanFrames;
    EXPECT_EQ(FindSyncFrame(s), -1);
}

// Each case pushes one field out of range: a column outside 0..columns−1, no columns, or a scan,
// prehistory or smoothing larger than the 40-frame block, plus zero smoothing.
INSTANTIATE_TEST_SUITE_P(Bounds, FindSyncFrameBounds,
                         testing::Values(BoundsCase{"ColumnEqualToColumnCount", 2, 2, 0, 8, 1000},
                                         BoundsCase{"NegativeColumn", 2, -1, 0, 8, 1000},
                                         BoundsCase{"NoColumns", 0, 0, 0, 8, 1000},
                                         BoundsCase{"ScanLongerThanBlock", 1, 0, 0, 8, 100000},
                                         BoundsCase{"PrehistoryBeyondBlock", 1, 0, 500, 8, 1000},
                                         BoundsCase{"SmoothingBeyondLimit", 1, 0, 0, 1000, 1000},
                                         BoundsCase{"ZeroSmoothing", 1, 0, 0, 0, 1000}),
                         [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

}  // namespace
