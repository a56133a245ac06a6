// What the plot and the tool windows show after a change made while no block comes in: another
// board, the other language, the other horizontal or level scale, a start in spectrum mode. The plot
// paints through a display that records what it is handed, so a paint that never came is
// missed, not made by the test.
#include "tests/support/controls.h"
#include "tests/support/recording_display.h"
#include "tests/ui/display_settings/DisplayOnBoard.h"
#include "ui/InfoViewDrawing.h"

#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>

namespace {

constexpr const char* kInParametersWindow = "CalcParam = 1 ;\r\nShowParamsAt = 1 ;\r\n";

class NothingStale : public DisplayOnBoard {
protected:
    void TearDown() override
    {
        if (form && recording) {
            form->State.Display = plain;
            form->State.DisplayAA = smooth;
        }
        DisplayOnBoard::TearDown();
    }

    // From now on the plot paints through the recording display.
    void RecordThePlot()
    {
        plain = form->State.Display;
        smooth = form->State.DisplayAA;
        form->State.Display = &display;
        form->State.DisplayAA = nullptr;
        recording = true;
    }

    struct Painted {
        int paints = 0;
        std::array<float, 6> axis{};  // of the last paint
        std::string x, y;             // the units in force for it: the last ones handed before it
    };

    // What the paints from the call numbered `from` on showed.
    Painted PaintedSince(std::size_t from) const
    {
        Painted painted;
        std::string x, y;
        for (std::size_t i = 0; i < display.calls.size(); ++i) {
            const RecordingDisplay::Call& call = display.calls[i];
            if (call.name == "Param" && call.code == DISP_X_UNIT)
                x = call.unit;
            if (call.name == "Param" && call.code == DISP_Y_UNIT)
                y = call.unit;
            if (call.name == "Paint" && i >= from) {
                ++painted.paints;
                painted.axis = call.axis;
                painted.x = x;
                painted.y = y;
            }
        }
        return painted;
    }

    // Runs until the frame rate has been measured, then stops.
    void RunUntilTheFrameRateShows()
    {
        ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), false);
        form->session().ToggleRun();
        EXPECT_TRUE(ProcessEventsUntil([&] { return form->State.FramesPerSecond > 0.0f; }));
        form->session().ToggleRun();
        ASSERT_TRUE(ProcessEventsUntil([&] { return form->State.Running == 0; }));
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    void ChooseBoard(const QString& board)
    {
        TComboBox& devices = *Control<TComboBox>(form->Settings, "ComboBoxDevice");
        for (int i = 0; i < devices.ItemCount(); ++i)
            if (devices.Item(i) == board)
                Choose(&devices, i);
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    bool AnyMeasured() const
    {
        return std::any_of(std::begin(form->State.Stats), std::end(form->State.Stats), [](const ChannelStats& s) {
            return s.Sample.Min != 0 || s.Sample.Max != 0 || s.Sample.Rms != 0.0f;
        });
    }

    QImage ParametersPicture() const { return form->ParamsWindow->InfoBitmap; }

    RecordingDisplay display;
    ILUPANEL* plain = nullptr;
    ILUPANEL* smooth = nullptr;
    bool recording = false;
};

// The first frame rate of a run is counted from the run's start, not from a time before it
// (the program's start, the last run), which showed a rate near 0.
TEST_F(NothingStale, TheFirstFrameRateOfARunCountsFromItsStart)
{
    Start("D");
    QTest::keyClick(form->Settings->EditPacketNumber, Qt::Key_F8);
    form->State.FpsLastTime -= 60000;  // as though the rate had been switched on a minute before the run
    const auto started = std::chrono::steady_clock::now();
    RunUntilTheFrameRateShows();
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    // Ten blocks came within the run's time, so the rate is at least ten blocks over that time.
    EXPECT_GE(form->State.FramesPerSecond, 10000.0f / static_cast<float>(tookMs + 1));
    EXPECT_FALSE(form->StatusBar1->PanelText(0).startsWith("00.00"));
}

TEST_F(NothingStale, BoardChangeLeavesNothingOfTheOldBoardOnView)
{
    Start("D", kInParametersWindow);
    QTest::keyClick(form->Settings->EditPacketNumber, Qt::Key_F8);  // the frame rate in the status bar
    RunUntilTheFrameRateShows();
    ASSERT_FALSE(ParametersPicture().isNull());
    ASSERT_TRUE(AnyMeasured());
    ASSERT_TRUE(form->StatusBar1->PanelText(0).contains("fps"));

    ChooseBoard("SimBoardB");

    EXPECT_TRUE(ParametersPicture().isNull());
    EXPECT_FALSE(AnyMeasured());
    EXPECT_EQ(form->StatusBar1->PanelText(0).toStdString(), "");
    EXPECT_EQ(form->State.MarkersInfoText, EmptyMarkersInfo());
}

// Until board A's first block the plot's axes are those of A's block size, rate and range,
// whichever board came before.
class BoardChangeAxes : public NothingStale, public testing::WithParamInterface<const char*> { };

TEST_P(BoardChangeAxes, AreTheNewBoardsBeforeItsFirstBlock)
{
    Start(GetParam(), "BlockSize = 4096 ;\r\nXScale = 1 ;\r\n");
    AcquireBlock();
    RecordThePlot();

    ChooseBoard("SimBoardA");
    ASSERT_EQ(form->State.DataValid, 0);
    const Painted beforeTheBlock = PaintedSince(0);
    AcquireBlock();
    const Painted withTheBlock = PaintedSince(0);

    ASSERT_GT(withTheBlock.paints, beforeTheBlock.paints);
    EXPECT_EQ(beforeTheBlock.axis, withTheBlock.axis);
    EXPECT_EQ(beforeTheBlock.x, withTheBlock.x);
    EXPECT_EQ(beforeTheBlock.y, withTheBlock.y);
}

INSTANTIATE_TEST_SUITE_P(OldBoards, BoardChangeAxes, testing::Values("B", "C", "D", "E"));

TEST_F(NothingStale, StartInSpectrumModeShowsTheSpectrumAxesBeforeTheFirstBlock)
{
    Start("A", std::string(DisplayOnBoard::kBoardA) + "AnalisysMode = 1 ;\r\n");
    ASSERT_EQ(form->State.DataValid, 0);
    RecordThePlot();

    plot->repaint();

    const Painted painted = PaintedSince(0);
    ASSERT_EQ(painted.paints, 1);
    EXPECT_FLOAT_EQ(painted.axis[0], 0.0f);
    EXPECT_FLOAT_EQ(painted.axis[1], 2.5f);  // half of board A's 5 kHz
    EXPECT_FLOAT_EQ(painted.axis[2], -120.0f);
    EXPECT_FLOAT_EQ(painted.axis[3], 0.0f);
    EXPECT_EQ(painted.x, "kHz");
    EXPECT_EQ(painted.y, "dB");
}

TEST_F(NothingStale, HeldBlockIsShownAgainInTheLanguageAndScaleChosen)
{
    Start("A", std::string(DisplayOnBoard::kBoardA) + kInParametersWindow);
    form->State.CyrillicCharset = 1;
    AcquireBlock();
    const QImage english = ParametersPicture();
    ASSERT_FALSE(english.isNull());
    RecordThePlot();

    const struct {
        const char* choice;
        std::function<void(TSettingsWindowForm&)> choose;
        const char* x;
        const char* y;
    } steps[] = {
        {"Russian", [](TSettingsWindowForm& s) { Control<TRadioButton>(&s, "RadioRussian")->click(); }, "Отсч", "В"},
        {"English", [](TSettingsWindowForm& s) { Control<TRadioButton>(&s, "RadioEnglish")->click(); }, "samples", "V"},
        {"time", [](TSettingsWindowForm& s) { Choose(Control<TRadioGroup>(&s, "RadioGroupScale"), 1); }, "ms", "V"},
        {"samples", [](TSettingsWindowForm& s) { Choose(Control<TRadioGroup>(&s, "RadioGroupScale"), 0); }, "samples",
         "V"},
    };
    for (const auto& step : steps) {
        const std::size_t from = display.calls.size();
        step.choose(Settings());
        ASSERT_TRUE(ProcessEventsPostedSoFar());

        const Painted painted = PaintedSince(from);
        ASSERT_GE(painted.paints, 1) << step.choice;
        EXPECT_EQ(painted.x, step.x) << step.choice;
        EXPECT_EQ(painted.y, step.y) << step.choice;
        EXPECT_EQ(ParametersPicture(), InfoViewPicture(form->State, form->State.ColumnCount)) << step.choice;
        EXPECT_EQ(ParametersPicture() == english, form->State.Language == 0) << step.choice;
    }
}

TEST_F(NothingStale, HeldSpectrumTakesTheLanguageChosen)
{
    Start("A", std::string(DisplayOnBoard::kBoardA) + "AnalisysMode = 1 ;\r\n");
    form->State.CyrillicCharset = 1;
    AcquireBlock();
    ASSERT_EQ(form->State.View.Mode, 1);
    RecordThePlot();

    Control<TRadioButton>(&Settings(), "RadioRussian")->click();
    ASSERT_TRUE(ProcessEventsPostedSoFar());

    const Painted painted = PaintedSince(0);
    ASSERT_GE(painted.paints, 1);
    EXPECT_EQ(painted.x, "кГц");
    EXPECT_EQ(painted.y, "дБ");
}

// A held spectrum in volts is shown again at once in the level scale and input range chosen,
// as the next block would show it.
TEST_F(NothingStale, HeldSpectrumTakesTheLevelScaleAndRangeChosen)
{
    Start("A", std::string(DisplayOnBoard::kBoardA) + "AnalisysMode = 1 ;\r\n");
    Choose(Control<TRadioGroup>(&Settings(), "RadioGroupFFTAmpMode"), 0);
    AcquireBlock();
    ASSERT_EQ(form->State.View.Mode, 1);
    ASSERT_EQ(form->State.AmplitudeMode, 0);
    RecordThePlot();

    const struct {
        const char* choice;
        std::function<void(TSettingsWindowForm&)> choose;
    } steps[] = {
        {"mV", [](TSettingsWindowForm& s) { Choose(Control<TRadioGroup>(&s, "RadioGroupYScale"), 2); }},
        {"codes", [](TSettingsWindowForm& s) { Choose(Control<TRadioGroup>(&s, "RadioGroupYScale"), 0); }},
        {"V", [](TSettingsWindowForm& s) { Choose(Control<TRadioGroup>(&s, "RadioGroupYScale"), 1); }},
        {"another range",
         [](TSettingsWindowForm& s) {
             TComboBox* ranges = Control<TComboBox>(&s, "ComboBoxSencivity");
             const int other = (ranges->ItemIndex() + 1) % ranges->ItemCount();
             ranges->SetItemIndex(other);
             emit ranges->activated(other);
         }},
        {"a typed range",
         [](TSettingsWindowForm& s) {
             ClickTo(Control<TCheckBox>(&s, "CheckBox8"), true);
             Type(Control<TComboBox>(&s, "ComboBoxSencivity")->lineEdit(), "3.3");
             Control<TBitBtn>(&s, "ButtonSetAxis")->click();
         }},
    };
    for (const auto& step : steps) {
        const Painted before = PaintedSince(0);
        const std::size_t from = display.calls.size();
        step.choose(Settings());
        ASSERT_TRUE(ProcessEventsPostedSoFar());
        const Painted held = PaintedSince(from);
        const std::size_t beforeTheBlock = display.calls.size();
        AcquireBlock();
        const Painted next = PaintedSince(beforeTheBlock);

        ASSERT_NE(next.axis, before.axis) << step.choice;
        ASSERT_GE(held.paints, 1) << step.choice;
        EXPECT_EQ(held.y, next.y) << step.choice;
        EXPECT_EQ(held.axis, next.axis) << step.choice;
    }
}

// The offset scroll bar beside the plot and the centre button move the held block at once: a
// paint with the new offset follows each, without anything else repainting.
TEST_F(NothingStale, OffsetScrollAndCentreButtonShowTheHeldBlockAtTheNewOffset)
{
    Start("A", DisplayOnBoard::kBoardA);
    AcquireBlock();
    RecordThePlot();
    const auto paintedWithRawBottom = [&](std::size_t from, float raw0) {
        return ProcessEventsUntil(
            [&] {
                for (std::size_t i = from; i < display.calls.size(); ++i)
                    if (display.calls[i].name == "Paint" && display.calls[i].axis[4] == raw0)
                        return true;
                return false;
            },
            3000);
    };

    const std::size_t beforeTheScroll = display.calls.size();
    Control<QScrollBar>(form.get(), "ScrollBar2")->setValue(3);
    EXPECT_TRUE(paintedWithRawBottom(beforeTheScroll, -32767.0f - 3 * 1024));

    const std::size_t beforeTheCentre = display.calls.size();
    Control<TSpeedButton>(form.get(), "SpdBtnZero")->click();
    EXPECT_TRUE(paintedWithRawBottom(beforeTheCentre, -32767.0f));
    EXPECT_EQ(Control<QScrollBar>(form.get(), "ScrollBar2")->value(), 0);
}

}  // namespace
