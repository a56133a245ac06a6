// A long block's envelope drawn straight from its columns against the plain form: its lines
// (EnvelopeLines) drawn by the raster engine with a cosmetic pen, one channel over another.
#include "components/lupanel/TraceDrawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

namespace {

void StartGui()
{
    static int argc = 1;
    static char name[] = "envelope_drawing_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Rows of no whole number of blocks of 4 pixels, and whole columns of them.
constexpr int kWidth = 298;
constexpr int kHeight = 200;

PlotMapping Mapping()
{
    PlotMapping map;
    map.area = {12, 5, 271, 180};
    map.axis = {0, 10, -1, 1, -32767, 32768};
    return map;
}

// Columns with lines of every kind the pixels treat apart: long, short, a point, below 1/64 of a
// pixel, far outside the area, columns without samples, and last values that are not numbers;
// channel 1 flat, a point per column, within a pixel of the row above the area.
ColumnExtremes Columns(std::mt19937& random, int channels, int columns)
{
    ColumnExtremes extremes;
    extremes.columns = columns;
    extremes.channels = channels;
    const std::size_t cells = static_cast<std::size_t>(channels) * static_cast<std::size_t>(columns);
    extremes.low.resize(cells);
    extremes.high.resize(cells);
    extremes.last.resize(cells);
    std::uniform_real_distribution<float> value(-40000.0f, 40000.0f);
    std::uniform_int_distribution<int> code(-32768, 32767);
    std::uniform_int_distribution<int> kind(0, 9);
    // One 64th of a pixel in raw units of Mapping().
    const float grid = 65535.0f / 180.0f / 64.0f;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        float low = static_cast<float>(code(random));
        float high = low + static_cast<float>(std::abs(code(random)) % 3000);
        switch (kind(random)) {
        case 0: high = low; break;
        case 1: high = low + grid * 0.3f; break;
        case 2: high = low + grid * 1.01f; break;
        case 3:
            low = std::min(value(random), value(random)) * 100.0f;
            high = std::abs(value(random)) * 100.0f;
            break;
        case 4:
            low = 1;
            high = 0;
            break;
        default: break;
        }
        extremes.low[cell] = low;
        extremes.high[cell] = high;
        extremes.last[cell] = kind(random) == 0 ? std::numeric_limits<float>::quiet_NaN() : high;
    }
    // Row 4 of Mapping(), one above the area, is raw 33132.
    const float flat = 33132.0f + std::uniform_real_distribution<float>(-150.0f, 150.0f)(random);
    for (int c = 0; c < columns; ++c) {
        const std::size_t cell = extremes.Cell(c, 1);
        extremes.low[cell] = extremes.high[cell] = extremes.last[cell] = flat;
    }
    return extremes;
}

QImage Picture(QImage::Format format)
{
    QImage image(kWidth, kHeight, format);
    image.fill(QColor(60, 60, 60));
    return image;
}

// An empty clip leaves the painter unclipped.
void StartPainter(QPainter& painter, QPoint shift, const QRect& clip)
{
    painter.translate(shift);
    if (!clip.isEmpty())
        painter.setClipRect(QRectF(clip));
}

struct EnvelopeCase {
    QImage::Format format;  // 32-bit formats are set directly, others drawn through the painter
    QPoint shift;
    double offset;
    bool clipped;  // to the area, or only to the picture
};

class Envelope : public ::testing::TestWithParam<std::tuple<EnvelopeCase, ColumnPassForm>> { };

TEST_P(Envelope, SetsThePixelsOfItsLinesDrawnByThePainter)
{
    const auto [test, form] = GetParam();
    if (!ProcessorRuns(form))
        GTEST_SKIP() << "this processor lacks the instructions";
    StartGui();
    const PlotMapping map = Mapping();
    const QRect area(12, 5, 271, 180);
    const QRect clip = test.clipped ? area : QRect();
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    std::mt19937 random(17);
    ColumnLinePainter painter;  // kept from round to round, as the display keeps it
    for (int round = 0; round < 12; ++round) {
        const ColumnExtremes extremes = Columns(random, 4, 271);
        // Channel 2 is left out; channel 3 goes below channel 0.
        const std::vector<ColumnLinePainter::EnvelopeChannel> channels = {
            {3, test.offset, colours[0]}, {0, -test.offset, colours[1]}, {1, 0.0, colours[2]}};
        QImage expected = Picture(test.format);
        {
            QPainter pen(&expected);
            StartPainter(pen, test.shift, clip);
            std::vector<QLineF> lines;
            for (const ColumnLinePainter::EnvelopeChannel& channel : channels) {
                EnvelopeLines(extremes, channel.channel, channel.offset, map, lines);
                pen.setPen(QPen(QColor::fromRgb(channel.colour), 0));
                pen.drawLines(lines.data(), static_cast<int>(lines.size()));
            }
        }
        QImage actual = Picture(test.format);
        {
            QPainter direct(&actual);
            StartPainter(direct, test.shift, clip);
            painter.DrawEnvelope(direct, extremes, channels, map, form);
        }
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormatsShiftsAndOffsets, Envelope,
    ::testing::Combine(::testing::Values(EnvelopeCase{QImage::Format_RGB32, QPoint(0, 0), 0.0, true},
                                         EnvelopeCase{QImage::Format_RGB32, QPoint(7, -3), 1234.5, true},
                                         EnvelopeCase{QImage::Format_ARGB32_Premultiplied, QPoint(-5, 9), -700.25,
                                                      true},
                                         EnvelopeCase{QImage::Format_RGB32, QPoint(2, 1), 1e30, true},
                                         // The area's top at the device's first row.
                                         EnvelopeCase{QImage::Format_RGB32, QPoint(-12, -5), 0.0, true},
                                         // Lines up to the picture's last column and row.
                                         EnvelopeCase{QImage::Format_RGB32, QPoint(16, 0), 1234.5, false},
                                         EnvelopeCase{QImage::Format_RGB888, QPoint(7, -3), 1234.5, true},
                                         EnvelopeCase{QImage::Format_ARGB32, QPoint(0, 0), 0.0, true}),
                       ::testing::Values(ColumnPassForm::Sse2, ColumnPassForm::Avx2)));

}  // namespace
