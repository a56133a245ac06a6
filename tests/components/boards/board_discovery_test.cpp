// The program's discovery probe and load sequence against every preset.
#include "board_harness.h"

#include "engine/Components.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// One registered driver key, the library it points at, and the result ProbeRegisteredBoard must
// give at that key's index.
struct ProbeCase {
    const char* key;
    std::string path;
    int expected;
};

// Keys are registered in array order, so probe index i must reach cases[i] and report its key in
// name.
TEST(BoardDiscovery, ProbeGivesEachPresetItsResult)
{
    // "Kolvex9PCI" reuses preset D's library under a second key. MissingFile names a path that
    // doesn't exist and expects -1, the same as a library without a factory.
    const ProbeCase cases[] = {
        {"SimBoardA", BoardLibraryPath("A"), 1},          {"SimBoardB", BoardLibraryPath("B"), 1},
        {"SimBoardC", BoardLibraryPath("C"), 1},          {"SimBoardD", BoardLibraryPath("D"), 1},
        {"Kolvex9PCI", BoardLibraryPath("D"), 1},         {"SimBoardE", BoardLibraryPath("E"), 1},
        {"NoFactory", BoardLibraryPath("NoFactory"), -1}, {"MissingFile", BoardLibraryPath("A") + ".missing", -1},
        {"NoCaps", BoardLibraryPath("NoCaps"), -2},       {"NoFamily", BoardLibraryPath("NoFamily"), -3},
        {"NoIrqList", BoardLibraryPath("NoIrqList"), -4},
    };
    BoardRegistry registry;
    for (const ProbeCase& probe : cases)
        registry.AddDriver(probe.key, probe.path);

    int index = 0;
    for (const ProbeCase& probe : cases) {
        // The name buffer is zeroed each round, so a name left over from the previous index can't
        // pass the STREQ.
        char name[DEVICE_NAME_SIZE] = {};
        EXPECT_EQ(ProbeRegisteredBoard(name, index), probe.expected) << probe.key;
        EXPECT_STREQ(name, probe.key);
        ++index;
    }
    // One index past the last registered driver, the probe answers 0.
    char name[DEVICE_NAME_SIZE] = {};
    EXPECT_EQ(ProbeRegisteredBoard(name, index), 0);
}

TEST(BoardDiscovery, ADmaBoardWithoutItsDmaListIsRefused)
{
    BoardRegistry registry;
    // The same library as NoIrqList under another key. The switch is stored under the preset name,
    // not under the driver key.
    registry.AddDriver("SimBoardNoIrqList", BoardLibraryPath("NoIrqList"));
    registry.SetSwitch("NoIrqList", "Caps", 0x1001);  // DMA board: the probe needs the DMA list too
    char name[DEVICE_NAME_SIZE] = {};
    // With the Caps switch set, the result is still -4.
    EXPECT_EQ(ProbeRegisteredBoard(name, 0), -4);
}

// registry.reg in the build's bin directory must hold a section header for each working key and no
// trace of any broken preset.
TEST(BoardDiscovery, BuildRegistryListsTheWorkingPresetsAndTheAlias)
{
    std::ifstream file(std::string(QUORVI_BUILD_BIN) + "/registry.reg");
    std::stringstream text;
    text << file.rdbuf();
    // The trailing "]" makes the match a whole key header rather than a prefix of a longer key.
    for (const char* key : {"SimBoardA", "SimBoardB", "SimBoardC", "SimBoardD", "SimBoardE", "Kolvex9PCI"})
        EXPECT_NE(text.str().find(std::string("Drivers\\1.0\\") + key + "]"), std::string::npos) << key;
    // Any occurrence of these names at all, not only as a header, fails the test.
    for (const char* key : {"NoCaps", "NoFamily", "NoIrqList", "NoFactory"})
        EXPECT_EQ(text.str().find(key), std::string::npos) << key;
}

// The answers one preset must give to the load sequence.
struct LoadCase {
    const char* preset;
    int channels;
    int bits;
    bool rateList;
    bool sizeList;
    bool extRecord;
    int usbSpeed;  // 0 = not answered
    bool hotPlug;
};

class BoardLoad : public testing::TestWithParam<LoadCase> { };

// Load: versions must answer exactly 1, then the capability queries of the settings lists.
TEST_P(BoardLoad, AnswersTheLoadSequence)
{
    const LoadCase& expected = GetParam();
    BoardRegistry registry;
    registry.AddDriver("Board", BoardLibraryPath(expected.preset));
    LoadedBoard board("Board");
    ASSERT_NE(board.device(), nullptr);

    for (int code = ADCP_VERSION1; code <= ADCP_VERSION4; ++code) {
        // 99999 is set in advance, so a call that returns 1 without writing a part fails the bound
        // check below.
        unsigned part = 99999;
        EXPECT_EQ(board->Param(code, &part), 1);
        EXPECT_LT(part, 1000u);
    }
    EXPECT_EQ(ParamInt(board.device(), ADCP_CHANNELS), expected.channels);
    EXPECT_EQ(ParamInt(board.device(), ADCP_BITS), expected.bits);
    const float* rates = ParamList<float>(board.device(), ADCP_RATE_LIST);
    EXPECT_EQ(rates != nullptr, expected.rateList);
    // A list, when there is one, has more than one rate in strictly falling order, such as 1e6
    // then 5e5.
    if (rates) {
        const int count = ParamInt(board.device(), ADCP_RATE_COUNT);
        ASSERT_GT(count, 1);
        for (int i = 1; i < count; ++i)
            EXPECT_GT(rates[i - 1], rates[i]) << "highest first";
    }
    float rateMax = 0;
    // Any result of 1 or more passes here, unlike the version codes.
    EXPECT_GE(board->Param(ADCP_RATE_MAX, &rateMax), 1);
    EXPECT_GT(rateMax, 0.0f);
    EXPECT_EQ(ParamList<int>(board.device(), ADCP_SIZE_LIST) != nullptr, expected.sizeList);
    EXPECT_EQ(ParamList<AdcExtendedCaps>(board.device(), ADCP_EXT_CAPS) != nullptr, expected.extRecord);
    int speed = 0;
    // Param must return exactly 1 when the case expects a speed and something else when it
    // doesn't; the value is compared only in the first case.
    EXPECT_EQ(board->Param(ADCP_USB_SPEED, &speed) == 1, expected.usbSpeed != 0);
    if (expected.usbSpeed) {
        EXPECT_EQ(speed, expected.usbSpeed);
    }
    // A fallback of 0 lets an unanswered hot-plug query count as not hot-pluggable.
    EXPECT_EQ(ParamInt(board.device(), ADCP_HOTPLUG, 0), expected.hotPlug ? 1 : 0);
    float range = 0;
    EXPECT_NE(board->Param(ADCP_INPUT_RANGE, &range), 0);
    EXPECT_GT(range, 0.0f);
    const char* name = nullptr;
    ASSERT_NE(board->Param(ADCP_BOARD_NAME, &name), 0);
    // The board name must contain the preset letter, such as "A".
    EXPECT_NE(std::string(name).find(expected.preset), std::string::npos);
}

// Each instance is named after its preset, so failures read as
// Presets/BoardLoad.AnswersTheLoadSequence/A and so on.
INSTANTIATE_TEST_SUITE_P(Presets, BoardLoad,
                         testing::Values(LoadCase{"A", 8, 14, true, true, true, 2, true},
                                         LoadCase{"B", 2, 12, true, false, true, 0, false},
                                         LoadCase{"C", 4, 16, false, false, false, 1, true},
                                         LoadCase{"D", 16, 12, false, false, true, 0, false},
                                         LoadCase{"E", 16, 12, false, false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.preset); });

TEST(BoardLoad, FamiliesAndCapabilitiesMatchTheirPresets)
{
    BoardRegistry registry;
    for (const char* preset : {"A", "B", "C", "D", "E"})
        registry.AddDriver(preset, BoardLibraryPath(preset));
    // Each call loads and unloads its own board just to read the capability word.
    const auto caps = [](const char* key) {
        LoadedBoard board(key);
        return static_cast<std::uint32_t>(ParamInt(board.device(), ADCP_CAPS));
    };
    EXPECT_TRUE(caps("A") & ADCCAP_EXTENDED);
    EXPECT_TRUE(caps("B") & ADCCAP_PER_CHANNEL_GAINS);
    EXPECT_TRUE(caps("C") & ADCCAP_ALL_CHANNELS);
    // Comparing under the mask requires every bit of ADCCAP_TYPE4_RECORD to be set.
    EXPECT_EQ(caps("D") & ADCCAP_TYPE4_RECORD, ADCCAP_TYPE4_RECORD);
    EXPECT_TRUE(caps("D") & ADCCAP_TIMER_SETTINGS);
    // The order field is compared as a masked value, not tested as a single bit.
    EXPECT_EQ(caps("E") & ADCCAP_ORDER_MASK, ADCCAP_ORDER_REVERSED);
    EXPECT_FALSE(caps("E") & (ADCCAP_HARDWARE_TRIGGER | ADCCAP_EXTENDED));

    LoadedBoard a("A");
    const auto* ext = ParamList<AdcExtendedCaps>(a.device(), ADCP_EXT_CAPS);
    ASSERT_NE(ext, nullptr);
    EXPECT_TRUE(ext->flags & ADCEXT_TYPE25);
    EXPECT_TRUE(ext->flags & ADCEXT_CHANNEL_SELECTION);
    EXPECT_TRUE(ext->flags & ADCEXT_MASTER);

    LoadedBoard e("E");
    // With a null pointer, Param asks whether the setting exists: E answers 1 and A answers 0.
    // Writing 1 through the pointer switches it on, and E's 16 channels then read as 8.
    EXPECT_EQ(e->Param(ADCP_DIFFERENTIAL, nullptr), 1);
    int on = 1;
    EXPECT_EQ(e->Param(ADCP_DIFFERENTIAL, &on), 1);
    EXPECT_EQ(ParamInt(e.device(), ADCP_CHANNELS), 8);
    EXPECT_EQ(a->Param(ADCP_DIFFERENTIAL, nullptr), 0);
}

TEST(BoardLoad, ExtendedWordZeroTakesTheRecordAway)
{
    BoardRegistry registry;
    registry.AddDriver("B", BoardLibraryPath("B"));
    // B has the extended record by default (see its LoadCase), so this switch alone removes it.
    registry.SetSwitch("B", "ExtendedWord", 0);
    LoadedBoard board("B");
    EXPECT_EQ(ParamList<AdcExtendedCaps>(board.device(), ADCP_EXT_CAPS), nullptr);
}

TEST(BoardLoad, VersionAnswerCanBeSwitched)
{
    BoardRegistry registry;
    registry.AddDriver("A", BoardLibraryPath("A"));
    // The first version code then answers 2 instead of the 1 the load sequence expects.
    registry.SetSwitch("A", "VersionResult", 2);
    LoadedBoard board("A");
    int part = 0;
    EXPECT_EQ(board->Param(ADCP_VERSION1, &part), 2);
}

// Lists handed out by pointer stay readable until Release; objects survive many cycles.
TEST(BoardLoad, SurvivesManyCreateReleaseAndLoadUnloadCycles)
{
    BoardRegistry registry;
    registry.AddDriver("B", BoardLibraryPath("B"));
    registry.SetSwitch("B", "TimeScalePercent", 100);
    // A fresh LoadedBoard each round loads and frees the library 25 times.
    for (int cycle = 0; cycle < 25; ++cycle) {
        LoadedBoard board("B");
        ASSERT_NE(board.device(), nullptr);
        ASSERT_GE(SetupPolled(board.device()), 1);
        AdcParamRecord record = Make21(1e6f, 65536, 1, 0, 1, 0);
        ASSERT_EQ(board->Init(1, &record, nullptr), 1);
        ASSERT_EQ(board->ArmInterrupt(), 1);
        ASSERT_EQ(board->Start(), 1);  // still running when released
        const int* packets = ParamList<int>(board.device(), ADCP_PACKET_SIZE_LIST);
        ASSERT_NE(packets, nullptr);
        // The first packet size of B's list is 256.
        EXPECT_EQ(packets[0], 256);
    }
    // After the last board is destroyed, the process's mapping list must no longer name B's
    // library.
    std::ifstream maps("/proc/self/maps");
    std::stringstream mapped;
    mapped << maps.rdbuf();
    EXPECT_EQ(mapped.str().find("libSimBoardB.so"), std::string::npos) << "the library stays unloaded";
}

}  // namespace
