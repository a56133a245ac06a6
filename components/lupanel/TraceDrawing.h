#pragma once
// Draws one channel of interleaved data. Above a few samples per pixel column the channel is
// drawn as one vertical minimum-to-maximum line per column, so the cost follows the pixels;
// below it, as a polyline (or dots in pixel mode).
#include "components/lupanel/PlotMapping.h"

#include <QLineF>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

inline constexpr double kMaxSamplesPerColumnForLines = 3.0;

struct ChannelSlice {
    std::int64_t points = 0;
    int channels = 1;
    int channel = 0;
    double offset = 0;
};

template <typename Sample>
void DrawEnvelope(QPainter& painter, const Sample* data, const ChannelSlice& slice, const PlotMapping& map,
                  std::int64_t first, std::int64_t end) {
    const int columns = static_cast<int>(std::ceil(map.area.width));
    std::vector<double> low(static_cast<std::size_t>(columns), 0.0);
    std::vector<double> high(static_cast<std::size_t>(columns), 0.0);
    std::vector<double> last(static_cast<std::size_t>(columns), 0.0);
    std::vector<char> used(static_cast<std::size_t>(columns), 0);
    for (std::int64_t i = first; i < end; ++i) {
        const double x = map.XOfIndex(static_cast<double>(i)) - map.area.left;
        if (x < 0 || x >= columns) continue;
        const auto column = static_cast<std::size_t>(x);
        const double value = static_cast<double>(data[i * slice.channels + slice.channel]);
        if (std::isnan(value)) continue;
        if (!used[column]) {
            used[column] = 1;
            low[column] = high[column] = value;
        } else {
            low[column] = std::min(low[column], value);
            high[column] = std::max(high[column], value);
        }
        last[column] = value;
    }
    std::vector<QLineF> lines;
    lines.reserve(static_cast<std::size_t>(columns));
    bool havePrevious = false;
    double previous = 0;
    for (int c = 0; c < columns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (!used[k]) continue;
        // Joining the previous column's last value keeps the trace unbroken.
        const double bottom = havePrevious ? std::min(low[k], previous) : low[k];
        const double top = havePrevious ? std::max(high[k], previous) : high[k];
        const double x = map.area.left + c + 0.5;
        lines.emplace_back(x, map.YOfRaw(bottom + slice.offset), x, map.YOfRaw(top + slice.offset));
        previous = last[k];
        havePrevious = true;
    }
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

template <typename Sample>
void DrawChannel(QPainter& painter, const Sample* data, const ChannelSlice& slice, const PlotMapping& map,
                 bool dots) {
    std::int64_t first = 0;
    std::int64_t end = 0;
    map.VisibleIndices(first, end);
    if (end <= first) return;
    if (static_cast<double>(end - first) > kMaxSamplesPerColumnForLines * map.area.width) {
        DrawEnvelope(painter, data, slice, map, first, end);
        return;
    }
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(end - first));
    for (std::int64_t i = first; i < end; ++i) {
        const double value = static_cast<double>(data[i * slice.channels + slice.channel]);
        points.emplace_back(map.XOfIndex(static_cast<double>(i)), map.YOfRaw(value + slice.offset));
    }
    if (dots)
        painter.drawPoints(points.data(), static_cast<int>(points.size()));
    else
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}
