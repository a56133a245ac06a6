// The plot under the mouse: the display objects take every move and press first (their zoom
// frame and cursor); then, by the modes of the tool buttons, markers are placed, the trigger
// level and prehistory are set, or channel offsets are dragged.
#include "engine/Trace.h"
#include "engine/kernels/axis.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"
#include "ui/PlotArea.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kMarkerSelectMask = 0xFF;
constexpr int kMarkersLinked = 0x100;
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
    return inUse == f.Display ? f.DisplayAA : f.Display;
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
    return std::clamp(f.ChannelCount, 1, MAX_CHANNELS);
}

AxisRecord Axes(const TMainWindowForm& f)
{
    return ToAxisRecord(f.View.AxisRecord());
}

// The sample under the cursor at the last paint, inside the points drawn.
int CursorSample(const TMainWindowForm& f)
{
    return std::clamp(f.PaintResult.CursorSample, 0, std::max(f.View.PointsDrawn - 1, 0));
}

// The value under the cursor at the last paint, inside the Y axis.
float CursorValue(const TMainWindowForm& f)
{
    return ClampFinite(f.PaintResult.CursorValue, f.View.Y0, f.View.Y1);
}

int CursorCode(const TMainWindowForm& f, int scale, float offset)
{
    return AxisYToCode(CursorValue(f), scale, offset, f.ScrollOffset, Axes(f));
}

// The channel the marker's snap combo names, in block order; "auto" is the channel drawn
// nearest to the cursor, channel 0 when there is none.
int SnapChannel(TMainWindowForm& f, int marker, int sample)
{
    const TComboBox* combo = marker == 1 ? f.Settings->CBSnapMkr1 : f.Settings->CBSnapMkr2;
    const int chosen = combo->ItemIndex() - 1;
    if (chosen >= 0)
        return chosen;
    const int slot = f.FindNearestChannel(sample, CursorValue(f));
    if (slot < 0)
        return 0;
    // The search answers a slot of the drawn data; the marker takes a channel in block order.
    return f.ReverseChannels ? BlockChannels(f) - 1 - std::min(slot, BlockChannels(f) - 1) : slot;
}

void PlaceMarker(TMainWindowForm& f, Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        f.MarkerJustPlaced = 1;
    const int marker = (f.MarkerSelect & kMarkerSelectMask) == 0 ? 1 : 2;
    const int sample = CursorSample(f);
    f.SetMarkerChannel(marker, SnapChannel(f, marker, sample));
    const bool linked = f.MarkerSelect & kMarkersLinked;
    if (marker == 1) {
        f.Marker1Sample = sample;
        if (linked)
            f.Marker2Sample = Saturated(static_cast<long long>(f.Marker1Sample) + f.MarkerDistance);
    } else {
        f.Marker2Sample = sample;
        if (linked)
            f.Marker1Sample = Saturated(static_cast<long long>(f.Marker2Sample) - f.MarkerDistance);
    }
    if (!linked)
        f.MarkerDistance = Saturated(static_cast<long long>(f.Marker2Sample) - f.Marker1Sample);
}

void SetLevelFromCursor(TMainWindowForm& f)
{
    f.SetSyncLevelFromCursor();
    f.ReinitRequired = 1;
    f.TrackBarChange(nullptr);
}

// The offset code under the cursor; with the left button held it moves the drag channel's
// zero line there, or every channel by the cursor's travel since the last move.
void DragOffsets(TMainWindowForm& f, bool leftHeld)
{
    const int code = CursorCode(f, kScale16Bit, 0.0f);
    if (leftHeld) {
        if (f.DragAllChannels) {
            const auto travel = static_cast<float>(static_cast<long long>(code) - f.DragLastCode);
            for (float& offset : f.ChannelOffset)
                offset += travel;
        } else {
            f.ChannelOffset[std::clamp(f.DragChannel, 0, MAX_CHANNELS - 1)] = static_cast<float>(code);
        }
        f.UpdateShownOffsets();
    }
    f.DragLastCode = code;
}

// A free marker follows the cursor while its place button is down.
void StoreFreeMarkerPoint(TMainWindowForm& f, ILUPANEL* display)
{
    float* point = nullptr;
    std::uint8_t* placed = nullptr;
    if (f.Settings->SpdBtnPlaceMarker1->Down()) {
        point = f.Marker1Point;
        placed = &f.Marker1Placed;
    } else if (f.Settings->SpdBtnPlaceMarker2->Down()) {
        point = f.Marker2Point;
        placed = &f.Marker2Placed;
    } else {
        return;
    }
    float at[2] = {0.0f, 0.0f};
    display->Param(DISP_CURSOR_POS, at);
    point[0] = ClampFinite(at[0], f.View.X0, f.View.X1);
    point[1] = ClampFinite(at[1], f.View.Y0, f.View.Y1);
    *placed = 1;
}

// Prehistory of a board with the extended record from the sample under the cursor: a
// multiple of the driver's prehistory step, or sixteenths of the block when the driver
// gives none.
int ExtendedPrehistory(const TMainWindowForm& f, int sample)
{
    int step = 0;
    if (f.ADC && f.ADC->Param(ADCP_PREHISTORY_STEP, &step) && step > 0)
        return sample - sample % step;
    if (f.DeviceCaps & kRatePerChannelBit)
        return sample >= kLatePrehistorySample ? 1 : 0;
    int block = f.AppliedBlockSize;
    if (f.RateMode == 2 || f.RateMode == 4)
        block /= f.RateMode;
    return block > 0 ? static_cast<int>(static_cast<long long>(sample) * 16 / block) : 0;
}

}  // namespace

ILUPANEL* TMainWindowForm::DisplayInUse() const
{
    const bool hiQuality = SpdBtnHiQuol && SpdBtnHiQuol->Down();
    if (DisplayAA && (hiQuality || !Display))
        return DisplayAA;
    return Display;
}

bool TMainWindowForm::PointInRectOpen(const RECT& rect, int x, int y)
{
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

void TMainWindowForm::SetMarkerChannel(int marker, int channel)
{
    if (marker != 1 && marker != 2)
        return;
    const int count = BlockChannels(*this);
    channel = std::clamp(channel, 0, count - 1);
    if (ReverseChannels)
        channel = count - 1 - channel;
    MarkerStyle* records = marker == 1 ? &Markers[0] : &Markers[2];
    records[0].Channel = records[1].Channel = channel;
}

void TMainWindowForm::OnMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    TraceScope trace("OnMouseMove");
    ILUPANEL* display = DisplayInUse();
    if (!display)
        return;
    const RECT rect = PlotRectOf(*this);
    const int position = PositionWord(x, y);
    const bool left = buttons & Qt::LeftButton;
    if (display->MouseMove(&rect, ButtonsWord(buttons), position)) {
        // The display draws its own cursor unless the crosshair is switched on.
        SetPlotCursor(*this, ToolButtonCursorOnOff->isChecked() ? Qt::CrossCursor : Qt::BlankCursor);
        if (ILUPANEL* partner = PartnerOf(*this, display))
            partner->MouseMove(&rect, ButtonsWord(buttons), position);
        OnPaint();
        if (MarkerPlacing) {
            PlaceMarker(*this, buttons);
            InvalidatePlotArea();  // the marker where the cursor is now
        } else if (!SpectrumMode && SetLevelMode && left) {
            SetLevelFromCursor(*this);
        } else if (!SpectrumMode && DragMode) {
            DragOffsets(*this, left);
            if (left)
                InvalidatePlotArea();
        } else {
            DragLastCode = 0;
            MarkerJustPlaced = 0;
        }
    } else {
        SetPlotCursor(*this, Qt::ArrowCursor);
    }
    StoreFreeMarkerPoint(*this, display);
}

void TMainWindowForm::OnMouseDown(Qt::MouseButton button, int x, int y)
{
    TraceScope trace("OnMouseDown");
    ILUPANEL* display = DisplayInUse();
    if (!display)
        return;
    const RECT rect = PlotRectOf(*this);
    const int position = PositionWord(x, y);
    const bool left = button == Qt::LeftButton;
    if (display->MouseButton(&rect, ButtonCode(button), position, DISP_ACTION_PRESS)) {
        if (ILUPANEL* partner = PartnerOf(*this, display))
            partner->MouseButton(&rect, ButtonCode(button), position, DISP_ACTION_PRESS);
        MarkerJustPlaced = MarkerPlacing && left ? 1 : 0;
        if (!SpectrumMode && SetLevelMode && left) {
            OnPaint();
            SetLevelFromCursor(*this);
        } else if (!SpectrumMode && DragMode && left) {
            DragOffsets(*this, true);
        }
    }
    StoreFreeMarkerPoint(*this, display);
    OnPaint();
}

void TMainWindowForm::FormMouseUp(Qt::MouseButton button, int x, int y)
{
    TraceScope trace("OnMouseUp");
    if (button != Qt::LeftButton || !MarkerPlacing || !MarkerJustPlaced)
        return;
    if (!PointInRectOpen(PlotRectOf(*this), x, y))
        return;
    MarkerPlacing = 0;
    MarkerJustPlaced = 0;
    Settings->SpdBtnPlaceMarker1->SetDown(false);
    Settings->SpdBtnPlaceMarker2->SetDown(false);
}

void TMainWindowForm::OnDblClick()
{
    TraceScope trace("OnDblClick");
    if ((!Display && !DisplayAA) || !DataValid)
        return;
    const RECT rect = PlotRectOf(*this);
    for (ILUPANEL* display : {Display, DisplayAA})
        if (display)
            display->MouseButton(&rect, DISP_BUTTON_LEFT, 0, DISP_ACTION_ZOOM_TOGGLE);
    Zoomed = !Zoomed;
    OnPaint();
}

void TMainWindowForm::SetSyncLevelFromCursor()
{
    const int sample = CursorSample(*this);
    const int sync = std::clamp(SyncChannel, 0, MAX_CHANNELS - 1);
    Prehistory = sample;
    if (SoftSync) {
        SyncLevel = std::clamp(CursorCode(*this, kScale16Bit, ChannelOffset[sync]), INT16_MIN, INT16_MAX);
    } else if (DeviceMode == 1) {
        Prehistory = ExtendedPrehistory(*this, sample);
        SyncLevel = std::clamp(CursorCode(*this, kScale8Bit, ChannelOffset[sync]), INT8_MIN, INT8_MAX);
        Settings->EditSyncLevel->SetText(QString::number(SyncLevel));
        Settings->EditPrehist->SetText(QString::number(Prehistory));
        HorSliderRanges[0].Position = SyncLevel;
        HorSliderRanges[1].Position = Prehistory;
        ReinitRequired = 1;
    }
    if (SoftSyncMode == 1)
        std::fill(std::begin(ChannelPrehistory), std::end(ChannelPrehistory), Prehistory);
    else
        ChannelPrehistory[sync] = Prehistory;
}
