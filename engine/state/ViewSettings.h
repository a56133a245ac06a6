#pragma once
// How the plot shows the block: the display record handed to the display objects, the grid,
// zoom and scroll, the colours, the frame rate, and the language of every text.
#include "engine/state/Limits.h"
#include "quorvi/ILUPANEL.h"
#include "quorvi/WinTypes.h"

#include <cstdint>

struct ViewSettings {
    COLORREF ChannelColors[MAX_CHANNELS] = {};
    PlotView View = {nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 1, nullptr, 0, 0, 0, 0};
    int& Language = View.Language;
    int XCells = 10;
    int YCells = 10;
    int YScale = 1;  // vertical scale: 0 codes, 1 volts, 2 millivolts
    DisplayStyleRecord DisplayStyle = {};
    DisplayPaintResult PaintResult = {};
    int DisplayFlags = 0;
    std::uint8_t Zoomed = 0;
    int ScrollOffset = 0;
    int ViewStart = 0;
    int FadingRate = 0;
    std::uint8_t ShowFrameRate = 0;
    int PaintTimeSum = 0;
    int FpsLastTime = 0;
    float FramesPerSecond = 0.0f;
    float PaintMsPerFrame = 0.0f;
    int FpsAveraging = 1;
};
