// The acquisition cycle's decisions, the apply and the check over the state and a test
// driver, with no window.
#include "engine/AcquisitionCycle.h"
#include "engine/Apply.h"
#include "engine/HotPlug.h"
#include "engine/Parameters.h"
#include "tests/engine/FakeAdcDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A running, ready, one-channel session wired to FakeAdcDevice with a pending block of 256 frames.
// Each test changes only the fields its case needs.
class EngineCycle : public testing::Test {
protected:
    EngineCycle()
    {
        state->ADC = &adc;
        state->DeviceReady = 1;
        state->Running = 1;
        state->ChannelCount = 1;
        state->PendingBlock = 256;
    }

    FakeAdcDevice adc;
    std::unique_ptr<MainWindowState> state = std::make_unique<MainWindowState>();
};

struct ReadyCase {
    const char* name;
    int running;
    bool awaited;
    int notifyMode;
    int ready;
    int powerOn;
    ReadyOutcome expected;
};

class ReadyMessage : public EngineCycle, public testing::WithParamInterface<ReadyCase> { };

TEST_P(ReadyMessage, IsReadOnlyForTheAwaitedBlockOfARun)
{
    const ReadyCase& c = GetParam();
    state->Running = c.running;
    state->NotifyMode = c.notifyMode;
    adc.ready = c.ready;
    adc.powerOn = c.powerOn;
    // CheckReady decides from the state and the driver's ready and power answers only.
    EXPECT_EQ(CheckReady(*state, c.awaited), c.expected);
    EXPECT_EQ(adc.Count("GetData"), 0);  // deciding never reads
}

// The checks are ordered: a stopped run gives Stopped, then a block that is not awaited gives
// NotAwaited. When polling (NotifyMode 0), ready 0 gives NotReady, or PowerOff if power is off
// too. With NotifyMode 1 the message alone gives BlockReady even though ready is 0.
INSTANTIATE_TEST_SUITE_P(Outcomes, ReadyMessage,
                         testing::Values(ReadyCase{"AfterTheStop", 0, true, 0, 1, 1, ReadyOutcome::Stopped},
                                         ReadyCase{"OfAnEarlierStart", 1, false, 0, 1, 1, ReadyOutcome::NotAwaited},
                                         ReadyCase{"PolledBlockNotYetThere", 1, true, 0, 0, 1, ReadyOutcome::NotReady},
                                         ReadyCase{"PolledBoardPoweredOff", 1, true, 0, 0, 0, ReadyOutcome::PowerOff},
                                         ReadyCase{"PolledBlockThere", 1, true, 0, 1, 1, ReadyOutcome::BlockReady},
                                         ReadyCase{"DriversMessage", 1, true, 1, 0, 1, ReadyOutcome::BlockReady}),
                         [](const testing::TestParamInfo<ReadyCase>& info) { return info.param.name; });

TEST_F(EngineCycle, ReadyMessageWhileTheHotPlugBoardIsAwayIsNotForAnyBlock)
{
    state->HotPlug = 1;
    state->DeviceConnected = 0;
    // With the hot-plug board away, the driver is not called at all.
    EXPECT_EQ(CheckReady(*state, true), ReadyOutcome::NotAwaited);
    EXPECT_TRUE(adc.calls.empty());
}

TEST_F(EngineCycle, ReadsTheBlockOfAllChannelsAfterStoppingTheBoard)
{
    state->ChannelCount = 2;
    const BlockRead read = ReadBlock(*state);
    EXPECT_TRUE(read.valid);
    // 2 channels × 256 frames = 512 samples, read in a single GetData.
    EXPECT_EQ(read.samples, 512);
    EXPECT_TRUE(state->DataValid);
    ASSERT_EQ(adc.reads.size(), 1u);
    EXPECT_EQ(adc.reads[0].count, 512);
    // The channels-in-use parameter is set first and the board is stopped second, both before
    // GetData.
    EXPECT_EQ(adc.calls.front(), "Param2048=1");
    EXPECT_EQ(adc.calls[1], "Stop");
}

TEST_F(EngineCycle, SoftwareTriggerReadsASecondBlockToScan)
{
    state->SyncOn = 1;
    state->SoftSync = 1;
    // With the software trigger on, one channel still reads 512 samples, which is 2 blocks of 256.
    EXPECT_EQ(ReadBlock(*state).samples, 512);
}

TEST_F(EngineCycle, FailedReadSaysWhichCallFailed)
{
    adc.dataResult = -3;
    const BlockRead read = ReadBlock(*state);
    EXPECT_FALSE(read.valid);
    EXPECT_FALSE(state->DataValid);
    ASSERT_TRUE(read.failure);
    // failure is a LocalizedText; calling it with 0 gives the message, which names the call and
    // its result.
    EXPECT_EQ(read.failure(0), "GetData returned -3");
}

TEST_F(EngineCycle, BlockThatNoBufferCanHoldIsNotAskedFor)
{
    // A zero-frame block means zero samples. GetData is never called, and the failure text gives
    // the size that could not be held.
    state->PendingBlock = 0;
    const BlockRead read = ReadBlock(*state);
    EXPECT_FALSE(read.valid);
    EXPECT_EQ(read.samples, 0);
    EXPECT_TRUE(adc.reads.empty());
    ASSERT_TRUE(read.failure);
    EXPECT_EQ(read.failure(0), "no memory for 0 samples");
}

TEST_F(EngineCycle, FailuresInARowStopTheRunAtTheLimit)
{
    int failures = 0;
    // The first MAX_FAILED_BLOCKS − 1 failures in a row give Retry, and the next one gives Stop;
    // with a limit of 3 that is Retry, Retry, Stop.
    for (int i = 1; i < MAX_FAILED_BLOCKS; ++i)
        EXPECT_EQ(CountBlockFailure(*state, failures), FailureOutcome::Retry);
    EXPECT_EQ(CountBlockFailure(*state, failures), FailureOutcome::Stop);
    EXPECT_EQ(failures, MAX_FAILED_BLOCKS);
}

TEST_F(EngineCycle, FailureWhileTheHotPlugBoardIsAwayIsNotCounted)
{
    state->HotPlug = 1;
    state->DeviceConnected = 0;
    int failures = 2;
    // A failure while the board is away is reported as BoardAway and leaves the counter at 2.
    EXPECT_EQ(CountBlockFailure(*state, failures), FailureOutcome::BoardAway);
    EXPECT_EQ(failures, 2);
}

struct WaitCase {
    const char* name;
    double waited;
    float rate;  // of a block of 1000 samples
    int syncOn;
    bool externalStart;
    const char* expected;  // "" for nothing said
};

class BlockWait : public EngineCycle, public testing::WithParamInterface<WaitCase> { };

TEST_P(BlockWait, IsToldOnlyWhenItTakesLong)
{
    const WaitCase& c = GetParam();
    state->BlockSize = 1000;
    state->HeaderRate = c.rate;
    state->SyncOn = c.syncOn;
    // An empty LocalizedText means nothing is shown, which the cases expect as "".
    const LocalizedText text = BlockWaitText(*state, c.waited, c.externalStart);
    EXPECT_EQ(text ? text(0) : std::string(), c.expected);
}

// For LongBlockOnItsWay, 1000 samples at 10 per second take 100 s ("1 min 40 s"), and 65 s have
// passed ("1 min 5 s"). For ExternalStart, 7300 s is 2 h 1 min 40 s, and the seconds are dropped
// at the hour scale. A wait of 0.5 s says nothing even for a 100 s block, and a rate of 0 falls
// back to the plain block wait.
INSTANTIATE_TEST_SUITE_P(
    Waits, BlockWait,
    testing::Values(WaitCase{"WithinASecond", 0.5, 10.0f, 0, false, ""},
                    WaitCase{"ShortBlockLate", 3.0, 1000.0f, 0, false, "Waiting for the block: 3 s"},
                    WaitCase{"LongBlockOnItsWay", 65.0, 10.0f, 0, false,
                             "Acquiring the block: 1 min 5 s of 1 min 40 s"},
                    WaitCase{"ShortBlockWithinItsTime", 1.5, 1250.0f, 0, false, ""},
                    WaitCase{"HardwareTrigger", 3.0, 1000.0f, 1, false, "Waiting for the trigger: 3 s"},
                    WaitCase{"ExternalStart", 7300.0, 1000.0f, 0, true, "Waiting for the trigger: 2 h 1 min"},
                    WaitCase{"RateUnknown", 3.0, 0.0f, 0, false, "Waiting for the block: 3 s"}),
    [](const testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST_F(EngineCycle, AppliedRecordIsKeptAndSentAgainAsItWas)
{
    state->DeviceMode = 1;
    state->SamplingRate = 50000.0f;
    state->BlockSize = 2048;
    int size = 2048;
    // DeviceMode 1 sends Init in mode 1 and keeps the type-5 record that the board accepted.
    EXPECT_EQ(ApplyRecord(*state, size, 1, 0, false), 1);
    ASSERT_EQ(adc.inits.size(), 1u);
    EXPECT_EQ(adc.inits[0].mode, 1);
    EXPECT_TRUE(state->SavedRecordValid);
    EXPECT_EQ(state->SavedType5Record.samples, 2048);

    state->SamplingRate = 1.0f;  // a later change is not what the board had
    // The kept record is sent again unchanged, so the board gets 50000 and not the later rate of
    // 1.
    ReapplySavedRecord(*state);
    ASSERT_EQ(adc.inits.size(), 2u);
    EXPECT_FLOAT_EQ(adc.inits[1].record.type5.rate, 50000.0f);
}

TEST_F(EngineCycle, RefusedApplyKeepsNoRecordToSendAgain)
{
    state->DeviceMode = 1;
    adc.applyResult = 0;
    int size = 1024;
    EXPECT_EQ(ApplyRecord(*state, size, 1, 0, false), 0);
    EXPECT_FALSE(state->SavedRecordValid);
    // A refused apply kept nothing, so no second Init follows.
    ReapplySavedRecord(*state);
    EXPECT_EQ(adc.inits.size(), 1u);
}

TEST_F(EngineCycle, ParametersAreAppliedAgainOnlyWhenSomethingChanged)
{
    state->AppliedBlockSize = 1024;
    state->AppliedRate = 1000;
    state->ChannelCount = 2;
    state->AppliedFirstChannel = 0;
    state->AppliedExtSyncGainIndex = state->ExtSyncGainIndex;
    state->HasExtCaps = 0;
    // True only while the block size, rate, channel count, first channel and sync channel all
    // match the applied values. Changing any one of them, or setting ReinitRequired, gives false.
    EXPECT_TRUE(ParametersApplied(*state, 1024, 1000, 2, 0, state->SyncChannel));
    EXPECT_FALSE(ParametersApplied(*state, 2048, 1000, 2, 0, state->SyncChannel));
    EXPECT_FALSE(ParametersApplied(*state, 1024, 1000, 1, 0, state->SyncChannel));
    EXPECT_FALSE(ParametersApplied(*state, 1024, 1000, 2, 0, state->SyncChannel + 1));
    state->ReinitRequired = 1;
    EXPECT_FALSE(ParametersApplied(*state, 1024, 1000, 2, 0, state->SyncChannel));
}

// The check's steps as the window would show them.
class CheckSteps : public CheckView {
public:
    // Each view call is recorded as a short text, so the test can compare the order in which steps
    // are shown.
    void ShowRecordSyncDelay(int delay) override { steps.push_back("delay " + std::to_string(delay)); }
    void ShowPacketNumber(int packets) override { steps.push_back("packets " + std::to_string(packets)); }
    void ShowSyncLevel(int level) override { steps.push_back("level " + std::to_string(level)); }
    void ShowTriggerValues() override { steps.emplace_back("trigger"); }
    void ChannelPairChanged() override { steps.emplace_back("pair"); }
    void ShowPlainChannelCount(int count) override { steps.push_back("channels " + std::to_string(count)); }
    std::vector<std::string> steps;
};

TEST_F(EngineCycle, CheckTakesTheDriversCorrectionsAndShowsThemInOrder)
{
    state->DeviceMode = 1;
    state->HasType21Record = 1;
    state->SamplingRate = 100000.0f;
    // The check-mode hook changes the type-21 fields the way a driver's corrections would, and the
    // test expects the state to adopt them.
    adc.correct = [](AdcParamRecord& record) {
        record.type21.rate = 80000.0f;
        record.type21.prehistory = 3;
        record.type21.syncDelay = 64;
        record.type21.packetCount = 2;
    };
    CheckSteps view;
    int first = 0;
    int count = 1;
    float rate = 100000.0f;
    int size = 1024;
    EXPECT_EQ(CheckRecord(*state, view, first, count, rate, size, 1), 1);
    EXPECT_FLOAT_EQ(rate, 80000.0f);
    EXPECT_FLOAT_EQ(state->SamplingRate, 80000.0f);
    EXPECT_EQ(state->Prehistory, 3);
    // A sync delay of 64 is shown as 4. The steps come in this order, and no channel-count step
    // appears for a type-21 record.
    EXPECT_EQ(view.steps, (std::vector<std::string>{"delay 4", "packets 2", "trigger", "pair"}));
}

TEST_F(EngineCycle, CheckRefusedByThePlainDriverKeepsTheRequest)
{
    adc.checkResult = 0;
    CheckSteps view;
    int first = 1;
    int count = 2;
    float rate = 1000.0f;
    int size = 512;
    // A refused check leaves first and count as requested, shows only the channel count, and sends
    // a single type-1 record.
    EXPECT_EQ(CheckRecord(*state, view, first, count, rate, size, 1), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(view.steps, (std::vector<std::string>{"channels 2"}));
    ASSERT_EQ(adc.inits.size(), 1u);
    EXPECT_EQ(adc.inits[0].record.header.type, ADC_RECORD_TYPE1);
}

// A hot-plug board that says whether it is connected.
class PluggableAdc : public FakeAdcDevice {
public:
    int Param(int code, void* value) override
    {
        // Only the connection query is answered here; every other code goes to the base driver.
        if (code != ADCP_CONNECTED)
            return FakeAdcDevice::Param(code, value);
        *static_cast<int*>(value) = connected;
        return 1;
    }
    int connected = 1;
};

struct ConnectionCase {
    const char* name;
    int wasConnected;
    int connected;
    bool blockFailedAway;
    ConnectionChange expected;
};

class Connection : public testing::TestWithParam<ConnectionCase> { };

TEST_P(Connection, ChangesOnlyWhenTheBoardWentOrCameBack)
{
    const ConnectionCase& c = GetParam();
    PluggableAdc adc;
    adc.connected = c.connected;
    auto state = std::make_unique<MainWindowState>();
    state->ADC = &adc;
    state->DeviceConnected = c.wasConnected;
    EXPECT_EQ(CheckConnection(*state, c.blockFailedAway), c.expected);
    // In every case, DeviceConnected takes the board's latest answer.
    EXPECT_EQ(state->DeviceConnected, c.connected);
}

// WentAndCameBackUnseen: the board reads connected both before and now, but a block that failed
// while it was away turns the result into CameBack.
INSTANTIATE_TEST_SUITE_P(Checks, Connection,
                         testing::Values(ConnectionCase{"StaysThere", 1, 1, false, ConnectionChange::Unchanged},
                                         ConnectionCase{"StaysAway", 0, 0, false, ConnectionChange::Unchanged},
                                         ConnectionCase{"Went", 1, 0, false, ConnectionChange::WentAway},
                                         ConnectionCase{"CameBack", 0, 1, false, ConnectionChange::CameBack},
                                         ConnectionCase{"WentAndCameBackUnseen", 1, 1, true,
                                                        ConnectionChange::CameBack}),
                         [](const testing::TestParamInfo<ConnectionCase>& info) { return info.param.name; });

}  // namespace
