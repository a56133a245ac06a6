// Every key the program saves comes back: a configuration holding a value other than the
// window's own is loaded at start on a board that offers what the key sets, shows in its record
// field and its control where the key has them, is saved again, and the saved value is the
// loaded one. Keys that cannot come back say why beside their case.
#include "tests/support/controls.h"
#include "tests/ui/configuration/ConfiguredWindow.h"

#include "tests/components/boards/board_harness.h"

#include "quorvi/AdcParamRecord.h"
#include "ui/settings/SchemeComboBox.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char* name;    // the test's name: the key, or the key and what its value stands for
    const char* preset;  // a simulated board that offers what the key sets
    std::string key;
    std::string value;      // as the program writes it
    std::string context{};  // entries the program writes together with the key, loaded with it
    std::string saved{};    // what is saved, for a key that cannot come back or that the context sets too
};

// A key's record field and its control, as numbers.
struct Shown {
    int record;
    int control;
};
using ShownIn = std::function<Shown(TMainWindowForm&)>;

// The record field and the control of the keys shown as they stand, by case name.
const std::map<std::string, ShownIn>& ShownKeys()
{
    using F = TMainWindowForm;
    static const std::map<std::string, ShownIn> shown = {
        {"CycleMode",
         [](F& f) {
             return Shown{f.State.SingleStep, Control<TSpeedButton>(&f, "SpdBtnSingle")->Down()};
         }},
        {"FSW",
         [](F& f) {
             return Shown{f.State.FrequencySwitch, f.Settings->RadioGroupFSW->ItemIndex()};
         }},
        {"Chan0State",
         [](F& f) {
             return Shown{f.State.InputCoupling[0], Control<TRadioGroup>(f.Settings, "RGISCh0")->ItemIndex()};
         }},
        {"Chan1State",
         [](F& f) {
             return Shown{f.State.InputCoupling[1], Control<TRadioGroup>(f.Settings, "RGISCh1")->ItemIndex()};
         }},
        {"ChanSyncState",
         [](F& f) {
             return Shown{f.State.AcSync, f.Settings->RGISSync->ItemIndex()};
         }},
        {"ExternalStart",
         [](F& f) {
             return Shown{f.State.ExternalStart, Control<TCheckBox>(f.Settings, "CBExtStart")->Checked()};
         }},
        {"BirstMode",
         [](F& f) {
             return Shown{f.State.PackMode, Control<TCheckBox>(f.Settings, "CheckBoxPack")->Checked()};
         }},
        {"FontSize",
         [](F& f) {
             return Shown{f.State.FontSize, Control<TUpDown>(f.Settings, "UpDownFont")->Position()};
         }},
        {"XCells",
         [](F& f) {
             return Shown{f.State.XCells, Control<TUpDown>(f.Settings, "UpDownXCells")->Position()};
         }},
        {"YCells",
         [](F& f) {
             return Shown{f.State.YCells, Control<TUpDown>(f.Settings, "UpDownYCells")->Position()};
         }},
        {"FFTMin",
         [](F& f) {
             return Shown{f.State.DbFloor, Control<TUpDown>(f.Settings, "UpDownDB")->Position()};
         }},
        {"ZoomPercent",
         [](F& f) {
             return Shown{f.State.ZoomPercent, 100 - Control<TUpDown>(f.Settings, "UpDownZoomPct")->Position()};
         }},
        {"XScale",
         [](F& f) {
             return Shown{f.State.XScale, Control<TRadioGroup>(f.Settings, "RadioGroupScale")->ItemIndex()};
         }},
        {"YScale",
         [](F& f) {
             return Shown{f.State.YScale, Control<TRadioGroup>(f.Settings, "RadioGroupYScale")->ItemIndex()};
         }},
        {"WindowFunction",
         [](F& f) {
             return Shown{f.State.WindowFunction, Control<TComboBox>(f.Settings, "ComboBoxWindow")->ItemIndex()};
         }},
        {"Averaging",
         [](F& f) {
             return Shown{f.State.Averaging, Control<TUpDown>(f.Settings, "UpDownAV")->Position()};
         }},
        {"ColorSchemeNo",
         [](F& f) {
             return Shown{f.State.SelectedColorScheme, Control<TComboBox>(f.Settings, "CBClrScheme")->ItemIndex()};
         }},
        {"SyncLevel",
         [](F& f) {
             return Shown{f.State.SyncLevel, f.Settings->EditSyncLevel->Text().toInt()};
         }},
        {"SyncSourceChannel",
         [](F& f) {
             return Shown{f.State.SyncSourceIndex, f.Settings->RadioGroupSyncSrc->ItemIndex()};
         }},
        {"PrehistoryOfOneStep",
         [](F& f) {
             return Shown{f.State.Prehistory, f.Settings->EditPrehist->Text().toInt()};
         }},
        {"PrehistoryOfTwoSteps",
         [](F& f) {
             return Shown{f.State.Prehistory, f.Settings->EditPrehist->Text().toInt()};
         }},
        {"Offset0",
         [](F& f) {
             return Shown{f.State.InputOffset[0], Control<TEdit>(f.Settings, "EditOfs0")->Text().toInt()};
         }},
        {"Offset1",
         [](F& f) {
             return Shown{f.State.InputOffset[1], Control<TEdit>(f.Settings, "EditOfs1")->Text().toInt()};
         }},
        {"AnalisysMode",
         [](F& f) {
             return Shown{f.State.SpectrumChosen, Control<TSpeedButton>(&f, "SpeedButtonFFT")->Down()};
         }},
        {"PixelMode",
         [](F& f) {
             return Shown{f.State.PixelMode, Control<TSpeedButton>(&f, "SpeedButton1")->Down()};
         }},
        {"NormalHiQuolity",
         [](F& f) {
             return Shown{f.State.HiQuality, Control<TSpeedButton>(&f, "SpdBtnHiQuol")->Down()};
         }},
        {"CalcParam",
         [](F& f) {
             return Shown{f.State.CalcParams, Control<TCheckBox>(f.Settings, "CheckBoxIVCalc")->Checked()};
         }},
        {"ShowParamsAt",
         [](F& f) {
             return Shown{f.State.ShowParamsAt, Control<TRadioGroup>(f.Settings, "RadioGroupShowAt")->ItemIndex()};
         }},
        {"LinkMarkers",
         [](F& f) {
             return Shown{f.State.LinkMarkers, Control<TSpeedButton>(f.Settings, "SpdBtnLinkMarkers")->Down()};
         }},
        {"Timer0Mode",
         [](F& f) {
             return Shown{f.State.CounterMode[0], Control<TComboBox>(f.Settings, "CBMode0")->ItemIndex()};
         }},
        {"Timer0Delay",
         [](F& f) {
             return Shown{f.State.TimerDelay[0], Control<TEdit>(f.Settings, "EditDev0")->Text().toInt()};
         }},
        {"UseTimerSettings",
         [](F& f) {
             return Shown{f.State.UseTimerRecord, Control<TCheckBox>(f.Settings, "CheckBoxUse")->Checked()};
         }},
        {"SnapMarker1ToMax",
         [](F& f) {
             return Shown{f.State.SnapToMax[0], Control<TSpeedButton>(f.Settings, "SpdBtnM1Snap2Max")->Down()};
         }},
        {"SnapMarker2ToMax",
         [](F& f) {
             return Shown{f.State.SnapToMax[1], Control<TSpeedButton>(f.Settings, "SpdBtnM2Snap2Max")->Down()};
         }},
        {"Marker1SnapWidth",
         [](F& f) {
             return Shown{f.State.SnapWidth[0], Control<TTrackBar>(f.Settings, "TrackBarM1SnapWd")->Position()};
         }},
        {"Marker2SnapWidth",
         [](F& f) {
             return Shown{f.State.SnapWidth[1], Control<TTrackBar>(f.Settings, "TrackBarM2SnapWd")->Position()};
         }},
        {"UseMultiRecord",
         [](F& f) {
             return Shown{f.State.MultiRecord, f.Settings->CheckBoxUseMult->Checked()};
         }},
        {"ActiveChannel",
         [](F& f) {
             return Shown{f.State.InputImpedance[0], Control<TRadioGroup>(f.Settings, "RadioGroupInResistance")->ItemIndex()};
         }},
        {"ShowReady",
         [](F& f) {
             return Shown{f.State.ShowReady, Control<TCheckBox>(f.Settings, "ShowLampCheck")->Checked()};
         }},
        {"ShowTime",
         [](F& f) {
             return Shown{f.State.ReadyLampTime, Control<TEdit>(f.Settings, "LampTimeEdit")->Text().toInt()};
         }},
        {"Cursor",
         [](F& f) {
             return Shown{f.State.CursorShown, Control<QToolButton>(&f, "ToolButtonCursorOnOff")->isChecked()};
         }},
        {"ManualInput",
         [](F& f) {
             return Shown{f.State.ManualInputRange, Control<TCheckBox>(f.Settings, "CheckBox8")->Checked()};
         }},
    };
    return shown;
}

// The last record the board was sent to check or apply.
std::string LastRecord(const std::string& journal)
{
    std::istringstream lines(journal);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Init mode=", 0) == 0)
            last = line;
    return last;
}

// What the case's board was last sent for a key, from its journal line, in the key's terms: board
// A's record 25, board B's record 21, board C's record 5 and board D's record 1.
using SentIn = std::function<int(const std::string& record)>;

const std::map<std::string, SentIn>& SentKeys()
{
    const auto word = [](const std::string& line, std::size_t offset) { return JournalRecordWord(line, offset); };
    const auto gain = [](const std::string& line) { return JournalValues(line, "gains").at(0); };
    const auto prehistory = [word](const std::string& line) {
        return word(line, offsetof(AdcParamRecord25, prehistory));
    };
    static const std::map<std::string, SentIn> sent = {
        {"SamplingRate",
         [word](const std::string& line) {
             const std::int32_t bits = word(line, offsetof(AdcParamRecord25, rate));
             float rate = 0;
             std::memcpy(&rate, &bits, sizeof rate);
             return static_cast<int>(rate);
         }},
        {"BlockSize", [word](const std::string& line) { return word(line, offsetof(AdcParamRecord25, samples)); }},
        {"BlockSizeOverAllChannels",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord5, samples)); }},
        {"Gain", gain},
        {"GainsOfAllChannels", gain},
        {"FirstChannelOfAPlainBoard",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord1, firstChannel)); }},
        {"ChannelsNumberOfAPlainBoard",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord1, channelCount)); }},
        {"Synchronization",
         [word](const std::string& line) {
             if (!(word(line, offsetof(AdcParamRecord25, mode)) & ADC_MODE_SYNC))
                 return 0;
             return (word(line, offsetof(AdcParamRecord25, syncFlags)) & ADC_SYNCFLAG_RISING) ? 1 : 2;
         }},
        {"SyncSourceChannel",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord25, syncSource)); }},
        {"PrehistoryOfOneStep", prehistory},
        {"PrehistoryOfTwoSteps", prehistory},
        {"ChanSyncState",
         [word](const std::string& line) {
             return (word(line, offsetof(AdcParamRecord25, syncFlags)) & ADC_SYNCFLAG_AC_SYNC) ? 1 : 0;
         }},
        {"ExternalStartOfARunningBoard",
         [word](const std::string& line) {
             return (word(line, offsetof(AdcParamRecord21, mode)) & ADC_MODE_EXTERNAL_START) ? 1 : 0;
         }},
        {"BirstMode", [word](const std::string& line) { return word(line, offsetof(AdcParamRecord1, burstOn)); }},
        {"SyncLevelOfBoardB",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord21, syncLevel)); }},
        {"SyncDelayOfBoardB",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord21, syncDelay)); }},
        {"Offset0OfBoardB",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord21, offset0)); }},
        {"Offset1OfBoardB",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord21, offset1)); }},
        {"PacketNumberOfBoardB",
         [word](const std::string& line) { return word(line, offsetof(AdcParamRecord21, packetCount)); }},
    };
    return sent;
}

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.key << " = " << c.value << " on board " << c.preset;
}

std::string Repeated(const std::string& first, const std::string& rest, int count)
{
    std::string values = first;
    for (int i = 1; i < count; ++i)
        values += " " + rest;
    return values;
}

// Forty colours, another set for each scheme.
std::string Scheme(int scheme)
{
    std::string values;
    for (unsigned i = 0; i < 40; ++i) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "0x%08X", (0x00102030u + 0x00030507u * (40u * scheme + i)) & 0x00FFFFFFu);
        values += (i ? " " : "") + std::string(colour);
    }
    return values;
}

std::vector<KeyCase> KeyCases()
{
    std::vector<KeyCase> cases = {
        {"Language", "A", "Language", "1"},
        {"BlockSize", "A", "BlockSize", "8192"},
        {"SamplingRate", "A", "SamplingRate", "250000.000"},
        // Saved as the gain shown, which loading takes from the stored gains: the window's own
        // configuration with them saves the same.
        {"Gain", "A", "Gain", "5", Entry("Gains", Repeated("5", "1", 32)), "5"},
        {"FirstChannel", "A", "FirstChannel", "2", Entry("ChannelsNumber", "3") + Entry("Channel", "2 4 3")},
        {"ChannelsNumber", "A", "ChannelsNumber", "3", Entry("FirstChannel", "2") + Entry("Channel", "2 4 3")},
        {"Autorun", "A", "Autorun", "1"},
        {"CycleMode", "A", "CycleMode", "1"},
        {"Device", "C", "Device", "\"SimBoardC\""},
        // Board C counts its block over all channels: two channels of 1024 samples each.
        {"BlockSizeOverAllChannels", "C", "BlockSize", "2048",
         Entry("FirstChannel", "0") + Entry("ChannelsNumber", "2") + Entry("Channel", "0 1 -1")},
        // Board D is sent the channel range itself.
        {"FirstChannelOfAPlainBoard", "D", "FirstChannel", "2",
         Entry("ChannelsNumber", "3") + Entry("Channel", "2 4 3")},
        {"ChannelsNumberOfAPlainBoard", "D", "ChannelsNumber", "3",
         Entry("FirstChannel", "2") + Entry("Channel", "2 4 3")},
        // Boards D and E have the lists of base addresses, interrupts and DMA channels.
        {"BaseAddress", "D", "BaseAddress", "0x320"},
        {"IRQ", "D", "IRQ", "5"},
        {"DRQ", "E", "DRQ", "3"},
        // Without manual input the board's own range is used.
        {"Range", "A", "Range", "2.500", Entry("ManualInput", "1")},
        {"FSW", "A", "FSW", "1"},
        {"Chan0State", "A", "Chan0State", "1"},
        {"Chan1State", "A", "Chan1State", "1"},
        // With the trigger on, the board is sent the sync input's coupling.
        {"ChanSyncState", "A", "ChanSyncState", "1", Entry("Synchronization", "1")},
        // Only board D has burst mode; a board without it keeps burst mode off.
        {"BirstMode", "D", "BirstMode", "1"},
        {"BirstModeOfABoardWithoutIt", "A", "BirstMode", "1", {}, "0"},
        {"ExternalStart", "A", "ExternalStart", "1"},
        // Board B's record carries the external start when the board is set going.
        {"ExternalStartOfARunningBoard", "B", "ExternalStart", "1", Entry("Autorun", "1")},
        // Board C cannot be started from outside.
        {"ExternalStartOfABoardWithoutIt", "C", "ExternalStart", "1", {}, "0"},
        {"FontSize", "A", "FontSize", "9"},
        {"XCells", "A", "XCells", "8"},
        {"YCells", "A", "YCells", "6"},
        {"FFTMin", "A", "FFTMin", "-60"},
        {"ZoomPercent", "A", "ZoomPercent", "30"},
        {"XScale", "A", "XScale", "1"},
        {"YScale", "A", "YScale", "2"},
        {"WindowFunction", "A", "WindowFunction", "2"},
        {"Averaging", "A", "Averaging", "7"},
        // The rate mode, written and never read: the sampling rate decides it, and no preset
        // offers the doubled rate beyond its list.
        {"M2Mode", "A", "M2Mode", "2", {}, "1"},
        {"Synchronization", "A", "Synchronization", "2"},
        {"ColorSchemeNo", "A", "ColorSchemeNo", "3"},
        {"SyncLevel", "A", "SyncLevel", "-17"},
        // With the trigger on, the board is sent its source.
        {"SyncSourceChannel", "A", "SyncSource", "1", Entry("Synchronization", "1")},
        {"SyncSourceExternalInput", "A", "SyncSource", "-1"},
        // Board D keeps the prehistory it is given; with the trigger on, board A takes it in
        // samples, in its steps of 16.
        {"Prehistory", "D", "Prehistory", "9"},
        {"PrehistoryOfOneStep", "A", "Prehistory", "16", Entry("Synchronization", "1")},
        {"PrehistoryOfTwoSteps", "A", "Prehistory", "32", Entry("Synchronization", "1")},
        {"Offset0", "A", "Offset0", "-5"},
        {"Offset1", "A", "Offset1", "6"},
        {"AnalisysMode", "A", "AnalisysMode", "1"},
        {"PixelMode", "A", "PixelMode", "1"},
        {"NormalHiQuolity", "A", "NormalHiQuolity", "1"},
        {"FadingRate", "A", "FadingRate", "55"},
        {"ParamWindow", "A", "ParamWindow", "1"},
        {"CalcParam", "A", "CalcParam", "1"},
        {"ShowParamsAt", "A", "ShowParamsAt", "0"},
        {"ParamColums", "A", "ParamColums", "3"},
        {"MarkersWindow", "A", "MarkersWindow", "1"},
        {"LinkMarkers", "A", "LinkMarkers", "1"},
        {"MainWindowRect", "A", "MainWindowRect", "40 30 900 560"},
        {"ParamWindowRect", "A", "ParamWindowRect", "300 200 240 180"},
        // The markers window is never taller than its rows.
        {"MarkerWindowRect", "A", "MarkerWindowRect", "50 60 300 120"},
        {"SetupWindowPos", "A", "SetupWindowPos", "100 40"},
        {"MainWinWax", "A", "MainWinWax", "1"},
        // Saving under a name of the user's writes the user file's entry empty, and a window
        // started with a file of its own reads no user file name from it.
        {"UserConfigFile", "A", "UserConfigFile", "\"mine.cfg\"", {}, "\"\""},
        // The timer page is board D's.
        {"Timer0Mode", "D", "Timer0Mode", "3"},
        {"Timer0Delay", "D", "Timer0Delay", "1234"},
        {"Timer1Mode", "D", "Timer1Mode", "4"},
        {"Timer1Delay", "D", "Timer1Delay", "2345"},
        {"Timer2Mode", "D", "Timer2Mode", "5"},
        {"Timer2Delay", "D", "Timer2Delay", "4321"},
        {"UseTimerSettings", "D", "UseTimerSettings", "1"},
        {"ResultingSampRate", "D", "ResultingSampRate", "2500.000"},
        {"BlockSizesList", "A", "BlockSizesList", "1024 2048 4096"},
        {"SamplingRatesList", "A", "SamplingRatesList", "1000.000 2500.500"},
        {"SnapMarker1ToMax", "A", "SnapMarker1ToMax", "0"},
        {"SnapMarker2ToMax", "A", "SnapMarker2ToMax", "0"},
        {"Marker1SnapWidth", "A", "Marker1SnapWidth", "5"},
        {"Marker2SnapWidth", "A", "Marker2SnapWidth", "4"},
        // Read only: the number of harmonics is never written.
        {"HarmonicsNumber", "A", "HarmonicsNumber", "7", {}, "<missing>"},
        {"Marker1Type", "A", "Marker1Type", "4"},
        {"Marker2Type", "A", "Marker2Type", "6"},
        // Board B records packets; multi-record is refused without a trigger.
        {"UseMultiRecord", "B", "UseMultiRecord", "1", Entry("Synchronization", "1")},
        {"PacketSizeIndex", "B", "PacketSizeIndex", "2"},
        {"PacketNumber", "B", "PacketNumber", "3"},
        {"SyncDelay", "A", "SyncDelay", "333"},
        // Board B's record carries the trigger's level and delay, the offsets and the packet count
        // in words of its own, which its journal shows.
        {"SyncLevelOfBoardB", "B", "SyncLevel", "-17", Entry("Synchronization", "1")},
        {"SyncDelayOfBoardB", "B", "SyncDelay", "333", Entry("Synchronization", "1")},
        {"Offset0OfBoardB", "B", "Offset0", "-5"},
        {"Offset1OfBoardB", "B", "Offset1", "6"},
        {"PacketNumberOfBoardB", "B", "PacketNumber", "3",
         Entry("Synchronization", "1") + Entry("UseMultiRecord", "1") + Entry("PacketSizeIndex", "1")},
        {"ActiveChannel", "A", "ActiveChannel", "1"},
        {"ShowReady", "A", "ShowReady", "1"},
        {"ShowTime", "A", "ShowTime", "750"},
        {"Work1", "A", "Work1", "1"},
        {"Work2", "A", "Work2", "1"},
        // Board B sets a gain for each channel, the others one gain for all, which the board is sent
        // from the Gain key the program writes with it (and which alone gives the same gains).
        {"GainsOfEachChannel", "B", "Gains", "4 2 " + Repeated("1", "1", 30)},
        {"GainsOfAllChannels", "A", "Gains", Repeated("5", "1", 32), Entry("Gain", "5"), Repeated("5", "1", 32)},
        {"Channel", "A", "Channel", "2 4 3", Entry("FirstChannel", "2") + Entry("ChannelsNumber", "3")},
        {"Cursor", "A", "Cursor", "0"},
        {"ManualInput", "A", "ManualInput", "1"},
    };
    for (int scheme = 0; scheme < 10; ++scheme) {
        static const char* const kNames[] = {"ColorScheme0", "ColorScheme1", "ColorScheme2", "ColorScheme3",
                                             "ColorScheme4", "ColorScheme5", "ColorScheme6", "ColorScheme7",
                                             "ColorScheme8", "ColorScheme9"};
        cases.push_back({kNames[scheme], "A", kNames[scheme], Scheme(scheme)});
    }
    return cases;
}

class EveryKey : public ConfiguredWindow, public testing::WithParamInterface<KeyCase> {
protected:
    // What the window saves when started with the configuration, once per configuration.
    std::string SavedAfterStart(const std::string& preset, const std::string& configuration)
    {
        static std::map<std::string, std::string> saved;
        const std::string id = preset + "\n" + configuration;
        if (auto found = saved.find(id); found != saved.end())
            return found->second;
        Start(preset, configuration);
        return saved[id] = Saved();
    }

    TempDir journalDir;
};

TEST_P(EveryKey, ComesBackFromAConfigurationTheWindowLoaded)
{
    const KeyCase& c = GetParam();
    const std::string without = (c.key == "Device" ? "" : BoardEntry(c.preset)) + c.context;
    const std::string own = SavedValue(SavedAfterStart(c.preset, without), c.key);

    const std::string journal = journalDir.File("journal.txt");
    Start(c.preset, without + Entry(c.key, c.value), journal);
    if (const auto sent = SentKeys().find(c.name); sent != SentKeys().end()) {
        const std::string value = SavedValue(Entry(c.key, c.value), c.key);
        EXPECT_EQ(sent->second(LastRecord(ReadTextFile(journal))), static_cast<int>(std::stod(value)))
            << "what the board is sent";
    }
    if (const auto shown = ShownKeys().find(c.name); shown != ShownKeys().end()) {
        const Shown in = shown->second(*form);
        const int value = std::stoi(SavedValue(Entry(c.key, c.value), c.key), nullptr, 0);
        EXPECT_EQ(in.record, value) << "the record field";
        EXPECT_EQ(in.control, value) << "the control";
    }
    const std::string expected = c.saved.empty() ? SavedValue(Entry(c.key, c.value), c.key) : c.saved;
    EXPECT_EQ(SavedValue(Saved(), c.key), expected);
    if (c.saved.empty()) {
        EXPECT_NE(own, expected) << "the case's value must differ from the window's own";
    }
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryKey, testing::ValuesIn(KeyCases()),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The keys of a file the window wrote, in the order written.
std::vector<std::string> SavedKeys(const std::string& text)
{
    std::vector<std::string> keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key;
        std::string equals;
        if (words >> key >> equals && equals == "=")
            keys.push_back(key);
    }
    return keys;
}

class KeyTable : public ConfiguredWindow { };

TEST_F(KeyTable, HasACaseForEveryKeyTheWindowSaves)
{
    Start("A", "");
    const std::vector<std::string> saved = SavedKeys(Saved());
    ASSERT_GT(saved.size(), 80u);
    std::set<std::string> covered;
    for (const KeyCase& c : KeyCases())
        covered.insert(c.key);
    for (const std::string& key : saved)
        EXPECT_TRUE(covered.count(key)) << key;
}

}  // namespace
