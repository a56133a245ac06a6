#pragma once
// The values a configuration key may take, and the ranges that the records and the settings
// window's controls share with their keys, so that a key's range, default and step are
// written once.
#include "engine/kernels/markers_math.h"

// A number outside the range is brought to the nearer bound where the key has always been
// read so (clamps), else it is unusable, and so is a value that is no number of the key's
// form: the key takes its default, or counts as missing when it has none (the board's own rate
// and size stay). A number inside is taken less its remainder by step (with its sign, so -125
// in tens is -120). Unchecked keys (texts, colours, list look-ups) are taken as the reader gives
// them and checked where they are used.
struct ConfigRange {
    bool checked = false;
    double min = 0;
    double max = 0;
    bool clamps = false;
    bool hasDefault = false;
    double byDefault = 0;
    int step = 1;

    constexpr bool Holds(double value) const { return !checked || (value >= min && value <= max); }
    constexpr int Min() const { return static_cast<int>(min); }
    constexpr int Max() const { return static_cast<int>(max); }
    constexpr int Default() const { return static_cast<int>(byDefault); }
};

// Outside the range: the key's default.
constexpr ConfigRange Range(double min, double max, double byDefault)
{
    return {true, min, max, false, true, byDefault};
}

constexpr ConfigRange RangeWithoutDefault(double min, double max)
{
    return {true, min, max, false, false, 0};
}

// Outside the range: the nearer bound.
constexpr ConfigRange Clamped(double min, double max, double byDefault)
{
    return {true, min, max, true, true, byDefault};
}

constexpr ConfigRange ClampedWithoutDefault(double min, double max)
{
    return {true, min, max, true, false, 0};
}

constexpr ConfigRange InSteps(ConfigRange range, int step)
{
    range.step = step;
    return range;
}

// The keys whose ranges a record or a control takes too. The defaults are what the first start
// has.
namespace key_range {
inline constexpr ConfigRange FontSize = Clamped(6, 12, 6);
inline constexpr ConfigRange XCells = Clamped(4, 10, 10);
inline constexpr ConfigRange YCells = Clamped(4, 10, 8);
inline constexpr ConfigRange FFTMin = InSteps(Clamped(-400, -40, -120), 10);
// The normal view's share, 100 less the zoom up-down's 20 to 70.
inline constexpr ConfigRange ZoomPercent = InSteps(Clamped(30, 80, 50), 5);
inline constexpr ConfigRange Averaging = Clamped(1, 50, 1);
// The parameters window's columns.
inline constexpr ConfigRange ParamColumns = Clamped(1, 32, 1);
// A marker's type, one of its kinds' list (MarkerKindsForType), and its snap window's position.
inline constexpr ConfigRange MarkerType = Clamped(0, kMarkerTypeCount - 1, 0);
inline constexpr ConfigRange MarkerSnapWidth = Clamped(0, 7, 0);
// The vertical scale: 0 codes, 1 volts, 2 millivolts.
inline constexpr ConfigRange YScale = Clamped(0, 2, 1);
inline constexpr ConfigRange FadingRate = Clamped(0, 100, 0);
inline constexpr ConfigRange TimerDelay = Clamped(0, 65535, 20);
// A timer's mode as its list holds it.
inline constexpr ConfigRange TimerMode = Clamped(0, 6, 2);
// The ready lamp's time in ms, as its edit takes it.
inline constexpr ConfigRange ShowTime = Range(1, 100000, 200);
// A board's trigger level and offsets are signed bytes; the program's software trigger takes
// the level as a 16-bit code.
inline constexpr ConfigRange BoardLevel = Clamped(-128, 127, 0);
inline constexpr ConfigRange SyncLevel = Clamped(-32768, 32767, 0);
// Each coordinate and size of a window place, in pixels; a place holding any other is not used.
inline constexpr ConfigRange WindowPlace = RangeWithoutDefault(-100000, 100000);
}  // namespace key_range
