#pragma once
// How the plot shows the block: the display record handed to the display objects, the grid,
// zoom and scroll, the colours and their schemes, the axes' scales and font, the tool bar's
// drawing modes, where the measurement view is shown, the frame rate, and the language of
// every text.
#include "engine/ConfigRanges.h"
#include "engine/state/ColorScheme.h"
#include "engine/state/Limits.h"
#include "quorvi/ILUPANEL.h"
#include "quorvi/WinTypes.h"

#include <cstdint>

struct ViewSettings {
    COLORREF ChannelColors[MAX_CHANNELS] = {};
    PlotView View = {nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 1, nullptr, 0, 0, 0, 0};
    int& Language = View.Language;
    int ChosenLanguage = 0;  // the language button down: 0 English, 1 Russian
    int XCells = key_range::XCells.Default();
    int YCells = key_range::YCells.Default();
    int YScale = key_range::YScale.Default();  // vertical scale: 0 codes, 1 volts, 2 millivolts
    DisplayStyleRecord DisplayStyle = {};
    DisplayPaintResult PaintResult = {};
    int DisplayFlags = 0;
    std::uint8_t Zoomed = 0;
    int ScrollOffset = 0;
    int ViewStart = 0;
    int FadingRate = key_range::FadingRate.Default();
    std::uint8_t ShowFrameRate = 0;
    int PaintTimeSum = 0;
    int FpsLastTime = 0;
    float FramesPerSecond = 0.0f;
    float PaintMsPerFrame = 0.0f;
    int FpsAveraging = 1;

    // The choices of the settings window and the tool bar that the plot is drawn with.
    int FontSize = key_range::FontSize.Default();  // axis labels, in points
    int ZoomPercent =
        key_range::ZoomPercent.Default();  // the normal view's share of the zoomed plot: 100 less the up-down
    int XScale = 0;                        // horizontal scale: 0 samples, 1 time; -1 none chosen
    std::uint8_t PixelMode = 0;            // traces drawn as points
    std::uint8_t HiQuality = 0;            // the antialiasing display with afterglow
    std::uint8_t CursorShown = 1;          // the cursor and its read-out on the plot
    int ShowParamsAt = 1;                  // the measurement view: 0 over the plot, 1 in the parameters window
    int ColumnCount = 1;                   // channel blocks per row of the parameters window
    // The colour schemes, the one chosen in the colour page's list (ColorSchemeIndex is the
    // one last applied), and the channels' colours the applied scheme gave.
    ColorSchemeTable ColorSchemes{};
    int SelectedColorScheme = 0;
    COLORREF ChannelPalette[MAX_CHANNELS] = {
        0x00FF00, 0x0000FF, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x008000, 0x000080, 0x800000, 0x808000, 0x800080,
        0x008080, 0x80FF80, 0x8080FF, 0xFF8080, 0xFFFF80, 0xFF80FF, 0x80FFFF, 0xFFFFFF, 0x000000, 0x4040FF, 0xFF4040,
        0xFFFF5C, 0xFF5CFF, 0x5CFFFF, 0x408040, 0x404080, 0x804040, 0x808040, 0x804080, 0x408080, 0x805C80,
    };
};
