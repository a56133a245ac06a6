#pragma once
// Turns interleaved data into what the painter draws. Above a few samples per pixel column a
// channel becomes one vertical minimum-to-maximum line per column, measured for all channels in
// one pass over the data, so the cost follows the pixels; below it, a polyline through the samples.
#include "components/lupanel/PlotMapping.h"

#include <QLineF>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

inline constexpr double kMaxSamplesPerColumnForLines = 3.0;

// Minimum, maximum and last value of every channel in every pixel column: [column × channels + channel].
// A column without samples has low > high.
struct ColumnExtremes {
    int columns = 0;
    int channels = 0;
    std::vector<double> low;
    std::vector<double> high;
    std::vector<double> last;
};

inline bool NeedsEnvelope(const PlotMapping& map) {
    std::int64_t first = 0;
    std::int64_t end = 0;
    map.VisibleIndices(first, end);
    return static_cast<double>(end - first) > kMaxSamplesPerColumnForLines * map.area.width;
}

template <typename Sample>
ColumnExtremes MeasureColumns(const Sample* data, int channels, const PlotMapping& map) {
    // Whole numbers compare fastest as int; NaN never passes a float comparison, so it is skipped.
    using Value = std::conditional_t<std::is_floating_point_v<Sample>, Sample, int>;
    constexpr Value kHighest = std::numeric_limits<Value>::has_infinity ? std::numeric_limits<Value>::infinity()
                                                                        : std::numeric_limits<Value>::max();
    ColumnExtremes result;
    result.columns = static_cast<int>(std::ceil(map.area.width));
    result.channels = channels;
    const std::size_t cells = static_cast<std::size_t>(result.columns) * static_cast<std::size_t>(channels);
    result.low.assign(cells, 1.0);
    result.high.assign(cells, 0.0);
    result.last.assign(cells, 0.0);
    std::int64_t first = 0;
    std::int64_t end = 0;
    map.VisibleIndices(first, end);
    const double scale = map.IndexScale();
    const double origin = map.IndexOrigin() - map.area.left;
    // Indices of column c: scale × i + origin in [c, c + 1).
    const auto firstIndexOf = [&](int column) {
        const double index = std::clamp(std::ceil((column - origin) / scale), -1.0, 9.0e18);
        return std::clamp(static_cast<std::int64_t>(index), first, end);
    };
    std::vector<Value> low(static_cast<std::size_t>(channels));
    std::vector<Value> high(static_cast<std::size_t>(channels));
    std::int64_t from = firstIndexOf(0);
    for (int c = 0; c < result.columns && from < end; ++c) {
        const std::int64_t to = firstIndexOf(c + 1);
        if (to <= from) continue;
        std::fill(low.begin(), low.end(), kHighest);
        std::fill(high.begin(), high.end(), -kHighest);
        for (std::int64_t i = from; i < to; ++i) {
            const Sample* row = data + i * channels;
            for (int k = 0; k < channels; ++k) {
                const Value value = row[k];
                low[static_cast<std::size_t>(k)] = value < low[static_cast<std::size_t>(k)] ? value : low[static_cast<std::size_t>(k)];
                high[static_cast<std::size_t>(k)] = value > high[static_cast<std::size_t>(k)] ? value : high[static_cast<std::size_t>(k)];
            }
        }
        const Sample* lastRow = data + (to - 1) * channels;
        const std::size_t base = static_cast<std::size_t>(c) * static_cast<std::size_t>(channels);
        for (int k = 0; k < channels; ++k) {
            result.low[base + static_cast<std::size_t>(k)] = static_cast<double>(low[static_cast<std::size_t>(k)]);
            result.high[base + static_cast<std::size_t>(k)] = static_cast<double>(high[static_cast<std::size_t>(k)]);
            result.last[base + static_cast<std::size_t>(k)] = static_cast<double>(lastRow[k]);
        }
        from = to;
    }
    return result;
}

// One vertical line per column; each joins the previous column's last value so the trace stays unbroken.
inline std::vector<QLineF> EnvelopeLines(const ColumnExtremes& extremes, int channel, double offset,
                                         const PlotMapping& map) {
    std::vector<QLineF> lines;
    lines.reserve(static_cast<std::size_t>(extremes.columns));
    bool havePrevious = false;
    double previous = 0;
    for (int c = 0; c < extremes.columns; ++c) {
        const std::size_t cell = static_cast<std::size_t>(c) * static_cast<std::size_t>(extremes.channels) +
                                 static_cast<std::size_t>(channel);
        if (!(extremes.low[cell] <= extremes.high[cell])) continue;
        const double bottom = havePrevious ? std::min(extremes.low[cell], previous) : extremes.low[cell];
        const double top = havePrevious ? std::max(extremes.high[cell], previous) : extremes.high[cell];
        const double x = map.area.left + c + 0.5;
        lines.emplace_back(x, map.YOfRaw(bottom + offset), x, map.YOfRaw(top + offset));
        if (!std::isnan(extremes.last[cell])) {
            previous = extremes.last[cell];
            havePrevious = true;
        }
    }
    return lines;
}

template <typename Sample>
std::vector<QPointF> TracePoints(const Sample* data, int channels, int channel, double offset, const PlotMapping& map) {
    std::int64_t first = 0;
    std::int64_t end = 0;
    map.VisibleIndices(first, end);
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(std::max<std::int64_t>(end - first, 0)));
    for (std::int64_t i = first; i < end; ++i) {
        const double value = static_cast<double>(data[i * channels + channel]);
        points.emplace_back(map.XOfIndex(static_cast<double>(i)), map.YOfRaw(value + offset));
    }
    return points;
}
