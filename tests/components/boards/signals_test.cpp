// The simulated boards' signals: the run-at-a-time generator against the one-sample formula, and
// frequencies that stay put in hertz when the rate changes.
#include "board_harness.h"
#include "components/boards/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace boards;

struct GeneratorCase {
    double scale;
    std::int64_t firstIndex;
    ChannelFrontEnd frontEnd;
    double noiseDeviation;
};

class Generator : public testing::TestWithParam<GeneratorCase> { };

// Each kind of signal, through front ends of every sort, at the reference rate and others, from
// the first sample and from far into a run (at the reference rate, where the one-sample formula
// is exact far out; elsewhere its own rounding grows with the index).
TEST_P(Generator, GivesTheSamplesOfTheOneSampleFormula)
{
    const GeneratorCase c = GetParam();
    constexpr int kCount = 3000;
    constexpr int kStride = 3;
    const int step = 1 << (16 - c.frontEnd.bits);
    for (int channel = 0; channel < 8; ++channel) {
        const ChannelSignal signal{channel, c.scale, c.frontEnd, c.noiseDeviation, 99};
        std::vector<std::int16_t> made(kCount * kStride, 0x5A5A);
        ChannelSamples samples(signal, c.firstIndex);
        samples.Fill(made.data(), 1000, kStride);  // in pieces, as blocks are read
        samples.Fill(made.data() + 1000 * kStride, kCount - 1000, kStride);
        int different = 0;
        for (int i = 0; i < kCount; ++i) {
            const std::int64_t index = c.firstIndex + i;
            double volts = FrontEndVolts(CleanSignal(channel, index, c.scale, c.frontEnd.range), c.frontEnd);
            if (c.noiseDeviation > 0)
                volts += c.noiseDeviation * SampleNoise(99, channel, index);
            const int expected = ToSampleCode(volts, c.frontEnd);
            const int actual = made[static_cast<std::size_t>(i) * kStride];
            ASSERT_LE(std::abs(actual - expected), step) << "channel " << channel << " sample " << i;
            different += actual != expected ? 1 : 0;
            ASSERT_EQ(made[static_cast<std::size_t>(i) * kStride + 1], 0x5A5A) << "only its own slots";
        }
        // A steady tone is rotated rather than taken sample by sample: only a code that lay on
        // a rounding edge may fall the other way.
        EXPECT_LE(different, kCount / 1000) << "channel " << channel;
    }
}

ChannelFrontEnd FrontEnd(double range, double gain, double offset, bool ac, bool fifty, int bits)
{
    ChannelFrontEnd f;
    f.range = range;
    f.gain = gain;
    f.offsetVolts = offset;
    f.acCoupled = ac;
    f.fiftyOhm = fifty;
    f.bits = bits;
    return f;
}

INSTANTIATE_TEST_SUITE_P(RatesAndFrontEnds, Generator,
                         testing::Values(GeneratorCase{1.0, 0, FrontEnd(5.0, 1, 0, false, false, 14), 0.0},
                                         GeneratorCase{1.0, 123456789, FrontEnd(5.0, 2, 0.1, false, false, 16), 2.5e-4},
                                         GeneratorCase{0.1, 77, FrontEnd(1.0, 1, 0, true, false, 12), 0.0},
                                         GeneratorCase{1.0, 5000000000LL, FrontEnd(2.5, 4, -0.2, false, true, 16),
                                                       1e-3},
                                         GeneratorCase{3.7, 50000, FrontEnd(2.5, 4, -0.2, false, true, 16), 1e-3},
                                         GeneratorCase{0.25, 1, FrontEnd(10.0, 1, 0, false, false, 16), 0.5}));

TEST(Noise, HasMeanZeroAndDeviationOneAndIsFixedForItsIndex)
{
    double sum = 0;
    double squares = 0;
    constexpr int kCount = 200000;
    for (int i = 0; i < kCount; ++i) {
        const double n = SampleNoise(7, 3, i);
        sum += n;
        squares += n * n;
    }
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_NEAR(std::sqrt(squares / kCount), 1.0, 0.01);
    EXPECT_EQ(SampleNoise(7, 3, 12345), SampleNoise(7, 3, 12345));
    EXPECT_NE(SampleNoise(7, 3, 12345), SampleNoise(7, 4, 12345));
    EXPECT_NE(SampleNoise(7, 3, 12345), SampleNoise(8, 3, 12345));
}

// Board A's reference rate is 1 MHz: its sine of 23/1024 of that rate sits at bin 92 of 4096
// there, and at bin 184 at half the rate.
TEST(Board, SineKeepsItsFrequencyInHertzWhenTheRateChanges)
{
    BoardRegistry registry;
    registry.AddDriver("A", BoardLibraryPath("A"));
    registry.SetSwitch("A", "TimeScalePercent", 0);
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    for (const auto& [rate, bin] : {std::pair{1e6f, 92}, std::pair{500e3f, 184}}) {
        Record25 r(4096, {0});
        r.record.type25.rate = rate;
        std::vector<std::int16_t> samples(4096);
        ASSERT_EQ(AcquireBlock(board.device(), r.record, ADC_READ_CHANNEL_0, samples), 4096) << rate;
        EXPECT_NEAR(BinMagnitude(samples, bin), 0.8 * 32768 / 2, 40.0) << rate;
        EXPECT_LT(BinMagnitude(samples, 92 + 184 - bin), 0.01 * 32768) << rate;
    }
}

}  // namespace
