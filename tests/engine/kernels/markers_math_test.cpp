/*
 * Checks the marker kernels: the snap window table, the record kinds for each marker type, the
 * local maximum and minimum search in interleaved float and 16-bit data, and the choice of the
 * trace or spectrum channel nearest a click. It also checks the readout rows for time, spectrum
 * and free markers. Each readout is a MarkerReadout of ReadoutValue rows indexed by RowX1 ..
 * RowDxDy, each with a style, and ReadoutText turns a row into text. Time readouts can blend into
 * an averages array that the caller keeps between calls.
 */
#include "engine/kernels/markers_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(SnapWindow, TableByTrackBarPosition)
{
    // Positions 1 to 7 halve the window from 1024 down to 16. Position 0 and positions outside
    // 0..7 give 0, which leaves the centre unsnapped, as the SnappingOff case shows.
    const int expected[] = {0, 1024, 512, 256, 128, 64, 32, 16};
    for (int position = 0; position < 8; ++position)
        EXPECT_EQ(SnapWindowWidth(position), expected[position]);
    EXPECT_EQ(SnapWindowWidth(-1), 0);
    EXPECT_EQ(SnapWindowWidth(8), 0);
}

TEST(MarkerKinds, TypeGivesKindsOfBothRecords)
{
    // Only type 0 gives different kinds for the two records.
    const MarkerKinds expected[] = {{4, 7}, {2, 2}, {1, 1}, {4, 4}, {5, 5}, {7, 7}, {3, 3}};
    for (int type = 0; type < 7; ++type) {
        EXPECT_EQ(MarkerKindsForType(type).first, expected[type].first);
        EXPECT_EQ(MarkerKindsForType(type).second, expected[type].second);
    }
    // Type 7 and type -1 give the type-0 values here.
    EXPECT_EQ(MarkerKindsForType(7).second, 7);
    EXPECT_EQ(MarkerKindsForType(-1).first, 4);
}

std::vector<float> Ramp(int count)
{
    std::vector<float> data(count);
    for (int i = 0; i < count; ++i)
        data[i] = static_cast<float>(i);
    return data;
}

TEST(Snapping, RampSnapsToTheWindowsEnds)
{
    // Window 1024 around sample 100: samples 0 .. 611.
    const std::vector<float> ramp = Ramp(2000);
    // Arguments: data, frames, reach, window, centre, channel, stride. The window starts 512 below
    // the centre, clipped to 0, and ends 511 above it at 611. On a rising ramp the maximum is
    // therefore the top end and the minimum is 0.
    EXPECT_EQ(FindLocalMax(ramp.data(), 2000, 1, 1024, 100, 0, 1), 611);
    EXPECT_EQ(FindLocalMin(ramp.data(), 2000, 1, 1024, 100, 0, 1), 0);
}

TEST(Snapping, FlatTopSnapsToItsFirstSample)
{
    const std::vector<float> data{0, 1, 5, 5, 5, 1, 0, 2, 0};
    // The plateau of 5s spans samples 2 to 4. Starting from centre 4, the first sample of the
    // plateau is returned.
    EXPECT_EQ(FindLocalMax(data.data(), 9, 1, 16, 4, 0, 1), 2);
}

TEST(Snapping, HighestOfSeveralPeaksWins)
{
    const std::vector<std::int16_t> data{0, 3, 0, 9, 0, 9, 0, 4, 0};
    // The equal peaks at 3 and 5 both beat the 4 at 7, and the earlier one is returned; the
    // minimum is likewise the first 0.
    EXPECT_EQ(FindLocalMax16(data.data(), 9, 1, 16, 4, 0, 1), 3);
    EXPECT_EQ(FindLocalMin16(data.data(), 9, 1, 16, 4, 0, 1), 0);
}

TEST(Snapping, ReadsOnlyItsChannelOfInterleavedData)
{
    // Channel 1 peaks at frame 2; channel 0 would peak at frame 4.
    const std::vector<std::int16_t> data{0, 0, 1, 1, 2, 8, 3, 1, 9, 0, 1, 0};
    // The frame count is 6, and each value is read at frame × stride + channel.
    EXPECT_EQ(FindLocalMax16(data.data(), 6, 1, 16, 3, 1, 2), 2);
    EXPECT_EQ(FindLocalMax16(data.data(), 6, 1, 16, 3, 0, 2), 4);
}

TEST(Snapping, LongerReachSkipsSmallBumps)
{
    const std::vector<float> data{0, 2, 1, 3, 0, 0, 0};
    // The centre is already on the window's highest value, 3.
    EXPECT_EQ(FindLocalMax(data.data(), 7, 1, 16, 3, 0, 1), 3);
    // A window of 4 around centre 1 covers samples 0 to 2. The highest value there is 2, at sample
    // 1.
    EXPECT_EQ(FindLocalMax(data.data(), 7, 2, 4, 1, 0, 1), 1);  // window 0..2, 3 out of reach
}

TEST(Snapping, SixteenBitSearchNeverChoosesTheStartValue)
{
    const std::vector<std::int16_t> low(8, -32768);
    const std::vector<std::int16_t> high(8, 32767);
    // No sample rises above the lowest 16-bit value, so the centre 5 comes back rather than an
    // index inside the window; the minimum search on all-highest data behaves the same way.
    EXPECT_EQ(FindLocalMax16(low.data(), 8, 1, 16, 5, 0, 1), 5);
    EXPECT_EQ(FindLocalMin16(high.data(), 8, 1, 16, 5, 0, 1), 5);
}

// One set of search arguments in which a single field is out of range; nullData makes the test
// pass a null pointer.
struct UnsnappableCase {
    const char* name;
    bool nullData;
    int count;
    int window;
    int centre;
    int channel;
    int stride;
};

class Unsnappable : public testing::TestWithParam<UnsnappableCase> { };

TEST_P(Unsnappable, KeepsTheCentreWithoutReading)
{
    const UnsnappableCase& c = GetParam();
    const std::vector<float> data = Ramp(8);  // 4 frames of 2 channels
    const float* p = c.nullData ? nullptr : data.data();
    EXPECT_EQ(FindLocalMax(p, c.count, 1, c.window, c.centre, c.channel, c.stride), c.centre);
}

// Each case breaks one argument: null data, a zero window, a centre outside the 4 frames, a
// channel outside 0..stride-1, or a stride of 0. In every case the centre comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Arguments, Unsnappable,
                         testing::Values(UnsnappableCase{"NoData", true, 4, 16, 1, 0, 2},
                                         UnsnappableCase{"SnappingOff", false, 4, 0, 1, 0, 2},
                                         UnsnappableCase{"NegativeCentre", false, 4, 16, -1, 0, 2},
                                         UnsnappableCase{"CentreBeyondData", false, 4, 16, 5, 0, 2},
                                         UnsnappableCase{"ChannelOnePastTheFrame", false, 4, 16, 1, 2, 2},
                                         UnsnappableCase{"NegativeChannel", false, 4, 16, 1, -1, 2},
                                         UnsnappableCase{"NoStride", false, 4, 16, 1, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// +-1 unit over the codes, exact: 32768 codes per unit.
constexpr AxisRecord kTraceAxes{0.0f, 100.0f, -1.0f, 1.0f, -32768.0f, 32768.0f};

TEST(NearestChannel, ChoosesTheTraceNearestTheClick)
{
    // Channels at 0.30 and 0.80 units, click at 0.70.
    const std::vector<std::int16_t> data{0, 0, 9830, 26214, 0, 0};
    // Arguments: data, value count, stride, frame, click y, sample offsets, shown offsets, scroll,
    // axes. At frame 1 the channels read 9830 and 26214 codes, drawn at 0.30 and 0.80.
    EXPECT_EQ(FindNearestTraceChannel(data.data(), 6, 2, 1, 0.70f, nullptr, nullptr, 0, kTraceAxes), 1);
    EXPECT_EQ(FindNearestTraceChannel(data.data(), 6, 2, 1, 0.40f, nullptr, nullptr, 0, kTraceAxes), 0);
    // At frame 0 both channels are at 0, equally far from the click, and the lower slot wins.
    EXPECT_EQ(FindNearestTraceChannel(data.data(), 6, 2, 0, 0.40f, nullptr, nullptr, 0, kTraceAxes), 0);
}

TEST(NearestChannel, CountsShownOffsetsAndScrollAsTheTracesAreDrawn)
{
    // Channel 0 at code 0 and channel 1 at 16384; the scroll lifts both by 16384 codes,
    // so channel 0 is drawn at 0.5 and channel 1 at 1.0.
    const std::vector<std::int16_t> data{0, 16384};
    // Channel 0 is drawn at (0 + 16384) / 32768 = 0.5.
    EXPECT_EQ(FindNearestTraceChannel(data.data(), 2, 2, 0, 0.5f, nullptr, nullptr, 16384, kTraceAxes), 0);
    // A shown offset of -16384 codes puts channel 1 at 0.0.
    const float offsets[] = {8192.0f, -16384.0f};
    // Channel 0 moves to 8192 codes (0.25), and channel 1 moves to 0.0, right at the click.
    EXPECT_EQ(FindNearestTraceChannel(data.data(), 2, 2, 0, 0.0f, nullptr, offsets, 0, kTraceAxes), 1);
}

TEST(NearestChannel, PerChannelSampleOffsetsStayInsideTheData)
{
    const std::vector<std::int16_t> data{100, 200, 16384, 300};
    const int offsets[] = {2, 10};  // channel 1's sample lies beyond the data: skipped
    // Channel 1's offset points past the four values, so it is skipped, and channel 0 wins
    // although it is 0.5 from the click.
    EXPECT_EQ(FindNearestTraceChannel(data.data(), 4, 2, 0, 0.0f, offsets, nullptr, 0, kTraceAxes), 0);
    const int negative[] = {-1, 0};
    // An offset of -1 takes channel 0 before the first value, leaving channel 1 as the only
    // candidate.
    EXPECT_EQ(FindNearestTraceChannel(data.data(), 4, 2, 0, 0.5f, negative, nullptr, 0, kTraceAxes), 1);
}

TEST(NearestChannel, EqualDistancesChooseTheLowestSlot)
{
    const std::vector<float> data{60.0f, 40.0f, 50.0f};
    const AxisRecord axes{0.0f, 1.0f, 0.0f, 10.0f, 0.0f, 100.0f};
    // The axes map the data 0..100 onto 0..10, so the three slots are drawn at 6.0, 4.0 and 5.0.
    EXPECT_EQ(FindNearestSpectrumChannel(data.data(), 1, 3, 0, 5.0f, axes), 2);
    EXPECT_EQ(FindNearestSpectrumChannel(data.data(), 1, 3, 0, 4.2f, axes), 1);
    EXPECT_EQ(FindNearestSpectrumChannel(data.data(), 1, 3, 0, 5.8f, axes), 0);
    const std::vector<float> tie{40.0f, 60.0f};
    // Slots drawn at 4.0 and 6.0 are both 1.0 from the click, and slot 0 is chosen.
    EXPECT_EQ(FindNearestSpectrumChannel(tie.data(), 1, 2, 0, 5.0f, axes), 0);
}

TEST(NearestChannel, NoChannelOutsideTheData)
{
    const std::vector<float> data{1.0f, 2.0f, 3.0f, 4.0f};
    const AxisRecord axes{0.0f, 1.0f, 0.0f, 10.0f, 0.0f, 100.0f};
    // Each call returns -1 for a different reason: a frame past the 2 frames, a negative frame,
    // null data, a stride of 0, and, below, an axis whose low and high y are equal.
    EXPECT_EQ(FindNearestSpectrumChannel(data.data(), 2, 2, 2, 1.0f, axes), -1);
    EXPECT_EQ(FindNearestSpectrumChannel(data.data(), 2, 2, -1, 1.0f, axes), -1);
    EXPECT_EQ(FindNearestSpectrumChannel(nullptr, 2, 2, 0, 1.0f, axes), -1);
    EXPECT_EQ(FindNearestSpectrumChannel(data.data(), 2, 0, 0, 1.0f, axes), -1);
    const AxisRecord flat{0.0f, 1.0f, 3.0f, 3.0f, 0.0f, 100.0f};
    EXPECT_EQ(FindNearestSpectrumChannel(data.data(), 2, 2, 0, 1.0f, flat), -1);
    EXPECT_EQ(FindNearestTraceChannel(nullptr, 4, 2, 0, 0.0f, nullptr, nullptr, 0, kTraceAxes), -1);
}

// Collects ReadoutText for every row, in row order, so that a whole readout can be compared at
// once.
std::vector<std::string> Texts(const MarkerReadout& r)
{
    std::vector<std::string> texts;
    for (const ReadoutValue& v : r)
        texts.push_back(ReadoutText(v));
    return texts;
}

// 100 frames of 2 channels drawn over 0 .. 50 units: 0.5 units per sample.
struct TimeFixture : testing::Test {
    // 100 frames of 2 channels.
    std::vector<std::int16_t> block = std::vector<std::int16_t>(200, 0);
    // Only codes, channelGains and gainCount are changed by the tests. The last two fields span
    // the 100 frames over 0..50, giving 0.5 units per frame.
    TimeReadoutScale scale{false, 12, 4.0f, nullptr, 0, 2, 100, 0, 0.0f, 50.0f};
    // Writes the code into the given frame and channel of the block and returns a marker on it.
    TimeMarker At(int position, int channel, std::int16_t code)
    {
        block[position * 2 + channel] = code;
        return {block.data(), 200, position, channel};
    }
};

TEST_F(TimeFixture, ReadsBothMarkersAndTheirDifferences)
{
    // Units per code 4: code 8192 is 1.0, 16384 is 2.0.
    const MarkerReadout r = TimeMarkerReadout(At(10, 0, 8192), At(14, 1, 16384), scale, false, 1, nullptr);
    // Rows: X1 = 10 × 0.5 = 5, Y1 = 1, X2 = 7, Y2 = 2, dx = 2, 1/dx = 0.5, dy = 1, dy/dx = 0.5,
    // dx/dy = 2.
    EXPECT_EQ(Texts(r),
              (std::vector<std::string>{"5.0000", "1.0000", "7.0000", "2.0000", "2.0000", "0.5000", "1.0000", "0.5000",
                                        "2.0000"}));
}

TEST_F(TimeFixture, HalfAUnitApartStillGivesSlopes)
{
    const MarkerReadout r = TimeMarkerReadout(At(10, 0, 8192), At(11, 0, 16384), scale, false, 1, nullptr);
    EXPECT_EQ(ReadoutText(r[RowDx]), "0.5000");
    EXPECT_EQ(ReadoutText(r[RowInvDx]), "2.0000");
    EXPECT_EQ(ReadoutText(r[RowDyDx]), "2.0000");
}

TEST_F(TimeFixture, SameSampleGivesNoSlope)
{
    // With dx 0, both 1/dx and dy/dx are not available, while dx/dy is 0/1 = 0.
    const MarkerReadout r = TimeMarkerReadout(At(10, 0, 8192), At(10, 1, 16384), scale, false, 1, nullptr);
    EXPECT_EQ(ReadoutText(r[RowDx]), "0.0000");
    EXPECT_EQ(ReadoutText(r[RowInvDx]), "N/A");
    EXPECT_EQ(ReadoutText(r[RowDyDx]), "N/A");
    EXPECT_EQ(ReadoutText(r[RowDxDy]), "0.0000");
}

TEST_F(TimeFixture, CodesScaleByTheAdcBits)
{
    scale.codes = true;
    const MarkerReadout r = TimeMarkerReadout(At(0, 0, 32752), {nullptr, 0, 0, 0}, scale, false, 1, nullptr);
    // In code units a 12-bit board shows 32752 as 32752 / 16 = 2047. A marker with null data makes
    // its own rows and every difference not available.
    EXPECT_EQ(ReadoutText(r[RowY1]), "2047.0000");
    EXPECT_EQ(ReadoutText(r[RowX2]), "N/A");
    EXPECT_EQ(ReadoutText(r[RowDx]), "N/A");
}

TEST_F(TimeFixture, DividesByTheChannelsGainOnlyWhenItHasOne)
{
    const int gains[] = {0, 4};
    scale.channelGains = gains;
    scale.gainCount = 2;
    MarkerReadout r = TimeMarkerReadout(At(1, 0, 8192), At(2, 1, 16384), scale, false, 1, nullptr);
    EXPECT_EQ(ReadoutText(r[RowY1]), "1.0000");  // gain 0: not divided
    // 2.0 divided by channel 1's gain of 4 gives 0.5.
    EXPECT_EQ(ReadoutText(r[RowY2]), "0.5000");
    scale.gainCount = 1;  // channel 1 has no entry
    r = TimeMarkerReadout(At(1, 0, 8192), At(2, 1, 16384), scale, false, 1, nullptr);
    EXPECT_EQ(ReadoutText(r[RowY2]), "2.0000");
}

TEST_F(TimeFixture, MarkersOutsideTheDrawnDataAreNotAvailable)
{
    // Frame 100 is one past the 100 frames.
    const TimeMarker beyondPoints{block.data(), 200, 100, 0};
    // Channel 2 is one past the 2 channels of a frame.
    const TimeMarker beyondFrame{block.data(), 200, 5, 2};
    // Only 20 values are shown, and frame 10, channel 0 is value 20.
    const TimeMarker beyondValues{block.data(), 20, 10, 0};
    // A position of -1 counts as a hidden marker.
    const TimeMarker hidden{block.data(), 200, -1, 0};
    for (const TimeMarker& m : {beyondPoints, beyondFrame, beyondValues, hidden}) {
        const MarkerReadout r = TimeMarkerReadout(m, m, scale, false, 1, nullptr);
        for (const ReadoutValue& v : r)
            EXPECT_EQ(v.style, ReadoutStyle::NotAvailable);
    }
}

TEST_F(TimeFixture, AveragingBlendsReadingsAcrossBlocks)
{
    // Running state kept by the caller. It starts at zero, so the first reading of 1.0 blends to
    // 1.0 × 1/4 = 0.25.
    float averages[5] = {};
    MarkerReadout r = TimeMarkerReadout(At(10, 0, 8192), At(12, 0, 8192), scale, true, 4, averages);
    EXPECT_EQ(ReadoutText(r[RowY1]), "0.2500");
    r = TimeMarkerReadout(At(10, 0, 16384), At(12, 0, 8192), scale, true, 4, averages);
    // 0.25 × 3/4 + 2.0 × 1/4 = 0.6875.
    EXPECT_EQ(ReadoutText(r[RowY1]), "0.6875");
    // The averaged dy uses the General style and prints as -0.25, not with four decimals.
    EXPECT_EQ(r[RowDy].style, ReadoutStyle::General);
    // dy was 0 then -1: average 0*0.75 + -1*0.25.
    EXPECT_EQ(ReadoutText(r[RowDy]), "-0.25");
    // Slope 0 then -1, inverse slope not available then -1.
    EXPECT_EQ(ReadoutText(r[RowDyDx]), "-0.2500");
    // After this call the fifth slot holds the averaged slope, -0.25.
    EXPECT_FLOAT_EQ(averages[4], -0.25f);
}

// X spans 0..4 over the values, and log amplitudes from -2.8 to 3.2 are drawn from -120 to 0.
constexpr AxisRecord kSpectrumAxes{0.0f, 4.0f, -120.0f, 0.0f, -2.8f, 3.2f};

TEST(SpectrumReadout, ReadsTheMirroredSlotWhenChannelsAreReversed)
{
    // 3 channels, 4 values each; slot 2 of value 1 holds the largest log amplitude.
    std::vector<float> data(12, -2.8f);
    // Values are interleaved with 3 channels each, so value 1, slot 2 is index 5.
    data[1 * 3 + 2] = 3.2f;
    // With the channels reversed, channel 0 reads slot 2. Marker 2 is value 3, so X2 = 4 and dx =
    // 2, giving 1/dx = 0.5.
    const MarkerReadout r = SpectrumMarkerReadout(data.data(), 4, 3, true, kSpectrumAxes, {1, 0}, {3, 0});
    EXPECT_EQ(ReadoutText(r[RowX1]), "2.0000");  // (1 + 1) * 4 / 4
    EXPECT_EQ(ReadoutText(r[RowY1]), "0.0000");
    EXPECT_EQ(ReadoutText(r[RowY2]), "-120.0000");
    EXPECT_EQ(ReadoutText(r[RowDy]), "-120.0000");
    EXPECT_EQ(ReadoutText(r[RowInvDx]), "0.5000");
}

TEST(SpectrumReadout, FirstValueAndOutsideChannelsCountAsNotPlaced)
{
    const std::vector<float> data(12, 0.0f);
    // A marker on value 0 counts as not placed, and so does value 4, which lies past the 4 values.
    // Either one makes every row not available.
    MarkerReadout r = SpectrumMarkerReadout(data.data(), 4, 3, false, kSpectrumAxes, {0, 0}, {4, 0});
    for (const ReadoutValue& v : r)
        EXPECT_EQ(v.style, ReadoutStyle::NotAvailable);
    r = SpectrumMarkerReadout(data.data(), 4, 3, false, kSpectrumAxes, {1, 3}, {2, -1});
    for (const ReadoutValue& v : r)
        EXPECT_EQ(v.style, ReadoutStyle::NotAvailable);
    // A data range of zero height cannot be mapped onto the y axis, so Y1 is not available.
    const AxisRecord flat{0.0f, 4.0f, -120.0f, 0.0f, 1.0f, 1.0f};
    r = SpectrumMarkerReadout(data.data(), 4, 3, false, flat, {1, 0}, {2, 0});
    EXPECT_EQ(r[RowY1].style, ReadoutStyle::NotAvailable);
}

TEST(FreeReadout, SameXGivesNoInverseOrSlope)
{
    // Arguments: placed, x, y for each marker. Here dx is 0, so 1/dx and dy/dx are not available,
    // while dy = 2 and dx/dy = 0.
    const MarkerReadout r = FreeMarkerReadout(true, 1.0f, 2.0f, true, 1.0f, 4.0f);
    EXPECT_EQ(
        Texts(r),
        (std::vector<std::string>{"1.0000", "2.0000", "1.0000", "4.0000", "0.0000", "N/A", "2.0000", "N/A", "0.0000"}));
}

TEST(FreeReadout, InverseKeepsItsSignAndOneMarkerShowsAlone)
{
    MarkerReadout r = FreeMarkerReadout(true, 3.0f, 1.0f, true, 1.0f, 1.0f);
    // dx = 1 - 3 = -2, so 1/dx = -0.5. With dy = 0, dx/dy is not available.
    EXPECT_EQ(ReadoutText(r[RowInvDx]), "-0.5000");
    EXPECT_EQ(ReadoutText(r[RowDxDy]), "N/A");
    // With marker 1 not placed, its rows and all the differences are not available, and only
    // marker 2's x and y show.
    r = FreeMarkerReadout(false, 3.0f, 1.0f, true, 1.0f, 1.0f);
    EXPECT_EQ(Texts(r),
              (std::vector<std::string>{"N/A", "N/A", "1.0000", "1.0000", "N/A", "N/A", "N/A", "N/A", "N/A"}));
}

}  // namespace
