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
    for (const MBufferTemplate<short>* buffer : {&f.Samples, &f.ChannelSamples}) {
        if (buffer->IsEmpty())
            continue;
        const short* begin = buffer->GetShorts();
        const short* end = begin + buffer->GetSize();
        if (data >= begin && data < end)
            return static_cast<int>(end - data);
    }
    return 0;
}

AxisRecord ViewAxes(const TMainWindowForm& f) { return ToAxisRecord(f.View.AxisRecord()); }

}  // namespace

void TMainWindowForm::PlaceMarkerClick(TSpeedButton* sender)
{
    if (!sender)
        return;
    if (!DataValid) {
        sender->SetDown(false);
        return;
    }
    if (SetLevelMode || DragMode) {
        SetLevelMode = 0;
        DragMode = 0;
        SpdBtnSetLvl->SetDown(false);
        SpdBtnDrag->SetDown(false);
    }
    MarkerPlacing = sender->Down();
    if (!MarkerPlacing)
        return;
    const bool first = sender == Settings->SpdBtnPlaceMarker1;
    MarkerSelect = (MarkerSelect & ~0xFF) | (first ? 0 : 1);
    (first ? Settings->SpdBtnPlaceMarker2 : Settings->SpdBtnPlaceMarker1)->SetDown(false);
}

void TMainWindowForm::LinkMarkersClick(QObject*)
{
    if (Settings->SpdBtnLinkMarkers->Down())
        MarkerSelect |= kLinkedBit;
    else
        MarkerSelect &= ~kLinkedBit;
}

int TMainWindowForm::FindNearestChannel(int sample, float value)
{
    if (!DataValid || !View.Drawn || sample > View.PointsDrawn)
        return -1;
    const AxisRecord axes = ViewAxes(*this);
    if (View.Mode == 1)
        return FindNearestSpectrumChannel(static_cast<const float*>(View.Drawn), View.PointsDrawn,
                                          View.Channels, sample, value, axes);
    const int channels = std::min<int>(View.Channels, MAX_CHANNELS);
    int offsets[MAX_CHANNELS] = {};
    if (DeviceMode == 0) {
        for (int c = 0; c < channels; ++c) {
            const int board = SoftSyncMode == 0
                                  ? SyncChannel
                                  : AppliedFirstChannel + (ReverseChannels ? ChannelCount - 1 - c : c);
            offsets[c] = ActiveSyncOffset(*this, board);
        }
    }
    const auto* data = static_cast<const short*>(View.Drawn);
    return FindNearestTraceChannel(data, ValuesFrom(*this, data), channels, sample, value, offsets,
                                   ChannelOffsetShown, ScrollOffset, axes);
}

void TMainWindowForm::UpdateMarkersInfo(const short* data1, const short* data2, MarkerStyle* list)
{
    if (!BoundToChannels(*this)) {
        UpdateMarkersInfoUnbound(list);
        return;
    }
    const TimeMarker m1{data1, data1 ? ValuesFrom(*this, data1) : 0, Markers[0].Position,
                        Markers[0].Channel};
    const TimeMarker m2{data2, data2 ? ValuesFrom(*this, data2) : 0, Markers[2].Position,
                        Markers[2].Channel};
    TimeReadoutScale scale{};
    scale.codes = !Settings || Settings->RadioGroupYScale->ItemIndex() == 0;
    scale.adcBits = AdcBits;
    scale.unitsPerCode = UnitsPerCode;
    scale.channelGains = ChannelGains.data;
    scale.gainCount = ChannelGains.count;
    scale.channelCount = ChannelCount;
    scale.pointsDrawn = View.PointsDrawn;
    scale.viewStart = ViewStart;
    scale.x0 = View.X0;
    scale.x1 = View.X1;
    const bool average = !SpdBtnSingle->Down() && Averaging >= 2 && Running;
    Show(TimeMarkerReadout(m1, m2, scale, average, Averaging, MarkerAverages));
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
    Show(SpectrumMarkerReadout(data, count, channels, ReverseChannels != 0, record, m1, m2));
}

void TMainWindowForm::UpdateMarkersInfoUnbound(MarkerStyle* list)
{
    if (!list) {
        Show(MarkerReadout{});
        return;
    }
    Show(FreeMarkerReadout(Marker1Placed, list[0].X, list[0].Y, Marker2Placed, list[2].X, list[2].Y));
}
