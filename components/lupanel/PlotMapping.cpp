/*
 * Converts between data indices, raw values, axis units and pixels of the data area, under a zoom
 * window given as the fractions viewFirst and viewEnd of the full width. Spectrum mode shifts
 * every index one place right, and the axis-to-pixel results are clamped near the area so that
 * painters get bounded coordinates.
 */
#include "components/lupanel/PlotMapping.h"

#include <algorithm>
#include <cmath>

using plot_mapping::NearArea;
using plot_mapping::Span;

double PlotMapping::IndexScale() const
{
    if (points <= 0)
        return 0;
    // Pixels per index: width 500, 1000 points and view 0 to 0.5 give 500 / (1000 × 0.5) = 1.
    return area.width / (static_cast<double>(points) * Span(viewFirst, viewEnd));
}

double PlotMapping::IndexOrigin() const
{
    if (points <= 0)
        return area.left;
    const double shift = (spectrum ? 1.0 : 0.0) / static_cast<double>(points);
    // Pixel where index 0 lands; with left 0, width 400 and view 0.25 to 0.75 a time index 0 sits
    // at -200.
    return area.left + (shift - viewFirst) / Span(viewFirst, viewEnd) * area.width;
}

double PlotMapping::XOfIndex(double index) const
{
    return IndexOrigin() + IndexScale() * index;
}

double PlotMapping::XOfAxis(double x) const
{
    const double fraction = (x - axis.x0) / Span(axis.x0, axis.x1);
    return NearArea(area.left + (fraction - viewFirst) / Span(viewFirst, viewEnd) * area.width, area.left, area.width);
}

double PlotMapping::YOfAxis(double y) const
{
    const double fraction = (y - axis.y0) / Span(axis.y0, axis.y1);
    return NearArea(area.top + area.height - fraction * area.height, area.top, area.height);
}

std::int64_t PlotMapping::IndexAtX(double x) const
{
    if (points <= 0 || area.width <= 0)
        return 0;
    const double fraction = viewFirst + (x - area.left) / area.width * Span(viewFirst, viewEnd);
    // Spectrum index j sits at (j + 1) / points, so one is taken off: fraction 0.5 of 1000 points
    // gives 500, or 499 for a spectrum.
    const double index = std::round(fraction * static_cast<double>(points)) - (spectrum ? 1.0 : 0.0);
    return static_cast<std::int64_t>(std::clamp(index, 0.0, static_cast<double>(points - 1)));
}

double PlotMapping::AxisXOfFraction(double visibleFraction) const
{
    const double fraction = viewFirst + visibleFraction * Span(viewFirst, viewEnd);
    return axis.x0 + fraction * (static_cast<double>(axis.x1) - axis.x0);
}

double PlotMapping::AxisXAt(double x) const
{
    return AxisXOfFraction(area.width > 0 ? (x - area.left) / area.width : 0);
}

double PlotMapping::AxisYAt(double y) const
{
    const double fraction = area.height > 0 ? (area.top + area.height - y) / area.height : 0;
    return axis.y0 + fraction * (static_cast<double>(axis.y1) - axis.y0);
}

void PlotMapping::VisibleIndices(std::int64_t& first, std::int64_t& end) const
{
    const double shift = spectrum ? 1.0 : 0.0;
    const double total = static_cast<double>(points);
    const double low = std::floor(viewFirst * total - shift) - 1;
    // Floor less one and ceiling plus two widen the exclusive range by one index each side: 100
    // points, view 0.2 to 0.5 give [19, 52).
    const double high = std::ceil(viewEnd * total - shift) + 2;
    first = static_cast<std::int64_t>(std::clamp(low, 0.0, total));
    end = static_cast<std::int64_t>(std::clamp(high, 0.0, total));
}
