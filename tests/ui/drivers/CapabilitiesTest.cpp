// What each simulated board's capabilities put into the settings window and the tool bar.
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/drivers/DriverFixture.h"

namespace {

// One row of expected capabilities per simulated board preset; each field is compared with a
// control or a State member in the test below, so a new field needs its check there.
struct BoardCase {
    const char* preset;
    int channels;
    int rateMin;
    // For board A the row gives 0 to 11, list positions; for C it gives 1 to 400, read as kHz.
    int rateMax;  // track bar: list positions, or kHz without a list
    int sizeMax;  // track bar: list positions, or samples without a list
    // Checked against State.GainCount always, and against the gain combo's item count only when
    // the gains are shared by all channels.
    int gains;    // entries of the driver's gain list
    // When true, the common gain combo must be hidden and State.ChannelGains must hold one entry
    // per channel, e.g. 8 for board A.
    bool perChannelGains;
    int packets;  // items of the packet-size list
    int pairs;    // items of the channel-pair list
    bool pairsEnabled;
    bool syncTab;
    // Also drives the tool bar's soft sync button, and for such boards the first offset edit must
    // be empty and disabled.
    bool softSync;
    bool timerTab;
    bool multiRecordTab;
    bool channelSelectionTab;
    bool inputTab;
    bool couplingEnabled;
    bool packEnabled;
    bool reverse;
    int deviceMode;
    // Expected both in the session's hot-plug timer being set and in State.HotPlug, so the two
    // must agree.
    bool hotPlugTimer;
};

// Lets googletest print a failing case by its preset name rather than as raw bytes.
void PrintTo(const BoardCase& board, std::ostream* os)
{
    *os << board.preset;
}

class CapabilitiesTest : public DriverFixture, public testing::WithParamInterface<BoardCase> { };

TEST_P(CapabilitiesTest, FillsListsAndAdaptsSettingsAsTheBoardSays)
{
    // UsePreset loads the named simulated board, and the two ASSERTs stop the test before any
    // field check if no driver or setup resulted, since every later check reads state filled in by
    // that setup.
    const BoardCase& b = GetParam();
    UsePreset(b.preset);
    ASSERT_NE(form->State.ADC, nullptr);
    ASSERT_TRUE(form->State.SetupDone);
    TMainWindowForm& f = *form;
    TSettingsWindowForm& s = *f.Settings;

    EXPECT_EQ(f.State.DeviceChannels, b.channels);
    EXPECT_EQ(Control<TComboBox>(&f, "ComboBoxCh")->ItemCount(), b.channels);
    EXPECT_EQ(Control<TComboBox>(&f, "ComboBoxCh1")->ItemCount(), b.channels);
    // The view combo has one entry beyond the channels, "all" at index 0: board A's 8 channels
    // give 9 items.
    EXPECT_EQ(Control<TComboBox>(&f, "ComboBoxView")->ItemCount(), b.channels + 1);
    EXPECT_EQ(Control<TComboBox>(&f, "ComboBoxView")->Item(0), "all");
    EXPECT_EQ(RateSlider(&f)->Min(), b.rateMin);
    EXPECT_EQ(RateSlider(&f)->Max(), b.rateMax);
    EXPECT_EQ(SizeSlider(&f)->Max(), b.sizeMax);
    EXPECT_EQ(f.State.GainCount, b.gains);
    EXPECT_EQ(f.State.PerChannelGains, b.perChannelGains);
    // The two branches are exclusive: per-channel gains hide the shared combo, otherwise it must
    // show exactly the driver's gain list and be usable.
    if (b.perChannelGains) {
        EXPECT_TRUE(Control<TComboBox>(&f, "ComboBoxGain")->isHidden());
        EXPECT_EQ(f.State.ChannelGains.count, b.channels);
    } else {
        EXPECT_FALSE(Control<TComboBox>(&f, "ComboBoxGain")->isHidden());
        EXPECT_EQ(Control<TComboBox>(&f, "ComboBoxGain")->ItemCount(), b.gains);
        EXPECT_TRUE(Control<TComboBox>(&f, "ComboBoxGain")->isEnabled());
    }
    EXPECT_EQ(s.ComboBoxPacketSizeList->ItemCount(), b.packets);
    EXPECT_EQ(Control<TComboBox>(&s, "cbChannelPairSelect")->ItemCount(), b.pairs);
    EXPECT_EQ(Control<TComboBox>(&s, "cbChannelPairSelect")->isEnabled(), b.pairsEnabled);
    EXPECT_EQ(s.IsPageVisible(s.TabSheetSync), b.syncTab);
    EXPECT_EQ(f.State.SoftSync, b.softSync);
    EXPECT_EQ(Control<QToolButton>(&f, "TBSoftSyncMode")->isEnabled(), b.softSync);
    EXPECT_EQ(s.IsPageVisible(s.TabSheetTimer), b.timerTab);
    EXPECT_EQ(s.IsPageVisible(s.TabSheetMultiRecord), b.multiRecordTab);
    EXPECT_EQ(s.IsPageVisible(s.PageChannelSelection), b.channelSelectionTab);
    EXPECT_EQ(s.IsPageVisible(s.TabSheetInput), b.inputTab);
    EXPECT_EQ(Control<TRadioGroup>(&s, "RGISCh0")->isEnabled(), b.couplingEnabled);
    EXPECT_EQ(Control<TCheckBox>(&s, "CheckBoxPack")->isEnabled(), b.packEnabled);
    EXPECT_EQ(f.State.ReverseChannels, b.reverse);
    EXPECT_EQ(f.State.DeviceMode, b.deviceMode);
    EXPECT_EQ(f.session().TimerSet(TIMER_HOTPLUG), b.hotPlugTimer);
    EXPECT_EQ(f.State.HotPlug, b.hotPlugTimer);
    // Checked only for soft-sync boards; for the others the offset edit's state is not asserted.
    if (b.softSync) {
        EXPECT_EQ(Control<TEdit>(&s, "EditOfs0")->Text(), "");
        EXPECT_FALSE(Control<TEdit>(&s, "EditOfs0")->isEnabled());
    }
}

// The boards' capabilities are listed in components/boards/Presets.cpp. A's channel
// selection page waits for a grouped rate: the check that follows the adapted sync sources
// shows it only then.
INSTANTIATE_TEST_SUITE_P(
    Presets, CapabilitiesTest,
    testing::Values(
        //        ch  rate      size    gain perch  pk pair en    sync   soft   timer  multi  chsel  input  coupl  pack   rev    mode hotplug
        BoardCase{"A",   8,     0,     11,    8,    4,    false, 0,     4, true, true,
                  false, false, false, false, true, true, false, false, 1, true},
        BoardCase{"B",   2,     0,    6,     65536, 4,    true,  6,     1, false, true,
                  false, false, true, false, true,  true, false, false, 1, false},
        BoardCase{"C",   4,     1,     400,   262144, 4,     false, 0,     2, true, true,
                  false, false, false, false, false,  false, false, false, 1, true},
        BoardCase{"D",   16,   1,     500,   131072, 4,     true, 0,     8, true, true,
                  false, true, false, false, true,   false, true, false, 0, false},
        BoardCase{"E",  16,    1,     200,   65536, 3,     false, 0,    8, true, false,
                  true, false, false, false, true,  false, false, true, 0, false}),
    [](const testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.preset); });

class CapabilityDetails : public DriverFixture { };

TEST_F(CapabilityDetails, ATwoChannelBoardHasOnePair)
{
    UsePreset("B");
    EXPECT_EQ(Control<TComboBox>(form->Settings, "cbChannelPairSelect")->Item(0), "Channels: 0-1");
    EXPECT_EQ(Control<TComboBox>(form->Settings, "cbChannelPairSelect")->ItemIndex(), 0);
}

// A device index of -1 followed by a device change leaves no driver, so the base, IRQ and channel
// lists must empty and the size slider and timer page must go away rather than keep board A's
// values.
TEST_F(CapabilityDetails, ListsAreEmptiedWithoutADriver)
{
    UsePreset("A");
    form->State.DeviceIndex = -1;
    form->session().DoDeviceChange(true);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxBase")->ItemCount(), 0);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxIRQ")->ItemCount(), 0);
    EXPECT_FALSE(SizeSlider(form.get())->isEnabled());
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxCh")->ItemCount(), 0);
    EXPECT_FALSE(form->Settings->IsPageVisible(form->Settings->TabSheetTimer));
}

// Board D's IRQ list has four items, the last being "0"; State.IrqCount is expected to count
// three, one fewer, while the default index 3 selects the "0" item.
TEST_F(CapabilityDetails, IrqListEndingInZeroSelectsNoInterrupt)
{
    UsePreset("D");
    TComboBox* irqs = Control<TComboBox>(form->Settings, "ComboBoxIRQ");
    ASSERT_EQ(irqs->ItemCount(), 4);
    EXPECT_EQ(irqs->Item(3), "0");
    EXPECT_EQ(form->State.DefaultIrqIndex, 3);
    EXPECT_EQ(form->State.IrqCount, 3);
    EXPECT_EQ(irqs->ItemIndex(), 3);
    EXPECT_TRUE(irqs->isEnabled());
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxBase")->Item(0), "300h");
    EXPECT_TRUE(form->State.NeedsType4Record);
}

// A one-item IRQ list still fills the combo, but State.IrqList stays null and the combo is
// disabled, leaving nothing to choose.
TEST_F(CapabilityDetails, AnIrqListWithOneEntryIsShownButNotKept)
{
    UsePreset("A");
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxIRQ")->ItemCount(), 1);
    EXPECT_EQ(form->State.IrqList, nullptr);
    EXPECT_FALSE(Control<TComboBox>(form->Settings, "ComboBoxIRQ")->isEnabled());
}

// Board C's 2.5 V input range matches an existing entry, so the list stays at six ranges and index
// 3 selects it instead of a duplicate being appended.
TEST_F(CapabilityDetails, TheBoardsInputRangeIsAddedOnceToTheRangeList)
{
    UsePreset("C");  // 2.5 V is in the list already
    EXPECT_EQ(form->State.RangeCount, 6);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxSencivity")->ItemIndex(), 3);
    EXPECT_FLOAT_EQ(form->State.InputRange, 2.5f);
}

}  // namespace
