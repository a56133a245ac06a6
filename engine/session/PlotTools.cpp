// The lower tool bar's choices over the records: the trigger's edge and level, dragging,
// spreading and centring the traces, the software trigger's mode, the spectrum and the
// drawing modes.
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::int32_t kLevelCursorShown = 0x40000003;
constexpr int kPixelModeFlags = 0xA0;
// Spread traces run from this offset down over this height.
constexpr int kSpreadTop = 16384;
constexpr int kSpreadHeight = 32768;
// Each step of the offset scroll bar moves the traces this many codes.
constexpr int kScrollStepCodes = 1024;
constexpr int kFaderMax = 100;

constexpr LocalText kMultiRecordWithoutSync{
    "Multi-record mode is not supported with synchronization off;\nit has been switched off.",
    "Режим мультизаписи с выключенной синхронизацией не поддерживается."};
constexpr LocalText kMultiRecordCaption{"Attention", "Предупреждение"};

}  // namespace

void Session::SyncEdgeChosen(bool on, bool rising)
{
    State.SyncRising = rising ? 1 : 0;
    State.SyncOn = on ? 1 : 0;
    if (!State.SyncOn && State.MultiRecord) {
        view_.ShowMessage(kMultiRecordWithoutSync.For(State.Language), kMultiRecordCaption.For(State.Language), MB_OK);
        State.MultiRecord = 0;
        view_.ShowMultiRecordSwitchedOff();
    }
    if (State.SyncOn)
        State.LevelCursors[0].Kind = kLevelCursorShown;
    else if (!State.SetLevelMode)
        State.LevelCursors[0].Kind = 0;
    if (!State.SyncOn && State.Running)
        std::fill(std::begin(State.SyncOffset), std::end(State.SyncOffset), 0);
    State.ReinitRequired = 1;
    ParametersChanged();
}

// Choosing the level or dragging ends the other mode and placing a marker; neither stays on
// without a block on the plot, nor the level in the spectrum.
void Session::SetLevelChosen(bool on)
{
    if (!State.DataValid || State.SpectrumMode) {
        State.SetLevelMode = 0;
        return;
    }
    if (State.MarkerPlacing || State.DragMode) {
        State.DragMode = 0;
        EndMarkerPlacing();
    }
    State.SetLevelMode = on ? 1 : 0;
    if (State.SetLevelMode)
        State.LevelCursors[0].Kind = kLevelCursorShown;
    else if (!State.SyncOn)
        State.LevelCursors[0].Kind = 0;
    view_.InvalidatePlot();
}

void Session::DragChosen(bool on)
{
    if (!State.DataValid) {
        State.DragMode = 0;
        return;
    }
    if (State.MarkerPlacing || State.SetLevelMode) {
        State.SetLevelMode = 0;
        EndMarkerPlacing();
    }
    State.DragMode = on ? 1 : 0;
}

void Session::EndMarkerPlacing()
{
    State.MarkerPlacing = 0;
    view_.ShowMarkerPlacingEnded();
}

void Session::DragAllChosen(bool all)
{
    State.DragAllChannels = all ? 1 : 0;
}

void Session::SpreadChannels()
{
    if (State.ChannelCount < 2)
        return;
    const int first = std::clamp(State.AppliedFirstChannel, 0, MAX_CHANNELS - 1);
    const int count = std::min(State.ChannelCount, MAX_CHANNELS - first);
    if (count < 2)
        return;
    const int step = kSpreadHeight / (count - 1);
    int offset = kSpreadTop;
    for (int k = first; k < first + count; ++k, offset -= step)
        State.ChannelOffset[k] = static_cast<float>(offset);
    UpdateShownOffsets();
    view_.Refresh();
}

void Session::UpdateShownOffsets()
{
    const int first = std::clamp(State.AppliedFirstChannel, 0, MAX_CHANNELS - 1);
    const int count = std::clamp(State.ChannelCount, 0, MAX_CHANNELS - first);
    for (int i = 0; i < count; ++i) {
        const int from = State.ReverseChannels ? first + count - 1 - i : first + i;
        State.ChannelOffsetShown[i] = State.ChannelOffset[from];
    }
}

// Dragging all channels centres them all, dragging one centres that one; otherwise the
// scrolled view goes back to the middle.
void Session::CentreView()
{
    if (State.DragMode && State.DragAllChannels) {
        std::fill(std::begin(State.ChannelOffset), std::end(State.ChannelOffset), 0.0f);
        std::fill(std::begin(State.ChannelOffsetShown), std::end(State.ChannelOffsetShown), 0.0f);
    } else if (State.DragMode) {
        if (State.DragChannel >= 0 && State.DragChannel < MAX_CHANNELS)
            State.ChannelOffset[State.DragChannel] = 0.0f;
        const int position = State.ReverseChannels
            ? State.AppliedFirstChannel + State.ChannelCount - 1 - State.DragChannel
            : State.DragChannel - State.AppliedFirstChannel;
        if (position >= 0 && position < MAX_CHANNELS)
            State.ChannelOffsetShown[position] = 0.0f;
    } else {
        State.ScrollOffset = 0;
    }
    view_.Refresh();
}

void Session::ScrollChosen(int steps)
{
    State.ScrollOffset = steps * kScrollStepCodes;
    view_.Refresh();
}

// All channels from one trigger point take the trigger channel's prehistory.
void Session::SoftSyncModeChosen(int mode)
{
    State.SoftSyncMode = std::clamp(mode, 0, 2);
    if (State.SoftSyncMode == 1) {
        const int sync = std::clamp(State.SyncChannel, 0, MAX_CHANNELS - 1);
        const int first = std::clamp(State.AppliedFirstChannel, 0, MAX_CHANNELS - 1);
        const int last = std::min(first + State.ChannelCount, MAX_CHANNELS);
        for (int k = first; k < last; ++k)
            State.ChannelPrehistory[k] = State.ChannelPrehistory[sync];
    }
    ParametersChanged();
}

void Session::NextSoftSyncMode()
{
    SoftSyncModeChosen(State.SoftSyncMode >= 2 ? 0 : State.SoftSyncMode + 1);
}

void Session::SoftSyncSmoothingChosen(int smoothing)
{
    State.SoftSyncSmoothing = smoothing;
}

// The fader's slider runs the other way from the rate: its top fades fastest, 0 not at all.
void Session::FaderChosen(int slider)
{
    State.FadingRate = slider == 0 ? 0 : kFaderMax + 1 - slider;
}

void Session::SpectrumChosen(bool on)
{
    State.SpectrumChosen = on ? 1 : 0;
    ApplySpectrumMode();
}

void Session::ApplySpectrumMode()
{
    State.AverageStarted = 0;
    // The button stays down without the spectrum library (a loaded configuration may say so),
    // but only the library computes a spectrum.
    State.SpectrumMode = State.SpectrumChosen && State.SpectrumObject ? 1 : 0;
    view_.ResetHiQualityDisplay();
    if (State.SpectrumMode) {
        State.DragMode = 0;
        State.SetLevelMode = 0;
    }
    ParametersChanged();
}

void Session::PixelModeChosen(bool on)
{
    State.PixelMode = on ? 1 : 0;
    ApplyPixelMode();
}

void Session::ApplyPixelMode()
{
    State.DisplayFlags = State.PixelMode ? kPixelModeFlags : 0;
    view_.InvalidatePlot();
}

void Session::HiQualityChosen(bool on)
{
    State.HiQuality = on ? 1 : 0;
    if (State.HiQuality)
        view_.ResetHiQualityDisplay();
    view_.InvalidatePlot();
}

void Session::CursorChosen(bool shown)
{
    State.CursorShown = shown ? 1 : 0;
    view_.InvalidatePlot();
}
