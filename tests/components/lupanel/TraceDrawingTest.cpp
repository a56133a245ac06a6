// The display's column pass against the column each sample lands in, worked out exactly in whole
// numbers and by hand, and its column-line painting against the raster engine drawing each line
// with a cosmetic pen.
#include "components/lupanel/TraceDrawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The visible part of the data as whole-number fractions first / denominator to end / denominator
// of its full width, so that where a sample lands can be worked out exactly.
struct ViewFraction {
    std::int64_t first;
    std::int64_t end;
    std::int64_t denominator;
};

// Where a sample lands, worked out in whole numbers: its X from the area's left edge is
// ((index + shift) / points − first) / (end − first) × width pixels, where a spectrum's value j
// sits one step right of its index (shift 1) and a time sample i on it (shift 0). Its column is
// the whole part of X; onEdge when X is a whole number, on the edge between two columns.
struct SamplePlace {
    std::int64_t column;
    bool onEdge;
};

SamplePlace PlaceOf(std::int64_t index, bool spectrum, std::int64_t points, const ViewFraction& view,
                    std::int64_t width)
{
    const std::int64_t numerator = ((index + (spectrum ? 1 : 0)) * view.denominator - view.first * points) * width;
    const std::int64_t denominator = (view.end - view.first) * points;
    const std::int64_t remainder = numerator % denominator;
    const std::int64_t column = numerator / denominator - (remainder < 0 ? 1 : 0);
    return {column, remainder == 0};
}

template <typename Sample> bool Missing(Sample value)
{
    if constexpr (std::is_floating_point_v<Sample>)
        return std::isnan(value);
    else
        return false;
}

bool SameLast(float actual, double expected)
{
    return actual == expected || (std::isnan(actual) && std::isnan(expected));
}

// Whether every channel's cell of the column holds the least and greatest value of the samples
// [from, to), NaN passed over, and the last of them; a column without a value is empty (low
// above high). An empty range says nothing of the last value.
template <typename Sample>
bool ColumnHolds(const ColumnExtremes& actual, int column, const Sample* data, int channels, std::int64_t from,
                 std::int64_t to)
{
    for (int k = 0; k < channels; ++k) {
        bool any = false;
        double low = 0;
        double high = 0;
        for (std::int64_t i = from; i < to; ++i) {
            const Sample value = data[i * channels + k];
            if (Missing(value))
                continue;
            low = any ? std::min<double>(low, value) : value;
            high = any ? std::max<double>(high, value) : value;
            any = true;
        }
        const std::size_t cell = actual.Cell(column, k);
        const bool empty = !(actual.low[cell] <= actual.high[cell]);
        if (any ? empty || actual.low[cell] != low || actual.high[cell] != high : !empty)
            return false;
        if (to > from && !SameLast(actual.last[cell], static_cast<double>(data[(to - 1) * channels + k])))
            return false;
    }
    return true;
}

// Checks the column pass's result against the samples each column should hold. The pass works
// out the first sample of each column in floating point, so a sample exactly on the edge between
// two columns (or on the area's left or right border) may go to either side of it: that sample is
// taken in the column to the left or to the right of its edge, but in one of them only, and
// every other sample in its own column. Away from the edges a sample is at least
// 1 / ((end − first) × points) pixel from one, far more than the pass's rounding.
template <typename Sample>
void ExpectColumnsHoldTheirSamples(const ColumnExtremes& actual, const Sample* data, int channels, std::int64_t points,
                                   const ViewFraction& view, bool spectrum, int width, const char* what)
{
    ASSERT_EQ(actual.columns, width) << what;
    ASSERT_EQ(actual.channels, channels) << what;
    // starts[c]: the first sample whose column is c or further right; starts[width]: the first
    // beyond the area. onEdge[c]: that first sample lies on the left edge of column c.
    std::vector<std::int64_t> starts(static_cast<std::size_t>(width) + 1);
    std::vector<bool> onEdge(static_cast<std::size_t>(width) + 1);
    std::int64_t index = 0;
    for (int c = 0; c <= width; ++c) {
        while (index < points && PlaceOf(index, spectrum, points, view, width).column < c)
            ++index;
        starts[static_cast<std::size_t>(c)] = index;
        const SamplePlace place = PlaceOf(index, spectrum, points, view, width);
        onEdge[static_cast<std::size_t>(c)] = index < points && place.column == c && place.onEdge;
    }
    // Which sides the sample on the column's left edge may have gone to, as far as the columns
    // to its left tell: its own column (true) or the column before it (false).
    bool mayGoRight = true;
    bool mayGoLeft = onEdge[0];
    for (int c = 0; c < width; ++c) {
        const std::int64_t from = starts[static_cast<std::size_t>(c)];
        const std::int64_t to = starts[static_cast<std::size_t>(c) + 1];
        const bool rightEdge = onEdge[static_cast<std::size_t>(c) + 1];
        bool nextMayGoRight = false;
        bool nextMayGoLeft = false;
        for (const bool leftTaken : {true, false}) {
            if (!(leftTaken ? mayGoRight : mayGoLeft))
                continue;
            const std::int64_t first = leftTaken ? from : from + 1;
            for (const bool rightTaken : {false, true}) {
                if (rightTaken && !rightEdge)
                    continue;
                if (ColumnHolds(actual, c, data, channels, first, rightTaken ? to + 1 : to)) {
                    nextMayGoLeft |= rightTaken;
                    nextMayGoRight |= !rightTaken;
                }
            }
        }
        ASSERT_TRUE(nextMayGoLeft || nextMayGoRight)
            << what << ": column " << c << " does not hold its samples " << from << " to " << to - 1;
        mayGoRight = nextMayGoRight;
        mayGoLeft = nextMayGoLeft;
    }
}

struct ColumnCase {
    int channels;
    int points;
    ViewFraction view;
};

// The data area is a whole number of pixels wide, so every column is one pixel.
constexpr int kAreaWidth = 333;

class ColumnPass : public ::testing::TestWithParam<std::tuple<ColumnCase, ColumnPassForm>> { };

TEST_P(ColumnPass, EachColumnHoldsTheExtremesAndLastOfItsSamplesForCodesAndValues)
{
    const auto [test, form] = GetParam();
    if (!ProcessorRuns(form))
        GTEST_SKIP() << "this processor lacks the instructions";
    PlotMapping map;
    map.area = {12, 5, kAreaWidth, 200};
    map.points = test.points;
    map.viewFirst = static_cast<double>(test.view.first) / static_cast<double>(test.view.denominator);
    map.viewEnd = static_cast<double>(test.view.end) / static_cast<double>(test.view.denominator);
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
    ExpectColumnsHoldTheirSamples(columns, codes.data(), test.channels, test.points, test.view, false, kAreaWidth,
                                  "codes");
    map.spectrum = true;
    MeasureColumns(form, values.data(), test.channels, map, columns);
    ExpectColumnsHoldTheirSamples(columns, values.data(), test.channels, test.points, test.view, true, kAreaWidth,
                                  "values");
}

constexpr ViewFraction kWhole{0, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    ChannelCountsAndViews, ColumnPass,
    ::testing::Combine(::testing::Values(ColumnCase{1, 100000, kWhole}, ColumnCase{2, 5000, kWhole},
                                         ColumnCase{3, 20001, kWhole}, ColumnCase{5, 4000, {1, 3, 4}},
                                         ColumnCase{8, 65536, kWhole}, ColumnCase{13, 3000, kWhole},
                                         ColumnCase{16, 10000, {1, 2, 10}}, ColumnCase{31, 7000, kWhole},
                                         ColumnCase{32, 20000, kWhole}, ColumnCase{8, 1500, kWhole},
                                         // Runs of several vectors kept in memory rather than in registers.
                                         ColumnCase{40, 3000, kWhole}, ColumnCase{64, 3000, kWhole},
                                         // Frames too wide for whole runs of vectors: one value at a time.
                                         ColumnCase{513, 2000, kWhole}, ColumnCase{1025, 1500, kWhole}),
                       ::testing::Values(ColumnPassForm::Sse2, ColumnPassForm::Avx2)));

// Small cases worked out by hand, in sizes where every step of the pass is exact in binary, so
// that a sample on a column's edge goes to the column on its right.
struct HandColumn {
    float low;
    float high;
    float last;
    bool sampled = true;  // false: no sample lies under the column, whose last value says nothing
};
constexpr HandColumn kNoSample{1, 0, 0, false};

struct HandCase {
    const char* name;
    std::vector<float> samples;  // one channel
    bool spectrum;
    double viewFirst;
    double viewEnd;
    std::vector<HandColumn> columns;  // over an area four pixels wide; low above high: empty
};

class ColumnPassByHand : public ::testing::TestWithParam<ColumnPassForm> { };

TEST_P(ColumnPassByHand, PutsEachSampleInTheColumnUnderIt)
{
    const ColumnPassForm form = GetParam();
    if (!ProcessorRuns(form))
        GTEST_SKIP() << "this processor lacks the instructions";
    const std::vector<float> eight{5, -3, 7, 6, -1, 2, 0, 9};
    const HandCase cases[] = {
        // Eight time samples over four columns: X = i / 2, two samples a column.
        {"two a column", eight, false, 0, 1, {{-3, 5, -3}, {6, 7, 6}, {-1, 2, 2}, {0, 9, 9}}},
        // The middle half of the same samples: X = i - 2, one sample a column.
        {"middle half", eight, false, 0.25, 0.75, {{7, 7, 7}, {6, 6, 6}, {-1, -1, -1}, {2, 2, 2}}},
        // Four spectrum values sit one step right of their index: X = j + 1. The first column holds
        // none, and the last value, on the area's right border, is in no column.
        {"spectrum", {4, -2, 6, 8}, true, 0, 1, {kNoSample, {4, 4, 4}, {-2, -2, -2}, {6, 6, 6}}},
        // X = (j + 1) / 2: NaN is passed over, a column of NaN only stays empty, and NaN can still
        // be a column's last value.
        {"not a number",
         {1, NAN, NAN, 2, NAN, NAN, 3, 4},
         true,
         0,
         1,
         {{1, 1, 1}, {NAN, NAN, NAN}, {2, 2, NAN}, {3, 3, 3}}},
    };
    for (const HandCase& c : cases) {
        PlotMapping map;
        map.area = {0, 0, 4, 10};
        map.points = static_cast<std::int64_t>(c.samples.size());
        map.spectrum = c.spectrum;
        map.viewFirst = c.viewFirst;
        map.viewEnd = c.viewEnd;
        ColumnExtremes columns;
        MeasureColumns(form, c.samples.data(), 1, map, columns);
        ASSERT_EQ(columns.columns, 4) << c.name;
        for (int column = 0; column < 4; ++column) {
            const HandColumn& expected = c.columns[static_cast<std::size_t>(column)];
            const std::size_t cell = columns.Cell(column, 0);
            const bool empty = !(expected.low <= expected.high);
            EXPECT_EQ(!(columns.low[cell] <= columns.high[cell]), empty) << c.name << " column " << column;
            if (!empty) {
                EXPECT_EQ(columns.low[cell], expected.low) << c.name << " column " << column;
                EXPECT_EQ(columns.high[cell], expected.high) << c.name << " column " << column;
            }
            if (expected.sampled) {
                EXPECT_TRUE(SameLast(columns.last[cell], expected.last)) << c.name << " column " << column;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ColumnPassByHand, ::testing::Values(ColumnPassForm::Sse2, ColumnPassForm::Avx2));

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
