/*
 * Checks the helpers that turn samples and ADC codes into plot coordinates: sample index to x,
 * code to y and back, the span and unit chosen for a time axis, the y-axis top and the raw ranges.
 * Most cases use kExact, whose 65536-code raw range maps onto y from -1 to 1, so the expected
 * floats come out exactly. Scrolled builds the shifted raw range that scrolling uses. The
 * parameterised suites run every code or time row through the same assertions, so adding a case
 * only needs a new row.
 */
#include "engine/kernels/axis.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// A plot of +-1 unit over the full code range whose arithmetic is exact: 2/65536 per code.
constexpr AxisRecord kExact{0.0f, 10.24f, -1.0f, 1.0f, -32768.0f, 32768.0f};
// The plot as painting sets it up: Raw0 = -32767 - scroll, Raw1 = 32768 - scroll.
AxisRecord Scrolled(int scroll)
{
    // Both ends move by the scroll while the width stays 65535 codes; scroll 1000 gives Raw0 =
    // -33767 and Raw1 = 31768.
    return {0.0f, 1.0f, -1.0f, 1.0f, -32767.0f - scroll, 32768.0f - scroll};
}

TEST(AxisX, MapsSamplesOntoTheAxisFromTheViewStart)
{
    // 512 of 1024 drawn samples is half way along X0..X1 = 0..10.24, giving 5.12; the second call
    // gives the same value because only the distance from the view start (612 - 100) counts.
    EXPECT_FLOAT_EQ(SampleToAxisX(512, 1024, 0, kExact), 5.12f);
    EXPECT_FLOAT_EQ(SampleToAxisX(612, 1024, 100, kExact), 5.12f);
    EXPECT_FLOAT_EQ(SampleToAxisX(0, 1024, 0, kExact), 0.0f);
}

TEST(AxisX, NothingDrawnGivesTheAxisStart)
{
    // With no samples drawn there is no step per sample, and the expected result is simply X0.
    EXPECT_EQ(SampleToAxisX(512, 0, 0, kExact), kExact.X0);
}

struct CodeCase {
    int code;
    int scale;
    float offset;
    float y;
};

class CodeConversion : public testing::TestWithParam<CodeCase> { };

TEST_P(CodeConversion, MapsCodesToUnitsAndBack)
{
    const CodeCase& c = GetParam();
    // Each row is checked both ways, code to y and y back to the same code, so the two conversions
    // must stay inverse at these points.
    EXPECT_FLOAT_EQ(CodeToAxisY(c.code, c.scale, c.offset, 0, kExact), c.y);
    EXPECT_EQ(AxisYToCode(c.y, c.scale, c.offset, 0, kExact), c.code);
}

// Worked rows: 16384 of 32768 codes is 0.5; an offset of 8192 lifts code -8192 to 0; on the 8-bit
// scale 64 is already 0.5 and -128 is -1, so one 8-bit code weighs as much as 256 16-bit codes.
INSTANTIATE_TEST_SUITE_P(Scales, CodeConversion,
                         testing::Values(CodeCase{0, kScale16Bit, 0.0f, 0.0f}, CodeCase{16384, kScale16Bit, 0.0f, 0.5f},
                                         CodeCase{-32768, kScale16Bit, 0.0f, -1.0f},
                                         CodeCase{-8192, kScale16Bit, 8192.0f, 0.0f},
                                         CodeCase{64, kScale8Bit, 0.0f, 0.5f},
                                         CodeCase{-128, kScale8Bit, 0.0f, -1.0f}));

TEST(AxisY, ScrollMovesCodesWithTheRawRange)
{
    // With the raw range shifted down by the scroll, the code -scroll sits mid-plot.
    const AxisRecord axes = Scrolled(1000);
    EXPECT_NEAR(CodeToAxisY(-1000, kScale16Bit, 0.0f, 1000, axes), 0.0f, 1e-4f);
    // 31767 is one code short of Raw1 = 31768, which lies well within the tolerance of the plot
    // top, y = 1.
    EXPECT_NEAR(CodeToAxisY(31767, kScale16Bit, 0.0f, 1000, axes), 1.0f, 1e-4f);
}

TEST(AxisY, InverseTruncatesTowardZero)
{
    // y of 100.75 codes and of -100.75 codes.
    EXPECT_EQ(AxisYToCode(100.75f / 32768.0f, kScale16Bit, 0.0f, 0, kExact), 100);
    // Flooring would give -101 here; the expected -100 shows that values move toward zero, not
    // downward.
    EXPECT_EQ(AxisYToCode(-100.75f / 32768.0f, kScale16Bit, 0.0f, 0, kExact), -100);
}

TEST(AxisY, DegenerateAxesGiveFiniteResults)
{
    // A raw range or y range of zero width must still give finite codes and y values. Out-of-range
    // y saturates at INT_MAX or INT_MIN, and NaN maps to code 0.
    const AxisRecord flatRaw{0.0f, 1.0f, -1.0f, 1.0f, 5.0f, 5.0f};
    EXPECT_FLOAT_EQ(CodeToAxisY(1234, kScale16Bit, 0.0f, 0, flatRaw), 0.0f);
    const AxisRecord flatY{0.0f, 1.0f, 2.0f, 2.0f, -32768.0f, 32768.0f};
    EXPECT_EQ(AxisYToCode(7.0f, kScale16Bit, 0.0f, 0, flatY), 0);
    EXPECT_EQ(AxisYToCode(1e30f, kScale16Bit, 0.0f, 0, kExact), INT_MAX);
    EXPECT_EQ(AxisYToCode(-1e30f, kScale16Bit, 0.0f, 0, kExact), INT_MIN);
    EXPECT_EQ(AxisYToCode(std::numeric_limits<float>::quiet_NaN(), kScale16Bit, 0.0f, 0, kExact), 0);
    EXPECT_FLOAT_EQ(CodeToAxisY(16384, 0, 0.0f, 0, kExact), 0.5f);  // scale 0 counts as 16-bit
}

TEST(SampleToAxis, CombinesBothHalves)
{
    // x and y are the two halves tested above: 256 of 1024 samples gives 2.56, and code 16384
    // gives 0.5.
    const AxisPoint p = SampleToAxis(256, 16384, kScale16Bit, 0.0f, 0, 0, kExact, 1024);
    EXPECT_FLOAT_EQ(p.x, 2.56f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
}

struct TimeCase {
    double seconds;
    double length;
    int unit;
};

class TimeAxis : public testing::TestWithParam<TimeCase> { };

TEST_P(TimeAxis, ScalesToTheFirstUnitAboveNine)
{
    const TimeAxisSpan span = ScaleTimeAxis(GetParam().seconds);
    // The tolerance scales with the expected length, so rows from 1e-3 to 1000 are held to the
    // same relative precision.
    EXPECT_NEAR(span.length, GetParam().length, 1e-9 * GetParam().length);
    EXPECT_EQ(span.unit, GetParam().unit);
}

// The rows show each unit step multiplying the span by 1000. 1024 samples at 100000 per second is
// 0.01024 s, which becomes 10.24 in unit 1. 1e-6 s is only 1.0 after two steps, so a third step
// gives 1000 in unit 3. 1e-12 s stops at unit 3 with 1e-3, so unit 3 is the last one.
INSTANTIATE_TEST_SUITE_P(Spans, TimeAxis,
                         testing::Values(TimeCase{SpanSeconds(1024, 100000), 10.24, 1},
                                         TimeCase{SpanSeconds(500, 1000), 500.0, 1},
                                         TimeCase{SpanSeconds(20, 2), 10.0, 0}, TimeCase{0.000001, 1000.0, 3},
                                         TimeCase{1e-12, 1e-3, 3}));

TEST(TimeAxis, NoRateGivesAnEmptySpan)
{
    // A rate of zero or below gives a span of 0 instead of an infinite or negative one.
    EXPECT_EQ(SpanSeconds(1024, 0.0), 0.0);
    EXPECT_EQ(SpanSeconds(1024, -5.0), 0.0);
}

}  // namespace

namespace {

TEST(YAxis, TopFollowsTheYScaleAndTheChannelsGain)
{
    struct Row {
        int yScale;
        int gain;
        float top;
    };
    // 12-bit board, range 10 V, 5 units per code.
    for (const Row& r : {Row{0, 0, 2048.0f}, Row{0, 4, 2048.0f}, Row{1, 0, 5.0f}, Row{1, 4, 2.5f}, Row{2, 0, 5.0f},
                         Row{2, 4, 2500.0f}}) {
        // With y scale 0 the top is the 12-bit code top of 2048 whatever the gain. With y scale 1
        // it is half the 10 V range, and gain 4 halves it again. With y scale 2, gain 0 and gain 4
        // give 5 and 2500.
        EXPECT_FLOAT_EQ(YAxisTop(r.yScale, 12, 10.0f, 5.0f, r.gain), r.top) << r.yScale << " " << r.gain;
    }
}

TEST(RawRanges, CodesScrollAndLogSpectrumFloor)
{
    const RawRange codes = CodeRawRange(1024);
    // The same shift that Scrolled applies: -32767 - 1024 and 32768 - 1024.
    EXPECT_FLOAT_EQ(codes.Raw0, -33791.0f);
    EXPECT_FLOAT_EQ(codes.Raw1, 31744.0f);
    const RawRange log = LogRawRange(3.2f, -120.0f);
    // Raw1 is the given top, 3.2, and with a floor of -120 Raw0 lies 6 below it.
    EXPECT_FLOAT_EQ(log.Raw0, -2.8f);
    EXPECT_FLOAT_EQ(log.Raw1, 3.2f);
}

}  // namespace
