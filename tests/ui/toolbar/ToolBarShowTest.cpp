// Each tool-bar group shows the records it is given in its controls, found by name, and a
// write from code tells none of its callbacks: only a person's choice is reported.
#include "tests/support/controls.h"
#include "tests/ui/ControlItems.h"

#include "engine/state/MainWindowState.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Shape.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TrackBar.h"
#include "ui/toolbar/ChannelGroup.h"
#include "ui/toolbar/GainGroup.h"
#include "ui/toolbar/OffsetScrollBar.h"
#include "ui/toolbar/RunGroup.h"
#include "ui/toolbar/SizeRateGroups.h"
#include "ui/toolbar/TriggerBar.h"
#include "ui/toolbar/ViewGroup.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QScrollBar>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

// One row of the parameterised test below: fill writes records into a fresh state, show builds the
// group and shows it those records with every callback wired to count, and check looks up its
// controls by object name.
struct GroupCase {
    const char* name;
    // The records the group is shown, differing from a first start's.
    std::function<void(MainWindowState&)> fill;
    // The group built with every callback counting into calls, then shown the records.
    std::function<std::unique_ptr<QWidget>(const MainWindowState&, int& calls)> show;
    // Runs the test's expectations on the widget that show returned, which is the container the
    // group's controls were searched in.
    std::function<void(const QWidget*)> check;
};

// Plain parameterised fixture; each GroupCase becomes its own test, named after the case's name
// field.
class ToolBarShow : public ::testing::TestWithParam<GroupCase> { };

// calls is declared before group, so the group and the callbacks it holds are destroyed before the
// counter they point at.
TEST_P(ToolBarShow, WritesTheRecordsAndTellsNoCallback)
{
    MainWindowState state;
    // fill must run before show, because show reads the state once, during the group's Show.
    GetParam().fill(state);
    int calls = 0;
    const std::unique_ptr<QWidget> group = GetParam().show(state, calls);
    GetParam().check(group.get());
    // Any callback fired while Show wrote the controls would have raised the count, so zero means
    // no programmatic write was reported as a choice.
    EXPECT_EQ(calls, 0);
}

// Makes a callback of any signature that ignores its arguments and adds one to calls; calls is
// held by reference, so it must outlive every callback made from it.
template <class... Args> std::function<void(Args...)> Counting(int& calls)
{
    return [&calls](Args...) { ++calls; };
}

// The group's callbacks counting into calls.
void CountEach(SliderOrBoxGroup& group, int& calls)
{
    // Covers all four callbacks that SizeGroup and RateGroup are checked through, so a change
    // through the slider, the list, typed text or the swap would be seen.
    group.OnSlid = Counting<int>(calls);
    group.OnPicked = Counting<int>(calls);
    group.OnTyped = Counting<const std::string&>(calls);
    group.OnSwapped = Counting<>(calls);
}

// Whether the named speed button is held down.
bool Down(const QWidget* group, const char* name)
{
    return Control<TSpeedButton>(group, name)->Down();
}

// Whether the named control accepts input; looked up as a plain QWidget so any control type fits.
bool Usable(const QWidget* group, const char* name)
{
    return Control<QWidget>(group, name)->isEnabled();
}

// The named combo box, read only.
const TComboBox* List(const QWidget* group, const char* name)
{
    return Control<TComboBox>(group, name);
}

// Shared by both gain cases; the common-gain case expects index 2, which is where the value 4 it
// chooses sits in this list.
int kGains[] = {1, 2, 4, 8};

// The upper bar's group of the kind, its callbacks counting, shown the records.
template <class Group>
std::unique_ptr<QWidget> ShownGroup(const MainWindowState& s, const std::function<void(Group&)>& count)
{
    // Builds the group on a fresh tool bar and returns only the bar; the checks find the group's
    // controls by name under it.
    auto bar = std::make_unique<QToolBar>();
    auto* group = new Group(*bar);
    // Callbacks are set before Show, so anything Show fires is counted.
    count(*group);
    group->Show(s);
    return bar;
}

// Each case's fill sets records that differ from a first start, so a group that ignored them would
// fail its check.
const GroupCase kGroupCases[] = {
    {"TriggerBar",
     [](MainWindowState& s) {
         // Sync on a falling edge, spectrum chosen and soft sync mode 2 are what the check below
         // traces to button states, disabled scope tools and the third menu item.
         s.SyncOn = 1;
         s.SyncRising = 0;
         s.SetLevelMode = 1;
         s.DragAllChannels = 1;
         s.SpectrumChosen = 1;
         s.SpectrumMode = 1;
         s.PixelMode = 1;
         s.HiQuality = 1;
         s.CursorShown = 0;
         s.SoftSync = 1;
         s.SoftSyncMode = 2;
     },
     [](const MainWindowState& s, int& calls) {
         auto bar = std::make_unique<TriggerBar>();
         // The edge choice reports two flags, so its counter takes two bools.
         bar->OnSyncEdgeChosen = Counting<bool, bool>(calls);
         for (auto* chosen : {&bar->OnSetLevelChosen, &bar->OnDragChosen, &bar->OnDragAllChosen, &bar->OnSpectrumChosen,
                              &bar->OnPixelModeChosen, &bar->OnHiQualityChosen, &bar->OnCursorChosen})
             *chosen = Counting<bool>(calls);
         for (auto* clicked : {&bar->OnSpreadClicked, &bar->OnCentreClicked, &bar->OnNextSoftSyncModeClicked,
                               &bar->OnCopyPictureClicked, &bar->OnSavePictureClicked})
             *clicked = Counting<>(calls);
         for (auto* value : {&bar->OnSoftSyncModeChosen, &bar->OnSmoothingChosen, &bar->OnFaderChosen})
             *value = Counting<int>(calls);
         // Show runs only after every callback is counting.
         bar->Show(s);
         return std::unique_ptr<QWidget>(std::move(bar));
     },
     [](const QWidget* bar) {
         // SyncRising 0 leaves the rising-edge button up and the falling-edge one down.
         EXPECT_FALSE(Down(bar, "SpdBtnSyncFront"));
         EXPECT_TRUE(Down(bar, "SpdBtnSyncDecl"));
         EXPECT_TRUE(Down(bar, "SpdBtnSetLvl"));
         EXPECT_FALSE(Down(bar, "SpdBtnDrag"));
         EXPECT_TRUE(Down(bar, "SpdBtnDragAll"));
         EXPECT_TRUE(Down(bar, "SpeedButtonFFT"));
         EXPECT_TRUE(Down(bar, "SpeedButton1"));
         EXPECT_TRUE(Down(bar, "SpdBtnHiQuol"));
         // CursorShown 0 unchecks the cursor tool button.
         EXPECT_FALSE(Control<QToolButton>(bar, "ToolButtonCursorOnOff")->isChecked());
         // SpectrumChosen 1 disables these scope-only tools, while the soft sync and fader
         // controls checked next stay usable.
         for (const char* scopeTool :
              {"SpdBtnDrag", "SpdBtnSetLvl", "SpeedButton5", "SpdBtnDragAll", "SpdBtnZero", "TBSoftSyncMode"})
             EXPECT_FALSE(Usable(bar, scopeTool)) << scopeTool << " in the spectrum";
         EXPECT_TRUE(Usable(bar, "TBSoftSyncSnc"));
         EXPECT_TRUE(Usable(bar, "TBFader"));
         // SoftSyncMode 2 checks the action at index 2 of the soft sync menu.
         EXPECT_TRUE(Control<QMenu>(bar, "PopupMenu2")->actions().at(2)->isChecked());
     }},
    {"RunGroup",
     [](MainWindowState& s) {
         // Running 1 with Language 1 is expected to turn the run button into a cancel-kind button
         // with its Russian off caption.
         s.SingleStep = 1;
         s.ShowReady = 1;
         s.Running = 1;
         s.Language = 1;
     },
     [](const MainWindowState& s, int& calls) {
         auto bar = std::make_unique<QToolBar>();
         auto* group = new RunGroup(*bar);
         group->OnRunClicked = Counting<>(calls);
         group->OnSingleStepChosen = Counting<bool>(calls);
         group->Show(s);
         return std::unique_ptr<QWidget>(std::move(bar));
     },
     [](const QWidget* bar) {
         EXPECT_TRUE(Down(bar, "SpdBtnSingle"));
         // ShowReady 1 makes the ready lamp visible.
         EXPECT_FALSE(Control<TShape>(bar, "LampReady")->isHidden());
         const TBitBtn* run = Control<TBitBtn>(bar, "ButtonRun");
         EXPECT_EQ(run->Kind(), bkCancel);
         EXPECT_EQ(run->text(), QString::fromUtf8("Выкл"));
     }},
    {"ChannelGroup",
     [](MainWindowState& s) {
         // Four channels give four items; FromChannel 1 and ToChannel 3 become the two lists'
         // indices, and DeviceMode 1 disables the first list.
         s.ChannelListLength = 4;
         s.FromChannel = 1;
         s.ToChannel = 3;
         s.DeviceMode = 1;
     },
     [](const MainWindowState& s, int& calls) {
         return ShownGroup<ChannelGroup>(
             s, [&calls](ChannelGroup& group) { group.OnRangeChosen = Counting<int, int>(calls); });
     },
     [](const QWidget* bar) {
         EXPECT_EQ(List(bar, "ComboBoxCh")->ItemCount(), 4);
         EXPECT_EQ(List(bar, "ComboBoxCh")->ItemIndex(), 1);
         EXPECT_EQ(List(bar, "ComboBoxCh1")->Item(3), "3");
         EXPECT_EQ(List(bar, "ComboBoxCh1")->ItemIndex(), 3);
         EXPECT_FALSE(Usable(bar, "ComboBoxCh")) << "an extended board reads from the first channel";
         EXPECT_TRUE(Usable(bar, "ComboBoxCh1"));
     }},
    {"ViewGroup",
     [](MainWindowState& s) {
         // Three channels give four view items: the first is the Russian word for all, as Language
         // is 1, and the last is channel 2; ViewChannel 2 is expected at index 2.
         s.ChannelListLength = 3;
         s.ViewChannel = 2;
         s.Language = 1;
     },
     [](const MainWindowState& s, int& calls) {
         return ShownGroup<ViewGroup>(s, [&calls](ViewGroup& group) { group.OnViewChosen = Counting<int>(calls); });
     },
     [](const QWidget* bar) {
         const TComboBox* views = List(bar, "ComboBoxView");
         ASSERT_EQ(views->ItemCount(), 4);
         EXPECT_EQ(views->Item(0), QString::fromUtf8("все"));
         EXPECT_EQ(views->Item(3), "2");
         EXPECT_EQ(views->ItemIndex(), 2);
     }},
    {"GainGroupOfACommonGain",
     [](MainWindowState& s) {
         // GainListEnabled 0 disables the gain list but keeps it shown, and the per-channel gains
         // button stays hidden.
         s.GainList = kGains;
         s.GainCount = 4;
         s.GainListChoice = 4;
         s.GainListEnabled = 0;
     },
     [](const MainWindowState& s, int& calls) {
         return ShownGroup<GainGroup>(s, [&calls](GainGroup& group) {
             group.OnGainChosen = Counting<int>(calls);
             group.OnGainsButtonChosen = Counting<bool>(calls);
         });
     },
     [](const QWidget* bar) {
         const TComboBox* gains = List(bar, "ComboBoxGain");
         ASSERT_EQ(gains->ItemCount(), 4);
         EXPECT_EQ(gains->Item(3), "8");
         EXPECT_EQ(gains->ItemIndex(), 2);
         EXPECT_FALSE(gains->isEnabled());
         EXPECT_FALSE(gains->isHidden());
         EXPECT_TRUE(Control<QWidget>(bar, "SpeedButtonGains")->isHidden());
     }},
    {"GainGroupOfEachChannel",
     [](MainWindowState& s) {
         // GainChoiceShown 0 hides the gain list and leaves it empty, while GainsPerChannelShown 1
         // shows the gains button, up and with a hint.
         s.GainList = kGains;
         s.GainCount = 4;
         s.GainChoiceShown = 0;
         s.GainsPerChannelShown = 1;
     },
     [](const MainWindowState& s, int& calls) {
         return ShownGroup<GainGroup>(s, [&calls](GainGroup& group) {
             group.OnGainChosen = Counting<int>(calls);
             group.OnGainsButtonChosen = Counting<bool>(calls);
         });
     },
     [](const QWidget* bar) {
         EXPECT_TRUE(List(bar, "ComboBoxGain")->isHidden());
         EXPECT_EQ(List(bar, "ComboBoxGain")->ItemCount(), 0);
         EXPECT_FALSE(Control<QWidget>(bar, "SpeedButtonGains")->isHidden());
         EXPECT_FALSE(Down(bar, "SpeedButtonGains"));
         EXPECT_FALSE(Control<QWidget>(bar, "SpeedButtonGains")->toolTip().isEmpty());
     }},
    {"OffsetScrollBar", [](MainWindowState& s) { s.ScrollOffset = -5 * 1024; },
     [](const MainWindowState& s, int& calls) {
         // The scroll bar takes a parent pointer rather than a tool bar, so a plain widget holds
         // it; the check expects an offset of -5 * 1024 to show as -5.
         auto holder = std::make_unique<QWidget>();
         auto* scroll = new OffsetScrollBar(holder.get());
         scroll->OnScrolled = Counting<int>(calls);
         scroll->Show(s);
         return holder;
     },
     [](const QWidget* holder) {
         const auto* scroll = Control<QScrollBar>(holder, "ScrollBar2");
         EXPECT_EQ(scroll->value(), -5);
         EXPECT_TRUE(scroll->isEnabled());
     }},
    {"SizeGroup",
     [](MainWindowState& s) {
         // SizeSliderShown 0 hides the slider and shows the list, which keeps the user sizes in
         // the order added, 3000 before 512, not sorted.
         s.SizeSliderMin = 0;
         s.SizeSliderMax = 3;
         s.SizeSliderPosition = 2;
         s.SizeSliderShown = 0;
         s.UserBlockSizes.Add(3000);
         s.UserBlockSizes.Add(512);
     },
     [](const MainWindowState& s, int& calls) {
         auto bar = std::make_unique<QToolBar>();
         auto* group = new SizeGroup(*bar);
         CountEach(*group, calls);
         group->Show(s);
         return std::unique_ptr<QWidget>(std::move(bar));
     },
     [](const QWidget* bar) {
         const TTrackBar* slider = Control<TTrackBar>(bar, "TrackBarSize");
         EXPECT_EQ(slider->Max(), 3);
         EXPECT_EQ(slider->Position(), 2);
         EXPECT_TRUE(slider->isHidden());
         const TComboBox* box = Control<TComboBox>(bar, "ComboBoxSize");
         EXPECT_FALSE(box->isHidden());
         EXPECT_EQ(Items(box), QStringList({"3000", "512"}));
     }},
    {"RateGroup",
     [](MainWindowState& s) {
         // The rate slider is shown and the list hidden; the user rate 2500 is expected as 2.5
         // with the Russian kHz unit, as Language is 1.
         s.RateSliderMin = 1;
         s.RateSliderMax = 500;
         s.RateSliderPosition = 44;
         s.RateSliderShown = 1;
         s.Language = 1;
         s.UserRates.Add(2500.0f);
     },
     [](const MainWindowState& s, int& calls) {
         auto bar = std::make_unique<QToolBar>();
         auto* group = new RateGroup(*bar);
         CountEach(*group, calls);
         group->Show(s);
         return std::unique_ptr<QWidget>(std::move(bar));
     },
     [](const QWidget* bar) {
         const TTrackBar* slider = Control<TTrackBar>(bar, "TrackBarFreq");
         EXPECT_EQ(slider->Min(), 1);
         EXPECT_EQ(slider->Max(), 500);
         EXPECT_EQ(slider->Position(), 44);
         EXPECT_FALSE(slider->isHidden());
         const TComboBox* box = Control<TComboBox>(bar, "ComboBoxFreq");
         EXPECT_TRUE(box->isHidden());
         EXPECT_EQ(Items(box), QStringList({QString::fromUtf8("2.5 кГц")}));
     }},
};

// Each test is named after its case, so a failure names the group.
INSTANTIATE_TEST_SUITE_P(Groups, ToolBarShow, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
