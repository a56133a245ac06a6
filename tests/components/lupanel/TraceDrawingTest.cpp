// The display's column pass and its column-line painting against the plain forms they replace:
// a scalar pass over every sample, and the raster engine drawing each line with a cosmetic pen.
#include "components/lupanel/TraceDrawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

void StartGui()
{
    static int argc = 1;
    static char name[] = "trace_drawing_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The column pass one sample at a time.
template <typename Sample> ColumnExtremes PlainColumns(const Sample* data, int channels, const PlotMapping& map)
{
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
    const auto firstIndexOf = [&](int column) {
        const double index = std::clamp(std::ceil((column - origin) / scale), -1.0, 9.0e18);
        return std::clamp(static_cast<std::int64_t>(index), first, end);
    };
    std::int64_t from = firstIndexOf(0);
    for (int c = 0; c < result.columns && from < end; ++c) {
        const std::int64_t to = firstIndexOf(c + 1);
        if (to <= from)
            continue;
        for (int k = 0; k < channels; ++k) {
            Value low = kHighest;
            Value high = -kHighest;
            for (std::int64_t i = from; i < to; ++i) {
                const Value value = data[i * channels + k];
                low = value < low ? value : low;
                high = value > high ? value : high;
            }
            const std::size_t cell = result.Cell(c, k);
            result.low[cell] = low;
            result.high[cell] = high;
            result.last[cell] = data[(to - 1) * channels + k];
        }
        from = to;
    }
    return result;
}

void ExpectSameColumns(const ColumnExtremes& actual, const ColumnExtremes& expected, const char* what)
{
    ASSERT_EQ(actual.columns, expected.columns) << what;
    ASSERT_EQ(actual.channels, expected.channels) << what;
    for (std::size_t i = 0; i < expected.low.size(); ++i) {
        const bool empty = !(expected.low[i] <= expected.high[i]);
        ASSERT_EQ(!(actual.low[i] <= actual.high[i]), empty) << what << " cell " << i;
        if (!empty) {
            ASSERT_EQ(actual.low[i], expected.low[i]) << what << " cell " << i;
            ASSERT_EQ(actual.high[i], expected.high[i]) << what << " cell " << i;
        }
        ASSERT_TRUE(actual.last[i] == expected.last[i] || (std::isnan(actual.last[i]) && std::isnan(expected.last[i])))
            << what << " cell " << i;
    }
}

struct ColumnCase {
    int channels;
    int points;
    double viewFirst;
    double viewEnd;
};

class ColumnPass : public ::testing::TestWithParam<std::tuple<ColumnCase, ColumnPassForm>> { };

TEST_P(ColumnPass, MatchesTheSampleBySamplePassForCodesAndValues)
{
    const auto [test, form] = GetParam();
    if (!ProcessorRuns(form))
        GTEST_SKIP() << "this processor lacks the instructions";
    PlotMapping map;
    map.area = {12, 5, 333, 200};
    map.points = test.points;
    map.viewFirst = test.viewFirst;
    map.viewEnd = test.viewEnd;
    std::mt19937 random(static_cast<unsigned>(test.channels * 1000 + test.points));
    std::uniform_int_distribution<int> code(-32768, 32767);
    const std::size_t count = static_cast<std::size_t>(test.points) * test.channels;
    std::vector<std::int16_t> codes(count);
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        codes[i] = static_cast<std::int16_t>(code(random));
        values[i] = i % 97 == 5 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(code(random)) / 7.0f;
    }
    for (int c = 0; c < test.channels; ++c)  // a column of this channel that holds nothing but NaN
        for (int i = 0; i < test.points / 100; ++i)
            values[static_cast<std::size_t>(i) * test.channels + c] = NAN;
    ColumnExtremes columns;
    map.spectrum = false;
    MeasureColumns(form, codes.data(), test.channels, map, columns);
    ExpectSameColumns(columns, PlainColumns(codes.data(), test.channels, map), "codes");
    map.spectrum = true;
    MeasureColumns(form, values.data(), test.channels, map, columns);
    ExpectSameColumns(columns, PlainColumns(values.data(), test.channels, map), "values");
}

INSTANTIATE_TEST_SUITE_P(
    ChannelCountsAndViews, ColumnPass,
    ::testing::Combine(::testing::Values(ColumnCase{1, 100000, 0, 1}, ColumnCase{2, 5000, 0, 1},
                                         ColumnCase{3, 20001, 0, 1}, ColumnCase{5, 4000, 0.25, 0.75},
                                         ColumnCase{8, 65536, 0, 1}, ColumnCase{13, 3000, 0, 1},
                                         ColumnCase{16, 10000, 0.1, 0.2}, ColumnCase{31, 7000, 0, 1},
                                         ColumnCase{32, 20000, 0, 1}, ColumnCase{8, 1500, 0, 1},
                                         // Runs of several vectors kept in memory rather than in registers.
                                         ColumnCase{40, 3000, 0, 1}, ColumnCase{64, 3000, 0, 1},
                                         // Frames too wide for whole runs of vectors: one value at a time.
                                         ColumnCase{513, 2000, 0, 1}, ColumnCase{1025, 1500, 0, 1}),
                       ::testing::Values(ColumnPassForm::Sse2, ColumnPassForm::Avx2)));

// A picture drawn both ways on a grey ground.
QImage Picture(QImage::Format format)
{
    QImage image(120, 90, format);
    image.fill(QColor(60, 60, 60));
    return image;
}

// An empty clip leaves the painter unclipped, as the afterglow layer's painter is.
void StartPainter(QPainter& painter, const QPoint& shift, const QRect& clip)
{
    painter.translate(shift);
    if (!clip.isEmpty())
        painter.setClipRect(QRectF(clip));
    painter.setRenderHint(QPainter::Antialiasing);
}

TEST(ColumnLines, SetTheSamePixelsAsACosmeticPenDrawingEachLine)
{
    StartGui();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> row(-40.0, 130.0);
    std::uniform_int_distribution<int> grid(-80, 1040);
    std::uniform_int_distribution<int> tiny(-2, 2);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // Pixels set directly (32-bit opaque and premultiplied) and bands drawn as images (others).
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB888})
        for (const QPoint shift : {QPoint(0, 0), QPoint(7, -3)})
            for (int round = 0; round < 20; ++round) {
                ColumnLineSet set;
                for (const QRgb colour : colours) {
                    ColumnLineSet::Channel channel{colour, {}};
                    for (int c = 0; c < 100; ++c) {
                        const double x = 10 + c + 0.5;
                        double top = row(random);
                        double bottom = row(random);
                        switch (c % 5) {
                        case 0: top = bottom; break;  // no length: one pixel
                        case 1:
                            bottom = grid(random) / 8.0;
                            top = bottom + tiny(random) / 128.0;
                            break;                                   // near the 1/64 grid
                        case 2: bottom = grid(random) / 2.0; break;  // half rows
                        default: break;
                        }
                        channel.lines.emplace_back(x, bottom, x, top);
                    }
                    set.channels.push_back(channel);
                }
                const QRect clip = round % 4 == 3 ? QRect() : QRect(15, 6, 95, 70);
                QImage expected = Picture(format);
                {
                    QPainter painter(&expected);
                    StartPainter(painter, shift, clip);
                    painter.setRenderHint(QPainter::Antialiasing, false);
                    for (const ColumnLineSet::Channel& channel : set.channels) {
                        painter.setPen(QPen(QColor::fromRgb(channel.colour), 0));
                        painter.drawLines(channel.lines.data(), static_cast<int>(channel.lines.size()));
                    }
                }
                QImage actual = Picture(format);
                {
                    QPainter painter(&actual);
                    StartPainter(painter, shift, clip);
                    ColumnLinePainter().Draw(painter, set);
                    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing)) << "the painter's hint is kept";
                }
                ASSERT_EQ(actual, expected) << "format " << format << " shift " << shift.x() << " round " << round;
            }
}

}  // namespace
