// Block processing, the software trigger and the marker readouts over the records alone: no
// window and no QApplication, the spectrum object a fake that notes what it was asked.
#include "engine/Markers.h"
#include "engine/Processing.h"
#include "engine/Trigger.h"
#include "quorvi/IFasorix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A spectrum object whose every amplitude is 1 (0 as a logarithm): enough to see which
// window, which length and which amplitude scale processing asked for.
class FakeSpectrum : public IFasorix {
public:
    // Both counts are fixed: each fake lives in its test's stack frame, not on its reference
    // count.
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    // Rounds the length up to a power of two, as 64 stays 64 and 100 becomes 128, and notes the
    // window type asked for.
    bool Setup(int size, int windowType, bool) override
    {
        n = 1;
        while (n < size)
            n *= 2;
        window = windowType;
        return true;
    }
    int LoadFloat(const float*, int) override { return n; }
    int LoadInt32(const std::int32_t*, int) override { return n; }
    int LoadInt16(const std::int16_t*, int count) override
    {
        // Notes how many 16-bit samples were loaded.
        loaded = count;
        return n;
    }
    float* GetData() override { return nullptr; }
    int GetSize() override { return n; }
    void Transform(bool) override { ++transforms; }
    void GetMagnitudePhase(float*) override { }
    float GetAmplitude(float* out) override { return Fill(out, 1.0f, false); }
    float GetPower(float* out) override { return Fill(out, 1.0f, false); }
    float GetLogAmplitude(float* out) override { return Fill(out, 0.0f, true); }

    int n = 0;
    int window = -1;
    int loaded = 0;
    int transforms = 0;
    bool logarithmic = false;

private:
    // Fills n / 2 bins, half the transform length: 64 samples give 32, which matches View.Points
    // in the spectrum test. It also notes whether the logarithmic readout was used.
    float Fill(float* out, float value, bool log)
    {
        logarithmic = log;
        std::fill(out, out + n / 2, value);
        return value;
    }
};

// A block of two channels, 64 frames: channel 0 steps from -100 to 100 at frame 20, channel 1
// holds 50.
class BlockRecords : public testing::Test {
protected:
    void SetUp() override
    {
        // Samples are interleaved frame by frame: channel 0's value, then channel 1's. That gives
        // 128 shorts in all.
        std::vector<short> block;
        for (int frame = 0; frame < 64; ++frame) {
            block.push_back(static_cast<short>(frame < 20 ? -100 : 100));
            block.push_back(50);
        }
        ASSERT_TRUE(state.Samples.Assign(block.data(), static_cast<int>(block.size())));
        state.ChannelCount = 2;
        state.PendingBlock = 64;
        state.AppliedBlockSize = 64;
        state.DataValid = 1;
        state.ReverseChannels = 0;
        state.AdcBits = 16;
        state.CalcParams = 1;
    }

    MainWindowState state;
};

TEST_F(BlockRecords, NoValidBlockIsNotProcessed)
{
    // Either a block not marked valid or no pending frames is expected to be refused, leaving
    // View.Data null.
    state.DataValid = 0;
    EXPECT_FALSE(ProcessBlock(state, {}));
    state.DataValid = 1;
    state.PendingBlock = 0;
    EXPECT_FALSE(ProcessBlock(state, {}));
    EXPECT_EQ(state.View.Data, nullptr);
}

TEST_F(BlockRecords, TracesMeasureOnlyTheInfoChannelsTicked)
{
    // Only bit 1 is ticked. Channel 1 gets its mean of 50, while channel 0's Max stays 0 even
    // though its samples reach 100. 64 frames × 2 channels gives the 128 shown samples.
    state.InfoChannels = 1u << 1;
    ASSERT_TRUE(ProcessBlock(state, {}));
    EXPECT_EQ(state.View.Mode, 0);
    EXPECT_EQ(state.View.Channels, 2);
    EXPECT_EQ(state.View.Data, state.Samples.GetShorts());
    EXPECT_EQ(state.DisplaySampleCount, 128);
    EXPECT_EQ(state.Stats[0].Sample.Max, 0);
    EXPECT_FLOAT_EQ(state.Stats[1].Sample.Mean, 50.0f);
}

TEST_F(BlockRecords, SoftwareTriggerFindsTheEdgeOfItsChannel)
{
    // Channel 0 steps at frame 20, which is short 20 × 2 = 40 in the interleaved block. Channel 1
    // holds 50 and has no edge, so its offset is 0.
    FindSyncPoint(state, 0, 0, 0);
    EXPECT_EQ(state.SyncOffset[0], 20 * 2);
    FindSyncPoint(state, 1, 0, 0);
    EXPECT_EQ(state.SyncOffset[1], 0);
    state.SyncOn = state.SoftSync = 1;
    // The found offset is expected to be used only with both SyncOn and SoftSync set. Otherwise
    // the offset is 0.
    EXPECT_EQ(ActiveSyncOffset(state, 0), 40);
    state.SoftSync = 0;
    EXPECT_EQ(ActiveSyncOffset(state, 0), 0);
}

// A spectrum case: the record's window function, amplitude mode and Y scale, then the window type,
// log choice and Y-axis bottom expected from them.
struct SpectrumCase {
    const char* name;
    int windowFunction;
    int amplitudeMode;
    int yScale;
    int expectedWindowType;
    bool logarithmic;
    float y0;  // bottom of the Y axis
};

class SpectrumOfRecords : public BlockRecords, public testing::WithParamInterface<SpectrumCase> { };

TEST_P(SpectrumOfRecords, FollowsTheWindowAndScaleOfTheRecord)
{
    const SpectrumCase& c = GetParam();
    FakeSpectrum spectrum;
    state.SpectrumObject = &spectrum;
    state.SpectrumMode = 1;
    state.ViewChannel = 1;
    state.WindowFunction = c.windowFunction;
    state.AmplitudeMode = c.amplitudeMode;
    state.YScale = c.yScale;
    state.DbFloor = -90;
    state.InputRange = 5.0f;
    // 64 frames give a 64-point transform and 32 bins. In dB (amplitude mode 1), the bottom is
    // DbFloor, -90, whatever the Y scale. Linear amplitudes go down to -32768 in 16-bit codes, or
    // to -InputRange, -5, in volts.
    ASSERT_TRUE(ProcessBlock(state, {}));
    EXPECT_EQ(spectrum.window, c.expectedWindowType);
    EXPECT_EQ(spectrum.logarithmic, c.logarithmic);
    EXPECT_EQ(spectrum.transforms, 1);
    EXPECT_EQ(state.View.Mode, 1);
    EXPECT_EQ(state.View.Points, 32);
    EXPECT_FLOAT_EQ(state.View.Y0, c.y0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpectrumOfRecords,
                         testing::Values(SpectrumCase{"NoWindowInDb", 0, 1, 1, 0, true, -90.0f},
                                         SpectrumCase{"SevenTermWindowInDb", 2, 1, 0, 7, true, -90.0f},
                                         SpectrumCase{"WindowBeyondTheListIsTheLast", 9, 1, 1, 7, true, -90.0f},
                                         SpectrumCase{"AmplitudesInCodes", 1, 0, 0, 6, false, -32768.0f},
                                         SpectrumCase{"AmplitudesInVolts", 1, 0, 1, 6, false, -5.0f}),
                         [](const testing::TestParamInfo<SpectrumCase>& info) { return info.param.name; });

TEST_F(BlockRecords, TimeMarkerReadsTheBlockInTheScaleOfTheRecord)
{
    ASSERT_TRUE(ProcessBlock(state, {}));
    state.View.PointsDrawn = 64;
    // Frame 30 lies after channel 0's step at frame 20, so the marker reads 100. It is shown in
    // codes (YScale 0) with four decimals.
    state.Markers[0].Position = 30;
    state.Markers[0].Channel = 0;
    state.YScale = 0;
    const MarkersInfoColumn column =
        MarkersInfoOf(TimeMarkersReadout(state, state.Samples.GetShorts(), nullptr, false));
    EXPECT_EQ(column[RowY1], "100.0000");
    EXPECT_EQ(column[RowY2], "N/A");
    EXPECT_EQ(EmptyMarkersInfo()[RowX1], "N/A");
}

// A state with its own spectrum object showing the spectra of all its channels, each channel
// holding values of its own: level × (channel + 1) plus a ramp.
struct SpectrumState {
    // Each sample is level × (channel + 1) plus frame % 7. For example, first(4, 4096, 1000) puts
    // 4003 in channel 3 at frame 10. second's channel 0 runs from -3000 to -2994.
    SpectrumState(int channels, int frames, int level)
    {
        std::vector<short> block;
        for (int frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < channels; ++channel)
                block.push_back(static_cast<short>(level * (channel + 1) + frame % 7));
        EXPECT_TRUE(state->Samples.Assign(block.data(), static_cast<int>(block.size())));
        state->ChannelCount = channels;
        state->PendingBlock = frames;
        state->AppliedBlockSize = frames;
        state->DataValid = 1;
        state->AdcBits = 16;
        state->CalcParams = 1;
        state->SpectrumMode = 1;
        state->ViewChannel = 0;
        state->SpectrumObject = &spectrum;
    }

    FakeSpectrum spectrum;
    std::unique_ptr<MainWindowState> state = std::make_unique<MainWindowState>();
};

bool SameStatistics(const MainWindowState& state, const std::vector<SampleStats>& expected)
{
    // Compares exactly with !=: the same block through the same code is expected to give
    // bit-identical minimum, maximum and mean.
    for (std::size_t c = 0; c < expected.size(); ++c) {
        const SampleStats& s = state.Stats[c].Sample;
        if (s.Min != expected[c].Min || s.Max != expected[c].Max || s.Mean != expected[c].Mean)
            return false;
    }
    return true;
}

TEST(TwoStates, ProcessTheirBlocksAtTheSameTimeAsEachDoesAlone)
{
    // Blocks of different sizes, so that a buffer the two shared would be resized under the other.
    SpectrumState first(4, 4096, 1000);
    SpectrumState second(3, 1000, -3000);
    std::vector<SampleStats> expected[2];
    SpectrumState* states[2] = {&first, &second};
    // The expected statistics come from one run of each state alone, before any thread starts.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ProcessBlock(*states[i]->state, {}));
        for (int c = 0; c < states[i]->state->ChannelCount; ++c)
            expected[i].push_back(states[i]->state->Stats[c].Sample);
    }
    // Channel 0's minima (1000 against -3000) must differ. Otherwise, results crossed between the
    // states could still match.
    ASSERT_NE(expected[0][0].Min, expected[1][0].Min);

    std::atomic<int> wrong[2] = {0, 0};
    std::atomic<int> waiting{2};
    const auto work = [&](int i) {
        // A spin barrier: each thread counts itself in, then waits until both have started, so
        // their 1000 rounds overlap.
        --waiting;
        while (waiting > 0) { }
        for (int round = 0; round < 1000; ++round)
            if (!ProcessBlock(*states[i]->state, {}) || !SameStatistics(*states[i]->state, expected[i]))
                ++wrong[i];
    };
    std::thread one(work, 0);
    std::thread other(work, 1);
    one.join();
    other.join();
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

}  // namespace
