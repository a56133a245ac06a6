/*
 * Drives the ILUPANEL display component, loaded from its plain or antialiased shared library,
 * through the calls a program makes. Paint opens a frame with a painter, plot rectangle, six-value
 * axis and point count; DrawTraces or DrawSpectrum draw into it; EndPaint closes it. MouseMove,
 * MouseButton and Param act on the same instance between frames. Results are checked on the pixels
 * of a QImage, on texts caught by a recording paint device, or on the records that Paint and Param
 * fill in. Helpers map raw codes to pixel rows, count pixels by colour and build buffers that
 * fault when read past their end.
 */
#include "quorvi/ILUPANEL.h"
#include "tests/support/component_library.h"
#include "tests/support/text_recorder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Builds one QGuiApplication for the whole process on the first call; later calls find it already
// built. The count and strings are static because Qt keeps referring to them for as long as the
// application lives.
void StartGui()
{
    static int argc = 1;
    static char name[] = "lupanel_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Colours are packed as 0x00BBGGRR, with red in the low byte, which is how Rgb below unpacks them.
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kGreen = 0x0000FF00;
constexpr COLORREF kBlue = 0x00FF0000;
constexpr COLORREF kBackground = 0x00000000;
constexpr RECT kPlot{20, 10, 420, 310};  // data area = plot: no margin, no labels
// Axis record in AxisRecord order: X runs from 0 to 100, Y from -1 to 1, and raw codes -32767 to
// 32768 span the Y range, so code 0 falls near the middle row.
constexpr float kAxis[6] = {0, 100, -1, 1, -32767, 32768};

// Packs a mouse point with y in the high 16 bits and x in the low ones, so Position(220, 160) is
// 160 * 65536 + 220.
int Position(int x, int y)
{
    return (y << 16) | x;
}

// Pixel row of a code on kPlot with kAxis.
double RowOf(double code)
{
    // Maps the raw range linearly onto the 300 rows of kPlot. Code 16384 gives 310 - 49151 / 65535
    // * 300 = 85, and code 0 gives about 160.
    return kPlot.bottom - (code + 32767) / 65535.0 * (kPlot.bottom - kPlot.top);
}

QRgb Rgb(COLORREF colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Counts pixels whose RGB equals the colour within inclusive row and column bounds, clipped to the
// image; alpha is masked off on both sides.
int CountColour(const QImage& image, COLORREF colour, int top, int bottom, int left = 0, int right = INT_MAX)
{
    int count = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (Rgb(colour) & 0xFFFFFF);
    return count;
}

int CountNotColour(const QImage& image, COLORREF colour, int top, int bottom, int left, int right)
{
    // The area comes from the bounds as given, without clipping, so every call here keeps its
    // range inside the image.
    return (bottom - top + 1) * (right - left + 1) - CountColour(image, colour, top, bottom, left, right);
}

// Pixels where red dominates: a red trace blended with a grey or black background.
int CountReddish(const QImage& image, int top, int bottom, int left, int right)
{
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            count += qRed(image.pixel(x, y)) > qGreen(image.pixel(x, y)) + 20;
    return count;
}

// A buffer whose last byte is followed by an unreadable page, so reading past it faults.
template <typename T> class GuardedArray {
public:
    explicit GuardedArray(std::size_t count) : count_(count)
    {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t bytes = count * sizeof(T);
        // Rounds the data up to whole pages and adds one page more. For example, 10 int16 values
        // on 4096-byte pages take 8192 bytes.
        length_ = (bytes + page - 1) / page * page + page;
        base_ =
            static_cast<char*>(::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ::mprotect(base_ + length_ - page, page, PROT_NONE);
        // Places the data so it ends exactly at the guard page; in the example above it starts at
        // offset 8192 - 4096 - 20 = 4076.
        data_ = reinterpret_cast<T*>(base_ + length_ - page - bytes);
    }
    ~GuardedArray() { ::munmap(base_, length_); }
    T* Data() { return data_; }
    std::size_t Count() const { return count_; }

private:
    std::size_t count_;
    std::size_t length_ = 0;
    char* base_ = nullptr;
    T* data_ = nullptr;
};

// Fixture holding one display instance, the library it came from and a 440 by 320 target image.
// Every test here calls Use first, and TearDown releases the instance only if one was created.
class DisplayTest : public ::testing::Test {
protected:
    void Use(bool antialiased)
    {
        StartGui();
        // The flag chooses both the component path and the shared library file of the plain or
        // antialiased build.
        library_ = std::make_unique<ComponentLibrary>(antialiased ? "Base library\\1.0\\LUPANEL1"
                                                                  : "Base library\\1.0\\LUPANEL",
                                                      antialiased ? "libLupanel1.so" : "libLupanel.so");
        display_ = static_cast<ILUPANEL*>(library_->Factory()->CreateInstance("ILUPANEL", 0));
        ASSERT_NE(display_, nullptr);
        DisplayStyleRecord style{};
        style.XCells = 4;
        style.YCells = 4;
        style.FrameColour = 0x00202020;
        style.BackgroundColour = kBackground;
        style.GridColour = 0x00404040;
        style.TextColour = 0x00808080;
        style.FontSize = 6;
        style.TickLength = 6;
        // SetStyle returning zero is treated as failure. The style leaves Margin at zero, so the
        // data area is kPlot itself.
        ASSERT_NE(display_->SetStyle(&style), 0);
        image_ = QImage(440, 320, QImage::Format_RGB32);
        // No colour the display is given here is white, so a white pixel left inside the plot
        // marks an unpainted spot.
        image_.fill(Qt::white);
    }
    void TearDown() override
    {
        if (display_)
            display_->Release();
    }

    // One paint of time traces, as the program makes it.
    void PaintTraces(const std::int16_t* samples, int points, int channels, const COLORREF* colours,
                     const float* offsets = nullptr, const MarkerStyle* marks = nullptr,
                     DisplayPaintResult* result = nullptr)
    {
        QPainter painter(&image_);
        // Paint opens the frame with the painter, plot, axis and point count; the drawing call and
        // EndPaint follow in this order while the painter is still alive.
        display_->Paint(&painter, &kPlot, kAxis, points, result, 0);
        display_->DrawTraces(samples, points, channels, 0, colours, offsets, marks, 0);
        display_->EndPaint();
    }

    std::unique_ptr<ComponentLibrary> library_;
    ILUPANEL* display_ = nullptr;
    QImage image_;
};

TEST_F(DisplayTest, DrawsEachActiveChannelAtItsValueAndSkipsInactiveOnes)
{
    Use(false);
    constexpr int kPoints = 1000;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kPoints; ++i)
        samples.insert(samples.end(), {0, 16384, -16384});
    const COLORREF colours[] = {kRed, kGreen, kBlue | DISP_COLOUR_INACTIVE};
    // Channel 0 is raised by 8192 codes, so its flat line sits at RowOf(8192), about 122.5, which
    // rounds to 123.
    const float offsets[] = {8192, 0, 0};
    PaintTraces(samples.data(), kPoints, 3, colours, offsets);

    const int red = static_cast<int>(std::lround(RowOf(8192)));
    const int green = static_cast<int>(std::lround(RowOf(16384)));
    // Across the 400 columns of the plot, more than 390 pixels of each colour lie within one row
    // of the expected line.
    EXPECT_GT(CountColour(image_, kRed, red - 1, red + 1), 390);
    EXPECT_GT(CountColour(image_, kGreen, green - 1, green + 1), 390);
    // Red appears nowhere outside the three rows around its line.
    EXPECT_EQ(CountColour(image_, kRed, 0, red - 2) + CountColour(image_, kRed, red + 2, 400), 0);
    // The channel flagged inactive leaves no blue pixel.
    EXPECT_EQ(CountColour(image_, kBlue, 0, 400), 0);
    EXPECT_EQ(CountColour(image_, 0x00FFFFFF, kPlot.top, kPlot.bottom - 1, kPlot.left, kPlot.right - 1), 0)
        << "the plot is painted over completely";
}

TEST_F(DisplayTest, DrawsSpectrumValuesInRawUnits)
{
    Use(false);
    // Sixty-four spectrum values, all 16384 in raw code units, are expected on row 85, just as a
    // trace of the same code would be.
    std::vector<float> spectrum(64, 16384.0f);
    const COLORREF colour = kGreen;
    QPainter painter(&image_);
    display_->Paint(&painter, &kPlot, kAxis, 64, nullptr, 0);
    display_->DrawSpectrum(spectrum.data(), 64, 1, 0, &colour, nullptr, nullptr, 0);
    display_->EndPaint();
    painter.end();
    const int row = static_cast<int>(std::lround(RowOf(16384)));
    EXPECT_GT(CountColour(image_, kGreen, row - 1, row + 1), 300);
}

TEST_F(DisplayTest, KeepsTheSpikeOfAMillionSamples)
{
    Use(false);
    constexpr int kPoints = 1000000;
    std::vector<std::int16_t> samples(kPoints, 0);
    // The single spike sits at x = 20 + 0.5 * 400 = 220. It has to survive the reduction of a
    // million samples to 400 columns, so columns 215 to 225 are searched.
    samples[kPoints / 2] = 32000;
    PaintTraces(samples.data(), kPoints, 1, &kRed);
    // RowOf(32000) is about 13.5 and is truncated to 13 here.
    const int top = static_cast<int>(RowOf(32000));
    EXPECT_GT(CountColour(image_, kRed, top - 1, top + 1, 215, 225), 0);
    const int zero = static_cast<int>(std::lround(RowOf(0)));
    EXPECT_GT(CountColour(image_, kRed, zero - 1, zero + 1), 390);
}

TEST_F(DisplayTest, PaintsNothingButKeepsItsStateWithoutAPainter)
{
    Use(false);
    std::vector<std::int16_t> samples(100, 0);
    DisplayPaintResult result{};
    // A non-null sentinel shows that a Paint without a painter writes a null Dc rather than
    // leaving the field as it was.
    result.Dc = &result;
    // The cursor at x = 220 is halfway across the plot, so with 100 points it lands on sample 50.
    display_->MouseMove(&kPlot, 0, Position(220, 160));
    EXPECT_NE(display_->Paint(nullptr, &kPlot, kAxis, 100, &result, 0), 0);
    display_->DrawTraces(samples.data(), 100, 1, 0, &kRed, nullptr, nullptr, 0);
    display_->EndPaint();
    EXPECT_EQ(result.Dc, nullptr);
    EXPECT_EQ(result.CursorSample, 50);
}

// Sizes whose sample and spectrum arrays each end right at a guard page.
struct GuardCase {
    int points;
    int channels;
};

class DisplayReadsOnlyItsData : public DisplayTest, public ::testing::WithParamInterface<GuardCase> { };

TEST_P(DisplayReadsOnlyItsData, TracesAndSpectraStopAtTheirLastSample)
{
    Use(false);
    const GuardCase test = GetParam();
    // Both arrays hold points * channels values; for 65536 by 8 that is 524288.
    const std::size_t count = static_cast<std::size_t>(test.points) * test.channels;
    GuardedArray<std::int16_t> samples(count);
    GuardedArray<float> spectrum(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples.Data()[i] = static_cast<std::int16_t>(i);
        spectrum.Data()[i] = static_cast<float>(i % 1000);
    }
    const std::vector<COLORREF> colours(static_cast<std::size_t>(test.channels), kRed);
    const std::vector<float> offsets(static_cast<std::size_t>(test.channels), 100.0f);
    // Marks sit on the last valid point and channel, one past the last point, and one past the
    // last channel, followed by an all-zero entry. The run passes only if none of them leads to a
    // read past the arrays.
    const MarkerStyle marks[] = {{MARKER_CROSS, kGreen, 0, {test.points - 1}, {test.channels - 1}},
                                 {MARKER_CIRCLE, kGreen, 0, {test.points}, {0}},
                                 {MARKER_CIRCLE, kGreen, 0, {0}, {test.channels}},
                                 {}};
    QPainter painter(&image_);
    // The axis may announce far more points than the arrays hold.
    display_->Paint(&painter, &kPlot, kAxis, INT_MAX, nullptr, 0);
    display_->DrawTraces(samples.Data(), test.points, test.channels, test.channels - 1, colours.data(), offsets.data(),
                         marks, 0);
    display_->DrawSpectrum(spectrum.Data(), test.points, test.channels, 0, colours.data(), nullptr, marks, 0);
    display_->EndPaint();
    // Reaching this line without a fault is the whole check.
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Sizes, DisplayReadsOnlyItsData,
                         ::testing::Values(GuardCase{1, 1}, GuardCase{1000, 3}, GuardCase{200000, 2},
                                           GuardCase{65536, 8}));

TEST_F(DisplayTest, PaintAfterAnAbandonedPaintLeavesTheOldPainterAlone)
{
    Use(false);
    const std::int16_t samples[4] = {};
    {
        auto abandoned = std::make_unique<QImage>(100, 100, QImage::Format_RGB32);
        auto painter = std::make_unique<QPainter>(abandoned.get());
        display_->Paint(painter.get(), &kPlot, kAxis, 4, nullptr, 0);
        display_->DrawTraces(samples, 4, 1, 0, &kRed, nullptr, nullptr, 0);
        // The frame is still open when its painter is destroyed. The next Paint has to start a new
        // frame without touching the destroyed painter.
        painter.reset();  // the caller failed before EndPaint
    }
    PaintTraces(samples, 4, 1, &kRed);
    // Four zero samples are spread over 400 columns, with sample i at x fraction i / 4, so the
    // line reaches 3 / 4 * 400 = 300 columns, which is more than 290.
    const int row = static_cast<int>(std::lround(RowOf(0)));
    EXPECT_GT(CountColour(image_, kRed, row - 1, row + 1), 290) << "sample 3 of 4 sits at three quarters";
}

TEST_F(DisplayTest, EndPaintGivesTheCallerItsPainterBack)
{
    Use(true);
    const std::int16_t samples[4] = {};
    // A pen, font and translation are set on the caller's painter before Paint, so that EndPaint
    // can be seen to restore each of them and to switch the antialiased build's render hint off
    // again.
    QPainter painter(&image_);
    const QPen pen(Qt::magenta, 3);
    const QFont font(QStringLiteral("DejaVu Sans"), 17);
    painter.setPen(pen);
    painter.setFont(font);
    painter.translate(5, 7);
    DisplayPaintResult result{};
    display_->Paint(&painter, &kPlot, kAxis, 4, &result, 0);
    display_->DrawTraces(samples, 4, 1, 0, &kRed, nullptr, nullptr, 0);
    // While the frame is open, Dc hands back the caller's own painter.
    EXPECT_EQ(result.Dc, &painter);
    display_->EndPaint();
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(5, 7));
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}

TEST_F(DisplayTest, RefusesEmptyOrNegativeSizes)
{
    Use(false);
    const std::int16_t sample = 0;
    QPainter painter(&image_);
    display_->Paint(&painter, &kPlot, kAxis, 10, nullptr, 0);
    // Zero or negative point counts, a negative channel count and a null sample pointer each make
    // DrawTraces return 0.
    EXPECT_EQ(display_->DrawTraces(&sample, 0, 1, 0, &kRed, nullptr, nullptr, 0), 0);
    EXPECT_EQ(display_->DrawTraces(&sample, -5, 1, 0, &kRed, nullptr, nullptr, 0), 0);
    EXPECT_EQ(display_->DrawTraces(&sample, 1, -1, 0, &kRed, nullptr, nullptr, 0), 0);
    EXPECT_EQ(display_->DrawTraces(nullptr, 10, 1, 0, &kRed, nullptr, nullptr, 0), 0);
    display_->EndPaint();
}

TEST_F(DisplayTest, AnswersMouseMovesInsideThePlotOnly)
{
    Use(false);
    EXPECT_NE(display_->MouseMove(&kPlot, 0, Position(220, 160)), 0);
    // x = 5 is left of the plot, and y = 315 in the next call is below its bottom at 310.
    EXPECT_EQ(display_->MouseMove(&kPlot, 0, Position(5, 160)), 0);
    EXPECT_EQ(display_->MouseMove(&kPlot, 0, Position(220, 315)), 0);
    // An x equal to kPlot.left counts as outside, so the inside check is strict at the left edge.
    EXPECT_EQ(display_->MouseMove(&kPlot, 0, Position(kPlot.left, 160)), 0) << "the edge is outside";
    // A null plot rectangle also gives 0.
    EXPECT_EQ(display_->MouseMove(nullptr, 0, Position(220, 160)), 0);
}

TEST_F(DisplayTest, ReportsTheSampleAndValueUnderTheCursor)
{
    Use(false);
    // At x = 220, y = 85 the sample is (220 - 20) / 400 * 1000 = 500, the X value is 0.5 * 100 =
    // 50, and the Y value is -1 + (310 - 85) / 300 * 2 = 0.5.
    display_->MouseMove(&kPlot, 0, Position(220, 85));
    DisplayPaintResult result{};
    // A painterless Paint with 1000 points is enough to fill in the cursor fields.
    display_->Paint(nullptr, &kPlot, kAxis, 1000, &result, 0);
    display_->EndPaint();
    EXPECT_EQ(result.CursorSample, 500);
    EXPECT_NEAR(result.CursorValue, 0.5f, 0.01f);
    EXPECT_NEAR(result.CursorX, 50.0f, 0.5f);
    float position[2] = {};
    // DISP_CURSOR_POS returns the same X and Y values as a pair of floats.
    EXPECT_NE(display_->Param(DISP_CURSOR_POS, position), 0);
    EXPECT_NEAR(position[0], 50.0f, 0.5f);
    EXPECT_NEAR(position[1], 0.5f, 0.01f);
}

TEST_F(DisplayTest, SelectsWithALeftDragAndTogglesTheZoom)
{
    Use(false);
    // This paint sets 1000 points, so that pixel positions convert to sample numbers.
    display_->Paint(nullptr, &kPlot, kAxis, 1000, nullptr, 0);
    display_->EndPaint();
    // A press at x = 120 maps to sample (120 - 20) / 400 * 1000 = 250.
    EXPECT_NE(display_->MouseButton(&kPlot, DISP_BUTTON_LEFT, Position(120, 100), DISP_ACTION_PRESS), 0);
    display_->MouseMove(&kPlot, DISP_BUTTON_LEFT, Position(200, 100));
    // Dragging to x = 320 maps to sample 750; the selection end is exclusive, hence 751.
    display_->MouseMove(&kPlot, DISP_BUTTON_LEFT, Position(320, 100));
    // Moves without the left button flag do not extend the selection past 750.
    display_->MouseMove(&kPlot, 0, Position(380, 100));
    display_->MouseMove(&kPlot, 0, Position(400, 100));  // released: no longer selecting
    DisplaySelection selection{};
    EXPECT_NE(display_->Param(DISP_SELECTION, &selection), 0);
    EXPECT_EQ(selection.First, 250);
    EXPECT_EQ(selection.End, 751);

    const auto sampleAtLeftEdge = [&] {
        display_->MouseMove(&kPlot, 0, Position(kPlot.left + 1, 100));
        DisplayPaintResult result{};
        display_->Paint(nullptr, &kPlot, kAxis, 1000, &result, 0);
        display_->EndPaint();
        return result.CursorSample;
    };
    // Unzoomed, x = 21 maps to 1 / 400 * 1000 = 2.5, so the result is at most sample 3.
    EXPECT_LE(sampleAtLeftEdge(), 3);
    EXPECT_NE(display_->MouseButton(&kPlot, DISP_BUTTON_LEFT, 0, DISP_ACTION_ZOOM_TOGGLE), 0);
    // Zoomed to samples 250 to 751, one pixel in is about 250 + 501 / 400, or 251.
    EXPECT_NEAR(sampleAtLeftEdge(), 251, 1);
    // A second toggle returns to the full range.
    display_->MouseButton(&kPlot, DISP_BUTTON_LEFT, 0, DISP_ACTION_ZOOM_TOGGLE);
    EXPECT_LE(sampleAtLeftEdge(), 3);
}

TEST_F(DisplayTest, SelectionIsTheWholeBlockBeforeAnyDrag)
{
    Use(false);
    // Without a drag, the selection covers every point of the last paint: First is 0 and End is
    // 4096.
    display_->Paint(nullptr, &kPlot, kAxis, 4096, nullptr, 0);
    display_->EndPaint();
    DisplaySelection selection{};
    display_->Param(DISP_SELECTION, &selection);
    EXPECT_EQ(selection.First, 0);
    EXPECT_EQ(selection.End, 4096);
}

TEST_F(DisplayTest, DrawsMarksAtPointsAndOnSamples)
{
    Use(false);
    std::vector<std::int16_t> samples(2 * 1000, 0);
    const COLORREF colours[] = {kRed, kRed | DISP_COLOUR_INACTIVE};
    MarkerStyle marks[4] = {};
    // At-point marks use axis units, so a vertical line at X = 25 lands on column 20 + 25 / 100 *
    // 400 = 120.
    marks[0].Kind = MARKER_VLINE | MARKER_AT_POINT;
    marks[0].Colour = kBlue;
    marks[0].X = 25.0f;
    marks[0].Y = 0.0f;
    // A horizontal line at Y = 0.5 lands on row 310 - (0.5 + 1) / 2 * 300 = 85.
    marks[1].Kind = MARKER_HLINE | MARKER_AT_POINT;
    marks[1].Colour = kGreen;
    marks[1].X = 0.0f;
    marks[1].Y = 0.5f;
    // On the inactive channel: this call does not know where its samples start.
    marks[2] = {MARKER_CIRCLE, 0x0000FFFF, MARKER_FLAG_MEASURING, {500}, {1}};
    PaintTraces(samples.data(), 1000, 2, colours, nullptr, marks);
    EXPECT_GT(CountColour(image_, kBlue, kPlot.top, kPlot.bottom - 1, 120, 120), 250);
    EXPECT_GT(CountColour(image_, kGreen, 85, 85), 350);
    // The circle marked on inactive channel 1 leaves no pixel of its colour anywhere.
    EXPECT_EQ(CountColour(image_, 0x0000FFFF, 0, 319), 0);
}

TEST_F(DisplayTest, HandsTheCallerAPainterPlacedAtThePlot)
{
    Use(false);
    DisplayPaintResult result{};
    QPainter painter(&image_);
    display_->Paint(&painter, &kPlot, kAxis, 0, &result, 0);
    ASSERT_EQ(result.Dc, &painter);
    // The handed-back painter has its origin at the plot's top-left corner, so a 3 by 3 fill at
    // (0, 0) covers columns 20 to 22 and rows 10 to 12, nine pixels in all.
    static_cast<QPainter*>(result.Dc)->fillRect(QRect(0, 0, 3, 3), QColor(Rgb(kGreen)));
    display_->EndPaint();
    painter.end();
    EXPECT_EQ(CountColour(image_, kGreen, kPlot.top, kPlot.top + 2, kPlot.left, kPlot.left + 2), 9);
}

TEST_F(DisplayTest, LabelsTheAxes)
{
    Use(false);
    DisplayStyleRecord style{};
    style.XCells = 4;
    style.YCells = 4;
    style.Margin = 10;
    style.TextColour = 0x00FFFFFF;
    // With this style and a 10-pixel margin, labels are expected in the left and bottom margins.
    style.Options = 0xC0000000u;
    style.FontSize = 8;
    style.TickLength = 6;
    display_->SetStyle(&style);
    display_->Param(DISP_X_UNIT, const_cast<char*>("ms"));
    // The Y unit is UTF-8 text outside the ASCII range.
    display_->Param(DISP_Y_UNIT, const_cast<char*>("мВ"));
    QPainter painter(&image_);
    display_->Paint(&painter, &kPlot, kAxis, 0, nullptr, 0);
    display_->EndPaint();
    painter.end();
    EXPECT_GT(CountNotColour(image_, kBackground, kPlot.top + 20, kPlot.bottom - 30, kPlot.left, kPlot.left + 70), 10)
        << "Y labels in the left margin";
    EXPECT_GT(CountNotColour(image_, kBackground, kPlot.bottom - 14, kPlot.bottom - 1, kPlot.left + 80, kPlot.right),
              10)
        << "X labels in the bottom margin";
}

// One axis range with its cell counts and units, and the texts expected among those drawn.
struct LabelCase {
    float axis[6];
    int xCells;
    int yCells;
    const char* xUnit;
    const char* yUnit;
    std::vector<const char*> texts;  // among the texts drawn
};

class AxisLabelsDrawn : public DisplayTest, public ::testing::WithParamInterface<LabelCase> { };

TEST_P(AxisLabelsDrawn, InEngineeringNotationOneLabelPerCell)
{
    const LabelCase& c = GetParam();
    Use(false);
    DisplayStyleRecord style{};
    style.XCells = c.xCells;
    style.YCells = c.yCells;
    style.Margin = 10;
    style.Options = 0xC0000000u;
    style.FontSize = 6;
    style.TickLength = 6;
    display_->SetStyle(&style);
    display_->Param(DISP_X_UNIT, const_cast<char*>(c.xUnit));
    display_->Param(DISP_Y_UNIT, const_cast<char*>(c.yUnit));
    // The painter draws into a TextRecorder, whose texts list keeps each drawn string together
    // with its font.
    TextRecorder device;
    QPainter painter(&device);
    display_->Paint(&painter, &kPlot, c.axis, 0, nullptr, 0);
    display_->EndPaint();
    painter.end();
    for (const char* text : c.texts)
        EXPECT_TRUE(device.Has(QString::fromUtf8(text))) << text;
    // Every Y tick, the Y unit, and the X ticks that fit beside the last one with its unit.
    EXPECT_GE(device.texts.size(), static_cast<std::size_t>(c.yCells + 1 + 1 + 2));
    // For the first case, with 4 Y cells and 8 X cells, between 4 + 1 + 1 + 2 = 8 and 4 + 1 + 1 +
    // 8 + 1 = 15 texts are allowed.
    EXPECT_LE(device.texts.size(), static_cast<std::size_t>(c.yCells + 1 + 1 + c.xCells + 1));
    for (const TextRecorder::Text& text : device.texts) {
        // No text may use exponent notation such as 2.6e+05, and none may be smaller than 8
        // points.
        EXPECT_FALSE(text.text.contains(QLatin1Char('e'), Qt::CaseSensitive) && text.text.contains(QLatin1Char('+')))
            << text.text.toStdString();
        EXPECT_GE(text.font.pointSizeF(), 8.0) << text.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisLabelsDrawn,
    ::testing::Values(LabelCase{{0, 262144, -32768, 32768, -32767, 32768},
                                8,
                                4,
                                "samples",
                                "LSB",
                                {"262.1 k samples", "k LSB", "-32.77", "16.38", "0"}},
                      LabelCase{
                          {0, 10.24f, -5, 5, -32767, 32768}, 10, 8, "ms", "V", {"10.24 ms", "V", "-3.75", "1.25"}},
                      LabelCase{{0, 5000, -120, 0, -32767, 32768}, 4, 6, "kHz", "dB", {"5 MHz", "dB", "-120", "-60"}},
                      LabelCase{{0, 10000, -2500, 2500, -32767, 32768}, 4, 4, "", "mV", {"10 k", "V", "-2.5"}}));

TEST_F(DisplayTest, AxisTextsUseTheConfiguredSizeInPoints)
{
    Use(false);
    // Sizes below 8 points are raised to 8: asking for 6 gives 8, while 8 and 11 stay as asked.
    for (int asked : {6, 8, 11}) {
        DisplayStyleRecord style{};
        style.XCells = 4;
        style.YCells = 4;
        style.Options = 0xC0000000u;
        style.FontSize = asked;
        style.TickLength = 6;
        display_->SetStyle(&style);
        TextRecorder device;
        QPainter painter(&device);
        display_->Paint(&painter, &kPlot, kAxis, 0, nullptr, 0);
        display_->EndPaint();
        painter.end();
        ASSERT_FALSE(device.texts.empty());
        for (const TextRecorder::Text& text : device.texts)
            EXPECT_EQ(text.font.pointSizeF(), std::max(asked, 8)) << "asked " << asked;
    }
}

// A change the frame, grid, selection band or labels show, made between two paints.
struct BackdropChange {
    const char* name;
    // The change is applied between paints; plot, axis and points describe the paint that follows
    // it.
    std::function<void(ILUPANEL&)> change;
    RECT plot;
    std::array<float, 6> axis;
    int points;
};

class BackdropChanges : public DisplayTest, public ::testing::WithParamInterface<bool> {
protected:
    // The picture of a paint of a few samples.
    QImage Picture(ILUPANEL& display, const RECT& plot, const float* axis, int points)
    {
        // Each picture starts from a white 440 by 320 RGB32 image and draws one channel of
        // constant code 1000.
        QImage image(440, 320, QImage::Format_RGB32);
        image.fill(Qt::white);
        const std::vector<std::int16_t> samples(static_cast<std::size_t>(points), 1000);
        QPainter painter(&image);
        display.Paint(&painter, &plot, axis, points, nullptr, 0);
        display.DrawTraces(samples.data(), points, 1, 0, &kRed, nullptr, nullptr, 0);
        display.EndPaint();
        return image;
    }
    // A labelled style with margin, frame, grid and text colours plus an X unit, so that every
    // part of the backdrop is drawn.
    static void Label(ILUPANEL& display)
    {
        DisplayStyleRecord style{};
        style.XCells = 4;
        style.YCells = 4;
        style.Margin = 10;
        style.Options = 0xC0000000u;
        style.FrameColour = 0x00202020;
        style.GridColour = 0x00404040;
        style.TextColour = 0x00C0C0C0;
        style.FontSize = 8;
        style.TickLength = 6;
        display.SetStyle(&style);
        display.Param(DISP_X_UNIT, const_cast<char*>("samples"));
    }
};

TEST_P(BackdropChanges, ShowInTheNextPaintAsOnAFreshDisplay)
{
    Use(GetParam());
    // Presses at x = 150, drags to 300 with the left button, then moves without it, which ends the
    // selection.
    const auto drag = [](ILUPANEL& display) {
        display.MouseButton(&kPlot, DISP_BUTTON_LEFT, Position(150, 100), DISP_ACTION_PRESS);
        display.MouseMove(&kPlot, DISP_BUTTON_LEFT, Position(300, 100));
        display.MouseMove(&kPlot, 0, Position(300, 100));
    };
    const std::array<float, 6> axis{0, 100, -1, 1, -32767, 32768};
    const BackdropChange changes[] = {
        {"nothing", [](ILUPANEL&) {}, kPlot, axis, 400},
        {"style",
         [](ILUPANEL& display) {
             DisplayStyleRecord style{};
             style.XCells = 5;
             style.YCells = 3;
             style.Options = 0xC0000000u;
             style.GridColour = 0x0000FF00;
             style.FontSize = 9;
             style.TickLength = 4;
             display.SetStyle(&style);
         },
         kPlot, axis, 400},
        {"X unit", [](ILUPANEL& display) { display.Param(DISP_X_UNIT, const_cast<char*>("ms")); }, kPlot, axis, 400},
        {"Y unit", [](ILUPANEL& display) { display.Param(DISP_Y_UNIT, const_cast<char*>("V")); }, kPlot, axis, 400},
        {"axis", [](ILUPANEL&) {}, kPlot, {0, 2.5f, -5, 5, -32767, 32768}, 400},
        {"points", [](ILUPANEL&) {}, kPlot, axis, 900},
        {"plot", [](ILUPANEL&) {}, RECT{0, 0, 300, 200}, axis, 400},
        {"selection", drag, kPlot, axis, 400},
        {"zoom",
         [&](ILUPANEL& display) {
             drag(display);
             display.MouseButton(&kPlot, DISP_BUTTON_LEFT, 0, DISP_ACTION_ZOOM_TOGGLE);
         },
         kPlot, axis, 400},
        {"selection colour",
         [&](ILUPANEL& display) {
             drag(display);
             DisplayScheme scheme{};
             scheme.Kind = 3;
             scheme.CursorColour = 0x000000FF;
             display.Param(DISP_SCHEME, &scheme);
         },
         kPlot, axis, 400},
    };
    // Each change is made on two new instances, one that has already painted a picture and one
    // that has not. Equal pictures afterwards show that nothing the change affects carries over
    // from the earlier paint.
    for (const BackdropChange& c : changes) {
        SCOPED_TRACE(c.name);
        ILUPANEL* fresh = static_cast<ILUPANEL*>(library_->Factory()->CreateInstance("ILUPANEL", 0));
        ASSERT_NE(fresh, nullptr);
        ILUPANEL* painted = static_cast<ILUPANEL*>(library_->Factory()->CreateInstance("ILUPANEL", 0));
        ASSERT_NE(painted, nullptr);
        Label(*painted);
        // The first picture itself is thrown away; only its effect on the instance matters.
        Picture(*painted, kPlot, axis.data(), 400);
        c.change(*painted);
        Label(*fresh);
        // The selection is measured in the samples of the last paint, made here without a painter.
        fresh->Paint(nullptr, &kPlot, axis.data(), 400, nullptr, 0);
        fresh->EndPaint();
        c.change(*fresh);
        const QImage after = Picture(*painted, c.plot, c.axis.data(), c.points);
        // Pictures must match exactly, pixel for pixel, in both builds.
        EXPECT_TRUE(after == Picture(*fresh, c.plot, c.axis.data(), c.points));
        fresh->Release();
        painted->Release();
    }
}

TEST_P(BackdropChanges, KeptBackdropIsTheOneDrawnThroughThePainter)
{
    Use(GetParam());
    Label(*display_);
    display_->Param(DISP_Y_UNIT, const_cast<char*>("V"));
    const float axis[6] = {0, 2.5f, -5, 5, -32767, 32768};
    // The display sets the pixels of 32-bit images itself; other formats go through the painter.
    QImage kept(440, 320, QImage::Format_RGB32);
    QImage drawn(440, 320, QImage::Format_ARGB32);
    for (QImage* image : {&kept, &drawn}) {
        image->fill(Qt::white);
        // Two paints per image, so the second one follows an earlier paint with unchanged
        // settings.
        for (int paint = 0; paint < 2; ++paint) {
            QPainter painter(image);
            display_->Paint(&painter, &kPlot, axis, 400, nullptr, 0);
            display_->EndPaint();
        }
    }
    drawn = drawn.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) {
            const QRgb a = kept.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            // Keeps the largest difference in any colour channel over all pixels.
            worst = std::max(
                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    // Antialiased edges may round differently on another pixel format.
    EXPECT_LE(worst, GetParam() ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(PlainAndAntialiased, BackdropChanges, ::testing::Bool());

TEST_F(DisplayTest, PlainDisplayHasNoAfterglow)
{
    Use(false);
    const int fade = 50;
    // The plain build refuses DISP_FADE by returning 0; the const_cast only fits the non-const
    // parameter.
    EXPECT_EQ(display_->Param(DISP_FADE, const_cast<int*>(&fade)), 0);
}

TEST_F(DisplayTest, AntialiasedAfterglowFadesEarlierTracesInTheDrawCall)
{
    Use(true);
    int fade = 60;
    // The antialiased build accepts a fade value of 60.
    ASSERT_NE(display_->Param(DISP_FADE, &fade), 0);
    // Away from the grid lines, which are not background either.
    const std::vector<std::int16_t> high(500, 20000);
    const std::vector<std::int16_t> low(500, -20000);
    // RowOf(20000) is about 68.4 and RowOf(-20000) about 251.6, which round to 68 and 252.
    const int highRow = static_cast<int>(std::lround(RowOf(20000)));
    const int lowRow = static_cast<int>(std::lround(RowOf(-20000)));
    PaintTraces(high.data(), 500, 1, &kRed);

    QPainter painter(&image_);
    display_->Paint(&painter, &kPlot, kAxis, 500, nullptr, 0);
    display_->DrawTraces(low.data(), 500, 1, 0, &kRed, nullptr, nullptr, 0);
    // Copies the image while the frame is still open, so any change EndPaint makes shows up as a
    // difference.
    const QImage beforeEnd = image_.copy();
    display_->EndPaint();
    painter.end();
    EXPECT_EQ(image_, beforeEnd) << "EndPaint must not cover the caller's drawing";
    EXPECT_GT(CountReddish(image_, highRow - 1, highRow + 1, kPlot.left + 5, kPlot.right - 5), 300)
        << "the earlier trace glows on";
    EXPECT_GT(CountReddish(image_, lowRow - 1, lowRow + 1, kPlot.left + 5, kPlot.right - 5), 300);

    // With fade 0, a new paint of the low trace leaves nothing reddish on the high row.
    fade = 0;
    display_->Param(DISP_FADE, &fade);
    PaintTraces(low.data(), 500, 1, &kRed);
    EXPECT_EQ(CountReddish(image_, highRow - 1, highRow + 1, kPlot.left + 5, kPlot.right - 5), 0)
        << "fade 0 wipes the afterglow";
}

}  // namespace
