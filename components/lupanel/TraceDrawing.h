#pragma once
// Turns interleaved data into what the painter draws. Above a few samples per pixel column a
// channel becomes one vertical minimum-to-maximum line per column, measured for all channels in
// one pass over the data, so the cost follows the pixels; below it, a polyline through the samples.
#include "components/lupanel/LineKernels.h"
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

// The instruction sets the column pass and the envelope are built for: the x86-64 baseline and AVX2.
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

// Calls column(c, bottom, top) for each column c of one channel that holds samples, left to right,
// with the lowest and highest value (raw units) its line spans: the column's own, joined to the
// previous column's last value so the trace stays unbroken.
template <typename Column> void ForEachEnvelopeColumn(const ColumnExtremes& extremes, int channel, Column&& column)
{
    const float* lows = extremes.low.data() + extremes.Cell(0, channel);
    const float* highs = extremes.high.data() + extremes.Cell(0, channel);
    const float* lasts = extremes.last.data() + extremes.Cell(0, channel);
    const int columns = extremes.columns;
    bool havePrevious = false;
    double previous = 0;
    for (int c = 0; c < columns; ++c) {
        if (!(lows[c] <= highs[c]))
            continue;
        const double low = lows[c];
        const double high = highs[c];
        column(c, havePrevious ? std::min(low, previous) : low, havePrevious ? std::max(high, previous) : high);
        if (!std::isnan(lasts[c])) {
            previous = lasts[c];
            havePrevious = true;
        }
    }
}

// One vertical line per column into lines (ForEachEnvelopeColumn).
inline void EnvelopeLines(const ColumnExtremes& extremes, int channel, double offset, const PlotMapping& map,
                          std::vector<QLineF>& lines)
{
    lines.clear();
    ForEachEnvelopeColumn(extremes, channel, [&](int c, double bottom, double top) {
        const double x = map.area.left + c + 0.5;
        lines.emplace_back(x, map.YOfRaw(bottom + offset), x, map.YOfRaw(top + offset));
    });
}

// The pixels a one-pixel cosmetic pen sets for the vertical line at x from y1 to y2 in device
// coordinates, as the raster engine draws it without antialiasing: the rows between its ends in
// 26.6 fixed point (truncated; square caps, so both end rows are included), none for a line
// shorter than 1/64 pixel, and the single pixel at the rounded point for a line of no length.
inline PixelRun VerticalPixelRun(double x, double y1, double y2)
{
    // Far beyond any device the exact rows no longer matter, and 26.6 fixed point would overflow.
    constexpr double kFar = 1 << 24;
    x = std::clamp(x, -kFar, kFar);
    y1 = std::clamp(y1, -kFar, kFar);
    y2 = std::clamp(y2, -kFar, kFar);
    if (std::fabs(y1 - y2) <= 1e-12) {
        const int y = static_cast<int>(std::floor(y1 + 0.5));
        return {static_cast<int>(std::floor(x + 0.5)), y, y};
    }
    const int a = static_cast<int>(y1 * 64.);
    const int b = static_cast<int>(y2 * 64.);
    if (a == b)
        return {0, 1, 0};
    return {static_cast<int>(x * 64.) >> 6, std::min(a, b) >> 6, std::max(a, b) >> 6};
}

// VerticalPixelRun of a line given by its ends, as a rectangle one pixel wide.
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

    // One channel of the columns, raised by offset (raw units), drawn in colour.
    struct EnvelopeChannel {
        int channel;
        double offset;
        QRgb colour;
    };
    // Draws the channels' EnvelopeLines, later channels over earlier ones, as Draw draws them.
    // Where the painter's pixels can be reached the pixels are found straight from the columns,
    // without the lines in between, in vector code of the form given (one the processor runs).
    void DrawEnvelope(QPainter& painter, const ColumnExtremes& extremes, const std::vector<EnvelopeChannel>& channels,
                      const PlotMapping& map, ColumnPassForm form = FastestColumnPass());

private:
    using Run = PixelRun;
    void FindRuns(const ColumnLineSet& set, QPoint shift, const QRect& clip);
    void FindEnvelopeRuns(const LineKernels& kernels, const ColumnExtremes& extremes, int channel, double offset,
                          const PlotMapping& map, const DevicePixels& pixels, std::vector<Run>& runs);
    void DrawInto(const DevicePixels& pixels, const LineKernels& kernels);
    void DrawBands(QPainter& painter, const QRect& clip, QPoint shift);
    void DrawBand(QPainter& painter, std::vector<std::size_t>& next, int left, QPoint shift);

    ColumnLineSet lines_;  // an envelope as lines, for painters drawn through
    // One channel's columns with samples and their lines' lowest and highest values.
    struct EnvelopeColumns {
        std::vector<int> columns;
        std::vector<double> bottoms;
        std::vector<double> tops;
    };
    EnvelopeColumns envelope_;
    std::vector<std::vector<Run>> runs_;  // per channel, in device pixels
    std::vector<const Run*> next_;        // per channel, its first run not yet drawn
    std::vector<QRgb> colours_;           // per channel, opaque
    std::vector<quint32> columns_;        // one band, column after column
    std::vector<quint32> rows_;           // the same band, row after row
    std::vector<quint32> blank_;          // a band drawn into the device, transparent between uses
    std::vector<std::int32_t> counts_;    // per row of blocks of 4 x 4 pixels, runs begun less ended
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
