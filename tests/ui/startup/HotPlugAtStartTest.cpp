// Board C, which tells whether it is connected, away while the program starts: the window shows
// at once and says so, and the board is set up once it is back; and a board that goes away right
// after its set-up, so that the start's checks fail, runs once it is back with nothing left in
// the status bar of the checks that failed.
#include "tests/support/board_journal.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_dialogs.h"
#include "tests/support/wait_until.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

bool Answered(const std::string& line, int result)
{
    return line.size() >= 4 && line.substr(line.rfind(" -> ")) == " -> " + std::to_string(result);
}

class HotPlugAtStart : public testing::Test {
protected:
    // The status pause of a real start: a check that fails holds the start half a second.
    void SetUp() override { SetStatusPauseMs(500); }
    void TearDown() override { SetStatusPauseMs(0); }

    // Starts on board C with the configuration's lines (CR LF each) and the board's switches.
    void Start(const std::string& switches, const std::string& lines = {})
    {
        registry.AddBoardSwitch("C", "\"TimeScalePercent\"=dword:00000000\n\"Journal\"=\"" + journal + "\"\n"
                                         + switches);
        WriteTextFile(StartConfigPath, "Language = 0\r\nDevice = \"SimBoardC\"\r\n" + lines);
        form = std::make_unique<TMainWindowForm>();
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
    }

    bool BoardConnected() const
    {
        int connected = 0;
        form->State.ADC->Param(ADCP_CONNECTED, &connected);
        return connected != 0;
    }

    std::string Panel1() const { return form->StatusBar1->PanelText(1).toStdString(); }

    StartupRegistry registry;
    TestDialogResponder dialogs;
    const std::string journal = registry.Directory().File("journal.txt");
    std::unique_ptr<TMainWindowForm> form;
};

// The board answers its set-up that it is not connected and stays away 1.5 s from then.
TEST_F(HotPlugAtStart, ABoardAwayAtItsSetUpIsToldInTheShownWindowAndSetUpOnceBack)
{
    bool windowShown = false;
    std::string notice;
    std::size_t setUpsBeforeNotice = 0;
    dialogs.QueueFormAnswer([&](QDialog& warning) {
        windowShown = form->isVisible();
        notice = Panel1();
        setUpsBeforeNotice = JournalLines(journal, "Setup").size();
        return warning.result();
    });
    Start("\"SetupResult\"=dword:fffffffd\n\"SetupResultTimes\"=dword:00000001\n"
          "\"UnplugAfterMs\"=dword:00000001\n\"ReplugAfterMs\"=dword:000005dc");
    registry.AddBoardSwitch("C", "\"UnplugAfterMs\"=dword:00000000");  // once back, it stays
    form->show();

    ASSERT_TRUE(ProcessEventsUntil([&] { return dialogs.Count(QuestionKind::Form) == 1; }));
    EXPECT_EQ(dialogs.Last(QuestionKind::Form).text, "WarningWindowForm");
    EXPECT_TRUE(windowShown) << "the start is not held until the warning is answered";
    EXPECT_EQ(notice, "Device is disconnected");
    EXPECT_EQ(setUpsBeforeNotice, 1u) << "told before the board is back";

    ASSERT_TRUE(ProcessEventsUntil([&] { return form->State.DeviceReady == 1; }));
    EXPECT_EQ(Panel1(), "Device driver setup is ok");
    const std::vector<std::string> setUps = JournalLines(journal, "Setup");
    ASSERT_EQ(setUps.size(), 2u);
    EXPECT_TRUE(Answered(setUps[0], -3));
    EXPECT_TRUE(Answered(setUps[1], 1));
    // No parameter check asked the absent board: the first one comes after its set-up.
    const std::vector<std::string> calls = JournalLines(journal);
    const auto secondSetUp = std::find(calls.begin(), calls.end(), setUps[1]);
    for (auto line = calls.begin(); line != secondSetUp; ++line)
        EXPECT_NE(line->rfind("Init", 0), 0u) << *line;
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// Away 1 ms after its set-up and back 2 s later, long after the start: every check of the start
// fails; the autorun's run starts once the board is back, and its blocks leave no failure said.
TEST_F(HotPlugAtStart, ChecksThatFailedWhileTheBoardWasAwayAreNotSaidOnceItRuns)
{
    SetStatusPauseMs(0);
    Start("\"UnplugAfterMs\"=dword:00000001\n\"ReplugAfterMs\"=dword:000007d0", "Autorun = 1\r\n");
    const std::vector<std::string> checks = JournalLines(journal, "Init mode=0");
    ASSERT_FALSE(checks.empty());
    ASSERT_TRUE(Answered(checks.back(), -3)) << "the start's checks found the board away";
    ASSERT_EQ(Panel1(), "Parameter check failed");

    // The run that the configuration starts begins once the board is back.
    ASSERT_TRUE(WaitUntil([this] { return BoardConnected(); }));
    form->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return JournalLines(journal, "GetData").size() >= 2; }));

    EXPECT_TRUE(form->State.Running);
    EXPECT_TRUE(Answered(JournalLines(journal, "Init mode=0").back(), 1));
    EXPECT_EQ(Panel1(), "");
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

}  // namespace
