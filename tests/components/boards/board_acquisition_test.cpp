// Blocks through IADCDevice: corrections of the check, signals, trigger, faults and journal.
#include "board_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numeric>
#include <sstream>

namespace {

class Acquisition : public testing::Test {
protected:
    // Every preset is registered with its driver library at TimeScalePercent 0; a test that wants
    // rate pacing sets 100 itself, as BlocksArePacedByTheRate does.
    Acquisition()
    {
        for (const char* preset : {"A", "B", "C", "D", "E"}) {
            registry.AddDriver(preset, BoardLibraryPath(preset));
            registry.SetSwitch(preset, "TimeScalePercent", 0);
        }
    }

    BoardRegistry registry;
};

// Divides by the sample count, so an empty vector would give NaN; every caller passes a filled
// block.
double Mean(const std::vector<std::int16_t>& samples)
{
    return std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
}

// Population standard deviation: the square root of the mean squared distance from Mean.
double Deviation(const std::vector<std::int16_t>& samples)
{
    const double mean = Mean(samples);
    double sum = 0;
    for (std::int16_t s : samples)
        sum += (s - mean) * (s - mean);
    return std::sqrt(sum / samples.size());
}

// Channel 6 of preset A carries a DC level. The mean must be 0.25 of full scale, 8192 counts,
// within 20 counts. The deviation must be 0.02 of full scale, about 655 counts, within 3% of that.
TEST_F(Acquisition, DcChannelHasItsKnownMeanAndDeviation)
{
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    Record25 r(65536, {6});
    std::vector<std::int16_t> samples(65536);
    ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_N, samples), 65536);
    // 0.25 and 0.02 of the range, left-justified in 16 bits.
    EXPECT_NEAR(Mean(samples), 0.25 * 32768, 20.0);
    EXPECT_NEAR(Deviation(samples), 0.02 * 32768, 0.03 * 0.02 * 32768);
}

// With 4096 samples the fundamental lies in bin 4096 * 23 / 1024 = 92. Each of its ten neighbours
// on either side must stay below a thousandth of it. The second and third harmonics must sit 60
// and 70 dB below it.
TEST_F(Acquisition, SineSitsAtItsFrequencyWithHarmonicsAtTheirLevels)
{
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    Record25 r(4096, {0});
    std::vector<std::int16_t> samples(4096);
    ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_0, samples), 4096);
    const int bin = 4096 * 23 / 1024;
    const double fundamental = BinMagnitude(samples, bin);
    for (int other = bin - 10; other <= bin + 10; ++other)
        if (other != bin) {
            EXPECT_LT(BinMagnitude(samples, other), fundamental * 1e-3) << other;
        }
    EXPECT_NEAR(fundamental, 0.8 * 32768 / 2, 20.0);
    EXPECT_NEAR(20 * std::log10(BinMagnitude(samples, 2 * bin) / fundamental), -60.0, 2.0);
    EXPECT_NEAR(20 * std::log10(BinMagnitude(samples, 3 * bin) / fundamental), -70.0, 3.0);
}

// Two 1024-sample blocks from one loaded board must equal one 2048-sample block from a freshly
// loaded board, so the phase carries on across blocks and starts again with each load.
TEST_F(Acquisition, PhaseRunsOnFromBlockToBlock)
{
    std::vector<std::int16_t> joined;
    {
        LoadedBoard board("A");
        ASSERT_EQ(SetupPolled(board.device()), 1);
        Record25 r(1024, {0});
        std::vector<std::int16_t> block(1024);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_0, block), 1024);
            joined.insert(joined.end(), block.begin(), block.end());
        }
    }
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    Record25 r(2048, {0});
    std::vector<std::int16_t> whole(2048);
    ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_0, whole), 2048);
    EXPECT_EQ(joined, whole);
}

struct FrontEndCase {
    const char* name;
    int gain;
    int coupling;
    int impedance;
    double expectedMean;  // of the range, left-justified
};

// One loaded board serves all cases, each changing only channel 6's front end. The DC mean doubles
// with gain 2, drops to 0 with AC coupling and halves with impedance 1.
TEST_F(Acquisition, FrontEndAppliesGainCouplingAndImpedance)
{
    const FrontEndCase cases[] = {
        {"plain", 1, 0, 0, 0.25},
        {"gain 2", 2, 0, 0, 0.5},
        {"AC removes the level", 1, 1, 0, 0.0},
        {"50 Ohm halves it", 1, 0, 1, 0.125},
    };
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    for (const FrontEndCase& c : cases) {
        Record25 r(8192, {6});
        r.gains[6] = c.gain;
        r.coupling[6] = c.coupling;
        r.impedance[6] = c.impedance;
        std::vector<std::int16_t> samples(8192);
        ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_N, samples), 8192) << c.name;
        EXPECT_NEAR(Mean(samples), c.expectedMean * 32768, 80.0) << c.name;
    }
}

// A 14-bit value sits two bits left in 16 bits, so every sample is a multiple of 4. Channel 7 is
// driven past full scale, so it reaches the largest value, 8191 << 2 = 32764, and the smallest,
// -32768.
TEST_F(Acquisition, SamplesAreLeftJustifiedAndClipped)
{
    LoadedBoard board("A");  // 14 bits
    ASSERT_EQ(SetupPolled(board.device()), 1);
    Record25 r(4096, {7});
    std::vector<std::int16_t> samples(4096);
    ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_N, samples), 4096);
    for (std::int16_t s : samples)
        ASSERT_EQ(s % 4, 0);
    EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 32764);
    EXPECT_EQ(*std::min_element(samples.begin(), samples.end()), -32768);
}

// With channels 0 and 6 in use, interleaved samples alternate, so odd indices belong to channel 6
// and show its DC mean of 8192 counts.
TEST_F(Acquisition, SeveralChannelsAreInterleavedInOrder)
{
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    Record25 r(1024, {0, 6});
    int inUse = 2;
    board->Param(ADCP_CHANNELS_IN_USE, &inUse);
    std::vector<std::int16_t> samples(2048);
    ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_INTERLEAVED, samples), 2048);
    std::vector<std::int16_t> dc;
    for (std::size_t i = 1; i < samples.size(); i += 2)
        dc.push_back(samples[i]);
    EXPECT_NEAR(Mean(dc), 0.25 * 32768, 100.0);
}

// Asking for channel 3 with grouping on returns whatever pair 3 delivers; a minimum of -32768
// shows it is the clipped channel 7.
TEST_F(Acquisition, GroupingDeliversTheSelectedChannelOfEachPair)
{
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    Record25 r(1024, {3});
    r.record.type25.grouping = 2 | (1 << (16 + 3));  // pair 3 delivers channel 7, pair 0 channel 0
    std::vector<std::int16_t> samples(1024);
    ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_N, samples), 1024);
    EXPECT_EQ(*std::min_element(samples.begin(), samples.end()), -32768) << "the overdriven channel 7";
}

// Even indices hold the first delivered channel; their magnitude of half full scale shows it is
// the square-wave channel.
TEST_F(Acquisition, PlainBoardWithReversedOrderDeliversTheHighestChannelFirst)
{
    LoadedBoard board("E");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    AdcParamRecord record = Make1(100e3f, 2048, 0, 2, 1);
    std::vector<std::int16_t> samples(2048);
    ASSERT_EQ(AcquireBlock(board.device(), record, ADC_READ_PLAIN, samples), 2048);
    for (std::size_t i = 0; i < samples.size(); i += 2)  // channel 1, the square wave, comes first
        ASSERT_NEAR(std::abs(samples[i]), 0.5 * 32768, 64.0) << i;
}

// Noise is switched off so the crossing is exact. In each case the sample just before the
// prehistory index must lie on the untriggered side of the level, and the sample at the index on
// the other side, within 4 counts. Levels are volts over a 5 V full scale, so 1.5 V is 9830
// counts.
TEST_F(Acquisition, HardwareTriggerPutsTheCrossingAtThePrehistory)
{
    registry.SetSwitch("A", "NoiseMicrovolts", 0);
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    struct Case {
        int channel;
        bool rising;
        float level;
        int prehistory;
    };
    for (const Case c :
         {Case{0, true, 0.0f, 256}, Case{0, false, 1.0f, 512}, Case{4, true, 1.5f, 64}, Case{4, false, 1.5f, 1008}}) {
        Record25 r(2048, {c.channel});
        AdcParamRecord25& rec = r.record.type25;
        rec.mode = ADC_MODE_ON | ADC_MODE_SYNC;
        rec.syncSource = c.channel;
        rec.syncFlags = c.rising ? ADC_SYNCFLAG_RISING : 0;
        rec.syncLevel = c.level;
        rec.prehistory = c.prehistory;
        std::vector<std::int16_t> samples(2048);
        const int flags = c.channel ? ADC_READ_CHANNEL_N : ADC_READ_CHANNEL_0;
        ASSERT_EQ(AcquireBlock(board.device(), r.record, flags, samples), 2048);
        // The board reports the prehistory it actually used, which must equal the request for
        // these values.
        EXPECT_EQ(ParamInt(board.device(), ADCP_PREHISTORY), c.prehistory);
        const double level = c.level / 5.0 * 32768;
        const double before = samples[c.prehistory - 1];
        const double at = samples[c.prehistory];
        if (c.rising) {
            EXPECT_LT(before, level + 4) << c.channel;
            EXPECT_GE(at, level - 4) << c.channel;
        } else {
            EXPECT_GT(before, level - 4) << c.channel;
            EXPECT_LE(at, level + 4) << c.channel;
        }
    }
}

struct CheckCase {
    const char* name;
    const char* preset;
    AdcParamRecord sent;
    int expectedResult;
    AdcParamRecord expected;
};

// A record with only a type and a size, for cases whose body must come back unchanged.
AdcParamRecord Header(int type, int size)
{
    AdcParamRecord record{};
    record.header = {type, size};
    return record;
}

// Init with mode 0 only checks the record: it rewrites fields the board cannot honour and returns
// 1, or returns -2 for a type or size it refuses.
TEST_F(Acquisition, CheckCorrectsAsTheBoardWould)
{
    const CheckCase cases[] = {
        {"rate to the list, packets to the memory, offset, gain, hysteresis", "B",
         Make21(333e3f, 1000, 100, 300, 3, 50), 1, Make21(200e3f, 1024, 64, 127, 2, 20)},
        {"single packet in sixteens", "B", Make21(1e6f, 1000, 1, -300, 8, 0), 1, Make21(1e6f, 992, 1, -128, 8, 0)},
        {"sizes over all channels: range, rate divider, level", "C", Make5(1e6f, 1000, 5000, 2, 9, 300), 1,
         Make5(400e3f, 992, 480, 2, 3, 255)},
        {"type 5 size list of A", "A", Make5(3e6f, 5000, 0, 1, 1, 0), 1, Make5(2.5e6f, 4096, 0, 1, 1, 0)},
        {"plain range and clock divider", "D", Make1(1e6f, 100, 14, 5, 3), 1, Make1(500e3f, 96, 14, 2, 2)},
        {"plain divider rounding", "D", Make1(333333.0f, 1024, 0, 1, 8), 1, Make1(10e6f / 30, 1024, 0, 1, 8)},
        {"timer dividers", "D", Make2(1024, 1, 70000, 0), 1, Make2(1024, 2, 65535, 2)},
        {"timer too fast", "D", Make2(1024, 2, 2, 20), 1, Make2(1024, 2, 10, 20)},
        {"type the board does not take", "E", Make2(1024, 20, 20, 20), -2, Make2(1024, 20, 20, 20)},
        {"unknown type", "A", Header(7, 48), -2, Header(7, 48)},
        {"size that does not match the type", "B", Header(ADC_RECORD_TYPE5, 60), -2, Header(ADC_RECORD_TYPE5, 60)},
    };
    for (const CheckCase& c : cases) {
        LoadedBoard board(c.preset);
        ASSERT_EQ(SetupPolled(board.device()), 1) << c.name;
        AdcParamRecord record = c.sent;
        EXPECT_EQ(board->Init(0, &record, nullptr), c.expectedResult) << c.name;
        // The comparison walks the record in 4-byte words up to its declared size, or only the
        // 8-byte header when that size is outside 1 to 88; Header(7, 48) compares all 48 bytes.
        const std::size_t size =
            c.expected.header.size > 0 && c.expected.header.size <= 88 ? c.expected.header.size : 8;
        for (std::size_t offset = 0; offset < size; offset += 4) {
            std::int32_t got = 0, want = 0;
            std::memcpy(&got, reinterpret_cast<const char*>(&record) + offset, 4);
            std::memcpy(&want, reinterpret_cast<const char*>(&c.expected) + offset, 4);
            EXPECT_EQ(got, want) << c.name << ", offset " << offset;
        }
    }
}

// Preset A clamps the record: 3 MHz becomes 2.5 MHz, 5000 samples become 4096, the prehistory
// becomes 4080, grouping 3 becomes 1, a negative delay becomes 0 and a 100 V level becomes 5 V.
TEST_F(Acquisition, CheckCorrectsTheType25RecordOfA)
{
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    Record25 r(5000, {0});
    AdcParamRecord25& rec = r.record.type25;
    rec.rate = 3e6f;
    rec.prehistory = 5000;
    rec.grouping = 3;
    rec.syncDelay = -5;
    rec.syncLevel = 100.0f;
    EXPECT_EQ(board->Init(0, &r.record, nullptr), 1);
    EXPECT_EQ(rec.rate, 2.5e6f);
    EXPECT_EQ(rec.samples, 4096);
    EXPECT_EQ(rec.prehistory, 4080);
    EXPECT_EQ(rec.grouping, 1);
    EXPECT_EQ(rec.syncDelay, 0);
    EXPECT_EQ(rec.syncLevel, 5.0f);
}

// Init returns -13 before Setup. Start returns -20 until an Init with mode 1 has been accepted; a
// mode 0 check alone does not enable it.
TEST_F(Acquisition, StartNeedsAnAcceptedApply)
{
    LoadedBoard board("B");
    AdcParamRecord record = Make21(1e6f, 1024, 1, 0, 1, 0);
    EXPECT_EQ(board->Init(0, &record, nullptr), -13) << "not set up";
    ASSERT_EQ(SetupPolled(board.device()), 1);
    EXPECT_EQ(board->Start(), -20);
    EXPECT_EQ(board->Init(0, &record, nullptr), 1);
    EXPECT_EQ(board->Start(), -20) << "a check applies nothing";
    EXPECT_EQ(board->Init(1, &record, nullptr), 1);
    EXPECT_EQ(board->Start(), 1);
}

// At 10 kHz, 20000 samples take two seconds at TimeScalePercent 100, so the block is not ready
// right after Start; stopping early leaves GetData with 0 samples.
TEST_F(Acquisition, BlocksArePacedByTheRate)
{
    registry.SetSwitch("B", "TimeScalePercent", 100);
    LoadedBoard board("B");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    AdcParamRecord record = Make21(10e3f, 20000, 1, 0, 1, 0);  // two seconds
    ASSERT_EQ(board->Init(1, &record, nullptr), 1);
    ASSERT_EQ(board->Start(), 1);
    EXPECT_EQ(ParamInt(board.device(), ADCP_READY), 0);
    board->Stop();
    std::vector<std::int16_t> samples(20000);
    EXPECT_EQ(board->GetData(ADC_READ_CHANNEL_0, samples.data(), 20000, nullptr), 0) << "stopped before complete";
}

// With PowerFailAfter 2 the first two Starts succeed and the third fails, after which
// ADCP_POWER_STATE reads 0.
TEST_F(Acquisition, PowerFailsAfterTheSwitchedNumberOfBlocks)
{
    registry.SetSwitch("B", "PowerFailAfter", 2);
    LoadedBoard board("B");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    AdcParamRecord record = Make21(1e6f, 1024, 1, 0, 1, 0);
    ASSERT_EQ(board->Init(1, &record, nullptr), 1);
    EXPECT_EQ(board->Start(), 1);
    EXPECT_EQ(board->Start(), 1);
    EXPECT_EQ(ParamInt(board.device(), ADCP_POWER_STATE), 1);
    EXPECT_LT(board->Start(), 1);
    EXPECT_EQ(ParamInt(board.device(), ADCP_POWER_STATE), 0);
}

// Switched results replace the board's own: the check returns -2 while an applying Init still
// returns 1, Start returns -12 and GetData 0.
TEST_F(Acquisition, SwitchedResultsReplaceTheBoardsOwn)
{
    registry.SetSwitch("B", "InitCheckResult", -2);
    registry.SetSwitch("B", "StartResult", -12);
    registry.SetSwitch("B", "GetDataResult", 0);
    LoadedBoard board("B");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    AdcParamRecord record = Make21(1e6f, 1024, 1, 0, 1, 0);
    EXPECT_EQ(board->Init(0, &record, nullptr), -2);
    EXPECT_EQ(board->Init(1, &record, nullptr), 1);
    EXPECT_EQ(board->Start(), -12);
    std::vector<std::int16_t> samples(1024);
    EXPECT_EQ(board->GetData(ADC_READ_CHANNEL_0, samples.data(), 1024, nullptr), 0);
}

struct CountedCase {
    const char* name;
    int times;
    int every;
    std::vector<bool> forced;  // per GetData call, from the first
};

class CountedSwitch : public Acquisition, public testing::WithParamInterface<CountedCase> { };

// GetDataResult alone forces every call. Every N forces calls N, 2N and so on. Times caps how many
// calls are forced, so Times 2 with Every 2 forces calls 2 and 4 only, and Times 3 alone forces
// the first three.
TEST_P(CountedSwitch, ForcesTheResultOnTheCallsItNames)
{
    const CountedCase c = GetParam();
    registry.SetSwitch("B", "GetDataResult", -1);
    if (c.times)
        registry.SetSwitch("B", "GetDataResultTimes", c.times);
    if (c.every)
        registry.SetSwitch("B", "GetDataResultEvery", c.every);
    LoadedBoard board("B");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    AdcParamRecord record = Make21(1e6f, 256, 1, 0, 1, 0);
    std::vector<std::int16_t> samples(256);
    for (std::size_t call = 0; call < c.forced.size(); ++call)
        EXPECT_EQ(AcquireBlock(board.device(), record, ADC_READ_CHANNEL_0, samples), c.forced[call] ? -1 : 256)
            << "call " << call + 1;
}

INSTANTIATE_TEST_SUITE_P(Switches, CountedSwitch,
                         testing::Values(CountedCase{"Always", 0, 0, {true, true, true, true}},
                                         CountedCase{"Once", 1, 0, {true, false, false, false}},
                                         CountedCase{"ThreeTimes", 3, 0, {true, true, true, false, false}},
                                         CountedCase{"EveryThird", 0, 3, {false, false, true, false, false, true}},
                                         CountedCase{
                                             "FirstTwoOfEverySecond", 2, 2, {false, true, false, true, false, false}}),
                         [](const testing::TestParamInfo<CountedCase>& info) { return std::string(info.param.name); });

// The journal names each driver call at the start of a line, in order, from loading through Setup
// and acquisition to unloading; two lines are also matched with their exact logged arguments.
TEST_F(Acquisition, JournalRecordsEveryCallInOrderWithItsRecordBytes)
{
    const std::string journal = registry.Directory().File("journal.txt");
    registry.SetSwitch("B", "Journal", journal);
    {
        LoadedBoard board("B");
        ASSERT_EQ(SetupPolled(board.device()), 1);
        AdcParamRecord record = Make21(1e6f, 1024, 1, 0, 1, 0);
        board->Init(0, &record, nullptr);
        std::vector<std::int16_t> samples(1024);
        AcquireBlock(board.device(), record, ADC_READ_CHANNEL_0, samples);
    }
    // Keeps only the first word of each line, the call name before the first space.
    std::ifstream file(journal);
    std::vector<std::string> calls;
    for (std::string line; std::getline(file, line);)
        calls.push_back(line.substr(0, line.find(' ')));
    const std::vector<std::string> expected = {"Create", "Param", "Param", "Setup",   "Init", "Init",
                                               "Start",  "Param", "Stop",  "GetData", "Stop", "Release"};
    EXPECT_EQ(calls, expected);
    std::ifstream again(journal);
    std::stringstream text;
    text << again.rdbuf();
    EXPECT_NE(text.str().find("Init mode=1 record=150000003C00000001000000"), std::string::npos);
    EXPECT_NE(text.str().find("GetData flags=0x20000002 count=1024 -> 1024"), std::string::npos);
}

}  // namespace
