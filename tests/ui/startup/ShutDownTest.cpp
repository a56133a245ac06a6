// Closing the main window and destroying it, checked in the journal of a simulated board.
#include "tests/support/event_loop.h"
#include "tests/support/saved_config.h"
#include "tests/support/test_dialogs.h"
#include "tests/support/board_journal.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"
#include "ui/MainWindowForm.h"
#include "ui/SecondCopyGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool RunUntil(const std::function<bool()>& done, int ms = 5000)
{
    return ProcessEventsUntil(done, ms);
}

class ShutDown : public testing::Test {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        journal = registry.Directory().File("journal.txt");
        registry.AddBoardSwitch("A", "\"Journal\"=\"" + journal + "\"");
        form = std::make_unique<TMainWindowForm>();
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        form->show();
    }

    // Runs until the board has handed out a few blocks.
    void Acquire()
    {
        form->ButtonRunClick(nullptr);
        ASSERT_EQ(form->State.Running, 1);
        ASSERT_TRUE(RunUntil([&] {
            const auto calls = JournalCalls(journal);
            return std::count(calls.begin(), calls.end(), "GetData") >= 3;
        }));
    }

    // The driver was stopped and released, and no block was read after the release.
    void ExpectStoppedThenReleasedLast() const
    {
        const auto calls = JournalCalls(journal);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.back(), "Release");
        EXPECT_EQ(calls[calls.size() - 2], "Stop");
    }

    TestDialogResponder dialogs;
    StartupRegistry registry;
    std::string journal;
    std::unique_ptr<TMainWindowForm> form;
};

TEST_F(ShutDown, ClosingWhileRunningStopsBeforeTheDriverIsReleased)
{
    Acquire();
    form->close();
    EXPECT_EQ(form->State.Running, 0);
    EXPECT_EQ(form->State.ADC, nullptr);
    EXPECT_EQ(form->State.DriverSlot.module, nullptr);
    EXPECT_FALSE(form->session().TimerSet(TIMER_HOTPLUG));
    QCoreApplication::processEvents();
    form.reset();
    ExpectStoppedThenReleasedLast();
}

TEST_F(ShutDown, DestroyingWithoutClosingReleasesTheRunningDriver)
{
    Acquire();
    form.reset();
    ExpectStoppedThenReleasedLast();
    EXPECT_EQ(InstanceMutex, nullptr);
}

TEST_F(ShutDown, ClosingTwiceReleasesOnce)
{
    // Discovery probed the board once before it was loaded.
    const auto probed = JournalCalls(journal);
    const auto releasedBefore = std::count(probed.begin(), probed.end(), "Release");
    form->close();
    form->close();
    form.reset();
    const auto calls = JournalCalls(journal);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Release"), releasedBefore + 1);
}

// The session may still cancel its log-out: the program goes on with its board, and nobody is
// asked anything, not even when the file cannot be written.
TEST_F(ShutDown, ALogOutSavesTheConfigurationAskingNothing)
{
    form->SaveConfigurationForLogOut();
    EXPECT_NE(EntryValue(ReadTextFile(StartConfigPath), "MainWindowRect"), "<missing>");
    WriteTextFile(StartConfigPath, "Language = 0\r\n");
    chmod(StartConfigPath.c_str(), 0444);
    form->SaveConfigurationForLogOut();
    EXPECT_EQ(ReadTextFile(StartConfigPath), "Language = 0\r\n");
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    EXPECT_NE(form->State.ADC, nullptr);
}

TEST_F(ShutDown, TheNextCopyAfterAClosedFirstCopyIsAlone)
{
    form.reset();
    TMainWindowForm next;
    ASSERT_EQ(next.Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    EXPECT_NE(next.State.FileMapping, nullptr);
}

}  // namespace
