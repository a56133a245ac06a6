/*
 * Tests the marker controls and readings of the main window. Each test sets `State` fields
 * directly on the fixture's offscreen window. It then clicks a place button, calls
 * `FindNearestChannel` or calls `UpdateMarkersInfo`, and checks the state or the `MarkersInfoText`
 * rows these leave behind.
 */
#include "tests/support/controls.h"
#include "engine/Markers.h"
#include "tests/ui/processing/ProcessingFixture.h"
#include "ui/MarkersWindow.h"

namespace {

// An empty fixture that gives these tests their suite name; everything comes from
// `ProcessingFixture`.
class Markers : public ProcessingFixture { };

TEST_F(Markers, PlaceButtonWithoutDataPopsUp)
{
    TSpeedButton* place1 = Control<TSpeedButton>(form->Settings, "SpdBtnPlaceMarker1");
    // Without valid data the click must not start placing: the button is expected to pop back up
    // and `MarkerPlacing` to stay 0.
    form->State.DataValid = 0;
    place1->click();
    EXPECT_FALSE(place1->Down());
    EXPECT_EQ(form->State.MarkerPlacing, 0);
}

TEST_F(Markers, PlacingMarkerTwoReleasesMarkerOne)
{
    TSpeedButton* place1 = Control<TSpeedButton>(form->Settings, "SpdBtnPlaceMarker1");
    TSpeedButton* place2 = Control<TSpeedButton>(form->Settings, "SpdBtnPlaceMarker2");
    form->State.DataValid = 1;
    // `DragMode` is set beforehand so the test can show that placing a marker clears it.
    form->State.DragMode = 1;
    place1->click();
    ASSERT_TRUE(place1->Down());
    // Pressing the second place button while the first is down is expected to release the first
    // and leave `MarkerPlacing` and `MarkerSelect` both at 1.
    place2->click();
    EXPECT_FALSE(place1->Down());
    EXPECT_TRUE(place2->Down());
    EXPECT_EQ(form->State.MarkerPlacing, 1);
    EXPECT_EQ(form->State.MarkerSelect, 1);
    EXPECT_EQ(form->State.DragMode, 0);
}

TEST_F(Markers, NearestChannelToAClick)
{
    // Two channels at 0.30 and 0.80 of a +-1 plot over the full 16-bit range.
    PutBlock(Interleave({{9830, 9830}, {26214, 26214}}), 2);
    // The view maps raw codes -32767..32768 onto Y -1..1, so 9830 lands near 0.30 and 26214 near
    // 0.80. A click at Y 0.70 is nearer 0.80 and picks channel 1, while 0.20 picks channel 0.
    form->State.View.Drawn = form->State.Samples.GetShorts();
    form->State.View.Channels = 2;
    form->State.View.PointsDrawn = 2;
    form->State.View.Mode = 0;
    form->State.View.X0 = 0;
    form->State.View.X1 = 2;
    form->State.View.Y0 = -1;
    form->State.View.Y1 = 1;
    form->State.View.Raw0 = -32767;
    form->State.View.Raw1 = 32768;
    EXPECT_EQ(FindNearestChannel(form->State, 1, 0.70f), 1);
    EXPECT_EQ(FindNearestChannel(form->State, 1, 0.20f), 0);
    // X 3 lies past `X1` = 2, so no channel is found; clearing `DataValid` below also gives -1.
    EXPECT_EQ(FindNearestChannel(form->State, 3, 0.70f), -1);
    form->State.DataValid = 0;
    EXPECT_EQ(FindNearestChannel(form->State, 1, 0.70f), -1);
}

TEST_F(Markers, AveragedReadingFollowsTheAveragingCount)
{
    form->State.Running = 1;
    form->State.Averaging = 4;
    form->State.AdcBits = 16;
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupYScale"), 0);
    form->State.ChannelCount = 1;
    form->State.View.PointsDrawn = 1;
    form->State.Markers[0].Position = 0;
    form->State.Markers[0].Channel = 0;
    // The same marker is read for two sample codes; with `Averaging` 4 and Y scale 0 the expected
    // readings are the listed texts, and the Y2 row stays "N/A" throughout.
    for (auto [code, shown] : {std::pair<short, const char*>{1, "0.2500"}, {2, "0.6875"}}) {
        form->State.Samples.Assign(&code, 1);
        form->UpdateMarkersInfo(form->State.Samples.GetShorts(), nullptr, form->State.Markers);
        EXPECT_EQ(form->State.MarkersInfoText[RowY1], shown);
        EXPECT_EQ(form->State.MarkersInfoText[RowY2], "N/A");
    }
}

TEST_F(Markers, FreeMarkersAtTheSameXHaveNoSlope)
{
    ClickTo(Control<TCheckBox>(form->Settings, "CheckBoxSnapToChannel1"), false);
    form->State.Marker1Placed = form->State.Marker2Placed = 1;
    MarkerStyle list[5] = {};
    list[0].X = list[2].X = 1.5f;
    list[0].Y = 0.25f;
    list[2].Y = 0.75f;
    // Entries 0 and 2 are the two free markers, and no sample data is given. dy is 0.75 - 0.25 =
    // 0.5 and dx is 0, so 1/dx and dy/dx have no value while dx/dy is 0/0.5 = 0.
    form->UpdateMarkersInfo(nullptr, nullptr, list);
    EXPECT_EQ(form->State.MarkersInfoText[RowDy], "0.5000");
    EXPECT_EQ(form->State.MarkersInfoText[RowInvDx], "N/A");
    EXPECT_EQ(form->State.MarkersInfoText[RowDyDx], "N/A");
    EXPECT_EQ(form->State.MarkersInfoText[RowDxDy], "0.0000");
}

}  // namespace
