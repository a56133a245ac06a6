#pragma once
// Turns interleaved data into what the painter draws. Above a few samples per pixel column a
// channel becomes one vertical minimum-to-maximum line per column, measured for all channels in
// one pass over the data, so the cost follows the pixels; below it, a polyline through the samples.
#include "components/lupanel/PlotMapping.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

inline constexpr double kMaxSamplesPerColumnForLines = 3.0;

// Minimum, maximum and last value of every channel in every pixel column, channel after channel
// (the order they are drawn in). A column without samples has low > high.
struct ColumnExtremes {
    int columns = 0;
    int channels = 0;
    std::vector<double> low;
    std::vector<double> high;
    std::vector<double> last;

    std::size_t Cell(int column, int channel) const {
        return static_cast<std::size_t>(channel) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }
};

inline bool NeedsEnvelope(const PlotMapping& map) {
    std::int64_t first = 0;
    std::int64_t end = 0;
    map.VisibleIndices(first, end);
    return static_cast<double>(end - first) > kMaxSamplesPerColumnForLines * map.area.width;
}

// Minimum, maximum and last value per column of every channel of interleaved data, in one pass.
// NaN values are skipped (a column of NaN only stays empty).
ColumnExtremes MeasureColumns(const std::int16_t* data, int channels, const PlotMapping& map);
ColumnExtremes MeasureColumns(const float* data, int channels, const PlotMapping& map);

// One vertical line per column; each joins the previous column's last value so the trace stays unbroken.
inline std::vector<QLineF> EnvelopeLines(const ColumnExtremes& extremes, int channel, double offset,
                                         const PlotMapping& map) {
    std::vector<QLineF> lines;
    lines.reserve(static_cast<std::size_t>(extremes.columns));
    bool havePrevious = false;
    double previous = 0;
    for (int c = 0; c < extremes.columns; ++c) {
        const std::size_t cell = extremes.Cell(c, channel);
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

// The pixels a one-pixel cosmetic pen sets for a vertical line given in device coordinates, as
// the raster engine draws it without antialiasing: the rows between its ends in 26.6 fixed point
// (truncated; square caps, so both end rows are included), none for a line shorter than 1/64
// pixel, and the single pixel at the rounded point for a line of no length.
QRect VerticalLinePixels(const QLineF& line);

// The column lines of several channels, later channels over earlier ones, each in one colour.
struct ColumnLineSet {
    struct Channel {
        QRgb colour;
        std::vector<QLineF> lines;
    };
    std::vector<Channel> channels;
};

// Draws column lines one pixel wide without antialiasing. On a raster device under a whole-pixel
// translation they are filled into a small column-major buffer, a band of columns at a time,
// and each band is drawn as an image of opaque and transparent pixels: the very pixels the lines
// would set, without the raster engine blending them one by one down each column.
class ColumnLinePainter {
public:
    void Draw(QPainter& painter, const ColumnLineSet& set);

private:
    struct Run {
        int x;
        int first;
        int last;
    };
    void DrawBands(QPainter& painter, const ColumnLineSet& set, QPoint shift, const QRect& clip);
    void DrawBand(QPainter& painter, const std::vector<std::vector<Run>>& runs, const std::vector<QRgb>& colours,
                  std::vector<std::size_t>& next, int left, QPoint shift);

    std::vector<quint32> columns_;  // one band, column after column
    std::vector<quint32> rows_;     // the same band, row after row
};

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
