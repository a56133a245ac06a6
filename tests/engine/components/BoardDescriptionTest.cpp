// The device description read from a driver with no window: resource lists and their
// defaults, capabilities and the input range, and the gains of the impedance chosen.
#include "engine/Capabilities.h"
#include "engine/InputSettings.h"
#include "quorvi/AdcParamCodes.h"
#include "tests/engine/components/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(BoardResources, TakeTheListsUpToTheirEndMarkWithTheDriversDefaults)
{
    // Static storage keeps the arrays alive after the call, since the description is expected to
    // hold these very pointers.
    static const int bases[] = {0x300, 0x310, 0x320, 0};
    static const int irqs[] = {5, 7, 0, -1};
    ScriptedDevice adc;
    adc.Answer(ADCP_BASE_LIST, bases);
    adc.Answer(ADCP_BASE_DEFAULT, 1);
    adc.Answer(ADCP_IRQ_LIST, irqs);
    DeviceDescription device;
    const BoardResources found = ReadBoardResources(device, &adc);

    // The base list ends at 0, so 3 entries count. ADCP_BASE_DEFAULT's answer, 1, becomes the
    // default index.
    EXPECT_EQ(found.base.count, 3);
    EXPECT_EQ(found.base.defaultIndex, 1);
    EXPECT_EQ(device.BaseList, bases);
    EXPECT_EQ(device.BaseCount, 3);
    // The closing "no interrupt" entry is the default and stays beyond IrqCount.
    EXPECT_EQ(found.irq.count, 3);
    EXPECT_EQ(found.irq.defaultIndex, 2);
    EXPECT_EQ(device.IrqCount, 2);
    EXPECT_EQ(device.DefaultIrqIndex, 2);
    // The DRQ list is asked for but never answered, so it stays null in both places.
    EXPECT_EQ(found.drq.entries, nullptr);
    EXPECT_EQ(device.DrqList, nullptr);
    // IRQ_DEFAULT is not asked when the list closes with "no interrupt".
    EXPECT_EQ(adc.asked, (std::vector<int>{ADCP_BASE_LIST, ADCP_BASE_DEFAULT, ADCP_IRQ_LIST, ADCP_DRQ_LIST}));
}

TEST(BoardResources, AnInterruptListOfOneEntryIsNotUsed)
{
    static const int irqs[] = {5, -1};
    ScriptedDevice adc;
    // A list holding a single interrupt counts 1 entry but is not kept. The list pointer stays
    // null and the default index stays -1.
    adc.Answer(ADCP_IRQ_LIST, irqs);
    DeviceDescription device;
    const BoardResources found = ReadBoardResources(device, &adc);
    EXPECT_EQ(found.irq.count, 1);
    EXPECT_EQ(device.IrqList, nullptr);
    EXPECT_EQ(device.DefaultIrqIndex, -1);
}

TEST(BoardCapabilities, ABoardWithoutARangeFallsBackToTheDroppedEntryOfTheList)
{
    ScriptedDevice adc;
    adc.Answer(ADCP_RATE_MAX, 200000.0f);
    MainWindowState state;
    state.HasType21Record = 1;
    // Only the top rate is answered. The call returns 0 and is expected to fill in the rest
    // itself: a burst rate of half the top (200000 gives 100000), 8 bits, 2 sync inputs and a 10 V
    // range.
    EXPECT_EQ(ReadBoardCapabilities(state, &adc, 5), 0.0f);
    EXPECT_EQ(state.MaxRate, 200000.0f);
    EXPECT_EQ(state.BurstRate, 100000.0f);
    EXPECT_EQ(state.AdcBits, 8);
    EXPECT_EQ(state.SyncInputCount, 2);
    EXPECT_EQ(state.InputRange, 10.0f);
    EXPECT_EQ(state.DeviceRange2, 10.0f);
    // The flags of the board before do not outlive it.
    EXPECT_EQ(state.HasType21Record, 0);
    EXPECT_EQ(state.DeviceMode, 0);
}

TEST(BoardCapabilities, TheExtendedRecordChoosesTheFamilyAndTheBoardsRangeIsKept)
{
    static std::uint8_t record[16] = {};
    // The extended record's family code at byte 8 is expected to turn on type 21 records and mode
    // 1.
    record[8] = static_cast<std::uint8_t>(ADCEXT_TYPE21);
    ScriptedDevice adc;
    adc.Answer(ADCP_BITS, 14);
    adc.Answer(ADCP_EXT_CAPS, static_cast<std::uint8_t*>(record));
    adc.Answer(ADCP_INPUT_RANGE, 2.5f);
    adc.Answer(ADCP_INPUT_RANGE2, 1.25f);
    MainWindowState state;
    EXPECT_EQ(ReadBoardCapabilities(state, &adc, 5), 2.5f);
    EXPECT_EQ(state.AdcBits, 14);
    EXPECT_EQ(state.HasType21Record, 1);
    EXPECT_EQ(state.DeviceMode, 1);
    EXPECT_EQ(state.InputRange, 2.5f);
    EXPECT_EQ(state.DeviceRange, 2.5f);
    EXPECT_EQ(state.DeviceRange2, 1.25f);
}

TEST(BoardCapabilities, TheWordsDecideTheSoftwareTriggerAndTheChannelOrder)
{
    ScriptedDevice adc;
    std::uint32_t caps = 0;
    const std::uint8_t* ext = nullptr;
    // A driver that answers nothing makes the read fail.
    EXPECT_FALSE(ReadCapabilityWords(&adc, caps, ext));

    static std::uint8_t record[16] = {};
    record[8] = 0x10;  // the board finds the trigger itself
    adc.Answer(ADCP_CAPS, static_cast<int>(ADCCAP_ORDER_REVERSED));
    adc.Answer(ADCP_EXT_CAPS, static_cast<const std::uint8_t*>(record));
    ASSERT_TRUE(ReadCapabilityWords(&adc, caps, ext));
    EXPECT_EQ(ext, record);
    MainWindowState state;
    // This word and record give no software trigger and reversed channel order.
    TakeCapabilityWords(state, caps, ext);
    EXPECT_EQ(state.SoftSync, 0);
    EXPECT_EQ(state.ReverseChannels, 1);

    state.DeviceMode = 1;
    // The same word with HARDWARE_TRIGGER cleared, no extended record and mode 1 is expected to
    // give a software trigger and the plain channel order.
    TakeCapabilityWords(state, caps & ~ADCCAP_HARDWARE_TRIGGER, nullptr);
    EXPECT_EQ(state.SoftSync, 1);
    EXPECT_EQ(state.ReverseChannels, 0);
}

// An impedance case: the test name's label, the impedance chosen, which gain lists the driver
// answers, whether a list is expected to be found, and the list the description should end up
// pointing at.
struct ImpedanceCase {
    const char* label;
    int impedance;
    bool ownList;     // the impedance has a gain list of its own
    bool commonList;  // the driver has the common list
    bool found;
    const int* expectedList;
};

const int kGains1M[] = {1, 2, 4};
const int kGains50[] = {1, 10};
const int kCommonGains[] = {1, 2, 5, 10};

class ImpedanceGains : public testing::TestWithParam<ImpedanceCase> { };

TEST_P(ImpedanceGains, TakeTheImpedancesOwnListElseTheCommonOneAfterSettingIt)
{
    const ImpedanceCase& c = GetParam();
    ScriptedDevice adc;
    if (c.ownList) {
        adc.Answer(ADCP_GAIN1M_LIST, kGains1M);
        adc.Answer(ADCP_GAIN1M_COUNT, 3);
        adc.Answer(ADCP_GAIN50_LIST, kGains50);
        adc.Answer(ADCP_GAIN50_COUNT, 2);
    }
    if (c.commonList) {
        adc.Answer(ADCP_GAIN_LIST, kCommonGains);
        adc.Answer(ADCP_GAIN_COUNT, 4);
    }
    std::vector<int> impedances;
    // Each of the three impedance codes records the value written to it. The comma expression
    // pushes the value, then reports success with 1.
    for (int code : {ADCP_INPUT_IMPEDANCE, ADCP_INPUT_IMPEDANCE3, ADCP_INPUT_IMPEDANCE2})
        adc.answers[code] = [&impedances](void* value) { return impedances.push_back(*static_cast<int*>(value)), 1; };
    DeviceDescription device;
    // Impedance 0 is expected to take the 1M list and impedance 1 the 50-ohm list. Without its own
    // list, the impedance is written to all three codes and the common list is taken. With neither
    // list, the result is false and a null list.
    EXPECT_EQ(ReadImpedanceGains(device, &adc, c.impedance), c.found);
    EXPECT_EQ(device.GainList, c.expectedList);
    EXPECT_EQ(impedances, c.ownList ? std::vector<int>{} : std::vector<int>(3, c.impedance));
}

INSTANTIATE_TEST_SUITE_P(Lists, ImpedanceGains,
                         testing::Values(ImpedanceCase{"HighImpedanceOwnList", 0, true, true, true, kGains1M},
                                         ImpedanceCase{"FiftyOhmsOwnList", 1, true, false, true, kGains50},
                                         ImpedanceCase{"CommonList", 1, false, true, true, kCommonGains},
                                         ImpedanceCase{"NoList", 0, false, false, false, nullptr}),
                         [](const testing::TestParamInfo<ImpedanceCase>& info) {
                             // The name generator must return a std::string, so the label is
                             // copied into one.
                             return std::string(info.param.label);
                         });

}  // namespace
