// The board's parameter records built from the measurement's state alone, with no window.
#include "engine/Capabilities.h"
#include "engine/ParameterRecords.h"
#include "quorvi/AdcParamCodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One row of the record-type table: the board's mode, which extended records it offers, the timer
// choice, and the record type BoardRecordType is expected to pick from them.
struct RecordTypeCase {
    const char* name;
    int deviceMode;
    bool type25;
    bool type21;
    bool timerRecord;
    int expected;
};

class BoardRecordTypeTest : public testing::TestWithParam<RecordTypeCase> { };

// The table expects a fixed order. In mode 1, type 25 wins over 21, and 21 over 5, with the timer
// flag playing no part. In mode 0, the extended flags are ignored and only the timer choice
// decides, giving type 2 over type 1.
TEST_P(BoardRecordTypeTest, FollowsTheBoardFamilyAndTheTimerChoice)
{
    const RecordTypeCase& c = GetParam();
    auto state = std::make_unique<MainWindowState>();
    state->DeviceMode = c.deviceMode;
    state->HasType25Record = c.type25;
    state->HasType21Record = c.type21;
    state->UseTimerRecord = c.timerRecord;
    EXPECT_EQ(BoardRecordType(*state), c.expected);
}

// The fourth argument names each instance after its case, so every name must be a plain identifier
// such as "Extended25".
INSTANTIATE_TEST_SUITE_P(Boards, BoardRecordTypeTest,
                         testing::Values(RecordTypeCase{"Extended25", 1, true, true, true, ADC_RECORD_TYPE25},
                                         RecordTypeCase{"Extended21", 1, false, true, true, ADC_RECORD_TYPE21},
                                         RecordTypeCase{"Extended5", 1, false, false, true, ADC_RECORD_TYPE5},
                                         RecordTypeCase{"PlainWithTimers", 0, true, true, true, ADC_RECORD_TYPE2},
                                         RecordTypeCase{"PlainWithRate", 0, false, false, false, ADC_RECORD_TYPE1}),
                         [](const testing::TestParamInfo<RecordTypeCase>& info) { return info.param.name; });

// Every Record21Test starts from an extended board (mode 1) that offers type 21 records and has a
// three-entry packet-size list.
class Record21Test : public testing::Test {
protected:
    Record21Test()
    {
        state->DeviceMode = 1;
        state->HasType21Record = 1;
        // The state points into this fixture's own array, so the pointer stays valid for exactly
        // one test's lifetime.
        state->PacketSizeList = packetSizes;
        state->PacketSizeCount = 3;
    }

    // Each build starts from a zeroed record and asks for 50000 at a size of 4096. That 4096 is
    // the packet size expected back whenever the packet-size list is not used. Only the apply flag
    // varies between calls.
    AdcParamRecord21 Build(bool apply = true)
    {
        AdcParamRecord21 record{};
        BuildRecord21(*state, RecordRequest{apply, 0, 1, 50000.0f, 4096, 1}, record);
        return record;
    }

    int packetSizes[3] = {256, 512, 1024};
    std::unique_ptr<MainWindowState> state = std::make_unique<MainWindowState>();
};

// Index 1 picks 512 from {256, 512, 1024}, and the packet count is PacketNumber, 8.
TEST_F(Record21Test, MultiRecordTakesTheListedPacketSizeAndTheNumberOfPackets)
{
    state->MultiRecord = 1;
    state->PacketSizeIndex = 1;
    state->PacketNumber = 8;
    const AdcParamRecord21 record = Build();
    EXPECT_EQ(record.packetSize, 512);
    EXPECT_EQ(record.packetCount, 8);
}

TEST_F(Record21Test, PacketSizeOutsideTheDriversListKeepsTheRequestedSize)
{
    state->MultiRecord = 1;
    state->PacketNumber = 4;
    // Indices -1 and 3 each lie one step outside the three entries. For both, the size falls back
    // to the requested 4096, while the count still follows PacketNumber (4).
    for (int index : {-1, 3}) {
        state->PacketSizeIndex = index;
        const AdcParamRecord21 record = Build();
        EXPECT_EQ(record.packetSize, 4096) << index;
        EXPECT_EQ(record.packetCount, 4) << index;
    }
}

// MultiRecord is left as the state starts. The index (2, which would be 1024) and the number 8 are
// then both ignored: size 4096, count 1.
TEST_F(Record21Test, WithoutMultiRecordTheBlockIsOnePacket)
{
    state->PacketSizeIndex = 2;
    state->PacketNumber = 8;
    const AdcParamRecord21 record = Build();
    EXPECT_EQ(record.packetSize, 4096);
    EXPECT_EQ(record.packetCount, 1);
}

TEST_F(Record21Test, DelayGoesInSixteenthsUnlessTheEditHoldsAHysteresis)
{
    // A typed delay of 5 is expected as 5 × 16 = 80 with the state's starting setting. Once
    // SyncDelayInSixteenths is cleared, it goes as typed, 5.
    state->TypedSyncDelay = 5;
    EXPECT_EQ(Build().syncDelay, 80);
    state->SyncDelayInSixteenths = 0;
    EXPECT_EQ(Build().syncDelay, 5);
}

TEST_F(Record21Test, ExternalStartIsAskedForOnlyWhenApplying)
{
    // The same state with ExternalStart set gives the bit when applying and leaves it out when
    // only checking.
    state->ExternalStart = 1;
    EXPECT_TRUE(Build(true).mode & ADC_MODE_EXTERNAL_START);
    EXPECT_FALSE(Build(false).mode & ADC_MODE_EXTERNAL_START);
}

TEST_F(Record21Test, InputChoicesSetTheirFlags)
{
    // A fresh state already carries FSW0, the switch's "off" position.
    EXPECT_TRUE(Build().flags & ADC_RECFLAG_FSW0);
    state->FrequencySwitch = 1;
    state->InputFilter = 2;
    state->SyncHysteresis = 1;
    state->InputCoupling[1] = 1;
    // Filter 2 maps to FILTER2 alone, not both filter bits. AC coupling on channel 1 sets only
    // AC_CHANNEL1.
    const std::int32_t flags = Build().flags;
    EXPECT_FALSE(flags & ADC_RECFLAG_FSW0);
    EXPECT_TRUE(flags & ADC_RECFLAG_FSW1);
    EXPECT_TRUE(flags & ADC_RECFLAG21_FILTER2);
    EXPECT_FALSE(flags & ADC_RECFLAG21_FILTER1);
    EXPECT_TRUE(flags & ADC_RECFLAG21_HYSTERESIS);
    EXPECT_TRUE(flags & ADC_RECFLAG_AC_CHANNEL1);
    EXPECT_FALSE(flags & ADC_RECFLAG_AC_CHANNEL0);
}

// A filter chosen on a board with both, kept or dropped as the next board's record offers it.
TEST_F(Record21Test, AFilterTheBoardDoesNotOfferIsSentAsNone)
{
    std::uint8_t highPassOnly[12] = {};
    std::uint8_t bothFilters[12] = {};
    // Writes the word little-endian into bytes 8 to 11 of the extended record. The low byte goes
    // to ext[8] (shift 0) and the high byte to ext[11] (shift 24).
    const auto withWord = [](std::uint8_t* ext, std::uint32_t word) {
        for (int i = 0; i < 4; ++i)
            ext[8 + i] = static_cast<std::uint8_t>(word >> (8 * i));
    };
    withWord(highPassOnly, ADCEXT_HIGH_PASS);
    withWord(bothFilters, ADCEXT_HIGH_PASS | ADCEXT_LOW_PASS);
    state->InputFilter = kLowPassFilter;
    state->ExtCaps = bothFilters;
    // With both filters offered, the low-pass choice survives and is sent as FILTER2. After
    // switching ExtCaps to a high-pass-only record, the same call resets the choice to
    // kNoInputFilter, so neither filter bit is sent.
    KeepInputFilterOffered(*state);
    EXPECT_TRUE(Build().flags & ADC_RECFLAG21_FILTER2);
    state->ExtCaps = highPassOnly;
    KeepInputFilterOffered(*state);
    EXPECT_EQ(state->InputFilter, kNoInputFilter);
    EXPECT_FALSE(Build().flags & (ADC_RECFLAG21_FILTER1 | ADC_RECFLAG21_FILTER2));
}

TEST_F(Record21Test, ABoardWithoutTheFrequencySwitchGetsItOff)
{
    // The switch is chosen on but not offered, so the record carries FSW0 as if it were off.
    state->FrequencySwitch = 1;
    state->FrequencySwitchOffered = 0;
    const std::int32_t flags = Build().flags;
    EXPECT_TRUE(flags & ADC_RECFLAG_FSW0);
    EXPECT_FALSE(flags & ADC_RECFLAG_FSW1);
}

TEST_F(Record21Test, AcFlagsFollowTheCouplingOfThePairTheInputPageShows)
{
    state->InputCoupling[0] = 1;
    EXPECT_TRUE(Build().flags & ADC_RECFLAG_AC_CHANNEL0);
    // With pair 1 shown, channel 3's coupling becomes the pair's second flag, AC_CHANNEL1. Channel
    // 0's coupling no longer reaches AC_CHANNEL0.
    state->ChannelPair = 1;  // channels 2 and 3
    state->InputCoupling[3] = 1;
    const std::int32_t flags = Build().flags;
    EXPECT_FALSE(flags & ADC_RECFLAG_AC_CHANNEL0);
    EXPECT_TRUE(flags & ADC_RECFLAG_AC_CHANNEL1);
    state->ChannelPair = 99;  // no pair of the channels: the first is shown
    EXPECT_TRUE(Build().flags & ADC_RECFLAG_AC_CHANNEL0);
}

TEST_F(Record21Test, ExternalSyncGainComesFromTheDriversList)
{
    // ExtSyncGainIndex indexes this list against ExtSyncGainCount: index 1 gives gains[1], 10.
    int gains[2] = {1, 10};
    state->ExtSyncGain = gains;
    state->ExtSyncGainCount = 2;
    state->ExtSyncGainIndex = 1;
    EXPECT_EQ(Build().extSyncGain, 10);
    state->ExtSyncGainIndex = 2;  // beyond the list: the gain of 1
    EXPECT_EQ(Build().extSyncGain, 1);
}

// The trigger's edge as the tool bar's buttons choose it: the check and the apply carry the
// same edge, whatever the record.
struct EdgeCase {
    const char* name;
    bool syncOn;
    bool rising;
};

class TriggerEdgeTest : public testing::TestWithParam<EdgeCase> {
protected:
    // GetParam is usable in a TestWithParam fixture's constructor, so each test begins with the
    // case's trigger and edge already in the state.
    TriggerEdgeTest()
    {
        state->SyncOn = GetParam().syncOn;
        state->SyncRising = GetParam().rising;
    }

    std::unique_ptr<MainWindowState> state = std::make_unique<MainWindowState>();
};

TEST_P(TriggerEdgeTest, ExtendedRecordsCarryTheRisingEdgeWhenChecking)
{
    // Rising is expected only when the trigger is on and rising. "OffAfterFalling" and "Off" both
    // expect the flag clear, and the expectation is the same for checking and applying.
    const bool rising = GetParam().syncOn && GetParam().rising;
    for (bool apply : {false, true}) {
        AdcParamRecord21 record21{};
        BuildRecord21(*state, RecordRequest{apply, 0, 1, 50000.0f, 4096, 1}, record21);
        EXPECT_EQ((record21.flags & ADC_RECFLAG_SYNC_RISING) != 0, rising) << apply;
        AdcParamRecord5 record5{};
        BuildRecord5(*state, RecordRequest{apply, 0, 1, 50000.0f, 4096, 1}, record5);
        EXPECT_EQ((record5.flags & ADC_RECFLAG_SYNC_RISING) != 0, rising) << apply;
        AdcParamRecord25 record25{};
        Type25Arrays arrays;
        BuildRecord25(*state, RecordRequest{apply, 0, 1, 50000.0f, 4096, 1}, record25, arrays);
        EXPECT_EQ((record25.syncFlags & ADC_SYNCFLAG_RISING) != 0, rising) << apply;
    }
}

// Record 4 takes the edge in the opposite sense. SYNC_CHANNEL0 follows the trigger's on/off state,
// and FALLING is set only when the trigger is on and not rising.
TEST_P(TriggerEdgeTest, ChannelRecordTakesTheTriggerAndItsFallingEdge)
{
    std::uint8_t ext[16] = {};
    ext[8] = 0x10;
    state->ExtCaps = ext;
    state->DeviceCaps = ADCCAP_DMA;
    AdcParamRecord4 record{};
    Type4Arrays arrays;
    BuildRecord4(*state, 0, 1, record, arrays);
    EXPECT_EQ((record.flags & ADC_REC4_SYNC_CHANNEL0) != 0, GetParam().syncOn);
    EXPECT_EQ((record.flags & ADC_REC4_FALLING) != 0, GetParam().syncOn && !GetParam().rising);
}

INSTANTIATE_TEST_SUITE_P(Edges, TriggerEdgeTest,
                         testing::Values(EdgeCase{"Off", false, true}, EdgeCase{"OffAfterFalling", false, false},
                                         EdgeCase{"Rising", true, true}, EdgeCase{"Falling", true, false}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST(Record25Test, SecondSyncInputIsChosenOnlyWithTheTrigger)
{
    auto state = std::make_unique<MainWindowState>();
    state->SyncInputIndex = 1;
    AdcParamRecord25 record{};
    Type25Arrays arrays;
    // The second build reuses the same record and arrays. The bit has to appear from the state
    // change alone: SyncInputIndex 1 is not enough without SyncOn.
    BuildRecord25(*state, RecordRequest{true, 0, 1, 50000.0f, 4096, 1}, record, arrays);
    EXPECT_FALSE(record.syncFlags & ADC_SYNCFLAG_SYNC_INPUT1);
    state->SyncOn = 1;
    BuildRecord25(*state, RecordRequest{true, 0, 1, 50000.0f, 4096, 1}, record, arrays);
    EXPECT_TRUE(record.syncFlags & ADC_SYNCFLAG_SYNC_INPUT1);
}

// A burst case: the burst rate as set, the board's least burst rate and its most, and the burst
// rate expected in both the record and the state.
struct BurstCase {
    const char* name;
    float burstRate;
    float minBurstRate;
    float maxRate;
    float expected;  // two channels at 1000 Hz each: 2000 Hz in all
};

class BurstRateTest : public testing::TestWithParam<BurstCase> { };

// PackMode 1 turns bursts on. With 2 channels at 1000 Hz, the total is 2000. The expected burst
// rate is at least that total, raised to MinBurstRate when that is higher (500 becomes 3000), and
// capped at MaxRate (9000 becomes 5000). The result is also written back to state->BurstRate.
TEST_P(BurstRateTest, BurstRateCoversAllChannelsWithinTheBoardsLimits)
{
    const BurstCase& c = GetParam();
    auto state = std::make_unique<MainWindowState>();
    state->PackMode = 1;
    state->BurstRate = c.burstRate;
    state->MinBurstRate = c.minBurstRate;
    state->MaxRate = c.maxRate;
    AdcParamRecord1 record{};
    BuildRecord1(*state, RecordRequest{false, 0, 2, 1000.0f, 1024, 1}, record);
    EXPECT_EQ(record.burstOn, 1);
    EXPECT_FLOAT_EQ(record.burstRate, c.expected);
    EXPECT_FLOAT_EQ(state->BurstRate, c.expected);
    EXPECT_FLOAT_EQ(record.rate, 1000.0f);  // in bursts the rate is per channel
}

INSTANTIATE_TEST_SUITE_P(Limits, BurstRateTest,
                         testing::Values(BurstCase{"RaisedToTheTotal", 500.0f, 0.0f, 1e6f, 2000.0f},
                                         BurstCase{"RaisedToTheBoardsLeast", 500.0f, 3000.0f, 1e6f, 3000.0f},
                                         BurstCase{"CappedAtTheBoardsMost", 9000.0f, 0.0f, 5000.0f, 5000.0f},
                                         BurstCase{"KeptWithinLimits", 4000.0f, 0.0f, 5000.0f, 4000.0f}),
                         [](const testing::TestParamInfo<BurstCase>& info) { return info.param.name; });

TEST(PlainRecordTest, WithoutBurstsTheCheckAsksForTheRateOverAllChannels)
{
    auto state = std::make_unique<MainWindowState>();
    AdcParamRecord1 record{};
    // Checking with 4 channels at 1000 Hz asks for 4 × 1000 = 4000. Applying the same request asks
    // for 1000 per channel.
    BuildRecord1(*state, RecordRequest{false, 0, 4, 1000.0f, 1024, 1}, record);
    EXPECT_FLOAT_EQ(record.rate, 4000.0f);
    EXPECT_EQ(record.burstOn, 0);
    BuildRecord1(*state, RecordRequest{true, 0, 4, 1000.0f, 1024, 1}, record);
    EXPECT_FLOAT_EQ(record.rate, 1000.0f);
}

TEST(PlainRecordTest, TimerRecordCarriesTheCounterModesOnlyWhenApplying)
{
    auto state = std::make_unique<MainWindowState>();
    state->CounterMode[0] = 0;
    state->CounterMode[1] = 2;
    state->CounterMode[2] = 4;
    AdcParamRecord2 record{};
    // Counter modes 0, 2 and 4 are expected as -1, 1 and 3, each one less than the state's value.
    BuildRecord2(*state, RecordRequest{true, 0, 1, 0.0f, 1024, 1}, record);
    EXPECT_EQ(record.counterMode0, -1);
    EXPECT_EQ(record.counterMode1, 1);
    EXPECT_EQ(record.counterMode2, 3);
    // When only checking, the same record is expected to get 0 in counterMode1 rather than keep
    // the 1 from before.
    BuildRecord2(*state, RecordRequest{false, 0, 1, 0.0f, 1024, 1}, record);
    EXPECT_EQ(record.counterMode1, 0);
}

}  // namespace
