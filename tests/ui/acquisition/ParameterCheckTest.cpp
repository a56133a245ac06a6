/*
 * Tests the parameter check: after UseBoard picks a record family, Check(false) sends the fake
 * driver one Init call in mode 0 with that family's record. The fake's `correct` hook then edits
 * the record, and the tests expect form->State and the settings edits to take those corrections.
 * The recorded call keeps the record as it was sent. Cases cover record type and size per board,
 * the ready-driver guard, sync and rate handling, the failure status, spectrum block sizes,
 * type-25 fields and plain-board channel ranges.
 */
#include "tests/support/controls.h"
#include "tests/ui/MainWindowFixture.h"

#include "quorvi/AdcParamCodes.h"

namespace {

class ParameterCheck : public MainWindowFixture { };

// One board per case: name becomes the test suffix, boardType goes to UseBoard, and the header
// must carry expectedType and expectedSize in bytes.
struct RecordCase {
    const char* name;
    int boardType;
    int expectedType;
    int expectedSize;
};

class CheckRecordTypes : public MainWindowFixture, public testing::WithParamInterface<RecordCase> { };

TEST_P(CheckRecordTypes, SendsTheRecordTheBoardTakes)
{
    const RecordCase c = GetParam();
    UseBoard(c.boardType);
    form->session().Check(false);
    // A check makes exactly one Init call, and mode 0 marks it as a check rather than an apply.
    ASSERT_EQ(adc.inits.size(), 1u);
    const FakeAdcDevice::InitCall& call = adc.LastInit();
    EXPECT_EQ(call.mode, 0);
    EXPECT_EQ(call.record.header.type, c.expectedType);
    EXPECT_EQ(call.record.header.size, c.expectedSize);
}

// Only type 25 takes its size from its struct; the other families expect fixed byte counts, and
// the timer board (2) expects 64 where the plain board (1) expects 52.
INSTANTIATE_TEST_SUITE_P(Boards, CheckRecordTypes,
                         testing::Values(RecordCase{"Extended25", 25, 25, static_cast<int>(sizeof(AdcParamRecord25))},
                                         RecordCase{"Extended21", 21, 21, 60}, RecordCase{"Extended5", 5, 5, 48},
                                         RecordCase{"PlainTimer", 2, 2, 64}, RecordCase{"Plain", 1, 1, 52}),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// Each guard alone is enough: DeviceReady 0, then a null ADC with DeviceReady 1, and neither makes
// any driver call.
TEST_F(ParameterCheck, DoesNothingWithoutReadyDriver)
{
    form->State.DeviceReady = 0;
    form->session().Check(false);
    form->State.DeviceReady = 1;
    form->State.ADC = nullptr;
    form->session().Check(false);
    EXPECT_TRUE(adc.calls.empty());
}

TEST_F(ParameterCheck, TakesBackTheCorrectionsOfType5)
{
    UseBoard(5);
    form->State.SyncOn = 1;
    form->State.SyncLevel = 10;
    adc.correct = [](AdcParamRecord& r) {
        r.type5.samples = 2048;
        r.type5.rate = 50000.0f;
        r.type5.syncLevel = 20;
        r.type5.prehistory = 3;
        r.type5.offset0 = 7;
    };
    form->session().Check(false);
    const AdcParamRecord5& sent = adc.LastInit().record.type5;
    // SyncOn adds ADC_MODE_SYNC to ADC_MODE_ON, and the sent record still holds 1024 and 100000
    // because the correction comes after it is recorded.
    EXPECT_EQ(sent.mode, ADC_MODE_ON | ADC_MODE_SYNC);
    EXPECT_EQ(sent.samples, 1024);
    EXPECT_FLOAT_EQ(sent.rate, 100000.0f);
    EXPECT_EQ(form->State.BlockSize, 2048);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 50000.0f);
    EXPECT_EQ(form->State.RoundedRate, 50000);
    EXPECT_EQ(form->State.SyncLevel, 20);
    EXPECT_EQ(form->State.Prehistory, 3);
    EXPECT_EQ(form->State.InputOffset[0], 7);
    EXPECT_EQ(Control<TEdit>(form->Settings, "EditSyncLevel")->Text(), "20");
}

// With SyncOn left off, the driver's corrected sync level of 99 is ignored.
TEST_F(ParameterCheck, LeavesSyncLevelAloneWithSyncOff)
{
    UseBoard(21);
    form->State.SyncLevel = 33;
    adc.correct = [](AdcParamRecord& r) { r.type21.syncLevel = 99; };
    form->session().Check(false);
    EXPECT_EQ(form->State.SyncLevel, 33);
}

TEST_F(ParameterCheck, GroupingMultipliesRateUnlessExternalStart)
{
    UseBoard(5);
    // RateMode 2 doubles the rate: 100000 becomes 200000.
    form->State.RateMode = 2;
    form->session().Check(false);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 200000.0f);

    // The first check left 200000, so the rate is reset before the external-start case.
    form->State.SamplingRate = 100000.0f;
    form->State.ExternalStart = 1;
    adc.correct = [](AdcParamRecord& r) { r.type5.rate = 1.0f; };
    form->session().Check(false);
    // With ExternalStart set, the state keeps 100000 even though the driver answers 1.0.
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 100000.0f);
}

TEST_F(ParameterCheck, RefusedCheckShowsStatusAndKeepsCorrections)
{
    UseBoard(5);
    // A result of -2 is a refusal, yet the corrected block size of 4096 is still taken.
    adc.checkResult = -2;
    adc.correct = [](AdcParamRecord& r) { r.type5.samples = 4096; };
    form->session().Check(false);
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Parameter check failed");
    EXPECT_EQ(form->State.BlockSize, 4096);
    // Language 1 switches the status text to Russian.
    form->State.Language = 1;
    form->session().Check(false);
    EXPECT_EQ(form->StatusBar1->PanelText(1), QString::fromUtf8("Ошибка при проверке параметров"));
}

struct SpectrumSizeCase {
    int requested;
    int expected;
};

class SpectrumSizes : public MainWindowFixture, public testing::WithParamInterface<SpectrumSizeCase> { };

// In spectrum mode, 1500 becomes 1024, while 1024 and 65536 stay as they are; 300 rises to 512, so
// the size has a floor.
TEST_P(SpectrumSizes, SpectrumModeTakesPowerOfTwoNotAbove)
{
    UseBoard(25);
    form->State.SpectrumMode = 1;
    form->State.BlockSize = GetParam().requested;
    form->session().Check(false);
    EXPECT_EQ(form->State.BlockSize, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpectrumSizes,
                         testing::Values(SpectrumSizeCase{1500, 1024}, SpectrumSizeCase{1024, 1024},
                                         SpectrumSizeCase{300, 512}, SpectrumSizeCase{65536, 65536}));

// Without per-channel gains the list is empty: every channel takes the common gain.
TEST_F(ParameterCheck, Type25WithoutPerChannelGainsUsesCommonGain)
{
    UseBoard(25);
    int gains[] = {1, 2, 4, 8};
    form->State.GainList = gains;
    form->State.GainCount = 4;
    form->State.GainListChoice = 8;
    form->State.ChannelsRequested = 2;
    form->State.DeviceRange = 10.0f;
    form->State.InputOffset[1] = 64;
    std::vector<int> seenGains;
    std::vector<float> seenOffsets;
    adc.correct = [&](AdcParamRecord& r) {
        seenGains.assign(r.type25.gains, r.type25.gains + 3);
        seenOffsets.assign(r.type25.offsets, r.type25.offsets + 2);
    };
    form->session().Check(false);
    // GainListChoice 8 is above the four list entries, so both requested channels get the common
    // gain 8 and the third slot keeps 1. The offset is 64 * 10 / 8 / 128 = 0.625.
    EXPECT_EQ(seenGains, (std::vector<int>{8, 8, 1}));
    EXPECT_FLOAT_EQ(seenOffsets[1], 64 * 10.0f / 8 / 128);
    EXPECT_EQ(form->State.Gain, 8);
    EXPECT_EQ(form->State.ChannelFlags[0], 1);
    EXPECT_EQ(form->State.ChannelFlags[1], 0);
}

TEST_F(ParameterCheck, Type25ChannelSelectionBitsOfFourWayGrouping)
{
    UseBoard(25);
    form->State.RateMode = 4;
    form->State.DeviceChannels = 8;
    form->State.ChannelSelected[1] = 1;
    form->State.ChannelSelected[6] = 1;
    form->session().Check(false);
    // The expected word carries the selection bits 0x0009 in its upper 16 bits and the grouping
    // factor 4 in its lower 16.
    EXPECT_EQ(adc.LastInit().record.type25.grouping, (0x0009 << 16) | 4);
}

TEST_F(ParameterCheck, Type25DelayIsPlainWhileHysteresisShown)
{
    UseBoard(25);
    form->State.TypedSyncDelay = 5;
    form->session().Check(false);
    // While the delay is counted in sixteenths, a typed 5 is sent as 5 * 16 = 80.
    EXPECT_EQ(adc.LastInit().record.type25.syncDelay, 80);
    EXPECT_EQ(Control<TEdit>(form->Settings, "EditDelay")->Text(), "0");  // SyncDelay shown afterwards

    form->State.TypedSyncDelay = 5;
    form->State.SyncDelayInSixteenths = 0;  // as a board that takes a hysteresis there sets it
    form->session().Check(false);
    EXPECT_EQ(adc.LastInit().record.type25.syncDelay, 5);
}

TEST_F(ParameterCheck, PlainBoardCountsSamplesOverAllChannels)
{
    UseBoard(1);
    form->State.FromChannel = 2;
    form->State.ToChannel = 5;
    adc.correct = [](AdcParamRecord& r) { r.type1.samples = 8192; };
    form->session().Check(false);
    const AdcParamRecord1& sent = adc.LastInit().record.type1;
    // Channels 2 to 5 make four channels, so the board is sent 1024 * 4 samples at 4 times the
    // rate.
    EXPECT_EQ(sent.samples, 1024 * 4);
    EXPECT_EQ(sent.firstChannel, 2);
    EXPECT_EQ(sent.channelCount, 4);
    EXPECT_FLOAT_EQ(sent.rate, 4 * 100000.0f);
    EXPECT_EQ(sent.burstMarker, -1);
    // The driver's 8192 samples over four channels come back as 2048 per channel.
    EXPECT_EQ(form->State.BlockSize, 2048);
    EXPECT_EQ(form->State.FirstChannel, 2);
    EXPECT_EQ(form->State.ChannelsRequested, 4);
}

TEST_F(ParameterCheck, DriverChannelRangeOutsideTheBoardIsNotTaken)
{
    UseBoard(2);
    adc.correct = [](AdcParamRecord& r) {
        r.type2.firstChannel = 40;
        r.type2.channelCount = 0;
        r.type2.samples = 0;
    };
    form->session().Check(false);
    // A first channel of 40, a count of 0 and 0 samples are all rejected, so the state keeps 0, 1
    // and 1024.
    EXPECT_EQ(form->State.FirstChannel, 0);
    EXPECT_EQ(form->State.ChannelsRequested, 1);
    EXPECT_EQ(form->State.BlockSize, 1024);
}

}  // namespace
