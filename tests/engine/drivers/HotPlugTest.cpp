// Hot plug with board C: pulled while running, put back, and the acquisition goes on.
#include "tests/engine/drivers/DriverFixture.h"

#include "platform/messages.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/NoticeWindows.h"

namespace {

constexpr int kAwayMs = 500;

class HotPlugTest : public DriverFixture {
protected:
    // Board C leaves kAwayMs after its set-up and comes back kAwayMs later. The ticks are
    // called by the test, not by the one-second timer.
    void UseBoardThatIsPulled(int reinitResult = 1)
    {
        UsePreset("C", {Dword("UnplugAfterMs", kAwayMs), Dword("ReplugAfterMs", kAwayMs),
                        Dword("ReinitResult", reinitResult)});
        ASSERT_TRUE(form->SetupDone);
        ASSERT_NE(form->HotPlugTimerId, 0u);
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
    form->CheckHotPlug();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Device is disconnected|");
    EXPECT_EQ(form->DeviceConnected, 0);
    form->CheckHotPlug();  // still away: no second window
    EXPECT_EQ(shown.size(), 1u);

    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t blocksBefore = BlocksRead();
    AnswerWindow();
    AnswerWindow();
    form->CheckHotPlug();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Init device...|");
    EXPECT_EQ(shown[2], "Device is reconnected|");
    EXPECT_TRUE(gaugeRunning[2]);
    EXPECT_EQ(form->DeviceConnected, 1);
    EXPECT_TRUE(form->Running);

    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocksBefore + 2; }));
    EXPECT_TRUE(form->Running);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

TEST_F(HotPlugTest, AFailedReinitialisationIsReportedOnceAndCountsAsConnected)
{
    UseBoardThatIsPulled(0);
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    form->CheckHotPlug();
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    AnswerWindow();
    AnswerWindow();
    form->CheckHotPlug();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "Failed to initialize|reconnected device");
    EXPECT_FALSE(gaugeRunning[2]);
    EXPECT_EQ(form->DeviceConnected, 1);
    form->CheckHotPlug();  // connected and counted as connected: nothing to say
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(HotPlugTest, RussianTexts)
{
    UseBoardThatIsPulled();
    form->Language = 1;
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    form->CheckHotPlug();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Устройство отключено|");
}

TEST_F(HotPlugTest, BeforeTheFirstSuccessfulSetupTicksOnlyResizeTheStatusBar)
{
    UseBoardThatIsPulled();
    form->SetupDone = 0;
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    form->CheckHotPlug();
    EXPECT_EQ(form->DeviceConnected, 1);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
}

TEST_F(HotPlugTest, ADriverReleasedWhileTheWindowIsUpIsNotCalledAfterwards)
{
    UseBoardThatIsPulled();
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    form->CheckHotPlug();
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t created = Calls("C", "Create").size();
    dialogs.QueueFormAnswer([this](QDialog&) {
        form->ReleaseDriver();
        return QDialog::Accepted;
    });
    form->CheckHotPlug();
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
    TMainWindowForm* window = form.get();
    window->CheckHotPlug();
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
