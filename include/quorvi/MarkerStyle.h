#pragma once
// One mark drawn by the display component: a marker, a zero line, a trigger point or the
// trigger-level cursor. Lists of these records cross into the display library, so the layout
// is fixed at 20 bytes; a list ends with a record of all zeros.
#include "quorvi/WinTypes.h"

#include <cstddef>
#include <cstdint>

// Shapes of the kind word.
inline constexpr std::int32_t MARKER_HLINE = 1;
inline constexpr std::int32_t MARKER_VLINE = 2;
inline constexpr std::int32_t MARKER_BIG_CROSS = 3;
inline constexpr std::int32_t MARKER_CROSS = 4;
inline constexpr std::int32_t MARKER_RECT = 5;
inline constexpr std::int32_t MARKER_CIRCLE = 7;
// Kind bit: the last two words are a point in axis units (X, Y) instead of Position and Channel.
inline constexpr std::int32_t MARKER_AT_POINT = 0x40000000;
inline constexpr std::int32_t MARKER_SHAPE_MASK = 0xFF;
// Flags word of the four measuring-marker records.
inline constexpr std::uint32_t MARKER_FLAG_MEASURING = 0x80000000u;

struct MarkerStyle {
    std::int32_t Kind;    // shape, optionally OR MARKER_AT_POINT; 0 ends a list
    COLORREF Colour;      // 0x00BBGGRR
    std::uint32_t Flags;  // MARKER_FLAG_MEASURING for measuring markers, 0 for level cursors
    union {
        std::int32_t Position;  // sample (or spectrum value) index in the drawn data, -1 = not placed
        float X;                // with MARKER_AT_POINT: x in axis units
    };
    union {
        std::int32_t Channel;  // slot of the channel in the interleaved data
        float Y;               // with MARKER_AT_POINT: y in axis units
    };
};

static_assert(sizeof(MarkerStyle) == 20);
static_assert(offsetof(MarkerStyle, Kind) == 0);
static_assert(offsetof(MarkerStyle, Colour) == 4);
static_assert(offsetof(MarkerStyle, Flags) == 8);
static_assert(offsetof(MarkerStyle, Position) == 12);
static_assert(offsetof(MarkerStyle, X) == 12);
static_assert(offsetof(MarkerStyle, Channel) == 16);
static_assert(offsetof(MarkerStyle, Y) == 16);
