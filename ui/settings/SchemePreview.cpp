// The colour schemes at construction and their preview, drawn by the settings window's own
// display object.
#include "ui/SettingsWindowForm.h"
#include "ui/settings/ColorConversion.h"
#include "ui/settings/PreviewDisplay.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <numbers>

namespace {

constexpr COLORREF kPreviewCursor = 0x80C080;
constexpr std::uint32_t kPreviewMarkerFlags = 0x8000000;
constexpr std::array<float, 6> kPreviewAxis = {0.0f, 31.0f, -1.1f, 1.1f, -1.1f, 1.1f};

// Every marker gets the same flags and channel 0; only kind, colour and position differ between
// them.
MarkerStyle PreviewMark(std::int32_t kind, COLORREF colour, std::int32_t position)
{
    MarkerStyle mark{};
    mark.Kind = kind;
    mark.Colour = colour;
    mark.Flags = kPreviewMarkerFlags;
    mark.Position = position;
    mark.Channel = 0;
    return mark;
}

}  // namespace

void TSettingsWindowForm::SetupColorSchemes()
{
    const QPalette palette = QApplication::palette();
    ScreenColors =
        ScreenColorScheme({ToColorRef(palette.color(QPalette::Dark)), ToColorRef(palette.color(QPalette::Button)),
                           ToColorRef(palette.color(QPalette::ButtonText))});
    // With a non-negative index SetSchemeColors writes that scheme directly, so every scheme
    // starts equal to ScreenColors.
    for (int scheme = 0; scheme < COLOR_SCHEME_COUNT; ++scheme)
        SetSchemeColors(ScreenColors, scheme);
    // Sample i is sin(2πi/31): i = 0 gives 0, and index 31, if the array reaches it, gives sin(2π)
    // ≈ 0, closing one full period.
    for (int i = 0; i < static_cast<int>(PreviewSamples.size()); ++i)
        PreviewSamples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / 31.0));
}

bool TSettingsWindowForm::BindPreview()
{
    const PreviewDisplaySource& source = CurrentPreviewDisplaySource();
    // An empty source counts as no display, the same as one that returns null; Preview then stays
    // null and DrawSchemePreview draws nothing.
    Preview = source ? source(PreviewSlot) : nullptr;
    if (!Preview)
        return false;
    Preview->SetStyle(&PreviewStyle);
    DisplayScheme scheme{3, kPreviewCursor, {0, 0, 0}};
    Preview->Param(DISP_SCHEME, &scheme);
    const int width = TabSheetLupan->SchemeListSize().width();
    const int height = TabSheetLupan->SchemeListSize().height();
    const RECT client{0, 0, width, height};
    // The centre point is packed with y in the high 16 bits and x in the low ones: a 200×84 list
    // gives (42 << 16) | 100 = 2752612.
    Preview->MouseMove(&client, 0, (height / 2) << 16 | (width / 2));
    return true;
}

void TSettingsWindowForm::DrawSchemePreview(QPainter* dc, const RECT& rect, int scheme)
{
    if (!Preview || !IsColorScheme(scheme))
        return;
    // PreviewStyle and the cursor scheme are shared by all rows, so each call rewrites them from
    // this scheme's colours before painting.
    const ColorScheme& colors = State.ColorSchemes[scheme];
    PreviewStyle.FrameColour = colors[CLR_FRAME];
    PreviewStyle.BackgroundColour = colors[CLR_BACKGROUND];
    PreviewStyle.GridColour = colors[CLR_GRID];
    PreviewStyle.TextColour = colors[CLR_TEXT];
    Preview->SetStyle(&PreviewStyle);
    DisplayScheme cursor{3, colors[CLR_CURSOR], {0, 0, 0}};
    Preview->Param(DISP_SCHEME, &cursor);
    DisplayPaintResult result{};
    const int points = static_cast<int>(PreviewSamples.size());
    Preview->Paint(dc, &rect, kPreviewAxis.data(), points, &result, 0);
    // The trace colour follows the channel chosen on TabSheetLupan, counted from CLR_CHANNEL0.
    const COLORREF trace = colors[CLR_CHANNEL0 + TabSheetLupan->PreviewChannel()];
    const MarkerStyle marks[] = {
        PreviewMark(MARKER_CIRCLE, colors[CLR_MARKER1], 4),        PreviewMark(MARKER_CROSS, colors[CLR_MARKER1], 4),
        PreviewMark(MARKER_CIRCLE, colors[CLR_MARKER2], 20),       PreviewMark(MARKER_CROSS, colors[CLR_MARKER2], 20),
        PreviewMark(MARKER_BIG_CROSS, colors[CLR_SYNC_CURSOR], 2), MarkerStyle{},
    };
    Preview->DrawSpectrum(PreviewSamples.data(), points, 1, 0, &trace, nullptr, marks, 0);
    // Closes the painting begun by Paint above; the spectrum and markers are drawn between the two
    // calls.
    Preview->EndPaint();
}

void TSettingsWindowForm::SetSchemeColors(const ColorScheme& colors, int scheme)
{
    // A negative index stands for the selected scheme; an index that is still out of range is
    // ignored without error.
    if (scheme < 0)
        scheme = State.SelectedColorScheme;
    if (IsColorScheme(scheme))
        State.ColorSchemes[scheme] = colors;
}
