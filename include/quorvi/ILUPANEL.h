#pragma once
// The display component: draws the plot frame, grid, axes, traces, spectra and marks on a
// painter handed in as an HDC, and keeps its own zoom selection and cursor from the mouse
// calls. Objects come from IComponentFactory::CreateInstance("ILUPANEL", 0) of the libraries
// registered as LUPANEL (plain) and LUPANEL1 (antialiased); they end through Release.
// Every pointer argument is valid only during the call: the component copies what it keeps.
#include "quorvi/MarkerStyle.h"
#include "quorvi/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A device context: the QPainter that paints the plot, passed as an opaque pointer.
using HDC = void*;

// Param codes.
inline constexpr int DISP_FLAGS = 2;          // const int*: drawing flags (DISP_FLAG_*)
inline constexpr int DISP_X_UNIT = 3;         // const char* (UTF-8): unit text of the X axis
inline constexpr int DISP_Y_UNIT = 4;         // const char* (UTF-8): unit text of the Y axis
inline constexpr int DISP_SELECTION = 9;      // DisplaySelection*: out, the zoom selection in samples
inline constexpr int DISP_ZOOM_PERCENT = 11;  // const int*: zoom step in percent
inline constexpr int DISP_SCHEME = 12;        // const DisplayScheme*
inline constexpr int DISP_FADE = 14;          // const int*: afterglow 0..100, 0 none
inline constexpr int DISP_CURSOR_POS = 17;    // float[2]: out, cursor x and y in axis units

// Bits of DISP_FLAGS that the program sets.
inline constexpr int DISP_FLAG_PIXELS = 0xA0;          // samples drawn as dots, not joined
inline constexpr int DISP_FLAG_STANDARD = 0x40000200;  // always or'ed in by the program

// Mouse buttons and actions.
inline constexpr int DISP_BUTTON_LEFT = 1;
inline constexpr int DISP_BUTTON_RIGHT = 2;
inline constexpr int DISP_ACTION_PRESS = 0;
inline constexpr int DISP_ACTION_ZOOM_TOGGLE = 3;  // toggles between the selection and the full view

// Colour bit of a channel drawn as inactive.
inline constexpr COLORREF DISP_COLOUR_INACTIVE = 0x80000000u;

// Given to SetStyle. Pointer and handle words are 8 bytes.
struct DisplayStyleRecord {
    std::int32_t Flags;   // 0x40000000 (preview 0)
    std::int32_t XCells;  // grid cells across
    std::int32_t YCells;  // grid cells down
    std::int32_t Margin;  // inner margin in pixels (10; preview 4)
    COLORREF FrameColour;
    COLORREF BackgroundColour;
    COLORREF GridColour;
    COLORREF TextColour;
    std::int32_t Zoom;        // 0x640000: zoom 100 % in the high word
    std::uint32_t Options;    // 0xC0000000 (preview 0x40000000): bit 0x80000000 axis labels drawn
    const char* FontName;     // UTF-8, may be null (a default monospaced font)
    std::int32_t FontSize;    // points
    std::int32_t TickLength;  // pixels (6; preview 5)
    HWND Window;              // owner window, may be null
};

static_assert(offsetof(DisplayStyleRecord, Flags) == 0);
static_assert(offsetof(DisplayStyleRecord, XCells) == 4);
static_assert(offsetof(DisplayStyleRecord, YCells) == 8);
static_assert(offsetof(DisplayStyleRecord, Margin) == 12);
static_assert(offsetof(DisplayStyleRecord, FrameColour) == 16);
static_assert(offsetof(DisplayStyleRecord, BackgroundColour) == 20);
static_assert(offsetof(DisplayStyleRecord, GridColour) == 24);
static_assert(offsetof(DisplayStyleRecord, TextColour) == 28);
static_assert(offsetof(DisplayStyleRecord, Zoom) == 32);
static_assert(offsetof(DisplayStyleRecord, Options) == 36);
static_assert(offsetof(DisplayStyleRecord, FontName) == 40);
static_assert(offsetof(DisplayStyleRecord, FontSize) == 48);
static_assert(offsetof(DisplayStyleRecord, TickLength) == 52);
static_assert(offsetof(DisplayStyleRecord, Window) == 56);
static_assert(sizeof(DisplayStyleRecord) == 64);

// Filled by Paint.
struct DisplayPaintResult {
    std::int32_t Reserved0;
    std::int32_t CursorSample;  // sample index under the cursor
    float CursorX;              // x under the cursor in axis units
    float CursorValue;          // Y value under the cursor in axis units
    std::int32_t Reserved[9];
    HDC Dc;  // painter for the caller's drawing until EndPaint; origin at the plot's top left
};

static_assert(offsetof(DisplayPaintResult, CursorSample) == 4);
static_assert(offsetof(DisplayPaintResult, CursorX) == 8);
static_assert(offsetof(DisplayPaintResult, CursorValue) == 12);
static_assert(offsetof(DisplayPaintResult, Reserved) == 16);
static_assert(offsetof(DisplayPaintResult, Dc) == 56);
static_assert(sizeof(DisplayPaintResult) == 64);

// Out record of DISP_SELECTION: the component writes only First and End.
struct DisplaySelection {
    std::int32_t Reserved[5];
    std::int32_t First;  // first sample of the zoom
    std::int32_t End;    // end sample of the zoom (exclusive)
    std::int32_t Spare;
};

static_assert(offsetof(DisplaySelection, First) == 20);
static_assert(offsetof(DisplaySelection, End) == 24);
static_assert(sizeof(DisplaySelection) == 32);

// Record of DISP_SCHEME: {3, cursor colour, 0, 0, 0}.
struct DisplayScheme {
    std::int32_t Kind;  // 3
    COLORREF CursorColour;
    std::int32_t Reserved[3];
};

static_assert(offsetof(DisplayScheme, CursorColour) == 4);
static_assert(sizeof(DisplayScheme) == 20);

// The program's view of the plot. X0 .. Raw1 in this order are the six-float axis record of Paint.
struct PlotView {
    void* Data;         // interleaved int16 samples (Mode 0) or float spectrum values (Mode 1)
    void* Drawn;        // first sample handed to the display by the last paint
    std::int32_t Mode;  // 0 time traces, 1 spectrum
    float X0;
    float X1;
    float Y0;
    float Y1;
    float Raw0;  // sample code at the bottom of the plot
    float Raw1;  // sample code at the top of the plot
    std::int32_t Channels;
    COLORREF* Colours;         // per channel; DISP_COLOUR_INACTIVE draws a channel as inactive
    std::int32_t Points;       // points per channel in Data
    std::int32_t PointsDrawn;  // points per channel drawn by the last paint
    std::int32_t Language;
    std::int32_t TimeUnit;

    std::array<float, 6> AxisRecord() const { return {X0, X1, Y0, Y1, Raw0, Raw1}; }
};

static_assert(offsetof(PlotView, Data) == 0);
static_assert(offsetof(PlotView, Drawn) == 8);
static_assert(offsetof(PlotView, Mode) == 16);
static_assert(offsetof(PlotView, X0) == 20);
static_assert(offsetof(PlotView, X1) == 24);
static_assert(offsetof(PlotView, Y0) == 28);
static_assert(offsetof(PlotView, Y1) == 32);
static_assert(offsetof(PlotView, Raw0) == 36);
static_assert(offsetof(PlotView, Raw1) == 40);
static_assert(offsetof(PlotView, Channels) == 44);
static_assert(offsetof(PlotView, Colours) == 48);
static_assert(offsetof(PlotView, Points) == 56);
static_assert(offsetof(PlotView, PointsDrawn) == 60);
static_assert(offsetof(PlotView, Language) == 64);
static_assert(offsetof(PlotView, TimeUnit) == 68);
static_assert(sizeof(PlotView) == 72);

// Slots in table order; every slot returns an int.
class ILUPANEL {
public:
    virtual int Unused0() = 0;                                  // slot 0, never called
    virtual int Release() = 0;                                  // slot 1: ends the object
    virtual int SetStyle(const DisplayStyleRecord* style) = 0;  // slot 2: copied
    virtual int Param(int code, void* value) = 0;               // slot 3: DISP_* code; 0 when not answered
    // Slot 4: starts a paint on dc (may be null: nothing is drawn, the state is kept). axis:
    // X0, X1, Y0, Y1, Raw0, Raw1. points: per channel of the data drawn next. result may be null.
    virtual int Paint(HDC dc, const RECT* plot, const float* axis, int points, DisplayPaintResult* result,
                      int reserved) = 0;
    // Slot 5: reads exactly points × channels interleaved samples; colours and offsets (codes)
    // have one entry per channel, offsets may be null; markers ends with an all-zero record or is null.
    virtual int DrawTraces(const std::int16_t* samples, int points, int channels, int activeChannel,
                           const COLORREF* colours, const float* offsets, const MarkerStyle* markers, int reserved) = 0;
    virtual int Unused6() = 0;  // slot 6, never called
    // Slot 7: as DrawTraces on float values in raw units.
    virtual int DrawSpectrum(const float* data, int points, int channels, int activeChannel, const COLORREF* colours,
                             const float* offsets, const MarkerStyle* markers, int reserved) = 0;
    virtual int EndPaint() = 0;  // slot 8: ends the paint begun by Paint
    // Slot 9: position is y << 16 | x in client coordinates; buttons DISP_BUTTON_* or'ed.
    // Non-zero when the point is inside the plot.
    virtual int MouseMove(const RECT* plot, int buttons, int position) = 0;
    // Slot 10: button DISP_BUTTON_* or 0; action DISP_ACTION_*. Non-zero when handled.
    virtual int MouseButton(const RECT* plot, int button, int position, int action) = 0;

protected:
    ~ILUPANEL() = default;
};
