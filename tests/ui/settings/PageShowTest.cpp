// Each view page shows the records it is given in its controls, found by name, and a write
// from code tells none of its callbacks: only a person's edit is reported.
#include "tests/support/controls.h"

#include "engine/state/MainWindowState.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDown.h"
#include "ui/settings/AxisPage.h"
#include "ui/settings/ChannelSelectionPage.h"
#include "ui/settings/ColorConversion.h"
#include "ui/settings/ColorPage.h"
#include "ui/settings/DevicePage.h"
#include "ui/settings/FftPage.h"
#include "ui/settings/FilePage.h"
#include "ui/settings/GridPage.h"
#include "ui/settings/InfoViewPage.h"
#include "ui/settings/InputPage.h"
#include "ui/settings/InterfacePage.h"
#include "ui/settings/MarkerPage.h"
#include "ui/settings/TimerPage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// One row of the parameterised test. The test runs fill on a fresh state, then show, then check,
// and at the end expects the shared counter to be zero.
struct PageCase {
    // Becomes the test's name suffix through the name generator at the end of the file, so each
    // row needs a distinct name made only of characters gtest accepts.
    const char* name;
    // The records the page is shown, differing from a first start's.
    std::function<void(MainWindowState&)> fill;
    // The page built with every callback counting into calls.
    std::function<std::unique_ptr<QWidget>(MainWindowState&, int& calls)> show;
    // Receives the page after Show has run and finds each control by its object name, so renaming
    // a control in a page breaks its row here.
    std::function<void(const QWidget*)> check;
};

// No setup of its own; every run takes its data from one row of kPageCases.
class PageShow : public ::testing::TestWithParam<PageCase> { };

TEST_P(PageShow, WritesTheRecordsAndTellsNoCallback)
{
    // A default-constructed state stands for a first start, and each fill moves fields away from
    // it, so a page that ignored the state would fail check.
    MainWindowState state;
    GetParam().fill(state);
    int calls = 0;
    // The callbacks capture calls by reference. Because calls is declared before page, the page is
    // destroyed first, and no callback fired during teardown can write to a dead int.
    const std::unique_ptr<QWidget> page = GetParam().show(state, calls);
    GetParam().check(page.get());
    // Any callback fired by Show's own writes into the controls leaves calls above zero and fails
    // the row.
    EXPECT_EQ(calls, 0);
}

// Show runs while the caller still holds the raw pointer, and only then is ownership taken.
// Callers set every callback before this call, so a callback fired from inside Show is counted.
// The result converts to unique_ptr<QWidget> only because each page derives from QWidget.
template <class Page> std::unique_ptr<Page> Shown(const MainWindowState& state, Page* page)
{
    page->Show(state);
    return std::unique_ptr<Page>(page);
}

// The input page of a board with eight channels, every callback counting.
std::unique_ptr<QWidget> ShownInputPage(const MainWindowState& state, int& calls)
{
    auto* page = new InputPage;
    // Every callback is set before ShowChannelPairs and Show, so a write made by either of them
    // would be counted.
    page->OnPairChosen = [&calls](int) { ++calls; };
    page->OnCouplingChosen = [&calls](int, int) { ++calls; };
    page->OnOffsetTyped = [&calls](int, const std::string&) { ++calls; };
    page->OnOffsetEntered = [&calls] { ++calls; };
    page->OnOffsetSliderClicked = [&calls](QWidget*) { ++calls; };
    page->OnImpedanceChosen = [&calls](int) { ++calls; };
    page->OnBurstSwitched = [&calls](bool) { ++calls; };
    page->OnBurstRateClicked = [&calls] { ++calls; };
    page->OnExternalStartSwitched = [&calls](bool) { ++calls; };
    page->OnDifferentialSwitched = [&calls](bool) { ++calls; };
    // Four pairs for eight channels, set before Show so the pair list already holds the entry that
    // ChannelPair 1 selects.
    page->ShowChannelPairs(4);
    return std::unique_ptr<QWidget>(Shown(state, page));
}

// The device page with the interrupt list of a board (5, 7, 10), every callback counting.
std::unique_ptr<QWidget> ShownDevicePage(const MainWindowState& state, int& calls)
{
    auto* page = new DevicePage;
    page->OnBoardChosen = [&calls](int) { ++calls; };
    page->OnResourceChosen = [&calls](BoardResource, int) { ++calls; };
    page->OnTestSwitched = [&calls](bool) { ++calls; };
    page->OnManualRangeSwitched = [&calls](bool) { ++calls; };
    page->OnRangeChosen = [&calls](int) { ++calls; };
    page->OnRangeTyped = [&calls](const std::string&) { ++calls; };
    page->OnRangeApplied = [&calls] { ++calls; };
    page->OnOptionChosen = [&calls](int, bool) { ++calls; };
    // Static storage, so the array that resources.irq points at outlives this function.
    static const int irqs[] = {5, 7, 10};
    BoardResources resources;
    // Three interrupt entries. With ChosenIrqIndex 1, the Device row expects the IRQ box to read
    // irqs[1], which is "7".
    resources.irq = {irqs, 3, 0};
    page->ShowResources(resources);
    return std::unique_ptr<QWidget>(Shown(state, page));
}

// Both Device rows share ShownDevicePage and differ only in their fill, so the typed-range row
// starts from first-start values everywhere else.
const PageCase kPageCases[] = {
    {"Axis",
     [](MainWindowState& s) {
         // Both values are expected back unchanged as the item indices of the two radio groups.
         s.XScale = 1;
         s.YScale = 2;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new AxisPage;
         page->OnXScaleChosen = [&calls](int) { ++calls; };
         page->OnYScaleChosen = [&calls](int) { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_EQ(Control<TRadioGroup>(page, "RadioGroupScale")->ItemIndex(), 1);
         EXPECT_EQ(Control<TRadioGroup>(page, "RadioGroupYScale")->ItemIndex(), 2);
     }},
    {"ChannelSelection",
     [](MainWindowState& s) {
         // Only channels 1 and 6 are selected. The check walks all eight boxes and expects exactly
         // these two checked; streaming i names the box that failed.
         s.ChannelSelected[1] = 1;
         s.ChannelSelected[6] = 1;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new ChannelSelectionPage;
         // The eight ChannelSelectBox controls exist only after CreateBoxes, so it must run before
         // Show writes into them.
         page->CreateBoxes();
         page->OnChannelClicked = [&calls](int, bool) { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         for (int i = 0; i < 8; ++i)
             EXPECT_EQ(Control<TCheckBox>(page, ("ChannelSelectBox" + std::to_string(i)).c_str())->Checked(),
                       i == 1 || i == 6)
                 << i;
     }},
    {"Colours",
     [](MainWindowState& s) {
         s.SelectedColorScheme = 6;
         // Element 0 of scheme 6 gets a distinct colour, so the change button's glyph can be
         // traced back to that entry.
         s.ColorSchemes[6][0] = 0x00123456;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new ColorPage;
         page->OnSchemeChosen = [&calls](int) { ++calls; };
         page->OnElementColourChosen = [&calls](int, COLORREF) { ++calls; };
         page->OnScreenColoursChosen = [&calls] { ++calls; };
         page->OnGreyColoursChosen = [&calls] { ++calls; };
         page->OnApplyClicked = [&calls] { ++calls; };
         page->SetLanguage(0);
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_EQ(Control<TComboBox>(page, "CBClrScheme")->ItemIndex(), 6);
         // The change button shows the colour of the first element, chosen at the start.
         const QImage glyph = Control<TBitBtn>(page, "BitBtnChangeClrs")->icon().pixmap(16, 14).toImage();
         // Pixel (7, 7) lies inside the 16 by 14 glyph, and its colour must equal the stored value
         // after ToQColor converts it.
         EXPECT_EQ(glyph.pixelColor(7, 7), ToQColor(0x00123456));
     }},
    {"Device",
     [](MainWindowState& s) {
         s.DeviceCount = 2;
         std::strcpy(s.DeviceNames[0], "SimBoardA");
         std::strcpy(s.DeviceNames[1], "SimBoardB");
         // DeviceIndex 1 picks the second name, so the device box must read "SimBoardB".
         s.DeviceIndex = 1;
         s.ChosenIrqIndex = 1;
         s.TestAfterSetup = 1;
         s.ManualInputRange = 1;
         // Only the last of the seven range entries is set here. Item 2 is expected to read
         // "2,048" from the list's first-start contents, and entry 6, 1.25, is expected as "1,25",
         // so with Language 1 values are shown with a comma.
         s.RangeList[6] = 1.25f;
         s.RangeCount = 7;
         s.ChosenRangeIndex = 6;
         s.Language = 1;
         s.ExternalClock = 1;
     },
     [](MainWindowState& s, int& calls) { return ShownDevicePage(s, calls); },
     [](const QWidget* page) {
         EXPECT_EQ(Control<TComboBox>(page, "ComboBoxDevice")->Text(), "SimBoardB");
         EXPECT_EQ(Control<TComboBox>(page, "ComboBoxIRQ")->Text(), "7");
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBoxTest")->Checked());
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBox8")->Checked());
         const TComboBox* ranges = Control<TComboBox>(page, "ComboBoxSencivity");
         EXPECT_TRUE(ranges->isEnabled());
         EXPECT_EQ(ranges->ItemCount(), 7);
         EXPECT_EQ(ranges->Item(2), "2,048");
         EXPECT_EQ(ranges->Text(), "1,25");
         // The clock option is a menu action rather than a widget, but Control finds it by name
         // all the same.
         EXPECT_TRUE(Control<QAction>(page, "PMUseinternalExternalclock")->isChecked());
     }},
    {"DeviceWithTypedRange",
     [](MainWindowState& s) {
         // Index -1 chooses no list entry. The range box is then expected disabled with nothing
         // selected, showing the typed text instead.
         s.ChosenRangeIndex = -1;
         s.TypedRangeText = "3,3";
     },
     [](MainWindowState& s, int& calls) { return ShownDevicePage(s, calls); },
     [](const QWidget* page) {
         const TComboBox* ranges = Control<TComboBox>(page, "ComboBoxSencivity");
         EXPECT_FALSE(ranges->isEnabled());
         EXPECT_EQ(ranges->ItemIndex(), -1);
         // The typed "3,3" is expected back as "3.3" with the language left at its first-start
         // value, so the text is not shown verbatim.
         EXPECT_EQ(ranges->Text(), "3.3");
         EXPECT_FALSE(Control<TCheckBox>(page, "CheckBox8")->Checked());
     }},
    {"Fft",
     [](MainWindowState& s) {
         s.WindowFunction = 2;
         // The same value is expected in both the up-down and its label while OnAveragingChanged
         // stays uncalled.
         s.Averaging = 7;
         s.AmplitudeMode = 0;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new FftPage;
         page->OnWindowChosen = [&calls](int) { ++calls; };
         page->OnAveragingChanged = [&calls](int) { ++calls; };
         page->OnAmplitudeModeChosen = [&calls](int) { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_EQ(Control<TComboBox>(page, "ComboBoxWindow")->ItemIndex(), 2);
         EXPECT_EQ(Control<TUpDown>(page, "UpDownAV")->Position(), 7);
         EXPECT_EQ(Control<QLabel>(page, "LabelAV")->text(), "7");
         EXPECT_EQ(Control<TRadioGroup>(page, "RadioGroupFFTAmpMode")->ItemIndex(), 0);
     }},
    {"File",
     [](MainWindowState& s) {
         // AutoSave and toOneFile are both set, and CheckBox6 and CheckBox7 are both expected
         // checked, with CheckBox6 also enabled.
         s.AutoSave = 1;
         s.AutoSaveState.base = "/data/run";
         s.AutoSaveState.toOneFile = true;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new FilePage;
         page->OnSaveClicked = [&calls] { ++calls; };
         page->OnOpenClicked = [&calls] { ++calls; };
         page->OnSaveConfigClicked = [&calls] { ++calls; };
         page->OnLoadConfigClicked = [&calls] { ++calls; };
         page->OnAutoSaveSwitched = [&calls](bool) { ++calls; };
         page->OnOneFileSwitched = [&calls](bool) { ++calls; };
         page->OnAutoSaveBaseTyped = [&calls](const std::string&) { ++calls; };
         page->OnAutoSaveFileChosen = [&calls](const std::string&) { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_EQ(Control<TEdit>(page, "Edit1")->Text(), "/data/run");
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBox6")->isEnabled());
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBox6")->Checked());
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBox7")->Checked());
     }},
    {"Grid",
     [](MainWindowState& s) {
         s.FontSize = 9;
         s.XCells = 5;
         s.YCells = 7;
         s.DbFloor = -90;
         // Worked number for the zoom check: 100 − 35 = 65 in the up-down, while the label keeps
         // "35%".
         s.ZoomPercent = 35;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new GridPage;
         page->OnFontSizeChanged = [&calls](int) { ++calls; };
         page->OnXCellsChanged = [&calls](int) { ++calls; };
         page->OnYCellsChanged = [&calls](int) { ++calls; };
         page->OnDbFloorChanged = [&calls](int) { ++calls; };
         page->OnZoomPercentChanged = [&calls](int) { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_EQ(Control<TUpDown>(page, "UpDownFont")->Position(), 9);
         EXPECT_EQ(Control<QLabel>(page, "LabelAxisFont")->text(), "9");
         EXPECT_EQ(Control<TUpDown>(page, "UpDownXCells")->Position(), 5);
         EXPECT_EQ(Control<QLabel>(page, "LabelXCells")->text(), "5");
         EXPECT_EQ(Control<TUpDown>(page, "UpDownYCells")->Position(), 7);
         EXPECT_EQ(Control<QLabel>(page, "LabelYCells")->text(), "7");
         EXPECT_EQ(Control<TUpDown>(page, "UpDownDB")->Position(), -90);
         // Negative values keep their sign in the label, and "db" is appended to the number.
         EXPECT_EQ(Control<QLabel>(page, "LabelDB")->text(), "-90db");
         // The up-down holds the zoomed view's share, the label the normal view's.
         EXPECT_EQ(Control<TUpDown>(page, "UpDownZoomPct")->Position(), 65);
         EXPECT_EQ(Control<QLabel>(page, "LabelZoomPct")->text(), "35%");
     }},
    {"InfoView",
     [](MainWindowState& s) {
         s.CalcParams = 1;
         s.ShowParamsAt = 0;
         // Every bit is set except bit 3, so channel box 2 must be checked and channel box 3 must
         // not.
         s.InfoChannels = ~(1u << 3);
         // Bits 0 and 2 are set, so parameter boxes 0 and 2 are checked and box 1 is not.
         s.InfoLines = 0x05u;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new InfoViewPage;
         page->OnCalculateSwitched = [&calls](bool) { ++calls; };
         page->OnShowAtChosen = [&calls](int) { ++calls; };
         page->OnChannelSwitched = [&calls](int, bool) { ++calls; };
         page->OnLineSwitched = [&calls](int, bool) { ++calls; };
         page->OnShowExtraClicked = [&calls] { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBoxIVCalc")->Checked());
         EXPECT_EQ(Control<TRadioGroup>(page, "RadioGroupShowAt")->ItemIndex(), 0);
         EXPECT_TRUE(Control<TCheckBox>(page, "InfoChannelBox2")->Checked());
         EXPECT_FALSE(Control<TCheckBox>(page, "InfoChannelBox3")->Checked());
         EXPECT_TRUE(Control<TCheckBox>(page, "InfoParamBox0")->Checked());
         EXPECT_FALSE(Control<TCheckBox>(page, "InfoParamBox1")->Checked());
         EXPECT_TRUE(Control<TCheckBox>(page, "InfoParamBox2")->Checked());
     }},
    {"Input",
     [](MainWindowState& s) {
         // Pair 1 covers channels 2 and 3. The page's two per-channel controls, index 0 and index
         // 1, then show channel 2 and channel 3, so the test writes channels 2 and 3 and checks
         // the controls at index 0 and 1.
         s.ChannelPair = 1;
         s.InputCoupling[3] = 1;
         // The impedance group is expected to follow the pair's first channel, channel 2.
         s.InputImpedance[2] = 1;
         s.InputOffset[2] = -5;
         s.InputOffset[3] = 7;
         s.PackMode = 1;
         s.ExternalStart = 1;
         s.Differential = 1;
     },
     ShownInputPage,
     [](const QWidget* page) {
         const TComboBox* pairs = Control<TComboBox>(page, "cbChannelPairSelect");
         EXPECT_EQ(pairs->ItemCount(), 4);
         EXPECT_EQ(pairs->ItemIndex(), 1);
         EXPECT_EQ(pairs->Item(1), "Channels: 2-3");
         // The first coupling group is titled for channel 2 and shows InputCoupling[2], which is
         // 0; the second group shows InputCoupling[3], which is 1.
         EXPECT_EQ(Control<TRadioGroup>(page, "RGISCh0")->title(), "Chn2");
         EXPECT_EQ(Control<TRadioGroup>(page, "RGISCh0")->ItemIndex(), 0);
         EXPECT_EQ(Control<TRadioGroup>(page, "RGISCh1")->ItemIndex(), 1);
         EXPECT_EQ(Control<TRadioGroup>(page, "RadioGroupInResistance")->ItemIndex(), 1);
         EXPECT_EQ(Control<QLabel>(page, "LabelOffset1")->text(), "Offset3");
         EXPECT_EQ(Control<TEdit>(page, "EditOfs0")->Text(), "-5");
         EXPECT_EQ(Control<TEdit>(page, "EditOfs1")->Text(), "7");
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBoxPack")->Checked());
         EXPECT_TRUE(Control<TCheckBox>(page, "CBExtStart")->Checked());
         EXPECT_TRUE(Control<TCheckBox>(page, "CBDifferential")->Checked());
     }},
    {"Markers",
     [](MainWindowState& s) {
         // Marker indices start at zero, so MarkerPlacing 1 presses the second place button and
         // leaves the first up.
         s.MarkerPlacing = 1;
         s.MarkerSelect = 1;
         // Marker 2 snaps to the minimum, so its Min button is down and its Max button is up;
         // marker 1 keeps its first-start Max setting.
         s.SnapToMax[1] = 0;
         s.SnapWidth[0] = 5;
         s.SnapChannelItem[1] = 2;
         s.SnapToChannel = 0;
         s.LinkMarkers = 1;
         // Marker 1 expects action 3 of its type menu checked, and marker 2 expects action 6 of
         // its menu.
         s.MarkerTypes = {3, 6};
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new MarkerPage;
         // Fills the snap-channel lists before Show, so SnapChannelItem[1] = 2 has an item to
         // select; the test expects that item to read "5".
         page->OfferSnapChannels(4, 7);
         page->OnPlaceClicked = [&calls](int, bool) { ++calls; };
         page->OnSnapToMaxChosen = [&calls](int, bool) { ++calls; };
         page->OnSnapWidthChanged = [&calls](int, int) { ++calls; };
         page->OnSnapChannelChosen = [&calls](int, int) { ++calls; };
         page->OnHideClicked = [&calls](int) { ++calls; };
         page->OnTypeChosen = [&calls](int, int) { ++calls; };
         page->OnSnapToChannelSwitched = [&calls](bool) { ++calls; };
         page->OnLinkSwitched = [&calls](bool) { ++calls; };
         page->OnShowInfoClicked = [&calls] { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_FALSE(Control<TSpeedButton>(page, "SpdBtnPlaceMarker1")->Down());
         EXPECT_TRUE(Control<TSpeedButton>(page, "SpdBtnPlaceMarker2")->Down());
         EXPECT_TRUE(Control<TSpeedButton>(page, "SpdBtnM1Snap2Max")->Down());
         EXPECT_FALSE(Control<TSpeedButton>(page, "SpdBtnM2Snap2Max")->Down());
         EXPECT_TRUE(Control<TSpeedButton>(page, "SpdBtnM2Snap2Min")->Down());
         EXPECT_EQ(Control<TTrackBar>(page, "TrackBarM1SnapWd")->Position(), 5);
         EXPECT_EQ(Control<TComboBox>(page, "CBSnapMkr2")->ItemIndex(), 2);
         EXPECT_EQ(Control<TComboBox>(page, "CBSnapMkr2")->Item(2), "5");
         // With SnapToChannel 0, both snap check boxes are off and the first marker's channel list
         // is disabled.
         EXPECT_FALSE(Control<TCheckBox>(page, "CheckBoxSnapToChannel1")->Checked());
         EXPECT_FALSE(Control<TCheckBox>(page, "CheckBoxSnapToChannel2")->Checked());
         EXPECT_FALSE(Control<TComboBox>(page, "CBSnapMkr1")->isEnabled());
         EXPECT_TRUE(Control<TSpeedButton>(page, "SpdBtnLinkMarkers")->Down());
         EXPECT_TRUE(Control<QMenu>(page, "PMMarker1Type")->actions()[3]->isChecked());
         EXPECT_TRUE(Control<QMenu>(page, "PMMarker2Type")->actions()[6]->isChecked());
     }},
    {"Interface",
     [](MainWindowState& s) {
         s.ShowReady = 1;
         // The lamp time edit is expected enabled because ShowReady is set, and to hold the number
         // as plain text.
         s.ReadyLampTime = 750;
         // Language choice 1 is expected to check the Russian radio button and clear the English
         // one.
         s.ChosenLanguage = 1;
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new InterfacePage;
         page->OnShowLampChanged = [&calls](bool) { ++calls; };
         page->OnLampTimeTyped = [&calls](int) { ++calls; };
         page->OnLanguageChosen = [&calls](int) { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_TRUE(Control<TCheckBox>(page, "ShowLampCheck")->Checked());
         EXPECT_TRUE(Control<TEdit>(page, "LampTimeEdit")->isEnabled());
         EXPECT_EQ(Control<TEdit>(page, "LampTimeEdit")->Text(), "750");
         EXPECT_TRUE(Control<TRadioButton>(page, "RadioRussian")->Checked());
         EXPECT_FALSE(Control<TRadioButton>(page, "RadioEnglish")->Checked());
     }},
    {"Timer",
     [](MainWindowState& s) {
         s.UseTimerRecord = 1;
         s.CounterMode[0] = 0;
         s.CounterMode[1] = 4;
         s.CounterMode[2] = 6;
         s.TypedTimerDelay[0] = "7";
         s.TypedTimerDelay[1] = "65535";
         // Malformed or odd text such as "12x" and "2,5" is expected verbatim in the edits: the
         // timer page copies typed text as it is, unlike the device page's typed range.
         s.TypedTimerDelay[2] = "12x";
         s.TypedTimerRate = "2,5";
     },
     [](MainWindowState& s, int& calls) {
         auto* page = new TimerPage;
         page->OnUseSwitched = [&calls](bool) { ++calls; };
         page->OnModeChosen = [&calls](int, int) { ++calls; };
         page->OnDividerTyped = [&calls](int, const std::string&) { ++calls; };
         page->OnRateTyped = [&calls](const std::string&) { ++calls; };
         page->OnApplyClicked = [&calls] { ++calls; };
         return std::unique_ptr<QWidget>(Shown(s, page));
     },
     [](const QWidget* page) {
         EXPECT_TRUE(Control<TCheckBox>(page, "CheckBoxUse")->Checked());
         EXPECT_EQ(Control<TComboBox>(page, "CBMode0")->ItemIndex(), 0);
         EXPECT_EQ(Control<TComboBox>(page, "CBMode1")->ItemIndex(), 4);
         EXPECT_EQ(Control<TComboBox>(page, "CBMode2")->ItemIndex(), 6);
         EXPECT_EQ(Control<TEdit>(page, "EditDev0")->Text(), "7");
         EXPECT_EQ(Control<TEdit>(page, "EditDev1")->Text(), "65535");
         EXPECT_EQ(Control<TEdit>(page, "EditDev2")->Text(), "12x");
         EXPECT_EQ(Control<TEdit>(page, "EditSR")->Text(), "2,5");
     }},
};

// Each test is named after its row's name field, so two rows with the same name would clash.
INSTANTIATE_TEST_SUITE_P(Pages, PageShow, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
