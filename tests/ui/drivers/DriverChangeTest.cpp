// Changing the board: release order, loading, version text and the state left behind.
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/drivers/DriverFixture.h"

#include "quorvi/IADCDevice.h"

#include <algorithm>

namespace {

class DriverChangeTest : public DriverFixture { };

// Index of the first journal line at or after `from` that begins with call, or -1.
int FindCall(const std::vector<std::string>& journal, const std::string& call, int from = 0)
{
    // A negative from is clamped to 0, and a from past the end returns -1; for example, in
    // {"Create", "Stop 1", "Release"}, FindCall for "Stop" from 1 gives 1.
    for (int i = std::max(from, 0); i < static_cast<int>(journal.size()); ++i) {
        if (journal[i].rfind(call, 0) == 0)
            return i;
    }
    return -1;
}

TEST_F(DriverChangeTest, LoadsSetsUpAndReadsTheLibraryVersion)
{
    // Loading and setting up A reads its library version, enables Run and reports the setup on
    // status panel 1.
    UsePreset("A");
    ASSERT_NE(form->State.ADC, nullptr);
    EXPECT_NE(form->State.DriverSlot.module, nullptr);
    EXPECT_EQ(form->State.LibraryVersion, "2.1.0.17");
    EXPECT_EQ(form->State.DeviceReady, 1);
    EXPECT_TRUE(form->State.SetupDone);
    EXPECT_TRUE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Device driver setup is ok");
}

TEST_F(DriverChangeTest, ChangingTheBoardReleasesInOrderAndFreesTheLibrary)
{
    AddDriver("SimBoardA", "A");
    AddDriver("SimBoardD", "D");
    SetSwitches("A", {});
    LoadBoard(0);
    ASSERT_NE(form->State.ADC, nullptr);
    // Journal lines written so far, so the searches below see only the calls made by the change.
    const int before = static_cast<int>(Journal("A").size());

    // Index 1 is SimBoardD, so the change releases A's object.
    form->State.DeviceIndex = 1;
    form->session().DoDeviceChange(true);
    const std::vector<std::string> journal = Journal("A");
    const int stop = FindCall(journal, "Stop", before);
    const int release = FindCall(journal, "Release", before);
    ASSERT_GE(stop, 0);
    ASSERT_GT(release, stop);
    // No Param call reaches A's object after its Release.
    EXPECT_EQ(FindCall(journal, "Param", release), -1);
    EXPECT_EQ(form->State.LibraryVersion, "3.2.1.0");
    // Board D starts no hot-plug timer.
    EXPECT_FALSE(form->session().TimerSet(TIMER_HOTPLUG));
}

TEST_F(DriverChangeTest, ChoosingTheLoadedBoardAgainReloadsIt)
{
    UsePreset("A");
    form->session().DoDeviceChange(true);
    EXPECT_EQ(Calls("A", "Release").size(), 2u);  // the probe's object and the first load's
    // Three creations against two releases: only the object now loaded is still alive.
    EXPECT_EQ(Calls("A", "Create").size(), Calls("A", "Release").size() + 1u);
    EXPECT_NE(form->State.ADC, nullptr);
}

TEST_F(DriverChangeTest, ChangingTheBoardWhileRunningStopsAndDoesNotRestart)
{
    UsePreset("A");
    form->session().ToggleRun();
    ASSERT_TRUE(form->State.Running);
    // The change stops the run and leaves it stopped, even though the new setup enables Run.
    form->session().DoDeviceChange(true);
    EXPECT_FALSE(form->State.Running);
    EXPECT_NE(form->State.ADC, nullptr);
    EXPECT_TRUE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
}

TEST_F(DriverChangeTest, WithoutSetupTheBoardStaysLoadedButNotReady)
{
    AddDriver("SimBoardA", "A");
    SetSwitches("A", {});
    // With doSetup false the board is loaded without a call to its Setup, so it stays not ready
    // and Run stays disabled.
    LoadBoard(0, false);
    EXPECT_NE(form->State.ADC, nullptr);
    EXPECT_EQ(form->State.DeviceReady, 0);
    EXPECT_FALSE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
    EXPECT_TRUE(Calls("A", "Setup").empty());
}

class LibraryVersionTest : public DriverFixture, public testing::WithParamInterface<int> { };

TEST_P(LibraryVersionTest, VersionPartsThatDoNotAnswerExactlyOneLeaveTheVersionEmpty)
{
    AddDriver("SimBoardA", "A");
    // Dword writes the answer through a 32-bit cast, so -1 is stored as ffffffff.
    SetSwitches("A", {Dword("VersionResult", GetParam())});
    LoadBoard(0, false);
    ASSERT_NE(form->State.ADC, nullptr);
    EXPECT_EQ(form->State.LibraryVersion, "");
}

// Answers 0, 2 and -1 lie around the one value that yields a version.
INSTANTIATE_TEST_SUITE_P(Answers, LibraryVersionTest, testing::Values(0, 2, -1));

TEST_F(DriverChangeTest, ABoardThatGivesNoObjectLeavesTheProgramWithoutDriver)
{
    UsePreset("A");
    ASSERT_NE(form->State.BaseList, nullptr);
    // An index naming no discovered board yields no object after A was loaded, so every list A
    // handed out must be dropped.
    form->State.DeviceIndex = -1;
    form->session().DoDeviceChange(true);
    EXPECT_EQ(form->State.ADC, nullptr);
    EXPECT_FALSE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Cannot load the driver!");
    const RecordedQuestion& message = dialogs.Last(QuestionKind::MessageBox);
    EXPECT_EQ(message.text, "Failed to load the chosen device driver");
    EXPECT_EQ(message.flags & MB_ICONMASK, MB_ICONERROR);
    // Nothing the released driver handed out is kept.
    EXPECT_EQ(form->State.BaseList, nullptr);
    EXPECT_EQ(form->State.IrqList, nullptr);
    EXPECT_EQ(form->State.RateList, nullptr);
    EXPECT_EQ(form->State.SizeList, nullptr);
    EXPECT_EQ(form->State.GainList, nullptr);
    EXPECT_EQ(form->State.ExtCaps, nullptr);
    EXPECT_EQ(form->State.PacketSizeList, nullptr);
    // The controls filled from those lists are emptied or disabled, and the connection and
    // hot-plug state are reset.
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxGain")->ItemCount(), 0);
    EXPECT_FALSE(RateSlider(form.get())->isEnabled());
    EXPECT_EQ(form->State.DeviceConnected, 0);
    EXPECT_FALSE(form->State.HotPlug);
    EXPECT_FALSE(form->session().TimerSet(TIMER_HOTPLUG));
}

TEST_F(DriverChangeTest, RussianTextsWhenTheLanguageIsRussian)
{
    AddDriver("SimBoardA", "A");
    SetSwitches("A", {});
    MakeWindow();
    // This is set after the window exists and before loading, because LoadBoard reuses this window
    // and the caption is built during the load.
    form->State.Language = 1;
    LoadBoard(0, true);
    EXPECT_EQ(form->State.BoardCaption, "Simulated board A\n№ 100123\nВерсия библиотеки: 2.1.0.17");
    form->State.DeviceIndex = -1;
    // Without setup, the failed load's message is still given in Russian.
    form->session().DoDeviceChange(false);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text, "Не удалось загрузить выбранный драйвер устройства");
}

}  // namespace
