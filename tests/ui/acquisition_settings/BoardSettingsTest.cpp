// The acquisition and trigger settings against the simulated boards, loaded and set up as
// the program does: what each board's journal receives at the next Go for a control changed
// while running and while stopped, the sync sources each board offers, a configuration
// loaded through the handlers, and the software trigger following the level slider.
#include "engine/Capabilities.h"
#include "tests/support/controls.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ControlItems.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/ToolBarChoices.h"
#include "tests/ui/drivers/DriverFixture.h"
#include "ui/PopupSliders.h"

#include <QTest>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

namespace {

using Form = TMainWindowForm;

// The record of an "Init mode=1 ..." line of the given record type, or none.
bool AppliedRecord(const std::string& line, int type)
{
    // Word 0 of the journaled record is its type, so this accepts only applied records of that
    // type. rfind(…, 0) matches only at the start of the line, and the trailing space stops "Init
    // mode=1" from matching a longer mode number.
    return line.rfind("Init mode=1 ", 0) == 0 && JournalRecordWord(line, 0) == type;
}

// The journal holds raw 32-bit words. The word at the byte offset is copied into a float with
// memcpy, which reinterprets its bits without breaking aliasing rules. Callers compare the result
// exactly, e.g. against 2.5f in the level slider case.
float RecordFloat(const std::string& line, std::size_t offset)
{
    const std::int32_t word = JournalRecordWord(line, offset);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// The user picks an item of a combo box.
void Choose(TComboBox* combo, int index)
{
    // The index is set first and OnChange is then fired by hand, so the handler reads the new
    // index as it would after a user's pick.
    combo->SetItemIndex(index);
    FireEvent(combo->OnChange, combo);
}

void TypeAndEnter(TEdit* edit, const char* text)
{
    // The handlers act on Return. SettingsHandlers' OtherKeysInTheEditsApplyNothing shows that
    // typing alone applies nothing, so the key click is what makes the text count.
    edit->SetText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Each test registers the simulated boards and then opens a window on one preset. The journals
// read here are per board, looked up by the preset letter.
class BoardSettings : public DriverFixture {
protected:
    void TearDown() override
    {
        // A test that leaves acquisition running is stopped before the base teardown. The check on
        // form covers a test that never reached OpenWindowOn.
        if (form && form->State.Running)
            form->session().ToggleRun();
        DriverFixture::TearDown();
    }

    // Every preset registered, blocks ready at once, no noise.
    void RegisterBoards()
    {
        // Each preset becomes a driver named "SimBoard" plus its letter, the name LoadPreset later
        // looks up in the device list. Noise at zero keeps sampled values exact, which the slider
        // test relies on for its ±512 codes.
        for (const char* preset : {"A", "B", "C", "D", "E"}) {
            AddDriver(std::string("SimBoard") + preset, preset);
            SetSwitches(preset, {Dword("NoiseMicrovolts", 0)});
        }
    }

    // A fresh main window with the handlers the program installs at start, on the board.
    void OpenWindowOn(const std::string& preset)
    {
        // The old window is destroyed before the new one is made. Handlers are installed before
        // boards are discovered and a preset is loaded, so the device change below already runs
        // through them, as at program start.
        form.reset();
        MakeWindow();
        form->InstallAcquisitionSettingsHandlers();
        form->session().DiscoverBoards();
        LoadPreset(preset);
    }

    void LoadPreset(const std::string& preset)
    {
        TComboBox* devices = Control<TComboBox>(form->Settings, "ComboBoxDevice");
        // The device list holds the driver names RegisterBoards gave. A preset that is not found
        // gives index -1 and fails here.
        const int index = devices->findText(QString::fromStdString("SimBoard" + preset));
        ASSERT_GE(index, 0) << preset;
        // The chosen index goes into the record and the device change is run for it. The board
        // must report ready afterwards.
        form->State.DeviceIndex = index;
        form->session().DoDeviceChange(true);
        ASSERT_TRUE(form->State.DeviceReady) << preset;
    }

    // True once a line after `from` satisfies `received` and a block is read after it.
    bool ReceivedBeforeARead(const std::string& preset, std::size_t from,
                             const std::function<bool(const std::string&)>& received)
    {
        // RunUntil repeats the lambda, re-reading the journal from `from` each time. The first
        // line matching `received` arms the search, and only a later line starting with "GetData"
        // ends it. So lines [Init…, GetData] succeed, while [GetData, Init…] wait for another
        // read.
        return RunUntil([&] {
            const std::vector<std::string> lines = Journal(preset);
            bool seen = false;
            for (std::size_t i = from; i < lines.size(); ++i) {
                if (!seen && received(lines[i]))
                    seen = true;
                else if (seen && lines[i].rfind("GetData", 0) == 0)
                    return true;
            }
            return false;
        });
    }

    bool BlockRead(const std::string& preset, std::size_t from)
    {
        // Any applied "Init mode=1" record followed by a read. It is used to wait until
        // acquisition has produced its first block.
        return ReceivedBeforeARead(preset, from,
                                   [](const std::string& line) { return line.rfind("Init mode=1", 0) == 0; });
    }

    // The last line of the journal after `from` that satisfies `wanted`.
    std::string LastLine(const std::string& preset, std::size_t from,
                         const std::function<bool(const std::string&)>& wanted)
    {
        // Scans from `from` and keeps the latest match. An empty string means nothing matched,
        // which callers check before using it.
        const std::vector<std::string> lines = Journal(preset);
        std::string found;
        for (std::size_t i = from; i < lines.size(); ++i)
            if (wanted(lines[i]))
                found = lines[i];
        return found;
    }

    PopupSliderWindows sliders;
};

// ===== A table of controls and what the board receives =====

struct ControlCase {
    // Becomes the start of the test name, with "WhileRunning" or "WhileStopped" appended.
    const char* name;
    const char* preset;
    // When false, the WhileRunning instance of the case is skipped.
    bool whileRunning;  // the control can be used while acquiring
    // May be null. It runs after the window is open and before acquisition starts, e.g. to turn
    // the trigger on.
    std::function<void(Form&)> prepare;
    // The user's action under test, done after the journal mark is taken.
    std::function<void(Form&)> change;
    // Tells whether a journal line carries the expected value. That line must appear before a
    // following block read.
    std::function<bool(const std::string&)> received;
};

void TriggerOn(Form& f)
{
    // Clicking SpdBtnSyncFront turns the trigger on; ConfigurationWithTheTriggerOffSwitchesItOff
    // asserts State.SyncOn after it. Cases whose records carry trigger settings, or that need the
    // trigger as multi-record does, use it as their preparation.
    Control<TSpeedButton>(&f, "SpdBtnSyncFront")->click();
}

std::vector<ControlCase> ControlCases()
{
    // A shorthand for the settings window, captured by copy into the case lambdas.
    const auto settings = [](Form& f) -> TSettingsWindowForm& { return *f.Settings; };
    return {
        {"LevelSliderOfA", "A", true, TriggerOn,
         [](Form& f) {
             // The slider is opened from the level button and moved to 64. Record 25 is expected
             // to carry the level as the float 2.5f.
             Control<TBitBtn>(f.Settings, "ButtonSetLevel")->click();
             HorSliderForm->TrackBar1->SetPosition(64);
         },
         [](const std::string& line) {
             return AppliedRecord(line, 25) && RecordFloat(line, offsetof(AdcParamRecord25, syncLevel)) == 2.5f;
         }},
        {"DelayEditOfA", "A", true, TriggerOn,
         [=](Form& f) { TypeAndEnter(Control<TEdit>(&settings(f), "EditDelay"), "100"); },
         [](const std::string& line) {
             // The typed 100 arrives in record 25's delay word as 1600.
             return AppliedRecord(line, 25) && JournalRecordWord(line, offsetof(AdcParamRecord25, syncDelay)) == 1600;
         }},
        {"ExternalSourceOfA", "A", true, TriggerOn,
         [=](Form& f) { Control<TRadioGroup>(&settings(f), "RadioGroupSyncSrc")->SetItemIndex(2); },
         [](const std::string& line) {
             // The third source item (index 2) must arrive as the external source. The word is
             // cast because JournalRecordWord yields a signed 32-bit value.
             return AppliedRecord(line, 25)
                 && static_cast<std::uint32_t>(JournalRecordWord(line, offsetof(AdcParamRecord25, syncSource)))
                 == ADC_SYNCSOURCE_EXTERNAL;
         }},
        {"AcSyncInputOfA", "A", true, TriggerOn,
         [=](Form& f) { Control<TRadioGroup>(&settings(f), "RGISSync")->SetItemIndex(1); },
         [](const std::string& line) {
             // Item 1 of RGISSync must set the AC sync bit in record 25's flags.
             return AppliedRecord(line, 25)
                 && (JournalRecordWord(line, offsetof(AdcParamRecord25, syncFlags)) & ADC_SYNCFLAG_AC_SYNC);
         }},
        {"ExternalSyncGainOfA", "A", true, TriggerOn,
         [=](Form& f) { Choose(Control<TComboBox>(&settings(f), "ComboBoxExtSyncGain"), 1); },
         [](const std::string& line) {
             // Gain item 1 is expected as 10 in the record, matching the "1", "10" list that board
             // A offers in ExternalSyncGainsFollowTheSyncInput.
             return AppliedRecord(line, 25) && JournalRecordWord(line, offsetof(AdcParamRecord25, extSyncGain)) == 10;
         }},
        {"LevelEditOfB", "B", true, TriggerOn,
         [=](Form& f) { TypeAndEnter(Control<TEdit>(&settings(f), "EditSyncLevel"), "-40"); },
         [](const std::string& line) {
             // Board B's record 21 takes the typed level unchanged: -40 in, -40 out.
             return AppliedRecord(line, 21) && JournalRecordWord(line, offsetof(AdcParamRecord21, syncLevel)) == -40;
         }},
        // The language step of the start-up lists the board's filters.
        {"FilterOfB", "B", true, [=](Form& f) { settings(f).SetLanguage(0); },
         [=](Form& f) { Choose(Control<TComboBox>(&settings(f), "ComboBoxExCb1"), 1); },
         [](const std::string& line) {
             // Item 1 of the filter list is "High Pass" in the order
             // TheFilterListOffersTheFiltersOfTheBoardSetUp shows, and it must set FILTER1.
             return AppliedRecord(line, 21)
                 && (JournalRecordWord(line, offsetof(AdcParamRecord21, flags)) & ADC_RECFLAG21_FILTER1);
         }},
        // The Russian item the user takes for the high-pass filter sends its flag.
        {"RussianHighPassFilterOfB", "B", true, [=](Form& f) { f.ApplyLanguage(1); },
         [=](Form& f) {
             // After the language switch the item is found by its text rather than by its index.
             Choose(Control<TComboBox>(&settings(f), "ComboBoxExCb1"),
                    Control<TComboBox>(&settings(f), "ComboBoxExCb1")->findText("ФВЧ"));
         },
         [](const std::string& line) {
             return AppliedRecord(line, 21)
                 && (JournalRecordWord(line, offsetof(AdcParamRecord21, flags)) & ADC_RECFLAG21_FILTER1);
         }},
        {"ExternalClockOfB", "B", true, nullptr,
         [=](Form& f) { Control<QAction>(&settings(f), "PMUseinternalExternalclock")->trigger(); },
         [](const std::string& line) {
             // The external clock is not sent in a record: the journal shows a Param call with
             // that code and in=1. There is no preparation, as no trigger is needed.
             return line.rfind("Param code=" + std::to_string(ADCP_EXTERNAL_CLOCK) + " in=1", 0) == 0;
         }},
        {"MultiRecordOfB", "B", true, TriggerOn,
         [=](Form& f) {
             // Multi-record needs the trigger on, hence TriggerOn. Packet size item 2 arrives as
             // 1024, and the typed 4 arrives as packetCount.
             settings(f).CheckBoxUseMult->SetChecked(true);
             Choose(settings(f).ComboBoxPacketSizeList, 2);
             TypeAndEnter(settings(f).EditPacketNumber, "4");
         },
         [](const std::string& line) {
             return AppliedRecord(line, 21) && JournalRecordWord(line, offsetof(AdcParamRecord21, packetSize)) == 1024
                 && JournalRecordWord(line, offsetof(AdcParamRecord21, packetCount)) == 4;
         }},
        {"LevelEditOfC", "C", true, TriggerOn,
         [=](Form& f) { TypeAndEnter(Control<TEdit>(&settings(f), "EditSyncLevel"), "20"); },
         [](const std::string& line) {
             // Board C uses record 5, and the typed 20 arrives there as 148.
             return AppliedRecord(line, 5) && JournalRecordWord(line, offsetof(AdcParamRecord5, syncLevel)) == 148;
         }},
        {"BurstOfD", "D", true, nullptr, [=](Form& f) { ClickTo(Control<TCheckBox>(&settings(f), "CheckBoxPack"), true); },
         [](const std::string& line) {
             // Ticking CheckBoxPack on board D sets burstOn to 1 and leaves burstMarker at 0 in
             // record 1.
             return AppliedRecord(line, 1) && JournalRecordWord(line, offsetof(AdcParamRecord1, burstOn)) == 1
                 && JournalRecordWord(line, offsetof(AdcParamRecord1, burstMarker)) == 0;
         }},
        {"BurstRateOfD", "D", true, [=](Form& f) { ClickTo(Control<TCheckBox>(&settings(f), "CheckBoxPack"), true); },
         [=](Form& f) {
             // Burst is turned on in preparation so the rate button can open the vertical slider.
             // Setting 300000 on the slider must arrive as the float 300000.0f.
             Control<TSpeedButton>(&settings(f), "SpeedButtonBirstFreq")->click();
             FormVerSlider->SetValue(300000);
         },
         [](const std::string& line) {
             return AppliedRecord(line, 1) && RecordFloat(line, offsetof(AdcParamRecord1, burstRate)) == 300000.0f;
         }},
        {"TimerDividerOfD", "D", true, [=](Form& f) { ClickTo(Control<TCheckBox>(f.Settings, "CheckBoxUse"), true); },
         [=](Form& f) {
             // The divider is typed without Enter and taken by the apply button. Record 2 must
             // then carry 1000 as divider0.
             Type(Control<TEdit>(f.Settings, "EditDev0"), "1000");
             Control<TBitBtn>(f.Settings, "ButtonApplyDevider")->click();
         },
         [](const std::string& line) {
             return AppliedRecord(line, 2) && JournalRecordWord(line, offsetof(AdcParamRecord2, divider0)) == 1000;
         }},
        {"ExternalStartOfD", "D", true, nullptr, [=](Form& f) { ClickTo(Control<TCheckBox>(&settings(f), "CBExtStart"), true); },
         [](const std::string& line) {
             // External start is a bit in record 1's mode word, not a field of its own.
             return AppliedRecord(line, 1)
                 && (JournalRecordWord(line, offsetof(AdcParamRecord1, mode)) & ADC_MODE_EXTERNAL_START);
         }},
        {"DifferentialOfE", "E", false, nullptr, [=](Form& f) { ClickTo(Control<TCheckBox>(&settings(f), "CBDifferential"), true); },
         [](const std::string& line) {
             // Board E's differential setting arrives as a Param call. whileRunning is false, so
             // only the stopped instance runs.
             return line.rfind("Param code=" + std::to_string(ADCP_DIFFERENTIAL) + " in=1", 0) == 0;
         }},
    };
}

class ControlReachesTheBoard : public BoardSettings,
                               public testing::WithParamInterface<std::tuple<ControlCase, bool>> { };

TEST_P(ControlReachesTheBoard, BeforeTheNextBlock)
{
    // `running` selects the variant: either the control is changed mid-acquisition, or it is
    // changed first and acquisition then started.
    const auto& [c, running] = GetParam();
    if (running && !c.whileRunning)
        GTEST_SKIP() << "the control is disabled while acquiring";
    RegisterBoards();
    OpenWindowOn(c.preset);
    if (c.prepare)
        c.prepare(*form);
    if (running) {
        // The journal size is taken before starting, so the first block's Init and GetData fall
        // after it. The change is made only once a block has been read.
        const std::size_t start = Journal(c.preset).size();
        form->session().ToggleRun();
        ASSERT_TRUE(BlockRead(c.preset, start));
    }
    // Only lines after this mark count, so records written at start or by prepare cannot satisfy
    // the check.
    const std::size_t mark = Journal(c.preset).size();
    c.change(*form);
    // When stopped, the change is followed by a start. Either way the value must reach the board
    // before the next block is read.
    if (!running)
        form->session().ToggleRun();
    EXPECT_TRUE(ReceivedBeforeARead(c.preset, mark, c.received));
}

// Combine pairs each of the 16 cases with false and true. That gives 32 instances, of which only
// DifferentialOfEWhileRunning is skipped.
INSTANTIATE_TEST_SUITE_P(Controls, ControlReachesTheBoard,
                         testing::Combine(testing::ValuesIn(ControlCases()), testing::Bool()),
                         [](const testing::TestParamInfo<ControlReachesTheBoard::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "WhileRunning" : "WhileStopped");
                         });

TEST_F(BoardSettings, TheFilterListOffersTheFiltersOfTheBoardSetUp)
{
    RegisterBoards();
    OpenWindowOn("B");
    // Board B as loaded lists both filters after "OFF", in this order.
    EXPECT_EQ(Items(Control<TComboBox>(form->Settings, "ComboBoxExCb1")),
              (QStringList{"OFF", "High Pass", "Low Pass"}));
}

// A board with the low-pass filter alone lists it right after "OFF": the item still sends the
// low-pass flag, not the flag of the filter listed first where a board has both.
TEST_F(BoardSettings, TheOnlyFilterOfABoardSendsItsOwnFlag)
{
    RegisterBoards();
    OpenWindowOn("B");
    // The loaded board's extended word with the high-pass bit cleared. The window has to be opened
    // once first so State.ExtCaps can be read.
    const std::uint32_t lowPassOnly = ExtendedWord(form->State.ExtCaps) & ~ADCEXT_HIGH_PASS;
    // The switch list is given whole, noise included, and the window is reopened so the board
    // reports the new word.
    SetSwitches("B", {Dword("NoiseMicrovolts", 0), Dword("ExtendedWord", lowPassOnly)});
    OpenWindowOn("B");
    TSettingsWindowForm& s = *form->Settings;
    // SetLanguage(0) fills the filter list, as in the FilterOfB case.
    s.SetLanguage(0);
    ASSERT_EQ(Items(Control<TComboBox>(&s, "ComboBoxExCb1")), (QStringList{"OFF", "Low Pass"}));
    const std::size_t mark = Journal("B").size();
    // Item 1 is now "Low Pass", so the record must have FILTER2 set and FILTER1 clear.
    Choose(Control<TComboBox>(&s, "ComboBoxExCb1"), 1);
    form->session().ToggleRun();
    const auto flags = [](const std::string& line) {
        return JournalRecordWord(line, offsetof(AdcParamRecord21, flags));
    };
    EXPECT_TRUE(ReceivedBeforeARead("B", mark, [&](const std::string& line) {
        return AppliedRecord(line, 21) && (flags(line) & ADC_RECFLAG21_FILTER2)
            && !(flags(line) & ADC_RECFLAG21_FILTER1);
    }));
}

// ===== Sync sources per board =====

TEST_F(BoardSettings, EachBoardOffersItsOwnSyncSources)
{
    RegisterBoards();
    // Each board follows one on whose last source the user left the list: a choice the new
    // list has no room for falls back to the first item.
    const struct {
        const char* preset;
        bool syncPage;
        QStringList items;
        int chosen;
    } boards[] = {
        {"A", true, {"Chan 0", "Chan 1", "Ext", "Master"}, 0},
        {"B", true, {"Chan 0", "Chan 1", "Ext"}, 0},
        {"C", true, {"Chan 0", "Ext"}, 0},
        {"D", true, {"Chan 0", "Chan 1", "Ext"}, 1},
        {"E", false, {}, 0},
    };
    OpenWindowOn("A");
    // The same radio group is read after every LoadPreset, and its items are compared afresh each
    // time.
    TRadioGroup* sources = Control<TRadioGroup>(form->Settings, "RadioGroupSyncSrc");
    // Trace: A is shown first and left on its last source, Master (index 3). B's three items have
    // no index 3, so it shows 0, and is left on 2. C's two items lack index 2, so it shows 0
    // again, and is left on 1. D keeps index 1. E's list is not checked.
    for (const auto& board : boards) {
        LoadPreset(board.preset);
        // Board E's sync page is expected hidden; the others' shown.
        const bool shown = form->Settings->IsPageVisible(form->Settings->TabSheetSync);
        EXPECT_EQ(shown, board.syncPage) << board.preset;
        if (board.syncPage) {
            EXPECT_EQ(Items(sources), board.items) << board.preset;
            EXPECT_EQ(sources->ItemIndex(), board.chosen) << board.preset;
        }
        sources->SetItemIndex(sources->ItemCount() - 1);  // the last source: the next board has fewer
    }
}

TEST_F(BoardSettings, ExternalSyncGainsFollowTheSyncInput)
{
    RegisterBoards();
    OpenWindowOn("A");
    TSettingsWindowForm* s = form->Settings;
    // The list is read afresh on each call, so it reflects the combo after each change.
    const auto items = [s] {
        QStringList list;
        for (int i = 0; i < Control<TComboBox>(s, "ComboBoxExtSyncGain")->ItemCount(); ++i)
            list << Control<TComboBox>(s, "ComboBoxExtSyncGain")->Item(i);
        return list;
    };
    // Board A offers 1 and 10 for input 0. Picking SyncroInputBox item 1 swaps in 1 and 2, and
    // loading board B brings back 1 and 10.
    EXPECT_EQ(items(), (QStringList{"1", "10"}));
    Choose(Control<TComboBox>(s, "SyncroInputBox"), 1);
    EXPECT_EQ(items(), (QStringList{"1", "2"}));
    LoadPreset("B");
    EXPECT_EQ(items(), (QStringList{"1", "10"}));
}

// ===== A configuration loaded through the handlers =====

TEST_F(BoardSettings, ConfigurationLoadsBurstAndTriggerAsTheUserSetsThem)
{
    RegisterBoards();
    // Returns the last applied record 1 and record 4 lines since `from`; either may be empty.
    const auto appliedRecords = [this](std::size_t from) {
        std::pair<std::string, std::string> records;
        records.first = LastLine("D", from, [](const std::string& line) { return AppliedRecord(line, 1); });
        records.second = LastLine("D", from, [](const std::string& line) { return AppliedRecord(line, 4); });
        return records;
    };
    // Starts acquisition, waits for one block so the records are journaled, then stops before the
    // next step.
    const auto run = [this](std::size_t from) {
        form->session().ToggleRun();
        EXPECT_TRUE(BlockRead("D", from));
        form->session().ToggleRun();
    };

    OpenWindowOn("D");
    std::size_t mark = Journal("D").size();
    // By hand: burst on, SpdBtnSyncDecl clicked, level 40 entered.
    ClickTo(Control<TCheckBox>(form->Settings, "CheckBoxPack"), true);
    Control<TSpeedButton>(form.get(), "SpdBtnSyncDecl")->click();
    TypeAndEnter(Control<TEdit>(form->Settings, "EditSyncLevel"), "40");
    run(mark);
    const auto byHand = appliedRecords(mark);

    TempDir directory;
    const std::string path = directory.File("burst-falling.cfg");
    {
        // Binary mode keeps the "\r\n" endings as written. The enclosing block closes the stream,
        // so the file is complete before it is loaded.
        std::ofstream file(path, std::ios::binary);
        // The channel as the board starts (a configuration without it asks for channel 1).
        file << "BirstMode                1\r\n"
                "Synchronization          2\r\n"
                "SyncLevel                40\r\n"
                "Channel                  0 0 -1\r\n";
    }
    // A fresh window, so nothing set by hand carries over into the loaded run.
    OpenWindowOn("D");
    mark = Journal("D").size();
    // LoadCustomCfg must report 1. Afterwards the burst rate button must be enabled and only the
    // SpdBtnSyncDecl trigger button down, as after the settings made by hand.
    ASSERT_EQ(form->session().LoadCustomCfg(false, path.c_str()), 1);
    EXPECT_TRUE(Control<TSpeedButton>(form->Settings, "SpeedButtonBirstFreq")->isEnabled());
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpdBtnSyncDecl")->Down());
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnSyncFront")->Down());
    run(mark);
    const auto loaded = appliedRecords(mark);

    // Both lines must exist before the substr and word reads below use them.
    ASSERT_FALSE(byHand.first.empty());
    ASSERT_FALSE(byHand.second.empty());
    EXPECT_EQ(JournalRecordWord(byHand.first, offsetof(AdcParamRecord1, burstOn)), 1);
    EXPECT_EQ(JournalRecordWord(byHand.second, offsetof(AdcParamRecord4, flags)) & ADC_REC4_FALLING, ADC_REC4_FALLING);
    EXPECT_EQ(JournalRecordWord(byHand.second, offsetof(AdcParamRecord4, syncLevel0)), 40);
    // Record 1 whole; record 4 without the addresses of its two arrays.
    EXPECT_EQ(loaded.first.substr(0, loaded.first.find(" -> ")), byHand.first.substr(0, byHand.first.find(" -> ")));
    // The record 4 fields are compared one by one, and each failure is printed with its offset.
    for (std::size_t offset : {offsetof(AdcParamRecord4, type), offsetof(AdcParamRecord4, size),
                               offsetof(AdcParamRecord4, channelCount), offsetof(AdcParamRecord4, flags),
                               offsetof(AdcParamRecord4, syncLevel0), offsetof(AdcParamRecord4, syncLevel1)})
        EXPECT_EQ(JournalRecordWord(loaded.second, offset), JournalRecordWord(byHand.second, offset)) << offset;
}

TEST_F(BoardSettings, ConfigurationWithTheTriggerOffSwitchesItOff)
{
    RegisterBoards();
    TempDir directory;
    const std::string path = directory.File("sync-off.cfg");
    {
        std::ofstream file(path, std::ios::binary);
        file << "Synchronization          0\r\n";
    }
    OpenWindowOn("A");
    // The trigger is on before loading, so the loaded 0 must turn it off and release both trigger
    // buttons.
    Control<TSpeedButton>(form.get(), "SpdBtnSyncFront")->click();
    ASSERT_TRUE(form->State.SyncOn);
    ASSERT_EQ(form->session().LoadCustomCfg(false, path.c_str()), 1);
    EXPECT_FALSE(form->State.SyncOn);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnSyncFront")->Down());
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpdBtnSyncDecl")->Down());
}

// ===== The software trigger follows the level slider =====

TEST_F(BoardSettings, LevelSliderMovesTheSoftwareTriggerPointOfTheNextBlock)
{
    // Board E finds no trigger itself; at 20 kHz its channel 2 is a triangle of 128 samples
    // rising by 512 codes a sample through 0, so level 0 triggers on the sample 0 and level 100
    // on the sample after it, 512.
    RegisterBoards();
    OpenWindowOn("E");
    // The rate group is swapped and 20 kHz entered. SoftSync must then be 1 for the software
    // trigger.
    Swap(RateGroupBox(form.get()));
    TypeAndEnter(RateBox(form.get()), "20 kHz");
    ASSERT_EQ(form->State.SoftSync, 1);
    ChooseChannels(form.get(), 2, 2);
    // The sync channel is set in the record directly, before the trigger is turned on.
    form->State.SyncChannel = 2;
    Control<TSpeedButton>(form.get(), "SpdBtnSyncFront")->click();

    const auto triggerSample = [this](int offset) -> std::optional<int> {
        // SyncOffset[2] indexes channel 2's trigger point in the block's samples. Offsets landing
        // below 1 or past the end give nullopt, so a comparison with a number fails instead of
        // reading outside the block.
        const int at = form->State.SyncOffset[2];
        if (at + offset < 1 || at + offset >= form->State.Samples.GetSize())
            return std::nullopt;
        return form->State.Samples.GetShorts()[at + offset];
    };
    form->session().ToggleRun();
    // At least two frames are awaited, with DataValid set, before the trigger point is read.
    ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount >= 2 && form->State.DataValid; }));
    // Channel 2 must be the block's first channel. At level 0 the trigger sample is 0 and the one
    // before it is -512, one step of the triangle.
    EXPECT_EQ(form->State.AppliedFirstChannel, 2);
    EXPECT_EQ(triggerSample(0), 0);
    EXPECT_EQ(triggerSample(-1), -512);

    Control<TBitBtn>(form->Settings, "ButtonSetLevel")->click();
    HorSliderForm->TrackBar1->SetPosition(100);
    ASSERT_EQ(form->State.SyncLevel, 100);
    // The frame count is noted so the wait below accepts only a frame acquired after the level
    // moved. At level 100 the trigger moves one sample on, to 512, with 0 before it.
    const int frames = form->State.FrameCount;
    ASSERT_TRUE(RunUntil([&] { return form->State.FrameCount > frames && form->State.DataValid; }));
    EXPECT_EQ(triggerSample(0), 512);
    EXPECT_EQ(triggerSample(-1), 0);
}

}  // namespace
