// Antialiased polylines set straight into the pixels against the raster engine's antialiased
// cosmetic pen: the same pixels inked with about the same weight, nothing outside the clip.
#include "components/lupanel/SmoothLines.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Builds one QGuiApplication on the first call and keeps it for the whole run; the argument count
// and strings are static because the application holds on to them for its lifetime.
void StartGui()
{
    static int argc = 1;
    static char name[] = "smooth_lines_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

constexpr int kWidth = 200;
constexpr int kHeight = 120;

// An opaque black ground, so that any green read back is ink from the line alone.
QImage Black()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Green ink around a pixel, a 3 x 3 average: where a line is, whichever pixels of it take the ink.
double InkNear(const QImage& image, int x, int y)
{
    // Indices are clamped to the image, so a pixel on the border averages in repeated copies of
    // its edge neighbours.
    double sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sum += qGreen(image.pixel(std::clamp(x + dx, 0, kWidth - 1), std::clamp(y + dy, 0, kHeight - 1)));
    return sum / 9;
}

// Sum of the green channel over the whole image, used as a ratio between the two drawings.
double Ink(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            sum += qGreen(image.pixel(x, y));
    return sum;
}

// A trace as the display makes one: x rising by `spacing`, y by random steps up to `steps`.
std::vector<QPointF> Trace(std::mt19937& random, int count, double spacing, double steps)
{
    // y starts within `steps` of row 60 and is held in [4, 116], four rows clear of the top and
    // bottom edges; x starts at 8.3.
    std::uniform_real_distribution<double> step(-steps, steps);
    std::vector<QPointF> points;
    double y = 60 + step(random);
    for (int i = 0; i < count; ++i) {
        points.emplace_back(8.3 + i * spacing, y);
        y = std::clamp(y + step(random), 4.0, 116.0);
    }
    return points;
}

struct TraceCase {
    double spacing;
    double steps;
};

class SmoothPolyline : public ::testing::TestWithParam<TraceCase> { };

TEST_P(SmoothPolyline, InksWhereTheAntialiasedPenDoes)
{
    StartGui();
    const TraceCase test = GetParam();
    // Seeded from the case, so each case draws the same traces every run: {1.8, 3} seeds 1.8 × 100
    // + 3 = 183.
    std::mt19937 random(static_cast<unsigned>(test.spacing * 100 + test.steps));
    for (int round = 0; round < 20; ++round) {
        // Rounds grow by three points from ten, capped so x stays inside the 200-pixel width: at
        // spacing 9 the cap is 180 / 9 = 20 points, the last at 8.3 + 19 × 9 = 179.3.
        const int count = std::min(10 + round * 3, static_cast<int>(180 / test.spacing));
        const std::vector<QPointF> points = Trace(random, count, test.spacing, test.steps);
        // The trace must meet the direct path's precondition before either drawing is made.
        ASSERT_TRUE(FitsSmoothPolyline(points.data(), count));
        QImage expected = Black();
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            // Width 0 makes a cosmetic pen, one device pixel wide under any transform.
            painter.setPen(QPen(Qt::green, 0));
            painter.drawPolyline(points.data(), count);
        }
        QImage actual = Black();
        {
            QPainter painter(&actual);
            const std::optional<DevicePixels> pixels = DevicePixelsOf(painter);
            ASSERT_TRUE(pixels);
            DrawSmoothPolyline(*pixels, points.data(), count, qRgb(0, 255, 0));
        }
        // Comparing 3 × 3 averages rather than single pixels lets the two drawings put their ink
        // one pixel apart; the largest difference allowed is 48 of 255.
        double worst = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                worst = std::max(worst, std::fabs(InkNear(actual, x, y) - InkNear(expected, x, y)));
        EXPECT_LE(worst, 48) << "round " << round;
        // Total ink must lie between 90% and 110% of the pen's, or up to 140% at spacing 0.4,
        // where points lie under half a pixel apart.
        const double ink = Ink(actual) / Ink(expected);
        EXPECT_GE(ink, 0.9) << "round " << round;
        EXPECT_LE(ink, test.spacing < 1 ? 1.4 : 1.1) << "round " << round;
    }
}

// Each of the three spacings runs with a gentle and a steep random slope.
INSTANTIATE_TEST_SUITE_P(SpacingsAndSlopes, SmoothPolyline,
                         ::testing::Values(TraceCase{0.4, 0.5}, TraceCase{0.4, 20}, TraceCase{1.8, 3},
                                           TraceCase{1.8, 40}, TraceCase{9, 1}, TraceCase{9, 60}));

TEST(SmoothPolyline, SetsNothingOutsideTheClipAndThePainterShift)
{
    StartGui();
    std::mt19937 random(3);
    const std::vector<QPointF> points = Trace(random, 60, 3.1, 50);
    const QRect clip(30, 20, 100, 60);
    QImage image = Black();
    {
        QPainter painter(&image);
        // The clip is given in the shifted coordinates, so it lands on `clip` in the image;
        // DevicePixelsOf must report it in device pixels together with the shift.
        painter.translate(-5, 7);
        painter.setClipRect(clip.translated(5, -7));
        const std::optional<DevicePixels> pixels = DevicePixelsOf(painter);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->clip, clip);
        EXPECT_EQ(pixels->shift, QPoint(-5, 7));
        DrawSmoothPolyline(*pixels, points.data(), static_cast<int>(points.size()), qRgb(0, 255, 0));
    }
    int inside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Any pixel that is not black counts as ink; none may lie outside the clip, and more
            // than a hundred must lie inside, so drawing nothing cannot pass.
            const bool ink = image.pixel(x, y) != qRgb(0, 0, 0);
            if (!clip.contains(x, y)) {
                ASSERT_FALSE(ink) << x << ", " << y;
            }
            inside += ink;
        }
    EXPECT_GT(inside, 100);
}

TEST(SmoothPolyline, BlendsOntoPremultipliedPixelsAsSourceOver)
{
    StartGui();
    const std::vector<QPointF> points{{10.5, 10.3}, {150.5, 40.8}, {20.5, 100.5}};
    // On the opaque ground the alpha must stay 255; on the transparent premultiplied ground the
    // raw red and green bytes must stay at or below the pixel's alpha.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage image(kWidth, kHeight, format);
        image.fill(format == QImage::Format_RGB32 ? QColor(40, 60, 80) : QColor(Qt::transparent));
        {
            QPainter painter(&image);
            const std::optional<DevicePixels> pixels = DevicePixelsOf(painter);
            ASSERT_TRUE(pixels);
            DrawSmoothPolyline(*pixels, points.data(), static_cast<int>(points.size()), qRgb(200, 100, 0));
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (format == QImage::Format_RGB32) {
                    ASSERT_EQ(qAlpha(pixel), 255);
                } else {
                    // Premultiplied: no byte above the coverage it was drawn with.
                    const QRgb raw = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
                    ASSERT_LE(qRed(raw), qAlpha(raw));
                    ASSERT_LE(qGreen(raw), qAlpha(raw));
                }
            }
        // A pixel under the first segment: at x 80.5 its y is 10.3 + 70 × 30.5 / 140 = 25.55, so
        // pixel (80, 25) must take red above 100, half of the line's 200.
        const QRgb covered = image.pixel(80, static_cast<int>(10.3 + (80.5 - 10.5) * 30.5 / 140));
        EXPECT_GT(qRed(covered), 100) << format;
    }
}

}  // namespace
