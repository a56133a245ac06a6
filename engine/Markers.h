#pragma once
// The measuring markers: the channel nearest to a point of the plot, and the readouts that
// fill the value column of the markers window.
#include "engine/kernels/markers_math.h"
#include "engine/state/MainWindowState.h"
#include "quorvi/MarkerStyle.h"

#include <array>
#include <string>

// The kind words of the first four records of a marker list from the two marker types.
void GetMarkerStyles(const MainWindowState& state, MarkerStyle* list);

// The readout as the value column shows it.
MarkersInfoColumn MarkersInfoOf(const MarkerReadout& readout);

// The drawn channel whose value at `sample` lies nearest to `value` (the plot's Y axis);
// -1 while no valid block is drawn or the sample lies beyond the drawn points.
int FindNearestChannel(const MainWindowState& state, int sample, float value);

// Markers bound to the channels of a time view: data1 and data2 point at the samples each
// marker reads (null: that marker reads nothing). Averages the readings over the blocks of a
// running acquisition that averages and does not step singly.
MarkerReadout TimeMarkersReadout(MainWindowState& state, const short* data1, const short* data2, bool singleStep);
// Markers bound to the channels of a spectrum view, on the axes the spectrum was drawn with.
MarkerReadout SpectrumMarkersReadout(const ChannelSettings& channels, const float* data, int count, const float* axes,
                                     const MarkerStyle& marker1, const MarkerStyle& marker2, int channelCount);
// Markers placed freely on the plot: the points of list[0] and list[2] of the markers placed.
MarkerReadout UnboundMarkersReadout(const MarkerState& markers, const MarkerStyle* list);
