#pragma once
// Marker arithmetic: snapping to local extremes, the channel nearest to a click, and
// the values of the markers readout.
#include <array>
#include <cstdint>
#include <string>

#include "engine/kernels/axis.h"

// Snap window in samples by the snap track-bar position 0..7 (0: no snapping);
// positions outside that range give 0.
int SnapWindowWidth(int trackBarPosition);

// Kinds of a marker's two drawing records for a marker type 0..6 of the settings; a type
// outside that range draws as type 0 (cross in circle).
struct MarkerKinds {
    int first;
    int second;
};
// Marker types 0 .. kMarkerTypeCount - 1; any other is type 0.
inline constexpr int kMarkerTypeCount = 7;
MarkerKinds MarkerKindsForType(int markerType);

// Index of the highest local maximum (lowest local minimum) of channel `channel` within
// `window` samples around `centre`, the earliest of equal ones; `centre` when there is
// none or the arguments cannot be searched. data holds `count` frames of `stride`
// interleaved channels; a sample is a local extreme when no sample within `reach` to
// its left (even outside the window) or to its right (inside the window) exceeds it.
int FindLocalMax(const float* data, int count, int reach, int window, int centre, int channel, int stride);
int FindLocalMin(const float* data, int count, int reach, int window, int centre, int channel, int stride);
int FindLocalMax16(const std::int16_t* data, int count, int reach, int window, int centre, int channel, int stride);
int FindLocalMin16(const std::int16_t* data, int count, int reach, int window, int centre, int channel, int stride);

// Slot of the spectrum channel whose value at `sample` is nearest to `value` (axis
// units), the lowest slot on ties; data holds `points` values of `channels` interleaved
// channels. -1 when the sample lies outside the data or the axes cannot convert.
int FindNearestSpectrumChannel(const float* data, int points, int channels, int sample, float value,
                               const AxisRecord& axes);

// The same for time traces. data holds `valueCount` interleaved codes of `channels`
// channels; channel slot c reads data[sampleOffsets[c] + sample*channels + c]
// (sampleOffsets null: 0 for all); channelOffsets (null: 0) are the shown offsets in
// codes; scroll the scroll offset. A slot whose value lies outside the data is skipped.
int FindNearestTraceChannel(const std::int16_t* data, int valueCount, int channels, int sample, float value,
                            const int* sampleOffsets, const float* channelOffsets, int scroll, const AxisRecord& axes);

// One value of the markers readout.
enum class ReadoutStyle { NotAvailable, Fixed, General };
struct ReadoutValue {
    ReadoutStyle style = ReadoutStyle::NotAvailable;
    double value = 0.0;
};

enum MarkerRow { RowX1, RowY1, RowX2, RowY2, RowDx, RowInvDx, RowDy, RowDyDx, RowDxDy, MarkerRowCount };
using MarkerReadout = std::array<ReadoutValue, MarkerRowCount>;

// "N/A", the picture "####0.0000", or the general form.
std::string ReadoutText(const ReadoutValue& v, char decimalSeparator = '.');

// A marker bound to a channel of the time traces. data: first code of the drawn block
// (null when the marker's channel is not drawn), valueCount codes readable from it.
struct TimeMarker {
    const std::int16_t* data;
    int valueCount;
    int position;  // sample index, -1 hidden
    int channel;   // slot in the frame
};

struct TimeReadoutScale {
    bool codes;  // Y scale in codes, else units
    int adcBits;
    float unitsPerCode;
    const int* channelGains;  // gain factor by slot (null: none)
    int gainCount;
    int channelCount;  // channels per frame
    int pointsDrawn;
    int viewStart;
    float x0;
    float x1;
};

// averages: the five running averages (Y1, Y2, Y2-Y1, slope, inverse slope), used and
// updated when `average` is set; frames the averaging count.
MarkerReadout TimeMarkerReadout(const TimeMarker& m1, const TimeMarker& m2, const TimeReadoutScale& scale, bool average,
                                int frames, float* averages);

struct SpectrumMarker {
    int position;  // spectrum value index; 0 and below count as not placed
    int channel;   // stored channel; read from the mirrored slot when `reversed`
};
MarkerReadout SpectrumMarkerReadout(const float* data, int points, int channels, bool reversed, const AxisRecord& axes,
                                    const SpectrumMarker& m1, const SpectrumMarker& m2);

// Free markers at points in axis units.
MarkerReadout FreeMarkerReadout(bool placed1, float x1, float y1, bool placed2, float x2, float y2);
