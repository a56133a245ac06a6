// The measuring markers: place and link buttons, the channel nearest to a click, and the
// readouts of the markers window.
#include "engine/Markers.h"

#include "engine/Processing.h"
#include "engine/kernels/axis.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"

#include <algorithm>

namespace {

MarkersInfoColumn EmptyReadout()
{
    MarkersInfoColumn column;
    column.fill("N/A");
    return column;
}

}  // namespace

MarkersInfoColumn MarkersInfoText = EmptyReadout();

void ClearMarkersInfo()
{
    MarkersInfoText = EmptyReadout();
    RefreshMarkersWindow();
}

namespace {

constexpr int kLinkedBit = 0x100;

void Show(const MarkerReadout& readout)
{
    for (int row = 0; row < MarkerRowCount; ++row)
        MarkersInfoText[static_cast<std::size_t>(row)] = ReadoutText(readout[static_cast<std::size_t>(row)]);
    RefreshMarkersWindow();
}

bool BoundToChannels(const TMainWindowForm& f)
{
    return !f.Settings || f.Settings->CheckBoxSnapToChannel1->Checked();
}

// Values readable from a pointer into the sample buffer the traces were drawn from.
int ValuesFrom(const TMainWindowForm& f, const short* data)
{
    for (const MBufferTemplate<short>* buffer : {&f.State.Samples, &f.State.ChannelSamples}) {
        if (buffer->IsEmpty())
            continue;
        const short* begin = buffer->GetShorts();
        const short* end = begin + buffer->GetSize();
        if (data >= begin && data < end)
            return static_cast<int>(end - data);
    }
    return 0;
}

AxisRecord ViewAxes(const TMainWindowForm& f) { return ToAxisRecord(f.State.View.AxisRecord()); }

}  // namespace

void TMainWindowForm::PlaceMarkerClick(TSpeedButton* sender)
{
    if (!sender)
        return;
    if (!State.DataValid) {
        sender->SetDown(false);
        return;
    }
    if (State.SetLevelMode || State.DragMode) {
        State.SetLevelMode = 0;
        State.DragMode = 0;
        SpdBtnSetLvl->SetDown(false);
        SpdBtnDrag->SetDown(false);
    }
    State.MarkerPlacing = sender->Down();
    if (!State.MarkerPlacing)
        return;
    const bool first = sender == Settings->SpdBtnPlaceMarker1;
    State.MarkerSelect = (State.MarkerSelect & ~0xFF) | (first ? 0 : 1);
    (first ? Settings->SpdBtnPlaceMarker2 : Settings->SpdBtnPlaceMarker1)->SetDown(false);
}

void TMainWindowForm::LinkMarkersClick(QObject*)
{
    if (Settings->SpdBtnLinkMarkers->Down())
        State.MarkerSelect |= kLinkedBit;
    else
        State.MarkerSelect &= ~kLinkedBit;
}

int TMainWindowForm::FindNearestChannel(int sample, float value)
{
    if (!State.DataValid || !State.View.Drawn || sample > State.View.PointsDrawn)
        return -1;
    const AxisRecord axes = ViewAxes(*this);
    if (State.View.Mode == 1)
        return FindNearestSpectrumChannel(static_cast<const float*>(State.View.Drawn), State.View.PointsDrawn,
                                          State.View.Channels, sample, value, axes);
    const int channels = std::min<int>(State.View.Channels, MAX_CHANNELS);
    int offsets[MAX_CHANNELS] = {};
    if (State.DeviceMode == 0) {
        for (int c = 0; c < channels; ++c) {
            const int board = State.SoftSyncMode == 0
                                  ? State.SyncChannel
                                  : State.AppliedFirstChannel + (State.ReverseChannels ? State.ChannelCount - 1 - c : c);
            offsets[c] = ActiveSyncOffset(*this, board);
        }
    }
    const auto* data = static_cast<const short*>(State.View.Drawn);
    return FindNearestTraceChannel(data, ValuesFrom(*this, data), channels, sample, value, offsets,
                                   State.ChannelOffsetShown, State.ScrollOffset, axes);
}

void TMainWindowForm::UpdateMarkersInfo(const short* data1, const short* data2, MarkerStyle* list)
{
    if (!BoundToChannels(*this)) {
        UpdateMarkersInfoUnbound(list);
        return;
    }
    const TimeMarker m1{data1, data1 ? ValuesFrom(*this, data1) : 0, State.Markers[0].Position,
                        State.Markers[0].Channel};
    const TimeMarker m2{data2, data2 ? ValuesFrom(*this, data2) : 0, State.Markers[2].Position,
                        State.Markers[2].Channel};
    TimeReadoutScale scale{};
    scale.codes = !Settings || Settings->RadioGroupYScale->ItemIndex() == 0;
    scale.adcBits = State.AdcBits;
    scale.unitsPerCode = State.UnitsPerCode;
    scale.channelGains = State.ChannelGains.data;
    scale.gainCount = State.ChannelGains.count;
    scale.channelCount = State.ChannelCount;
    scale.pointsDrawn = State.View.PointsDrawn;
    scale.viewStart = State.ViewStart;
    scale.x0 = State.View.X0;
    scale.x1 = State.View.X1;
    const bool average = !SpdBtnSingle->Down() && State.Averaging >= 2 && State.Running;
    Show(TimeMarkerReadout(m1, m2, scale, average, State.Averaging, State.MarkerAverages));
}

void TMainWindowForm::UpdateMarkersInfoScaled(const float* data, int count, float* axes,
                                              MarkerStyle* marker2, MarkerStyle* marker1,
                                              int channels)
{
    if (!data || !axes || !marker1 || !marker2)
        return;
    if (!BoundToChannels(*this)) {
        UpdateMarkersInfoUnbound(marker1);
        return;
    }
    const AxisRecord record{axes[0], axes[1], axes[2], axes[3], axes[4], axes[5]};
    const SpectrumMarker m1{marker1->Position, marker1->Channel};
    const SpectrumMarker m2{marker2->Position, marker2->Channel};
    Show(SpectrumMarkerReadout(data, count, channels, State.ReverseChannels != 0, record, m1, m2));
}

void TMainWindowForm::UpdateMarkersInfoUnbound(MarkerStyle* list)
{
    if (!list) {
        Show(MarkerReadout{});
        return;
    }
    Show(FreeMarkerReadout(State.Marker1Placed, list[0].X, list[0].Y, State.Marker2Placed, list[2].X, list[2].Y));
}
