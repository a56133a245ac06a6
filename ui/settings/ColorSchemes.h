#pragma once
// The plot's colour schemes: ten schemes of forty COLORREF (0x00BBGGRR) colours each, the
// screen and printer defaults, and the names of the forty elements. No Qt here.
#include "quorvi/WinTypes.h"

#include <array>
#include <string>

inline constexpr int COLOR_SCHEME_COUNT = 10;
inline constexpr int COLOR_ELEMENT_COUNT = 40;

// Elements of a scheme.
inline constexpr int CLR_BACKGROUND = 0;
inline constexpr int CLR_FRAME = 1;
inline constexpr int CLR_TEXT = 2;
inline constexpr int CLR_GRID = 3;
inline constexpr int CLR_CURSOR = 4;
inline constexpr int CLR_MARKER1 = 5;
inline constexpr int CLR_MARKER2 = 6;
inline constexpr int CLR_SYNC_CURSOR = 7;
inline constexpr int CLR_CHANNEL0 = 8;  // channel c is element 8 + c

using ColorScheme = std::array<COLORREF, COLOR_ELEMENT_COUNT>;
using ColorSchemeTable = std::array<ColorScheme, COLOR_SCHEME_COUNT>;

// The system colours that open the screen scheme.
struct SystemButtonColors {
    COLORREF shadow;
    COLORREF face;
    COLORREF text;
};

// The screen defaults: background, frame, text and grid from the system's button colours.
ColorScheme ScreenColorScheme(const SystemButtonColors& system);
// The grey defaults for printing.
const ColorScheme& PrinterColorScheme();

inline bool IsColorScheme(int scheme)
{
    return scheme >= 0 && scheme < COLOR_SCHEME_COUNT;
}
inline bool IsColorElement(int element)
{
    return element >= 0 && element < COLOR_ELEMENT_COUNT;
}

// The element's name in a language (1 Russian; any other gives English), UTF-8.
std::string ColorElementName(int element, int language);
