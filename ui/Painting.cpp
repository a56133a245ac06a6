// Painting the plot through the display component: frame and axes, traces or spectra,
// markers, zero lines and trigger marks, the frame rate and the measurement view; a
// painted block hands the acquisition cycle its continuation.
#include "engine/Markers.h"
#include "engine/Processing.h"
#include "engine/SystemTime.h"
#include "engine/Trace.h"
#include "engine/kernels/axis.h"
#include "engine/kernels/markers_math.h"
#include "ui/InfoViewDrawing.h"
#include "ui/MainWindowForm.h"
#include "ui/ParamForm.h"
#include "ui/PlotArea.h"

#include <QMetaObject>
#include <QPainter>

#include <algorithm>
#include <cfenv>
#include <vector>

namespace {

// A DeviceCaps bit with two uses. In SetTimeAxis, a mode-1 device without it gets a time span from
// the points alone. In GetSyncMarkerPos, a mode-1 device with it puts the trigger mark at a fixed
// sample.
constexpr std::uint32_t kRatePerChannelBit = 0x08000000;
// Zero lines are horizontal lines through a given point, added by TimeMarkerList for offset or
// scrolled channels.
constexpr std::int32_t kZeroLineKind = MARKER_AT_POINT | MARKER_HLINE;
constexpr std::int32_t kTriggerPointKind = 0x40000203;
// Frames counted before MeasureFrameRate computes its rates. Its constants 10000 and 0.1 assume
// exactly 10 frames, so they must change with this value.
constexpr int kFpsBlocks = 10;

// By the unit of the time axis: seconds, milliseconds, microseconds, nanoseconds.
constexpr LocalText kTimeUnits[4] = {{"sec", "сек"}, {"ms", "мс"}, {"us", "мкс"}, {"ns", "нс"}};
// Unit of the X axis when XScale is not 1, where the axis counts samples.
constexpr LocalText kSampleUnit{"samples", "Отсч"};

// The kernels' form of the view's axis record, used by CodeToAxisY and SampleToAxis.
AxisRecord Axes(const TMainWindowForm& f)
{
    return ToAxisRecord(f.State.View.AxisRecord());
}

// Null when the central widget is not a TPlotArea, so every caller checks the result.
TPlotArea* PlotOf(const TMainWindowForm& f)
{
    return qobject_cast<TPlotArea*>(f.centralWidget());
}

// True only when a paint through the widget can reach the screen: the plot exists and is visible,
// the window is not minimized and updates are on.
bool PlotCanShow(const TMainWindowForm& f, const TPlotArea* plot)
{
    return plot && plot->isVisible() && !f.isMinimized() && plot->updatesEnabled();
}

// Index of a board channel within the drawn channels.
int IndexOfBoardChannel(const TMainWindowForm& f, int channel)
{
    // Example with ReverseChannels, AppliedFirstChannel 2 and ChannelCount 4: channel 5 gives
    // 2+4-1-5 = 0 and channel 2 gives 3; without reversal channel 5 gives 3. Channels outside the
    // range give indexes below 0 or at least the count, so callers check bounds.
    return f.State.ReverseChannels ? f.State.AppliedFirstChannel + f.State.ChannelCount - 1 - channel
                                   : channel - f.State.AppliedFirstChannel;
}

struct SnapChoice {
    bool toMax;
    int window;
};

SnapChoice SnapOf(const MarkerState& markers, int marker)
{
    // Marker 0 or 1: whether to search a maximum or a minimum, and the search window that
    // SnapWindowWidth derives from SnapWidth.
    return {markers.SnapToMax[marker] != 0, SnapWindowWidth(markers.SnapWidth[marker])};
}

template <class T, class Max, class Min>
int Snap(const TMainWindowForm& f, int marker, const T* data, int count, int channel, int stride, Max findMax,
         Min findMin)
{
    // The search is centred on the marker's stored sample: Marker1Sample for marker 0,
    // Marker2Sample for marker 1.
    const int centre = marker == 0 ? f.State.Marker1Sample : f.State.Marker2Sample;
    const SnapChoice snap = SnapOf(f.State, marker);
    return snap.toMax ? findMax(data, count, 1, snap.window, centre, channel, stride)
                      : findMin(data, count, 1, snap.window, centre, channel, stride);
}

// The X axis of `points` samples of each of `channels` channels.
void SetTimeAxis(TMainWindowForm& f, ILUPANEL* display, int points, int channels)
{
    // The time axis always starts at zero.
    f.State.ViewStart = 0;
    f.State.View.X0 = 0.0f;
    const char* unit = kSampleUnit.For(f.State.Language);
    if (f.State.XScale == 1) {
        // Example: 1000 points of 4 channels. A mode-1 device without kRatePerChannelBit takes the
        // span over 1000 samples at ActualRate; any other device takes it over 4000.
        const bool perChannel = f.State.DeviceMode == 1 && !(f.State.DeviceCaps & kRatePerChannelBit);
        const double samples = perChannel ? points : double(points) * channels;
        // ScaleTimeAxis gives the length in a chosen unit and that unit's index into kTimeUnits (0
        // to 3).
        const TimeAxisSpan span = ScaleTimeAxis(SpanSeconds(samples, f.State.ActualRate));
        f.State.View.X1 = static_cast<float>(span.length);
        unit = kTimeUnits[span.unit].For(f.State.Language);
    } else {
        // On a sample axis X1 is simply the point count.
        f.State.View.X1 = static_cast<float>(points);
    }
    display->Param(DISP_X_UNIT, const_cast<char*>(unit));
}

void SetTraceYAxis(TMainWindowForm& f, ILUPANEL* display)
{
    // SetScaledYAxis sets the Y axis in the records and returns its unit text.
    display->Param(DISP_Y_UNIT, const_cast<char*>(SetScaledYAxis(f.State)));
}

void SetFlags(TMainWindowForm& f, ILUPANEL* display)
{
    // DISP_FLAG_STANDARD is always added to the flags chosen in the settings.
    int flags = f.State.DisplayFlags | DISP_FLAG_STANDARD;
    display->Param(DISP_FLAGS, &flags);
}

void StartPaint(TMainWindowForm& f, ILUPANEL* display, HDC dc, const RECT& rect)
{
    // Drawn and PointsDrawn record what this paint shows; GetSyncMarkerPos returns early and
    // ResetHiQualityDisplay repaints from PointsDrawn.
    f.State.View.Drawn = f.State.View.Data;
    f.State.View.PointsDrawn = f.State.View.Points;
    SetFlags(f, display);
    const auto axes = f.State.View.AxisRecord();
    // Draws the frame and axes and fills PaintResult, whose Dc DrawMeasurementView later uses as
    // its painter.
    display->Paint(dc, &rect, axes.data(), f.State.View.Points, &f.State.PaintResult, 0);
}

void PaintSpectrum(TMainWindowForm& f, ILUPANEL* display, HDC dc, const RECT& rect, int active)
{
    StartPaint(f, display, dc, rect);
    // Clears any floating-point exception flags left set before drawing begins.
    std::feclearexcept(FE_ALL_EXCEPT);
    // The four marker styles plus an empty entry that ends the list.
    MarkerStyle list[5] = {f.State.Markers[0], f.State.Markers[1], f.State.Markers[2], f.State.Markers[3], {}};
    GetMarkerStyles(f.State, list);
    const auto* data = static_cast<const float*>(f.State.View.Data);
    // Without data only the frame is painted and the markers are not snapped.
    if (!data || f.State.View.Points < 1)
        return;
    for (int m = 0; m < 2; ++m) {
        // Both entries of a marker (2m and 2m+1) take the same snapped position. The search runs
        // on the first entry's channel, with View.Channels as the stride of the interleaved
        // values.
        const int snapped = Snap(f, m, data, f.State.View.Points, list[2 * m].Channel, f.State.View.Channels,
                                 FindLocalMax, FindLocalMin);
        list[2 * m].Position = list[2 * m + 1].Position = snapped;
    }
    display->DrawSpectrum(data, f.State.View.Points, f.State.View.Channels, active, f.State.View.Colours, nullptr, list,
                          0);
    std::feclearexcept(FE_ALL_EXCEPT);
    auto axes = f.State.View.AxisRecord();
    f.UpdateMarkersInfoScaled(data, f.State.View.Points, axes.data(), &list[2], &list[0], f.State.View.Channels);
}

std::vector<MarkerStyle> TimeMarkerList(TMainWindowForm& f)
{
    // Capped at MAX_CHANNELS so per-channel arrays are indexed in bounds.
    const int c = std::min(f.State.ChannelCount, MAX_CHANNELS);
    // Trigger points appear only with software sync switched on and a SoftSyncMode above 0.
    const bool triggerPoints = f.State.SoftSync && f.State.SyncOn && f.State.SoftSyncMode > 0;
    std::vector<MarkerStyle> list(f.State.Markers, f.State.Markers + 4);
    // Room for a zero line and a trigger point of every channel, the trigger mark and the end.
    list.reserve(static_cast<std::size_t>(4 + 2 * c + 2));
    GetMarkerStyles(f.State, list.data());
    const AxisRecord axes = Axes(f);
    for (int i = 0; i < c; ++i) {
        // Only channels moved by a shown offset or by a scroll get a zero line.
        if (f.State.ChannelOffsetShown[i] == 0.0f && f.State.ScrollOffset == 0)
            continue;
        MarkerStyle line{kZeroLineKind, f.State.View.Colours ? f.State.View.Colours[i] : 0, 0, {}, {}};
        line.X = 0.0f;
        // The line's Y is code 0 placed by the channel's shown offset and the scroll, on the
        // 16-bit scale.
        line.Y = CodeToAxisY(0, kScale16Bit, f.State.ChannelOffsetShown[i], f.State.ScrollOffset, axes);
        list.push_back(line);
    }
    // With triggerPoints false the loop runs zero times.
    for (int ch = f.State.AppliedFirstChannel; triggerPoints && ch < f.State.AppliedFirstChannel + c; ++ch) {
        // The sync channel gets no point here; its mark is LevelCursors[0], added below.
        if (ch == f.State.SyncChannel || ch < 0 || ch >= MAX_CHANNELS)
            continue;
        const int index = IndexOfBoardChannel(f, ch);
        MarkerStyle point{kTriggerPointKind, 0, 0, {}, {}};
        // The colour follows the drawn index, which is checked because IndexOfBoardChannel can
        // fall outside the drawn channels.
        if (f.State.View.Colours && index >= 0 && index < MAX_CHANNELS)
            point.Colour = f.State.View.Colours[index];
        // Uses the channel's prehistory sample and SyncLevel with ChannelOffset, not the shown
        // offset, and a view start of 0.
        const AxisPoint at =
            SampleToAxis(f.State.ChannelPrehistory[ch], f.State.SyncLevel, kScale16Bit, f.State.ChannelOffset[ch], 0,
                         f.State.ScrollOffset, axes, f.State.View.Points);
        point.X = at.x;
        point.Y = at.y;
        list.push_back(point);
    }
    // Must run before the copy below, so the list gets this paint's trigger mark.
    f.GetSyncMarkerPos();
    list.push_back(f.State.LevelCursors[0]);
    // An empty entry ends the list.
    list.push_back(MarkerStyle{});
    return list;
}

void PlaceFreeMarkers(TMainWindowForm& f, MarkerStyle* list)
{
    // When markers snap to a channel, SnapTimeMarkers alone places them.
    if (f.State.SnapToChannel)
        return;
    // placed is a reference, so clearing it writes back to the records.
    struct Free {
        std::uint8_t& placed;
        const float* point;
        int sample;
    };
    Free markers[2] = {{f.State.Marker1Placed, f.State.Marker1Point, f.State.Marker1Sample},
                       {f.State.Marker2Placed, f.State.Marker2Point, f.State.Marker2Sample}};
    for (int m = 0; m < 2; ++m) {
        if (!markers[m].placed)
            continue;
        for (MarkerStyle* e : {&list[2 * m], &list[2 * m + 1]}) {
            e->Kind |= MARKER_AT_POINT;
            e->X = markers[m].point[0];
            e->Y = markers[m].point[1];
            // Sample -1 moves the marker to twice X1, beyond the right end of the axis, which
            // starts at 0.
            if (markers[m].sample == -1)
                e->X = 2.0f * f.State.View.X1;
        }
        // Such a marker is drawn off the axis once and then no longer counts as placed.
        if (markers[m].sample == -1)
            markers[m].placed = 0;
    }
}

void SnapTimeMarkers(TMainWindowForm& f)
{
    const auto* data = static_cast<const short*>(f.State.View.Data);
    if (!data)
        return;
    // When the view shows the sample buffer itself, the drawn traces begin at the sync offset, so
    // the search begins there too; other data is searched unshifted.
    const int shift = data == f.State.Samples.GetShorts() ? ActiveSyncOffset(f.State, f.State.SyncChannel) : 0;
    const int stride = std::max(f.State.View.Channels, 1);
    // ReadableFrames sets the frame count passed to the search from the values readable from data,
    // the shift, the stride and View.Points.
    const int frames = ReadableFrames(f.State.ValuesFrom(data), shift, stride, f.State.View.Points);
    for (int m = 0; m < 2; ++m) {
        const int snapped =
            Snap(f, m, data + shift, frames, f.State.Markers[2 * m].Channel, stride, FindLocalMax16, FindLocalMin16);
        f.State.Markers[2 * m].Position = f.State.Markers[2 * m + 1].Position = snapped;
    }
}

// One trace call, when the display can read points × channels values from start.
bool DrawTraceCall(TMainWindowForm& f, ILUPANEL* display, const short* start, int channels, int active,
                   const COLORREF* colours, const float* offsets, const MarkerStyle* list)
{
    // Counted in long long so the product cannot overflow int. Example: 100000 points × 8 channels
    // needs 800000 values readable from start, or nothing is drawn and the result is false.
    const long long needed = static_cast<long long>(f.State.View.Points) * channels;
    if (!start || channels < 1 || needed > f.State.ValuesFrom(start))
        return false;
    display->DrawTraces(start, f.State.View.Points, channels, active, colours, offsets, list, 0);
    std::feclearexcept(FE_ALL_EXCEPT);
    return true;
}

void DrawTimeTraces(TMainWindowForm& f, ILUPANEL* display, int active, const MarkerStyle* list)
{
    // Where the readings of marker 1 and marker 2 are taken from; they stay null when nothing was
    // drawn.
    const short* readout[2] = {nullptr, nullptr};
    const auto* data = static_cast<const short*>(f.State.View.Data);
    const int bufferChannels = f.State.BufferChannels > 0 ? f.State.BufferChannels : f.State.View.Channels;
    const bool allChannels = f.State.InfoViewChannel < 0;
    // The drawn span must fit DisplaySampleCount; e.g. 8 channels × 1000 points needs at least
    // 8000.
    const bool withinBlock = static_cast<long long>(bufferChannels) * f.State.View.Points <= f.State.DisplaySampleCount;
    // Software sync mode 0 shifts all channels together by the sync channel's offset.
    if (f.State.SoftSync && allChannels && f.State.SoftSyncMode == 0) {
        f.State.View.Channels = bufferChannels;
        const short* start = f.State.Samples.IsEmpty()
            ? nullptr
            : f.State.Samples.GetShorts() + ActiveSyncOffset(f.State, f.State.SyncChannel);
        if (withinBlock
            && DrawTraceCall(f, display, start, bufferChannels, active, f.State.View.Colours,
                             f.State.ChannelOffsetShown, list))
            readout[0] = readout[1] = start;
    } else if (f.State.SoftSync && allChannels) {
        f.State.View.Channels = bufferChannels;
        const int c = std::min(f.State.ChannelCount, MAX_CHANNELS);
        for (int ch = f.State.AppliedFirstChannel; ch < f.State.AppliedFirstChannel + c; ++ch) {
            const int index = IndexOfBoardChannel(f, ch);
            // Every colour gets the inactive bit except the one at this channel's index. Example:
            // c = 3 and index 1 leave channels 0 and 2 inactive.
            for (int i = 0; i < c; ++i)
                f.State.ChannelColors[i] =
                    (f.State.ChannelColors[i] | DISP_COLOUR_INACTIVE) & (i == index ? ~DISP_COLOUR_INACTIVE : ~0u);
            const short* start =
                f.State.Samples.IsEmpty() ? nullptr : f.State.Samples.GetShorts() + ActiveSyncOffset(f.State, ch);
            if (!withinBlock
                || !DrawTraceCall(f, display, start, bufferChannels, active, f.State.ChannelColors,
                                  f.State.ChannelOffsetShown, list))
                continue;
            // A marker reads from the pass in which its channel is the active one.
            if (index == f.State.Markers[0].Channel)
                readout[0] = start;
            if (index == f.State.Markers[2].Channel)
                readout[1] = start;
        }
        // Clears the inactive bit on every colour after the passes.
        for (int i = 0; i < c; ++i)
            f.State.ChannelColors[i] &= ~DISP_COLOUR_INACTIVE;
    } else if (!allChannels) {
        // Example with reversal and ChannelCount 4: InfoViewChannel 0 draws channel 3. One channel
        // is drawn without markers, so both readouts stay null.
        const int ch =
            f.State.ReverseChannels ? f.State.ChannelCount - 1 - f.State.InfoViewChannel : f.State.InfoViewChannel;
        if (ch >= 0 && ch < MAX_CHANNELS)
            DrawTraceCall(f, display, data, 1, 0, &f.State.ChannelColors[ch], &f.State.ChannelOffsetShown[ch], nullptr);
    } else {
        f.State.View.Channels = bufferChannels;
        if (DrawTraceCall(f, display, data, bufferChannels, active, f.State.View.Colours, f.State.ChannelOffsetShown,
                          list))
            readout[0] = readout[1] = data;
    }
    // Runs even when nothing was drawn, then with null readouts.
    f.UpdateMarkersInfo(readout[0], readout[1], const_cast<MarkerStyle*>(list));
}

// Without a block the axes follow the settings: those of the spectrum, or the time axes of the
// block size, the rate and the Y scale asked for.
void SetAxesWithoutBlock(TMainWindowForm& f, ILUPANEL* display)
{
    // Spectrum axes come from the current acquisition modes; no units are set on the display here.
    if (ProcessesSpectra(f.State)) {
        SetSpectrumAxesWithoutBlock(f.State, f.session().CurrentAcquisitionModes());
        return;
    }
    // Clamping a negative BlockSize to 0 and ChannelCount to at least 1 still yields an axis.
    SetTimeAxis(f, display, std::max(f.State.BlockSize, 0), std::max(f.State.ChannelCount, 1));
    SetTraceYAxis(f, display);
}

void PaintTraces(TMainWindowForm& f, ILUPANEL* display, HDC dc, const RECT& rect, int active)
{
    // Axes are set before StartPaint so Paint draws them. Snapping comes before TimeMarkerList,
    // which copies the snapped markers, and PlaceFreeMarkers then overrides entries of that copy.
    SetTimeAxis(f, display, f.State.View.Points, f.State.View.Channels);
    SetTraceYAxis(f, display);
    StartPaint(f, display, dc, rect);
    std::feclearexcept(FE_ALL_EXCEPT);
    SnapTimeMarkers(f);
    std::vector<MarkerStyle> list = TimeMarkerList(f);
    PlaceFreeMarkers(f, list.data());
    DrawTimeTraces(f, display, active, list.data());
}

void MeasureFrameRate(TMainWindowForm& f, int paintStart)
{
    if (!f.State.ShowFrameRate)
        return;
    const int now = MillisecondsNow();
    f.State.PaintTimeSum += now - paintStart;
    // FrameCount is not advanced here. Only once it reaches kFpsBlocks are the rates computed and
    // the counters reset.
    if (f.State.FrameCount < kFpsBlocks)
        return;
    const int elapsed = now - f.State.FpsLastTime;
    // Example: 10 frames over 500 ms with 120 ms of painting give 0.1 × 120 = 12 ms per frame and
    // 10000 / 500 = 20 fps.
    const float paintMs = 0.1f * static_cast<float>(f.State.PaintTimeSum);
    if (f.State.FpsAveraging < 2) {
        f.State.PaintMsPerFrame = paintMs;
        if (elapsed > 0)
            f.State.FramesPerSecond = 10000.0f / static_cast<float>(elapsed);
    } else {
        // Exponential average. With FpsAveraging 4, the new value counts 0.25 and the old one
        // 0.75.
        const float w = 1.0f / static_cast<float>(f.State.FpsAveraging);
        f.State.PaintMsPerFrame = w * paintMs + (1.0f - w) * f.State.PaintMsPerFrame;
        if (elapsed > 0)
            f.State.FramesPerSecond = w * 10000.0f / static_cast<float>(elapsed) + (1.0f - w) * f.State.FramesPerSecond;
    }
    f.State.FrameCount = 0;
    f.State.PaintTimeSum = 0;
    f.State.FpsLastTime = now;
    f.UpdateFpsText();
}

void DrawMeasurementView(TMainWindowForm& f, const RECT& rect)
{
    // Drawn only when parameters are calculated and the block is valid.
    if (!f.State.CalcParams || !f.State.DataValid)
        return;
    // A nonzero ShowParamsAt sends the view to the parameters window instead of the plot.
    if (f.State.ShowParamsAt != 0) {
        if (f.ParamsWindow)
            f.ParamsWindow->ShowMeasurements(f.State);
        return;
    }
    // Null unless this paint's data drawing filled PaintResult: PaintPlot clears Dc first, and the
    // paint without a block passes no result.
    if (auto* canvas = static_cast<QPainter*>(f.State.PaintResult.Dc)) {
        const RECT area{0, 0, rect.right - rect.left, rect.bottom - rect.top};
        DrawInfoView(f.State, *canvas, area, 0, false);
    }
}

void PaintPlot(TMainWindowForm& f, QPainter* painter, const RECT& rect, int paintStart)
{
    ILUPANEL* display = DisplayInUse(f.State);
    if (!display)
        return;
    try {
        // On the AA display a pending reset runs first, and fading applies only while running.
        if (display == f.State.DisplayAA) {
            if (f.State.ClearAAPending) {
                f.ResetHiQualityDisplay();
                f.State.ClearAAPending = 0;
            }
            int fade = f.State.Running ? f.State.FadingRate : 0;
            display->Param(DISP_FADE, &fade);
        }
        // Keeps a measurement view from drawing through a painter left from an earlier paint.
        f.State.PaintResult.Dc = nullptr;
        if (!f.State.DataValid) {
            SetAxesWithoutBlock(f, display);
            const auto axes = f.State.View.AxisRecord();
            // A frame with zero points and no result.
            display->Paint(painter, &rect, axes.data(), 0, nullptr, 0);
        } else {
            // Index of the selected channel within the drawn channels, mapped the same way as
            // IndexOfBoardChannel.
            const int active = f.State.ReverseChannels
                ? f.State.AppliedFirstChannel + f.State.ChannelCount - 1 - f.State.SelectedChannel
                : f.State.SelectedChannel - f.State.AppliedFirstChannel;
            if (f.State.View.Mode == 1)
                PaintSpectrum(f, display, painter, rect, active);
            else
                PaintTraces(f, display, painter, rect, active);
        }
        MeasureFrameRate(f, paintStart);
        DrawMeasurementView(f, rect);
        display->EndPaint();
    } catch (...) {
        TraceLine("; Exception in Paint");
    }
}

}  // namespace

void TMainWindowForm::OnPaint()
{
    TPlotArea* plot = PlotOf(*this);
    QPainter* painter = plot ? plot->ActivePainter() : nullptr;
    // Outside a paint event, repaint() paints the widget at once.
    if (!painter && PlotCanShow(*this, plot)) {
        // Called outside a paint event: paint through the widget now.
        plot->repaint();
        // If a block is still pending afterwards, the code goes on with a null painter so the
        // block is still reported.
        if (!State.PendingBlock)
            return;
    }
    TraceScope trace("OnPaint");
    const int paintStart = State.ShowFrameRate ? MillisecondsNow() : 0;
    // With no plot the rect is empty.
    const RECT rect = plot ? RECT{0, 0, plot->width(), plot->height()} : RECT{0, 0, 0, 0};
    PaintPlot(*this, painter, rect, paintStart);
    // Reached on every path past the early return above, so the acquisition cycle is always
    // continued.
    session_.BlockPainted();
}

void TMainWindowForm::EnsureBlockPainted()
{
    // A hidden or minimized plot gets no paint event, so a pending block is painted through a
    // queued call instead.
    if (!State.PendingBlock || PlotCanShow(*this, PlotOf(*this)))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again because a paint may have handled the block before the queued call
            // runs.
            if (State.PendingBlock)
                OnPaint();
        },
        Qt::QueuedConnection);
}

void TMainWindowForm::GetSyncMarkerPos()
{
    // Nothing drawn yet: the mark keeps its place.
    if (State.View.PointsDrawn == 0)
        return;
    int sample = 0;
    int scale = kScale8Bit;
    if (State.SoftSync) {
        sample = State.Prehistory;
        scale = kScale16Bit;
    } else if (State.DeviceMode == 1) {
        // The board's own answer is used whenever it is nonzero.
        const int answered = session_.BoardPrehistory();
        if (answered != 0) {
            sample = answered;
        } else if (State.DeviceCaps & kRatePerChannelBit) {
            // A fixed sample when any prehistory is set, otherwise 0.
            sample = State.Prehistory ? 0x406 : 0;
        } else {
            int b = 1024;
            // b is AppliedBlockSize rounded up to a power of two, at least 1024; the 1 << 29 cap
            // stops the doubling from overflowing. Example: 3000 gives 4096, so prehistory 3 gives
            // 3 × 256 = 768.
            while (b < State.AppliedBlockSize && b < (1 << 29))
                b *= 2;
            sample = State.Prehistory * (b / 16);
        }
    } else {
        return;  // no rule for these boards: the mark keeps its previous place
    }
    // Offset of the sync channel when it is a valid index, otherwise 0.
    const float offset =
        State.SyncChannel >= 0 && State.SyncChannel < MAX_CHANNELS ? State.ChannelOffset[State.SyncChannel] : 0.0f;
    const AxisPoint at = SampleToAxis(sample, State.SyncLevel, scale, offset, State.ViewStart, State.ScrollOffset,
                                      ToAxisRecord(State.View.AxisRecord()), State.View.PointsDrawn);
    State.LevelCursors[0].X = at.x;
    State.LevelCursors[0].Y = at.y;
}

void TMainWindowForm::UpdateFpsText()
{
    // Example: 5.5 fps and 12.5 ms give "05.50 fps; 12.50 ms/f"; the fields are padded to five
    // characters.
    QString text = QString::asprintf("%05.2f fps; %05.2f ms/f", State.FramesPerSecond, State.PaintMsPerFrame);
    if (State.FpsAveraging > 1)
        text += QString("; exp.avg. = %1 times").arg(State.FpsAveraging);
    StatusBar1->SetPanelText(0, text);
    // During the plot's paint a repaint now would flush the window while the plot's painter
    // is still open on it; the status bar is then drawn right after that paint instead.
    const TPlotArea* plot = PlotOf(*this);
    if (plot && plot->ActivePainter())
        StatusBar1->update();
    else
        StatusBar1->repaint();
}

void TMainWindowForm::ResetHiQualityDisplay()
{
    if (!State.DisplayAA)
        return;
    // Fade is set to 0 for this reset; PaintPlot sets it again from FadingRate on its next AA
    // paint.
    int fade = 0;
    State.DisplayAA->Param(DISP_FADE, &fade);
    TPlotArea* plot = PlotOf(*this);
    const RECT rect = plot ? RECT{0, 0, plot->width(), plot->height()} : RECT{0, 0, 0, 0};
    const auto axes = State.View.AxisRecord();
    // The painter is null outside a paint event.
    State.DisplayAA->Paint(plot ? plot->ActivePainter() : nullptr, &rect, axes.data(), State.View.PointsDrawn, nullptr,
                           0);
    State.DisplayAA->EndPaint();
}
