/*
 * Checks the spectrum layout kernels. TransformInputLength decides how many samples of a block go
 * into the transform. PerChannelRate derives one channel's sample rate from the board and record
 * settings in a ChannelRateInput. SpectrumValueFrequency turns an index of the spectrum values
 * into a frequency.
 */
#include "engine/kernels/spectrum_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(TransformInput, CutsToLimitAndFileBlocksToPowersOfTwo)
{
    struct Row {
        int block;
        bool file;
        int expected;
    };
    // Empty and negative blocks give 0. Anything over 262144 is cut to 262144. Only file blocks
    // are rounded down to a power of two: 3000 becomes 2048, while 4096 and 1 stay as they are.
    for (const Row& r :
         {Row{0, false, 0}, Row{-3, true, 0}, Row{3000, false, 3000}, Row{3000, true, 2048}, Row{4096, true, 4096},
          Row{300000, false, 262144}, Row{300000, true, 262144}, Row{1, true, 1}}) {
        EXPECT_EQ(TransformInputLength(r.block, r.file), r.expected) << r.block << " " << r.file;
    }
}

struct RateCase {
    const char* name;
    ChannelRateInput in;
    double expected;
};

class ChannelRate : public testing::TestWithParam<RateCase> { };

TEST_P(ChannelRate, DerivesTheRateOfOneChannel)
{
    EXPECT_DOUBLE_EQ(PerChannelRate(GetParam().in), GetParam().expected);
}

// Each case changes the first case in one field. With the third field 0 and nothing else set,
// 100000 is split over 4 channels, giving 25000; the named cases show which settings keep or undo
// that split.
INSTANTIATE_TEST_SUITE_P(
    Boards, ChannelRate,
    testing::Values(RateCase{"ExtendedBoardCountsPerChannel", {100000, 4, 1, 0, false, 0, false}, 100000},
                    RateCase{"PlainBoardCountsAllChannels", {100000, 4, 0, 0, false, 0, false}, 25000},
                    RateCase{"AllChannelsBit", {100000, 4, 1, 0x08000000, false, 0, false}, 25000},
                    RateCase{"ExtendedRecordUndoesDivision", {100000, 4, 0, 0, true, 0x20000, false}, 100000},
                    RateCase{"ExtendedRecordWithoutBit", {100000, 4, 0, 0, true, 0x10000, false}, 25000},
                    RateCase{"PackedSamples", {100000, 4, 0, 0, false, 0, true}, 100000},
                    RateCase{"NoChannelsNoDivision", {100000, 0, 0, 0, false, 0, false}, 100000}),
    [](const auto& info) { return info.param.name; });

TEST(SpectrumFrequency, BinOfAToneGivesItsFrequency)
{
    // 1 kHz at 8 kHz per channel, N = 1024: value 127 is bin 128.
    EXPECT_DOUBLE_EQ(SpectrumValueFrequency(8000.0, 127, 512), 1000.0);
    // Value k is bin k + 1 of a transform twice the spectrum length: (511 + 1) × 8000 / 1024 =
    // 4000, the Nyquist frequency.
    EXPECT_DOUBLE_EQ(SpectrumValueFrequency(8000.0, 511, 512), 4000.0);  // Nyquist
}

TEST(SpectrumFrequency, EmptySpectrumGivesZero)
{
    // A zero or negative spectrum length gives 0 instead of dividing by it.
    EXPECT_EQ(SpectrumValueFrequency(8000.0, 10, 0), 0.0);
    EXPECT_EQ(SpectrumValueFrequency(8000.0, 10, -2), 0.0);
}

}  // namespace
