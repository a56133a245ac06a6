/*
 * Drives the main window's run cycle against the fake board: ToggleRun starting and stopping,
 * single steps, timer and data-ready messages after a stop or during a restart, interrupt
 * notification, power loss, repeated failed reads and the ready lamp. ReadFlags sets the window
 * state directly and calls ReadData once to check the flags, count and buffer channels chosen for
 * each kind of board.
 */
#include "tests/support/controls.h"
#include "tests/ui/MainWindowFixture.h"

#include "platform/qt/messages.h"
#include "tests/support/temp_dir.h"
#include "ui/controls/Shape.h"
#include "engine/AcquisitionCycle.h"

#include <fstream>

namespace {

// Board type 5 gives DeviceMode 1 with neither a type-25 nor a type-21 record, and the window is
// shown so its controls and timers work.
class AcquisitionCycle : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        UseBoard(5);
        form->show();
    }
    // Reads counts every data read the fake board recorded, failed ones included.
    int Reads() const { return static_cast<int>(adc.reads.size()); }
};

TEST_F(AcquisitionCycle, RunReadsBlocksUntilStopped)
{
    form->session().ToggleRun();
    EXPECT_EQ(form->State.Running, 1);
    EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->Caption(), "Stop");
    EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->Kind(), bkCancel);
    EXPECT_FALSE(Control<TBitBtn>(form->Settings, "BitBtnOpen")->isEnabled());
    ASSERT_TRUE(RunUntil([&] { return Reads() >= 3; }));
    EXPECT_TRUE(form->State.DataValid);
    // 1024 is the fixture's block size for its single channel.
    EXPECT_EQ(form->State.DisplaySampleCount, 1024);

    form->session().ToggleRun();
    EXPECT_EQ(form->State.Running, 0);
    EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->Caption(), "Run");
    EXPECT_TRUE(Control<TBitBtn>(form->Settings, "BitBtnOpen")->isEnabled());
    const int reads = Reads();
    // No read during two more poll periods shows that stopping also removed the poll timer.
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    EXPECT_EQ(Reads(), reads);
}

// With single step pressed, each run reads one block and ends by itself, so the total reads equal
// the run number.
TEST_F(AcquisitionCycle, SingleStepReadsExactlyOneBlockPerRun)
{
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
    for (int run = 1; run <= 2; ++run) {
        form->session().ToggleRun();
        ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
        ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
        EXPECT_EQ(Reads(), run);
    }
}

// Dispatch handles the messages synchronously, so a tick or data-ready that arrives after the stop
// must reach the board with no call at all.
TEST_F(AcquisitionCycle, LateTickAfterStopDoesNothing)
{
    form->State.Running = 1;
    form->session().ToggleRun();  // stop
    adc.calls.clear();
    TMessage tick{WM_TIMER, TIMER_ACQUISITION, 0, 0};
    form->Dispatch(tick);
    TMessage ready{WM_DATA_READY, 0, 0, 0};
    form->Dispatch(ready);
    EXPECT_TRUE(adc.calls.empty());
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
}

// A block read but not yet painted when the user stops and starts again: its paint must
// not request a second block beside the one the new start requested.
TEST_F(AcquisitionCycle, RestartWhileBlockPendingRequestsOneBlock)
{
    // NotifyMode 1 waits for WM_DATA_READY instead of polling on a timer.
    form->State.NotifyMode = 1;
    form->session().ToggleRun();
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    TMessage ready{WM_DATA_READY, 0, 0, 0};
    form->Dispatch(ready);
    ASSERT_EQ(Reads(), 1);
    // The block has been read but not yet painted.
    ASSERT_NE(form->State.PendingBlock, 0);
    form->session().ToggleRun();
    form->session().ToggleRun();
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    // Two starts, one for each run, and still one read: the old block's paint asked for nothing
    // more.
    EXPECT_EQ(adc.Count("Start"), 2);
    EXPECT_EQ(Reads(), 1);
    form->session().ToggleRun();
}

// A new window function while running concerns the picture only: the block on its way is read
// and shown with it, and the board is not started again before that block is painted. With no
// block coming, after a failed one, the run goes on.
TEST_F(AcquisitionCycle, WindowFunctionChangeWhileRunningGivesUpNoBlock)
{
    const auto chooseWindow = [this](int index) {
        Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), index);
    };
    form->State.NotifyMode = 1;
    form->session().ToggleRun();
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    ASSERT_EQ(adc.Count("Start"), 1);

    // Choosing another window function while a block is awaited does not start the board again.
    chooseWindow(1);
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(adc.Count("Start"), 1);
    TMessage ready{WM_DATA_READY, 0, 0, 0};
    form->Dispatch(ready);
    // Only after that block is read and painted is the board started a second time.
    ASSERT_TRUE(RunUntil([&] { return adc.Count("Start") == 2; }));
    EXPECT_EQ(Reads(), 1);

    // A failing read leaves no block on its way; the later window change must still start the
    // board, which is the third Start.
    adc.dataResult = -7;
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    form->Dispatch(ready);
    ASSERT_EQ(Reads(), 2);
    chooseWindow(2);
    EXPECT_TRUE(RunUntil([&] { return adc.Count("Start") == 3; }));
    form->session().ToggleRun();
}

TEST_F(AcquisitionCycle, InterruptModeWaitsForTheDriversMessage)
{
    form->State.NotifyMode = 1;
    form->session().ToggleRun();
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    EXPECT_EQ(Reads(), 0);
    adc.ready = 0;  // the message itself means ready
    // The board counts ArmInterrupt once at the start and once more when the painted block arms
    // the next one, hence 2.
    PostMessage(form->Handle(), WM_DATA_READY, 0, 0);
    // The next block is armed once the read block has been painted.
    ASSERT_TRUE(RunUntil([&] { return adc.Count("ArmInterrupt") == 2; }));
    EXPECT_EQ(Reads(), 1);
    form->session().ToggleRun();
}

// With the board neither ready nor powered, polling ends the run with a single message box;
// Language 1 gives the Russian title.
TEST_F(AcquisitionCycle, PowerOffWhilePollingStopsWithMessage)
{
    adc.ready = 0;
    adc.powerOn = 0;
    form->State.Language = 1;
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).title, "Внимание");
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
    EXPECT_EQ(Reads(), 0);
}

// Reads that keep failing end the run with a message naming the call, and nothing of a
// failed block is saved.
TEST_F(AcquisitionCycle, FailedReadsInARowStopTheRunWithAMessage)
{
    TempDir dir;
    const std::string base = dir.File("block");
    // Edit1 in the settings holds the base path that autosave writes to.
    Control<TEdit>(form->Settings, "Edit1")->SetText(QString::fromStdString(base));
    form->State.AutoSave = 1;
    adc.dataResult = -7;
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
    EXPECT_EQ(Reads(), MAX_FAILED_BLOCKS);
    EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->Caption(), "Run");
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Acquisition stopped: GetData returned -7");
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_NE(dialogs.Last(QuestionKind::MessageBox).text.find("GetData returned -7"), std::string::npos);
    // The file base + "0.dat" is absent, so no failed block was saved.
    EXPECT_FALSE(std::ifstream(base + "0.dat").good());
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    // The run stopped after MAX_FAILED_BLOCKS reads, and later poll periods add none.
    EXPECT_EQ(Reads(), MAX_FAILED_BLOCKS);
}

// A posted WM_RUN_TOGGLE starts and stops the run as ToggleRun does.
TEST_F(AcquisitionCycle, RunToggleMessageStartsAndStops)
{
    PostMessage(form->Handle(), WM_RUN_TOGGLE, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return form->State.Running == 1; }));
    PostMessage(form->Handle(), WM_RUN_TOGGLE, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
}

// With a lamp time of 20, the lamp shows 0x00FF00 after the read and goes back to 0xC0C0C0 once
// its timer has run out.
TEST_F(AcquisitionCycle, ReadyLampLightsAndGoesOut)
{
    form->State.ShowReady = 1;
    form->State.ReadyLampTime = 20;
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return Reads() == 1; }));
    EXPECT_EQ(Control<TShape>(form.get(), "LampReady")->BrushColor(), 0x00FF00u);
    ASSERT_TRUE(RunUntil([&] { return !form->session().TimerSet(TIMER_READY_LAMP); }));
    EXPECT_EQ(Control<TShape>(form.get(), "LampReady")->BrushColor(), 0xC0C0C0u);
}

TEST_F(AcquisitionCycle, MoveMessageKeepsSignedCorner)
{
    // Message 0x0003 carries x in the low word and y in the high word; 0xFFF6 read as a signed
    // 16-bit value is -10, not 65526.
    TMessage move{0x0003, 0, static_cast<LPARAM>((50u << 16) | 0xFFF6u), 0};
    form->Dispatch(move);
    EXPECT_EQ(form->State.MainWindowRect[0], -10);
    EXPECT_EQ(form->State.MainWindowRect[1], 50);
}

// One board setup for ReadData with the read flags, sample count and buffer channels it must lead
// to.
struct ReadCase {
    const char* name;
    int deviceMode;
    std::uint32_t caps;
    int channels;
    int firstChannel;
    bool softSync;
    int flags;
    int count;
    int bufferChannels;
};

class ReadFlags : public MainWindowFixture, public testing::WithParamInterface<ReadCase> { };

// A pending block of 256 samples per channel is read once; Param2048=1 must be the board's first
// call.
TEST_P(ReadFlags, ChoosesFlagsAndCount)
{
    const ReadCase c = GetParam();
    form->State.DeviceMode = c.deviceMode;
    form->State.DeviceCaps = c.caps;
    form->State.ChannelCount = c.channels;
    form->State.AppliedFirstChannel = c.firstChannel;
    form->State.SoftSync = c.softSync;
    form->State.SyncOn = c.softSync;
    form->State.PendingBlock = 256;
    form->State.Running = 1;
    form->session().ReadData();
    ASSERT_EQ(adc.reads.size(), 1u);
    EXPECT_EQ(adc.reads[0].flags, c.flags);
    EXPECT_EQ(adc.reads[0].count, c.count);
    EXPECT_EQ(form->State.BufferChannels, c.bufferChannels);
    EXPECT_EQ(form->State.DisplaySampleCount, c.count);
    EXPECT_EQ(adc.calls.front(), "Param2048=1");
}

// Counts are 256 times the channels, so three channels read 768 and a plain board with four reads
// 1024, doubled to 2048 with software sync; a single extended channel's flag follows its first
// channel, 0 or 3.
INSTANTIATE_TEST_SUITE_P(Boards, ReadFlags,
                         testing::Values(ReadCase{"ExtendedChannels", 1, 0, 3, 0, false, 0x08000002, 768, 3},
                                         ReadCase{"ExtendedChannel0", 1, 0, 1, 0, false, 0x20000002, 256, 1},
                                         ReadCase{"ExtendedChannel3", 1, 0, 1, 3, false, 0x10000002, 256, 1},
                                         ReadCase{"AllChannelsBoard", 1, 0x08000000, 2, 0, false, 2, 512, 2},
                                         ReadCase{"PlainBoard", 0, 0, 4, 0, false, 2, 1024, 4},
                                         ReadCase{"PlainBoardSoftwareTrigger", 0, 0, 4, 0, true, 2, 2048, 4}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// 32 channels of 0x10000000 samples is too large to hold, and zero channels gives nothing to read,
// so neither call reads or marks the data valid.
TEST_F(AcquisitionCycle, BlockThatCannotBeHeldReadsNothing)
{
    form->State.DeviceMode = 0;
    form->State.ChannelCount = 32;
    form->State.PendingBlock = 0x10000000;
    form->State.Running = 1;
    form->session().ReadData();
    form->State.ChannelCount = 0;
    form->session().ReadData();
    EXPECT_TRUE(adc.reads.empty());
    EXPECT_FALSE(form->State.DataValid);
    EXPECT_EQ(form->State.DisplaySampleCount, 0);
}

}  // namespace
