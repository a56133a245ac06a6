// The main window's handlers on the settings window's FFT, Info View, Markers and Colors
// pages, and the two translators that painting uses: marker types and the colour scheme.
#include "engine/Processing.h"
#include "engine/kernels/markers_math.h"
#include "quorvi/ILUPANEL.h"
#include "ui/MainWindowForm.h"

#include <algorithm>

namespace {

// Colours from a configuration may carry high bits; the plot takes only the colour, since
// bit 31 of a channel's colour would draw the channel as inactive.
constexpr COLORREF kColourBits = 0x00FFFFFF;

COLORREF Element(const ColorScheme& scheme, int element)
{
    return scheme[static_cast<std::size_t>(element)] & kColourBits;
}

COLORREF PaletteColour(const ViewSettings& view, int boardChannel)
{
    return boardChannel >= 0 && boardChannel < MAX_CHANNELS ? view.ChannelPalette[boardChannel] : 0;
}

// The channel colours of the block on view from ChannelPalette, as processing gives them:
// the drawn channels in their order, and one channel's spectrum in that channel's colour.
void RecolorChannels(TMainWindowForm& f)
{
    const int count = std::clamp(f.State.ChannelCount, 0, MAX_CHANNELS);
    for (int i = 0; i < count; ++i) {
        const int board =
            f.State.ReverseChannels ? f.State.AppliedFirstChannel + count - 1 - i : f.State.AppliedFirstChannel + i;
        f.State.ChannelColors[i] = PaletteColour(f.State, board);
    }
    if (f.State.View.Mode == 1 && f.State.View.Channels == 1 && f.State.ViewChannel >= 1 && count > 0)
        f.State.ChannelColors[0] = PaletteColour(
            f.State,
            std::clamp(f.State.ViewChannel - 1, f.State.AppliedFirstChannel, f.State.AppliedFirstChannel + count - 1));
}

}  // namespace

void TMainWindowForm::ComboBoxWindowChange(int window)
{
    State.WindowFunction = window;
    State.AverageStarted = 0;
    // While running the mark keeps the block on its way, which is transformed with the new
    // window anyway; while stopped the held block is transformed again.
    State.PendingBlock = State.BlockSize;
    TrackBarChange(nullptr);
    // A paint now would take the mark of the block on its way, whose own paint shows the change.
    if (!State.Running)
        Refresh();
}

void TMainWindowForm::UpDownAVClick(int blocks)
{
    State.Averaging = blocks;
    ApplyAveraging();
    Refresh();
}

void TMainWindowForm::ApplyAveraging()
{
    State.Averaging = std::clamp(State.Averaging, key_range::Averaging.Min(), key_range::Averaging.Max());
    State.AverageStarted = 0;
    TrackBarChange(nullptr);
}

void TMainWindowForm::FFTAmpModeClick(int mode)
{
    State.AmplitudeMode = mode;
    session_.ApplySpectrumMode();
    Refresh();
}

void TMainWindowForm::GetMarkerStyles(MarkerStyle* list) const
{
    for (int marker = 0; marker < 2; ++marker) {
        const int type = State.MarkerTypes[static_cast<std::size_t>(marker)];
        const MarkerKinds kinds = MarkerKindsForType(type);
        list[2 * marker].Kind = kinds.first;
        list[2 * marker + 1].Kind = kinds.second;
    }
}

void TMainWindowForm::ApplyColorScheme()
{
    const int scheme = State.SelectedColorScheme;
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
        display->Param(DISP_SCHEME, &cursor);
    }
    State.Markers[0].Colour = State.Markers[1].Colour = Element(colours, CLR_MARKER1);
    State.Markers[2].Colour = State.Markers[3].Colour = Element(colours, CLR_MARKER2);
    State.LevelCursors[0].Colour = Element(colours, CLR_SYNC_CURSOR);
    for (int channel = 0; channel < MAX_CHANNELS; ++channel)
        State.ChannelPalette[channel] = Element(colours, CLR_CHANNEL0 + channel);
    RecolorChannels(*this);
    RecolorChannelMenu();
    UpdateChannelGlyph();
}

void TMainWindowForm::BindColorChoices()
{
    ColorPage& colours = *Settings->TabSheetLupan;
    colours.OnSchemeChosen = [this](int scheme) {
        State.SelectedColorScheme = scheme;
        Refresh();
    };
    colours.OnElementColourChosen = [this](int element, COLORREF colour) {
        if (!IsColorScheme(State.SelectedColorScheme) || !IsColorElement(element))
            return;
        State.ColorSchemes[State.SelectedColorScheme][element] = colour;
        Refresh();
    };
    colours.OnScreenColoursChosen = [this] {
        Settings->SetSchemeColors(Settings->ScreenDefaults(), State.SelectedColorScheme);
        Refresh();
    };
    colours.OnGreyColoursChosen = [this] {
        Settings->SetSchemeColors(PrinterColorScheme(), State.SelectedColorScheme);
        Refresh();
    };
    colours.OnApplyClicked = [this] {
        ApplyColorScheme();
        InvalidatePlot();
    };
}
