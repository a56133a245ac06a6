// Saving and loading the whole working state: every key round-trips, bad files keep what
// they can, the board named by the file is loaded, and the file reads the same under any
// locale.
#include "Classes/mlog.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigSaveTarget.h"
#include "tests/support/comma_locale.h"
#include "tests/support/controls.h"
#include "tests/support/saved_config.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/drivers/DriverFixture.h"
#include "ui/controls/ControlEvents.h"
#include "ui/settings/SchemeComboBox.h"

#include <QCoreApplication>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Drives the main window through DriverFixture with two simulated boards. It saves the working
// state with SaveCustomCfg, loads it back with LoadCustomCfg, and inspects the written text with
// ReadTextFile and EntryValue. KeyCases pairs each key with a setter and a getter, so one test can
// write every key, overwrite it, and read it back. The parameterised suites feed small
// hand-written files through LoadCustomCfg to pin down clamping, defaults and damaged values; the
// safe-save suites check that a refused or failed save leaves the old file byte for byte and
// reports why. Fixture joins QUORVI_TEST_DATA, "/config/" and a name; when the variable is unset,
// the path starts with "/config/".
std::string Fixture(const char* name)
{
    const char* data = std::getenv("QUORVI_TEST_DATA");
    return std::string(data ? data : "") + "/config/" + name;
}

// One setting: set puts value v into the window (a control and, where the record keeps the
// choice, the field its handler would write), get reads it back.
struct KeyCase {
    // The key name appears only in failure messages, so a wrong spelling here does not change what
    // is tested.
    const char* key;
    std::function<void(TMainWindowForm&, int)> set;
    std::function<int(TMainWindowForm&)> get;
    // Set before the save and expected back after the load.
    int saved;
    // Set between the save and the load. In every case it differs from saved, so a key that the
    // load leaves alone shows up as a failure.
    int changed;
};

// The settings window is reached through f.Settings on each call. The lambdas capture the settings
// accessor by value, so the vector outlives this function safely.
std::vector<KeyCase> KeyCases()
{
    using F = TMainWindowForm;
    auto settings = [](F& f) -> TSettingsWindowForm& { return *f.Settings; };
    return {
        {"Language",
         [=](F& f, int v) {
             // The record and the radio button are both written, because the getter reads
             // State.Language and the click alone may not store it; a nonzero v clicks
             // RadioRussian.
             f.State.Language = v;
             ClickTo(Control<TRadioButton>(&settings(f), v ? "RadioRussian" : "RadioEnglish"), true);
         },
         [](F& f) { return f.State.Language; }, 1, 0},
        {"CycleMode", [](F& f, int v) { ClickTo(Control<TSpeedButton>(&f, "SpdBtnSingle"), v); },
         [](F& f) { return int(Control<TSpeedButton>(&f, "SpdBtnSingle")->Down()); }, 1, 0},
        {"FSW",
         [=](F& f, int v) {
             // The radio group is set directly, and the record field is written beside it. The
             // getter reads the group's ItemIndex, so a load must move the control.
             Control<TRadioGroup>(&settings(f), "RadioGroupFSW")->SetItemIndex(v);
             f.State.FrequencySwitch = v;
         },
         [=](F& f) { return Control<TRadioGroup>(&settings(f), "RadioGroupFSW")->ItemIndex(); }, 2, 0},
        {"Chan0State",
         [=](F& f, int v) {
             // The coupling goes into the record first, and the input tab's Show then copies the
             // record into RGISCh0, which is what the getter reads.
             f.State.InputCoupling[0] = v;
             settings(f).TabSheetInput->Show(f.State);
         },
         [=](F& f) { return Control<TRadioGroup>(&settings(f), "RGISCh0")->ItemIndex(); }, 1, 0},
        {"Chan1State",
         [=](F& f, int v) {
             // The same path as channel 0, read back from RGISCh1.
             f.State.InputCoupling[1] = v;
             settings(f).TabSheetInput->Show(f.State);
         },
         [=](F& f) { return Control<TRadioGroup>(&settings(f), "RGISCh1")->ItemIndex(); }, 1, 0},
        {"FontSize", [=](F& f, int v) { Type(Control<TUpDown>(&settings(f), "UpDownFont"), v); },
         [=](F& f) { return Control<TUpDown>(&settings(f), "UpDownFont")->Position(); }, 9, 12},
        {"XCells",
         [=](F& f, int v) {
             // The record and the up-down are both written so that whichever one the save reads
             // holds v; the getter checks the record.
             f.State.XCells = v;
             Type(Control<TUpDown>(&settings(f), "UpDownXCells"), v);
         },
         [](F& f) { return f.State.XCells; }, 8, 12},
        {"YCells",
         [=](F& f, int v) {
             // Written to both the record and the up-down, as for XCells.
             f.State.YCells = v;
             Type(Control<TUpDown>(&settings(f), "UpDownYCells"), v);
         },
         [](F& f) { return f.State.YCells; }, 6, 10},
        {"FFTMin", [=](F& f, int v) { Type(Control<TUpDown>(&settings(f), "UpDownDB"), v); },
         [=](F& f) { return Control<TUpDown>(&settings(f), "UpDownDB")->Position(); }, -80, -120},
        {"ZoomPercent", [=](F& f, int v) { Type(Control<TUpDown>(&settings(f), "UpDownZoomPct"), v); },
         [=](F& f) { return Control<TUpDown>(&settings(f), "UpDownZoomPct")->Position(); }, 30, 50},
        {"XScale", [=](F& f, int v) { Choose(Control<TRadioGroup>(&settings(f), "RadioGroupScale"), v); },
         [=](F& f) { return Control<TRadioGroup>(&settings(f), "RadioGroupScale")->ItemIndex(); }, 1, 0},
        {"YScale", [=](F& f, int v) { Choose(Control<TRadioGroup>(&settings(f), "RadioGroupYScale"), v); },
         [=](F& f) { return Control<TRadioGroup>(&settings(f), "RadioGroupYScale")->ItemIndex(); }, 1, 0},
        {"WindowFunction", [=](F& f, int v) { Choose(Control<TComboBox>(&settings(f), "ComboBoxWindow"), v); },
         [=](F& f) { return Control<TComboBox>(&settings(f), "ComboBoxWindow")->ItemIndex(); }, 2, 0},
        {"Averaging",
         [=](F& f, int v) {
             // Averaging is also written to both places; the changed value 1 differs from the
             // saved 7.
             f.State.Averaging = v;
             Type(Control<TUpDown>(&settings(f), "UpDownAV"), v);
         },
         [](F& f) { return f.State.Averaging; }, 7, 1},
        {"Synchronization",
         [](F& f, int v) {
             // One int encodes two flags: 0 is off, 1 is on and rising, 2 is on and not rising.
             // For v=2, SyncOn is true and SyncRising false, and the getter maps that back to 2.
             f.State.SyncOn = v != 0;
             f.State.SyncRising = v == 1;
         },
         [](F& f) { return f.State.SyncOn ? (f.State.SyncRising ? 1 : 2) : 0; }, 2, 1},
        {"ColorSchemeNo", [=](F& f, int v) { Choose(Control<TComboBox>(&settings(f), "CBClrScheme"), v); },
         [=](F& f) { return Control<TComboBox>(&settings(f), "CBClrScheme")->ItemIndex(); }, 3, 0},
        {"SyncLevel", [](F& f, int v) { f.State.SyncLevel = v; }, [](F& f) { return f.State.SyncLevel; }, -17, 4},
        {"Prehistory", [](F& f, int v) { f.State.Prehistory = v; }, [](F& f) { return f.State.Prehistory; }, 9, 0},
        {"SyncDelay", [](F& f, int v) { f.State.SyncDelay = v; }, [](F& f) { return f.State.SyncDelay; }, 333, 0},
        {"Offset0", [](F& f, int v) { f.State.InputOffset[0] = v; }, [](F& f) { return f.State.InputOffset[0]; }, -5,
         0},
        {"Offset1", [](F& f, int v) { f.State.InputOffset[1] = v; }, [](F& f) { return f.State.InputOffset[1]; }, 6, 0},
        {"PixelMode", [](F& f, int v) { ClickTo(Control<TSpeedButton>(&f, "SpeedButton1"), v); },
         [](F& f) { return int(Control<TSpeedButton>(&f, "SpeedButton1")->Down()); }, 1, 0},
        {"NormalHiQuolity", [](F& f, int v) { ClickTo(Control<TSpeedButton>(&f, "SpdBtnHiQuol"), v); },
         [](F& f) { return int(Control<TSpeedButton>(&f, "SpdBtnHiQuol")->Down()); }, 1, 0},
        {"FadingRate", [](F& f, int v) { f.State.FadingRate = v; }, [](F& f) { return f.State.FadingRate; }, 55, 0},
        {"CalcParam", [=](F& f, int v) { ClickTo(Control<TCheckBox>(&settings(f), "CheckBoxIVCalc"), v); },
         [=](F& f) { return int(Control<TCheckBox>(&settings(f), "CheckBoxIVCalc")->Checked()); }, 1, 0},
        {"ShowParamsAt", [=](F& f, int v) { Choose(Control<TRadioGroup>(&settings(f), "RadioGroupShowAt"), v); },
         [=](F& f) { return Control<TRadioGroup>(&settings(f), "RadioGroupShowAt")->ItemIndex(); }, 1, 0},
        {"LinkMarkers", [=](F& f, int v) { ClickTo(Control<TSpeedButton>(&settings(f), "SpdBtnLinkMarkers"), v); },
         [=](F& f) { return int(Control<TSpeedButton>(&settings(f), "SpdBtnLinkMarkers")->Down()); }, 1, 0},
        {"Timer1Mode",
         [](F& f, int v) {
             // Timer 1's mode goes into the record, and Settings->Show refreshes the whole
             // settings window so that CBMode1 shows it.
             f.State.CounterMode[1] = v;
             f.Settings->Show(f.State);
         },
         [](F& f) { return Control<TComboBox>(f.Settings, "CBMode1")->ItemIndex(); }, 4, 0},
        {"Timer2Delay", [](F& f, int v) { f.State.TimerDelay[2] = v; }, [](F& f) { return f.State.TimerDelay[2]; },
         4321, 20},
        {"UseTimerSettings",
         [](F& f, int v) {
             // Same pattern as Timer1Mode. The getter reads CheckBoxUse, so Show must carry
             // UseTimerRecord to that box.
             f.State.UseTimerRecord = v;
             f.Settings->Show(f.State);
         },
         [](F& f) { return int(Control<TCheckBox>(f.Settings, "CheckBoxUse")->Checked()); }, 1, 0},
        {"SnapMarker2ToMax",
         [=](F& f, int v) {
             // The Max and Min buttons act as a pair. v=0 clicks Min, and the getter expects that
             // to release Max.
             Control<TSpeedButton>(&settings(f), v ? "SpdBtnM2Snap2Max" : "SpdBtnM2Snap2Min")->click();
         },
         [=](F& f) { return int(Control<TSpeedButton>(&settings(f), "SpdBtnM2Snap2Max")->Down()); }, 1, 0},
        {"Marker1SnapWidth", [=](F& f, int v) { Slide(Control<TTrackBar>(&settings(f), "TrackBarM1SnapWd"), v); },
         [=](F& f) { return Control<TTrackBar>(&settings(f), "TrackBarM1SnapWd")->Position(); }, 5, 1},
        {"Marker2Type", [=](F& f, int v) { f.State.MarkerTypes[1] = std::uint8_t(v); },
         [=](F& f) { return int(f.State.MarkerTypes[1]); }, 6, 0},
        {"UseMultiRecord",
         [=](F& f, int v) {
             // The box is set without a click, so the record field is written beside it for the
             // save to see.
             settings(f).CheckBoxUseMult->SetChecked(v);
             f.State.MultiRecord = v;
         },
         [=](F& f) { return int(settings(f).CheckBoxUseMult->Checked()); }, 1, 0},
        {"PacketNumber",
         [=](F& f, int v) {
             // The packet number is written to the track bar, the record and StoredPacketNumber.
             // Only the stored copy is read back, so the load must restore that one.
             settings(f).TrackBarPacketNumber->SetPosition(v);
             f.State.PacketNumber = v;
             settings(f).StoredPacketNumber = v;
         },
         [=](F& f) { return settings(f).StoredPacketNumber; }, 3, 1},
        // 50 Ohm inputs are DC coupled: the coupling's saved value needs the 1 MOhm inputs.
        {"ActiveChannel", [](F& f, int v) { f.State.DefaultImpedance = v; },
         [](F& f) { return f.State.DefaultImpedance; }, 0, 1},
        {"ShowReady", [](F& f, int v) { f.State.ShowReady = v; }, [](F& f) { return int(f.State.ShowReady); }, 1, 0},
        {"ShowTime", [](F& f, int v) { f.State.ReadyLampTime = v; }, [](F& f) { return f.State.ReadyLampTime; }, 750,
         200},
        {"Work2", [=](F& f, int v) { f.State.WorkFlags[1] = std::uint8_t(v); },
         [=](F& f) { return int(f.State.WorkFlags[1]); }, 1, 0},
        {"Cursor", [](F& f, int v) { ClickTo(Control<QToolButton>(&f, "ToolButtonCursorOnOff"), v); },
         [](F& f) { return int(Control<QToolButton>(&f, "ToolButtonCursorOnOff")->isChecked()); }, 0, 1},
        {"ManualInput", [=](F& f, int v) { Control<TCheckBox>(&settings(f), "CheckBox8")->SetChecked(v); },
         [=](F& f) { return int(Control<TCheckBox>(&settings(f), "CheckBox8")->Checked()); }, 1, 0},
        {"ColorScheme7",
         [=](F& f, int v) {
             // Scheme 7 is copied, entry 39 is changed, and the copy is pushed through
             // SetSchemeColors. The getter reads State.ColorSchemes, so this passes only if
             // SetSchemeColors writes the record.
             ColorScheme c = f.State.ColorSchemes[7];
             c[39] = COLORREF(v);
             settings(f).SetSchemeColors(c, 7);
         },
         [=](F& f) { return int(f.State.ColorSchemes[7][39]); }, 0x123456, 0},
        {"SetupWindowPos", [=](F& f, int v) { settings(f).move(v, v / 2); }, [=](F& f) { return settings(f).x(); }, 140,
         10},
        {"MainWindowRect",
         [](F& f, int v) {
             // The width carries the value. For v=90, the width is 690 and the getter returns 690
             // - 600 = 90.
             f.move(v, 40);
             f.resize(600 + v, 420);
         },
         [](F& f) { return f.width() - 600; }, 90, 20},
        {"BlockSizesList",
         [](F& f, int v) {
             // The list is filled with 1024, 2048 … v·1024. For v=4, the getter finds the last
             // entry 4096 equal to 4·1024 and returns 4. A list whose last entry does not match
             // its count gives -1.
             f.State.UserBlockSizes.Truncate(0);
             for (int i = 1; i <= v; ++i)
                 f.State.UserBlockSizes.Add(i * 1024);
         },
         [](F& f) {
             // An empty list also gives -1, so only the saved value 4 can pass.
             return f.State.UserBlockSizes.count > 0
                     && f.State.UserBlockSizes[f.State.UserBlockSizes.count - 1] == f.State.UserBlockSizes.count * 1024
                 ? f.State.UserBlockSizes.count
                 : -1;
         },
         4, 0},
        {"SamplingRatesList",
         [](F& f, int v) {
             // The rates are i·2500.5, which are exactly representable as float. For v=3, the last
             // entry is 7501.5, and the getter's exact == comparison holds only if the rates
             // round-trip through the file without loss.
             f.State.UserRates.Truncate(0);
             for (int i = 1; i <= v; ++i)
                 f.State.UserRates.Add(i * 2500.5f);
         },
         [](F& f) {
             return f.State.UserRates.count > 0
                     && f.State.UserRates[f.State.UserRates.count - 1] == f.State.UserRates.count * 2500.5f
                 ? f.State.UserRates.count
                 : -1;
         },
         3, 0},
    };
}

// Each test starts with drivers A and D registered with empty switch sets, a fresh main window,
// and boards discovered. Tests pick a board with LoadBoard; index 1 is the one the file names
// "SimBoardD".
class ConfigurationTest : public DriverFixture {
protected:
    void SetUp() override
    {
        // The base set-up must run first, so the drivers are added to its environment before
        // MakeWindow builds the form.
        DriverFixture::SetUp();
        AddDriver("SimBoardA", "A");
        AddDriver("SimBoardD", "D");
        SetSwitches("A", {});
        SetSwitches("D", {});
        MakeWindow();
        // Discovery runs after the window exists, so that the device list controls get filled.
        form->session().DiscoverBoards();
    }

    // The save must succeed. The path is returned even on failure, so the caller's read shows what
    // was or wasn't written.
    std::string Saved(const char* name = "saved.cfg")
    {
        const std::string path = dir.File(name);
        EXPECT_TRUE(form->session().SaveCustomCfg(path.c_str(), StartConfigArgument()));
        return path;
    }

    // A fresh folder per test, so saved files never leak between tests.
    TempDir dir;
};

TEST_F(ConfigurationTest, EveryKeyComesBackAfterEverythingChanged)
{
    // Board 1 is loaded before the values are set, because some keys only take effect with a board
    // present.
    LoadBoard(1);
    const std::vector<KeyCase> cases = KeyCases();
    for (const KeyCase& c : cases)
        c.set(*form, c.saved);
    const std::string path = Saved();

    // The test switches to device 0 so that the load has to switch the board back itself; the ADC
    // check below confirms a board came up.
    form->State.DeviceIndex = 0;
    form->session().DoDeviceChange(true);
    for (const KeyCase& c : cases)
        c.set(*form, c.changed);

    // 2 is the result for a file taken in full. The tests below give 1 for a file kept only in
    // part, and 0 for a refused one.
    EXPECT_EQ(form->session().LoadCustomCfg(false, path.c_str()), 2);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDevice")->ItemIndex(), 1);
    EXPECT_NE(form->State.ADC, nullptr);
    // Each key is checked on its own, and its name is printed, so a single lost key is named in
    // the output.
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.get(*form), c.saved) << c.key;
}

// Each key is searched for as CRLF, name, space, so it must start a line and not be the prefix of
// a longer name. Written keys must appear once and after the previous written key; unwritten ones
// must not appear at all.
TEST_F(ConfigurationTest, TheFileHoldsEveryWrittenKeyOnceInKeyOrder)
{
    const std::string text = ReadTextFile(Saved());
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    std::size_t last = 0;
    for (int i = 0; i < count; ++i) {
        const std::string line = "\r\n" + std::string(keys[i].name) + " ";
        const std::size_t at = text.find(line);
        // A key marked as not written is only read.
        if (!keys[i].written) {
            EXPECT_EQ(at, std::string::npos) << keys[i].name;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << keys[i].name;
        EXPECT_GT(at, last) << keys[i].name;
        // A second search from just past the first hit must fail, which catches a key written
        // twice.
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << keys[i].name;
        last = at;
    }
}

// Saving to an explicitly named file writes the user-file entry as an empty quoted string.
TEST_F(ConfigurationTest, AnExplicitNameWritesAnEmptyUserFileEntry)
{
    const std::string text = ReadTextFile(Saved());
    EXPECT_EQ(EntryValue(text, "UserConfigFile"), "\"\"");
}

TEST_F(ConfigurationTest, SyncSourceOfTheExternalInputIsWrittenAsMinusOne)
{
    // The entry just past the last sync input is the external input. The skip covers boards whose
    // group has no such entry, where the choice does not take.
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupSyncSrc"), form->State.SyncInputCount);
    if (form->State.SyncSourceIndex != form->State.SyncInputCount)
        GTEST_SKIP() << "the sync source group has no external input entry";
    EXPECT_EQ(EntryValue(ReadTextFile(Saved()), "SyncSource"), "-1");
}

// The save happens while acquisition runs, so Autorun is 1. Acquisition is stopped before the
// load, so the load alone must start it.
TEST_F(ConfigurationTest, AutorunStartsAcquisitionOnceLoaded)
{
    LoadBoard(0);
    form->session().ToggleRun();
    ASSERT_TRUE(form->State.Running);
    const std::string path = Saved();
    form->session().ToggleRun();
    ASSERT_FALSE(form->State.Running);
    EXPECT_EQ(EntryValue(ReadTextFile(path), "Autorun"), "1");

    EXPECT_EQ(form->session().LoadCustomCfg(true, path.c_str()), 2);
    // RunUntil spins the event loop, so a start that is queued rather than immediate still counts.
    EXPECT_TRUE(RunUntil([&] { return form->State.Running != 0; }));
    // Acquisition is stopped again so the test leaves nothing running.
    form->session().ToggleRun();
}

TEST_F(ConfigurationTest, AConfigurationSavedWhileStoppedDoesNotStart)
{
    LoadBoard(0);
    const std::string path = Saved();
    EXPECT_EQ(EntryValue(ReadTextFile(path), "Autorun"), "0");
    form->session().LoadCustomCfg(true, path.c_str());
    // One pass of the event loop gives a queued start the chance to happen before Running is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->State.Running);
}

TEST_F(ConfigurationTest, BadFilesChangeNothingAndSaySo)
{
    TempDir temp;
    const std::string large = temp.File("large.cfg");
    // A valid key followed by 200000 semicolons. The whole file is refused, so FadingRate 99 must
    // not be taken.
    WriteTextFile(large, "FadingRate 99\r\n" + std::string(200000, ';'));
    const std::string cases[] = {temp.File("missing.cfg"), Fixture("empty.cfg"), Fixture("binary.cfg"), large};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // The values and the status panel are reset for each path, so each case is judged only by
        // its own load and message.
        form->State.FadingRate = 12;
        form->State.SyncLevel = 3;
        form->StatusBar1->SetPanelText(1, "");
        EXPECT_EQ(form->session().LoadCustomCfg(true, path.c_str()), 0);
        EXPECT_EQ(form->State.FadingRate, 12);
        EXPECT_EQ(form->State.SyncLevel, 3);
        // The status bar must name the refused file.
        EXPECT_NE(form->StatusBar1->PanelText(1).indexOf(QString::fromStdString(path)), -1);
    }
}

TEST_F(ConfigurationTest, ATruncatedFileKeepsTheKeysBeforeTheCut)
{
    form->State.Prehistory = 4;
    // Result 1 means the file was kept in part. The values read before the cut are taken, and
    // Prehistory keeps its 4, so nothing past the cut applies.
    EXPECT_EQ(form->session().LoadCustomCfg(false, Fixture("truncated.cfg").c_str()), 1);
    EXPECT_EQ(form->State.FadingRate, 37);
    EXPECT_EQ(form->State.SyncLevel, -12);
    EXPECT_EQ(form->State.Prehistory, 4);
}

TEST_F(ConfigurationTest, ABoardThatIsNotInstalledKeepsTheBoardAndTheRest)
{
    LoadBoard(1);
    // The pointer is kept so the test can prove that the board object was not replaced or
    // reopened.
    IADCDevice* before = form->State.ADC;
    // The file names a board that is not installed. The board stays, FadingRate 44 from the same
    // file is still taken, and the status bar names the missing board.
    EXPECT_EQ(form->session().LoadCustomCfg(true, Fixture("missing-board.cfg").c_str()), 1);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDevice")->ItemIndex(), 1);
    EXPECT_EQ(form->State.ADC, before);
    EXPECT_EQ(form->State.FadingRate, 44);
    EXPECT_NE(form->StatusBar1->PanelText(1).indexOf("NoSuchBoard"), -1);
}

TEST_F(ConfigurationTest, TheUserFileIsAskedBeforeTheBaseFile)
{
    TempDir temp;
    // Both fixtures are copied into one folder before base.cfg is loaded. The checked values are
    // the ones the user file is expected to win with.
    WriteTextFile(temp.File("base.cfg"), ReadTextFile(Fixture("base-with-user.cfg")));
    WriteTextFile(temp.File("override.cfg"), ReadTextFile(Fixture("override.cfg")));
    form->session().LoadCustomCfg(false, temp.File("base.cfg").c_str());
    EXPECT_EQ(form->State.FadingRate, 20);
    EXPECT_EQ(form->State.SyncLevel, 5);
}

TEST_F(ConfigurationTest, TheFileIsTheSameUnderAnyLocale)
{
    // The float values are chosen so that a comma decimal separator would change the text.
    form->State.SamplingRate = 12345.678f;
    form->State.InputRange = 2.5f;
    // CheckBox8 is the control behind the ManualInput key. It is checked before the range is
    // saved, as in the channels test below.
    Control<TCheckBox>(form->Settings, "CheckBox8")->SetChecked(true);
    form->State.UserRates.Add(1500.25f);
    const std::string plain = ReadTextFile(Saved("plain.cfg"));
    std::string localised;
    {
        // The comma locale lasts only for this block. Both the second save and the load run under
        // it, and the destructor restores the locale before the comparisons.
        ScopedCommaLocale comma;
        SKIP_WITHOUT_COMMA_LOCALE(comma);
        localised = ReadTextFile(Saved("localised.cfg"));
        // The range is reset first, so reading back 2.5 proves the load parsed it under the comma
        // locale.
        form->State.InputRange = 1.0f;
        form->session().LoadCustomCfg(false, dir.File("localised.cfg").c_str());
    }
    EXPECT_EQ(localised, plain);
    EXPECT_FLOAT_EQ(form->State.InputRange, 2.5f);
}

TEST_F(ConfigurationTest, TheSaveAndRestoreButtonsAskForAFileAndReport)
{
    const std::string path = dir.File("chosen.cfg");
    form->State.FadingRate = 33;
    // The queued answer stands in for the file dialog that the button opens. Each click below
    // queues its own answer first.
    dialogs.QueueFileAnswer(path);
    Control<TBitBtn>(form->Settings, "BitBtnSaveCfg")->click();
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text, "Configuration has been saved successfully");

    form->State.FadingRate = 0;
    dialogs.QueueFileAnswer(path);
    Control<TBitBtn>(form->Settings, "BitBtnLoadCfg")->click();
    EXPECT_EQ(form->State.FadingRate, 33);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text, "Configuration has been restored successfully");

    // The chosen file does not exist, so the load reports failure.
    dialogs.QueueFileAnswer(dir.File("absent.cfg"));
    Control<TBitBtn>(form->Settings, "BitBtnLoadCfg")->click();
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text, "Failed to restore configuration");

    // Cancelling the dialog must neither save nor show a message, so only the count of message
    // boxes is compared.
    const std::size_t before = dialogs.Count(QuestionKind::MessageBox);
    dialogs.QueueFileCancel();
    Control<TBitBtn>(form->Settings, "BitBtnSaveCfg")->click();
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), before);
}

// The IRQ list's closing entry, "no interrupt", is saved as 0 as the key's comment says, and
// restoring the file chooses it again and sets the board up without an interrupt.
TEST_F(ConfigurationTest, NoInterruptIsSavedAsZeroAndRestoredToTheSameEntry)
{
    LoadBoard(1);
    TComboBox* irqs = Control<TComboBox>(form->Settings, "ComboBoxIRQ");
    // The closing IRQ entry must be "0", the no-interrupt choice.
    ASSERT_EQ(irqs->Item(irqs->ItemCount() - 1), "0");
    // The OnChange handler is fired by hand after setting the index, so the handler runs as it
    // would for a user's pick.
    const auto choose = [&](int index) {
        irqs->SetItemIndex(index);
        FireEvent(irqs->OnChange, irqs);
    };
    choose(0);
    const std::string withInterrupt = dir.File("with.cfg");
    dialogs.QueueFileAnswer(withInterrupt);
    Control<TBitBtn>(form->Settings, "BitBtnSaveCfg")->click();
    choose(irqs->ItemCount() - 1);
    const std::string without = dir.File("without.cfg");
    dialogs.QueueFileAnswer(without);
    Control<TBitBtn>(form->Settings, "BitBtnSaveCfg")->click();
    // The no-interrupt choice is written as 0, not as its list position.
    EXPECT_EQ(EntryValue(ReadTextFile(without), "IRQ"), "0");

    // The interrupt file is loaded first, so the next load really has to move the choice to the
    // last entry.
    dialogs.QueueFileAnswer(withInterrupt);
    Control<TBitBtn>(form->Settings, "BitBtnLoadCfg")->click();
    ASSERT_EQ(irqs->ItemIndex(), 0);
    dialogs.QueueFileAnswer(without);
    Control<TBitBtn>(form->Settings, "BitBtnLoadCfg")->click();
    EXPECT_EQ(irqs->ItemIndex(), irqs->ItemCount() - 1);
    const std::vector<std::string> setups = Calls("D", "Setup");
    ASSERT_FALSE(setups.empty());
    // Driver D's last Setup call must carry irq=0x0, so the board was set up without an interrupt.
    EXPECT_NE(setups.back().find(" irq=0x0 "), std::string::npos) << setups.back();
}

TEST_F(ConfigurationTest, RestoringAFileWithoutAnyKeyChangesNothingAndNamesIt)
{
    LoadBoard(1);
    form->State.FadingRate = 12;
    form->State.InputOffset[0] = 5;
    // A save taken before the load is the reference. A byte-equal save after it shows that the
    // refused file changed nothing.
    const std::string before = ReadTextFile(Saved("before.cfg"));
    dialogs.QueueFileAnswer(Fixture("binary.cfg"));
    Control<TBitBtn>(form->Settings, "BitBtnLoadCfg")->click();
    // The box gives the general failure, then a line naming the file and saying it holds no
    // configuration key.
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text,
              "Failed to restore configuration\nConfiguration not used, nothing was changed: " + Fixture("binary.cfg")
                  + " holds no configuration key");
    EXPECT_EQ(ReadTextFile(Saved("after.cfg")), before);
}

TEST_F(ConfigurationTest, AFileThatCannotBeCreatedReportsFailure)
{
    // The folders do not exist, so the file cannot be created, and the message ends with the
    // system error text.
    const std::string path = dir.File("no/such/dir/x.cfg");
    dialogs.QueueFileAnswer(path);
    Control<TBitBtn>(form->Settings, "BitBtnSaveCfg")->click();
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text,
              "Failed to save configuration\nConfiguration not saved: " + path + ": No such file or directory");
}

// ---- saving never loses a file ----

// What a save did to the file that was there, and what it told.
class ConfigurationSafeSaveTest : public ConfigurationTest {
protected:
    // Panel 1 of the status bar is where save results are shown.
    std::string StatusText() const { return form->StatusBar1->PanelText(1).toStdString(); }
    // A small valid configuration, used as the file already on disk in each test.
    static std::string Configuration() { return "Language = 0 ;\r\nFadingRate = 17 ;\r\n"; }
};

TEST_F(ConfigurationSafeSaveTest, AReadOnlyFileStaysAndTheStatusSaysWhy)
{
    const std::string path = dir.File("locked.cfg");
    WriteTextFile(path, Configuration());
    // A read-only mode, so opening the file for writing fails with Permission denied.
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(form->session().SaveCustomCfg(path.c_str(), StartConfigArgument()));
    EXPECT_EQ(ReadTextFile(path), Configuration());
    EXPECT_EQ(StatusText(), "Configuration not saved: " + path + ": Permission denied");
}

TEST_F(ConfigurationSafeSaveTest, AFullDiskKeepsTheOldFileWhole)
{
    const std::string path = dir.File("full.cfg");
    WriteTextFile(path, Configuration());
    // The current limits are saved so they can be put back right after the save.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // With the file-size limit exceeded, the kernel sends SIGXFSZ, whose default action ends the
    // process. Ignoring it makes the write fail with EFBIG ("File too large") instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // 4096 bytes is the cap on any file this process writes.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = form->session().SaveCustomCfg(path.c_str(), StartConfigArgument());
    // The limit and the handler are restored before any expectation, so a failing check cannot
    // leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadTextFile(path), Configuration());
    EXPECT_EQ(StatusText(), "Configuration not saved: " + path + ": File too large");
    // Only full.cfg may remain, so a failed save must not leave a temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename(), "full.cfg");
}

// A file that is not a configuration is left alone; the configuration goes beside it.
TEST_F(ConfigurationSafeSaveTest, AFileThatIsNoConfigurationIsKeptAndTheSaveGoesBesideIt)
{
    const std::string wav = dir.File("take 1.wav");
    // Bytes that are no configuration text, written under a .wav name.
    const std::string wavBytes = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20) + std::string(64, '\0');
    WriteTextFile(wav, wavBytes);
    const std::string large = dir.File("large.cfg");
    // A configuration padded with 140000 semicolons. Its keys are valid, but the file is too large
    // to be treated as a configuration.
    const std::string largeText = Configuration() + std::string(140000, ';') + "\r\n";
    WriteTextFile(large, largeText);
    const struct {
        std::string path, content, savedAs;
    } cases[] = {{wav, wavBytes, wav + ".saved.cfg"}, {large, largeText, dir.File("large.saved.cfg")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        form->State.FadingRate = 61;
        EXPECT_TRUE(form->session().SaveCustomCfg(c.path.c_str(), StartConfigArgument()));
        // The original must be byte for byte unchanged, and the new value goes to the side file.
        EXPECT_EQ(ReadTextFile(c.path), c.content);
        EXPECT_EQ(EntryValue(ReadTextFile(c.savedAs), "FadingRate"), "61");
        EXPECT_EQ(StatusText(),
                  c.path
                      + " is not a configuration file and was left as it is; the configuration "
                        "was saved as "
                      + c.savedAs);
        form->State.FadingRate = 62;
        // The second save to the same original path goes to the same side name. The side file is a
        // configuration now, so it is replaced.
        EXPECT_TRUE(form->session().SaveCustomCfg(c.path.c_str(), StartConfigArgument())) << "the new name is a configuration now";
        EXPECT_EQ(EntryValue(ReadTextFile(c.savedAs), "FadingRate"), "62");
    }
}

TEST_F(ConfigurationSafeSaveTest, APathOfAnyLengthIsReadAndWrittenWhole)
{
    std::string directory = dir.Path();
    // The folder name grows until it is at least 290 characters. With the file name added, the
    // path exceeds 300, beyond MAX_PATH.
    while (directory.size() < 290)
        directory += "a-folder-of-a-long-path/";
    std::filesystem::create_directories(directory);
    const std::string path = directory + "start configuration.cfg";
    ASSERT_GT(path.size(), 300u);
    WriteTextFile(path, Configuration());
    form->State.FadingRate = 0;
    // Loading must read the whole long path. 17 comes from Configuration().
    EXPECT_GE(form->session().LoadCustomCfg(false, path.c_str()), 1);
    EXPECT_EQ(form->State.FadingRate, 17);
    form->State.FadingRate = 23;
    EXPECT_TRUE(form->session().SaveCustomCfg(path.c_str(), StartConfigArgument()));
    EXPECT_EQ(EntryValue(ReadTextFile(path), "FadingRate"), "23");
    // No file may appear at the path cut to MAX_PATH - 1 characters, so the save did not write to
    // a shortened name.
    EXPECT_FALSE(std::filesystem::exists(path.substr(0, MAX_PATH - 1)));
}

// Closing saves to the start configuration; what went wrong is shown before the window goes.
TEST_F(ConfigurationSafeSaveTest, ClosingTellsWhenTheStartConfigurationCouldNotBeSaved)
{
    // The start configuration path is global and read by StartConfigArgument. It is made read-only
    // here so the close-time save fails.
    StartConfigPath = dir.File("locked.cfg");
    WriteTextFile(StartConfigPath, Configuration());
    chmod(StartConfigPath.c_str(), 0444);
    // On close, the failure is shown in a message box rather than the status bar, and the old file
    // stays whole.
    form->session().SaveConfigurationOnClose(StartConfigArgument());
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text,
              "Configuration not saved: " + StartConfigPath + ": Permission denied");
    EXPECT_EQ(ReadTextFile(StartConfigPath), Configuration());

    const std::size_t shown = dialogs.Count(QuestionKind::MessageBox);
    StartConfigPath = dir.File("fine.cfg");
    form->session().SaveConfigurationOnClose(StartConfigArgument());
    // A successful save on close adds no message box.
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), shown) << "a plain save says nothing";
    // The global is cleared so later tests do not save to this folder.
    StartConfigPath.clear();
}

struct ExistingFileCase {
    const char* name;
    std::string content;
    // The result IsForeignToConfiguration must give for this content.
    bool foreign;
};

class ConfigurationTargetTest : public testing::TestWithParam<ExistingFileCase> { };

TEST_P(ConfigurationTargetTest, OnlyAConfigurationOrNothingMayBeReplaced)
{
    TempDir temp;
    const std::string path = temp.File("target");
    // The file is written under a name without an extension, so only its content decides.
    WriteTextFile(path, GetParam().content);
    EXPECT_EQ(IsForeignToConfiguration(path), GetParam().foreign);
}

// By these cases, a file is foreign when it has text with no line starting with a known key, holds
// a NUL byte, or reaches 131086 bytes. An empty file, a comments-only file, a lowercase key with
// spaces before it, and a key followed by prose are not foreign.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationTargetTest,
    testing::Values(ExistingFileCase{"Empty", "", false},
                    ExistingFileCase{"Saved", ";\r\n;\r\nLanguage = 1                  ;comment\r\n", false},
                    ExistingFileCase{"HandWritten", "  blocksize=1024\n", false},
                    ExistingFileCase{"OnlyComments", "; my settings, to be filled\n\n", false},
                    ExistingFileCase{"TextWithoutKeys", "Measurement notes\nLanguage of the report: English\n", true},
                    ExistingFileCase{"KeyWordInProse", "Device = the one on the left\n", false},
                    ExistingFileCase{"Binary", std::string("Language = 1\0\x01\x02", 16), true},
                    ExistingFileCase{"TooLarge", "Language = 1\r\n" + std::string(131072, ' '), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigurationTarget, AMissingFileIsWrittenAndAFolderIsPassedBy)
{
    TempDir temp;
    // A missing file is written where it was asked, under its own name.
    const ConfigSaveTarget missing = ChooseConfigSaveTarget(temp.File("absent.cfg"));
    EXPECT_EQ(missing.path, temp.File("absent.cfg"));
    EXPECT_FALSE(missing.renamed);
    std::filesystem::create_directory(temp.File("folder.cfg"));
    // folder.cfg is a directory and cannot be written. folder.saved.cfg is taken by a foreign
    // file, so the next free name, folder.saved-2.cfg, is chosen.
    WriteTextFile(temp.File("folder.saved.cfg"), "not a configuration");
    const ConfigSaveTarget folder = ChooseConfigSaveTarget(temp.File("folder.cfg"));
    EXPECT_EQ(folder.path, temp.File("folder.saved-2.cfg"));
    EXPECT_TRUE(folder.renamed);
}

}  // namespace

namespace {

// A file of a few entries and what loading it must leave behind.
struct LoadRule {
    const char* name;
    // The raw file text, with CRLF line ends.
    const char* entries;
    std::function<int(TMainWindowForm&)> get;
    // What get must return after the load.
    int expected;
};

class ConfigurationRuleTest : public ConfigurationTest, public testing::WithParamInterface<LoadRule> { };

TEST_P(ConfigurationRuleTest, LoadsTheEntryAsTheRuleSays)
{
    const std::string path = dir.File("rule.cfg");
    WriteTextFile(path, GetParam().entries);
    // These values are set before each load. They act as the minimum width, as stale stored packet
    // values and as the cursor-off state that the rules are checked against.
    form->State.MinFormWidth = 300;
    // Stored as 9, yet the missing-PacketNumber rule expects 1. The load replaces the stored
    // number with the number in force even when its key is absent.
    form->Settings->StoredPacketNumber = 9;
    form->Settings->StoredPacketSizeIndex = 9;
    ClickTo(Control<QToolButton>(form.get(), "ToolButtonCursorOnOff"), false);
    // At least 1, since these files are taken in part or in full.
    EXPECT_GE(form->session().LoadCustomCfg(false, path.c_str()), 1);
    EXPECT_EQ(GetParam().get(*form), GetParam().expected);
}

// Worked cases: FFTMin -125 is cut to its tens toward zero, giving -120. ZoomPercent 30 comes back
// as 100 - 30 = 70, 33 first drops its remainder by five to 30, and 80 gives 20. Width 10 rises to
// the minimum of 300, and x -5000 becomes 0. FadingRate 1000 clamps to 100, while "fast" falls to
// 0 and the SyncLevel beside it still loads.
const LoadRule kLoadRules[] = {
    {"FFTMinKeepsTheTensOfItsSign", "FFTMin = -125\r\n",
     [](TMainWindowForm& f) { return Control<TUpDown>(f.Settings, "UpDownDB")->Position(); }, -120},
    {"ZoomPercentIsTheOtherShare", "ZoomPercent = 30\r\n",
     [](TMainWindowForm& f) { return Control<TUpDown>(f.Settings, "UpDownZoomPct")->Position(); }, 70},
    {"ZoomPercentDropsItsRemainderByFive", "ZoomPercent = 33\r\n",
     [](TMainWindowForm& f) { return Control<TUpDown>(f.Settings, "UpDownZoomPct")->Position(); }, 70},
    {"NarrowMainWindowGetsTheMinimumWidth", "MainWindowRect = 10 10 10 300\r\n",
     [](TMainWindowForm& f) { return f.width(); }, 300},
    {"MainWindowFarLeftComesOntoTheScreen", "MainWindowRect = -5000 10 400 300\r\n",
     [](TMainWindowForm& f) { return f.x(); }, 0},
    {"PacketSizeIndexMinusOneIsZero", "PacketSizeIndex = -1\r\n",
     [](TMainWindowForm& f) { return f.Settings->StoredPacketSizeIndex; }, 0},
    {"MissingPacketNumberKeepsTheNumberInForce", "FadingRate = 1\r\n",
     [](TMainWindowForm& f) { return f.Settings->StoredPacketNumber; }, 1},
    {"MissingCursorLeavesTheCursorAsItWas", "FadingRate = 1\r\n",
     [](TMainWindowForm& f) { return int(Control<QToolButton>(&f, "ToolButtonCursorOnOff")->isChecked()); }, 0},
    {"MissingManualInputDisablesTheRangeList", "FadingRate = 1\r\n",
     [](TMainWindowForm& f) { return int(Control<TComboBox>(f.Settings, "ComboBoxSencivity")->isEnabled()); }, 0},
    {"OutOfRangeValuesTakeTheNearerBound", "FadingRate = 1000\r\n",
     [](TMainWindowForm& f) { return f.State.FadingRate; }, 100},
    {"AValueOfTheWrongFormTakesTheKeysDefault", "FadingRate = fast\r\nSyncLevel = 9\r\n",
     [](TMainWindowForm& f) { return f.State.FadingRate; }, 0},
    {"ZoomPercentOfTheSmallestZoomComesBack", "ZoomPercent = 80\r\n",
     [](TMainWindowForm& f) { return Control<TUpDown>(f.Settings, "UpDownZoomPct")->Position(); }, 20},
    {"SynchronizationOffRaisesBothButtons", "Synchronization = 0\r\n",
     [](TMainWindowForm& f) {
         return int(Control<TSpeedButton>(&f, "SpdBtnSyncFront")->Down())
             + int(Control<TSpeedButton>(&f, "SpdBtnSyncDecl")->Down());
     },
     0},
    {"HarmonicsAreReadOnly", "HarmonicsNumber = 7\r\n", [](TMainWindowForm& f) { return f.State.HarmonicsNumber; }, 7},
    {"FFTMinReachesTheSpectrumFloor", "FFTMin = -60\r\n", [](TMainWindowForm& f) { return f.State.DbFloor; }, -60},
    {"YScaleReachesTheScaleOfTheView", "YScale = 2\r\n", [](TMainWindowForm& f) { return f.State.YScale; }, 2},
};

INSTANTIATE_TEST_SUITE_P(Rules, ConfigurationRuleTest, testing::ValuesIn(kLoadRules),
                         [](const testing::TestParamInfo<LoadRule>& info) { return std::string(info.param.name); });

// With ManualInput on, channel 1 alone, a range of 3.25, the second block size and the current
// rate slider position are saved with board 1. Each is then changed, and the load must bring every
// one back along with the board.
TEST_F(ConfigurationTest, ChannelsRangeRateAndSizeComeBackWithTheirBoard)
{
    LoadBoard(1);
    Control<TCheckBox>(form->Settings, "CheckBox8")->SetChecked(true);
    ASSERT_GT(Control<TComboBox>(form.get(), "ComboBoxCh")->ItemCount(), 1);
    const float range = 3.25f;
    form->State.InputRange = range;
    form->State.AppliedFirstChannel = 1;
    form->State.ChannelCount = 1;
    form->State.FromChannel = 1;
    form->State.ToChannel = 1;
    // The size list may be missing or have a single entry, in which case 4096 is used.
    const int blockSize = form->State.SizeList && form->State.SizeCount > 1 ? form->State.SizeList[1] : 4096;
    form->State.BlockSize = blockSize;
    const int ratePosition = RateSlider(form.get())->Position();
    const std::string path = Saved();
    // The board is written by its quoted name.
    EXPECT_EQ(EntryValue(ReadTextFile(path), "Device"), "\"SimBoardD\"");

    // The slider goes to its minimum, so the load must move it back to the saved position.
    Slide(RateSlider(form.get()), RateSlider(form.get())->Min());
    form->State.BlockSize = 256;
    form->State.InputRange = 1.0f;
    form->State.FromChannel = form->State.ToChannel = 0;
    EXPECT_EQ(form->session().LoadCustomCfg(true, path.c_str()), 2);
    EXPECT_FLOAT_EQ(form->State.InputRange, range);
    EXPECT_EQ(form->State.FromChannel, 1);
    // The range list shows the restored value as text, as well as the record holding it.
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxSencivity")->Text(), "3.25");
    EXPECT_EQ(form->State.BlockSize, blockSize);
    EXPECT_EQ(RateSlider(form.get())->Position(), ratePosition);
}

TEST_F(ConfigurationTest, ALongBoardNameIsMatchedWhole)
{
    // The two names share their first 45 characters, and the first one is longer. Picking index 1
    // proves that the whole name is compared, not a prefix.
    const std::string longName(45, 'B');
    // snprintf is bounded by the name buffer's size, so a longer name would be cut, not overrun.
    std::snprintf(form->State.DeviceNames[0], sizeof form->State.DeviceNames[0], "%s", (longName + "x").c_str());
    std::snprintf(form->State.DeviceNames[1], sizeof form->State.DeviceNames[1], "%s", longName.c_str());
    const std::string path = dir.File("long.cfg");
    WriteTextFile(path, "Device = \"" + longName + "\"\r\n");
    form->session().LoadCustomCfg(false, path.c_str());
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDevice")->ItemIndex(), 1);
}

}  // namespace

namespace {

// A damaged entry beside a good one, and what the next save writes for its key.
struct DamagedValue {
    const char* name;
    const char* entry;
    const char* key;
    // Null means the next save must write the same text as the save before the load.
    const char* savedBack;  // null: the value from before the load
};

class DamagedValueTest : public ConfigurationTest, public testing::WithParamInterface<DamagedValue> {
protected:
    void SetUp() override
    {
        ConfigurationTest::SetUp();
        // Logging is on for each test, so a refused value leaves a line to search for. TearDown
        // turns it off before the base teardown.
        LogEnabled = true;
    }
    void TearDown() override
    {
        LogEnabled = false;
        ConfigurationTest::TearDown();
    }

    // Base-class members are built first, so dir already exists when its path becomes the working
    // directory for this test's life.
    ScopedWorkingDirectory inFolder{dir.Path()};
};

TEST_P(DamagedValueTest, IsNotTakenNorWrittenBackAndTheTraceLogSaysSo)
{
    const DamagedValue& c = GetParam();
    LoadBoard(1);
    // The key's value before the damaged load is the reference for cases whose savedBack is null.
    const std::string before = EntryValue(ReadTextFile(Saved("before.cfg")), c.key);
    const std::string path = dir.File("damaged.cfg");
    // The good SyncLevel entry follows the damaged one, so the test also proves that loading goes
    // on past a bad value.
    WriteTextFile(path, std::string(c.entry) + "\r\nSyncLevel = 9\r\n");
    EXPECT_GE(form->session().LoadCustomCfg(false, path.c_str()), 1);
    EXPECT_EQ(form->State.SyncLevel, 9) << "the good entry is taken";
    EXPECT_EQ(EntryValue(ReadTextFile(Saved("after.cfg")), c.key), c.savedBack ? c.savedBack : before);
    // The trace log must hold a line containing " of " followed by the key.
    EXPECT_NE(ReadTextFile(LogFilePath()).find(std::string(" of ") + c.key), std::string::npos);
}

// Worked cases: a negative or wordy ShowTime saves back as 200, Averaging 0 as 1, ActiveChannel 7
// and Language 7 as 0, and a huge ResultingSampRate as 1000.000. For BlockSizesList "1024 -5
// 2048", only the negative entry is dropped, giving "1024 2048".
const DamagedValue kDamagedValues[] = {
    {"InfiniteRate", "SamplingRate = inf", "SamplingRate", nullptr},
    {"HugeNegativeRate", "SamplingRate = -2147483648", "SamplingRate", nullptr},
    {"RateBeyondEveryBoard", "SamplingRate = 2e18", "SamplingRate", nullptr},
    {"NegativeLampTime", "ShowTime = -159383553", "ShowTime", "200"},
    {"LampTimeOfAWord", "ShowTime = soon", "ShowTime", "200"},
    {"EmptyMainWindow", "MainWindowRect = 0 0 0 0", "MainWindowRect", nullptr},
    {"NoAveraging", "Averaging = 0", "Averaging", "1"},
    {"ImpedanceOfAnUnknownInput", "ActiveChannel = 7", "ActiveChannel", "0"},
    {"LanguageBeyondItsRange", "Language = 7", "Language", "0"},
    {"TimerRateBeyondEveryBoard", "ResultingSampRate = 1e30", "ResultingSampRate", "1000.000"},
    {"NegativeRecentSize", "BlockSizesList = 1024 -5 2048", "BlockSizesList", "1024 2048"},
};

INSTANTIATE_TEST_SUITE_P(Values, DamagedValueTest, testing::ValuesIn(kDamagedValues),
                         [](const testing::TestParamInfo<DamagedValue>& info) { return std::string(info.param.name); });

}  // namespace
