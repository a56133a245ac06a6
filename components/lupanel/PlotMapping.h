#pragma once
// Where samples, spectrum values and axis values land in the data area, and back. No Qt, so
// the mouse calls and the drawing share one set of rules.
#include <algorithm>
#include <cmath>
#include <cstdint>

struct DataArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool Empty() const { return width < 1 || height < 1; }
    bool Contains(double x, double y) const { return x > left && x < left + width && y > top && y < top + height; }
};

// The six-float axis record: X0, X1, Y0, Y1, Raw0, Raw1.
struct AxisRange {
    float x0 = 0, x1 = 1, y0 = -1, y1 = 1, raw0 = -32767, raw1 = 32768;
    bool operator==(const AxisRange&) const = default;
};

namespace plot_mapping {

// A span of no length counts as one, so that a degenerate axis maps somewhere.
inline double Span(double from, double to)
{
    return to - from != 0 ? to - from : 1.0;
}

// Keeps far-away points (a hidden marker, an infinite value) within what a painter handles.
inline double NearArea(double value, double start, double length)
{
    if (std::isnan(value))
        return start + 2 * length;
    return std::clamp(value, start - length, start + 2 * length);
}

}  // namespace plot_mapping

struct PlotMapping {
    DataArea area;
    AxisRange axis;
    std::int64_t points = 0;  // per channel
    bool spectrum = false;    // spectrum index j sits at (j + 1) / points, time index i at i / points
    double viewFirst = 0;     // visible part of the full width, as fractions
    double viewEnd = 1;

    // Pixel column of a data index (unclamped): IndexOrigin() + IndexScale() × index.
    double XOfIndex(double index) const;
    double IndexScale() const;
    double IndexOrigin() const;
    // Pixel row of a value in raw units plus its offset (clamped a little outside the area);
    // here, since every sample drawn goes through it.
    double YOfRaw(double raw) const
    {
        const double fraction = (raw - axis.raw0) / plot_mapping::Span(axis.raw0, axis.raw1);
        return plot_mapping::NearArea(area.top + area.height - fraction * area.height, area.top, area.height);
    }
    // Nearest data index under a pixel column, clamped to [0, points - 1]; 0 without points.
    std::int64_t IndexAtX(double x) const;
    // Axis units under a pixel.
    double AxisXAt(double x) const;
    double AxisYAt(double y) const;
    // Pixel of a point in axis units (clamped a little outside the area).
    double XOfAxis(double x) const;
    double YOfAxis(double y) const;
    // Axis value at a fraction of the visible width.
    double AxisXOfFraction(double visibleFraction) const;
    // Visible index range [first, end) widened by one on each side, clamped to the data.
    void VisibleIndices(std::int64_t& first, std::int64_t& end) const;
};
