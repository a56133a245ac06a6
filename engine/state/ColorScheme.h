#pragma once
// The plot's colour schemes: ten schemes of forty COLORREF (0x00BBGGRR) colours each, and the
// elements a scheme colours.
#include "quorvi/WinTypes.h"

#include <array>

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

inline bool IsColorScheme(int scheme)
{
    return scheme >= 0 && scheme < COLOR_SCHEME_COUNT;
}
inline bool IsColorElement(int element)
{
    return element >= 0 && element < COLOR_ELEMENT_COUNT;
}
