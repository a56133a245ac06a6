/*
 * Tests what the main window hands its display component when it paints. By default a
 * `RecordingDisplay` stands in, which shows the order of calls, the axes and unit texts, and the
 * marker lists for traces and spectra. `PaintBlock` runs a block through `session().ProcessData`
 * and clears the record, so only `OnPaint`'s own calls remain to be checked. Later tests load the
 * real display and spectrum libraries: one checks that no `QPainter` stays active on any paint
 * path, including a display that throws, and one renders into an image.
 */
#include "tests/support/controls.h"
#include "engine/Processing.h"
#include "tests/ui/processing/ProcessingFixture.h"
#include "ui/MarkersWindow.h"
#include "ui/PlotArea.h"

#include <QImage>

#include <functional>
#include <string>

namespace {

// Installs the recorder as `State.Display` for each test. It is taken out again before the base
// `TearDown` destroys the form.
class Painting : public ProcessingFixture {
protected:
    void SetUp() override
    {
        ProcessingFixture::SetUp();
        form->State.Display = &display;
    }
    void TearDown() override
    {
        form->State.Display = nullptr;
        ProcessingFixture::TearDown();
    }

    // Processes a time block and paints it once without a device.
    void PaintBlock(const std::vector<short>& samples, int channels)
    {
        PutBlock(samples, channels);
        ASSERT_TRUE(form->session().ProcessData());
        // Whatever was recorded while processing is dropped, so indexes into `calls` count from
        // the paint's first call.
        display.calls.clear();
        form->OnPaint();
    }

    RecordingDisplay display;
};

TEST_F(Painting, WithoutDataOnlyTheFrameIsDrawn)
{
    form->State.DataValid = 0;
    form->OnPaint();
    // With no data the paint is only the two unit `Param` calls, a `Paint` with zero points and no
    // result record, and `EndPaint`; no trace is drawn.
    EXPECT_EQ(display.Names(), (std::vector<std::string>{"Param3", "Param4", "Paint", "EndPaint"}));
    EXPECT_EQ(display.calls[2].points, 0);
    EXPECT_FALSE(display.calls[2].result);
}

// Before any block, the axes are derived from the settings. X scale 0 counts samples, giving
// 0..1024. X scale 1 gives time, 1024 / 100000 s = 10.24 ms. Y scale 0 gives codes: 14 bits give
// ±2^13 = ±8192. Y scale 1 takes ±2.5 from the input range. The language picks the unit texts.
TEST_F(Painting, BeforeTheFirstBlockTheAxesFollowTheSettings)
{
    form->State.DataValid = 0;
    form->State.BlockSize = 1024;
    form->State.ChannelCount = 2;
    form->State.ActualRate = 100000.0f;
    form->State.DeviceMode = 1;
    form->State.AdcBits = 14;
    struct Case {
        int language;
        int xScale;
        int yScale;
        float x1;
        float y1;
        const char* xUnit;
        const char* yUnit;
    } cases[] = {{0, 0, 0, 1024.0f, 8192.0f, "samples", "LSB"},
                 {0, 1, 1, 10.24f, 2.5f, "ms", "V"},
                 {1, 0, 1, 1024.0f, 2.5f, "Отсч", "В"},
                 {1, 1, 0, 10.24f, 8192.0f, "мс", "МЗР"}};
    for (const Case& c : cases) {
        form->State.Language = c.language;
        Choose(Control<TRadioGroup>(form->Settings, "RadioGroupScale"), c.xScale);
        Choose(Control<TRadioGroup>(form->Settings, "RadioGroupYScale"), c.yScale);
        form->State.InputRange = form->State.UnitsPerCode = 2.5f;  // as the board's range gives them
        display.calls.clear();
        form->OnPaint();
        // The first two recorded calls are expected to be the X and Y unit `Param` calls, which is
        // why `calls[0]` and `calls[1]` carry the texts.
        const DisplayCall* paint = display.Find("Paint");
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->points, 0);
        EXPECT_FLOAT_EQ(paint->axes[0], 0.0f);
        EXPECT_FLOAT_EQ(paint->axes[1], c.x1);
        EXPECT_FLOAT_EQ(paint->axes[2], -c.y1);
        EXPECT_FLOAT_EQ(paint->axes[3], c.y1);
        EXPECT_EQ(display.calls[0].text, c.xUnit);
        EXPECT_EQ(display.calls[1].text, c.yUnit);
    }
}

// 12-bit codes give a Y axis of ±2048, and 1024 points at 100 kHz give 10.24 ms. After the paint
// `PendingBlock` is expected to be 0, so the block has been taken up by the paint.
TEST_F(Painting, TimeTracesInCallOrder)
{
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupScale"), 1);
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupYScale"), 0);
    form->State.AdcBits = 12;
    form->State.ActualRate = 100000.0f;
    form->State.DeviceMode = 1;
    PaintBlock(std::vector<short>(1024, 0), 1);
    EXPECT_EQ(display.Names(),
              (std::vector<std::string>{"Param3", "Param4", "Param2", "Paint", "DrawTraces", "EndPaint"}));
    EXPECT_EQ(display.calls[0].text, "ms");
    EXPECT_EQ(display.calls[1].text, "LSB");
    EXPECT_EQ(display.calls[2].intValue, DISP_FLAG_STANDARD);
    const DisplayCall& paint = display.calls[3];
    EXPECT_EQ(paint.points, 1024);
    EXPECT_TRUE(paint.result);
    EXPECT_FLOAT_EQ(paint.axes[1], 10.24f);
    EXPECT_FLOAT_EQ(paint.axes[2], -2048.0f);
    EXPECT_FLOAT_EQ(paint.axes[3], 2048.0f);
    const DisplayCall& traces = display.calls[4];
    EXPECT_EQ(traces.points, 1024);
    EXPECT_EQ(traces.channels, 1);
    EXPECT_EQ(traces.data, form->State.Samples.GetShorts());
    EXPECT_TRUE(traces.markerList);
    EXPECT_EQ(form->State.PendingBlock, 0);
}

// The time unit follows the block's length. 500 points at 1 kHz span 500 ms. 20 points at 2 Hz
// span 10 s, shown as "sec". 1024 points at 100 kHz span 10.24 ms.
TEST_F(Painting, TimeAxisScalesToItsUnit)
{
    struct Case {
        int points;
        float rate;
        float x1;
        const char* unit;
    } cases[] = {{500, 1000.0f, 500.0f, "ms"}, {20, 2.0f, 10.0f, "sec"}, {1024, 100000.0f, 10.24f, "ms"}};
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupScale"), 1);
    form->State.DeviceMode = 1;
    for (const Case& c : cases) {
        form->State.ActualRate = c.rate;
        PaintBlock(std::vector<short>(static_cast<std::size_t>(c.points), 0), 1);
        EXPECT_FLOAT_EQ(form->State.View.X1, c.x1) << c.points;
        EXPECT_EQ(display.calls[0].text, c.unit) << c.points;
    }
}

TEST_F(Painting, OneChannelShownIsOneTraceWithoutMarkers)
{
    // `ViewChannel` 2 selects the second channel: one trace drawn as active index 0, in the second
    // channel's colour, and with no marker list at all.
    form->State.ViewChannel = 2;
    PaintBlock(Interleave({{1, 2, 3, 4}, {5, 6, 7, 8}}), 2);
    const DisplayCall* traces = display.Find("DrawTraces");
    ASSERT_NE(traces, nullptr);
    EXPECT_EQ(traces->channels, 1);
    EXPECT_EQ(traces->active, 0);
    EXPECT_FALSE(traces->markerList);
    EXPECT_EQ(traces->colours, (std::vector<COLORREF>{form->State.ChannelColors[1]}));
}

TEST_F(Painting, TriggerPointsOfEveryChannelFitTheMarkerList)
{
    form->State.SyncOn = 1;
    form->State.SoftSync = 1;
    form->State.SoftSyncMode = 1;
    form->State.SyncChannel = 9;  // not one of the block's channels: every channel gets a point
    form->State.ScrollOffset = 100;
    PaintBlock(Interleave({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}), 3);
    int points = 0;
    int zeroLines = 0;
    const DisplayCall* traces = display.Find("DrawTraces");
    ASSERT_NE(traces, nullptr);
    // Counts each kind of entry in the list up to its ending record; with three channels there
    // must be one trigger point and one zero line per channel.
    for (const MarkerStyle& m : traces->markers) {
        points += m.Kind == 0x40000203;
        zeroLines += m.Kind == (MARKER_AT_POINT | MARKER_HLINE);
    }
    EXPECT_EQ(points, 3);
    EXPECT_EQ(zeroLines, 3);
}

TEST_F(Painting, MarkersSnapToTheExtremeInTheirWindow)
{
    std::vector<short> samples(256, 0);
    samples[90] = 500;
    samples[120] = -700;
    form->State.Marker1Sample = 100;
    form->State.Marker2Sample = 100;
    form->State.Markers[0].Channel = form->State.Markers[2].Channel = 0;
    // Both marker windows start at sample 100 and are 64 samples wide. The maximum 500 at 90 and
    // the minimum -700 at 120 are the extremes within them.
    Slide(Control<TTrackBar>(form->Settings, "TrackBarM1SnapWd"), 5);  // 64 samples
    Slide(Control<TTrackBar>(form->Settings, "TrackBarM2SnapWd"), 5);
    Control<TSpeedButton>(form->Settings, "SpdBtnM1Snap2Max")->click();
    Control<TSpeedButton>(form->Settings, "SpdBtnM2Snap2Min")->click();
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupYScale"), 0);
    PaintBlock(samples, 1);
    EXPECT_EQ(form->State.Markers[0].Position, 90);
    // The entry after marker 1 is expected at the same position as marker 1.
    EXPECT_EQ(form->State.Markers[1].Position, 90);
    EXPECT_EQ(form->State.Markers[2].Position, 120);
    const DisplayCall* traces = display.Find("DrawTraces");
    ASSERT_NE(traces, nullptr);
    EXPECT_EQ(traces->markers[0].Position, 90);
    // Y scale 0 reads in codes, so the snapped maximum shows as 500.
    EXPECT_EQ(form->State.MarkersInfoText[RowY1], "500.0000");
}

TEST_F(Painting, MarkerOnAChannelPastTheBlockStaysWherePlaced)
{
    form->State.Marker1Sample = 2;
    // A marker whose channel is not in the block is not snapped, even with a wide window; it stays
    // at sample 2.
    form->State.Markers[0].Channel = 2;  // == channel count
    Slide(Control<TTrackBar>(form->Settings, "TrackBarM1SnapWd"), 7);
    PaintBlock(Interleave({{1, 9, 1, 1}, {1, 1, 1, 9}}), 2);
    EXPECT_EQ(form->State.Markers[0].Position, 2);
}

TEST_F(Painting, HiddenFreeMarkerMovesOutOfThePlot)
{
    // A free marker left at X 3 with no sample is expected to be drawn at twice `X1`, outside the
    // plot, and its placed flag is expected to be cleared.
    ClickTo(Control<TCheckBox>(form->Settings, "CheckBoxSnapToChannel1"), false);
    form->State.Marker1Placed = 1;
    form->State.Marker1Point[0] = 3.0f;
    form->State.Marker1Point[1] = 0.5f;
    form->State.Marker1Sample = -1;
    PaintBlock(std::vector<short>(64, 0), 1);
    const DisplayCall* traces = display.Find("DrawTraces");
    ASSERT_NE(traces, nullptr);
    EXPECT_TRUE(traces->markers[0].Kind & MARKER_AT_POINT);
    EXPECT_FLOAT_EQ(traces->markers[0].X, 2.0f * form->State.View.X1);
    EXPECT_EQ(form->State.Marker1Placed, 0);
}

TEST_F(Painting, SpectrumIsOneCallWithAFiveEntryList)
{
    LoadedComponent<IFasorix> fasorix("Fasorix", "libFasorix.so", "IFasorix");
    ASSERT_NE(fasorix.object, nullptr);
    // `UseSpectrum` switches the window to spectra from the loaded object. The sine has 64 cycles
    // in 1024 samples, which puts its peak in bin 64.
    UseSpectrum(fasorix.object);
    form->State.ActualRate = 8000.0f;
    form->State.DeviceMode = 1;
    form->State.Marker1Sample = 60;
    Slide(Control<TTrackBar>(form->Settings, "TrackBarM1SnapWd"), 6);  // 32 values
    PaintBlock(Sine(1024, 64, 10000), 1);
    // A spectrum paint sends no unit `Param` calls and draws once with `DrawSpectrum`.
    EXPECT_EQ(display.Names(), (std::vector<std::string>{"Param2", "Paint", "DrawSpectrum", "EndPaint"}));
    const DisplayCall* spectrum = display.Find("DrawSpectrum");
    EXPECT_FALSE(spectrum->offsets);
    // The recorder drops the ending record, so four stored entries mean a five-entry list.
    ASSERT_EQ(spectrum->markers.size(), 4u);
    EXPECT_EQ(spectrum->markers[0].Position, 63);
    EXPECT_EQ(form->State.Markers[0].Position, -1);           // the snap goes into the list only
    EXPECT_EQ(form->State.MarkersInfoText[RowX1], "0.5000");  // kHz: bin 64 of 512 over 4 kHz
    // The spectrum pointer is cleared before `fasorix` goes out of scope, so the form does not
    // keep it past this test.
    form->State.SpectrumObject = nullptr;
}

// With the window hidden, `ProcessData` leaves the block pending. The next event processing paints
// it without a device context and takes up the block.
TEST_F(Painting, HiddenWindowStillHandsOverTheBlock)
{
    form->hide();
    PutBlock(std::vector<short>(64, 0), 1);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_EQ(form->State.PendingBlock, 64);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->State.PendingBlock, 0);
    const DisplayCall* paint = display.Find("Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_FALSE(paint->dc);
}

TEST_F(Painting, FrameRateOverTenBlocks)
{
    // Ten frames counted and a last time moved 1000 back make this paint compute a frame rate. The
    // count is then reset and the rate is written to the status bar.
    form->State.ShowFrameRate = 1;
    form->State.FpsAveraging = 1;
    form->State.FrameCount = 10;
    form->State.FpsLastTime -= 1000;
    PaintBlock(std::vector<short>(64, 0), 1);
    EXPECT_EQ(form->State.FrameCount, 0);
    EXPECT_GT(form->State.FramesPerSecond, 0.0f);
    EXPECT_TRUE(form->StatusBar1->PanelText(0).contains(" fps; "));
}

// Warnings Qt prints about painters, gathered while a test runs.
class PainterWarnings {
public:
    // Only one instance may exist at a time, since every instance shares the static `seen_`. The
    // destructor puts back the handler that was there before.
    PainterWarnings()
    {
        seen_ = &texts;
        previous_ = qInstallMessageHandler(&Record);
    }
    ~PainterWarnings()
    {
        qInstallMessageHandler(previous_);
        seen_ = nullptr;
    }
    std::vector<std::string> texts;

private:
    // Messages that do not mention a painter are dropped here and not passed on to the previous
    // handler.
    static void Record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (seen_ && (message.contains("active painter") || message.contains("QPainter")))
            seen_->push_back(message.toStdString());
    }
    static inline std::vector<std::string>* seen_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

// The real display, failing half-way through drawing the traces when asked to.
class FailingDisplay : public RecordingDisplay {
public:
    // Forwards drawing to the real display, so these calls are not recorded in `calls`.
    // `SetStyle`, `DrawSpectrum` and the mouse calls stay the recorder's no-ops.
    explicit FailingDisplay(ILUPANEL* real) : real_(real) { }
    int Param(int code, void* value) override { return real_->Param(code, value); }
    int Paint(HDC dc, const RECT* plot, const float* axis, int points, DisplayPaintResult* result,
              int reserved) override
    {
        return real_->Paint(dc, plot, axis, points, result, reserved);
    }
    int DrawTraces(const std::int16_t* samples, int points, int channels, int active, const COLORREF* colours,
                   const float* offsets, const MarkerStyle* markers, int reserved) override
    {
        // Throws before the real display draws, so it has had `Paint` but gets neither the traces
        // nor `EndPaint` from this call.
        if (fail)
            throw std::runtime_error("display failed");
        return real_->DrawTraces(samples, points, channels, active, colours, offsets, markers, reserved);
    }
    int EndPaint() override { return real_->EndPaint(); }
    bool fail = false;

private:
    ILUPANEL* real_;
};

TEST_F(Painting, NoPainterOutlivesAPaintWhateverPathItTakes)
{
    LoadedComponent<ILUPANEL> lupanel("LUPANEL", "libLupanel.so", "ILUPANEL");
    ASSERT_NE(lupanel.object, nullptr);
    FailingDisplay failing(lupanel.object);
    form->State.Display = &failing;
    // The window is shown and its events processed before the warnings are gathered, so messages
    // from showing it are not counted.
    auto* plot = static_cast<TPlotArea*>(form->centralWidget());
    form->resize(800, 600);
    form->show();
    QCoreApplication::processEvents();
    PainterWarnings warnings;

    // An `ASSERT` inside the lambda returns only from the lambda, not from the test.
    const auto block = [this] {
        PutBlock(std::vector<short>(256, 100), 1);
        ASSERT_TRUE(form->session().ProcessData());
    };
    const struct Path {
        const char* name;
        std::function<void()> prepare;
        bool direct;
    } paths[] = {
        {"without data", [this] { form->State.DataValid = 0; }, false},
        {"time traces", block, false},
        {"frame rate shown after ten blocks",
         [&] {
             form->State.ShowFrameRate = 1;
             form->State.FrameCount = 10;
             form->State.FpsLastTime -= 1000;
             block();
         },
         false},
        {"display failing half-way",
         [&] {
             failing.fail = true;
             block();
         },
         false},
        {"called outside a paint event",
         [&] {
             // The last path clears the failure set by the path before it and then calls `OnPaint`
             // directly, outside any paint event.
             failing.fail = false;
             block();
         },
         true},
    };
    // The paths run in order and share state: a path does not clear what the previous one set.
    // After each path, no painter warning may have appeared and the plot must have no active
    // painter.
    for (const Path& path : paths) {
        path.prepare();
        if (path.direct)
            form->OnPaint();
        else
            plot->repaint();
        QCoreApplication::processEvents();
        EXPECT_TRUE(warnings.texts.empty())
            << path.name << ": " << (warnings.texts.empty() ? "" : warnings.texts.front());
        EXPECT_FALSE(plot->paintingActive()) << path.name;
        EXPECT_EQ(plot->ActivePainter(), nullptr) << path.name;
        warnings.texts.clear();
    }
    // The recorder is put back before `failing` and the loaded display go out of scope.
    form->hide();
    form->State.Display = &display;
}

// Builds its own preview source, dialog responder and window instead of using the fixture. It
// paints one block through the real display into a `QImage` and checks that the trace shows in the
// first channel's colour.
TEST(PaintingIntoAnImage, PlainDisplayDrawsTheTrace)
{
    RecordingDisplay preview;
    ScopedPreviewDisplaySource source([&](FactorySlot&) -> ILUPANEL* { return &preview; });
    TestDialogResponder dialogs;
    LoadedComponent<ILUPANEL> lupanel("LUPANEL", "libLupanel.so", "ILUPANEL");
    ASSERT_NE(lupanel.object, nullptr);
    TMainWindowForm form;
    DisplayStyleRecord style{0x40000000, 10,       10,       10,       0x000000,
                             0xFFFFFF,   0xC0C0C0, 0x000000, 0x640000, static_cast<std::uint32_t>(0xC0000000),
                             nullptr,    6,        6,        nullptr};
    lupanel.object->SetStyle(&style);
    form.State.Display = lupanel.object;
    form.State.ChannelPalette[0] = 0x0000FF;  // red
    // Set by hand because this test does not get the fixture's defaults.
    form.State.ReverseChannels = 0;
    std::vector<short> samples(512);
    for (int i = 0; i < 512; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<short>(i % 64 < 32 ? 16000 : -16000);
    ASSERT_TRUE(form.State.Samples.Assign(samples.data(), 512));
    form.State.ChannelCount = form.State.BufferChannels = 1;
    form.State.PendingBlock = 512;
    form.State.DataValid = 1;
    form.State.DisplaySampleCount = 512;
    ASSERT_TRUE(form.session().ProcessData());

    auto* plot = static_cast<TPlotArea*>(form.centralWidget());
    plot->resize(400, 300);
    QImage image(plot->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    plot->render(&image);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 100);
    EXPECT_EQ(form.State.PendingBlock, 0);
    form.State.Display = nullptr;
}

}  // namespace
