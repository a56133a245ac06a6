// A block that takes long, or never comes while the board stays connected: the status bar says
// what the run waits for and how long it has waited, and the run goes on. Board A's time is
// stretched far beyond the test's, so that its block does not come while the test looks.
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/drivers/DriverFixture.h"

#include "quorvi/AdcParamCodes.h"

namespace {

class BlockWait : public DriverFixture {
protected:
    void UseBoardThatNeverFinishes()
    {
        AddDriver("SimBoardA", "A");
        SetSwitches("A", {});
        AddKey("Simulation\\A", {Dword("TimeScalePercent", 0x7FFFFFFF)});
        LoadBoard();
        ASSERT_TRUE(form->State.DeviceReady);
        form->show();
    }

    std::string Status() const { return form->StatusBar1->PanelText(1).toStdString(); }

    bool StatusBegins(const std::string& text) const { return Status().rfind(text, 0) == 0; }

    std::size_t Polls() const { return Calls("A", "Param code=" + std::to_string(ADCP_READY)).size(); }
};

struct WaitCase {
    const char* name;
    bool trigger;
    int language;
    const char* text;
};

class BlockWaitTold : public BlockWait, public testing::WithParamInterface<WaitCase> { };

TEST_P(BlockWaitTold, ABlockThatNeverComesIsToldAndTheRunGoesOn)
{
    UseBoardThatNeverFinishes();
    form->State.Language = GetParam().language;
    if (GetParam().trigger) {
        ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSyncFront"), true);
        ASSERT_TRUE(form->State.SyncOn && !form->State.SoftSync) << "the board's own trigger";
    }
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return StatusBegins(GetParam().text); }, 15000)) << Status();

    const std::size_t polls = Polls();
    EXPECT_TRUE(RunUntil([&] { return Polls() > polls; })) << "the board is still asked for its block";
    EXPECT_TRUE(form->State.Running);
    EXPECT_EQ(Calls("A", "GetData").size(), 0u);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);

    form->session().ToggleRun();
    EXPECT_FALSE(form->State.Running);
    EXPECT_EQ(Status(), "") << "a wait that ended is not told any more";
}

INSTANTIATE_TEST_SUITE_P(Texts, BlockWaitTold,
                         testing::Values(WaitCase{"Trigger", true, 0, "Waiting for the trigger: "},
                                         WaitCase{"Block", false, 0, "Waiting for the block: "},
                                         WaitCase{"TriggerRussian", true, 1, "Ожидание синхронизации: "},
                                         WaitCase{"BlockRussian", false, 1, "Ожидание блока: "}),
                         [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// 131 072 samples at 1 kHz take over two minutes: a second into the block the status bar says
// that it is being acquired and how long it takes.
TEST_F(BlockWait, ALongBlockIsToldWhileItIsAcquired)
{
    UseBoardThatNeverFinishes();
    Slide(RateSlider(form.get()), 0);  // the slowest rate
    Slide(SizeSlider(form.get()), SizeSlider(form.get())->Max() - 1);
    form->session().ParametersChanged();
    ASSERT_EQ(form->State.BlockSize, 131072);
    ASSERT_EQ(form->State.HeaderRate, 1000.0f);
    form->session().ToggleRun();
    EXPECT_TRUE(RunUntil([&] { return StatusBegins("Acquiring the block: "); }, 15000)) << Status();
    EXPECT_NE(Status().find(" of 2 min 11 s"), std::string::npos) << Status();
    EXPECT_TRUE(form->State.Running);
}

}  // namespace
