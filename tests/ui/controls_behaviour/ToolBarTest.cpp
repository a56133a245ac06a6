/*
 * Drives the main window's tool bar, pop-up sliders and display settings through ControlsFixture
 * and checks the state each control writes. UseBlock fakes an applied block of channels with valid
 * data, which the channel, spread, zero and soft-sync tests need before they act. The pop-up
 * slider windows the fixture holds open through the global FormVerSlider. Some tests change state
 * directly and then call Refresh so the controls show it before they are clicked. Controls are
 * found by object name, and settings-window controls go through the form's Settings window.
 */
#include "tests/support/controls.h"
#include "tests/ui/controls_behaviour/ControlsFixture.h"

#include "engine/Processing.h"
#include "quorvi/IFasorix.h"
#include "tests/support/component_library.h"
#include "ui/PopupSliders.h"

#include <QTest>
#include <QScrollBar>

namespace {

class ToolBar : public ControlsFixture {
protected:
    void UseBlock(int first, int count)
    {
        // Channels first through first + count - 1 form the block; DataValid marks its data as
        // usable.
        form->State.AppliedFirstChannel = first;
        form->State.ChannelCount = count;
        form->State.DataValid = 1;
    }

    // Holding this object keeps the pop-up slider windows alive for the test, where FormVerSlider
    // can point at them.
    PopupSliderWindows sliders;
};

TEST_F(ToolBar, NextChannelWrapsWithinTheBlock)
{
    UseBlock(2, 3);
    form->State.ChannelToolType = 1;
    form->State.DragChannel = 4;
    // In the block 2..4, channel 4 wraps round to the first channel, 2.
    form->ToolButton8Click(form->ToolButton8);
    EXPECT_EQ(form->State.DragChannel, 2);
    form->ToolButton8Click(form->ToolButton8);
    // The button text follows the new channel.
    EXPECT_EQ(form->State.DragChannel, 3);
    EXPECT_EQ(form->ToolButton8->text(), "3");
}

TEST_F(ToolBar, ChannelMenuClampsToTheBlockAndTakesThePrehistory)
{
    UseBlock(2, 3);
    form->State.ChannelPrehistory[4] = 9;
    form->State.ChannelToolType = 0;
    // Item 20 lies past the block 2..4 and is clamped to its last channel 4, whose prehistory 9 is
    // taken.
    form->ChannelMenuClick(form->PopupMenu3->actions().at(20));
    EXPECT_EQ(form->State.SyncChannel, 4);
    EXPECT_EQ(form->State.Prehistory, 9);
    // Item 0 lies before the block and is clamped to its first channel, 2.
    form->ChannelMenuClick(form->PopupMenu3->actions().at(0));
    EXPECT_EQ(form->State.SyncChannel, 2);
}

TEST_F(ToolBar, ChannelGlyphShowsTheChannelsColour)
{
    form->State.SelectedChannel = 5;
    form->State.ChannelToolType = 2;
    form->UpdateChannelGlyph();
    const QColor centre = form->ChannelGlyph.pixelColor(3, 8);
    const COLORREF c = form->State.ChannelPalette[5];
    // A COLORREF keeps red in the low byte, then green, then blue, so it is unpacked in that order
    // for QColor.
    EXPECT_EQ(centre, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

TEST_F(ToolBar, ChannelMenuShowsOnlyTheBlocksChannels)
{
    // The block 4..5 leaves items 4 and 5 visible and hides every other of the MAX_CHANNELS items.
    form->ShowChannelMenuItems(4, 2);
    const QList<QAction*> items = form->PopupMenu3->actions();
    ASSERT_EQ(items.size(), MAX_CHANNELS);
    for (int i = 0; i < MAX_CHANNELS; ++i)
        EXPECT_EQ(items[i]->isVisible(), i == 4 || i == 5) << i;
}

TEST_F(ToolBar, ChannelToolTypeCycles)
{
    // From type 0 the button steps to 1, 2 and back to 0; the image index is the type plus 4.
    for (int expected : {1, 2, 0}) {
        form->TBChanTypeClick(form->TBChanType);
        EXPECT_EQ(form->State.ChannelToolType, expected);
        EXPECT_EQ(form->TBChanTypeImage, expected + 4);
    }
    // The menu item sets type 2 directly instead of stepping.
    form->MI_CC_Click(form->MI_CCTDD);
    EXPECT_EQ(form->State.ChannelToolType, 2);
}

TEST_F(ToolBar, SpreadPlacesChannelsFromTopToBottom)
{
    const struct {
        int count;
        std::vector<float> offsets;
    } cases[] = {{3, {16384, 0, -16384}}, {2, {16384, -16384}}};
    for (const auto& c : cases) {
        UseBlock(0, c.count);
        form->State.ReverseChannels = 0;
        Control<TSpeedButton>(form.get(), "SpeedButton5")->click();
        for (int k = 0; k < c.count; ++k) {
            // Both the stored and the shown offset receive the same value.
            EXPECT_EQ(form->State.ChannelOffset[k], c.offsets[k]) << c.count << " " << k;
            EXPECT_EQ(form->State.ChannelOffsetShown[k], c.offsets[k]);
        }
    }
    // With the order reversed, the first channel is placed at the bottom.
    form->State.ReverseChannels = 1;
    Control<TSpeedButton>(form.get(), "SpeedButton5")->click();
    EXPECT_EQ(form->State.ChannelOffsetShown[0], -16384.0f);
}

TEST_F(ToolBar, SetLevelAndDragDoNotStayDownWithoutData)
{
    form->State.DataValid = 0;
    // Without valid data neither button may stay down, and drag mode stays off.
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnSetLvl"), Qt::LeftButton);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnSetLvl")->Down());
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnDrag"), Qt::LeftButton);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnDrag")->Down());
    EXPECT_EQ(form->State.DragMode, 0);
    form->State.DataValid = 1;
    form->State.SpectrumMode = 1;
    // With data but in spectrum mode, set-level is refused as well.
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnSetLvl"), Qt::LeftButton);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnSetLvl")->Down());
    EXPECT_EQ(form->State.SetLevelMode, 0);
}

TEST_F(ToolBar, SetLevelEndsDraggingAndShowsTheLevelCursor)
{
    form->State.DataValid = 1;
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnDrag"), Qt::LeftButton);
    EXPECT_EQ(form->State.DragMode, 1);
    // Set-level and drag exclude each other: turning on set-level releases drag.
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnSetLvl"), Qt::LeftButton);
    EXPECT_EQ(form->State.DragMode, 0);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnDrag")->Down());
    EXPECT_EQ(form->State.SetLevelMode, 1);
    // Set-level shows the first level cursor with this kind; a second click clears it to 0.
    EXPECT_EQ(form->State.LevelCursors[0].Kind, 0x40000003);
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnSetLvl"), Qt::LeftButton);
    EXPECT_EQ(form->State.LevelCursors[0].Kind, 0);
}

TEST_F(ToolBar, TriggerEdgeButtonsSetTheEdgeAndCheck)
{
    // The falling-edge button turns sync on with rising 0, marks a reinit and shows the level
    // cursor.
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnSyncDecl"), Qt::LeftButton);
    EXPECT_EQ(form->State.SyncOn, 1);
    EXPECT_EQ(form->State.SyncRising, 0);
    EXPECT_EQ(form->State.ReinitRequired, 1);
    EXPECT_EQ(form->State.LevelCursors[0].Kind, 0x40000003);
    // The change is checked with the device, seen as a recorded init.
    EXPECT_FALSE(adc.inits.empty());
    // The rising button takes over the edge and releases the falling one; pressing it again turns
    // sync off and clears the cursor.
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnSyncFront"), Qt::LeftButton);
    EXPECT_EQ(form->State.SyncRising, 1);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnSyncDecl")->Down());
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnSyncFront"), Qt::LeftButton);
    EXPECT_EQ(form->State.SyncOn, 0);
    EXPECT_EQ(form->State.LevelCursors[0].Kind, 0);
}

TEST_F(ToolBar, SyncOffEndsMultiRecordModeWithAMessageInTheLanguage)
{
    const struct {
        int language;
        const char* caption;
    } cases[] = {{0, "Attention"}, {1, "Предупреждение"}};
    for (const auto& c : cases) {
        form->State.Language = c.language;
        TSpeedButton* rising = Control<TSpeedButton>(form.get(), "SpdBtnSyncFront");
        // The rising button is put down first so that the click below turns sync off.
        ClickTo(rising, true);
        form->Settings->CheckBoxUseMult->SetChecked(true);
        form->State.MultiRecord = 1;  // as the box's handler, which this window has not bound, writes
        dialogs.ClearQuestions();
        // Ending sync clears the multi-record box, disables the packet-number edit and shows
        // exactly one message with the caption for the language.
        rising->click();
        EXPECT_FALSE(form->Settings->CheckBoxUseMult->Checked());
        EXPECT_FALSE(form->Settings->EditPacketNumber->isEnabled());
        ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
        EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).title, c.caption);
    }
}

TEST_F(ToolBar, SpectrumModeDisablesTheScopeTools)
{
    ComponentLibrary library("Base library\\1.0\\Fasorix", "libFasorix.so");
    ASSERT_NE(library.Factory(), nullptr);
    auto* fasorix = static_cast<IFasorix*>(library.Factory()->CreateInstance("IFasorix", 0));
    ASSERT_NE(fasorix, nullptr);
    form->State.SpectrumObject = fasorix;
    form->State.DataValid = 1;
    // Drag is put down first to show that entering spectrum mode ends it.
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnDrag"), true);
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpeedButtonFFT"), Qt::LeftButton);
    EXPECT_EQ(form->State.SpectrumMode, 1);
    EXPECT_EQ(form->State.DragMode, 0);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnDrag")->Down());
    // Each scope tool is disabled while the spectrum is shown.
    for (QWidget* tool : std::initializer_list<QWidget*>{
             Control<TSpeedButton>(form.get(), "SpdBtnDrag"), Control<TSpeedButton>(form.get(), "SpdBtnSetLvl"),
             Control<TSpeedButton>(form.get(), "SpeedButton5"), Control<TSpeedButton>(form.get(), "SpdBtnDragAll"),
             Control<TSpeedButton>(form.get(), "SpdBtnZero"), Control<QScrollBar>(form.get(), "ScrollBar2")})
        EXPECT_FALSE(tool->isEnabled());
    EXPECT_FALSE(adc.inits.empty());
    // Leaving spectrum mode enables the tools again.
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpeedButtonFFT"), Qt::LeftButton);
    EXPECT_EQ(form->State.SpectrumMode, 0);
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpdBtnZero")->isEnabled());
    // The state is cleared before the instance is released, so the form holds no pointer to a
    // released object.
    form->State.SpectrumObject = nullptr;
    fasorix->Release();
}

// A configuration may leave the spectrum button down where the spectrum library is missing:
// the button is kept, the scope stays.
TEST_F(ToolBar, WithoutTheSpectrumLibraryTheButtonShowsNoSpectrum)
{
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpeedButtonFFT"), Qt::LeftButton);
    // The choice is remembered even though spectrum mode is not entered.
    EXPECT_EQ(form->State.SpectrumChosen, 1);
    EXPECT_EQ(form->State.SpectrumMode, 0);
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpdBtnZero")->isEnabled());
}

TEST_F(ToolBar, DisplayButtons)
{
    // The first click sets the display flags to 0xA0, the second clears them.
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(form->State.DisplayFlags, 0xA0);
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(form->State.DisplayFlags, 0);
    // The fader stays disabled until the high-quality button goes down.
    EXPECT_FALSE(Control<QToolButton>(form.get(), "TBFader")->isEnabled());
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnHiQuol"), Qt::LeftButton);
    EXPECT_TRUE(Control<QToolButton>(form.get(), "TBFader")->isEnabled());
    QTest::mouseClick(Control<TSpeedButton>(form.get(), "SpdBtnDragAll"), Qt::LeftButton);
    EXPECT_EQ(form->State.DragAllChannels, 1);
}

TEST_F(ToolBar, SoftSyncModeCyclesAndAllTogetherSharesThePrehistory)
{
    UseBlock(0, 3);
    form->State.SyncChannel = 1;
    form->State.ChannelPrehistory[1] = 6;
    form->State.SoftSync = 1;
    // Refresh shows the soft-sync state in the tool bar before the mode button is clicked.
    form->Refresh();
    QToolButton* softSyncMode = Control<QToolButton>(form.get(), "TBSoftSyncMode");
    // In mode 1 the prehistory 6 of sync channel 1 is copied to block channels 0 and 2, while
    // channel 3 outside the block keeps 0.
    softSyncMode->click();
    EXPECT_EQ(form->State.SoftSyncMode, 1);
    EXPECT_EQ(form->State.ChannelPrehistory[0], 6);
    EXPECT_EQ(form->State.ChannelPrehistory[2], 6);
    EXPECT_EQ(form->State.ChannelPrehistory[3], 0);
    softSyncMode->click();
    // Three clicks in all bring the mode back to 0, and the pop-up menu's first item is checked
    // again.
    softSyncMode->click();
    EXPECT_EQ(form->State.SoftSyncMode, 0);
    EXPECT_TRUE(Control<QMenu>(form.get(), "PopupMenu2")->actions().at(0)->isChecked());
}

TEST_F(ToolBar, ScrollBarAndZeroButtonMoveTheView)
{
    // Each scroll step moves the view by 1024 units, so -3 gives -3072.
    Control<QScrollBar>(form.get(), "ScrollBar2")->setValue(-3);
    EXPECT_EQ(form->State.ScrollOffset, -3072);
    Control<TSpeedButton>(form.get(), "SpdBtnZero")->click();
    EXPECT_EQ(form->State.ScrollOffset, 0);
    EXPECT_EQ(Control<QScrollBar>(form.get(), "ScrollBar2")->value(), 0);

    UseBlock(0, 4);
    form->State.ReverseChannels = 0;
    form->State.DragMode = 1;
    form->State.DragChannel = 2;
    form->State.ChannelOffset[2] = form->State.ChannelOffsetShown[2] = 500;
    form->State.ChannelOffset[1] = 700;
    // In drag mode, zero resets only the dragged channel 2 and leaves channel 1 at 700.
    Control<TSpeedButton>(form.get(), "SpdBtnZero")->click();
    EXPECT_EQ(form->State.ChannelOffset[2], 0);
    EXPECT_EQ(form->State.ChannelOffsetShown[2], 0);
    EXPECT_EQ(form->State.ChannelOffset[1], 700);
    form->State.DragAllChannels = 1;
    // With all channels dragged, zero resets the other channels of the block as well.
    Control<TSpeedButton>(form.get(), "SpdBtnZero")->click();
    EXPECT_EQ(form->State.ChannelOffset[1], 0);
}

TEST_F(ToolBar, DisplaySettingsSetGridAndZoom)
{
    TSettingsWindowForm& s = *form->Settings;
    const struct {
        int zoom;
        const char* label;
    } cases[] = {{50, "50%"}, {30, "70%"}};
    for (const auto& c : cases) {
        // Position 50 shows 50% and 30 shows 70%, so the label reads 100 minus the position.
        Type(Control<TUpDown>(&s, "UpDownZoomPct"), c.zoom);
        EXPECT_EQ(Control<QLabel>(&s, "LabelZoomPct")->text(), c.label);
    }
    // The cell count goes both to the state and to the display style.
    Type(Control<TUpDown>(&s, "UpDownXCells"), 6);
    EXPECT_EQ(form->State.XCells, 6);
    EXPECT_EQ(form->State.DisplayStyle.XCells, 6);
    EXPECT_EQ(Control<QLabel>(&s, "LabelXCells")->text(), "6");
}

TEST_F(ToolBar, VerticalScaleFollowsTheRangeAndGain)
{
    TSettingsWindowForm& s = *form->Settings;
    form->State.AdcBits = 12;
    // For a 12-bit converter, scale option 0 gives 2048 units per code, which is 2 to the power of
    // 11.
    Choose(Control<TRadioGroup>(&s, "RadioGroupYScale"), 0);
    EXPECT_EQ(form->State.UnitsPerCode, 2048.0f);
    Choose(Control<TComboBox>(&s, "ComboBoxSencivity"), 4);
    int gains[1] = {2};
    // The gain list points at a local array, so it is reset to nullptr before the test returns.
    form->State.GainList = gains;
    form->State.AppliedGain = 2;
    // With sensitivity 4 and gain 2, scale option 2 gives an input range of 5 and 2500 units per
    // code.
    Choose(Control<TRadioGroup>(&s, "RadioGroupYScale"), 2);
    EXPECT_EQ(form->State.InputRange, 5.0f);
    EXPECT_EQ(form->State.UnitsPerCode, 2500.0f);
    form->State.GainList = nullptr;
}

}  // namespace

namespace {

TEST_F(ToolBar, FaderSliderSetsTheFadingRateAndReleasesTheButton)
{
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnHiQuol"), true);
    form->State.FadingRate = 0;
    form->Refresh();
    QTest::mouseClick(Control<QToolButton>(form.get(), "TBFader"), Qt::LeftButton);
    ASSERT_NE(FormVerSlider, nullptr);
    EXPECT_TRUE(FormVerSlider->isVisible());
    EXPECT_EQ(FormVerSlider->Value, 0);
    EXPECT_EQ(FormVerSlider->Max, 100);
    const struct {
        int value;
        int rate;
    } cases[] = {{100, 1}, {1, 100}, {0, 0}, {51, 50}};
    for (const auto& c : cases) {
        FormVerSlider->SetValue(c.value);
        EXPECT_EQ(form->State.FadingRate, c.rate) << c.value;
    }
    // Hiding the slider releases the fader button.
    FormVerSlider->hide();
    EXPECT_FALSE(Control<QToolButton>(form.get(), "TBFader")->isChecked());
}

TEST_F(ToolBar, SmoothingSliderOpensOnlyWhenTheButtonGoesDown)
{
    form->State.SoftSyncSmoothing = 8;
    form->State.SoftSync = 1;
    form->Refresh();
    QTest::mouseClick(Control<QToolButton>(form.get(), "TBSoftSyncSnc"), Qt::LeftButton);
    ASSERT_NE(FormVerSlider, nullptr);
    // The smoothing slider runs from 4 to 32 and opens at the current smoothing, 8.
    EXPECT_EQ(FormVerSlider->Min, 4);
    EXPECT_EQ(FormVerSlider->Max, 32);
    EXPECT_EQ(FormVerSlider->Value, 8);
    FormVerSlider->SetValue(20);
    EXPECT_EQ(form->State.SoftSyncSmoothing, 20);
    FormVerSlider->hide();
    // Hiding the slider releases the button, so the next click opens the slider again.
    EXPECT_FALSE(Control<QToolButton>(form.get(), "TBSoftSyncSnc")->isChecked());
    QTest::mouseClick(Control<QToolButton>(form.get(), "TBSoftSyncSnc"), Qt::LeftButton);
    EXPECT_TRUE(FormVerSlider->isVisible());
}

}  // namespace
