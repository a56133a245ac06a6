// The tool windows beside a started main window: the settings window at the first show, the
// tool-bar room, arranging, the shared pop-up menu, the parameters and markers windows fed by
// the blocks of a simulated board, and their end with the main window.
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/tool_windows/ToolWindowsFixture.h"

#include "platform/system_info.h"
#include "tests/support/controls.h"
#include "ui/InfoViewDrawing.h"
#include "ui/WindowArrangement.h"
#include "ui/WindowPlacement.h"
#include "ui/settings/ControlTag.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets a main window that has already passed start-up. The base set-up runs first, so
// the zero status pause and board switch A are in place before Start.
class ToolWindows : public ToolWindowsFixture {
protected:
    void SetUp() override
    {
        ToolWindowsFixture::SetUp();
        StartForm();
    }

    // The measurement view of every channel 0 .. last in the parameters window.
    void MeasureChannelsUpTo(int last)
    {
        // Choosing index last gives last + 1 channels (3 gives 4 below); after the one block, the
        // parameters window holds a picture.
        Choose(Control<TComboBox>(form.get(), "ComboBoxCh1"), last);
        form->State.CalcParams = 1;
        Choose(Control<TRadioGroup>(form->Settings, "RadioGroupShowAt"), 1);
        RunOneBlock();
    }

    // The markers window shown, markers 1 and 2 on samples 100 and 300 of channel 0, one block.
    QTableWidget& MarkersReadOutAfterABlock()
    {
        // The returned grid belongs to FormMarkersWindow, so it stays valid until the main window
        // is destroyed, along with its tool windows.
        ShowForm();
        Control<TBitBtn>(form->Settings, "BitBtnShowMrksInfo")->click();
        form->State.Marker1Sample = 100;
        form->State.Marker2Sample = 300;
        form->State.Markers[0].Channel = form->State.Markers[2].Channel = 0;
        RunOneBlock();
        return *FormMarkersWindow->StringGrid1;
    }
};

TEST_F(ToolWindows, FirstShowBringsTheSettingsWindowBesideTheMainWindow)
{
    ASSERT_TRUE(form->Settings->isHidden());
    ASSERT_NE(form->ParamsWindow, nullptr);
    ASSERT_NE(FormMarkersWindow, nullptr);
    // FirstResize stays 1 until the first show, which places the windows and clears it.
    EXPECT_EQ(form->State.FirstResize, 1);
    ShowForm();
    EXPECT_EQ(form->State.FirstResize, 0);
    EXPECT_TRUE(form->Settings->isVisible());
    EXPECT_TRUE(form->ParamsWindow->isHidden());
    EXPECT_TRUE(FormMarkersWindow->isHidden());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect main = form->frameGeometry();
    const QRect settings = form->Settings->frameGeometry();
    EXPECT_EQ(main.topLeft(), screen.topLeft());
    // The frame width is the minimum client width plus the frame's own margin, that is frame width
    // minus client width.
    EXPECT_EQ(main.width(), form->State.MinFormWidth + (main.width() - form->width()));
    EXPECT_TRUE(screen.contains(settings));
    EXPECT_FALSE(settings.intersects(main));
    // The hidden tool windows wait at the top right corner.
    EXPECT_LE(form->ParamsWindow->frameGeometry().right(), screen.right());
    EXPECT_EQ(form->ParamsWindow->y(), screen.top());
    // The markers frame lies strictly between the main window's right edge and the params window's
    // left edge.
    EXPECT_LT(FormMarkersWindow->frameGeometry().right(), form->ParamsWindow->x());
    EXPECT_GT(FormMarkersWindow->x(), main.right());
    EXPECT_EQ(form->Settings->PageControl1->currentIndex(), 0);
}

TEST_F(ToolWindows, VersionTextHasFourParts)
{
    // rfind at position 0 checks that the text starts with ProgramVersion(); three dots make four
    // parts.
    EXPECT_EQ(form->State.VersionText.rfind(ProgramVersion(), 0), 0u);
    EXPECT_EQ(std::count(form->State.VersionText.begin(), form->State.VersionText.end(), '.'), 3);
}

TEST_F(ToolWindows, RoomInTheToolBarGoesTwoThirdsToTheRateAndOneThirdToTheSize)
{
    ShowForm();
    // The baseline widths are read after a first widening of 100. The next 300 then splits 200 to
    // the rate box and 100 to the size box, and narrowing by 300 returns both boxes to the
    // baseline.
    form->resize(form->width() + 100, form->height());
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    const int freq = RateGroupBox(form.get())->width();
    const int size = SizeGroupBox(form.get())->width();
    form->resize(form->width() + 300, form->height());
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(RateGroupBox(form.get())->width(), freq + 200);
    EXPECT_EQ(SizeGroupBox(form.get())->width(), size + 100);
    // The gain combo's container is the last control; its right edge must stay inside the tool
    // bar.
    QWidget* last = Control<TComboBox>(form.get(), "ComboBoxGain")->parentWidget();
    EXPECT_LE(last->geometry().right(), form->ToolBar1->width());
    form->resize(form->width() - 300, form->height());
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(RateGroupBox(form.get())->width(), freq);
    EXPECT_EQ(SizeGroupBox(form.get())->width(), size);
}

TEST_F(ToolWindows, ArrangeButtonShowsAndPlacesTheThreeWindows)
{
    ShowForm();
    form->ButtonArrange->click();
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    ASSERT_TRUE(form->Settings->isVisible());
    ASSERT_TRUE(form->ParamsWindow->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect main = form->frameGeometry();
    const QRect settings = form->Settings->frameGeometry();
    const QRect params = form->ParamsWindow->frameGeometry();
    // The layout matches the settings-and-params case of ArrangeWindowFrames: main window at the
    // top left, settings against the bottom left with the main window directly above it, and
    // params from the main window's right edge to the screen's, as tall as the main window.
    EXPECT_EQ(main.topLeft(), screen.topLeft());
    EXPECT_EQ(settings.left(), screen.left());
    EXPECT_EQ(settings.bottom(), screen.bottom());
    EXPECT_EQ(main.bottom() + 1, settings.top());
    EXPECT_EQ(params.top(), screen.top());
    EXPECT_EQ(params.left(), main.right() + 1);
    EXPECT_EQ(params.right(), screen.right());
    EXPECT_EQ(params.height(), main.height());
}

TEST_F(ToolWindows, ArrangingUsesTheScreenTheMainWindowIsOn)
{
    ShowForm();
    // This test needs a second screen. Waiting on form->screen() makes sure the move has taken
    // effect before arranging.
    const QScreen* second = QGuiApplication::screens().at(1);
    form->move(second->geometry().topLeft() + QPoint(100, 100));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->screen() == second; }));
    Control<QAction>(form.get(), "Arrange1")->trigger();
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    const QRect area = second->availableGeometry();
    EXPECT_EQ(form->frameGeometry().topLeft(), area.topLeft());
    EXPECT_EQ(form->Settings->frameGeometry().bottom(), area.bottom());
    // The main frame spans the whole area width, so no params window is placed beside it here.
    EXPECT_EQ(form->frameGeometry().width(), area.width());
}

TEST_F(ToolWindows, ButtonsShowTheirWindows)
{
    ShowForm();
    EXPECT_FALSE(form->ButtonSetup->icon().isNull());
    EXPECT_FALSE(form->ButtonArrange->icon().isNull());
    EXPECT_FALSE(form->ButtonSetup->toolTip().isEmpty());
    EXPECT_FALSE(form->ButtonArrange->toolTip().isEmpty());
    form->Settings->close();
    ASSERT_TRUE(form->Settings->isHidden());
    form->ButtonSetup->click();
    EXPECT_TRUE(form->Settings->isVisible());
    Control<TBitBtn>(form->Settings, "BitBtnShowExtra")->click();
    EXPECT_TRUE(form->ParamsWindow->isVisible());
    Control<TBitBtn>(form->Settings, "BitBtnShowMrksInfo")->click();
    EXPECT_TRUE(FormMarkersWindow->isVisible());
}

TEST_F(ToolWindows, PopUpMenuKeepsAWindowOnTopHidesItAndArranges)
{
    ShowForm();
    // Tags 0, 1 and 2 are also the indexes into State.StayOnTop: the markers window, tag 1, sets
    // StayOnTop[1].
    EXPECT_EQ(ControlTag(form->Settings), 0);
    EXPECT_EQ(ControlTag(FormMarkersWindow), 1);
    EXPECT_EQ(ControlTag(form->ParamsWindow), 2);
    for (QWidget* window : {static_cast<QWidget*>(form->Settings), static_cast<QWidget*>(FormMarkersWindow),
                            static_cast<QWidget*>(form->ParamsWindow)})
        EXPECT_EQ(window->contextMenuPolicy(), Qt::CustomContextMenu);

    QAction* stayOnTop = Control<QAction>(form.get(), "Satyontop1");
    QAction* hide = Control<QAction>(form.get(), "Hide1");
    WindowArrangement& arrangement = form->Arrangement();
    FormMarkersWindow->show();
    // Emitting the signal plays a right-click. The arrangement takes the markers window as the
    // menu target, and the check box starts unchecked to match its state.
    emit FormMarkersWindow->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(arrangement.MenuTarget(), FormMarkersWindow);
    EXPECT_FALSE(stayOnTop->isChecked());
    Control<QMenu>(form.get(), "PopupMenu1")->hide();
    stayOnTop->trigger();
    EXPECT_EQ(form->State.StayOnTop[1], 1);
    EXPECT_TRUE(FormMarkersWindow->windowFlags() & Qt::WindowStaysOnTopHint);
    // Changing window flags hides a visible Qt window, so being visible here shows the window was
    // shown again after the flag changed.
    EXPECT_TRUE(FormMarkersWindow->isVisible());
    EXPECT_EQ(arrangement.MenuTarget(), nullptr);
    // After an action the menu target is cleared, and opening the menu again for the same window
    // shows its check from State.
    arrangement.PopupMenuFor(FormMarkersWindow);
    EXPECT_TRUE(stayOnTop->isChecked());

    hide->trigger();
    EXPECT_TRUE(FormMarkersWindow->isHidden());
    // Stay-on-top set for the markers window leaves the slots of the settings and params windows
    // at 0.
    EXPECT_EQ(form->State.StayOnTop[0], 0);
    EXPECT_EQ(form->State.StayOnTop[2], 0);

    // Even opened on the settings window, Arrange moves the main window back to the primary
    // screen's top left.
    arrangement.PopupMenuFor(form->Settings);
    Control<QAction>(form.get(), "Arrange1")->trigger();
    EXPECT_EQ(form->frameGeometry().topLeft(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
}

TEST_F(ToolWindows, PopUpMenuOnAWindowWithAnotherTagDoesNothing)
{
    QWidget stranger;
    // Tag 5 lies outside 0..2, so the menu takes no target and both actions leave the window as it
    // was.
    SetControlTag(&stranger, 5);
    stranger.show();
    form->Arrangement().PopupMenuFor(&stranger);
    EXPECT_EQ(form->Arrangement().MenuTarget(), nullptr);
    Control<QAction>(form.get(), "Hide1")->trigger();
    Control<QAction>(form.get(), "Satyontop1")->trigger();
    EXPECT_TRUE(stranger.isVisible());
    EXPECT_FALSE(stranger.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ToolWindows, ParametersWindowShowsTheMeasurementsOfEachBlock)
{
    ShowForm();
    form->ParamsWindow->show();
    MeasureChannelsUpTo(3);
    ASSERT_EQ(form->State.ChannelCount, 4);
    const QImage picture = form->ParamsWindow->InfoBitmap;
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, InfoViewPicture(form->State, 1));
    // Channel 0 of the board is a sine of 0.8 of the 5 V range.
    const float volts = form->State.InputRange / 32768.0f;
    EXPECT_NEAR(form->State.Stats[0].Sample.Max * volts, 4.0, 0.05);
    EXPECT_NEAR(form->State.Stats[0].Sample.Rms * volts, 4.0 / std::sqrt(2.0), 0.05);

    // Three blocks to a row: one row of three and one of one, at once.
    Choose(Control<TComboBox>(form->ParamsWindow, "ComboBox1"), 2);
    // Index 2 gives three columns, and the picture is redrawn at once without a new block. Four
    // channel blocks make a row of three and a row of one, three times as wide as the single
    // column and lower than its four rows.
    EXPECT_EQ(form->State.ColumnCount, 3);
    const QImage columns = form->ParamsWindow->InfoBitmap;
    EXPECT_EQ(columns, InfoViewPicture(form->State, 3));
    EXPECT_EQ(columns.width(), 3 * picture.width());
    EXPECT_LT(columns.height(), picture.height());

    RunOneBlock();
    // A further block keeps drawing with three columns.
    EXPECT_EQ(form->ParamsWindow->InfoBitmap, InfoViewPicture(form->State, 3));
}

TEST_F(ToolWindows, ParametersWindowShowsTheMeasurementsOfADataFileReadAfterABlock)
{
    // 0.3125 V throughout, in a range of 10 V.
    const std::string path = registry.Directory().File("level.dat");
    // These are 4096 samples of 1024, and 1024 / 32768 of 10 V gives the 0.3125 V above. The bytes
    // are written raw, two per sample, in the host's byte order.
    const std::vector<std::int16_t> samples(4096, 1024);
    WriteTextFile(path, std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2));
    WriteTextFile(registry.Directory().File("level.txt"),
                  "ChannelCount = 1\r\nSamplingFrequency = 1000\r\nSampleFormat = 2, 16, 1, 0\r\n"
                  "SamplesRanges = 10\r\n");
    // A failing ASSERT inside this lambda returns only from the lambda, not from the test. The two
    // queued answers pick the file and accept the window that follows.
    const auto openFile = [&] {
        form->ParamsWindow->show();
        form->State.CalcParams = 1;
        Choose(Control<TRadioGroup>(form->Settings, "RadioGroupShowAt"), 1);
        dialogs.QueueFileAnswer(path, 1);
        dialogs.QueueFormAnswer([](QDialog& window) {
            window.done(QDialog::Accepted);
            return window.result();
        });
        Control<TBitBtn>(form->Settings, "BitBtnOpen")->click();
        ASSERT_TRUE(ProcessEventsPostedSoFar());
        ASSERT_EQ(form->State.DeviceMode, 2);
    };

    ShowForm();
    Choose(Control<TComboBox>(form.get(), "ComboBoxGain"), 1);
    MeasureChannelsUpTo(0);
    // Gain index 1 applies gain 2 before the file is read; the file's statistics still come out as
    // raw counts of 1024.
    ASSERT_EQ(form->State.AppliedGain, 2);
    openFile();
    const SampleStats& level = form->State.Stats[0].Sample;
    EXPECT_EQ(level.Min, 1024);
    EXPECT_EQ(level.Max, 1024);
    EXPECT_FLOAT_EQ(level.Rms, 1024.0f);
    const QImage afterBlock = form->ParamsWindow->InfoBitmap;
    EXPECT_EQ(afterBlock, InfoViewPicture(form->State, 1));

    // What the window shows of the file on a program that has acquired nothing.
    form.reset();
    StartForm();
    ShowForm();
    openFile();
    EXPECT_EQ(afterBlock, form->ParamsWindow->InfoBitmap);
}

TEST_F(ToolWindows, WithoutAParameterTheWindowHasNoPicture)
{
    ShowForm();
    MeasureChannelsUpTo(0);
    ASSERT_FALSE(form->ParamsWindow->InfoBitmap.isNull());
    for (const char* box : {"InfoParamBox0", "InfoParamBox1", "InfoParamBox2", "InfoParamBox3", "InfoParamBox4"})
        ClickTo(Control<TCheckBox>(form->Settings, box), false);
    RunOneBlock();
    EXPECT_TRUE(form->ParamsWindow->InfoBitmap.isNull());
}

TEST_F(ToolWindows, MarkersWindowShowsTheReadoutAfterEachBlock)
{
    QTableWidget* grid = &MarkersReadOutAfterABlock();
    // X readouts are sample numbers with four decimals: X2 - X1 = 300 - 100 = 200, and 1 / 200 =
    // 0.005 shows as 0.0050.
    EXPECT_EQ(grid->item(RowX1, 1)->text(), "100.0000");
    EXPECT_EQ(grid->item(RowX2, 1)->text(), "300.0000");
    EXPECT_EQ(grid->item(RowDx, 1)->text(), "200.0000");
    EXPECT_EQ(grid->item(RowInvDx, 1)->text(), "0.0050");
    EXPECT_NE(grid->item(RowY1, 1)->text(), "N/A");
    form->State.Marker1Sample = 150;
    // Only the next block updates the readout: with X1 at 150, X2 - X1 = 300 - 150 = 150.
    RunOneBlock();
    EXPECT_EQ(grid->item(RowX1, 1)->text(), "150.0000");
    EXPECT_EQ(grid->item(RowDx, 1)->text(), "150.0000");
    // Each of the MarkerRowCount grid rows matches State.MarkersInfoText at the same index.
    for (int row = 0; row < MarkerRowCount; ++row)
        EXPECT_EQ(grid->item(row, 1)->text().toStdString(), form->State.MarkersInfoText[static_cast<std::size_t>(row)]);
}

TEST_F(ToolWindows, MarkersWindowShowsNoValueOfTheOldBoardAfterABoardChange)
{
    // A second simulated board is added, so the device list offers SimBoardB as well.
    registry.AddBoardSwitch("B", "\"TimeScalePercent\"=dword:00000000");
    QTableWidget* grid = &MarkersReadOutAfterABlock();
    ASSERT_EQ(grid->item(RowX1, 1)->text(), "100.0000");

    TComboBox& devices = *Control<TComboBox>(form->Settings, "ComboBoxDevice");
    for (int i = 0; i < devices.ItemCount(); ++i)
        if (devices.Item(i) == "SimBoardB")
            Choose(&devices, i);
    ASSERT_EQ(devices.Text(), "SimBoardB");
    // The device change sets every value row to N/A before any block of the new board arrives.
    // After one block, X1 reads 100 again, so the marker samples survive the switch.
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    for (int row = 0; row < MarkerRowCount; ++row)
        EXPECT_EQ(grid->item(row, 1)->text(), "N/A") << row;

    RunOneBlock();
    EXPECT_EQ(grid->item(RowX1, 1)->text(), "100.0000");
}

TEST_F(ToolWindows, ClosingAToolWindowHidesItAndNoneOutlivesTheMainWindow)
{
    ShowForm();
    // A QPointer becomes null when its object is destroyed, so these show which windows are
    // destroyed with the main window.
    const QPointer<TParamForm> params(form->ParamsWindow);
    const QPointer<TFormMarkersWindow> markers(FormMarkersWindow);
    const QPointer<TSettingsWindowForm> settings(form->Settings);
    params->show();
    markers->show();
    markers->close();
    params->close();
    settings->close();
    // Closed tool windows are hidden, not deleted.
    ASSERT_FALSE(markers.isNull());
    EXPECT_TRUE(markers->isHidden());
    EXPECT_TRUE(params->isHidden());
    EXPECT_TRUE(settings->isHidden());
    form->close();
    // Closing the main window leaves State.ADC null.
    EXPECT_EQ(form->State.ADC, nullptr);
    form.reset();
    // Destroying the main window destroys all three tool windows and resets the global
    // FormMarkersWindow.
    EXPECT_TRUE(params.isNull());
    EXPECT_TRUE(markers.isNull());
    EXPECT_TRUE(settings.isNull());
    EXPECT_EQ(FormMarkersWindow, nullptr);
}

struct SwitchCase {
    const char* name;
    const char* configuration;  // the start configuration: where the main window opens
};

// This fixture derives from the base fixture, not from ToolWindows, because each case must write
// its start configuration before the main window starts.
class LanguageSwitchPlaces : public ToolWindowsFixture, public testing::WithParamInterface<SwitchCase> {
protected:
    // The main window and the tool windows (shown or waiting at their places), by frame.
    std::vector<std::pair<const char*, QRect>> Frames() const
    {
        return {{"main", form->frameGeometry()},
                {"settings", form->Settings->frameGeometry()},
                {"parameters", form->ParamsWindow->frameGeometry()},
                {"markers", FormMarkersWindow->frameGeometry()}};
    }

    // Every two windows whose frames overlap, "a/b".
    std::vector<std::string> Overlaps() const
    {
        std::vector<std::string> overlaps;
        const auto frames = Frames();
        // b starts past a, so each pair is tested once and named in the order of Frames().
        for (std::size_t a = 0; a < frames.size(); ++a)
            for (std::size_t b = a + 1; b < frames.size(); ++b)
                if (frames[a].second.intersects(frames[b].second))
                    overlaps.push_back(std::string(frames[a].first) + "/" + frames[b].first);
        return overlaps;
    }

    void Switch(TRadioButton* language, int index)
    {
        language->click();
        // The language changes through events, so the test waits until State.Language reaches the
        // chosen index.
        ASSERT_TRUE(ProcessEventsUntil([&] { return form->State.Language == index; }));
    }
};

// Russian tool bars need a wider main window; back in English it takes its own width again. No
// window covers another at the start nor after either switch, also on a screen without room for
// the settings window beside the main window.
TEST_P(LanguageSwitchPlaces, TheMainWindowGetsItsWidthBackAndNoWindowCoversAnother)
{
    WriteTextFile(StartConfigFile(), GetParam().configuration);
    StartForm();
    ShowForm();
    // The English width must come back exactly after the round trip through Russian.
    const int english = form->width();
    EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << "at the start";

    Switch(Control<TRadioButton>(form->Settings, "RadioRussian"), 1);
    ASSERT_GT(form->State.MinFormWidth, english) << "the Russian tool bars are wider";
    EXPECT_EQ(form->width(), form->State.MinFormWidth);
    EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << "in Russian";

    Switch(Control<TRadioButton>(form->Settings, "RadioEnglish"), 0);
    EXPECT_EQ(form->width(), english);
    EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << "back in English";
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageSwitchPlaces,
                         testing::Values(SwitchCase{"FirstStart", ""},
                                         SwitchCase{"NarrowSecondScreen", "MainWindowRect = 1920 0 700 500\r\n"}),
                         [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST(ToolWindowsWithoutBoards, TimerAndSyncPagesWaitForABoardThatHasThem)
{
    TestDialogResponder dialogs;
    StartupRegistry registry({"Drivers"});
    TMainWindowForm form;
    ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_FALSE(form.Settings->IsPageVisible(form.Settings->TabSheetTimer));
    EXPECT_FALSE(form.Settings->IsPageVisible(form.Settings->TabSheetSync));
    EXPECT_EQ(form.Settings->State.MarkerTypes[0], 0);
    EXPECT_EQ(form.Settings->State.MarkerTypes[1], 0);
}

}  // namespace
