/*
 * Tests what `session().ProcessData` makes of a block put straight into the window. It covers when
 * processing refuses, the view it sets up, the per-channel statistics, the copy made for one shown
 * channel, the reversed channel order and the software trigger offsets. The file also checks the
 * built-in palette, that settings controls reach the fields processing reads, and the bounds
 * `ReadableFrames` keeps.
 */
#include "engine/Processing.h"
#include "tests/support/controls.h"
#include "tests/ui/processing/ProcessingFixture.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>

namespace {

class BlockProcessing : public ProcessingFixture { };

TEST_F(BlockProcessing, NothingProcessedWithoutAValidBlock)
{
    PutBlock({1, 2, 3, 4}, 1);
    const PlotView before = form->State.View;
    // Either no pending samples or invalid data must make processing return false and leave the
    // view byte for byte as it was.
    for (auto [pending, valid] : {std::pair{0, 1}, std::pair{4, 0}}) {
        form->State.PendingBlock = pending;
        form->State.DataValid = static_cast<std::uint8_t>(valid);
        EXPECT_FALSE(form->session().ProcessData());
        EXPECT_EQ(std::memcmp(&before, &form->State.View, sizeof(PlotView)), 0);
    }
}

// Channel 0 runs 10..40 with mean 25. Channel 1 alternates ±5, so its standard deviation and RMS
// are both 5. `InfoViewChannel` -1 marks all channels shown, and the display count is 4 points × 2
// channels = 8.
TEST_F(BlockProcessing, TimeTracesOfAllChannelsWithTheirStatistics)
{
    form->State.CalcParams = 1;
    PutBlock(Interleave({{10, 20, 30, 40}, {-5, 5, -5, 5}}), 2);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_EQ(form->State.View.Mode, 0);
    EXPECT_EQ(form->State.View.Channels, 2);
    EXPECT_EQ(form->State.View.Points, 4);
    EXPECT_EQ(form->State.View.Data, form->State.Samples.GetShorts());
    EXPECT_EQ(form->State.InfoViewChannel, -1);
    EXPECT_EQ(form->State.DisplaySampleCount, 8);
    EXPECT_EQ(form->State.Stats[0].Sample.Min, 10);
    EXPECT_EQ(form->State.Stats[0].Sample.Max, 40);
    EXPECT_FLOAT_EQ(form->State.Stats[0].Sample.Mean, 25.0f);
    EXPECT_FLOAT_EQ(form->State.Stats[1].Sample.StdDev, 5.0f);
    EXPECT_FLOAT_EQ(form->State.Stats[1].Sample.Rms, 5.0f);
}

TEST_F(BlockProcessing, OneChannelShownIsCopiedOutOfTheBlock)
{
    form->State.CalcParams = 1;
    // `ViewChannel` 2 shows the second channel. Its samples 7, 8, 9 are copied out of the
    // interleaved block into `ChannelSamples`, and the view points there.
    form->State.ViewChannel = 2;
    PutBlock(Interleave({{1, 2, 3}, {7, 8, 9}}), 2);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_EQ(form->State.View.Channels, 1);
    EXPECT_EQ(form->State.InfoViewChannel, 1);
    ASSERT_EQ(form->State.View.Data, form->State.ChannelSamples.GetShorts());
    const short* shown = form->State.ChannelSamples.GetShorts();
    EXPECT_EQ(std::vector<short>(shown, shown + 3), (std::vector<short>{7, 8, 9}));
    EXPECT_FLOAT_EQ(form->State.Stats[1].Sample.Mean, 8.0f);
}

TEST_F(BlockProcessing, ReversedOrderReadsTheMirroredSlotAndItsColour)
{
    form->State.CalcParams = 1;
    form->State.ReverseChannels = 1;
    // With reversing on and a first channel of 2, block channel k goes to slot 2 + (3 - 1 - k).
    // Channel 0 (100) lands in slot 4 with palette colour 4, and channel 2 (300) lands in slot 2.
    form->State.AppliedFirstChannel = 2;
    PutBlock(Interleave({{100, 100}, {200, 200}, {300, 300}}), 3);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_EQ(form->State.ChannelColors[0], form->State.ChannelPalette[4]);
    EXPECT_FLOAT_EQ(form->State.Stats[2].Sample.Mean, 300.0f);
    EXPECT_FLOAT_EQ(form->State.Stats[4].Sample.Mean, 100.0f);
}

TEST(ChannelPalette, BuiltInColoursOfEveryChannel)
{
    // 0x00BBGGRR: channel 0 green, 1 red, 2 blue...
    const COLORREF expected[32] = {
        0x00FF00, 0x0000FF, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x008000, 0x000080, 0x800000, 0x808000, 0x800080,
        0x008080, 0x80FF80, 0x8080FF, 0xFF8080, 0xFFFF80, 0xFF80FF, 0x80FFFF, 0xFFFFFF, 0x000000, 0x4040FF, 0xFF4040,
        0xFFFF5C, 0xFF5CFF, 0x5CFFFF, 0x408040, 0x404080, 0x804040, 0x808040, 0x804080, 0x408080, 0x805C80,
    };
    // A default-constructed `ViewSettings` must already carry all 32 colours.
    const ViewSettings view;
    for (int channel = 0; channel < 32; ++channel)
        EXPECT_EQ(view.ChannelPalette[channel], expected[channel]) << "channel " << channel;
}

TEST_F(BlockProcessing, OffsetsOfASwitchedOffSoftwareTriggerAreIgnored)
{
    form->State.CalcParams = 1;
    PutBlock({1, 2, 3, 4}, 1);
    form->State.SyncOffset[0] = 1000000;  // left from a trigger run that has ended
    form->State.SyncOn = 0;
    ASSERT_TRUE(form->session().ProcessData());
    // With the trigger off, the stale offset is ignored and the mean covers 1..4, which is 2.5.
    EXPECT_FLOAT_EQ(form->State.Stats[0].Sample.Mean, 2.5f);

    form->State.SyncOn = 1;
    form->State.SoftSync = 1;
    form->State.SyncOffset[0] = 2;
    ASSERT_TRUE(form->session().ProcessData());
    // With the software trigger on, offset 2 starts the statistics at the third sample: (3 + 4) /
    // 2 = 3.5.
    EXPECT_FLOAT_EQ(form->State.Stats[0].Sample.Mean, 3.5f);
}

// A settings control changed by code or by the user, and the record field processing reads.
struct ControlCase {
    const char* name;
    std::function<void(TSettingsWindowForm&)> change;
    std::function<int(const MainWindowState&)> field;
    int expected;
};

class SettingsControls : public ProcessingFixture, public testing::WithParamInterface<ControlCase> { };

TEST_P(SettingsControls, ReachTheRecordsProcessingReads)
{
    GetParam().change(*form->Settings);
    EXPECT_EQ(GetParam().field(form->State), GetParam().expected);
}

// The two info-channel cases read bit 3 of `InfoChannels`. The fixture sets every bit, so
// unticking must clear it and ticking again must set it back.
const ControlCase kControlCases[] = {
    {"DbFloor", [](TSettingsWindowForm& s) { Type(Control<TUpDown>(&s, "UpDownDB"), -60); },
     [](const MainWindowState& r) { return r.DbFloor; }, -60},
    {"WindowChosen", [](TSettingsWindowForm& s) { Choose(Control<TComboBox>(&s, "ComboBoxWindow"), 2); },
     [](const MainWindowState& r) { return r.WindowFunction; }, 2},
    {"AmplitudeMode", [](TSettingsWindowForm& s) { Choose(Control<TRadioGroup>(&s, "RadioGroupFFTAmpMode"), 0); },
     [](const MainWindowState& r) { return r.AmplitudeMode; }, 0},
    {"YScale", [](TSettingsWindowForm& s) { Choose(Control<TRadioGroup>(&s, "RadioGroupYScale"), 2); },
     [](const MainWindowState& r) { return r.YScale; }, 2},
    {"InfoChannelUnticked", [](TSettingsWindowForm& s) { ClickTo(Control<TCheckBox>(&s, "InfoChannelBox3"), false); },
     [](const MainWindowState& r) { return static_cast<int>(r.InfoChannels >> 3 & 1u); }, 0},
    {"InfoChannelTickedAgain",
     [](TSettingsWindowForm& s) {
         ClickTo(Control<TCheckBox>(&s, "InfoChannelBox3"), false);
         ClickTo(Control<TCheckBox>(&s, "InfoChannelBox3"), true);
     },
     [](const MainWindowState& r) { return static_cast<int>(r.InfoChannels >> 3 & 1u); }, 1},
};

// The names serve as test-name suffixes, so they must stay letters, digits and underscores, as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(Controls, SettingsControls, testing::ValuesIn(kControlCases),
                         [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// The cases fit counting the frames whose first value, start + f × stride, lies below the value
// count, capped at the frames wanted. For example, 8 values from 2 with stride 2 give starts 2, 4
// and 6, so 3 frames. A negative start, zero stride or zero frames wanted gives 0.
TEST(ReadableFramesTest, StaysInsideTheBuffer)
{
    struct Case {
        int values;
        long long start;
        int stride;
        int wanted;
        int frames;
    } cases[] = {
        {8, 0, 2, 4, 4},  {8, 1, 2, 4, 4}, {8, 2, 2, 4, 3}, {8, 8, 2, 4, 0},
        {8, -1, 2, 4, 0}, {8, 0, 0, 4, 0}, {8, 0, 1, 0, 0}, {5, 0, 2, 9, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadableFrames(c.values, c.start, c.stride, c.wanted), c.frames)
            << c.values << " " << c.start << " " << c.stride << " " << c.wanted;
}

}  // namespace
