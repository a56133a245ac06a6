// The main window's handlers on the Timer, Sync, Input and Multi record pages and the device
// option menu, driven offscreen against the recording test driver: typed values, the
// trigger and offset sliders, the sync source list and what each handler leaves for Go.
#include "tests/support/controls.h"
#include "tests/ui/ControlItems.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/SizeRateGroups.h"
#include "ui/PopupSliders.h"
#include "ui/SizeRateControls.h"
#include "ui/controls/ShowRecord.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The recording driver that also hands out external-sync gain lists.
class SyncGainDriver : public FakeAdcDevice {
public:
    // Six codes are answered from the lists below; any other code goes to the recording driver.
    int Param(int code, void* value) override
    {
        // For a list code, the caller's pointer is set to the vector's data, or nullptr when the
        // vector is empty. For a count code, the count is written as an int. Every answer returns
        // 1. The pointer is valid only while the vector is unchanged.
        const auto answer = [&](const std::vector<int>& list, int count, bool listCode) {
            if (listCode)
                *static_cast<const int**>(value) = list.empty() ? nullptr : list.data();
            else
                *static_cast<int*>(value) = count;
            return 1;
        };
        switch (code) {
        // Input 0's count comes from count0 rather than from the list's size, so a test can report
        // a count the list does not match, such as -4 or INT_MAX.
        case ADCP_SYNC_GAIN_COUNT_0: return answer(input0, count0, false);
        case ADCP_SYNC_GAIN_LIST_0: return answer(input0, 0, true);
        case ADCP_SYNC_GAIN_COUNT_1: return answer(input1, static_cast<int>(input1.size()), false);
        case ADCP_SYNC_GAIN_LIST_1: return answer(input1, 0, true);
        case ADCP_SYNC_GAIN_COUNT: return answer(common, static_cast<int>(common.size()), false);
        case ADCP_SYNC_GAIN_LIST: return answer(common, 0, true);
        default: return FakeAdcDevice::Param(code, value);
        }
    }

    // Input 0's gains; the count reported for them is count0.
    std::vector<int> input0;
    int count0 = 0;
    // Input 1's gains. An empty list is answered with nullptr and a count of 0.
    std::vector<int> input1;
    // The list answered for the codes without an input number.
    std::vector<int> common;
};

// The user picks an item of a combo box.
void Choose(TComboBox* combo, int index)
{
    // The index is set first and OnChange fired by hand, so the handler sees the new index.
    combo->SetItemIndex(index);
    FireEvent(combo->OnChange, combo);
}

// Each test gets a main window wired to SyncGainDriver with the settings handlers installed.
// Checks are counted as mode-0 inits from a baseline.
class SettingsHandlers : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The driver is attached before the handlers are installed, so any init they issue is
        // recorded by it.
        form->State.ADC = &driver;
        s = form->Settings;
        form->InstallAcquisitionSettingsHandlers();
        // The baseline is taken after installation, so counts in tests cover only their own
        // actions.
        checks = CountChecks();
    }

    // The driver's inits with mode 0 are what these tests call checks.
    int CountChecks() const
    {
        int n = 0;
        for (const auto& init : driver.inits)
            n += init.mode == 0;
        return n;
    }

    void PressEnter(QWidget* edit) { QTest::keyClick(edit, Qt::Key_Return); }

    PopupSliderWindows sliders;
    SyncGainDriver driver;
    // The settings window of the fixture's form, set in SetUp.
    TSettingsWindowForm* s = nullptr;
    // The check count right after SetUp.
    int checks = 0;
};

// ===== Typed values =====

TEST_F(SettingsHandlers, TypedValueIsReadAndClampedAndTheEditShowsTheResult)
{
    // Values are read as a leading integer after optional spaces and a sign, then clamped. So
    // "12.7" gives 12, "  -7 volts" gives -7 and "abc" gives 0. The level range is -128 to 127, so
    // "999" and the 20-digit numbers stop at its ends. The delay tops out at 65536 ("4294967297"
    // does not wrap to 1), and the prehistory floors at 0.
    const struct {
        const char* edit;
        const char* text;
        int value;
    } cases[] = {
        {"EditSyncLevel", "42", 42},
        {"EditSyncLevel", "  -7 volts", -7},
        {"EditSyncLevel", "+5", 5},
        {"EditSyncLevel", "12.7", 12},
        {"EditSyncLevel", "abc", 0},
        {"EditSyncLevel", "999", 127},
        {"EditSyncLevel", "-999", -128},
        {"EditSyncLevel", "99999999999999999999", 127},
        {"EditSyncLevel", "-99999999999999999999", -128},
        {"EditDelay", "", 0},
        {"EditDelay", "4294967297", 65536},
        {"EditPrehist", "-3", 0},
    };
    // The getters are in the same order as the edits, and the index is picked by name below.
    const std::function<int()> values[] = {[&] { return form->State.SyncLevel; }, [&] { return form->State.SyncDelay; },
                                           [&] { return form->State.Prehistory; }};
    for (const auto& c : cases) {
        TEdit* edit = Control<TEdit>(s, c.edit);
        Type(edit, c.text);
        PressEnter(edit);
        const std::string name = c.edit;
        const int taken = values[name == "EditSyncLevel" ? 0 : name == "EditDelay" ? 1 : 2]();
        EXPECT_EQ(taken, c.value) << c.edit << " " << c.text;
        // The edit is rewritten with the value taken, so a clamped entry shows its limit.
        EXPECT_EQ(edit->Text(), QString::number(c.value)) << c.edit << " " << c.text;
    }
}

TEST_F(SettingsHandlers, EnterInAnyOfTheFiveEditsAppliesAllFiveClamped)
{
    // SyncChannel 3 selects which per-channel prehistory is written, and ChannelPair 2 selects
    // which offsets: pair 2 maps to InputOffset[4] and [5].
    form->State.SyncChannel = 3;
    form->State.ChannelPair = 2;
    // Enter is pressed once in the level edit and once in an offset edit. Each pass retypes all
    // five, so either edit must apply every value.
    for (QWidget* edit :
         {static_cast<QWidget*>(Control<TEdit>(s, "EditSyncLevel")), static_cast<QWidget*>(Control<TEdit>(s, "EditOfs1"))}) {
        Type(Control<TEdit>(s, "EditSyncLevel"), "200");
        Type(Control<TEdit>(s, "EditPrehist"), "300000000");
        Type(Control<TEdit>(s, "EditDelay"), "70000");
        Type(Control<TEdit>(s, "EditOfs0"), "-300");
        Type(Control<TEdit>(s, "EditOfs1"), "5");
        // Cleared before each Enter, so the check below sees this pass's request.
        form->State.ReinitRequired = 0;
        PressEnter(edit);
        // The prehistory 300000000 is clamped to 0x10000000 and written both to Prehistory and to
        // the sync channel's entry.
        EXPECT_EQ(form->State.SyncLevel, 127);
        EXPECT_EQ(form->State.Prehistory, 0x10000000);  // a whole block of the largest
        EXPECT_EQ(form->State.ChannelPrehistory[3], 0x10000000);
        EXPECT_EQ(form->State.SyncDelay, 65536);
        EXPECT_EQ(form->State.InputOffset[4], -128);
        EXPECT_EQ(form->State.InputOffset[5], 5);
        EXPECT_EQ(Control<TEdit>(s, "EditSyncLevel")->Text(), "127");
        EXPECT_EQ(Control<TEdit>(s, "EditDelay")->Text(), "65536");
        EXPECT_EQ(Control<TEdit>(s, "EditOfs0")->Text(), "-128");
        EXPECT_EQ(form->State.ReinitRequired, 1);
    }
    // The Enter presses ran at least one check beyond the baseline.
    EXPECT_GT(CountChecks(), checks);
}

TEST_F(SettingsHandlers, EnterInATriggerEditIsNotTakenByTheDialogsDefaultButton)
{
    // EditDev0 holds 777 without being applied. Enter in the level edit must apply the level only,
    // leaving TimerDelay[0] unchanged.
    Type(Control<TEdit>(s, "EditDev0"), "777");
    Type(Control<TEdit>(s, "EditSyncLevel"), "3");
    PressEnter(Control<TEdit>(s, "EditSyncLevel"));
    EXPECT_EQ(form->State.SyncLevel, 3);
    EXPECT_NE(form->State.TimerDelay[0], 777);
}

TEST_F(SettingsHandlers, OtherKeysInTheEditsApplyNothing)
{
    Type(Control<TEdit>(s, "EditSyncLevel"), "9");
    // A key other than Return only edits the text ("9" becomes "91"), and SyncLevel stays at its
    // starting 0.
    QTest::keyClick(Control<TEdit>(s, "EditSyncLevel"), Qt::Key_1);
    EXPECT_EQ(form->State.SyncLevel, 0);
    EXPECT_EQ(Control<TEdit>(s, "EditSyncLevel")->Text(), "91");
}

TEST_F(SettingsHandlers, HysteresisBoardsTakeNoLongerDelayThanTheirSlider)
{
    std::uint8_t ext[16] = {};
    ext[8] = 0x80;  // the board takes a hysteresis where others take the delay
    form->State.ExtCaps = ext;
    Type(Control<TEdit>(s, "EditDelay"), "300");
    PressEnter(Control<TEdit>(s, "EditDelay"));
    // On such a board 300 is clamped to 20, and the delay slider opens with 20 as its maximum.
    EXPECT_EQ(form->State.SyncDelay, 20);
    Control<TBitBtn>(s, "ButtonSetDelay")->click();
    EXPECT_EQ(HorSliderForm->TrackBar1->Max(), 20);
    // ext is a local array, so the record must not keep its address past this test.
    form->State.ExtCaps = nullptr;
}

// ===== The horizontal slider =====

TEST_F(SettingsHandlers, EachSliderButtonOpensTheSliderOverItsValuesRange)
{
    // The size slider is above its minimum here, where the prehistory slider reaches 15. At the
    // minimum (next test) it reaches 14.
    form->State.SizeSliderMin = 1024;
    form->State.SizeSliderPosition = 2048;
    const struct {
        TBitBtn* button;
        int min;
        int max;
    } expected[] = {{Control<TBitBtn>(s, "ButtonSetLevel"), -128, 127},
                    {Control<TBitBtn>(s, "ButtonSetPrehist"), 0, 15},
                    {Control<TBitBtn>(s, "ButtonSetDelay"), 0, 65536},
                    {Control<TBitBtn>(s, "ButtonSetOfs0"), -128, 127},
                    {Control<TBitBtn>(s, "ButtonSetOfs1"), -128, 127}};
    for (const auto& e : expected) {
        // The slider is hidden before each click, because a click on the button of an open slider
        // closes it.
        HorSliderForm->hide();
        e.button->click();
        ASSERT_TRUE(HorSliderForm->isVisible()) << e.button->objectName().toStdString();
        EXPECT_EQ(HorSliderForm->TrackBar1->Min(), e.min) << e.button->objectName().toStdString();
        EXPECT_EQ(HorSliderForm->TrackBar1->Max(), e.max) << e.button->objectName().toStdString();
    }
}

// The slider opens at the value in force: a number typed without Enter is not taken.
TEST_F(SettingsHandlers, SliderOpensAboveItsButtonWithTheButtonsRangeAndASecondClickClosesIt)
{
    form->State.Prehistory = 9;
    form->State.SizeSliderPosition = form->State.SizeSliderMin;
    // 4 is typed without Enter, so the slider opens at the 9 in the record.
    Type(Control<TEdit>(s, "EditPrehist"), "4");
    Control<TBitBtn>(s, "ButtonSetPrehist")->click();
    ASSERT_TRUE(HorSliderForm->isVisible());
    TTrackBar* bar = HorSliderForm->TrackBar1;
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 14);  // the smallest block takes one step less
    EXPECT_EQ(bar->Position(), 9);
    // The slider is placed with the bottom of its bevel at the button's top, in global
    // coordinates.
    EXPECT_EQ(HorSliderForm->y() + HorSliderForm->Bevel1->height(),
              Control<TBitBtn>(s, "ButtonSetPrehist")->mapToGlobal(QPoint()).y());

    // A click on another button while the slider is open moves it there, with that button's range
    // and the record's -20.
    form->State.SyncLevel = -20;
    Control<TBitBtn>(s, "ButtonSetLevel")->click();  // another button: the slider moves there with that range
    ASSERT_TRUE(HorSliderForm->isVisible());
    EXPECT_EQ(bar->Min(), -128);
    EXPECT_EQ(bar->Max(), 127);
    EXPECT_EQ(bar->Position(), -20);

    // A second click on the same button closes the slider; neither value moved.
    Control<TBitBtn>(s, "ButtonSetLevel")->click();
    EXPECT_FALSE(HorSliderForm->isVisible());
    EXPECT_EQ(form->State.SyncLevel, -20);  // opening and closing changed nothing
    EXPECT_EQ(form->State.Prehistory, 9);
}

TEST_F(SettingsHandlers, ASecondClickClosesTheSliderAlsoWhenItsPressTookTheActivationFirst)
{
    // Under a window manager the press on the button activates the settings window; the slider
    // hides on losing the activation before the click arrives.
    Control<TBitBtn>(s, "ButtonSetLevel")->click();
    ASSERT_TRUE(HorSliderForm->isVisible());
    const QPoint overButton =
        Control<TBitBtn>(s, "ButtonSetLevel")->mapToGlobal(Control<TBitBtn>(s, "ButtonSetLevel")->rect().center());
    // CursorPosition is replaced so the slider sees the pointer over the button when it loses
    // activation. The following click then leaves it closed instead of reopening it.
    HorSliderForm->CursorPosition = [overButton] { return overButton; };
    HorSliderForm->FormDeactivate();
    Control<TBitBtn>(s, "ButtonSetLevel")->click();
    EXPECT_FALSE(HorSliderForm->isVisible());

    // Losing the activation elsewhere, the next click on the button opens it again.
    Control<TBitBtn>(s, "ButtonSetLevel")->click();
    ASSERT_TRUE(HorSliderForm->isVisible());
    // With the pointer far from the button, losing activation just hides the slider, and the next
    // click opens it again.
    HorSliderForm->CursorPosition = [] { return QPoint(-1000, -1000); };
    HorSliderForm->FormDeactivate();
    Control<TBitBtn>(s, "ButtonSetLevel")->click();
    EXPECT_TRUE(HorSliderForm->isVisible());
}

TEST_F(SettingsHandlers, AJumpOfExactlyFiveIsTakenAsOneStep)
{
    form->State.SyncLevel = 10;
    Type(Control<TEdit>(s, "EditSyncLevel"), "10");
    Control<TBitBtn>(s, "ButtonSetLevel")->click();
    TTrackBar* bar = HorSliderForm->TrackBar1;
    const struct {
        int to;
        int level;
    } moves[] = {{15, 11}, {15, 15}, {21, 21}, {16, 20}, {11, 11}, {6, 10}};
    // Trace from 10: a jump of exactly 5, to 15, moves one step, to 11. From 11, 15 is a jump of 4
    // and taken whole; 21 is 6 and taken. 16 from 21 is -5 and gives 20; 11 from 20 is -9 and
    // taken; 6 from 11 is -5 and gives 10. The bar is put back on the level each time.
    for (const auto& move : moves) {
        bar->SetPosition(move.to);
        EXPECT_EQ(form->State.SyncLevel, move.level) << move.to;
        EXPECT_EQ(bar->Position(), move.level) << move.to;
        EXPECT_EQ(Control<TEdit>(s, "EditSyncLevel")->Text(), QString::number(move.level));
    }
}

TEST_F(SettingsHandlers, EachSliderSetsItsOwnValue)
{
    // With SyncChannel 2, the first prehistory row reads ChannelPrehistory[2] and the second reads
    // Prehistory, both set through the same button. ChannelPair 1 maps to InputOffset[2] and [3].
    form->State.SyncChannel = 2;
    form->State.ChannelPair = 1;
    const struct {
        TBitBtn* button;
        int position;
        std::function<int()> value;
    } cases[] = {
        {Control<TBitBtn>(s, "ButtonSetLevel"), 127, [&] { return form->State.SyncLevel; }},
        {Control<TBitBtn>(s, "ButtonSetPrehist"), 12, [&] { return form->State.ChannelPrehistory[2]; }},
        {Control<TBitBtn>(s, "ButtonSetPrehist"), 13, [&] { return form->State.Prehistory; }},
        {Control<TBitBtn>(s, "ButtonSetDelay"), 1000, [&] { return form->State.SyncDelay; }},
        {Control<TBitBtn>(s, "ButtonSetOfs0"), -100, [&] { return form->State.InputOffset[2]; }},
        {Control<TBitBtn>(s, "ButtonSetOfs1"), 60, [&] { return form->State.InputOffset[3]; }},
    };
    for (const auto& c : cases) {
        HorSliderForm->hide();
        c.button->click();
        // Cleared after the click, so the request checked comes from the move, not from opening
        // the slider.
        form->State.ReinitRequired = 0;
        HorSliderForm->TrackBar1->SetPosition(c.position);
        EXPECT_EQ(c.value(), c.position);
        EXPECT_EQ(form->State.ReinitRequired, 1);
        // Each move leaves the slider's TimerId non-zero.
        EXPECT_NE(HorSliderForm->TimerId, 0u);
    }
    // The last move also shows 60 in its edit.
    EXPECT_EQ(Control<TEdit>(s, "EditOfs1")->Text(), "60");
}

// ===== Timer page =====

TEST_F(SettingsHandlers, TimerDividersAreClampedAndTheRateShownWithoutExponent)
{
    // Timer settings are ticked first. Each case then types the three dividers and the rate
    // without Enter and clicks apply.
    ClickTo(Control<TCheckBox>(s, "CheckBoxUse"), true);
    // Dividers clamp to 0..65535, with a non-number giving 0. The rate takes a comma as decimal
    // point ("2,5" shows "2.5"). 5e12 stops at 1e9 and is shown as "1000000000", and a non-number
    // or negative rate becomes 0.
    const struct {
        const char* dividers[3];
        const char* rate;
        int expected[3];
        float expectedRate;
        const char* shown;
    } cases[] = {
        {{"1000", "70000", "-5"}, "2500", {1000, 65535, 0}, 2500.0f, "2500"},
        {{"x", "12", "99999999999999999999"}, "2,5", {0, 12, 65535}, 2.5f, "2.5"},
        {{"2", "3", "4"}, "5e12", {2, 3, 4}, 1e9f, "1000000000"},
        {{"2", "3", "4"}, "hertz", {2, 3, 4}, 0.0f, "0"},
        {{"2", "3", "4"}, "-30", {2, 3, 4}, 0.0f, "0"},
    };
    TEdit* rate = Control<TEdit>(s, "EditSR");
    for (const auto& c : cases) {
        Type(Control<TEdit>(s, "EditDev0"), c.dividers[0]);
        Type(Control<TEdit>(s, "EditDev1"), c.dividers[1]);
        Type(Control<TEdit>(s, "EditDev2"), c.dividers[2]);
        Type(rate, c.rate);
        // Cleared so that each apply must set it again.
        form->State.UseTimerSettings = 0;
        Control<TBitBtn>(s, "ButtonApplyDevider")->click();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(form->State.TimerDelay[i], c.expected[i]) << c.rate << " " << i;
        EXPECT_EQ(form->State.ResultingSampRate, c.expectedRate) << c.rate;
        EXPECT_EQ(rate->Text(), c.shown);
        EXPECT_EQ(form->State.UseTimerSettings, 1);
    }
}

TEST_F(SettingsHandlers, LeavingTheTimerSettingsIsAppliedToo)
{
    // Unticking is applied just as ticking is: UseTimerSettings goes back to 0 and a reinit is
    // requested.
    TCheckBox* use = Control<TCheckBox>(s, "CheckBoxUse");
    ClickTo(use, true);
    EXPECT_EQ(form->State.UseTimerSettings, 1);
    form->State.ReinitRequired = 0;
    ClickTo(use, false);
    EXPECT_EQ(form->State.UseTimerSettings, 0);
    EXPECT_EQ(form->State.ReinitRequired, 1);
}

// ===== Sync page =====

TEST_F(SettingsHandlers, SyncSourceListFollowsTheBoardsInputsAndLanguage)
{
    // Each input gives "Chan n", followed by "Ext", then "Master" when HasMasterSync is set.
    // Language 1 switches the texts, and zero or negative inputs leave only "Ext".
    const struct {
        int inputs;
        bool master;
        int language;
        QStringList items;
    } cases[] = {
        {2, true, 0, {"Chan 0", "Chan 1", "Ext", "Master"}},
        {1, false, 0, {"Chan 0", "Ext"}},
        {2, true, 1, {"Вход 0", "Вход 1", "Внешняя", "Ведущая"}},
        {0, false, 0, {"Ext"}},
        {-3, false, 0, {"Ext"}},
    };
    for (const auto& c : cases) {
        form->State.SyncInputCount = c.inputs;
        form->State.HasMasterSync = c.master;
        form->State.Language = c.language;
        form->session().FillSyncSourceList();
        EXPECT_EQ(Items(Control<TRadioGroup>(s, "RadioGroupSyncSrc")), c.items) << c.inputs;
    }
    form->State.Language = 0;
    // 1000 inputs are capped at MAX_CHANNELS channels plus "Ext". There is no master, as the last
    // case left HasMasterSync false.
    form->State.SyncInputCount = 1000;
    form->session().FillSyncSourceList();
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemCount(), MAX_CHANNELS + 1);
}

TEST_F(SettingsHandlers, ARebuiltSyncSourceListKeepsTheChoiceOrFallsBackToTheFirstItem)
{
    // With four items, index 1 survives a rebuild. Index 3 (Master) does not fit the two items of
    // one input plus Ext, so the list falls back to 0 and SyncChannel to 0.
    form->State.SyncInputCount = 2;
    form->State.HasMasterSync = 1;
    form->session().FillSyncSourceList();
    Control<TRadioGroup>(s, "RadioGroupSyncSrc")->SetItemIndex(1);
    form->session().FillSyncSourceList();
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 1);
    Control<TRadioGroup>(s, "RadioGroupSyncSrc")->SetItemIndex(3);
    form->State.SyncInputCount = 1;
    form->State.HasMasterSync = 0;
    form->session().FillSyncSourceList();
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 0);
    EXPECT_EQ(form->State.SyncChannel, 0);
}

// A source the record holds (a loaded configuration, a board's own list) while the list still
// shows another is the one the rebuilt list chooses.
TEST_F(SettingsHandlers, ARebuiltSyncSourceListChoosesTheRecordsSource)
{
    form->State.SyncInputCount = 2;
    form->State.HasMasterSync = 1;
    form->session().FillSyncSourceList();
    ASSERT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 0);
    // The record says 2 (Ext) while the list shows 0. The rebuild chooses 2 and leaves the record
    // at 2.
    form->State.SyncSourceIndex = 2;
    form->session().FillSyncSourceList();
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 2);
    EXPECT_EQ(form->State.SyncSourceIndex, 2);
    EXPECT_FALSE(Control<QGroupBox>(s, "GroupBoxInputSync")->isHidden());  // the external input's settings
}

TEST_F(SettingsHandlers, SyncSourceChoosesAChannelOrShowsTheExternalInputsSettings)
{
    form->State.SyncInputCount = 2;
    form->State.HasMasterSync = 1;
    form->session().FillSyncSourceList();
    // A channel item sets SyncChannel and ToolButton8's text and hides the external input box. Ext
    // (2) shows and enables the box without changing SyncChannel. Master (3) hides and disables it
    // and requests a reinit.
    Control<TRadioGroup>(s, "RadioGroupSyncSrc")->SetItemIndex(1);
    EXPECT_EQ(form->State.SyncChannel, 1);
    EXPECT_TRUE(Control<QGroupBox>(s, "GroupBoxInputSync")->isHidden());
    EXPECT_EQ(form->ToolButton8->text(), "1");
    Control<TRadioGroup>(s, "RadioGroupSyncSrc")->SetItemIndex(2);
    EXPECT_FALSE(Control<QGroupBox>(s, "GroupBoxInputSync")->isHidden());
    EXPECT_TRUE(Control<QGroupBox>(s, "GroupBoxInputSync")->isEnabled());
    EXPECT_EQ(form->State.SyncChannel, 1);
    form->State.ReinitRequired = 0;
    Control<TRadioGroup>(s, "RadioGroupSyncSrc")->SetItemIndex(3);
    EXPECT_TRUE(Control<QGroupBox>(s, "GroupBoxInputSync")->isHidden());
    EXPECT_FALSE(Control<QGroupBox>(s, "GroupBoxInputSync")->isEnabled());
    EXPECT_EQ(form->State.ReinitRequired, 1);
}

TEST_F(SettingsHandlers, ExternalSyncGainsComeFromTheInputsListOrTheCommonOne)
{
    // Setting ADCEXT_EXT_SYNC_GAIN in byte 8 makes the gains be asked for. ext is local, so
    // ExtCaps is reset at the end.
    std::uint8_t ext[16] = {};
    ext[8] = ADCEXT_EXT_SYNC_GAIN;
    form->State.ExtCaps = ext;
    driver.input0 = {1, 10};
    driver.count0 = 2;
    driver.input1 = {};
    driver.common = {1, 2, 5};
    // Input 0 has its own list, so that list is used. Input 1's list is empty, so the common list
    // of three is used instead.
    form->session().FillExtSyncGains(0);
    EXPECT_EQ(Items(Control<TComboBox>(s, "ComboBoxExtSyncGain")), (QStringList{"1", "10"}));
    EXPECT_EQ(Control<TComboBox>(s, "ComboBoxExtSyncGain")->ItemIndex(), 0);
    form->session().FillExtSyncGains(1);
    EXPECT_EQ(Items(Control<TComboBox>(s, "ComboBoxExtSyncGain")), (QStringList{"1", "2", "5"}));
    EXPECT_EQ(form->State.ExtSyncGainCount, 3);

    // The settings window's input box asks for its input's list.
    Control<TComboBox>(s, "SyncroInputBox")->SetItemIndex(0);
    // Item 0 of SyncroInputBox, fired by hand, refills the combo from input 0's list.
    FireEvent(Control<TComboBox>(s, "SyncroInputBox")->OnChange, Control<TComboBox>(s, "SyncroInputBox"));
    EXPECT_EQ(Items(Control<TComboBox>(s, "ComboBoxExtSyncGain")), (QStringList{"1", "10"}));

    // With a negative count and no common list there are no gains. The record's pointer and count
    // are cleared, while the combo keeps its last items.
    driver.count0 = -4;
    driver.common = {};
    form->session().FillExtSyncGains(0);
    EXPECT_EQ(form->State.ExtSyncGain, nullptr);
    EXPECT_EQ(form->State.ExtSyncGainCount, 0);
    EXPECT_EQ(Items(Control<TComboBox>(s, "ComboBoxExtSyncGain")), (QStringList{"1", "10"}));  // kept

    // A count of INT_MAX over 5000 entries is capped at 4096, both in the record and in the combo.
    driver.input0.assign(5000, 7);
    driver.count0 = INT_MAX;
    form->session().FillExtSyncGains(0);
    EXPECT_EQ(form->State.ExtSyncGainCount, 4096);
    EXPECT_EQ(Control<TComboBox>(s, "ComboBoxExtSyncGain")->ItemCount(), 4096);

    // Without the capability bit, no list is taken.
    ext[8] = 0;
    form->session().FillExtSyncGains(0);
    EXPECT_EQ(form->State.ExtSyncGain, nullptr);
    form->State.ExtCaps = nullptr;
}

TEST_F(SettingsHandlers, SyncSettingsAskForAnotherInitialisationOrApply)
{
    // RGISSync and RadioGroupFSW request a reinit. The three combos instead mark a reapply as
    // pending and run exactly one check each.
    form->State.ReinitRequired = 0;
    Control<TRadioGroup>(s, "RGISSync")->SetItemIndex(1);
    EXPECT_EQ(form->State.ReinitRequired, 1);
    form->State.ReinitRequired = 0;
    Control<TRadioGroup>(s, "RadioGroupFSW")->SetItemIndex(2);
    EXPECT_EQ(form->State.ReinitRequired, 1);
    for (TComboBox* combo : {Control<TComboBox>(s, "ComboBoxExtSyncGain"), Control<TComboBox>(s, "ComboBoxExCb1"),
                             Control<TComboBox>(s, "ComboBoxExCb3")}) {
        form->State.ReapplyPending = 0;
        const int before = CountChecks();
        Choose(combo, 0);
        EXPECT_EQ(form->State.ReapplyPending, 1);
        EXPECT_EQ(CountChecks(), before + 1);
    }
}

// ===== Input page =====

TEST_F(SettingsHandlers, BurstModeEnablesItsRateButtonAndChecksOnlyWhileRunning)
{
    // The box is enabled by hand first. While stopped, ticking burst requests a reinit and enables
    // the rate button but runs no check; unticking disables the button again.
    Control<TCheckBox>(s, "CheckBoxPack")->setEnabled(true);
    form->State.ReinitRequired = 0;
    ClickTo(Control<TCheckBox>(s, "CheckBoxPack"), true);
    EXPECT_TRUE(Control<TSpeedButton>(s, "SpeedButtonBirstFreq")->isEnabled());
    EXPECT_EQ(form->State.ReinitRequired, 1);
    EXPECT_EQ(CountChecks(), checks);
    ClickTo(Control<TCheckBox>(s, "CheckBoxPack"), false);
    EXPECT_FALSE(Control<TSpeedButton>(s, "SpeedButtonBirstFreq")->isEnabled());
}

TEST_F(SettingsHandlers, BurstRateSliderRunsFromTheBlockRateToTheFastestRate)
{
    // Two channels at 100 kHz give a block rate of 200000, below MinBurstRate 250000. So the
    // slider runs from 250000 to MaxRate 500000 and opens at the burst rate of 300000.
    form->State.ChannelsRequested = 2;
    form->State.SamplingRate = 100000.0f;
    form->State.MaxRate = 500000.0f;
    form->State.MinBurstRate = 250000.0f;
    form->State.BurstRate = 300000.0f;
    Control<TSpeedButton>(s, "SpeedButtonBirstFreq")->setEnabled(true);
    Control<TSpeedButton>(s, "SpeedButtonBirstFreq")->click();
    ASSERT_TRUE(FormVerSlider->isVisible());
    EXPECT_TRUE(Control<TSpeedButton>(s, "SpeedButtonBirstFreq")->Down());
    EXPECT_EQ(FormVerSlider->Min, 250000);
    EXPECT_EQ(FormVerSlider->Max, 500000);
    EXPECT_EQ(FormVerSlider->Value, 300000);
    form->State.ReinitRequired = 0;
    // Moving the slider writes BurstRate and requests a reinit. Hiding the slider releases the
    // button.
    FormVerSlider->SetValue(400000);
    EXPECT_EQ(form->State.BurstRate, 400000.0f);
    EXPECT_EQ(form->State.ReinitRequired, 1);
    FormVerSlider->hide();
    EXPECT_FALSE(Control<TSpeedButton>(s, "SpeedButtonBirstFreq")->Down());

    form->State.ChannelsRequested = 4;  // the block's own rate is the higher bound below
    form->State.SamplingRate = 100000.0f;
    // With four channels the block rate is 400000, above MinBurstRate, so it becomes the minimum.
    // A NaN burst rate opens the slider at that minimum.
    form->State.BurstRate = std::numeric_limits<float>::quiet_NaN();
    Control<TSpeedButton>(s, "SpeedButtonBirstFreq")->click();
    EXPECT_EQ(FormVerSlider->Min, 400000);
    EXPECT_EQ(FormVerSlider->Value, 400000);
}

TEST_F(SettingsHandlers, ExternalStartTurnsTheRateIntoATypedValue)
{
    // The rate slider is shown, so the typed rate box starts hidden. Ticking external start shows
    // the box and requests a reinit, and unticking leaves it shown.
    form->State.RateSliderShown = 1;
    form->SizeAndRate().Show();
    ASSERT_TRUE(RateBox(form.get())->isHidden());
    form->State.ReinitRequired = 0;
    ClickTo(Control<TCheckBox>(s, "CBExtStart"), true);
    EXPECT_EQ(form->State.ReinitRequired, 1);
    EXPECT_FALSE(RateBox(form.get())->isHidden());
    ClickTo(Control<TCheckBox>(s, "CBExtStart"), false);
    EXPECT_FALSE(RateBox(form.get())->isHidden());
}

TEST_F(SettingsHandlers, DeviceOptionsAreReappliedAndTheChannelOptionAsksForTheGainsAgain)
{
    // The record starts with no gain list. Each of the four menu items toggles its check and marks
    // a reapply as pending.
    form->State.GainList = nullptr;
    form->State.GainCount = 0;
    for (QAction* item :
         {Control<QAction>(s, "PMUseSlaveBasMaster"), Control<QAction>(s, "PMUseFirstSecondchannel"), Control<QAction>(s, "PMUsemasterslavemode"), Control<QAction>(s, "PMUseinternalExternalclock")}) {
        form->State.ReapplyPending = 0;
        const bool before = item->isChecked();
        item->trigger();
        EXPECT_NE(item->isChecked(), before);
        EXPECT_EQ(form->State.ReapplyPending, 1);
    }
    EXPECT_EQ(driver.Count("Param44"), 1);  // the gain list, asked for the channel item only
    // The test driver answers without a list: the gains are offered no more.
    EXPECT_FALSE(Control<TComboBox>(form.get(), "ComboBoxGain")->isHidden());
    EXPECT_FALSE(Control<TComboBox>(form.get(), "ComboBoxGain")->isEnabled());
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpeedButtonGains")->isHidden());
}

// ===== Multi record page =====

TEST_F(SettingsHandlers, MultiRecordNeedsTheTrigger)
{
    // ClickTo(…, false) leaves both trigger buttons up. Ticking multi-record is then refused: the
    // box unticks, its controls stay disabled, and one question is shown.
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSyncFront"), false);
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSyncDecl"), false);
    s->CheckBoxUseMult->SetChecked(true);
    EXPECT_FALSE(s->CheckBoxUseMult->Checked());
    EXPECT_FALSE(s->ComboBoxPacketSizeList->isEnabled());
    EXPECT_FALSE(s->EditPacketNumber->isEnabled());
    EXPECT_FALSE(s->ButtonPacketNumber->isEnabled());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "This mode is not supported with synchronization off.");
    EXPECT_EQ(dialogs.Questions()[0].title, "Attention");

    // Language 1 gives the same refusal in the Russian texts, as a second question.
    form->State.Language = 1;
    s->CheckBoxUseMult->SetChecked(true);
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[1].text, "Данный режим с выключенной синхронизацией не поддерживается!");
    EXPECT_EQ(dialogs.Questions()[1].title, "Предупреждение");

    // With SpdBtnSyncDecl down, the tick is accepted, its three controls are enabled and no
    // question is added.
    Control<TSpeedButton>(form.get(), "SpdBtnSyncDecl")->click();
    s->CheckBoxUseMult->SetChecked(true);
    EXPECT_TRUE(s->CheckBoxUseMult->Checked());
    EXPECT_TRUE(s->ComboBoxPacketSizeList->isEnabled());
    EXPECT_TRUE(s->EditPacketNumber->isEnabled());
    EXPECT_TRUE(s->ButtonPacketNumber->isEnabled());
    EXPECT_EQ(dialogs.Questions().size(), 2u);
}

TEST_F(SettingsHandlers, SwitchingTheTriggerOffEndsMultiRecord)
{
    // The trigger is turned on and multi-record ticked. A second click on SpdBtnSyncFront then
    // turns the trigger off, which unticks multi-record, disables its list and tells the user.
    Control<TSpeedButton>(form.get(), "SpdBtnSyncFront")->click();
    s->CheckBoxUseMult->SetChecked(true);
    ASSERT_TRUE(s->ComboBoxPacketSizeList->isEnabled());
    Control<TSpeedButton>(form.get(), "SpdBtnSyncFront")->click();
    EXPECT_FALSE(s->CheckBoxUseMult->Checked());
    EXPECT_FALSE(s->ComboBoxPacketSizeList->isEnabled());
    ASSERT_FALSE(dialogs.Questions().empty());
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Multi-record mode is not supported with synchronization off;\nit has been switched off.");
}

// Each test starts with a four-size packet list, the trigger on and multi-record ticked.
class PacketHandlers : public SettingsHandlers {
protected:
    void SetUp() override
    {
        SettingsHandlers::SetUp();
        // The record points into this fixture's array, so TearDown clears the pointer and count
        // before the base teardown.
        form->State.PacketSizeList = packets;
        form->State.PacketSizeCount = 4;
        s->ComboBoxPacketSizeList->SetItems({"256", "512", "1024", "2048"});
        // The trigger goes on before ticking, because multi-record is refused without it.
        Control<TSpeedButton>(form.get(), "SpdBtnSyncFront")->click();
        s->CheckBoxUseMult->SetChecked(true);
    }

    void TearDown() override
    {
        form->State.PacketSizeList = nullptr;
        form->State.PacketSizeCount = 0;
        SettingsHandlers::TearDown();
    }

    // Kept in step with the combo's four texts.
    int packets[4] = {256, 512, 1024, 2048};
};

TEST_F(PacketHandlers, PacketSizeSetsHowManyPacketsMayFollow)
{
    // In these tests the packet size times the maximum stays 2048. Size 256 allows 8 packets and
    // 512 allows 4 (position 6 is pulled down to 4). Size 2048 allows 1, which disables the track
    // bar and its button.
    s->TrackBarPacketNumber->SetMax(8);
    s->TrackBarPacketNumber->SetPosition(6);
    Choose(s->ComboBoxPacketSizeList, 1);
    EXPECT_EQ(s->TrackBarPacketNumber->Max(), 4);
    EXPECT_EQ(s->TrackBarPacketNumber->Position(), 4);
    EXPECT_EQ(s->EditPacketNumber->Text(), "4");
    EXPECT_TRUE(s->TrackBarPacketNumber->isEnabled());
    EXPECT_TRUE(s->ButtonPacketNumber->isEnabled());

    Choose(s->ComboBoxPacketSizeList, 3);
    EXPECT_EQ(s->TrackBarPacketNumber->Max(), 1);
    EXPECT_EQ(s->TrackBarPacketNumber->Position(), 1);
    EXPECT_FALSE(s->TrackBarPacketNumber->isEnabled());
    EXPECT_FALSE(s->ButtonPacketNumber->isEnabled());
    EXPECT_EQ(form->State.ReapplyPending, 1);
}

// The pop-up slider's number is shown on the page without the page's slider choosing it again:
// one check for one move.
TEST_F(PacketHandlers, ThePopupSlidersPacketNumberIsTakenOnce)
{
    Choose(s->ComboBoxPacketSizeList, 1);
    s->ButtonPacketNumber->click();
    ASSERT_TRUE(HorSliderForm->isVisible());
    const int before = CountChecks();
    // One move of the pop-up sets the record, the page's track bar and its edit, and runs one
    // check.
    HorSliderForm->TrackBar1->SetPosition(3);
    EXPECT_EQ(form->State.PacketNumber, 3);
    EXPECT_EQ(s->TrackBarPacketNumber->Position(), 3);
    EXPECT_EQ(s->EditPacketNumber->Text(), "3");
    EXPECT_EQ(CountChecks() - before, 1);
}

// A typed number is weighed against the number the record holds, not the slider's position
// (a configuration loaded before the page is shown again), and is checked once.
TEST_F(PacketHandlers, TypedPacketNumberIsTakenFromTheRecordsNumber)
{
    Choose(s->ComboBoxPacketSizeList, 1);
    // The track bar shows 3 while the record holds 2. Because the typed 3 differs from the record,
    // it is taken.
    ShowSlider(s->TrackBarPacketNumber, 3);
    form->State.PacketNumber = 2;
    const int before = CountChecks();
    s->EditPacketNumber->SetText("3");
    PressEnter(s->EditPacketNumber);
    EXPECT_EQ(form->State.PacketNumber, 3);
    EXPECT_EQ(s->TrackBarPacketNumber->Position(), 3);
    EXPECT_EQ(s->EditPacketNumber->Text(), "3");
    EXPECT_EQ(CountChecks() - before, 2);  // the number's, then Enter's own
}

TEST_F(PacketHandlers, PacketNumberIsTypedWithinItsRange)
{
    Choose(s->ComboBoxPacketSizeList, 1);
    // "99" stops at 4, the maximum for 512. "-2", "abc" and "0" give 1, and "" after "2" leaves 2.
    const struct {
        const char* text;
        int position;
    } cases[] = {{"3", 3}, {"99", 4}, {"-2", 1}, {"abc", 1}, {"0", 1}, {"2", 2}, {"", 2}};
    for (const auto& c : cases) {
        s->EditPacketNumber->SetText(c.text);
        PressEnter(s->EditPacketNumber);
        EXPECT_EQ(s->TrackBarPacketNumber->Position(), c.position) << c.text;
        EXPECT_EQ(s->EditPacketNumber->Text(), QString::number(c.position)) << c.text;
    }
}

// The block is the packet size chosen times the packet number in force: a number typed into the
// edit without Enter is not taken.
TEST_F(PacketHandlers, TheBlockFollowsThePacketNumberInForce)
{
    // sizes is local, so the record's pointer is cleared at the end. The size slider starts at
    // 1024, position 0.
    int sizes[3] = {1024, 4096, 16384};
    form->State.SizeList = sizes;
    form->State.SizeCount = 3;
    form->State.SizeSliderMin = 0;
    form->State.SizeSliderMax = 2;
    form->State.SizeSliderPosition = 0;
    form->View().ShowSizeSliderPosition();

    s->TrackBarPacketNumber->SetMax(8);
    s->TrackBarPacketNumber->SetPosition(4);
    Choose(s->ComboBoxPacketSizeList, 1);  // 512 x 4 = 2048: the size list's 4096
    EXPECT_EQ(SizeSlider(form.get())->Position(), 1);

    const int before = CountChecks();
    const std::size_t messages = dialogs.Count(QuestionKind::MessageBox);
    // Text typed without Enter is ignored. Moving the track bar sets the number, runs one check
    // and raises no message box.
    s->EditPacketNumber->SetText("four");
    s->TrackBarPacketNumber->SetPosition(2);  // 512 x 2 = 1024: the size list's first
    EXPECT_EQ(form->State.PacketNumber, 2);
    EXPECT_EQ(SizeSlider(form.get())->Position(), 0);
    EXPECT_EQ(CountChecks(), before + 1);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), messages);
    form->State.SizeList = nullptr;
    form->State.SizeCount = 0;
}

TEST_F(PacketHandlers, PacketNumberSliderTakesTheTrackBarsRangeAndSetsTheNumber)
{
    Choose(s->ComboBoxPacketSizeList, 0);  // up to 8 packets
    // The pop-up takes the page track bar's range. A move on it is shown on the page and marks a
    // reapply as pending.
    s->ButtonPacketNumber->click();
    ASSERT_TRUE(HorSliderForm->isVisible());
    TTrackBar* bar = HorSliderForm->TrackBar1;
    EXPECT_EQ(bar->Min(), s->TrackBarPacketNumber->Min());
    EXPECT_EQ(bar->Max(), 8);
    bar->SetPosition(5);
    EXPECT_EQ(s->TrackBarPacketNumber->Position(), 5);
    EXPECT_EQ(s->EditPacketNumber->Text(), "5");
    EXPECT_EQ(form->State.ReapplyPending, 1);

    s->ButtonPacketNumber->click();  // a second click opens it again
    EXPECT_TRUE(HorSliderForm->isVisible());
    EXPECT_EQ(bar->Position(), 5);
}

TEST_F(PacketHandlers, EnteringThePageRunsThePacketSizeHandler)
{
    // The index is set without firing OnChange. Switching to the page then sets the maximum for
    // 2048 to 1.
    s->ComboBoxPacketSizeList->SetItemIndex(3);
    s->PageControl1->setCurrentWidget(s->TabSheetMultiRecord);
    EXPECT_EQ(s->TrackBarPacketNumber->Max(), 1);
}

// ===== The record fields the controls keep =====

// A control changed as the user or the program changes it, and the record field it keeps.
struct ChoiceCase {
    const char* name;
    // Acts on the main window, the settings window or both, as the user or the program would.
    std::function<void(TMainWindowForm&, TSettingsWindowForm&)> change;
    // Reads the one record field the case checks.
    std::function<int(const MainWindowState&)> field;
    int expected;
};

// gtest prints a parameter through a PrintTo found by argument lookup. This one prints the case's
// name rather than its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<ChoiceCase> ChoiceCases()
{
    using F = TMainWindowForm;
    using S = TSettingsWindowForm;
    using M = MainWindowState;
    // TypedSyncDelay follows text set without Enter: " 12 " counts as 12 but "12 ms" gives 0. On
    // the Enter path, by contrast, "  -7 volts" gives -7.
    return {
        {"TimerRecord", [](F&, S& s) { ClickTo(Control<TCheckBox>(&s, "CheckBoxUse"), true); },
         [](const M& m) { return int(m.UseTimerRecord); }, 1},
        {"CounterModePicked", [](F&, S& s) { Choose(Control<TComboBox>(&s, "CBMode1"), 5); },
         [](const M& m) { return m.CounterMode[1]; }, 5},
        {"BurstMode", [](F&, S& s) { ClickTo(Control<TCheckBox>(&s, "CheckBoxPack"), true); }, [](const M& m) { return int(m.PackMode); },
         1},
        {"ExternalStart", [](F&, S& s) { ClickTo(Control<TCheckBox>(&s, "CBExtStart"), true); },
         [](const M& m) { return int(m.ExternalStart); }, 1},
        {"ExternalClock", [](F&, S& s) { Control<QAction>(&s, "PMUseinternalExternalclock")->trigger(); },
         [](const M& m) { return int(m.ExternalClock); }, 1},
        {"Differential", [](F&, S& s) { ClickTo(Control<TCheckBox>(&s, "CBDifferential"), true); },
         [](const M& m) { return int(m.Differential); }, 1},
        {"MultiRecordWithTheTrigger",
         [](F& f, S& s) {
             // The trigger goes on first, so the tick is accepted.
             Control<TSpeedButton>(&f, "SpdBtnSyncFront")->click();
             s.CheckBoxUseMult->SetChecked(true);
         },
         [](const M& m) { return int(m.MultiRecord); }, 1},
        {"MultiRecordRefusedWithoutTheTrigger", [](F&, S& s) { s.CheckBoxUseMult->SetChecked(true); },
         [](const M& m) { return int(m.MultiRecord); }, 0},
        {"PacketSizeOfTheBoardsList",
         [](F&, S& s) {
             // The items are set, then the index; the record takes index 2.
             s.ComboBoxPacketSizeList->SetItems({"256", "512", "1024"});
             s.ComboBoxPacketSizeList->SetItemIndex(2);
         },
         [](const M& m) { return m.PacketSizeIndex; }, 2},
        {"PacketNumber", [](F&, S& s) { s.TrackBarPacketNumber->SetPosition(5); },
         [](const M& m) { return m.PacketNumber; }, 5},
        {"FrequencySwitch", [](F&, S& s) { Control<TRadioGroup>(&s, "RadioGroupFSW")->SetItemIndex(1); },
         [](const M& m) { return m.FrequencySwitch; }, 1},
        {"FrequencySwitchOfABoardWithoutIt",
         [](F& f, S& s) {
             // FrequencySwitchOffered is cleared and the group disabled, yet the chosen index
             // still reaches the record.
             f.State.FrequencySwitchOffered = 0;
             Control<TRadioGroup>(&s, "RadioGroupFSW")->setEnabled(false);
             Control<TRadioGroup>(&s, "RadioGroupFSW")->SetItemIndex(2);
         },
         [](const M& m) { return m.FrequencySwitch; }, 2},
        // A board with both filters lists the low-pass filter third.
        {"InputFilter",
         [](F& f, S& s) {
             // Static, so the pointer stored in ExtCaps outlives the lambda. ShowSyncPage refills
             // the filter list from it before item 2 is chosen.
             static std::uint8_t bothFilters[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0x60};
             f.State.ExtCaps = bothFilters;
             f.View().ShowSyncPage();
             Choose(Control<TComboBox>(&s, "ComboBoxExCb1"), 2);
         },
         [](const M& m) { return m.InputFilter; }, 2},
        {"Hysteresis", [](F&, S& s) { Choose(Control<TComboBox>(&s, "ComboBoxExCb3"), 1); },
         [](const M& m) { return m.SyncHysteresis; }, 1},
        {"ExternalSyncGain", [](F&, S& s) { Choose(Control<TComboBox>(&s, "ComboBoxExtSyncGain"), 1); },
         [](const M& m) { return m.ExtSyncGainIndex; }, 1},
        {"SyncSource", [](F&, S& s) { Control<TRadioGroup>(&s, "RadioGroupSyncSrc")->SetItemIndex(3); },
         [](const M& m) { return m.SyncSourceIndex; }, 3},
        {"SyncSourcesListed",
         [](F& f, S&) {
             // Three inputs plus Ext and Master make 5 choices.
             f.State.SyncInputCount = 3;
             f.State.HasMasterSync = 1;
             f.session().FillSyncSourceList();
         },
         [](const M& m) { return m.SyncSourceChoices; }, 5},
        {"AcSync", [](F&, S& s) { Control<TRadioGroup>(&s, "RGISSync")->SetItemIndex(1); },
         [](const M& m) { return int(m.AcSync); }, 1},
        {"DelayTypedWithoutEnter", [](F&, S& s) { Control<TEdit>(&s, "EditDelay")->SetText(" 12 "); },
         [](const M& m) { return m.TypedSyncDelay; }, 12},
        {"DelayThatIsNoNumber", [](F&, S& s) { Control<TEdit>(&s, "EditDelay")->SetText("12 ms"); },
         [](const M& m) { return m.TypedSyncDelay; }, 0},
        {"ChannelOfAPairTicked",
         [](F& f, S& s) {
             // ChannelSelected[2]*10 + ChannelSelected[3] packs both flags into one number. A
             // result of 1 means ticking box 3 selects channel 3 alone, not 2.
             f.State.RateMode = 2;
             ClickTo(Control<TCheckBox>(&s, "ChannelSelectBox3"), true);
         },
         [](const M& m) { return m.ChannelSelected[2] * 10 + m.ChannelSelected[3]; }, 1},
    };
}

// Each case runs on a fresh SettingsHandlers window.
class ControlChoices : public SettingsHandlers, public testing::WithParamInterface<ChoiceCase> { };

TEST_P(ControlChoices, TheControlsHandlerWritesItsRecordField)
{
    // The case's change is made, then its field read; nothing beyond what the case does is
    // applied.
    const ChoiceCase& c = GetParam();
    c.change(*form, *s);
    EXPECT_EQ(c.field(form->State), c.expected);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Choices, ControlChoices, testing::ValuesIn(ChoiceCases()),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(RecordChoices, StartAsTheWindowIsBuilt)
{
    // A window built without a fixture: status pauses set to 0, dialogs answered by the responder,
    // and the preview source handing out the recording display with its slot cleared. Declared
    // before the form, these outlive it.
    SetStatusPauseMs(0);
    TestDialogResponder dialogs;
    RecordingDisplay preview;
    ScopedPreviewDisplaySource source{[&preview](FactorySlot& slot) -> ILUPANEL* {
        slot = {};
        return &preview;
    }};
    TMainWindowForm form;
    const TSettingsWindowForm& s = *form.Settings;
    const MainWindowState& m = form.State;
    // Right after construction, each record field must equal the state of the control it mirrors.
    EXPECT_EQ(m.UseTimerRecord, Control<TCheckBox>(&s, "CheckBoxUse")->Checked());
    EXPECT_EQ(m.CounterMode[0], Control<TComboBox>(&s, "CBMode0")->ItemIndex());
    EXPECT_EQ(m.CounterMode[1], Control<TComboBox>(&s, "CBMode1")->ItemIndex());
    EXPECT_EQ(m.CounterMode[2], Control<TComboBox>(&s, "CBMode2")->ItemIndex());
    EXPECT_EQ(m.PackMode, Control<TCheckBox>(&s, "CheckBoxPack")->Checked());
    EXPECT_EQ(m.ExternalStart, Control<TCheckBox>(&s, "CBExtStart")->Checked());
    EXPECT_EQ(m.ExternalStartOffered, Control<TCheckBox>(&s, "CBExtStart")->isEnabled());
    EXPECT_EQ(m.ExternalClock, Control<QAction>(&s, "PMUseinternalExternalclock")->isChecked());
    EXPECT_EQ(m.Differential, Control<TCheckBox>(&s, "CBDifferential")->Checked());
    EXPECT_EQ(m.MultiRecord, s.CheckBoxUseMult->Checked());
    EXPECT_EQ(m.PacketSizeIndex, s.ComboBoxPacketSizeList->ItemIndex());
    EXPECT_EQ(m.PacketNumber, s.TrackBarPacketNumber->Position());
    EXPECT_EQ(m.FrequencySwitch, Control<TRadioGroup>(&s, "RadioGroupFSW")->ItemIndex());
    EXPECT_EQ(m.FrequencySwitchOffered, Control<TRadioGroup>(&s, "RadioGroupFSW")->isEnabled());
    EXPECT_EQ(m.InputFilter, Control<TComboBox>(&s, "ComboBoxExCb1")->ItemIndex());
    EXPECT_EQ(m.ExtSyncGainIndex, Control<TComboBox>(&s, "ComboBoxExtSyncGain")->ItemIndex());
    EXPECT_EQ(m.SyncSourceIndex, Control<TRadioGroup>(&s, "RadioGroupSyncSrc")->ItemIndex());
    EXPECT_EQ(m.SyncSourceChoices, Control<TRadioGroup>(&s, "RadioGroupSyncSrc")->ItemCount());
    EXPECT_EQ(m.SyncInputIndex, Control<TComboBox>(&s, "SyncroInputBox")->ItemIndex());
    // AcSync is true exactly when item 1 of RGISSync is chosen.
    EXPECT_EQ(m.AcSync, Control<TRadioGroup>(&s, "RGISSync")->ItemIndex() == 1);
    EXPECT_EQ(m.SyncHysteresis, Control<TComboBox>(&s, "ComboBoxExCb3")->ItemIndex());
    // toInt gives 0 for text that is not a number, and the record must match that.
    EXPECT_EQ(m.TypedSyncDelay, Control<TEdit>(&s, "EditDelay")->Text().toInt());
    for (int i = 0; i < MAX_CHANNELS; ++i)
        EXPECT_EQ(m.ChannelSelected[i],
                  Control<TCheckBox>(&s, ("ChannelSelectBox" + std::to_string(i)).c_str())->Checked())
            << i;
    EXPECT_EQ(m.DeviceIndex, Control<TComboBox>(&s, "ComboBoxDevice")->ItemIndex());
    EXPECT_EQ(m.ChosenBaseIndex, Control<TComboBox>(&s, "ComboBoxBase")->ItemIndex());
    EXPECT_EQ(m.ChosenIrqIndex, Control<TComboBox>(&s, "ComboBoxIRQ")->ItemIndex());
    EXPECT_EQ(m.ChosenDrqIndex, Control<TComboBox>(&s, "ComboBoxDRQ")->ItemIndex());
    EXPECT_EQ(m.ManualInputRange, Control<TCheckBox>(&s, "CheckBox8")->Checked());
    EXPECT_EQ(m.GainListEnabled, Control<TComboBox>(&form, "ComboBoxGain")->isEnabled());
    // GainListChoice holds a value exactly when the gain combo has a selection.
    EXPECT_EQ(m.GainListChoice.has_value(), Control<TComboBox>(&form, "ComboBoxGain")->ItemIndex() >= 0);
    EXPECT_EQ(m.ChannelListLength, Control<TComboBox>(&form, "ComboBoxCh")->ItemCount());
}

// ===== The channel tool =====

TEST_F(SettingsHandlers, NextSyncChannelOfABoardCountingOverAllChannelsIsTheBlocksFirst)
{
    // The board counts over all channels, and the block starts at channel 2 of 3. With SyncChannel
    // on 2, the tool keeps 2, shown as list item 0.
    form->State.DeviceMode = 1;
    form->State.DeviceCaps = ADCCAP_ALL_CHANNELS;
    form->State.SyncInputCount = 1;
    form->session().FillSyncSourceList();
    form->State.AppliedFirstChannel = 2;
    form->State.ChannelCount = 3;
    form->State.ChannelToolType = 0;
    form->State.SyncChannel = 2;
    // The channel tool's click handler is called directly.
    form->ToolButton8Click(form->ToolButton8);
    EXPECT_EQ(form->State.SyncChannel, 2);
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 0);
}

TEST_F(SettingsHandlers, NextSyncChannelNeverPicksTheExternalInput)
{
    // Four channels and two sync inputs. The first click moves from 0 to 1, shown as item 1. The
    // second reaches channel 2, which has no item, so the list stays on 1 rather than moving to
    // Ext at index 2.
    form->State.DeviceMode = 1;
    form->State.DeviceCaps = 0;
    form->State.SyncInputCount = 2;
    form->State.HasMasterSync = 1;
    form->session().FillSyncSourceList();
    form->State.AppliedFirstChannel = 0;
    form->State.ChannelCount = 4;
    form->State.ChannelToolType = 0;
    form->State.SyncChannel = 0;
    form->ToolButton8Click(form->ToolButton8);
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 1);
    form->ToolButton8Click(form->ToolButton8);
    EXPECT_EQ(form->State.SyncChannel, 2);
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 1);  // channel 2 is no trigger input
}

// The channel tool's choice is weighed against the source the record holds, not the one the
// list happens to show (a configuration loaded before the page is shown again).
TEST_F(SettingsHandlers, SyncChannelChosenWithTheChannelToolBecomesTheRecordsSource)
{
    form->State.DeviceMode = 1;
    form->State.DeviceCaps = 0;
    form->State.SyncInputCount = 2;
    form->State.HasMasterSync = 1;
    form->session().FillSyncSourceList();
    form->State.SyncSourceIndex = 1;
    form->State.AppliedFirstChannel = 0;
    form->State.ChannelCount = 2;
    form->State.ChannelToolType = 0;
    form->State.SyncChannel = 1;
    // SyncChannel 1 is the last of two channels, so the tool wraps to 0. The record, the list and
    // the channel all follow, with exactly one check.
    const int before = CountChecks();
    form->ToolButton8Click(form->ToolButton8);  // past the last channel: back to channel 0
    EXPECT_EQ(form->State.SyncSourceIndex, 0);
    EXPECT_EQ(form->State.SyncChannel, 0);
    EXPECT_EQ(Control<TRadioGroup>(s, "RadioGroupSyncSrc")->ItemIndex(), 0);
    EXPECT_EQ(CountChecks() - before, 1);
}

}  // namespace
