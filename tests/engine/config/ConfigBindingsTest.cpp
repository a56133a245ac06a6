// The configuration's bindings without a window: every key is written from the records, keys
// read as they stand are read back into their fields, values outside a key's range are brought
// into it, and a file that cannot be written or read is told as such.
#include "Classes/loadcfg.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigReader.h"
#include "engine/ConfigSave.h"
#include "engine/state/MainWindowState.h"
#include "tests/support/saved_config.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// SetUp installs the configuration texts before each test, and every file a test writes goes into
// its own temporary folder.
class ConfigBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallConfigurationTexts(); }

    // The configuration file text "<name> <value>" lines, loaded.
    LoadConfigFile FileWith(const std::string& lines)
    {
        const std::string path = dir.File("keys.cfg");
        // The written file starts with a ";" line and uses CRLF line ends. It is loaded with the
        // KeyText(CfgUserConfigFile) key and true, the same way as a saved file.
        WriteTextFile(path, ";\r\n" + lines);
        return LoadConfigFile(path, KeyText(CfgUserConfigFile), true);
    }

    TempDir dir;
};

// One record key: set puts v into a state, get reads it back.
struct FieldCase {
    const char* name;
    int key;
    std::function<void(MainWindowState&, int)> set;
    std::function<int(const MainWindowState&)> get;
    int value;
};

// Lets a failing case print under its name rather than as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordKeyTest : public ConfigBindingsTest, public ::testing::WithParamInterface<FieldCase> { };

// A round trip: one state is saved with a single field set, then ConfigReader::Load reads that one
// key into a fresh state. Both states use ChannelPair 2, because the offset keys then address
// InputOffset[4] and [5].
TEST_P(RecordKeyTest, IsWrittenFromItsFieldAndReadBackIntoIt)
{
    const FieldCase& c = GetParam();
    MainWindowState saved;
    saved.ChannelPair = 2;
    c.set(saved, c.value);
    const std::string path = dir.File("record.cfg");
    ASSERT_TRUE(SaveConfiguration(saved, path.c_str()).saved);

    MainWindowState loaded;
    loaded.ChannelPair = 2;
    LoadConfigFile in(path, KeyText(CfgUserConfigFile), true);
    ConfigReader reader(in);
    EXPECT_TRUE(reader.Load(c.key, loaded));
    EXPECT_EQ(c.get(loaded), c.value);
}

// The values are chosen to differ from what an untouched state would give: a negative SyncLevel,
// the last colour (index 39) of scheme 9, and non-zero marker and work flags.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordKeyTest,
    ::testing::Values(
        FieldCase{"SyncLevel", CfgSyncLevel, [](auto& s, int v) { s.SyncLevel = v; },
                  [](auto& s) { return s.SyncLevel; }, -17},
        FieldCase{"Prehistory", CfgPrehistory, [](auto& s, int v) { s.Prehistory = v; },
                  [](auto& s) { return s.Prehistory; }, 9},
        FieldCase{"SyncDelay", CfgSyncDelay, [](auto& s, int v) { s.SyncDelay = v; },
                  [](auto& s) { return s.SyncDelay; }, 333},
        FieldCase{"Offset0OfTheShownPair", CfgOffset0, [](auto& s, int v) { s.InputOffset[4] = v; },
                  [](auto& s) { return s.InputOffset[4]; }, -5},
        FieldCase{"Offset1OfTheShownPair", CfgOffset1, [](auto& s, int v) { s.InputOffset[5] = v; },
                  [](auto& s) { return s.InputOffset[5]; }, 6},
        FieldCase{"FadingRate", CfgFadingRate, [](auto& s, int v) { s.FadingRate = v; },
                  [](auto& s) { return s.FadingRate; }, 55},
        FieldCase{"Timer1Delay", CfgTimer1Delay, [](auto& s, int v) { s.TimerDelay[1] = v; },
                  [](auto& s) { return s.TimerDelay[1]; }, 4321},
        FieldCase{"ResultingSampRate", CfgResultingSampRate, [](auto& s, int v) { s.ResultingSampRate = float(v); },
                  [](auto& s) { return int(s.Requested.TimerRate.value_or(0)); }, 250000},
        FieldCase{"ActiveChannel", CfgActiveChannel, [](auto& s, int v) { s.DefaultImpedance = v; },
                  [](auto& s) { return s.Requested.Impedance.value_or(-1); }, 1},
        FieldCase{"ShowReady", CfgShowReady, [](auto& s, int v) { s.ShowReady = std::uint8_t(v); },
                  [](auto& s) { return int(s.ShowReady); }, 1},
        FieldCase{"ShowTime", CfgShowTime, [](auto& s, int v) { s.ReadyLampTime = v; },
                  [](auto& s) { return s.ReadyLampTime; }, 750},
        FieldCase{"Marker1Type", CfgMarker1Type, [](auto& s, int v) { s.MarkerTypes[0] = std::uint8_t(v); },
                  [](auto& s) { return int(s.MarkerTypes[0]); }, 4},
        FieldCase{"Marker2Type", CfgMarker2Type, [](auto& s, int v) { s.MarkerTypes[1] = std::uint8_t(v); },
                  [](auto& s) { return int(s.MarkerTypes[1]); }, 6},
        FieldCase{"Work1", CfgWork1, [](auto& s, int v) { s.WorkFlags[0] = std::uint8_t(v); },
                  [](auto& s) { return int(s.WorkFlags[0]); }, 1},
        FieldCase{"Work2", CfgWork2, [](auto& s, int v) { s.WorkFlags[1] = std::uint8_t(v); },
                  [](auto& s) { return int(s.WorkFlags[1]); }, 1},
        FieldCase{"ColorScheme9", CfgColorScheme0 + 9, [](auto& s, int v) { s.ColorSchemes[9][39] = COLORREF(v); },
                  [](auto& s) { return int(s.ColorSchemes[9][39]); }, 0x123456}),
    [](const auto& info) { return std::string(info.param.name); });

// A key written from the records that loading applies in a step of its own: the file's entry.
struct WrittenCase {
    const char* name;  // the key, or the key and what its value stands for
    std::function<void(MainWindowState&)> set;
    std::string entry;
    // When key is null, the entry is looked up under name itself.
    const char* key = nullptr;  // when the name is not the key
};

void PrintTo(const WrittenCase& c, std::ostream* out)
{
    *out << c.name;
}

// These are global arrays because the state keeps only pointers to them (GainList, BaseList,
// IrqList), so they must outlive each case's set function.
int gGains[] = {1, 10, 100};
int gBaseAddresses[] = {0x300, 0x320};
// Two interrupts and, beyond the count, the closing "no interrupt" entry.
int gInterrupts[] = {5, 7, 0};

// Thirty-two gains: those given, then 1.
std::string AllGains(const std::vector<int>& first)
{
    // Entries are joined by single spaces with no trailing space. For example, {4, 2} gives "4 2 1
    // 1 …" up to MAX_CHANNELS entries.
    std::string text;
    for (int i = 0; i < MAX_CHANNELS; ++i)
        text += (i ? " " : "") + std::to_string(i < static_cast<int>(first.size()) ? first[i] : 1);
    return text;
}

// The interrupt chosen in a list of two and its closing entry.
WrittenCase IrqCase(const char* name, int index, const char* entry)
{
    // IrqCount is 2, but the array has a third entry of 0. Index 2 therefore writes "0", while
    // index 3, beyond the array's entries, writes an empty value.
    return {name,
            [index](MainWindowState& s) {
                s.IrqList = gInterrupts;
                s.IrqCount = 2;
                s.ChosenIrqIndex = index;
            },
            entry, "IRQ"};
}

// The sync source chosen among two inputs, "Ext" and "Master".
WrittenCase SyncSourceCase(const char* name, int index, const char* entry)
{
    // The written value is not the index itself: index 1 writes "1", index 2 (Ext) writes "-1",
    // and index 3 (Master) writes "3".
    return {name,
            [index](MainWindowState& s) {
                s.SyncInputCount = 2;
                s.SyncSourceIndex = index;
            },
            entry, "SyncSource"};
}

// The channel range and view channel with the channel lists offering listed channels.
WrittenCase ChannelCase(const char* name, int listed, int from, int to, int view, const char* entry)
{
    // The cases show how the entry is built. With 4 listed, range 1–3 and view 2, it is "1 3 1". A
    // view of 0 writes -1. With only 2 listed, out-of-list values give "1 0 0". With no lists it
    // is "0 0 -1".
    return {name,
            [=](MainWindowState& s) {
                s.ChannelListLength = listed;
                s.FromChannel = from;
                s.ToChannel = to;
                s.ViewChannel = view;
            },
            entry, "Channel"};
}

// A window place into its field.
void Put(int* field, std::initializer_list<int> values)
{
    // Copies exactly as many values as are given, so the field must have room for all of them.
    std::copy(values.begin(), values.end(), field);
}

class WrittenKeyTest : public ConfigBindingsTest, public ::testing::WithParamInterface<WrittenCase> { };

TEST_P(WrittenKeyTest, IsWrittenFromTheRecords)
{
    const WrittenCase& c = GetParam();
    MainWindowState state;
    c.set(state);
    const std::string path = dir.File("written.cfg");
    ASSERT_TRUE(SaveConfiguration(state, path.c_str()).saved);
    // Only the one entry is compared, as text, after saving the whole state.
    EXPECT_EQ(EntryValue(ReadTextFile(path), c.key ? c.key : c.name), c.entry);
}

// A few of these entries are not plain copies. Running 5 writes Autorun "1", floats are written
// with three decimals, the user file name is written as an empty quoted string, and a chosen base
// address is written in hex.
INSTANTIATE_TEST_SUITE_P(
    Fields, WrittenKeyTest,
    ::testing::
        Values(
            WrittenCase{"Language", [](auto& s) { s.Language = 1; }, "1"},
            WrittenCase{"BlockSize", [](auto& s) { s.BlockSize = 8192; }, "8192"},
            WrittenCase{"SamplingRate", [](auto& s) { s.SamplingRate = 250000.0f; }, "250000.000"},
            // The gain the gain list shows, not the one a started board was last sent.
            WrittenCase{"Gain",
                        [](auto& s) {
                            // The entry is the list's choice, 10, even though 100 was the gain
                            // applied last.
                            s.GainList = gGains;
                            s.GainCount = 3;
                            s.GainListChoice = 10;
                            s.AppliedGain = 100;
                        },
                        "10"},
            WrittenCase{"GainBeforeAChoice",
                        [](auto& s) {
                            // With only the list set and no choice made, the entry is "1".
                            s.GainList = gGains;
                            s.GainCount = 3;
                        },
                        "1", "Gain"},
            WrittenCase{"FirstChannel", [](auto& s) { s.AppliedFirstChannel = 3; }, "3"},
            WrittenCase{"ChannelsNumber", [](auto& s) { s.ChannelCount = 4; }, "4"},
            WrittenCase{"Autorun", [](auto& s) { s.Running = 5; }, "1"},
            WrittenCase{"Range", [](auto& s) { s.InputRange = 2.5f; }, "2.500"},
            WrittenCase{"XCells", [](auto& s) { s.XCells = 8; }, "8"},
            WrittenCase{"YCells", [](auto& s) { s.YCells = 6; }, "6"},
            WrittenCase{"Averaging", [](auto& s) { s.Averaging = 7; }, "7"},
            WrittenCase{"M2Mode", [](auto& s) { s.RateMode = 2; }, "2"},
            // Empty: the file saved is one the user named.
            WrittenCase{"UserConfigFile",
                        [](auto& s) { std::snprintf(s.UserConfigFile, sizeof s.UserConfigFile, "%s", "mine.cfg"); },
                        "\"\""},
            WrittenCase{"BlockSizesList",
                        [](auto& s) {
                            s.UserBlockSizes.Add(1024);
                            s.UserBlockSizes.Add(2048);
                        },
                        "1024 2048"},
            WrittenCase{"SamplingRatesList", [](auto& s) { s.UserRates.Add(1500.25f); }, "1500.250"},
            WrittenCase{"FontSize", [](auto& s) { s.FontSize = 9; }, "9"},
            WrittenCase{"ZoomPercent", [](auto& s) { s.ZoomPercent = 30; }, "30"},
            WrittenCase{"XScale", [](auto& s) { s.XScale = 1; }, "1"},
            WrittenCase{"ColorSchemeNo", [](auto& s) { s.SelectedColorScheme = 3; }, "3"},
            WrittenCase{"AnalisysMode", [](auto& s) { s.SpectrumChosen = 1; }, "1"},
            WrittenCase{"PixelMode", [](auto& s) { s.PixelMode = 1; }, "1"},
            WrittenCase{"NormalHiQuolity", [](auto& s) { s.HiQuality = 1; }, "1"},
            WrittenCase{"ParamWindow", [](auto& s) { s.ParamWindowShown = 1; }, "1"},
            WrittenCase{"CalcParam", [](auto& s) { s.CalcParams = 1; }, "1"},
            WrittenCase{"ShowParamsAt", [](auto& s) { s.ShowParamsAt = 0; }, "0"},
            WrittenCase{"ParamColums", [](auto& s) { s.ColumnCount = 3; }, "3"},
            WrittenCase{"MarkersWindow", [](auto& s) { s.MarkersWindowShown = 1; }, "1"},
            WrittenCase{"LinkMarkers", [](auto& s) { s.LinkMarkers = 1; }, "1"},
            WrittenCase{
                "MainWindowRect",
                [](auto& s) {
                    Put(s.MainWindowRect, {40, 30, 900, 560});
                },
                "40 30 900 560"},
            WrittenCase{"ParamWindowRect", [](auto& s) { Put(s.ParamWindowRect, {-300, 200, 240, 180}); },
                        "-300 200 240 180"},
            WrittenCase{
                "MarkerWindowRect",
                [](auto& s) {
                    Put(s.MarkerWindowRect, {50, 60, 300, 120});
                },
                "50 60 300 120"},
            WrittenCase{"SetupWindowPos", [](auto& s) { Put(s.SetupWindowPos, {100, 40}); }, "100 40"},
            WrittenCase{"MainWinWax", [](auto& s) { s.MainWindowMaximised = 1; }, "1"},
            WrittenCase{"SnapMarker1ToMax", [](auto& s) { s.SnapToMax[0] = 0; }, "0"},
            WrittenCase{"SnapMarker2ToMax", [](auto& s) { s.SnapToMax[1] = 0; }, "0"},
            WrittenCase{"Marker1SnapWidth", [](auto& s) { s.SnapWidth[0] = 5; }, "5"},
            WrittenCase{"Marker2SnapWidth", [](auto& s) { s.SnapWidth[1] = 4; }, "4"},
            // A marker type has always been written as a signed byte.
            WrittenCase{"Marker1Type", [](auto& s) { s.MarkerTypes[0] = 200; }, "-56"},
            WrittenCase{"Cursor", [](auto& s) { s.CursorShown = 0; }, "0"},
            WrittenCase{"Device",
                        [](auto& s) {
                            // DeviceIndex 1 selects DeviceNames[1], and the name is written in
                            // quotes.
                            std::snprintf(s.DeviceNames[1], sizeof s.DeviceNames[1], "%s", "SimBoardC");
                            s.DeviceIndex = 1;
                        },
                        "\"SimBoardC\""},
            WrittenCase{"DeviceNoneChosen", [](auto& s) { s.DeviceIndex = -1; }, "\"\"", "Device"},
            WrittenCase{"BaseAddress",
                        [](auto& s) {
                            // Index 1 selects 0x320, which is written back in hex form.
                            s.BaseList = gBaseAddresses;
                            s.BaseCount = 2;
                            s.ChosenBaseIndex = 1;
                        },
                        "0x320"},
            IrqCase("IRQ", 0, "5"),
            IrqCase("IRQNoInterrupt", 2, "0"),
            IrqCase("IRQBeyondTheList", 3, ""),
            WrittenCase{"DRQWithoutTheDriversList", [](auto& s) { s.ChosenDrqIndex = 1; }, "", "DRQ"},
            // As the group shows it, also on a board that has no switch.
            WrittenCase{"FSW",
                        [](auto& s) {
                            // The value is written as 2 even though the board does not offer the
                            // switch.
                            s.FrequencySwitch = 2;
                            s.FrequencySwitchOffered = 0;
                        },
                        "2"},
            WrittenCase{"Chan0StateOfTheShownPair",
                        [](auto& s) {
                            // With ChannelPair 2, Chan0State is taken from InputCoupling[4], not
                            // [0].
                            s.ChannelPair = 2;
                            s.InputCoupling[4] = 1;
                        },
                        "1", "Chan0State"},
            WrittenCase{"Chan1State", [](auto& s) { s.InputCoupling[1] = 1; }, "1"},
            WrittenCase{"ChanSyncState", [](auto& s) { s.AcSync = 1; }, "1"},
            WrittenCase{"BirstMode", [](auto& s) { s.PackMode = 1; }, "1"},
            WrittenCase{"ExternalStart", [](auto& s) { s.ExternalStart = 1; }, "1"},
            SyncSourceCase("SyncSourceChannel", 1, "1"),
            SyncSourceCase("SyncSourceExternalInput", 2, "-1"),
            SyncSourceCase("SyncSourceMaster", 3, "3"),
            WrittenCase{"Timer2Mode", [](auto& s) { s.CounterMode[2] = 5; }, "5"},
            // The box's choice, not the one-off request Go clears once it applied it.
            WrittenCase{"UseTimerSettings",
                        [](auto& s) {
                            // UseTimerRecord (1) is what is written; UseTimerSettings (0) is
                            // ignored.
                            s.UseTimerRecord = 1;
                            s.UseTimerSettings = 0;
                        },
                        "1"},
            WrittenCase{"UseMultiRecord", [](auto& s) { s.MultiRecord = 1; }, "1"},
            WrittenCase{"PacketSizeIndex", [](auto& s) { s.PacketSizeIndex = -1; }, "-1"},
            WrittenCase{"PacketNumber", [](auto& s) { s.PacketNumber = 16; }, "16"},
            WrittenCase{"GainsOfEachChannel",
                        [](auto& s) {
                            // When the per-channel gains are shown and the gain choice is not,
                            // ChannelGains are written first and the rest are 1.
                            s.GainsPerChannelShown = 1;
                            s.GainChoiceShown = 0;
                            s.ChannelGains.Add(4);
                            s.ChannelGains.Add(2);
                        },
                        AllGains({4, 2}), "Gains"},
            WrittenCase{"GainsOfTheGainList", [](auto& s) { s.GainListChoice = 5; }, AllGains({5}), "Gains"},
            WrittenCase{"GainsWhileTheGainListIsDisabled",
                        [](auto& s) {
                            // With the gain list disabled, its choice of 5 is not used, and every
                            // one of the 32 gains is written as 1.
                            s.GainListChoice = 5;
                            s.GainListEnabled = 0;
                        },
                        AllGains({}), "Gains"},
            ChannelCase("Channel", 4, 1, 3, 2, "1 3 1"),
            ChannelCase("ChannelAllViewed", 4, 0, 2, 0, "0 2 -1"),
            ChannelCase("ChannelsTheListsDoNotOffer", 2, 1, 5, 9, "1 0 0"),
            ChannelCase("ChannelWithoutLists", 0, 1, 0, 2, "0 0 -1"),
            WrittenCase{"ManualInput", [](auto& s) { s.ManualInputRange = 1; }, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigBindingsTest, AColourSchemeOfFewerColoursKeepsTheRestAndIsWrittenInHex)
{
    // Only two colours are given for scheme 2. The first two entries are replaced, and entries 2
    // to 39 keep the fill of 0x00ABCDEF.
    LoadConfigFile in = FileWith("ColorScheme2 = 0x00123456 0x00654321 ;\r\n");
    MainWindowState state;
    state.ColorSchemes[2].fill(0x00ABCDEF);
    ASSERT_TRUE(ConfigReader(in).Load(CfgColorScheme0 + 2, state));
    EXPECT_EQ(state.ColorSchemes[2][0], 0x00123456u);
    EXPECT_EQ(state.ColorSchemes[2][1], 0x00654321u);
    EXPECT_EQ(state.ColorSchemes[2][2], 0x00ABCDEFu);
    EXPECT_EQ(state.ColorSchemes[2][39], 0x00ABCDEFu);

    const std::string path = dir.File("schemes.cfg");
    ASSERT_TRUE(SaveConfiguration(state, path.c_str()).saved);
    const std::string saved = EntryValue(ReadTextFile(path), "ColorScheme2");
    // rfind from position 0 acts as a prefix test: the saved scheme begins with the two read
    // colours and then the kept one, each as 0x followed by eight hex digits.
    EXPECT_EQ(saved.rfind("0x00123456 0x00654321 0x00ABCDEF ", 0), 0u) << saved;
}

// A GainListChoice of 10 with no GainList from the driver is written as an empty quoted value.
TEST_F(ConfigBindingsTest, AGainWithoutTheDriversListIsWrittenEmpty)
{
    MainWindowState state;
    state.GainListChoice = 10;
    const std::string path = dir.File("gain.cfg");
    ASSERT_TRUE(SaveConfiguration(state, path.c_str()).saved);
    EXPECT_EQ(EntryValue(ReadTextFile(path), "Gain"), "\"\"");
}

// Walks the whole key table and requires a save function on each entry, so no key can be left out
// of a saved file.
TEST_F(ConfigBindingsTest, EveryKeyIsWrittenFromTheRecords)
{
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(keys[i].field.save, nullptr) << keys[i].name;
}

// Synchronization has no field of its own; it is computed from SyncOn and SyncRising. SyncOn 1
// with SyncRising 0 gives 2.
TEST_F(ConfigBindingsTest, AComputedKeyIsWrittenFromTheRecords)
{
    MainWindowState state;
    state.SyncOn = 1;
    state.SyncRising = 0;
    const std::string path = dir.File("computed.cfg");
    ASSERT_TRUE(SaveConfiguration(state, path.c_str()).saved);
    LoadConfigFile in(path, KeyText(CfgUserConfigFile), true);
    int sync = -1;
    EXPECT_TRUE(ConfigReader(in).Int(CfgSynchronization, &sync));
    EXPECT_EQ(sync, 2) << "a falling edge";
}

// A value a file holds for a key, and what reading it gives.
struct RangeCase {
    const char* name;
    const char* line;
    int key;
    bool taken;
    int value;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RangeTest : public ConfigBindingsTest, public ::testing::WithParamInterface<RangeCase> { };

// The sentinel -12345 shows that Int leaves the value untouched whenever it returns false.
TEST_P(RangeTest, AValueIsBroughtIntoTheKeysRange)
{
    const RangeCase& c = GetParam();
    LoadConfigFile in = FileWith(std::string(c.line) + "\r\n");
    ConfigReader reader(in);
    int value = -12345;
    EXPECT_EQ(reader.Int(c.key, &value), c.taken);
    EXPECT_EQ(value, c.taken ? c.value : -12345);
}

// FadingRate 500 is clamped to 100. For ShowTime, 100001, 0 and a non-number all give the default
// of 200. FFTMin -125 becomes -120. A non-number IRQ, which has no default, is missing, as is a
// key absent from the file.
INSTANTIATE_TEST_SUITE_P(
    Values, RangeTest,
    ::testing::Values(RangeCase{"InsideIsTaken", "FadingRate 40", CfgFadingRate, true, 40},
                      RangeCase{"AboveIsClamped", "FadingRate 500", CfgFadingRate, true, 100},
                      RangeCase{"OutsideAnUnclampedRangeGivesTheDefault", "ShowTime 100001", CfgShowTime, true, 200},
                      RangeCase{"NoLampTimeGivesTheDefault", "ShowTime 0", CfgShowTime, true, 200},
                      RangeCase{"AValueInStepsLosesItsRemainder", "FFTMin -125", CfgFFTMin, true, -120},
                      RangeCase{"NoNumberGivesTheDefault", "ShowTime soon", CfgShowTime, true, 200},
                      RangeCase{"NoNumberWithoutADefaultIsMissing", "IRQ soon", CfgIRQ, false, 0},
                      RangeCase{"AMissingKeyIsMissing", "FadingRate 40", CfgShowTime, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a block size may be listed depends only on the key's range, not on the file: 4096 is
// accepted and 16 is left out.
TEST_F(ConfigBindingsTest, AListEntryOutsideTheRangeIsLeftOut)
{
    LoadConfigFile in = FileWith("FadingRate 1\r\n");
    ConfigReader reader(in);
    EXPECT_TRUE(reader.ListEntryUsable(CfgBlockSizesList, 4096));
    EXPECT_FALSE(reader.ListEntryUsable(CfgBlockSizesList, 16));
}

// BlockSize is stored as a request in Requested.BlockSize, while the field itself keeps 1024.
TEST_F(ConfigBindingsTest, AKeyTheBoardsListsDecideIsReadAsAskedFor)
{
    LoadConfigFile in = FileWith("BlockSize 4096\r\n");
    MainWindowState state;
    state.BlockSize = 1024;
    EXPECT_TRUE(ConfigReader(in).Load(CfgBlockSize, state));
    EXPECT_EQ(state.BlockSize, 1024);
    EXPECT_EQ(state.Requested.BlockSize, 4096);
}

// Saving into a folder that does not exist fails. The notice it returns is callable, and its text
// contains the full path.
TEST_F(ConfigBindingsTest, AFolderThatIsNotThereIsNotSavedAndTheNoticeNamesTheFile)
{
    MainWindowState state;
    const std::string path = dir.File("missing/folder.cfg");
    const ConfigSaveOutcome outcome = SaveConfiguration(state, path.c_str());
    EXPECT_FALSE(outcome.saved);
    ASSERT_TRUE(outcome.notice);
    EXPECT_NE(outcome.notice(0).find(path), std::string::npos);
}

// A file that does not exist is not used. Its status names the path, but no notice is produced.
TEST_F(ConfigBindingsTest, AMissingFileIsNotUsedAndKeepsNoNotice)
{
    const std::string path = dir.File("absent.cfg");
    LoadConfigFile in(path, KeyText(CfgUserConfigFile), true);
    const ConfigFileCheck check = CheckConfigurationFile(in, path);
    EXPECT_FALSE(check.Usable());
    EXPECT_NE(check.status(0).find(path), std::string::npos);
    EXPECT_FALSE(check.notice);
}

// An unknown key and a non-numeric FadingRate together leave no usable key, so the file is
// rejected and the notice names it.
TEST_F(ConfigBindingsTest, AFileWithoutAnyUsableKeyIsNotUsedAndSaysSo)
{
    LoadConfigFile in = FileWith("NoSuchKey 1\r\nFadingRate many\r\n");
    const ConfigFileCheck check = CheckConfigurationFile(in, dir.File("keys.cfg"));
    EXPECT_FALSE(check.Usable());
    ASSERT_TRUE(check.notice);
    EXPECT_NE(check.notice(0).find("keys.cfg"), std::string::npos);
}

// A single readable key is enough for a file to be used.
TEST_F(ConfigBindingsTest, AFileWithAUsableKeyIsUsed)
{
    LoadConfigFile in = FileWith("FadingRate 40\r\n");
    EXPECT_TRUE(CheckConfigurationFile(in, dir.File("keys.cfg")).Usable());
}

}  // namespace
