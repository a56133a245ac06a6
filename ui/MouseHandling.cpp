// The plot under the mouse: the display objects take every move and press first (their zoom
// frame and cursor); then, by the modes of the tool buttons, markers are placed, the trigger
// level and prehistory are set, or channel offsets are dragged.
#include "engine/Markers.h"
#include "engine/Trace.h"
#include "engine/kernels/axis.h"
#include "ui/MainWindowForm.h"
#include "ui/PlotArea.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::uint32_t kRatePerChannelBit = 0x08000000;
constexpr int kLatePrehistorySample = 0x406;

// Y << 16 | X, each kept inside 16 signed bits.
int PositionWord(int x, int y)
{
    const auto word = [](int v) { return static_cast<unsigned>(std::clamp(v, INT16_MIN, INT16_MAX)) & 0xFFFFu; };
    return static_cast<int>((word(y) << 16) | word(x));
}

int ButtonsWord(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? DISP_BUTTON_LEFT : 0) | (buttons & Qt::RightButton ? DISP_BUTTON_RIGHT : 0);
}

int ButtonCode(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        return DISP_BUTTON_LEFT;
    return button == Qt::RightButton ? DISP_BUTTON_RIGHT : 0;
}

int Saturated(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float ClampFinite(float value, float a, float b)
{
    const float low = std::min(a, b);
    return std::isnan(value) ? low : std::clamp(value, low, std::max(a, b));
}

ILUPANEL* PartnerOf(const TMainWindowForm& f, const ILUPANEL* inUse)
{
    return inUse == f.State.Display ? f.State.DisplayAA : f.State.Display;
}

RECT PlotRectOf(const TMainWindowForm& f)
{
    const TPlotArea* plot = PlotAreaOf(f);
    return plot ? plot->PlotRect() : RECT{0, 0, 0, 0};
}

void SetPlotCursor(const TMainWindowForm& f, Qt::CursorShape shape)
{
    TPlotArea* plot = PlotAreaOf(f);
    if (plot && plot->cursor().shape() != shape)
        plot->setCursor(shape);
}

int BlockChannels(const TMainWindowForm& f)
{
    return std::clamp(f.State.ChannelCount, 1, MAX_CHANNELS);
}

AxisRecord Axes(const TMainWindowForm& f)
{
    return ToAxisRecord(f.State.View.AxisRecord());
}

// The sample under the cursor at the last paint, inside the points drawn.
int CursorSample(const TMainWindowForm& f)
{
    return std::clamp(f.State.PaintResult.CursorSample, 0, std::max(f.State.View.PointsDrawn - 1, 0));
}

// The value under the cursor at the last paint, inside the Y axis.
float CursorValue(const TMainWindowForm& f)
{
    return ClampFinite(f.State.PaintResult.CursorValue, f.State.View.Y0, f.State.View.Y1);
}

int CursorCode(const TMainWindowForm& f, int scale, float offset)
{
    return AxisYToCode(CursorValue(f), scale, offset, f.State.ScrollOffset, Axes(f));
}

// The channel the marker's snap combo names, in block order; "auto" is the channel drawn
// nearest to the cursor, channel 0 when there is none.
int SnapChannel(TMainWindowForm& f, int marker, int sample)
{
    const int chosen = f.State.SnapChannelItem[marker == 1 ? 0 : 1] - 1;
    if (chosen >= 0)
        return chosen;
    const int slot = FindNearestChannel(f.State, sample, CursorValue(f));
    if (slot < 0)
        return 0;
    // The search answers a slot of the drawn data; the marker takes a channel in block order.
    return f.State.ReverseChannels ? BlockChannels(f) - 1 - std::min(slot, BlockChannels(f) - 1) : slot;
}

void PlaceMarker(TMainWindowForm& f, Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        f.State.MarkerJustPlaced = 1;
    const int marker = f.State.MarkerSelect == 0 ? 1 : 2;
    const int sample = CursorSample(f);
    f.SetMarkerChannel(marker, SnapChannel(f, marker, sample));
    const bool linked = f.State.LinkMarkers;
    if (marker == 1) {
        f.State.Marker1Sample = sample;
        if (linked)
            f.State.Marker2Sample = Saturated(static_cast<long long>(f.State.Marker1Sample) + f.State.MarkerDistance);
    } else {
        f.State.Marker2Sample = sample;
        if (linked)
            f.State.Marker1Sample = Saturated(static_cast<long long>(f.State.Marker2Sample) - f.State.MarkerDistance);
    }
    if (!linked)
        f.State.MarkerDistance = Saturated(static_cast<long long>(f.State.Marker2Sample) - f.State.Marker1Sample);
}

void SetLevelFromCursor(TMainWindowForm& f)
{
    f.SetSyncLevelFromCursor();
    f.State.ReinitRequired = 1;
    f.session().ParametersChanged();
}

// The offset code under the cursor; with the left button held it moves the drag channel's
// zero line there, or every channel by the cursor's travel since the last move.
void DragOffsets(TMainWindowForm& f, bool leftHeld)
{
    const int code = CursorCode(f, kScale16Bit, 0.0f);
    if (leftHeld) {
        if (f.State.DragAllChannels) {
            const auto travel = static_cast<float>(static_cast<long long>(code) - f.State.DragLastCode);
            for (float& offset : f.State.ChannelOffset)
                offset += travel;
        } else {
            f.State.ChannelOffset[std::clamp(f.State.DragChannel, 0, MAX_CHANNELS - 1)] = static_cast<float>(code);
        }
        f.session().UpdateShownOffsets();
    }
    f.State.DragLastCode = code;
}

// A free marker follows the cursor while it is being placed.
void StoreFreeMarkerPoint(TMainWindowForm& f, ILUPANEL* display)
{
    if (!f.State.MarkerPlacing)
        return;
    const bool first = f.State.MarkerSelect == 0;
    float* point = first ? f.State.Marker1Point : f.State.Marker2Point;
    std::uint8_t* placed = first ? &f.State.Marker1Placed : &f.State.Marker2Placed;
    float at[2] = {0.0f, 0.0f};
    display->Param(DISP_CURSOR_POS, at);
    point[0] = ClampFinite(at[0], f.State.View.X0, f.State.View.X1);
    point[1] = ClampFinite(at[1], f.State.View.Y0, f.State.View.Y1);
    *placed = 1;
}

// Prehistory of a board with the extended record from the sample under the cursor: a
// multiple of the driver's prehistory step, or sixteenths of the block when the driver
// gives none.
int ExtendedPrehistory(TMainWindowForm& f, int sample)
{
    if (const int step = f.session().PrehistoryStep())
        return sample - sample % step;
    if (f.State.DeviceCaps & kRatePerChannelBit)
        return sample >= kLatePrehistorySample ? 1 : 0;
    int block = f.State.AppliedBlockSize;
    if (f.State.RateMode == 2 || f.State.RateMode == 4)
        block /= f.State.RateMode;
    return block > 0 ? static_cast<int>(static_cast<long long>(sample) * 16 / block) : 0;
}

}  // namespace

void TMainWindowForm::SetMarkerChannel(int marker, int channel)
{
    if (marker != 1 && marker != 2)
        return;
    const int count = BlockChannels(*this);
    channel = std::clamp(channel, 0, count - 1);
    if (State.ReverseChannels)
        channel = count - 1 - channel;
    MarkerStyle* records = marker == 1 ? &State.Markers[0] : &State.Markers[2];
    records[0].Channel = records[1].Channel = channel;
}

void TMainWindowForm::OnMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    TraceScope trace("OnMouseMove");
    ILUPANEL* display = DisplayInUse(State);
    if (!display)
        return;
    const RECT rect = PlotRectOf(*this);
    const int position = PositionWord(x, y);
    const bool left = buttons & Qt::LeftButton;
    if (display->MouseMove(&rect, ButtonsWord(buttons), position)) {
        // The display draws its own cursor unless the crosshair is switched on.
        SetPlotCursor(*this, State.CursorShown ? Qt::CrossCursor : Qt::BlankCursor);
        if (ILUPANEL* partner = PartnerOf(*this, display))
            partner->MouseMove(&rect, ButtonsWord(buttons), position);
        OnPaint();
        if (State.MarkerPlacing) {
            PlaceMarker(*this, buttons);
            InvalidatePlot();  // the marker where the cursor is now
        } else if (!State.SpectrumMode && State.SetLevelMode && left) {
            SetLevelFromCursor(*this);
        } else if (!State.SpectrumMode && State.DragMode) {
            DragOffsets(*this, left);
            if (left)
                InvalidatePlot();
        } else {
            State.DragLastCode = 0;
            State.MarkerJustPlaced = 0;
        }
    } else {
        SetPlotCursor(*this, Qt::ArrowCursor);
    }
    StoreFreeMarkerPoint(*this, display);
}

void TMainWindowForm::OnMouseDown(Qt::MouseButton button, int x, int y)
{
    TraceScope trace("OnMouseDown");
    ILUPANEL* display = DisplayInUse(State);
    if (!display)
        return;
    const RECT rect = PlotRectOf(*this);
    const int position = PositionWord(x, y);
    const bool left = button == Qt::LeftButton;
    if (display->MouseButton(&rect, ButtonCode(button), position, DISP_ACTION_PRESS)) {
        if (ILUPANEL* partner = PartnerOf(*this, display))
            partner->MouseButton(&rect, ButtonCode(button), position, DISP_ACTION_PRESS);
        State.MarkerJustPlaced = State.MarkerPlacing && left ? 1 : 0;
        if (!State.SpectrumMode && State.SetLevelMode && left) {
            OnPaint();
            SetLevelFromCursor(*this);
        } else if (!State.SpectrumMode && State.DragMode && left) {
            DragOffsets(*this, true);
        }
    }
    StoreFreeMarkerPoint(*this, display);
    OnPaint();
}

void TMainWindowForm::FormMouseUp(Qt::MouseButton button, int x, int y)
{
    TraceScope trace("OnMouseUp");
    if (button != Qt::LeftButton || !State.MarkerPlacing || !State.MarkerJustPlaced)
        return;
    if (!PointInRectOpen(PlotRectOf(*this), x, y))
        return;
    State.MarkerPlacing = 0;
    State.MarkerJustPlaced = 0;
    Settings->TabSheetMarker->Show(State);
}

void TMainWindowForm::OnDblClick()
{
    TraceScope trace("OnDblClick");
    if ((!State.Display && !State.DisplayAA) || !State.DataValid)
        return;
    const RECT rect = PlotRectOf(*this);
    for (ILUPANEL* display : {State.Display, State.DisplayAA})
        if (display)
            display->MouseButton(&rect, DISP_BUTTON_LEFT, 0, DISP_ACTION_ZOOM_TOGGLE);
    State.Zoomed = !State.Zoomed;
    OnPaint();
}

void TMainWindowForm::SetSyncLevelFromCursor()
{
    const int sample = CursorSample(*this);
    const int sync = std::clamp(State.SyncChannel, 0, MAX_CHANNELS - 1);
    State.Prehistory = sample;
    if (State.SoftSync) {
        State.SyncLevel = std::clamp(CursorCode(*this, kScale16Bit, State.ChannelOffset[sync]), INT16_MIN, INT16_MAX);
    } else if (State.DeviceMode == 1) {
        State.Prehistory = ExtendedPrehistory(*this, sample);
        State.SyncLevel = std::clamp(CursorCode(*this, kScale8Bit, State.ChannelOffset[sync]), INT8_MIN, INT8_MAX);
        State.TypedSyncLevel = std::to_string(State.SyncLevel);
        State.TypedPrehistory = std::to_string(State.Prehistory);
        view_.ShowSyncPage();
        State.ReinitRequired = 1;
    }
    if (State.SoftSyncMode == 1)
        std::fill(std::begin(State.ChannelPrehistory), std::end(State.ChannelPrehistory), State.Prehistory);
    else
        State.ChannelPrehistory[sync] = State.Prehistory;
}
