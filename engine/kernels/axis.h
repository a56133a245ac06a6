#pragma once
// Conversions between sample indexes or codes and the axis units of the plot.
#include <array>

// The six-float axis record of the plot view: axis ends in axis units and the sample
// codes drawn at the bottom (Raw0) and top (Raw1) of the plot.
struct AxisRecord {
    float X0;
    float X1;
    float Y0;
    float Y1;
    float Raw0;
    float Raw1;
};

// From the six floats X0, X1, Y0, Y1, Raw0, Raw1 in this order.
inline AxisRecord ToAxisRecord(const std::array<float, 6>& six)
{
    return {six[0], six[1], six[2], six[3], six[4], six[5]};
}

struct AxisPoint {
    float x;
    float y;
};

// Code scales: full 16-bit codes, and the 8-bit trigger levels.
inline constexpr int kScale16Bit = 65536;
inline constexpr int kScale8Bit = 256;

// x = (sample - start) * (X1 - X0) / pointsDrawn + X0; X0 while nothing is drawn.
float SampleToAxisX(int sample, int pointsDrawn, int start, const AxisRecord& axes);

// y of a code of the given scale (65536: 16-bit codes, 256: 8-bit levels; below 1
// counts as 65536), shifted by the channel offset (codes) and the scroll offset.
// A plot with Raw0 == Raw1 puts every code at the middle.
float CodeToAxisY(int code, int scale, float offset, int scroll, const AxisRecord& axes);

AxisPoint SampleToAxis(int sample, int code, int scale, float offset, int start, int scroll, const AxisRecord& axes,
                       int pointsDrawn);

// Inverse of CodeToAxisY, truncated toward zero and kept inside the int range.
// A plot with Y0 == Y1 gives the code of the middle.
int AxisYToCode(float y, int scale, float offset, int scroll, const AxisRecord& axes);

// Length of the time axis and its unit: 0 s, 1 ms, 2 us, 3 ns. The length is scaled by
// 1000 per unit while it is at most 9 and the unit is below ns.
struct TimeAxisSpan {
    double length;
    int unit;
};
TimeAxisSpan ScaleTimeAxis(double seconds);

// Seconds spanned by `samples` samples at `rate` samples per second; 0 for a rate <= 0.
double SpanSeconds(double samples, double rate);

// Y scale of the plot: 0 codes, 1 volts, 2 millivolts.
// Top of the Y axis (the bottom is its negative): 2^(adcBits-1) for codes; for volts
// inputRange / channelGain, for millivolts 1000 * inputRange / channelGain, when the
// selected channel has its own gain (channelGain: that gain, 0 when gains are not set
// per channel or the channel has none), else unitsPerCode.
float YAxisTop(int yScale, int adcBits, float inputRange, float unitsPerCode, int channelGain);

// Codes at the bottom and top of the plot: full 16-bit range moved by the scroll offset.
struct RawRange {
    float Raw0;
    float Raw1;
};
RawRange CodeRawRange(int scroll);

// Logarithmic spectrum: the largest log10 amplitude at the top, the floor (negative dB)
// at the bottom, 20 dB per decade.
RawRange LogRawRange(float largestLog10, float dbFloor);
