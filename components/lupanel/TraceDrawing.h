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
struct DevicePixels;

inline constexpr double kMaxSamplesPerColumnForLines = 3.0;

// Minimum, maximum and last value of every channel in every pixel column, channel after channel
// (the order they are drawn in). A column without samples has low > high. Codes and float
// samples are both held exactly.
struct ColumnExtremes {
    int columns = 0;
    int channels = 0;
    std::vector<float> low;
    std::vector<float> high;
    std::vector<float> last;

    std::size_t Cell(int column, int channel) const
    {
        return static_cast<std::size_t>(channel) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }
};

inline bool NeedsEnvelope(const PlotMapping& map)
{
    std::int64_t first = 0;
    std::int64_t end = 0;
    map.VisibleIndices(first, end);
    return static_cast<double>(end - first) > kMaxSamplesPerColumnForLines * map.area.width;
}

// The instruction sets the column pass is built for: the x86-64 baseline and AVX2.
enum class ColumnPassForm { Sse2, Avx2 };
bool ProcessorRuns(ColumnPassForm form);
ColumnPassForm FastestColumnPass();

// Minimum, maximum and last value per column of every channel of interleaved data, in one pass,
// into columns (whose storage is kept from one paint to the next). NaN values are skipped (a
// column of NaN only stays empty). The form must be one the processor runs.
void MeasureColumns(ColumnPassForm form, const std::int16_t* data, int channels, const PlotMapping& map,
                    ColumnExtremes& columns);
void MeasureColumns(ColumnPassForm form, const float* data, int channels, const PlotMapping& map,
                    ColumnExtremes& columns);

// One vertical line per column into lines; each joins the previous column's last value so the
// trace stays unbroken.
inline void EnvelopeLines(const ColumnExtremes& extremes, int channel, double offset, const PlotMapping& map,
                          std::vector<QLineF>& lines)
{
    lines.clear();
    bool havePrevious = false;
    double previous = 0;
    for (int c = 0; c < extremes.columns; ++c) {
        const std::size_t cell = extremes.Cell(c, channel);
        if (!(extremes.low[cell] <= extremes.high[cell]))
            continue;
        const double low = extremes.low[cell];
        const double high = extremes.high[cell];
        const double bottom = havePrevious ? std::min(low, previous) : low;
        const double top = havePrevious ? std::max(high, previous) : high;
        const double x = map.area.left + c + 0.5;
        lines.emplace_back(x, map.YOfRaw(bottom + offset), x, map.YOfRaw(top + offset));
        if (!std::isnan(extremes.last[cell])) {
            previous = extremes.last[cell];
            havePrevious = true;
        }
    }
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

// Draws column lines one pixel wide without antialiasing, setting the very pixels the lines would
// set. On a painter whose pixels can be reached (DevicePixels) they are set there directly. On
// another raster device under a whole-pixel translation they are filled into a small
// column-major buffer, a band of columns at a time, and each band is drawn as an image of opaque
// and transparent pixels, without the raster engine blending them one by one down each column.
class ColumnLinePainter {
public:
    void Draw(QPainter& painter, const ColumnLineSet& set);

private:
    struct Run {
        int x;
        int first;
        int last;
    };
    void FindRuns(const ColumnLineSet& set, QPoint shift, const QRect& clip);
    void DrawInto(const DevicePixels& pixels);
    void DrawBands(QPainter& painter, const QRect& clip, QPoint shift);
    void DrawBand(QPainter& painter, std::vector<std::size_t>& next, int left, QPoint shift);

    std::vector<std::vector<Run>> runs_;  // per channel, in device pixels
    std::vector<QRgb> colours_;           // per channel, opaque
    std::vector<quint32> columns_;        // one band, column after column
    std::vector<quint32> rows_;           // the same band, row after row
    std::vector<quint32> blank_;          // a band drawn into the device, transparent between uses
    std::vector<std::uint16_t> touched_;  // per row of blocks of 4 x 4 pixels, those a run touched
};

template <typename Sample>
std::vector<QPointF> TracePoints(const Sample* data, int channels, int channel, double offset, const PlotMapping& map)
{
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
