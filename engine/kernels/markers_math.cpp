/*
 * Does the arithmetic behind the markers: it snaps a marker to a nearby local extreme of one
 * interleaved channel, picks the channel whose trace lies nearest to a clicked value, and fills
 * the nine rows of the markers readout. Time markers convert a stored code into units and can
 * blend values into running averages held by the caller. Spectrum markers map raw values through
 * an AxisRecord, and free markers take their points as given. A row whose inputs are unusable, or
 * whose divisor is too small, keeps the NotAvailable default, which ReadoutText prints as "N/A".
 */
#include "engine/kernels/markers_math.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/kernels/statistics.h"
#include "engine/kernels/value_text.h"

namespace {

// Indexed by track-bar position; for example, position 3 snaps within 256 samples.
constexpr int kSnapWidthTable[] = {0, 1024, 512, 256, 128, 64, 32, 16};
constexpr float kLargestFloat = 3.4e38f;
constexpr double kSlopeEpsilon = 1e-9;

// The window is [centre - window/2, centre + window/2), clamped to [0, count). For example, centre
// 100 with window 64 scans frames 68 .. 131. A candidate must strictly beat the best so far, so
// the earliest of equal extremes stays. It must also not be beaten by any neighbour within reach.
template <typename T, typename Better>
int FindLocalExtreme(const T* data, int count, int reach, int window, int centre, int channel, int stride, T worst,
                     Better better)
{
    if (!data || centre < 0 || centre > count || channel < 0 || channel >= stride || window <= 0)
        return centre;
    reach = std::max(reach, 0);
    auto at = [&](long long frame) { return data[frame * stride + channel]; };
    const long long lo = std::max(0LL, static_cast<long long>(centre) - window / 2);
    const long long hi = std::min(static_cast<long long>(count), static_cast<long long>(centre) + window / 2);
    T best = worst;
    int result = centre;
    for (long long j = lo; j < hi; ++j) {
        const T x = at(j);
        if (!better(x, best))
            continue;
        bool extreme = true;
        for (long long k = std::max(0LL, j - reach); k < j && extreme; ++k)
            extreme = !better(at(k), x);
        for (long long k = j + 1; k < std::min(hi, j + reach + 1) && extreme; ++k)
            extreme = !better(at(k), x);
        if (extreme) {
            best = x;
            result = static_cast<int>(j);
        }
    }
    return result;
}

const auto kGreater = [](auto a, auto b) { return a > b; };
const auto kLess = [](auto a, auto b) { return a < b; };

void Set(MarkerReadout& r, MarkerRow row, double value, ReadoutStyle style = ReadoutStyle::Fixed)
{
    r[row] = {style, value};
}

// Rows X2-X1 .. (X2-X1)/(Y2-Y1) from the current differences, without averaging.
void SetDifferences(MarkerReadout& r, double dx, double dy)
{
    Set(r, RowDx, dx);
    // A zero dx leaves 1/dx unset. Each slope needs a divisor whose magnitude is above
    // kSlopeEpsilon.
    if (std::fabs(dx) > 0.0)
        Set(r, RowInvDx, std::fabs(1.0 / dx));
    Set(r, RowDy, dy);
    if (std::fabs(dx) > kSlopeEpsilon)
        Set(r, RowDyDx, dy / dx);
    if (std::fabs(dy) > kSlopeEpsilon)
        Set(r, RowDxDy, dx / dy);
}

struct Reading {
    bool usable = false;
    double x = 0.0;
    double y = 0.0;
};

bool UsableTimeMarker(const TimeMarker& m, const TimeReadoutScale& s)
{
    // With channelCount 4, position 10 and channel 2, the index is 42, which must be below
    // valueCount.
    if (!m.data || m.position < 0 || m.position >= s.pointsDrawn || m.channel < 0 || m.channel >= s.channelCount)
        return false;
    const long long index = static_cast<long long>(m.position) * s.channelCount + m.channel;
    return index < m.valueCount;
}

Reading ReadTimeMarker(const TimeMarker& m, const TimeReadoutScale& s)
{
    if (!UsableTimeMarker(m, s))
        return {};
    const double code = m.data[static_cast<std::ptrdiff_t>(m.position) * s.channelCount + m.channel];
    // In codes, adcBits 12 gives code / 16. In units, the value is code * unitsPerCode / 32768. A
    // stored gain other than 0 then divides the result.
    double y = s.codes ? code * std::ldexp(1.0, s.adcBits - 16) : code * s.unitsPerCode * std::ldexp(1.0, -15);
    if (s.channelGains && m.channel < s.gainCount && s.channelGains[m.channel] != 0)
        y /= s.channelGains[m.channel];
    const AxisRecord xAxis{s.x0, s.x1, 0, 0, 0, 0};
    return {true, SampleToAxisX(m.position, s.pointsDrawn, s.viewStart, xAxis), y};
}

float Blend(float& average, double current, AveragingWeights w)
{
    // Updates the stored average in place and returns it. With frames 4, a = 0.25 and b = 0.75, so
    // an average of 1.0 and a current value of 2.0 give 1.25.
    average = static_cast<float>(average * w.b + current * w.a);
    return average;
}

Reading ReadSpectrumMarker(const float* data, int points, int channels, bool reversed, const AxisRecord& a,
                           const SpectrumMarker& m)
{
    // Position 0 counts as not placed. Raw1 == Raw0 would divide by zero below.
    if (!data || m.position <= 0 || m.position >= points || m.channel < 0 || m.channel >= channels || a.Raw1 == a.Raw0)
        return {};
    const int slot = reversed ? channels - m.channel - 1 : m.channel;
    const double raw = data[static_cast<std::ptrdiff_t>(m.position) * channels + slot];
    // Linear map from raw values to axis Y through the pairs (Raw0, Y0) and (Raw1, Y1).
    const double y = (raw - a.Raw0) * (static_cast<double>(a.Y1) - a.Y0) / (a.Raw1 - a.Raw0) + a.Y0;
    // Value index j stands for j + 1 steps of (X1 - X0) / points. For example, points 1024, X0 0
    // and X1 500 give x = 500 for the last index, 1023.
    const double x = (m.position + 1.0) * (static_cast<double>(a.X1) - a.X0) / points + a.X0;
    return {true, x, y};
}

}  // namespace

int SnapWindowWidth(int trackBarPosition)
{
    if (trackBarPosition < 0 || trackBarPosition >= static_cast<int>(std::size(kSnapWidthTable)))
        return 0;
    return kSnapWidthTable[trackBarPosition];
}

MarkerKinds MarkerKindsForType(int markerType)
{
    // A type outside the table falls back to entry 0, and only type 0 draws two different kinds.
    static constexpr MarkerKinds kKinds[kMarkerTypeCount] = {{4, 7}, {2, 2}, {1, 1}, {4, 4}, {5, 5}, {7, 7}, {3, 3}};
    if (markerType < 0 || markerType >= static_cast<int>(std::size(kKinds)))
        markerType = 0;
    return kKinds[markerType];
}

int FindLocalMax(const float* data, int count, int reach, int window, int centre, int channel, int stride)
{
    return FindLocalExtreme(data, count, reach, window, centre, channel, stride, -kLargestFloat, kGreater);
}

int FindLocalMin(const float* data, int count, int reach, int window, int centre, int channel, int stride)
{
    return FindLocalExtreme(data, count, reach, window, centre, channel, stride, kLargestFloat, kLess);
}

int FindLocalMax16(const std::int16_t* data, int count, int reach, int window, int centre, int channel, int stride)
{
    // The comparison is strict, so a sample equal to -32768 never beats the start value, and a
    // window holding only -32768 returns centre. FindLocalMin16 does the same with 32767.
    return FindLocalExtreme<std::int16_t>(data, count, reach, window, centre, channel, stride, -32768, kGreater);
}

int FindLocalMin16(const std::int16_t* data, int count, int reach, int window, int centre, int channel, int stride)
{
    return FindLocalExtreme<std::int16_t>(data, count, reach, window, centre, channel, stride, 32767, kLess);
}

int FindNearestSpectrumChannel(const float* data, int points, int channels, int sample, float value,
                               const AxisRecord& a)
{
    if (!data || channels < 1 || sample < 0 || sample >= points || a.Y1 == a.Y0)
        return -1;
    // Turns the clicked axis value back into a raw value, the inverse of the mapping in
    // ReadSpectrumMarker.
    const float raw = (value - a.Y0) * (a.Raw1 - a.Raw0) / (a.Y1 - a.Y0) + a.Raw0;
    const float* frame = data + static_cast<std::ptrdiff_t>(sample) * channels;
    int nearest = 0;
    float bestDistance = kLargestFloat;
    for (int c = 0; c < channels; ++c) {
        const float distance = std::fabs(frame[c] - raw);
        // The strict comparison keeps the lowest slot on ties. A NaN distance never compares less,
        // so an all-NaN frame gives slot 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = c;
        }
    }
    return nearest;
}

int FindNearestTraceChannel(const std::int16_t* data, int valueCount, int channels, int sample, float value,
                            const int* sampleOffsets, const float* channelOffsets, int scroll, const AxisRecord& axes)
{
    // Nothing bounds sample from above here; instead, each slot's index is checked against
    // valueCount.
    if (!data || channels < 1 || sample < 0)
        return -1;
    int nearest = 0;
    float bestDistance = kLargestFloat;
    for (int c = 0; c < channels; ++c) {
        const long long index = (sampleOffsets ? sampleOffsets[c] : 0) + static_cast<long long>(sample) * channels + c;
        if (index < 0 || index >= valueCount)
            continue;
        const float offset = channelOffsets ? channelOffsets[c] : 0.0f;
        // The distance is measured against value after CodeToAxisY, using the slot's offset and
        // the scroll.
        const float y = CodeToAxisY(data[index], kScale16Bit, offset, scroll, axes);
        const float distance = std::fabs(y - value);
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = c;
        }
    }
    // When every slot is skipped, the result is 0, not -1.
    return nearest;
}

std::string ReadoutText(const ReadoutValue& v, char decimalSeparator)
{
    switch (v.style) {
    case ReadoutStyle::Fixed: return FormatFixed(v.value, 4, decimalSeparator);
    case ReadoutStyle::General: return FormatGeneral(v.value, decimalSeparator);
    case ReadoutStyle::NotAvailable: break;
    }
    return "N/A";
}

MarkerReadout TimeMarkerReadout(const TimeMarker& m1, const TimeMarker& m2, const TimeReadoutScale& scale, bool average,
                                int frames, float* averages)
{
    MarkerReadout r{};
    // A null buffer turns averaging off even when averaging is asked for.
    average = average && averages;
    const AveragingWeights w = AveragingWeightsFor(frames);
    const Reading one = ReadTimeMarker(m1, scale);
    const Reading two = ReadTimeMarker(m2, scale);
    if (one.usable) {
        Set(r, RowX1, one.x);
        // A running average changes only while its inputs are usable, so a hidden marker leaves
        // averages[0] or averages[1] as they were.
        Set(r, RowY1, average ? Blend(averages[0], one.y, w) : one.y);
    }
    if (two.usable) {
        Set(r, RowX2, two.x);
        Set(r, RowY2, average ? Blend(averages[1], two.y, w) : two.y);
    }
    if (!one.usable || !two.usable)
        return r;
    const double dx = two.x - one.x;
    const double dy = two.y - one.y;
    if (!average) {
        SetDifferences(r, dx, dy);
        return r;
    }
    // The X difference and 1/dx are never averaged. Y2-Y1 is averaged into averages[2] and shown
    // in the General style, and the two slopes go into averages[3] and averages[4]. A slope
    // skipped for a small divisor keeps its previous average.
    Set(r, RowDx, dx);
    if (std::fabs(dx) > 0.0)
        Set(r, RowInvDx, std::fabs(1.0 / dx));
    Set(r, RowDy, Blend(averages[2], dy, w), ReadoutStyle::General);
    if (std::fabs(dx) > kSlopeEpsilon)
        Set(r, RowDyDx, Blend(averages[3], dy / dx, w));
    if (std::fabs(dy) > kSlopeEpsilon)
        Set(r, RowDxDy, Blend(averages[4], dx / dy, w));
    return r;
}

MarkerReadout SpectrumMarkerReadout(const float* data, int points, int channels, bool reversed, const AxisRecord& axes,
                                    const SpectrumMarker& m1, const SpectrumMarker& m2)
{
    MarkerReadout r{};
    const Reading one = ReadSpectrumMarker(data, points, channels, reversed, axes, m1);
    const Reading two = ReadSpectrumMarker(data, points, channels, reversed, axes, m2);
    if (one.usable) {
        Set(r, RowX1, one.x);
        Set(r, RowY1, one.y);
    }
    if (two.usable) {
        Set(r, RowX2, two.x);
        Set(r, RowY2, two.y);
    }
    if (one.usable && two.usable)
        SetDifferences(r, two.x - one.x, two.y - one.y);
    return r;
}

MarkerReadout FreeMarkerReadout(bool placed1, float x1, float y1, bool placed2, float x2, float y2)
{
    MarkerReadout r{};
    if (placed1) {
        Set(r, RowX1, x1);
        Set(r, RowY1, y1);
    }
    if (placed2) {
        Set(r, RowX2, x2);
        Set(r, RowY2, y2);
    }
    if (!placed1 || !placed2)
        return r;
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    Set(r, RowDx, dx);
    Set(r, RowDy, dy);
    // Here an exact inequality replaces kSlopeEpsilon, and 1/dx keeps its sign, unlike
    // SetDifferences, which stores its magnitude.
    if (x1 != x2) {
        Set(r, RowInvDx, 1.0 / dx);
        Set(r, RowDyDx, dy / dx);
    }
    if (y1 != y2)
        Set(r, RowDxDy, dx / dy);
    return r;
}
