// Hot plug with board C: pulled while running, put back, and the acquisition goes on.
// The window is shown from the event loop, so that the checks go on while it is up.
#include "tests/engine/drivers/DriverFixture.h"

#include <algorithm>

#include "platform/qt/messages.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/NoticeWindows.h"

namespace {

constexpr int kAwayMs = 500;

class HotPlugTest : public DriverFixture {
protected:
    // Board C leaves awayAfterMs after its set-up and comes back backAfterMs later. Unless
    // the one-second timer is kept, the ticks are called by the test.
    void UseBoardThatIsPulled(int reinitResult = 1, int awayAfterMs = kAwayMs, int backAfterMs = kAwayMs,
                              bool keepTimer = false)
    {
        UsePreset("C", {Dword("UnplugAfterMs", awayAfterMs), Dword("ReplugAfterMs", backAfterMs),
                        Dword("ReinitResult", reinitResult)});
        ASSERT_TRUE(form->SetupDone);
        ASSERT_NE(form->HotPlugTimerId, 0u);
        if (!keepTimer)
            KillTimer(form->Handle(), TIMER_HOTPLUG);
        form->show();  // painted blocks ask for the next one
    }

    bool BoardConnected() const
    {
        int connected = 0;
        form->ADC->Param(ADCP_CONNECTED, &connected);
        return connected != 0;
    }

    // Answers the next hot-plug window, noting its upper and lower text.
    void AnswerWindow()
    {
        dialogs.QueueFormAnswer([this](QDialog& dialog) {
            auto& window = static_cast<TFormHotPlug&>(dialog);
            shown.push_back(window.Label1->text().toStdString() + "|" + window.Label4->text().toStdString());
            gaugeRunning.push_back(window.Timer1->isActive());
            return QDialog::Accepted;
        });
    }

    // One check by hand, and the window it asks for.
    void Tick()
    {
        form->CheckHotPlug();
        ProcessEventsFor(20);
    }

    std::size_t BlocksRead() const
    {
        std::size_t blocks = 0;
        for (const std::string& line : Calls("C", "GetData"))
            blocks += line.find(" -> 0") == std::string::npos ? 1 : 0;
        return blocks;
    }

    std::vector<std::string> shown;
    std::vector<bool> gaugeRunning;
};

TEST_F(HotPlugTest, PulledWhileRunningThenPutBackAndAcquisitionGoesOn)
{
    UseBoardThatIsPulled();
    form->ButtonRunClick(nullptr);
    ASSERT_TRUE(form->Running);
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= 1; }));

    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Device is disconnected|");
    EXPECT_EQ(form->DeviceConnected, 0);
    Tick();  // still away: no second window
    EXPECT_EQ(shown.size(), 1u);

    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t blocksBefore = BlocksRead();
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Device is reconnected|");
    EXPECT_TRUE(gaugeRunning[1]);
    EXPECT_EQ(form->DeviceConnected, 1);
    EXPECT_TRUE(form->Running);

    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocksBefore + 2; }));
    EXPECT_TRUE(form->Running);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// The window stays up while the board is away and comes back: the one-second check goes on
// inside it, changes its text, re-initialises the board and the acquisition resumes; the
// gauge then closes the window.
TEST_F(HotPlugTest, BoardBackWhileTheWindowIsUpResumesAcquisition)
{
    UseBoardThatIsPulled(1, 300, 1800, true);
    form->ButtonRunClick(nullptr);
    std::vector<std::string> texts;
    std::size_t blocksInWindow = 0;
    dialogs.QueueFormAnswer([&](QDialog& dialog) {
        auto& window = static_cast<TFormHotPlug&>(dialog);
        const std::size_t blocksBefore = BlocksRead();
        dialog.show();
        ProcessEventsUntil([&] {
            const std::string text = window.Label1->text().toStdString();
            if (texts.empty() || texts.back() != text)
                texts.push_back(text);
            return !dialog.isVisible();
        }, 15000);
        blocksInWindow = BlocksRead() - blocksBefore;
        return dialog.result();
    });
    ASSERT_TRUE(RunUntil([&] { return dialogs.Count(QuestionKind::Form) == 1 && form->DeviceConnected == 1; }, 15000));
    EXPECT_EQ(texts, (std::vector<std::string>{"Device is disconnected", "Device is reconnected"}));
    EXPECT_GT(blocksInWindow, 0u) << "acquisition resumes while the window is up";
    EXPECT_EQ(Calls("C", "Param code=" + std::to_string(ADCP_REINIT)).size(), 1u);
    const std::size_t blocks = BlocksRead();
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocks + 3; }));
    EXPECT_TRUE(form->Running);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 1u);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// The user closed the window while the board was away: it comes up again when the board is
// back, and the acquisition resumes.
TEST_F(HotPlugTest, BoardBackAfterTheWindowWasClosedResumesAcquisition)
{
    UseBoardThatIsPulled(1, 300, 1200, true);
    form->ButtonRunClick(nullptr);
    AnswerWindow();
    AnswerWindow();
    ASSERT_TRUE(RunUntil([&] { return shown.size() == 2; }, 15000));
    EXPECT_EQ(shown[0], "Device is disconnected|");
    EXPECT_EQ(shown[1], "Device is reconnected|");
    const std::size_t blocks = BlocksRead();
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocks + 3; }));
    EXPECT_TRUE(form->Running);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// A board that went and came back between two checks has forgotten its parameters all the
// same: the next check takes it up again instead of leaving the run waiting for a block.
TEST_F(HotPlugTest, BoardAwayBetweenTwoChecksIsTakenUpAgain)
{
    UseBoardThatIsPulled(1, 300, 300);
    form->ButtonRunClick(nullptr);
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    ProcessEventsFor(50);
    const std::size_t blocks = BlocksRead();
    ProcessEventsFor(100);
    EXPECT_EQ(BlocksRead(), blocks) << "the board lost its block and its parameters";
    EXPECT_TRUE(form->Running);
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Device is reconnected|");
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocks + 3; }));
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// A board back while stopped: the parameters are checked again and the last block shown again.
TEST_F(HotPlugTest, BoardBackWhileStoppedIsCheckedAgain)
{
    UseBoardThatIsPulled();
    form->SpdBtnSingle->SetDown(true);
    form->ButtonRunClick(nullptr);
    ASSERT_TRUE(RunUntil([&] { return form->Running == 0; }));
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 2u);
    const std::vector<std::string> journal = Journal("C");
    const auto reinit = std::find_if(journal.begin(), journal.end(), [](const std::string& line) {
        return line.rfind("Param code=" + std::to_string(ADCP_REINIT), 0) == 0;
    });
    ASSERT_NE(reinit, journal.end());
    EXPECT_NE(std::find_if(reinit, journal.end(),
                           [](const std::string& line) { return line.rfind("Init mode=0", 0) == 0; }),
              journal.end());
    EXPECT_EQ(std::find_if(reinit, journal.end(), [](const std::string& line) { return line.rfind("Start", 0) == 0; }),
              journal.end());
    EXPECT_FALSE(form->Running);
    EXPECT_EQ(form->PendingBlock, 0) << "the block shown again has been painted";
}

TEST_F(HotPlugTest, AFailedReinitialisationIsReportedOnceAndCountsAsConnected)
{
    UseBoardThatIsPulled(0);
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Failed to initialise|the reconnected device");
    EXPECT_FALSE(gaugeRunning[1]);
    EXPECT_EQ(form->DeviceConnected, 1);
    Tick();  // connected and counted as connected: nothing to say
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(HotPlugTest, RussianTexts)
{
    UseBoardThatIsPulled();
    form->Language = 1;
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Устройство отключено|");
}

TEST_F(HotPlugTest, BeforeTheFirstSuccessfulSetupTicksOnlyResizeTheStatusBar)
{
    UseBoardThatIsPulled();
    form->SetupDone = 0;
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    Tick();
    EXPECT_EQ(form->DeviceConnected, 1);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
}

// The ticks size panels 1 and 2 to their texts; panel 0 keeps taking the rest, also when
// the window is made wider afterwards.
TEST_F(HotPlugTest, TicksLeavePanelZeroTheRestOfTheStatusBar)
{
    UseBoardThatIsPulled();
    form->resize(800, 400);
    form->StatusBar1->SetPanelText(1, "Device driver setup is ok");
    form->StatusBar1->SetPanelText(2, "USB 2.0");
    Tick();
    form->resize(1200, 400);
    ProcessEventsFor(20);
    const auto panels = form->StatusBar1->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 3);
    EXPECT_GT(panels[2]->geometry().right(), form->StatusBar1->width() - 20);
    for (const QLabel* panel : panels)
        EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text())) << panel->text().toStdString();
}

TEST_F(HotPlugTest, ADriverReleasedWhileTheWindowIsUpIsNotCalledAfterwards)
{
    UseBoardThatIsPulled();
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t created = Calls("C", "Create").size();
    dialogs.QueueFormAnswer([this](QDialog&) {
        form->ReleaseDriver();
        return QDialog::Accepted;
    });
    Tick();
    EXPECT_EQ(form->ADC, nullptr);
    const std::vector<std::string> journal = Journal("C");
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "Release");
    EXPECT_EQ(Calls("C", "Create").size(), created);
}

TEST_F(HotPlugTest, TheMainWindowClosedUnderTheWindowEndsTheTickQuietly)
{
    UseBoardThatIsPulled();
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    dialogs.QueueFormAnswer([this](QDialog&) {
        form->ReleaseDriver();
        form.reset();
        return QDialog::Accepted;
    });
    form->CheckHotPlug();
    ProcessEventsFor(20);
    EXPECT_EQ(form, nullptr);
}

TEST_F(HotPlugTest, ABoardWithoutHotPlugGetsNoTimerAndAnOldOneIsKilled)
{
    AddDriver("SimBoardC", "C");
    AddDriver("SimBoardD", "D");
    SetSwitches("C", {});
    LoadBoard(0);
    ASSERT_NE(form->HotPlugTimerId, 0u);
    form->Settings->ComboBoxDevice->SetItemIndex(1);
    form->SetupDevice(false, false);  // the same driver again keeps its timer
    EXPECT_NE(form->HotPlugTimerId, 0u);
    LoadBoard(1);
    EXPECT_EQ(form->HotPlugTimerId, 0u);
    EXPECT_FALSE(form->HotPlug);
    EXPECT_FALSE(KillTimer(form->Handle(), TIMER_HOTPLUG));
}

}  // namespace
