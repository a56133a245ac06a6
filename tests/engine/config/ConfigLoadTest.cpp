// A configuration loaded by the session with no window, in the order the program loads it:
// every key reaches its record field, what the board's lists decide is resolved against the
// lists the records hold, and values no record may hold are not taken. The board is a fake that
// is not set up, so that no check answers for it.
#include "engine/ConfigLoad.h"
#include "engine/ConfigKeys.h"
#include "engine/session/Session.h"
#include "engine/state/MainWindowState.h"
#include "tests/engine/FakeAdcDevice.h"
#include "tests/engine/session/FakeSessionView.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

float gRates[] = {1000000.0f, 500000.0f, 100000.0f};
int gSizes[] = {1024, 2048, 4096};
int gPackets[] = {256, 512, 1024};
int gGains[] = {1, 2, 5};

class ConfigLoadTest : public ::testing::Test {
protected:
    // A state whose board lists rates, sizes and gains and offers eight channels.
    ConfigLoadTest()
    {
        view.session = &session;
        state.ADC = &board;
        state.RateList = gRates;
        state.RateCount = 3;
        state.SizeList = gSizes;
        state.SizeCount = 3;
        state.SizeSliderMin = 0;
        state.SizeSliderMax = 2;
        state.PacketSizeList = gPackets;
        state.PacketSizeCount = 3;
        state.GainList = gGains;
        state.GainCount = 3;
        state.ChannelListLength = 8;
    }

    bool Load(const std::string& lines)
    {
        const std::string path = dir.File("load.cfg");
        WriteTextFile(path, ";\r\n" + lines);
        return session.LoadCustomCfg(false, path.c_str()) != 0;
    }

    TempDir dir;
    FakeAdcDevice board;
    FakeSessionView view;
    Session session{view};
    MainWindowState& state = session.State;
};

TEST_F(ConfigLoadTest, TakesEveryKeyIntoTheRecords)
{
    ASSERT_TRUE(Load("XCells = 6\r\nYCells = 5\r\nFontSize = 9\r\nFFTMin = -65\r\nZoomPercent = 33\r\n"
                     "Averaging = 7\r\nWindowFunction = 2\r\nColorSchemeNo = 3\r\nAnalisysMode = 1\r\n"
                     "PixelMode = 1\r\nCycleMode = 1\r\nSnapMarker1ToMax = 0\r\nMarker2SnapWidth = 4\r\n"
                     "ShowReady = 1\r\nShowTime = 750\r\nCursor = 0\r\nManualInput = 1\r\nFSW = 2\r\n"
                     "Timer2Mode = 5\r\nBlockSizesList = 1024 99 4096\r\nChannel = 2 4 3\r\nGains = 5 2\r\n"));
    EXPECT_EQ(state.XCells, 6);
    EXPECT_EQ(state.YCells, 5);
    EXPECT_EQ(state.FontSize, 9);
    EXPECT_EQ(state.DbFloor, -60);     // in tens, keeping the sign
    EXPECT_EQ(state.ZoomPercent, 30);  // in fives
    EXPECT_EQ(state.Averaging, 7);
    EXPECT_EQ(state.WindowFunction, 2);
    EXPECT_EQ(state.SelectedColorScheme, 3);
    EXPECT_TRUE(state.SpectrumChosen);
    EXPECT_TRUE(state.PixelMode);
    EXPECT_TRUE(state.SingleStep);
    EXPECT_FALSE(state.SnapToMax[0]);
    EXPECT_EQ(state.SnapWidth[1], 4);
    EXPECT_TRUE(state.ShowReady);
    EXPECT_EQ(state.ReadyLampTime, 750);
    EXPECT_FALSE(state.CursorShown);
    EXPECT_TRUE(state.ManualInputRange);
    EXPECT_EQ(state.FrequencySwitch, 2);
    EXPECT_EQ(state.CounterMode[2], 5);
    ASSERT_EQ(state.UserBlockSizes.count, 2);  // 99 is no block size
    EXPECT_EQ(state.UserBlockSizes[1], 4096);
    ASSERT_TRUE(state.Requested.StoredChannels && state.Requested.StoredGains);
    EXPECT_EQ((*state.Requested.StoredChannels)[1], 4);
    EXPECT_EQ((*state.Requested.StoredGains)[0], 5);
    EXPECT_EQ((*state.Requested.StoredGains)[2], 1);
}

TEST_F(ConfigLoadTest, ResolvesWhatTheBoardsListsDecide)
{
    ASSERT_TRUE(Load("SamplingRate = 480000\r\nBlockSize = 1500\r\nFirstChannel = 6\r\nChannelsNumber = 5\r\n"
                     "Gain = 5\r\nSynchronization = 2\r\nRange = 3.3\r\nPacketSizeIndex = -1\r\n"));
    EXPECT_EQ(state.SamplingRate, 480000.0f) << "within 5 % of a listed rate";
    EXPECT_EQ(state.RateSliderPosition, 1);
    EXPECT_EQ(state.BlockSize, 2048);
    EXPECT_EQ(state.SizeSliderPosition, 1);
    EXPECT_EQ(state.FirstChannel, 6);
    EXPECT_EQ(state.ChannelCount, 2);  // as many as the list has from the first
    EXPECT_EQ(state.FromChannel, 0) << "without the Channel key the channels shown stand";
    EXPECT_EQ(state.Gain, 5);
    EXPECT_TRUE(state.SyncOn);
    EXPECT_FALSE(state.SyncRising);
    EXPECT_EQ(state.RangeList[state.RangeCount - 1], 3.3f);
    EXPECT_EQ(state.PacketSizeIndex, 0);
    EXPECT_EQ(state.PacketNumber, 1);
}

// A board without a rate list: an extended board's rate slider stands at whole kHz within its
// range, a plain board's at each channel's kHz; a rate between them is asked for as typed.
TEST_F(ConfigLoadTest, ARateWithoutAListTakesTheSlidersTerms)
{
    state.RateList = nullptr;
    state.RateSliderMin = 1;
    state.RateSliderMax = 400;
    state.DeviceMode = 1;
    ASSERT_TRUE(Load("SamplingRate = 123456\r\n"));
    EXPECT_EQ(state.RateSliderPosition, 123);
    EXPECT_EQ(state.SamplingRate, 123456.0f);
    EXPECT_EQ(state.TypedRate, 123456.0f);
    ASSERT_TRUE(Load("SamplingRate = 900000\r\n"));
    EXPECT_EQ(state.RateSliderPosition, 400);
    EXPECT_EQ(state.SamplingRate, 400000.0f) << "more than 1001 Hz above the slider's top";
    EXPECT_EQ(state.TypedRate, 0.0f) << "the slider's own";
    state.DeviceMode = 0;
    ASSERT_TRUE(Load("SamplingRate = 200000\r\nFirstChannel = 0\r\nChannelsNumber = 4\r\n"));
    EXPECT_EQ(state.SamplingRate, 200000.0f) << "the rate of all channels, as the record answers it";
    EXPECT_EQ(state.ResultingSampRate, 50000.0f);
    EXPECT_EQ(state.RateSliderPosition, 50);
    ASSERT_TRUE(Load("SamplingRate = 5000\r\nFirstChannel = 0\r\nChannelsNumber = 2\r\n"));
    EXPECT_EQ(state.RateSliderPosition, 2);
    EXPECT_EQ(state.TypedRate, 2500.0f);
    state.BurstModeOffered = 1;
    ASSERT_TRUE(Load("SamplingRate = 5000\r\nFirstChannel = 0\r\nChannelsNumber = 2\r\nBirstMode = 1\r\n"));
    EXPECT_EQ(state.RateSliderPosition, 5) << "in burst mode the record takes each channel's rate";
    EXPECT_EQ(state.TypedRate, 0.0f);
}

// A file without a key leaves its field as it was; a list key without entries, as an empty list
// is saved, empties its list.
TEST_F(ConfigLoadTest, AMissingKeyLeavesItsField)
{
    ASSERT_TRUE(Load("BlockSizesList = 1024 4096\r\nSamplingRatesList = 1000\r\nCursor = 0\r\nManualInput = 1\r\n"
                     "PacketSizeIndex = 2\r\nPacketNumber = 3\r\n"));
    state.FromChannel = 2;
    state.ToChannel = 4;
    state.ViewChannel = 4;
    ASSERT_TRUE(Load("XCells = 6\r\n"));
    EXPECT_EQ(state.FromChannel, 2);
    EXPECT_EQ(state.ToChannel, 4);
    EXPECT_EQ(state.ViewChannel, 4);
    EXPECT_EQ(state.UserBlockSizes.count, 2);
    EXPECT_EQ(state.UserRates.count, 1);
    EXPECT_FALSE(state.CursorShown);
    EXPECT_TRUE(state.ManualInputRange);
    EXPECT_EQ(state.PacketSizeIndex, 2);
    EXPECT_EQ(state.PacketNumber, 3);
    ASSERT_TRUE(Load("XCells = 6\r\nBlockSizesList = ;sizes\r\nSamplingRatesList =\r\n"));
    EXPECT_EQ(state.UserBlockSizes.count, 0);
    EXPECT_EQ(state.UserRates.count, 0);
}

// Without the stored gains, the one gain a file has is taken.
TEST_F(ConfigLoadTest, WithoutTheStoredGainsTheGainOfTheFileIsTaken)
{
    state.GainChoiceShown = 1;
    state.GainListEnabled = 1;
    state.GainListChoice = 5;
    state.Gain = 5;
    ASSERT_TRUE(Load("Gain = 2\r\n"));
    EXPECT_EQ(state.Gain, 2);
    EXPECT_EQ(state.GainListChoice, 2) << "the gain list chooses it";
    state.GainListChoice = 5;
    ASSERT_TRUE(Load("XCells = 6\r\n"));
    EXPECT_EQ(state.Gain, 5) << "the gain list's choice in force";
}

// Stored gains and channels the lists do not hold fall back to the lists' first entries.
TEST_F(ConfigLoadTest, StoredGainsAndChannelsLandInTheLists)
{
    ASSERT_TRUE(Load("Channel = 2 9 3\r\nGains = 7 2\r\n"));
    EXPECT_EQ(state.FromChannel, 2);
    EXPECT_EQ(state.ToChannel, 0) << "channel 9 is not listed";
    EXPECT_EQ(state.ViewChannel, 4) << "after the all-channels entry";
    EXPECT_EQ(state.Gain, 1) << "gain 7 is not listed";
    state.GainChoiceShown = 0;
    state.GainsPerChannelShown = 1;
    state.ChannelGains.Add(1);
    state.ChannelGains.Add(1);
    ASSERT_TRUE(Load("Gains = 5 2\r\nChannel = 0 1 -1\r\n"));
    EXPECT_EQ(state.ChannelGains[0], 5);
    EXPECT_EQ(state.ChannelGains[1], 2);
    EXPECT_EQ(state.ViewChannel, 0) << "all channels viewed";
}

// No board of these names is registered: the one listed is chosen and its driver asked for.
TEST_F(ConfigLoadTest, FindsTheNamedBoardAmongTheListedOnes)
{
    std::strcpy(state.DeviceNames[0], "Unregistered board 1");
    std::strcpy(state.DeviceNames[1], "Unregistered board 2");
    std::strcpy(state.DeviceNames[2], "Unregistered board 3");
    state.DeviceCount = 2;
    ASSERT_TRUE(Load("Device = \"Unregistered board 2\"\r\n"));
    EXPECT_EQ(RequestedDeviceIndex(state), 1);
    EXPECT_EQ(state.DeviceIndex, 1);
    ASSERT_TRUE(Load("Device = \"Unregistered board 3\"\r\n"));
    EXPECT_EQ(RequestedDeviceIndex(state), std::nullopt) << "beyond the listed boards";
    EXPECT_TRUE(state.ConfiguredBoard.Holding()) << "its keys are kept for a board not set up";
}

TEST_F(ConfigLoadTest, AsksForAnImpedanceOnlyWhereTheChannelsHaveAnother)
{
    state.Requested.Impedance = 1;
    EXPECT_EQ(RequestedImpedanceChange(state), 1);
    state.DefaultImpedance = 1;
    state.InputImpedance[0] = 1;
    EXPECT_EQ(RequestedImpedanceChange(state), std::nullopt);
}

TEST_F(ConfigLoadTest, AsksForTheWindowPlacesItHolds)
{
    ASSERT_TRUE(Load("MainWindowRect = 40 30 900 560\r\nSetupWindowPos = 100 40\r\nParamWindow = 1\r\n"
                     "MarkerWindowRect = 2147483647 2147483647 2147483647 2147483647\r\n"));
    ASSERT_TRUE(state.Requested.MainWindowRect);
    EXPECT_EQ((*state.Requested.MainWindowRect)[2], 900);
    ASSERT_TRUE(state.Requested.SetupWindowPos);
    EXPECT_EQ((*state.Requested.SetupWindowPos)[0], 100);
    EXPECT_EQ(state.Requested.ParamWindowShown, true);
    EXPECT_FALSE(state.Requested.MarkerWindowRect) << "a place beyond every screen is not asked for";
}

TEST_F(ConfigLoadTest, KeepsTheSoftwareTriggersWholeLevelAndABoardsByte)
{
    state.SoftSync = 1;
    ASSERT_TRUE(Load("SyncLevel = 20000\r\n"));
    EXPECT_EQ(state.SyncLevel, 20000);
    state.SoftSync = 0;
    ASSERT_TRUE(Load("SyncLevel = 20000\r\n"));
    EXPECT_EQ(state.SyncLevel, 127);
}

TEST_F(ConfigLoadTest, ChangesNothingForAFileWithoutAKey)
{
    state.XCells = 5;
    EXPECT_FALSE(Load("nothing here\r\n"));
    EXPECT_EQ(state.XCells, 5);
}

}  // namespace
