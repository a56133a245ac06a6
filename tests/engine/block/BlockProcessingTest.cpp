// Block processing, the software trigger and the marker readouts over the records alone: no
// window and no QApplication, the spectrum object a fake that notes what it was asked.
#include "engine/Markers.h"
#include "engine/Processing.h"
#include "engine/Trigger.h"
#include "quorvi/IFasorix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A spectrum object whose every amplitude is 1 (0 as a logarithm): enough to see which
// window, which length and which amplitude scale processing asked for.
class FakeSpectrum : public IFasorix {
public:
    int AddRef() override { return 1; }
    int Release() override { return 1; }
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
    state.DataValid = 0;
    EXPECT_FALSE(ProcessBlock(state, {}));
    state.DataValid = 1;
    state.PendingBlock = 0;
    EXPECT_FALSE(ProcessBlock(state, {}));
    EXPECT_EQ(state.View.Data, nullptr);
}

TEST_F(BlockRecords, TracesMeasureOnlyTheInfoChannelsTicked)
{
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
    FindSyncPoint(state, 0, 0, 0);
    EXPECT_EQ(state.SyncOffset[0], 20 * 2);
    FindSyncPoint(state, 1, 0, 0);
    EXPECT_EQ(state.SyncOffset[1], 0);
    state.SyncOn = state.SoftSync = 1;
    EXPECT_EQ(ActiveSyncOffset(state, 0), 40);
    state.SoftSync = 0;
    EXPECT_EQ(ActiveSyncOffset(state, 0), 0);
}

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
    state.Markers[0].Position = 30;
    state.Markers[0].Channel = 0;
    state.YScale = 0;
    const MarkersInfoColumn column =
        MarkersInfoOf(TimeMarkersReadout(state, state.Samples.GetShorts(), nullptr, false));
    EXPECT_EQ(column[RowY1], "100.0000");
    EXPECT_EQ(column[RowY2], "N/A");
    EXPECT_EQ(EmptyMarkersInfo()[RowX1], "N/A");
}

}  // namespace
