/*
 * Maps sample indexes and codes onto the plot's axis units through an AxisRecord and back. Codes
 * of any scale are first brought to 16-bit codes. The record's Raw span then sets how many axis
 * units one code spans. Also computes the time axis unit, the Y axis top and the Raw ranges.
 */
#include "engine/kernels/axis.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

int UsableScale(int scale)
{
    // This keeps the divisions by the scale away from zero.
    return scale < 1 ? kScale16Bit : scale;
}

double HalfSpanY(const AxisRecord& a)
{
    return (static_cast<double>(a.Y1) - a.Y0) / 2.0;
}

}  // namespace

float SampleToAxisX(int sample, int pointsDrawn, int start, const AxisRecord& axes)
{
    if (pointsDrawn == 0)
        return axes.X0;
    return static_cast<float>((static_cast<double>(sample) - start) * (axes.X1 - axes.X0) / pointsDrawn + axes.X0);
}

float CodeToAxisY(int code, int scale, float offset, int scroll, const AxisRecord& axes)
{
    const double rawSpan = static_cast<double>(axes.Raw1) - axes.Raw0;
    const double perCode = rawSpan == 0.0 ? 0.0 : (static_cast<double>(axes.Y1) - axes.Y0) / rawSpan;
    // The 64-bit product keeps code * 65536 from overflowing. For example, 8-bit level 128 at
    // scale 256 becomes 32768.
    const std::int64_t code16 = static_cast<std::int64_t>(code) * 65536 / UsableScale(scale);
    // Code 0 with no offset lands at the middle of Y0..Y1.
    return static_cast<float>((static_cast<double>(code16) + scroll + offset) * perCode + HalfSpanY(axes) + axes.Y0);
}

AxisPoint SampleToAxis(int sample, int code, int scale, float offset, int start, int scroll, const AxisRecord& axes,
                       int pointsDrawn)
{
    return {SampleToAxisX(sample, pointsDrawn, start, axes), CodeToAxisY(code, scale, offset, scroll, axes)};
}

int AxisYToCode(float y, int scale, float offset, int scroll, const AxisRecord& axes)
{
    const double ySpan = static_cast<double>(axes.Y1) - axes.Y0;
    const double codesPerUnit = ySpan == 0.0 ? 0.0 : (static_cast<double>(axes.Raw1) - axes.Raw0) / ySpan;
    const double code16 = (y - HalfSpanY(axes) - axes.Y0) * codesPerUnit - scroll - offset;
    const double code = std::trunc(code16 * UsableScale(scale) / 65536.0);
    if (std::isnan(code))
        return 0;
    // The clamps come after trunc, so a huge or infinite y saturates instead of overflowing the
    // cast.
    if (code >= INT_MAX)
        return INT_MAX;
    if (code <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(code);
}

TimeAxisSpan ScaleTimeAxis(double seconds)
{
    TimeAxisSpan span{seconds, 0};
    // For 0.005 s this gives 5 ms, then 5000 µs, and stops there because 5000 is above 9.
    while (span.length <= 9.0 && span.unit < 3) {
        span.length *= 1000.0;
        ++span.unit;
    }
    return span;
}

double SpanSeconds(double samples, double rate)
{
    return rate > 0.0 ? samples / rate : 0.0;
}

float YAxisTop(int yScale, int adcBits, float inputRange, float unitsPerCode, int channelGain)
{
    constexpr int kCodes = 0;
    constexpr int kMillivolts = 2;
    if (yScale == kCodes)
        return static_cast<float>(std::ldexp(1.0, adcBits - 1));
    if (channelGain == 0)
        return unitsPerCode;
    const float volts = inputRange / static_cast<float>(channelGain);
    return yScale == kMillivolts ? 1000.0f * volts : volts;
}

RawRange CodeRawRange(int scroll)
{
    return {-32767.0f - static_cast<float>(scroll), 32768.0f - static_cast<float>(scroll)};
}

RawRange LogRawRange(float largestLog10, float dbFloor)
{
    // At 20 dB per decade, a floor of -100 dB puts the bottom five decades below the top.
    return {largestLog10 + dbFloor * 0.05f, largestLog10};
}
