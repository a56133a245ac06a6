// The display's settings over the records: the grid and zoom, the axis font, the spectrum's
// floor, window function, averaging and amplitude mode, the scales and the input range, the
// colour scheme and the autosave switches. Each choice writes its record and shows it; the
// Apply steps also serve a record set otherwise (a configuration loaded).
#include "engine/AutoSave.h"
#include "engine/Capabilities.h"
#include "engine/ConfigRanges.h"
#include "engine/Processing.h"
#include "engine/TypedValues.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"
#include "quorvi/ILUPANEL.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// An index counts as listed only below both the record's RangeCount and this bound.
constexpr int kMaxRanges = 32;

constexpr LocalText kNotARangeText{"'%1' is not a valid input range in volts",
                                   "'%1' не является допустимым входным диапазоном в вольтах"};

// Colours from a configuration may carry high bits; the plot takes only the colour, since
// bit 31 of a channel's colour would draw the channel as inactive.
constexpr COLORREF kColourBits = 0x00FFFFFF;

// Keeps only the low 24 bits, e.g. 0x80FF0000 becomes 0x00FF0000.
COLORREF Element(const ColorScheme& scheme, int element)
{
    return scheme[static_cast<std::size_t>(element)] & kColourBits;
}

// A board channel outside 0..MAX_CHANNELS-1 gets colour 0 instead of reading past the palette.
COLORREF PaletteColour(const ViewSettings& view, int boardChannel)
{
    return boardChannel >= 0 && boardChannel < MAX_CHANNELS ? view.ChannelPalette[boardChannel] : 0;
}

// The channel colours of the block on view from ChannelPalette, as processing gives them:
// the drawn channels in their order, and one channel's spectrum in that channel's colour.
void RecolorChannels(MainWindowState& state)
{
    const int count = std::clamp(state.ChannelCount, 0, MAX_CHANNELS);
    for (int i = 0; i < count; ++i) {
        // Reversed, slot i takes the board channels from the last down, e.g. first 4 and count 3
        // map slots 0, 1, 2 to channels 6, 5, 4.
        const int board =
            state.ReverseChannels ? state.AppliedFirstChannel + count - 1 - i : state.AppliedFirstChannel + i;
        state.ChannelColors[i] = PaletteColour(state, board);
    }
    // One channel's spectrum: slot 0 takes the colour of channel ViewChannel-1 clamped into the
    // applied range, e.g. first 4, count 3 and ViewChannel 2 give channel 4; ViewChannel 0 keeps
    // the ordinary colour.
    if (state.View.Mode == 1 && state.View.Channels == 1 && state.ViewChannel >= 1 && count > 0)
        state.ChannelColors[0] = PaletteColour(
            state, std::clamp(state.ViewChannel - 1, state.AppliedFirstChannel, state.AppliedFirstChannel + count - 1));
}

// Volts (or, times 1000, millivolts) at the top of the Y axis for an input range.
float UnitsOfRange(const MainWindowState& state, float range)
{
    // The range is divided by the applied gain only when the board has a gain list and the gain is
    // not zero, e.g. 10 V at gain 4 gives 2.5.
    return state.AppliedGain != 0 && state.GainList ? range / static_cast<float>(state.AppliedGain) : range;
}

bool IsListedRange(const MainWindowState& state, int index)
{
    return index >= 0 && index < std::clamp(state.RangeCount, 0, kMaxRanges);
}

}  // namespace

void Session::GridChosen()
{
    ApplyGridAndZoom();
    view_.Refresh();
}

void Session::ApplyGridAndZoom()
{
    State.DisplayStyle.YCells = State.YCells;
    State.DisplayStyle.XCells = State.XCells;
    // The panels are given the complement of the zoom percent, e.g. 25 becomes 75, the same value
    // for both panels.
    int zoom = 100 - State.ZoomPercent;
    for (ILUPANEL* display : {State.Display, State.DisplayAA}) {
        if (!display)
            continue;
        display->SetStyle(&State.DisplayStyle);
        display->Param(DISP_ZOOM_PERCENT, &zoom);
    }
    view_.RepaintPlot();
}

void Session::FontSizeChosen(int points)
{
    State.FontSize = points;
    ApplyFontSize();
    view_.Refresh();
}

void Session::ApplyFontSize()
{
    // With no panel the style's font size stays unclamped; it is clamped into the configured range
    // only when there is a panel to take it.
    if (!State.Display && !State.DisplayAA)
        return;
    State.DisplayStyle.FontSize = std::clamp(State.FontSize, key_range::FontSize.Min(), key_range::FontSize.Max());
    for (ILUPANEL* display : {State.Display, State.DisplayAA})
        if (display)
            display->SetStyle(&State.DisplayStyle);
    view_.InvalidatePlot();
}

void Session::DbFloorChosen(int decibels)
{
    State.DbFloor = decibels;
    ApplyDbFloor();
    view_.Refresh();
}

void Session::ApplyDbFloor()
{
    // The floor matters only to the spectrum, so outside spectrum mode the record is stored and no
    // check runs.
    if (State.SpectrumMode)
        ParametersChanged();
}

void Session::XScaleChosen(int scale)
{
    State.XScale = scale;
    view_.Refresh();
}

void Session::YScaleChosen(int scale)
{
    State.YScale = scale;
    ApplyYScale();
    view_.Refresh();
}

void Session::ApplyYScale()
{
    const int scale = State.YScale;
    // Code scale: units per code is half the code span, e.g. 12 bits gives 2048; a bit count
    // outside 1..31 leaves the old value. Scales other than 0, 1 and 2 change no units but still
    // rescale the held spectrum.
    if (scale == 0) {
        if (State.AdcBits > 0 && State.AdcBits < 32)
            State.UnitsPerCode = static_cast<float>(1u << (State.AdcBits - 1));
    } else if (scale == 1 || scale == 2) {
        // A listed range wins; otherwise the typed text is read without a message, so an
        // unreadable text leaves the old range in force.
        if (IsListedRange(State, State.ChosenRangeIndex))
            State.InputRange = State.RangeList[State.ChosenRangeIndex];
        else
            TakeTypedInputRange(false);
        State.UnitsPerCode = UnitsOfRange(State, State.InputRange);
        // Scale 2 shows millivolts, so 2.5 V becomes 2500.
        if (scale == 2)
            State.UnitsPerCode *= 1000.0f;
    }
    RescaleHeldSpectrum(State);
    view_.InvalidatePlot();
}

void Session::InputRangeChosen(int index)
{
    State.ChosenRangeIndex = index;
    TakeChosenRange();
}

void Session::TakeChosenRange()
{
    // An index outside the list leaves range and units as they were, yet the held spectrum is
    // still rescaled and the plot repainted.
    if (IsListedRange(State, State.ChosenRangeIndex)) {
        State.InputRange = State.RangeList[State.ChosenRangeIndex];
        State.UnitsPerCode = UnitsOfRange(State, State.InputRange);
    }
    RescaleHeldSpectrum(State);
    view_.InvalidatePlot();
}

void Session::ListedRangeChosen(const ListedRange& range)
{
    State.ChosenRangeIndex = range.index;
    view_.ShowInputRanges();
    // TakeChosenRange sets units in volts only; ApplyYScale afterwards sets them for the Y scale
    // in force, adding the millivolt factor.
    TakeChosenRange();
    ApplyYScale();
}

void Session::ChooseRange(float range)
{
    // The index ChooseInputRange gives is stored, and the list is shown again with it.
    State.ChosenRangeIndex = ChooseInputRange(State, range, kDroppedRange).index;
    view_.ShowInputRanges();
}

void Session::TakeTypedInputRange(bool tellIfNoRange)
{
    // Typed text counts only while no listed range is chosen.
    if (IsListedRange(State, State.ChosenRangeIndex))
        return;
    const float range = TypedInputRange(State.TypedRangeText);
    // A non-positive result means the text gave no range; the message appears only when the caller
    // asks for it.
    if (range <= 0.0f) {
        if (tellIfNoRange)
            view_.ShowMessage(FormatText(kNotARangeText, State.Language, {State.TypedRangeText}), AppTitle,
                              MB_OK | MB_ICONERROR);
        return;
    }
    State.InputRange = range;
    const int scale = State.YScale;
    if (scale == 1 || scale == 2)
        State.UnitsPerCode = UnitsOfRange(State, range) * (scale == 2 ? 1000.0f : 1.0f);
    // The typed range is also offered to the range list through ChooseRange, after the units are
    // set from it.
    ChooseRange(range);
    RescaleHeldSpectrum(State);
    view_.InvalidatePlot();
}

void Session::WindowFunctionChosen(int window)
{
    State.WindowFunction = window;
    // A new window function makes the averaged spectrum start again from the next block.
    State.AverageStarted = 0;
    // While running the mark keeps the block on its way, which is transformed with the new
    // window anyway; while stopped the held block is transformed again.
    State.PendingBlock = State.BlockSize;
    ParametersChanged();
    // A paint now would take the mark of the block on its way, whose own paint shows the change.
    if (!State.Running)
        view_.Refresh();
}

void Session::AveragingChosen(int blocks)
{
    State.Averaging = blocks;
    ApplyAveraging();
    view_.Refresh();
}

void Session::ApplyAveraging()
{
    // The block count is clamped into the configured range before averaging restarts and the check
    // runs.
    State.Averaging = std::clamp(State.Averaging, key_range::Averaging.Min(), key_range::Averaging.Max());
    State.AverageStarted = 0;
    ParametersChanged();
}

void Session::AmplitudeModeChosen(int mode)
{
    State.AmplitudeMode = mode;
    ApplySpectrumMode();
    view_.Refresh();
}

void Session::ColorSchemeChosen(int scheme)
{
    State.SelectedColorScheme = scheme;
    view_.Refresh();
}

void Session::SchemeColourChosen(int element, COLORREF colour)
{
    // A scheme or element outside its range is ignored and nothing is redrawn.
    if (!IsColorScheme(State.SelectedColorScheme) || !IsColorElement(element))
        return;
    State.ColorSchemes[State.SelectedColorScheme][element] = colour;
    view_.Refresh();
}

void Session::SchemeColoursChosen(const ColorScheme& colours)
{
    // An invalid selected scheme leaves every stored scheme unchanged, but the dialog is still
    // refreshed.
    if (IsColorScheme(State.SelectedColorScheme))
        State.ColorSchemes[State.SelectedColorScheme] = colours;
    view_.Refresh();
}

void Session::ColorSchemeApplied()
{
    ApplyColorScheme();
    view_.InvalidatePlot();
}

void Session::ApplyColorScheme()
{
    const int scheme = State.SelectedColorScheme;
    // An invalid scheme changes no colour and leaves ColorSchemeIndex as it was.
    if (!IsColorScheme(scheme))
        return;
    State.ColorSchemeIndex = scheme;
    const ColorScheme& colours = State.ColorSchemes[static_cast<std::size_t>(scheme)];
    State.DisplayStyle.FrameColour = Element(colours, CLR_FRAME);
    State.DisplayStyle.BackgroundColour = Element(colours, CLR_BACKGROUND);
    State.DisplayStyle.GridColour = Element(colours, CLR_GRID);
    State.DisplayStyle.TextColour = Element(colours, CLR_TEXT);
    DisplayScheme cursor{3, Element(colours, CLR_CURSOR), {0, 0, 0}};
    for (ILUPANEL* display : {State.Display, State.DisplayAA}) {
        if (!display)
            continue;
        display->SetStyle(&State.DisplayStyle);
        // The cursor colour goes to each panel after its style.
        display->Param(DISP_SCHEME, &cursor);
    }
    // Markers 0 and 1 share one colour, and markers 2 and 3 share the other.
    State.Markers[0].Colour = State.Markers[1].Colour = Element(colours, CLR_MARKER1);
    State.Markers[2].Colour = State.Markers[3].Colour = Element(colours, CLR_MARKER2);
    State.LevelCursors[0].Colour = Element(colours, CLR_SYNC_CURSOR);
    // The palette is filled for every board channel, and RecolorChannels then maps it onto the
    // slots of the block on view.
    for (int channel = 0; channel < MAX_CHANNELS; ++channel)
        State.ChannelPalette[channel] = Element(colours, CLR_CHANNEL0 + channel);
    RecolorChannels(State);
    view_.ShowChannelColours();
}

void Session::ApplyDisplaySettings()
{
    ApplyPixelMode();
    ApplyGridAndZoom();
    ApplyFontSize();
    // Applying the averaging runs the parameter check, and so does the floor in spectrum mode.
    ApplyAveraging();
    ApplyDbFloor();
    ApplyColorScheme();
    ApplyYScale();
    ApplySpectrumMode();
}

void Session::AutoSaveSwitched(bool on)
{
    State.AutoSave = on ? 1 : 0;
    // Switching off closes the open file; switching on only sets the flag.
    if (!on)
        CloseAutoSaveFile(State.AutoSaveState);
}

void Session::OneFileSwitched(bool oneFile)
{
    State.AutoSaveState.toOneFile = oneFile;
    // The flag is passed as it stands: an enabled autosave keeps its file, and a disabled one has
    // its file closed.
    AutoSaveSwitched(State.AutoSave != 0);
}

void Session::AutoSaveBaseTyped(const std::string& base)
{
    State.AutoSaveState.base = base;
    // An empty base switches a running autosave off.
    if (base.empty() && State.AutoSave)
        AutoSaveSwitched(false);
    view_.ShowAutoSaveSettings();
}

void Session::AutoSaveFileChosen(const std::string& path)
{
    SaveDataAsReadyStruct& file = State.AutoSaveState;
    // An empty path disables the file and keeps the old path and counter. A new path restarts the
    // counter and closes the open file.
    file.enabled = !path.empty();
    if (file.enabled) {
        file.path = path;
        file.counter = 0;
        CloseAutoSaveFile(file);
    }
    // The chosen path also becomes the base, so an empty path switches autosave off there.
    AutoSaveBaseTyped(path);
}
