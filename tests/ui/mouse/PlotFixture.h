#pragma once
// The program's main window started on a simulated board as a user starts it (the build's
// components, a start configuration of the test's own), shown offscreen, with blocks
// acquired one at a time and the plot driven with synthetic mouse events.
#include "tests/support/controls.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/ToolBarChoices.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "engine/kernels/axis.h"
#include "platform/sleep.h"
#include "ui/MainWindowForm.h"
#include "ui/PlotArea.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

class PlotFixture : public testing::Test {
protected:
    void SetUp() override { SetStatusPauseMs(0); }

    void TearDown() override
    {
        if (form && form->State.Running)
            form->session().ToggleRun();
        form.reset();
        registry.reset();
    }

    // Starts with the board of the preset ("A" .. "E") and the configuration lines given;
    // blocks are ready as soon as they are started.
    void Start(const std::string& preset, const std::string& configuration = {})
    {
        registry = std::make_unique<StartupRegistry>();
        registry->AddBoardSwitch(preset, "\"TimeScalePercent\"=dword:00000000");
        WriteTextFile(StartConfigPath, "Device = \"SimBoard" + preset + "\" ;\r\n" + configuration);
        form = std::make_unique<TMainWindowForm>();
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        plot = PlotAreaOf(*form);
        ASSERT_NE(plot, nullptr);
        // A move to where the cursor already is would be dropped: start from outside the plot.
        QTest::mouseMove(form.get(), QPoint(1, 1));
    }

    // Channels 0 and 1, both shown, chosen as a user chooses them.
    void UseTwoChannels()
    {
        ChooseChannels(form.get(), 0, 1);
        Choose(Control<TComboBox>(form.get(), "ComboBoxView"), 0);
        ASSERT_EQ(form->State.ViewChannel, 0);
    }

    // One block in single-step mode, processed and painted.
    void AcquireBlock()
    {
        ASSERT_TRUE(ProcessEventsPostedSoFar());  // what the last click left to do, as before a user's next click
        ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
        form->session().ToggleRun();
        ASSERT_TRUE(ProcessEventsUntil([&] { return form->State.Running == 0 && form->State.DataValid; }));
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    QPoint PlotPoint(double xFraction, double yFraction) const
    {
        return {static_cast<int>(plot->width() * xFraction), static_cast<int>(plot->height() * yFraction)};
    }

    // The offset code under the cursor at the last paint, as the drag computes it.
    int CodeUnderCursor() const
    {
        const float value = std::clamp(form->State.PaintResult.CursorValue, form->State.View.Y0, form->State.View.Y1);
        return AxisYToCode(value, kScale16Bit, 0.0f, form->State.ScrollOffset,
                           ToAxisRecord(form->State.View.AxisRecord()));
    }

    TestDialogResponder dialogs;
    std::unique_ptr<StartupRegistry> registry;
    std::unique_ptr<TMainWindowForm> form;
    TPlotArea* plot = nullptr;
};
