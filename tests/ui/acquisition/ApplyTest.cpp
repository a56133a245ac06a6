/*
 * Tests Go, which applies the window's parameters to the fake board and starts it. The board
 * records its calls in order, so each test checks which of Stop, Init, ArmInterrupt and Start a Go
 * makes and what state follows: when parameters are applied again, multi-record block sizes,
 * master sync, interrupt arming, the extra type-4 record, refused applies and starts, repeats
 * asked for by a FakeTrelix, and reversed channels.
 */
#include "tests/ui/MainWindowFixture.h"

#include <cstring>

namespace {

class ApplyParameters : public MainWindowFixture {
protected:
    // AppliedBlockSize -1 makes nothing look applied, so the first Go applies in full.
    void StartRunning()
    {
        form->State.Running = 1;
        form->State.AppliedBlockSize = -1;
    }
    int Calls(const std::string& call) const { return adc.Count(call); }
};

// When not running, Go returns 0 and never touches the board.
TEST_F(ApplyParameters, DoesNothingUnlessRunning)
{
    EXPECT_EQ(form->session().Go(), 0);
    EXPECT_TRUE(adc.calls.empty());
}

// The first Go stops the board, sends the type-5 record and starts it, then polls on the
// acquisition timer and records the applied size, rate and channels.
TEST_F(ApplyParameters, FirstGoAppliesThenStartsWithPollTimer)
{
    UseBoard(5);
    StartRunning();
    EXPECT_EQ(form->session().Go(), 1);
    EXPECT_EQ(adc.calls, (std::vector<std::string>{"Stop", "Init1:5", "Start"}));
    EXPECT_TRUE(form->session().TimerSet(TIMER_ACQUISITION));
    EXPECT_TRUE(form->State.ParamsChanged);
    EXPECT_EQ(form->State.AppliedBlockSize, 1024);
    EXPECT_EQ(form->State.ChannelCount, 1);
    EXPECT_FLOAT_EQ(form->State.ActualRate, 100000.0f);
    EXPECT_EQ(form->State.SavedType5Record.samples, 1024);
}

// Once applied and with ParamsChanged cleared, a second Go only starts the board.
TEST_F(ApplyParameters, UnchangedParametersOnlyStartAgain)
{
    UseBoard(1);
    StartRunning();
    form->session().Go();
    adc.calls.clear();
    form->State.ParamsChanged = 0;
    form->session().Go();
    EXPECT_EQ(adc.calls, (std::vector<std::string>{"Start"}));
    EXPECT_FALSE(form->State.ParamsChanged);
}

// HasExtCaps makes every Go apply again: three Gos give three Stops and three Inits, each setting
// ParamsChanged.
TEST_F(ApplyParameters, BoardWithExtendedCapabilitiesIsAppliedEveryTime)
{
    UseBoard(5);
    form->State.HasExtCaps = 1;
    StartRunning();
    for (int i = 0; i < 3; ++i) {
        form->State.ParamsChanged = 0;
        form->session().Go();
        EXPECT_TRUE(form->State.ParamsChanged);
    }
    EXPECT_EQ(Calls("Init1:5"), 3);
    EXPECT_EQ(Calls("Stop"), 3);
}

// Index 1 picks packet size 1024, and 8 packets of it make an 8192-sample block.
TEST_F(ApplyParameters, MultiRecordBlockIsPacketSizeTimesCount)
{
    UseBoard(21);
    int packets[] = {512, 1024};
    form->State.PacketSizeList = packets;
    form->State.PacketSizeCount = 2;
    form->State.PacketSizeIndex = 1;
    form->State.PacketNumber = 8;
    form->State.MultiRecord = 1;
    StartRunning();
    form->session().Go();
    const AdcParamRecord21& sent = adc.LastInit().record.type21;
    EXPECT_EQ(sent.packetSize, 1024);
    EXPECT_EQ(sent.packetCount, 8);
    EXPECT_EQ(form->State.BlockSize, 8192);
    EXPECT_EQ(form->State.AppliedBlockSize, 8192);
    EXPECT_TRUE(form->State.ClearAAPending);
    EXPECT_EQ(form->State.SavedType21Record.packetCount, 8);
    // The parameters that precede a type-21 record.
    EXPECT_EQ(Calls("Param1023"), 1);
    EXPECT_EQ(Calls("Param2048=1"), 1);
}

// With 4 inputs plus Sync and Master, index 5 is Master, which sends Param1022 once.
TEST_F(ApplyParameters, MasterSyncSourceSwitchesMasterMode)
{
    UseBoard(21);
    form->State.SyncInputCount = 4;  // the list holds 4 inputs, "Sync" and "Master"
    form->State.SyncSourceChoices = 6;
    form->State.SyncSourceIndex = 5;
    StartRunning();
    form->session().Go();
    EXPECT_EQ(Calls("Param1022"), 1);
}

// Interrupt mode arms the board before each Start and sets no poll timer; only the first Go stops
// and applies.
TEST_F(ApplyParameters, InterruptModeArmsInsteadOfPolling)
{
    UseBoard(1);
    form->State.NotifyMode = 1;
    StartRunning();
    form->session().Go();
    form->session().Go();
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
    EXPECT_EQ(adc.calls,
              (std::vector<std::string>{"Stop", "Init1:1", "ArmInterrupt", "Start", "ArmInterrupt", "Start"}));
    EXPECT_EQ(adc.inits[0].record.type1.notify, ADC_NOTIFY_MESSAGE);
}

// A named board of type 2 gets a type-4 record holding the gain right after its type-2 record.
TEST_F(ApplyParameters, NamedBoardGetsType4AfterEveryPlainApply)
{
    UseBoard(2);
    std::strcpy(form->State.DeviceNames[0], "Kolvex9PCI");
    form->State.DeviceIndex = 0;
    form->State.Gain = 4;
    adc.applyResult = 0;  // the type-4 result replaces the first one
    StartRunning();
    form->session().Go();
    ASSERT_EQ(adc.inits.size(), 2u);
    EXPECT_EQ(adc.inits[0].record.header.type, 2);
    EXPECT_EQ(adc.inits[1].record.header.type, 4);
    EXPECT_EQ(adc.inits[1].type4Gains, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Setting the parameters failed (1/5)");
}

// A refused apply returns 0, starts nothing and leaves AppliedBlockSize at -1.
TEST_F(ApplyParameters, RefusedApplyReportsAndStartsNothing)
{
    UseBoard(5);
    adc.applyResult = -1;
    StartRunning();
    EXPECT_EQ(form->session().Go(), 0);
    EXPECT_EQ(Calls("Start"), 0);
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
    EXPECT_EQ(form->State.AppliedBlockSize, -1);
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Setting the parameters failed (1/5)");
}

// A refused start with the power on only writes the status bar and keeps polling, and Go still
// returns 1.
TEST_F(ApplyParameters, RefusedStartReportsAndKeepsPolling)
{
    UseBoard(5);
    adc.startResult = 0;
    StartRunning();
    EXPECT_EQ(form->session().Go(), 1);
    EXPECT_TRUE(form->session().TimerSet(TIMER_ACQUISITION));
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Cannot start (1/5)");
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// A refused start with the power off returns -1, ends the run and shows an OK message with an
// exclamation icon.
TEST_F(ApplyParameters, RefusedStartWithPowerOffShowsPowerMessage)
{
    UseBoard(5);
    adc.startResult = 0;
    adc.powerOn = 0;
    StartRunning();
    EXPECT_EQ(form->session().Go(), -1);
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
    EXPECT_EQ(form->State.Running, 0);
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).title, "Attention");
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).flags, MB_OK | MB_ICONEXCLAMATION);
}

struct TrelixCase {
    const char* name;
    int boardType;
    int answer;
    std::vector<std::string> expected;
};

class TrelixStart : public ApplyParameters, public testing::WithParamInterface<TrelixCase> { };

// An answer of 1 applies the board's own last record again, never one of another type.
TEST_P(TrelixStart, ReappliesOnlyTheBoardsOwnRecord)
{
    // The FakeTrelix answers the window's single "Start" word; its answer decides whether the last
    // Init is sent again.
    const TrelixCase c = GetParam();
    FakeTrelix trelix;
    trelix.startAnswer = c.answer;
    form->State.TrelixFactory = &trelix;
    UseBoard(c.boardType);
    StartRunning();
    form->session().Go();
    EXPECT_EQ(adc.calls, c.expected);
    EXPECT_EQ(trelix.words, (std::vector<std::string>{"Start"}));
}

// Answer 1 repeats a type-25 or type-5 record; a plain board of type 1 repeats nothing, nor does
// answer 2.
INSTANTIATE_TEST_SUITE_P(Answers, TrelixStart,
                         testing::Values(TrelixCase{"Type25Again", 25, 1, {"Stop", "Init1:25", "Init1:25", "Start"}},
                                         TrelixCase{"Type5Again", 5, 1, {"Stop", "Init1:5", "Init1:5", "Start"}},
                                         TrelixCase{"PlainBoardNoRecordToRepeat", 1, 1, {"Stop", "Init1:1", "Start"}},
                                         TrelixCase{"OtherAnswer", 5, 2, {"Stop", "Init1:5", "Start"}}),
                         [](const testing::TestParamInfo<TrelixCase>& info) { return info.param.name; });

// Gains 2 and 5 for two channels appear in both the first and the repeated type-25 record, with
// channel flag 1.
TEST_F(ApplyParameters, RepeatedType25CarriesTheAppliedArrays)
{
    FakeTrelix trelix;
    trelix.startAnswer = 1;
    form->State.TrelixFactory = &trelix;
    UseBoard(25);
    form->State.ChannelsRequested = 2;
    form->State.ChannelGains.Add(2);
    form->State.ChannelGains.Add(5);
    std::vector<std::vector<int>> seen;
    adc.onInit = [&](int, const AdcParamRecord& r) {
        seen.push_back({r.type25.gains[0], r.type25.gains[1], r.type25.channelFlags[0]});
    };
    StartRunning();
    form->session().Go();
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{2, 5, 1}, {2, 5, 1}}));
}

// Reversed, channel 0's offset 10 shows at channel 2 and channel 2's 30 at channel 0; the marker
// on 0 moves to 2, and the one on 5 also ends at 2, the last channel.
TEST_F(ApplyParameters, ReversedChannelsMoveMarkersAndOffsets)
{
    UseBoard(1);
    form->State.ReverseChannels = 1;
    form->State.ChannelsRequested = 3;
    form->State.ChannelOffset[0] = 10.0f;
    form->State.ChannelOffset[2] = 30.0f;
    form->State.Markers[0].Channel = 0;
    form->State.Markers[1].Channel = 5;
    StartRunning();
    form->session().Go();
    EXPECT_EQ(form->State.ChannelCount, 3);
    EXPECT_EQ(form->State.View.Channels, 3);
    EXPECT_FLOAT_EQ(form->State.ChannelOffsetShown[2], 10.0f);
    EXPECT_FLOAT_EQ(form->State.ChannelOffsetShown[0], 30.0f);
    EXPECT_EQ(form->State.Markers[0].Channel, 2);
    EXPECT_EQ(form->State.Markers[1].Channel, 2);
}

}  // namespace
