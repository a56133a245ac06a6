/*
 * Turns the main window's state into marker readouts: the channel nearest a point, and the two
 * markers' values in the time view, the spectrum view or placed freely, each built by copying
 * state fields into the inputs of the readout functions. MarkersInfoOf turns a readout's rows into
 * text. Style lists hold two entries per marker, so marker 1 sits at index 0 and marker 2 at index
 * 2, and GetMarkerStyles sets both kinds of each marker from its type.
 */
#include "engine/Markers.h"

#include "engine/Processing.h"
#include "engine/kernels/axis.h"

#include <algorithm>

MarkersInfoColumn MarkersInfoOf(const MarkerReadout& readout)
{
    MarkersInfoColumn column;
    for (int row = 0; row < MarkerRowCount; ++row)
        column[static_cast<std::size_t>(row)] = ReadoutText(readout[static_cast<std::size_t>(row)]);
    return column;
}

namespace {

AxisRecord ViewAxes(const ViewSettings& view)
{
    return ToAxisRecord(view.View.AxisRecord());
}

}  // namespace

int FindNearestChannel(const MainWindowState& state, int sample, float value)
{
    // Gives -1 when there is no valid drawn data or the sample lies beyond the points drawn.
    if (!state.DataValid || !state.View.Drawn || sample > state.View.PointsDrawn)
        return -1;
    const AxisRecord axes = ViewAxes(state);
    // Mode 1 is the spectrum, drawn as floats; other modes hold short samples with per-channel
    // sync offsets.
    if (state.View.Mode == 1)
        return FindNearestSpectrumChannel(static_cast<const float*>(state.View.Drawn), state.View.PointsDrawn,
                                          state.View.Channels, sample, value, axes);
    // Capped so that the offsets array of MAX_CHANNELS entries is never overrun.
    const int channels = std::min<int>(state.View.Channels, MAX_CHANNELS);
    int offsets[MAX_CHANNELS] = {};
    // Offsets are filled only in DeviceMode 0; in any other mode every channel's offset stays 0.
    if (state.DeviceMode == 0) {
        for (int c = 0; c < channels; ++c) {
            // With SoftSyncMode 0, every channel takes SyncChannel's offset; otherwise each takes
            // its own board channel's offset, counted down when reversed: first channel 2, four
            // channels, reversed, c 0 gives board channel 5.
            const int board = state.SoftSyncMode == 0
                ? state.SyncChannel
                : state.AppliedFirstChannel + (state.ReverseChannels ? state.ChannelCount - 1 - c : c);
            offsets[c] = ActiveSyncOffset(state, board);
        }
    }
    const auto* data = static_cast<const short*>(state.View.Drawn);
    return FindNearestTraceChannel(data, state.ValuesFrom(data), channels, sample, value, offsets,
                                   state.ChannelOffsetShown, state.ScrollOffset, axes);
}

MarkerReadout TimeMarkersReadout(MainWindowState& state, const short* data1, const short* data2, bool singleStep)
{
    // Markers 1 and 2 are Markers[0] and Markers[2]; a null data pointer gets 0 values instead of
    // a call to ValuesFrom.
    const TimeMarker m1{data1, data1 ? state.ValuesFrom(data1) : 0, state.Markers[0].Position,
                        state.Markers[0].Channel};
    const TimeMarker m2{data2, data2 ? state.ValuesFrom(data2) : 0, state.Markers[2].Position,
                        state.Markers[2].Channel};
    TimeReadoutScale scale{};
    // The readout is in raw codes when YScale is 0.
    scale.codes = state.YScale == 0;
    scale.adcBits = state.AdcBits;
    scale.unitsPerCode = state.UnitsPerCode;
    scale.channelGains = state.ChannelGains.data;
    scale.gainCount = state.ChannelGains.count;
    scale.channelCount = state.ChannelCount;
    scale.pointsDrawn = state.View.PointsDrawn;
    scale.viewStart = state.ViewStart;
    scale.x0 = state.View.X0;
    scale.x1 = state.View.X1;
    return TimeMarkerReadout(m1, m2, scale, AveragesBlocks(state, singleStep), state.Averaging, state.MarkerAverages);
}

MarkerReadout SpectrumMarkersReadout(const ChannelSettings& channels, const float* data, int count, const float* axes,
                                     const MarkerStyle& marker1, const MarkerStyle& marker2, int channelCount)
{
    const AxisRecord record{axes[0], axes[1], axes[2], axes[3], axes[4], axes[5]};
    const SpectrumMarker m1{marker1.Position, marker1.Channel};
    const SpectrumMarker m2{marker2.Position, marker2.Channel};
    return SpectrumMarkerReadout(data, count, channelCount, channels.ReverseChannels != 0, record, m1, m2);
}

MarkerReadout UnboundMarkersReadout(const MarkerState& markers, const MarkerStyle* list)
{
    // A null list gives an empty readout; marker 2's place is list[2], the first entry of its
    // pair.
    if (!list)
        return MarkerReadout{};
    return FreeMarkerReadout(markers.Marker1Placed, list[0].X, list[0].Y, markers.Marker2Placed, list[2].X, list[2].Y);
}

void GetMarkerStyles(const MainWindowState& state, MarkerStyle* list)
{
    for (int marker = 0; marker < 2; ++marker) {
        const MarkerKinds kinds = MarkerKindsForType(state.MarkerTypes[static_cast<std::size_t>(marker)]);
        list[2 * marker].Kind = kinds.first;
        list[2 * marker + 1].Kind = kinds.second;
    }
}
