#pragma once
// A main window started against the built components with simulated boards whose blocks are
// ready at once; every question is answered by the test. Link quorvi_test_qt_main.
#include "platform/sleep.h"
#include "tests/support/controls.h"
#include "tests/support/event_loop.h"
#include "tests/support/shown_window.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"

#include <gtest/gtest.h>

#include <memory>

class ToolWindowsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        registry.AddBoardSwitch("A", "\"TimeScalePercent\"=dword:00000000");
    }

    void TearDown() override
    {
        if (form && form->State.Running)
            form->session().ToggleRun();
        form.reset();
    }

    // A new main window through the whole start-up, the start configuration included.
    void StartForm()
    {
        form = std::make_unique<TMainWindowForm>();
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
    }

    void ShowForm() { ASSERT_TRUE(ShowAndSettle(*form)); }

    void RunOneBlock()
    {
        ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
        const int frames = form->State.FrameCount;
        form->session().ToggleRun();
        ASSERT_TRUE(ProcessEventsUntil([&] { return form->State.Running == 0 && form->State.FrameCount > frames; }));
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    std::string StartConfigFile() const { return registry.Directory().File("start.cfg"); }

    TestDialogResponder dialogs;
    StartupRegistry registry;
    std::unique_ptr<TMainWindowForm> form;
};
