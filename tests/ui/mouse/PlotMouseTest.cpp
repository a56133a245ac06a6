// Markers, the trigger level, offsets and the zoom set with the mouse on a painted block.
#include "tests/support/controls.h"
#include "tests/ui/mouse/PlotFixture.h"

#include "ui/FileFormatWindows.h"
#include "ui/MarkersWindow.h"
#include "ui/PopupSliders.h"

#include <QCursor>
#include <QScrollBar>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

// Board E: two channels in reversed order, no hardware trigger, samples on the X axis
// and codes on the Y axis, at the rate where its signals have the periods in samples that the
// cases rely on.
const std::string kBoardE = "BlockSize = 1024 ;\r\nSamplingRate = 20000 ;\r\nXScale = 0 ;\r\nYScale = 0 ;\r\n";

// Adds a start that spreads two traces apart, and a helper that places a marker with a real click.
class PlotMouse : public PlotFixture {
protected:
    // The two traces spread apart: the block's first channel in the upper half, drawn in
    // the last slot (the board delivers its channels in reversed order).
    void StartSpread(const std::string& configuration = kBoardE)
    {
        Start("E", configuration);
        UseTwoChannels();
        AcquireBlock();
        ASSERT_EQ(form->State.ChannelCount, 2);
        // The slot expectations in these tests rely on the reversed channel order.
        ASSERT_EQ(form->State.ReverseChannels, 1);
        Control<TSpeedButton>(form.get(), "SpeedButton5")->click();
        // The lower-indexed slot has the smaller shown offset; the yFraction cases rely on slot 1
        // showing above slot 0.
        ASSERT_GT(form->State.ChannelOffsetShown[1], form->State.ChannelOffsetShown[0]);
    }

    // The button must enter placing mode. The move comes before the click so that the plot
    // computes the cursor's sample and snap channel at that point first.
    void PlaceMarkerAt(TSpeedButton* placeButton, QPoint at)
    {
        placeButton->click();
        ASSERT_TRUE(form->State.MarkerPlacing);
        QTest::mouseMove(plot, at);
        QTest::mouseClick(plot, Qt::LeftButton, {}, at);
    }

    PopupSliderWindows sliders;
};

TEST_F(PlotMouse, MarkerGoesOnTheTraceUnderTheCursorAndPlacingEndsWithTheClick)
{
    StartSpread();
    TSettingsWindowForm& s = *form->Settings;
    // A click a quarter of the way down lands on slot 1, where the block's first channel is drawn;
    // one three quarters down lands on slot 0.
    for (const auto& [yFraction, slot] : {std::pair{0.25, 1}, std::pair{0.75, 0}}) {
        PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1"), PlotPoint(0.5, yFraction));
        EXPECT_EQ(form->State.Markers[0].Channel, slot) << yFraction;
        EXPECT_EQ(form->State.Markers[1].Channel, slot) << yFraction;
        // The marker takes the sample under the cursor at the last paint. Halfway across a
        // 1024-sample block is about sample 512, and 20 samples of slack allow for the plot's
        // margins.
        EXPECT_EQ(form->State.Marker1Sample, form->State.PaintResult.CursorSample);
        EXPECT_NEAR(form->State.Marker1Sample, 512, 20);
        // A single click ends placing and releases the button.
        EXPECT_FALSE(form->State.MarkerPlacing);
        EXPECT_FALSE(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1")->Down());
    }
    EXPECT_NE(form->State.MarkersInfoText[RowX1], "N/A");
    EXPECT_NE(form->State.MarkersInfoText[RowY1], "N/A");
}

TEST_F(PlotMouse, ChosenSnapChannelIsCountedInBlockOrder)
{
    StartSpread();
    TSettingsWindowForm& s = *form->Settings;
    Choose(Control<TComboBox>(&s, "CBSnapMkr2"), 2);  // the block's second channel, drawn in the first slot
    PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker2"), PlotPoint(0.3, 0.25));
    // Although the click is in the upper half over slot 1, the marker takes slot 0, because
    // snapping is fixed to the chosen channel.
    EXPECT_EQ(form->State.Markers[2].Channel, 0);
    EXPECT_EQ(form->State.Markers[3].Channel, 0);
    EXPECT_EQ(form->State.Marker2Sample, form->State.PaintResult.CursorSample);
}

TEST_F(PlotMouse, LinkedMarkersKeepTheirDistance)
{
    StartSpread();
    TSettingsWindowForm& s = *form->Settings;
    PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1"), PlotPoint(0.2, 0.25));
    PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker2"), PlotPoint(0.5, 0.25));
    // The markers are placed at 0.2 and 0.5 of the width, about 300 samples apart in a 1024-sample
    // block, which clears the 100 asserted below.
    const int distance = form->State.Marker2Sample - form->State.Marker1Sample;
    ASSERT_GT(distance, 100);
    EXPECT_EQ(form->State.MarkerDistance, distance);
    // Once linked, placing either marker moves the other to keep the same distance. Marker 1 at
    // 0.1 carries marker 2, and marker 2 placed on the lower trace carries marker 1.
    Control<TSpeedButton>(&s, "SpdBtnLinkMarkers")->click();
    PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1"), PlotPoint(0.1, 0.25));
    EXPECT_EQ(form->State.Marker2Sample, form->State.Marker1Sample + distance);
    PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker2"), PlotPoint(0.6, 0.75));
    EXPECT_EQ(form->State.Marker1Sample, form->State.Marker2Sample - distance);
}

class LinkLoaded : public PlotMouse, public testing::WithParamInterface<bool> { };

// Markers linked in the configuration move together as soon as the window shows the link
// button down; unlinked ones move alone.
TEST_P(LinkLoaded, MarkersMoveTogetherExactlyWhenTheLinkButtonIsDown)
{
    const bool linked = GetParam();
    // The LinkMarkers line is added after board E's lines.
    StartSpread(kBoardE + "LinkMarkers = " + (linked ? "1" : "0") + " ;\r\n");
    TSettingsWindowForm& s = *form->Settings;
    ASSERT_EQ(Control<TSpeedButton>(&s, "SpdBtnLinkMarkers")->Down(), linked);
    PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1"), PlotPoint(0.2, 0.25));
    // Marker 2's sample is remembered before marker 1 moves. Unlinked, marker 2 must stay at that
    // sample. Linked, it must end on marker 1's sample.
    const int second = form->State.Marker2Sample;
    PlaceMarkerAt(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1"), PlotPoint(0.6, 0.25));
    ASSERT_GT(form->State.Marker1Sample, 100);
    EXPECT_EQ(form->State.Marker2Sample, linked ? form->State.Marker1Sample : second);
}

INSTANTIATE_TEST_SUITE_P(LinkKey, LinkLoaded, testing::Bool());

TEST_F(PlotMouse, AutoSnappingWithoutDataKeepsChannelZero)
{
    StartSpread();
    TSettingsWindowForm& s = *form->Settings;
    Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1")->click();
    // Placing has already begun when the data is marked invalid, so only the snapping during the
    // move sees the missing data.
    form->State.DataValid = 0;  // as after a driver change
    QTest::mouseMove(plot, PlotPoint(0.5, 0.75));
    // In reversed order, channel 0 is drawn in the last slot, which is slot 1 with two channels.
    const int channelZeroSlot = form->State.ChannelCount - 1;
    EXPECT_EQ(form->State.Markers[0].Channel, channelZeroSlot);
}

TEST_F(PlotMouse, ReleaseOnTheEdgeOrOutsideKeepsPlacing)
{
    StartSpread();
    TSettingsWindowForm& s = *form->Settings;
    Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1")->click();
    const QPoint inside = PlotPoint(0.5, 0.5);
    // The release points are the left edge, the top edge, the right edge, below the plot, and up
    // and to the left of it.
    const QPoint releases[] = {
        {0, inside.y()}, {inside.x(), 0}, {plot->width(), inside.y()}, {inside.x(), plot->height() + 5}, {-3, -3}};
    for (const QPoint& release : releases) {
        QTest::mouseMove(plot, inside);
        // Each press is made inside the plot, so only the release point changes from case to case.
        QTest::mousePress(plot, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(plot, Qt::LeftButton, {}, release);
        EXPECT_TRUE(form->State.MarkerPlacing) << release.x() << "," << release.y();
        EXPECT_TRUE(Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1")->Down());
    }
    // The rectangle test leaves out its border: (0,5) on the left edge and (5,10) on the bottom
    // edge are outside, and (1,9) is inside.
    EXPECT_FALSE(PointInRectOpen(RECT{0, 0, 10, 10}, 0, 5));
    EXPECT_FALSE(PointInRectOpen(RECT{0, 0, 10, 10}, 5, 10));
    EXPECT_TRUE(PointInRectOpen(RECT{0, 0, 10, 10}, 1, 9));
}

TEST_F(PlotMouse, MoveOutsideTheDataShowsTheArrowAndKeepsTheFreeMarkerInsideTheAxes)
{
    StartSpread();
    TSettingsWindowForm& s = *form->Settings;
    // With snapping off, the marker is free rather than tied to a trace.
    ClickTo(Control<TCheckBox>(&s, "CheckBoxSnapToChannel1"), false);
    Control<TSpeedButton>(&s, "SpdBtnPlaceMarker1")->click();
    QTest::mouseMove(plot, PlotPoint(0.5, 0.5));
    EXPECT_EQ(plot->cursor().shape(), Qt::CrossCursor);
    // Sample 77 acts as a sentinel, so the test can see that a move outside the data does not
    // change it.
    form->State.Marker1Sample = 77;
    QTest::mouseMove(plot, QPoint(1, 1));  // in the margin above and left of the data
    EXPECT_EQ(plot->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form->State.Marker1Sample, 77);
    EXPECT_TRUE(form->State.Marker1Placed);
    // The marker's point is held at the axes' corner X0, Y1 instead of following the cursor into
    // the margin.
    EXPECT_FLOAT_EQ(form->State.Marker1Point[0], form->State.View.X0);
    EXPECT_FLOAT_EQ(form->State.Marker1Point[1], form->State.View.Y1);

    // With the cursor switched off, the pointer over the data is hidden.
    ClickTo(Control<QToolButton>(form.get(), "ToolButtonCursorOnOff"), false);
    QTest::mouseMove(plot, PlotPoint(0.5, 0.5));
    EXPECT_EQ(plot->cursor().shape(), Qt::BlankCursor);
}

TEST_F(PlotMouse, TriggerLevelSetOnThePlotMovesTheNextBlocksTriggerPoint)
{
    Start("E", kBoardE + "Synchronization = 1 ;\r\n");
    UseTwoChannels();
    AcquireBlock();
    ASSERT_TRUE(form->State.SoftSync && form->State.SyncOn);
    const int sync = form->State.SyncChannel;
    // This is the sync channel's position within one interleaved frame. With the first channel at
    // 0, two channels and sync 0, it is column 1.
    const int column = form->State.AppliedFirstChannel + form->State.ChannelCount - 1 - sync;  // reversed order

    // Two probes give the plot's value scale; the pick lies a third of the way up the trace.
    const QPoint top = PlotPoint(0.3, 0.25);
    const QPoint bottom = PlotPoint(0.3, 0.75);
    QTest::mouseMove(plot, top);
    const float topValue = form->State.PaintResult.CursorValue;
    QTest::mouseMove(plot, bottom);
    const float bottomValue = form->State.PaintResult.CursorValue;
    const short* samples = form->State.Samples.GetShorts();
    short low = 32767, high = -32768;
    // Stepping by ChannelCount visits each sample of that channel in the block.
    for (int i = column; i < form->State.AppliedBlockSize * form->State.ChannelCount; i += form->State.ChannelCount) {
        low = std::min(low, samples[i]);
        high = std::max(high, samples[i]);
    }
    // The wanted level lies a third of the way from the lowest code to the highest.
    const int wantedCode = low + (high - low) / 3;
    const float wanted = CodeToAxisY(wantedCode, kScale16Bit, form->State.ChannelOffset[sync], form->State.ScrollOffset,
                                     ToAxisRecord(form->State.View.AxisRecord()));
    // This is linear interpolation between the two probes. For example, values of -100 at y 300
    // and 100 at y 100 put the value 0 at y 200.
    const double y = bottom.y() + (wanted - bottomValue) * (top.y() - bottom.y()) / (topValue - bottomValue);
    const QPoint pick(top.x(), static_cast<int>(y));

    Control<TSpeedButton>(form.get(), "SpdBtnSetLvl")->click();
    ASSERT_TRUE(form->State.SetLevelMode);
    QTest::mouseMove(plot, pick);
    QTest::mouseClick(plot, Qt::LeftButton, {}, pick);
    // The click sets the prehistory to the sample under the cursor and copies it to the sync
    // channel's own prehistory.
    EXPECT_EQ(form->State.Prehistory, form->State.PaintResult.CursorSample);
    EXPECT_EQ(form->State.ChannelPrehistory[sync], form->State.Prehistory);
    // Rounding to a whole pixel moves the level slightly, so it may differ by up to 2% of the
    // trace's range.
    EXPECT_NEAR(form->State.SyncLevel, wantedCode, (high - low) / 50);

    AcquireBlock();
    const int level = form->State.SyncLevel;
    // This is the index of the trigger sample in the next block. The sample there must be at or
    // above the level and the same channel's sample one frame earlier must be below it, which
    // makes a rising crossing.
    const int edge = form->State.SyncOffset[sync] + form->State.Prehistory * form->State.ChannelCount + column;
    // Being above ChannelCount keeps the previous frame's index inside the buffer.
    ASSERT_GT(edge, form->State.ChannelCount);
    samples = form->State.Samples.GetShorts();
    EXPECT_LT(samples[edge - form->State.ChannelCount], level);
    EXPECT_GE(samples[edge], level);
}

TEST_F(PlotMouse, ExtendedBoardTakesThePrehistoryStepAndAnEightBitLevel)
{
    Start("A", "BlockSize = 4096 ;\r\nXScale = 0 ;\r\nYScale = 0 ;\r\n");
    AcquireBlock();
    // DeviceMode 1 marks board A's extended record.
    ASSERT_EQ(form->State.DeviceMode, 1);
    Control<QScrollBar>(form.get(), "ScrollBar2")->setValue(-64);  // every code on the plot lies above the 8-bit range
    Control<TSpeedButton>(form.get(), "SpdBtnSetLvl")->click();
    const QPoint pick = PlotPoint(0.4, 0.5);
    QTest::mouseMove(plot, pick);
    QTest::mouseClick(plot, Qt::LeftButton, {}, pick);
    const int sample = form->State.PaintResult.CursorSample;
    ASSERT_GT(sample, 100);
    // The prehistory is rounded down to a multiple of 16; for example, sample 203 gives 192.
    EXPECT_EQ(form->State.Prehistory, sample - sample % 16);  // the board's prehistory step is 16
    // With every code above the range, the level is held at 127, the top of a signed 8-bit value,
    // and the edit box and the level slider show the same value.
    EXPECT_EQ(form->State.SyncLevel, 127);
    EXPECT_EQ(Control<TEdit>(form->Settings, "EditSyncLevel")->Text(), "127");
    Control<TBitBtn>(form->Settings, "ButtonSetLevel")->click();  // the slider opens at the level set on the plot
    EXPECT_EQ(HorSliderForm->TrackBar1->Position(), 127);
}

TEST_F(PlotMouse, DraggingMovesTheDragChannelToTheCursor)
{
    StartSpread();
    Control<TSpeedButton>(form.get(), "SpdBtnDrag")->click();
    ASSERT_TRUE(form->State.DragMode);
    const QPoint from = PlotPoint(0.5, 0.3);
    const QPoint to = PlotPoint(0.5, 0.6);
    QTest::mouseMove(plot, from);
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(plot, to);
    // The code is read while the button is still held, because the release ends the drag.
    const int code = CodeUnderCursor();
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
    EXPECT_FLOAT_EQ(form->State.ChannelOffset[form->State.DragChannel], static_cast<float>(code));
    // The slot is mapped back through the reversed order: DragChannel 0 of two channels, starting
    // at 0, is slot 1.
    const int slot = form->State.ChannelCount - 1 - (form->State.DragChannel - form->State.AppliedFirstChannel);
    EXPECT_FLOAT_EQ(form->State.ChannelOffsetShown[slot], static_cast<float>(code));
}

TEST_F(PlotMouse, DraggingAllAddsTheCursorsTravelToEveryOffset)
{
    StartSpread();
    Control<TSpeedButton>(form.get(), "SpdBtnDrag")->click();
    Control<TSpeedButton>(form.get(), "SpdBtnDragAll")->click();
    ASSERT_TRUE(form->State.DragAllChannels);
    // All MAX_CHANNELS offsets are saved, including those of channels not shown.
    const std::vector<float> before(std::begin(form->State.ChannelOffset), std::end(form->State.ChannelOffset));
    const QPoint from = PlotPoint(0.5, 0.4);
    const QPoint to = PlotPoint(0.5, 0.2);
    QTest::mouseMove(plot, from);
    const int start = CodeUnderCursor();
    // DragLastCode follows the cursor even before the press, so the drag starts from the code
    // under it.
    EXPECT_EQ(form->State.DragLastCode, start);
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(plot, to);
    // Moving up from 0.4 to 0.2 of the height gives a positive travel in codes.
    const int travel = CodeUnderCursor() - start;
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
    ASSERT_GT(travel, 1000);
    // Every channel's offset must shift by the same travel.
    for (int c = 0; c < MAX_CHANNELS; ++c)
        EXPECT_FLOAT_EQ(form->State.ChannelOffset[c], before[static_cast<std::size_t>(c)] + travel) << c;
}

TEST_F(PlotMouse, DoubleClickZoomsInAndTheZoomedFragmentIsSaved)
{
    StartSpread();
    const QPoint centre = PlotPoint(0.5, 0.5);
    QTest::mouseMove(plot, centre);
    QTest::mouseDClick(plot, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(form->State.Zoomed);
    DisplaySelection selection{};
    form->State.Display->Param(DISP_SELECTION, &selection);
    // The zoom's selection sets how many rows a fragment has. The selection must be neither a
    // single row nor the whole block.
    const int rows = selection.End - selection.First;
    ASSERT_GT(rows, 1);
    ASSERT_LT(rows, form->State.AppliedBlockSize);

    const std::string path = registry->Directory().File("fragment.csv");
    dialogs.QueueFileAnswer(path, 5);
    // The format window's fragment box must be enabled while zoomed, and ticking it saves only the
    // selection.
    dialogs.QueueFormAnswer([](QDialog& dialog) {
        auto& window = dynamic_cast<TFormAsciiFmt&>(dialog);
        EXPECT_TRUE(window.CheckBoxSaveFragment->isEnabled());
        window.CheckBoxSaveFragment->SetChecked(true);
        return int(QDialog::Accepted);
    });
    Control<TBitBtn>(form->Settings, "BitBtnSave")->click();
    std::ifstream file(path);
    int lines = 0;
    for (std::string line; std::getline(file, line);)
        ++lines;
    EXPECT_EQ(lines, 1 + rows);  // the header and one row per sample of the fragment

    // A second double click returns to the full view.
    QTest::mouseDClick(plot, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(form->State.Zoomed);
}

TEST_F(PlotMouse, DoubleClickWithoutDataDoesNotZoom)
{
    Start("E", kBoardE);
    // No block has been acquired, so there is no data to zoom into.
    QTest::mouseDClick(plot, Qt::LeftButton, {}, PlotPoint(0.5, 0.5));
    EXPECT_FALSE(form->State.Zoomed);
}

// The prehistory of a board with the extended record whose driver gives no step: sixteenths
// of the block, or one past a fixed sample for boards that count over all channels; the
// sample is kept inside the points drawn.
TEST_F(PlotMouse, ExtendedPrehistoryWithoutTheDriversStep)
{
    Start("E", kBoardE);
    // Each case sets the capability bits, block size, rate mode and cursor sample, and gives the
    // prehistory expected.
    struct Case {
        std::uint32_t caps;
        int block;
        int rateMode;
        int sample;
        int prehistory;
    } cases[] = {
        {0, 4096, 1, 1024, 4},           {0, 4096, 2, 1024, 8},           {0, 4096, 4, 1024, 16},   {0, 0, 1, 1024, 0},
        {0x08000000, 4096, 1, 0x406, 1}, {0x08000000, 4096, 1, 0x405, 0}, {0, 4096, 1, 100000, 15}, {0, 4096, 1, -5, 0},
    };
    // The board is detached so that no driver step is used; it is restored at the end.
    IADCDevice* board = form->State.ADC;
    form->State.ADC = nullptr;
    form->State.SoftSync = 0;
    form->State.DeviceMode = 1;
    // Cursor samples are held within the 4096 points drawn. That is why sample 100000 gives 15,
    // the last sixteenth, and -5 gives 0.
    form->State.View.PointsDrawn = 4096;
    for (const Case& c : cases) {
        // Without the flag, a 4096 block at sample 1024 is the fourth sixteenth, scaled by the
        // rate mode: 4, 8 and 16. A zero block gives 0. The two flagged cases sit one sample apart
        // on either side of the threshold and give 1 and 0.
        form->State.DeviceCaps = c.caps;
        form->State.AppliedBlockSize = c.block;
        form->State.RateMode = c.rateMode;
        form->State.PaintResult.CursorSample = c.sample;
        form->SetSyncLevelFromCursor();
        EXPECT_EQ(form->State.Prehistory, c.prehistory) << c.sample << " " << c.block << " " << c.rateMode;
        // The settings edit box must show the same prehistory.
        EXPECT_EQ(Control<TEdit>(form->Settings, "EditPrehist")->Text(), QString::number(c.prehistory));
    }
    form->State.ADC = board;
}

}  // namespace
