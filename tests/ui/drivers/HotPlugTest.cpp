// Hot plug with board C: pulled while running, put back, and the acquisition goes on.
// The window is shown from the event loop, so that the checks go on while it is up.
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/ToolBarChoices.h"
#include "tests/ui/drivers/DriverFixture.h"

#include <algorithm>
#include <cstddef>
#include <functional>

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
                              bool keepTimer = false, const std::string& preset = "C")
    {
        preset_ = preset;
        UsePreset(preset,
                  {Dword("UnplugAfterMs", awayAfterMs), Dword("ReplugAfterMs", backAfterMs),
                   Dword("ReinitResult", reinitResult)});
        ASSERT_TRUE(form->State.SetupDone);
        ASSERT_TRUE(form->session().TimerSet(TIMER_HOTPLUG));
        if (!keepTimer)
            KillTimer(form->Handle(), TIMER_HOTPLUG);
        form->show();  // painted blocks ask for the next one
    }

    bool BoardConnected() const
    {
        int connected = 0;
        form->State.ADC->Param(ADCP_CONNECTED, &connected);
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
        form->session().CheckHotPlug();
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    std::size_t BlocksRead() const
    {
        std::size_t blocks = 0;
        for (const std::string& line : Calls(preset_, "GetData"))
            blocks += line.find(" -> 0") == std::string::npos ? 1 : 0;
        return blocks;
    }

    std::vector<std::string> shown;
    std::vector<bool> gaugeRunning;
    std::string preset_ = "C";
};

TEST_F(HotPlugTest, PulledWhileRunningThenPutBackAndAcquisitionGoesOn)
{
    UseBoardThatIsPulled();
    form->session().ToggleRun();
    ASSERT_TRUE(form->State.Running);
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= 1; }));

    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Device is disconnected|");
    EXPECT_EQ(form->State.DeviceConnected, 0);
    Tick();  // still away: no second window
    EXPECT_EQ(shown.size(), 1u);

    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t blocksBefore = BlocksRead();
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Device is reconnected|");
    EXPECT_TRUE(gaugeRunning[1]);
    EXPECT_EQ(form->State.DeviceConnected, 1);
    EXPECT_TRUE(form->State.Running);

    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocksBefore + 2; }));
    EXPECT_TRUE(form->State.Running);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// The window stays up while the board is away and comes back: the one-second check goes on
// inside it, changes its text, re-initialises the board and the acquisition resumes; the
// gauge then closes the window.
// What the board is told before it goes and after it is back: the applied records and the
// number of channels read.
struct BoardOrders {
    std::vector<std::string> applied;   // "Init mode=1" records the board took
    std::vector<std::string> channels;  // "in=" of the channel counts sent before reads
};

// An applied record's line without the addresses of the offset and gain arrays of a type-25
// record, which live only during the call; what they hold is in the line after the record.
std::string WithoutCallAddresses(std::string line)
{
    const std::size_t record = line.find("record=") + 7;
    if (line.compare(record, 8, "19000000") == 0)
        line.replace(record + 2 * offsetof(AdcParamRecord25, offsets), 2 * 2 * sizeof(void*), 2 * 2 * sizeof(void*),
                     '-');
    return line;
}

// The orders in the journal's lines from..to.
BoardOrders OrdersIn(const std::vector<std::string>& journal, std::size_t from, std::size_t to)
{
    BoardOrders orders;
    const std::string channelsInUse = "Param code=" + std::to_string(ADCP_CHANNELS_IN_USE) + " ";
    for (std::size_t i = from; i < to && i < journal.size(); ++i) {
        const std::string& line = journal[i];
        if (line.rfind("Init mode=1", 0) == 0 && line.find(" -> 1") != std::string::npos)
            orders.applied.push_back(WithoutCallAddresses(line));
        else if (line.rfind(channelsInUse, 0) == 0)
            orders.channels.push_back(line);
    }
    return orders;
}

struct ReplugCase {
    const char* name;
    const char* preset;
    std::function<void(TMainWindowForm&)> choose;  // the user's settings before the run
};

class BoardBackAsItWas : public HotPlugTest, public testing::WithParamInterface<ReplugCase> { };

// The board comes back with exactly what it had: the same record, the same channels, the same
// controls, and once the blocks come again the status bar no longer speaks of a failure.
TEST_P(BoardBackAsItWas, BoardIsGivenTheSettingsItHadBeforeItWent)
{
    // Away for two seconds: a slow (sanitizer) build may take longer than the board's first three
    // seconds to start and read its blocks, and must still find it away.
    UseBoardThatIsPulled(1, 3000, 2000, false, GetParam().preset);
    GetParam().choose(*form);
    const int from = Control<TComboBox>(form.get(), "ComboBoxCh")->ItemIndex();
    const int to = Control<TComboBox>(form.get(), "ComboBoxCh1")->ItemIndex();
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= 2; }));
    ASSERT_TRUE(BoardConnected()) << "the settings were made before the board went";

    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t reconnectedAt = Journal(GetParam().preset).size();
    AnswerWindow();
    Tick();
    const std::size_t blocks = BlocksRead();
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocks + 2; }));

    const std::vector<std::string> journal = Journal(GetParam().preset);
    const BoardOrders before = OrdersIn(journal, 0, reconnectedAt);
    const BoardOrders after = OrdersIn(journal, reconnectedAt, journal.size());
    ASSERT_FALSE(before.applied.empty());
    ASSERT_FALSE(after.applied.empty());
    EXPECT_EQ(after.applied.front(), before.applied.back());
    ASSERT_FALSE(before.channels.empty());
    for (const std::string& line : after.channels)
        EXPECT_EQ(line, before.channels.back());
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxCh")->ItemIndex(), from);
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxCh1")->ItemIndex(), to);
    EXPECT_TRUE(form->State.Running);
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Settings, BoardBackAsItWas,
                         testing::Values(ReplugCase{"OneChannelFromTheSecond", "A",
                                                    [](TMainWindowForm& f) {
                                                        ChooseChannels(&f, 1, 1);
                                                    }},
                                         ReplugCase{"ThreeChannelsSlowerRateLargerBlockGainFive", "A",
                                                    [](TMainWindowForm& f) {
                                                        ChooseChannels(&f, 2, 4);
                                                        Slide(RateSlider(&f), RateSlider(&f)->Position() + 3);
                                                        Slide(SizeSlider(&f), SizeSlider(&f)->Position() + 1);
                                                        ChooseCommonGain(&f, "5");
                                                    }},
                                         ReplugCase{"TriggerOnFallingEdge", "A",
                                                    [](TMainWindowForm& f) {
                                                        ClickTo(Control<TSpeedButton>(&f, "SpdBtnSyncDecl"), true);
                                                    }},
                                         ReplugCase{"AllChannelBoardTwoChannelsGainFour", "C",
                                                    [](TMainWindowForm& f) {
                                                        Choose(Control<TComboBox>(&f, "ComboBoxCh1"), 1);
                                                        ChooseCommonGain(&f, "4");
                                                    }}),
                         [](const testing::TestParamInfo<ReplugCase>& info) { return std::string(info.param.name); });

TEST_F(HotPlugTest, BoardBackWhileTheWindowIsUpResumesAcquisition)
{
    UseBoardThatIsPulled(1, 300, 1800, true);
    form->session().ToggleRun();
    std::vector<std::string> texts;
    std::size_t blocksInWindow = 0;
    dialogs.QueueFormAnswer([&](QDialog& dialog) {
        auto& window = static_cast<TFormHotPlug&>(dialog);
        const std::size_t blocksBefore = BlocksRead();
        dialog.show();
        ProcessEventsUntil(
            [&] {
                const std::string text = window.Label1->text().toStdString();
                if (texts.empty() || texts.back() != text)
                    texts.push_back(text);
                return !dialog.isVisible();
            },
            15000);
        blocksInWindow = BlocksRead() - blocksBefore;
        return dialog.result();
    });
    ASSERT_TRUE(
        RunUntil([&] { return dialogs.Count(QuestionKind::Form) == 1 && form->State.DeviceConnected == 1; }, 15000));
    EXPECT_EQ(texts, (std::vector<std::string>{"Device is disconnected", "Device is reconnected"}));
    EXPECT_GT(blocksInWindow, 0u) << "acquisition resumes while the window is up";
    EXPECT_EQ(Calls("C", "Param code=" + std::to_string(ADCP_REINIT)).size(), 1u);
    const std::size_t blocks = BlocksRead();
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocks + 3; }));
    EXPECT_TRUE(form->State.Running);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 1u);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// The user closed the window while the board was away: it comes up again when the board is
// back, and the acquisition resumes.
TEST_F(HotPlugTest, BoardBackAfterTheWindowWasClosedResumesAcquisition)
{
    UseBoardThatIsPulled(1, 300, 1200, true);
    form->session().ToggleRun();
    AnswerWindow();
    AnswerWindow();
    ASSERT_TRUE(RunUntil([&] { return shown.size() == 2; }, 15000));
    EXPECT_EQ(shown[0], "Device is disconnected|");
    EXPECT_EQ(shown[1], "Device is reconnected|");
    const std::size_t blocks = BlocksRead();
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocks + 3; }));
    EXPECT_TRUE(form->State.Running);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// A board that went and came back between two checks has forgotten its parameters all the
// same: the next check takes it up again instead of leaving the run waiting for a block.
TEST_F(HotPlugTest, BoardAwayBetweenTwoChecksIsTakenUpAgain)
{
    UseBoardThatIsPulled(1, 300, 300);
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t blocks = BlocksRead();
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    EXPECT_EQ(BlocksRead(), blocks) << "the board lost its block and its parameters";
    EXPECT_TRUE(form->State.Running);
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Device is reconnected|");
    ASSERT_TRUE(RunUntil([&] { return BlocksRead() >= blocks + 3; }));
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// A board back while stopped is told nothing until the next run, which gives it the record it
// had before it went.
TEST_F(HotPlugTest, BoardBackWhileStoppedGetsItsSettingsAtTheNextRun)
{
    UseBoardThatIsPulled();
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }));
    const std::size_t reconnectedAt = Journal("C").size();
    const std::size_t records = Calls("C", "Init").size();
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Calls("C", "Init").size(), records) << "nothing is sent while stopped";
    EXPECT_FALSE(form->State.Running);

    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
    const std::vector<std::string> journal = Journal("C");
    const BoardOrders before = OrdersIn(journal, 0, reconnectedAt);
    const BoardOrders after = OrdersIn(journal, reconnectedAt, journal.size());
    ASSERT_FALSE(before.applied.empty());
    ASSERT_FALSE(after.applied.empty());
    EXPECT_EQ(after.applied.front(), before.applied.back());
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
    EXPECT_EQ(form->State.DeviceConnected, 1);
    Tick();  // connected and counted as connected: nothing to say
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(HotPlugTest, RussianTexts)
{
    UseBoardThatIsPulled();
    form->State.Language = 1;
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    AnswerWindow();
    Tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Устройство отключено|");
}

// A board away at its set-up: the checks wait while it stays away and set it up as soon as it
// reports itself back; it then runs as a board that was there from the start.
TEST_F(HotPlugTest, ABoardAwayAtStartIsSetUpWhenItComesBackAndRuns)
{
    // Its first set-up finds it away, and it stays away from then until 1.5 s later.
    UsePreset("C",
              {Dword("SetupResult", -3), Dword("SetupResultTimes", 1), Dword("UnplugAfterMs", 1),
               Dword("ReplugAfterMs", 1500)});
    ASSERT_FALSE(form->State.SetupDone);
    ASSERT_FALSE(form->State.DeviceReady);
    ASSERT_TRUE(form->session().TimerSet(TIMER_HOTPLUG));
    KillTimer(form->Handle(), TIMER_HOTPLUG);
    ASSERT_TRUE(RunUntil([&] { return !BoardConnected(); }));
    SetSwitches("C", {Dword("UnplugAfterMs", 0)});  // once back, it stays

    Tick();
    EXPECT_EQ(Calls("C", "Setup").size(), 1u) << "nothing is set up while the board is away";
    EXPECT_FALSE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());

    ASSERT_TRUE(RunUntil([&] { return BoardConnected(); }, 10000));
    Tick();
    EXPECT_EQ(Calls("C", "Setup").size(), 2u);
    EXPECT_TRUE(form->State.SetupDone);
    EXPECT_EQ(form->State.DeviceConnected, 1);
    EXPECT_TRUE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), "Device driver setup is ok");

    form->show();
    form->session().ToggleRun();
    EXPECT_TRUE(RunUntil([&] { return BlocksRead() >= 2; }));
    Tick();
    EXPECT_EQ(Calls("C", "Setup").size(), 2u) << "a board set up is not set up again";
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// A board whose set-up failed for another reason is not set up again by the checks.
TEST_F(HotPlugTest, ABoardThatRefusedItsSetUpIsLeftToTheUser)
{
    UsePreset("C", {Dword("SetupResult", -2), Dword("SetupResultTimes", 1)});
    ASSERT_FALSE(form->State.SetupDone);
    ASSERT_TRUE(BoardConnected());
    Tick();
    EXPECT_EQ(Calls("C", "Setup").size(), 1u);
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
    ASSERT_TRUE(ProcessEventsPostedSoFar());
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
        form->session().ReleaseDriver();
        return QDialog::Accepted;
    });
    Tick();
    EXPECT_EQ(form->State.ADC, nullptr);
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
        form->session().ReleaseDriver();
        form.reset();
        return QDialog::Accepted;
    });
    form->session().CheckHotPlug();
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(form, nullptr);
}

TEST_F(HotPlugTest, ABoardWithoutHotPlugGetsNoTimerAndAnOldOneIsKilled)
{
    AddDriver("SimBoardC", "C");
    AddDriver("SimBoardD", "D");
    SetSwitches("C", {});
    LoadBoard(0);
    ASSERT_TRUE(form->session().TimerSet(TIMER_HOTPLUG));
    form->State.DeviceIndex = 1;
    form->session().SetupDevice(false, false);  // the same driver again keeps its timer
    EXPECT_TRUE(form->session().TimerSet(TIMER_HOTPLUG));
    LoadBoard(1);
    EXPECT_FALSE(form->session().TimerSet(TIMER_HOTPLUG));
    EXPECT_FALSE(form->State.HotPlug);
    EXPECT_FALSE(KillTimer(form->Handle(), TIMER_HOTPLUG));
}

}  // namespace
