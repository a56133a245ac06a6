// The main window driven against the simulated boards, loaded through the registry and
// the platform loader as the program loads them; blocks are ready at once (time scale 0).
#include "tests/components/boards/board_harness.h"
#include "tests/support/controls.h"
#include "tests/support/shown_window.h"
#include "tests/ui/MainWindowFixture.h"

#include "platform/qt/messages.h"
#include "engine/AcquisitionCycle.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct JournalLine {
    std::string call;
    std::string text;
};

std::vector<JournalLine> ReadJournal(const std::string& path)
{
    std::vector<JournalLine> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back({line.substr(0, line.find(' ')), line});
    return lines;
}

// The record bytes of an "Init mode=<mode> record=<hex> -> r" line.
std::vector<std::uint8_t> RecordBytes(const std::string& line)
{
    const auto start = line.find("record=") + 7;
    const auto end = line.find(' ', start);
    std::vector<std::uint8_t> bytes;
    for (auto i = start; i + 1 < end; i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::int32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class SimulatedBoardCycle : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (const char* preset : {"A", "B", "C", "D", "E"}) {
            registry.AddDriver(preset, BoardLibraryPath(preset));
            registry.SetSwitch(preset, "TimeScalePercent", 0);
        }
        form->State.ADC = nullptr;
        form->State.DeviceReady = 0;
        ASSERT_TRUE(ShowAndSettle(*form));
    }

    void TearDown() override
    {
        if (form && form->State.Running)
            form->session().ToggleRun();
        form.reset();
        board.reset();
    }

    // Loads the board and gives the main window what driver set-up and the capability
    // step would: the record family, channels, range and notification.
    void Attach(const std::string& preset, bool interrupt = false)
    {
        board = std::make_unique<LoadedBoard>(preset);
        IADCDevice* device = board->device();
        ASSERT_NE(device, nullptr);
        if (interrupt) {
            const DriverNotifyRecord notify{form->Handle(), WM_DATA_READY, 0};
            const int* irqs = ParamList<int>(device, ADCP_IRQ_LIST);
            const int* bases = ParamList<int>(device, ADCP_BASE_LIST);
            ASSERT_NE(irqs, nullptr);
            ASSERT_EQ(device->Setup(bases ? bases[0] : 0, 0, static_cast<std::uint32_t>(irqs[0]) | ADC_IRQ_WITH_NOTIFY,
                                    &notify),
                      1);
        } else {
            ASSERT_EQ(SetupPolled(device), 1);
        }
        const auto caps = static_cast<std::uint32_t>(ParamInt(device, ADCP_CAPS, 0));
        form->State.DeviceCaps = caps;
        form->State.DeviceMode = caps & ADCCAP_EXTENDED ? 1 : 0;
        form->State.HasExtCaps = 0;
        const AdcExtendedCaps* ext = nullptr;
        if (device->Param(ADCP_EXT_CAPS, &ext) > 0 && ext) {
            form->State.ExtCaps = reinterpret_cast<std::uint8_t*>(const_cast<AdcExtendedCaps*>(ext));
            form->State.HasExtCaps = 1;
            form->State.HasType21Record = (ext->flags & ADCEXT_TYPE21) != 0;
            form->State.HasType25Record = (ext->flags & ADCEXT_TYPE25) != 0;
            if (form->State.HasType21Record || form->State.HasType25Record)
                form->State.DeviceMode = 1;
        }
        form->State.NeedsType4Record =
            form->State.DeviceMode == 0 && (caps & ADCCAP_TYPE4_RECORD) == ADCCAP_TYPE4_RECORD;
        form->State.DeviceChannels = ParamInt(device, ADCP_CHANNELS, 1);
        form->State.SyncInputCount = ParamInt(device, ADCP_SYNC_CHANNELS, 2);
        float range = 0.0f;
        if (device->Param(ADCP_INPUT_RANGE, &range) && range != 0.0f)
            form->State.DeviceRange = form->State.DeviceRange2 = range;
        form->State.SoftSync = caps & ADCCAP_HARDWARE_TRIGGER ? 0 : 1;
        form->State.ReverseChannels = (caps & ADCCAP_ORDER_MASK) == ADCCAP_ORDER_REVERSED ? 1 : 0;
        form->State.NotifyMode = interrupt ? 1 : 0;
        form->State.ADC = device;
        form->State.DeviceReady = 1;
        form->State.SamplingRate = 10000.0f;
        form->State.BlockSize = 1024;
    }

    void UseJournal(const std::string& preset)
    {
        journal = registry.Directory().File("journal.txt");
        registry.SetSwitch(preset, "Journal", journal);
    }

    // One block in single-step mode.
    void RunOneBlock()
    {
        ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
        form->session().ToggleRun();
        ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
        ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    }

    BoardRegistry registry;
    std::unique_ptr<LoadedBoard> board;
    std::string journal;
};

struct BoardCase {
    const char* name;
    const char* preset;
    bool timerSettings;
    int recordType;
    int recordSize;
    std::size_t samplesOffset;
    // 1024 per channel for two channels where the record counts each channel's; where the board
    // counts its block over all channels, the slider's 1024 over both.
    int samplesSent;
    int readFlags;
    int samplesRead;
};

class BoardRecords : public SimulatedBoardCycle, public testing::WithParamInterface<BoardCase> { };

TEST_P(BoardRecords, BoardSeesItsRecordCheckedThenAppliedThenOneBlockRead)
{
    const BoardCase c = GetParam();
    UseJournal(c.preset);
    Attach(c.preset);
    form->State.UseTimerRecord = c.timerSettings;
    form->State.FromChannel = 0;
    form->State.ToChannel = 1;
    RunOneBlock();
    EXPECT_TRUE(form->State.DataValid);

    const auto lines = ReadJournal(journal);
    std::vector<std::string> afterSetup;
    std::string check;
    std::string apply;
    std::string read;
    bool setUp = false;
    for (const JournalLine& line : lines) {
        if (line.call == "Setup")
            setUp = true;
        if (!setUp || line.call == "Setup" || line.call == "Param")
            continue;
        afterSetup.push_back(line.call);
        if (line.text.rfind("Init mode=0", 0) == 0 && check.empty())
            check = line.text;
        if (line.text.rfind("Init mode=1", 0) == 0 && apply.empty())
            apply = line.text;
        if (line.call == "GetData")
            read = line.text;
    }
    ASSERT_FALSE(check.empty());
    ASSERT_FALSE(apply.empty());
    const auto checked = RecordBytes(check);
    const auto applied = RecordBytes(apply);
    EXPECT_EQ(Word(checked, 0), c.recordType);
    EXPECT_EQ(Word(checked, 4), c.recordSize);
    EXPECT_EQ(Word(applied, 0), c.recordType);
    EXPECT_EQ(Word(applied, c.samplesOffset), c.samplesSent);
    EXPECT_NE(check.find("-> 1"), std::string::npos) << check;
    EXPECT_NE(apply.find("-> 1"), std::string::npos) << apply;
    std::ostringstream flags;
    flags << "GetData flags=0x" << std::uppercase << std::hex << c.readFlags << " count=" << std::dec << c.samplesRead
          << " -> " << c.samplesRead;
    EXPECT_EQ(read.rfind(flags.str(), 0), 0u) << read;
    // Checked, applied, started, stopped and read once, stopped at the end of the step.
    const std::vector<std::string> order(afterSetup.begin(), afterSetup.end());
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "Init");
    EXPECT_EQ(std::count(order.begin(), order.end(), "GetData"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "Start"), 1);
}

INSTANTIATE_TEST_SUITE_P(Presets, BoardRecords,
                         testing::Values(BoardCase{"Type25", "A", false, 25, static_cast<int>(sizeof(AdcParamRecord25)),
                                                   16, 1024, 0x08000002, 2048},
                                         BoardCase{"Type21", "B", false, 21, 60, 16, 1024, 0x08000002, 2048},
                                         BoardCase{"Type5AllChannels", "C", false, 5, 48, 16, 1024, 0x2, 1024},
                                         BoardCase{"Type1", "D", false, 1, 52, 16, 2048, 0x2, 2048},
                                         BoardCase{"Type2", "D", true, 2, 64, 16, 2048, 0x2, 2048}),
                         [](const testing::TestParamInfo<BoardCase>& info) { return info.param.name; });

TEST_F(SimulatedBoardCycle, PolledBoardRunsUntilStopped)
{
    Attach("A");
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount >= 5; }));
    EXPECT_TRUE(form->State.DataValid);
    EXPECT_EQ(form->State.DisplaySampleCount, 1024);
    form->session().ToggleRun();
    const int frames = form->State.FrameCount;
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    EXPECT_EQ(form->State.FrameCount, frames);
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
}

TEST_F(SimulatedBoardCycle, InterruptBoardRunsOnItsMessages)
{
    Attach("B", true);
    form->session().ToggleRun();
    EXPECT_FALSE(form->session().TimerSet(TIMER_ACQUISITION));
    ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount >= 5; }));
    EXPECT_TRUE(form->State.DataValid);
    form->session().ToggleRun();
    // The board, stopped, posts nothing more; what it posted before is handled.
    const int frames = form->State.FrameCount;
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    EXPECT_EQ(form->State.FrameCount, frames);
}

TEST_F(SimulatedBoardCycle, SingleStepGivesOneBlockPerRun)
{
    Attach("B", true);
    RunOneBlock();
    EXPECT_EQ(form->State.FrameCount, 1);
    RunOneBlock();
    EXPECT_EQ(form->State.FrameCount, 2);
}

// A fault switch failing a call once, a few times or always: the failed blocks are
// skipped and the next Go tries again (the journal shows each attempt); fewer than
// MAX_FAILED_BLOCKS in a row leave the run going, that many stop it with a message.
struct FaultCase {
    const char* name;
    const char* preset;
    bool interrupt;
    const char* fault;   // the switch
    int result;          // the result it forces
    int times;           // calls that fail; 0: every call
    const char* line;    // how a failing call begins in the journal
    int failures;        // failing calls expected in the journal
    const char* status;  // panel 1 at the end: empty once blocks came again, else why the run stopped
};

class FaultSwitch : public SimulatedBoardCycle, public testing::WithParamInterface<FaultCase> {
protected:
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> texts;
        for (const JournalLine& line : ReadJournal(journal))
            texts.push_back(line.text);
        return texts;
    }
};

TEST_P(FaultSwitch, RunGoesOnOrStopsWithTheMessage)
{
    const FaultCase c = GetParam();
    registry.SetSwitch(c.preset, c.fault, c.result);
    if (c.times)
        registry.SetSwitch(c.preset, std::string(c.fault) + "Times", c.times);
    UseJournal(c.preset);
    Attach(c.preset, c.interrupt);
    const bool stops = c.failures == MAX_FAILED_BLOCKS;
    form->session().ToggleRun();
    if (stops) {
        ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
        EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->Caption(), "Run");
        ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
        const std::string status = c.status;
        const std::string failure = status.substr(status.find(": ") + 2);
        EXPECT_NE(dialogs.Last(QuestionKind::MessageBox).text.find(failure), std::string::npos) << failure;
    } else {
        ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount >= 10 && form->State.DataValid; }));
        EXPECT_EQ(form->State.Running, 1);
        EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    }
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), c.status);

    const std::vector<std::string> lines = Lines();
    std::size_t lastFailure = 0;
    int failures = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(c.line, 0) == 0 && lines[i].find(" -> " + std::to_string(c.result)) != std::string::npos) {
            ++failures;
            lastFailure = i;
        }
    }
    EXPECT_EQ(failures, c.failures);
    // Every failure is followed by a new attempt: the board is started again.
    const auto nextStart = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(lastFailure) + 1, lines.end(),
                                        [](const std::string& line) { return line.rfind("Start", 0) == 0; });
    EXPECT_EQ(nextStart != lines.end(), !stops);
    if (stops) {
        form->session().ToggleRun();  // a new run is allowed
        EXPECT_EQ(form->State.Running, 1);
        form->session().ToggleRun();
        const std::size_t count = Lines().size();
        ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
        EXPECT_EQ(Lines().size(), count) << "nothing runs after the stop";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FaultSwitch,
    testing::Values(FaultCase{"ReadAnswersZeroOnce", "A", false, "GetDataResult", 0, 1, "GetData", 1, ""},
                    FaultCase{"ReadAnswersZeroThreeTimes", "A", false, "GetDataResult", 0, 3, "GetData", 3, ""},
                    FaultCase{"ReadAnswersZeroAlways", "A", false, "GetDataResult", 0, 0, "GetData", 5,
                              "Acquisition stopped: GetData returned 0"},
                    FaultCase{"InterruptReadFailsOnce", "B", true, "GetDataResult", -1, 1, "GetData", 1, ""},
                    FaultCase{"InterruptReadFailsFourTimes", "B", true, "GetDataResult", -1, 4, "GetData", 4, ""},
                    FaultCase{"InterruptReadFailsAlways", "B", true, "GetDataResult", -1, 0, "GetData", 5,
                              "Acquisition stopped: GetData returned -1"},
                    FaultCase{"ApplyFailsOnce", "A", false, "InitApplyResult", -2, 1, "Init mode=1", 1, ""},
                    FaultCase{"ApplyFailsThreeTimes", "A", false, "InitApplyResult", -2, 3, "Init mode=1", 3, ""},
                    FaultCase{"ApplyFailsAlways", "A", false, "InitApplyResult", -2, 0, "Init mode=1", 5,
                              "Acquisition stopped: Init returned -2"},
                    FaultCase{"InterruptApplyFailsAlways", "B", true, "InitApplyResult", -2, 0, "Init mode=1", 5,
                              "Acquisition stopped: Init returned -2"},
                    FaultCase{"StartFailsOnce", "A", false, "StartResult", -5, 1, "Start", 1, ""},
                    FaultCase{"StartFailsThreeTimes", "A", false, "StartResult", -5, 3, "Start", 3, ""},
                    FaultCase{"StartFailsAlways", "A", false, "StartResult", -5, 0, "Start", 5,
                              "Acquisition stopped: Start returned -5"},
                    FaultCase{"InterruptStartFailsAlways", "B", true, "StartResult", -5, 0, "Start", 5,
                              "Acquisition stopped: Start returned -5"},
                    // The check runs once at the start of a run; its failure is reported and the run goes on.
                    FaultCase{"CheckFailsAlways", "A", false, "InitCheckResult", -2, 0, "Init mode=0", 1,
                              "Parameter check failed"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(SimulatedBoardCycle, PowerOffStopsWithMessage)
{
    registry.SetSwitch("A", "PowerFailAfter", 2);
    Attach("A");
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).title, "Attention");
    EXPECT_EQ(form->State.FrameCount, 2);
}

// Counts in the journal: starts, good reads, failed reads, and starts that were given up
// (stopped or started again) before their block was read.
struct CycleCounts {
    int starts = 0;
    int reads = 0;
    int failedReads = 0;
    int abandoned = 0;
};

CycleCounts CountCycle(const std::string& path)
{
    CycleCounts counts;
    bool startPending = false;
    for (const JournalLine& line : ReadJournal(path)) {
        if (line.call == "Start" && line.text.find("-> 1") != std::string::npos) {
            counts.abandoned += startPending ? 1 : 0;
            startPending = true;
            ++counts.starts;
        } else if (line.call == "GetData") {
            const bool good = std::stoi(line.text.substr(line.text.find("-> ") + 3)) > 0;
            ++(good ? counts.reads : counts.failedReads);
            startPending = false;
        }
    }
    return counts;
}

// Board B at its fastest rate and smallest block, in real time: ready messages come at once
// and blocks are short, and a change of parameters now and then starts the board again while
// a block may be complete. No read ever stops a block that is not ready.
TEST_F(SimulatedBoardCycle, FastestBoardReadsEveryBlockItStarts)
{
    registry.SetSwitch("B", "TimeScalePercent", 100);
    UseJournal("B");
    Attach("B", true);
    const float* rates = ParamList<float>(board->device(), ADCP_RATE_LIST);
    const int* packets = ParamList<int>(board->device(), ADCP_PACKET_SIZE_LIST);
    ASSERT_NE(rates, nullptr);
    ASSERT_NE(packets, nullptr);
    form->State.SamplingRate = rates[0];
    form->State.BlockSize = packets[0];
    form->State.FromChannel = 0;
    form->State.ToChannel = 1;
    form->State.ShowReady = 1;
    form->session().ToggleRun();
    EXPECT_EQ(form->State.BlockSize, 256);
    bool readFailed = false;
    int changes = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            readFailed = readFailed || form->StatusBar1->PanelText(1).contains("Data read failed");
            if (form->State.FrameCount / 10 > changes) {
                ++changes;
                PostMessage(form->Handle(), WM_CONTINUE, 0, 0);
            }
            return form->State.FrameCount >= 1000 || !form->State.Running;
        },
        30000));
    form->session().ToggleRun();
    EXPECT_FALSE(readFailed);
    const CycleCounts counts = CountCycle(journal);
    EXPECT_EQ(counts.failedReads, 0);
    EXPECT_GE(counts.reads, 1000);
    EXPECT_EQ(counts.reads, form->State.FrameCount);
}

// A ready message that an earlier start left in the queue is not taken for the block of
// the start that follows it: that block is read when it is complete.
TEST_F(SimulatedBoardCycle, ReadyMessageOfAnEarlierStartIsDropped)
{
    registry.SetSwitch("B", "TimeScalePercent", 100);
    UseJournal("B");
    Attach("B", true);
    form->State.SamplingRate = 10000.0f;  // a block takes about a tenth of a second
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount == 1 && form->State.PendingBlock == 0; }));
    PostMessage(form->Handle(), WM_DATA_READY, 0, 0);
    form->session().Go();  // a new start, as a change of parameters makes
    ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount >= 3; }));
    form->session().ToggleRun();
    EXPECT_TRUE(form->State.DataValid);
    const CycleCounts counts = CountCycle(journal);
    EXPECT_EQ(counts.failedReads, 0);
    EXPECT_EQ(counts.reads, form->State.FrameCount);
    EXPECT_FALSE(form->StatusBar1->PanelText(1).contains("Data read failed"));
}

// Ten thousand blocks with a failed read every hundredth: the run goes on, every start is
// read, and every block the board delivered reaches the screen.
TEST_F(SimulatedBoardCycle, SoakWithAFailureEveryHundredBlocksLosesNoDeliveredBlock)
{
    constexpr int kBlocks = 10000;
    registry.SetSwitch("B", "GetDataResult", -1);
    registry.SetSwitch("B", "GetDataResultEvery", 100);
    UseJournal("B");
    Attach("B", true);
    form->State.BlockSize = 256;
    form->State.FromChannel = 0;
    form->State.ToChannel = 1;
    RecordingDisplay display;
    form->State.Display = &display;
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    display.calls.clear();
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount >= kBlocks || !form->State.Running; }, 300000));
    EXPECT_EQ(form->State.Running, 1);
    form->session().ToggleRun();
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    form->State.Display = nullptr;

    const CycleCounts counts = CountCycle(journal);
    EXPECT_EQ(counts.failedReads, (counts.reads + counts.failedReads) / 100);
    EXPECT_EQ(counts.reads + counts.failedReads, form->State.FrameCount);
    EXPECT_EQ(counts.abandoned, 0);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    // Every block read is painted; the stop paints the last one once more.
    const auto paints = std::count_if(display.calls.begin(), display.calls.end(),
                                      [](const RecordingDisplay::Call& call) { return call.name == "Paint"; });
    EXPECT_GE(paints, counts.reads);
    EXPECT_LE(paints, counts.reads + 1);
}

struct EdgeCase {
    const char* name;
    bool rising;
    int prehistory;
};

class SoftwareTriggerOnBoard : public SimulatedBoardCycle, public testing::WithParamInterface<EdgeCase> { };

// Board E has no hardware trigger: the block is read twice as long and the edge searched.
// From the found offset, the sync channel shows `prehistory` frames and then the edge.
TEST_P(SoftwareTriggerOnBoard, FindsEdgeAfterPrehistory)
{
    const EdgeCase c = GetParam();
    Attach("E");
    form->State.FromChannel = 0;
    form->State.ToChannel = 0;
    form->State.SyncOn = 1;
    form->State.SyncRising = c.rising;
    form->State.SyncChannel = 0;
    form->State.ChannelPrehistory[0] = c.prehistory;
    RunOneBlock();
    ASSERT_TRUE(form->State.DataValid);
    EXPECT_EQ(form->State.DisplaySampleCount, 2 * form->State.BlockSize * form->State.ChannelCount);
    const int columns = form->State.ChannelCount;
    const short* data = form->State.Samples.GetShorts();
    const int start = form->State.SyncOffset[0] / columns;
    const int edge = start + c.prehistory;
    ASSERT_GT(edge, 0);
    const short before = data[(edge - 1) * columns];
    const short at = data[edge * columns];
    if (c.rising) {
        EXPECT_LT(before, 0);
        EXPECT_GE(at, 0);
    } else {
        EXPECT_GT(before, 0);
        EXPECT_LE(at, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, SoftwareTriggerOnBoard,
                         testing::Values(EdgeCase{"Rising", true, 0}, EdgeCase{"Falling", false, 0},
                                         EdgeCase{"RisingWithPrehistory", true, 100},
                                         EdgeCase{"FallingWithPrehistory", false, 100}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

}  // namespace
