// Where a loaded rate, block size, input range and sync source land in what the driver gave.
#include "engine/ConfigListValues.h"
#include "engine/state/DeviceDescription.h"
#include "engine/state/TriggerSettings.h"

#include <gtest/gtest.h>

namespace {

// The driver's rates, the first one the highest, as the boards list them.
float gRates[] = {1e6f, 5e5f, 1e5f};
// The sizes rise from first to last, which the size cases below depend on.
int gSizes[] = {1024, 4096, 16384};

DeviceDescription Board(bool hasDoubledRate)
{
    DeviceDescription device;
    device.RateList = gRates;
    device.RateCount = 3;
    device.SizeList = gSizes;
    device.SizeCount = 3;
    // This flag decides whether twice the first rate has a position of its own. In the rate cases,
    // that is position 3, one past the three listed rates, with mode 2.
    device.HasRate2Position = hasDoubledRate ? 1 : 0;
    return device;
}

// Each case gives the rate read from a saved configuration. It then gives the position, rate and
// mode that RateInDriverList is expected to return for it.
struct RateCase {
    const char* name;
    bool hasDoubledRate;
    float saved;
    int position;
    float rate;
    int mode;
};

// gtest prints the case's name on failure instead of a dump of the struct's bytes.
void PrintTo(const RateCase& c, std::ostream* out)
{
    *out << c.name;
}

class RateInListTest : public ::testing::TestWithParam<RateCase> { };

TEST_P(RateInListTest, TakesTheListedPositionRateAndMode)
{
    const RateCase& c = GetParam();
    const ListedRate listed = RateInDriverList(Board(c.hasDoubledRate), c.saved);
    EXPECT_EQ(listed.position, c.position);
    EXPECT_FLOAT_EQ(listed.rate, c.rate);
    EXPECT_EQ(listed.mode, c.mode);
}

// Positions count from the list's far end. 1e5 at index 2 sits at position 0, and 1e6 at index 0
// sits at position 2. The value 1.03e5, 3 % off 1e5, takes that entry's position but keeps its own
// value. The value 3e5 is near no entry and falls back to the first rate.
INSTANTIATE_TEST_SUITE_P(Rates, RateInListTest,
                         ::testing::Values(RateCase{"AListedRateKeepsItsValue", false, 1.03e5f, 0, 1.03e5f, 1},
                                           RateCase{"TheFirstRateIsAtTheRightEnd", false, 1e6f, 2, 1e6f, 1},
                                           RateCase{"TwiceTheFirstTakesThePositionPastTheList", true, 2e6f, 3, 2e6f, 2},
                                           RateCase{"TwiceTheFirstWithoutThatPositionTakesTheFirst", false, 2e6f, 2,
                                                    1e6f, 1},
                                           RateCase{"AnUnlistedRateTakesTheFirst", false, 3e5f, 2, 1e6f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Traced: 1024 matches index 0 exactly. 2000 is first covered by 4096 at index 1. 1 << 20 exceeds
// every size and takes the last index, 2.
TEST(SizeInList, TakesTheFirstSizeAtLeastAsLargeElseTheLast)
{
    const DeviceDescription device = Board(false);
    EXPECT_EQ(SizeInDriverList(device, 1024), 0);
    EXPECT_EQ(SizeInDriverList(device, 2000), 1);
    EXPECT_EQ(SizeInDriverList(device, 1 << 20), 2);
}

TEST(InputRange, AListedRangeIsSelectedAndAnUnlistedOneAddedOrPutInTheSixthPlace)
{
    // A default description is expected to hold 2.5 at index 3 and six ranges in all. So the first
    // unlisted range is appended at index 6, bringing the count to 7.
    DeviceDescription device;
    const ListedRange listed = TakeInputRange(device, 2.5f);
    EXPECT_EQ(listed.index, 3);
    EXPECT_FALSE(listed.added);

    const ListedRange added = TakeInputRange(device, 7.5f);
    EXPECT_EQ(added.index, 6);
    EXPECT_TRUE(added.added);
    EXPECT_EQ(device.RangeCount, 7);
    EXPECT_FLOAT_EQ(device.RangeList[6], 7.5f);

    // A count of 32 stands for a full list. An unlisted range then overwrites the entry at index 5
    // instead of being appended, and the count stays 32.
    device.RangeCount = 32;
    const ListedRange full = TakeInputRange(device, 0.125f);
    EXPECT_EQ(full.index, 5);
    EXPECT_FALSE(full.added);
    EXPECT_FLOAT_EQ(device.RangeList[5], 0.125f);
    EXPECT_EQ(device.RangeCount, 32);
}

// For saved, -1 asks for the sync input and other values ask for a channel. The choice is the
// expected list entry, or nullopt when nothing can be selected.
struct SyncSourceCase {
    const char* name;
    std::uint32_t caps;
    int mode;
    int saved;
    std::optional<int> choice;
    int channel;  // SyncChannel afterwards; it starts at 7
};

void PrintTo(const SyncSourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class SyncSourceTest : public ::testing::TestWithParam<SyncSourceCase> { };

TEST_P(SyncSourceTest, SelectsTheChoiceAndChannelTheBoardOffers)
{
    const SyncSourceCase& c = GetParam();
    DeviceDescription device;
    device.DeviceCaps = c.caps;
    device.DeviceMode = c.mode;
    // Two sync inputs make a saved channel of 5 lie beyond the board's inputs.
    device.SyncInputCount = 2;
    TriggerSettings trigger;
    // Starting at 7 lets a case that leaves SyncChannel alone be told apart from one that sets it.
    trigger.SyncChannel = 7;
    EXPECT_EQ(TakeSyncSource(device, trigger, c.saved), c.choice);
    EXPECT_EQ(trigger.SyncChannel, c.channel);
}

// Traced cases: the first two set a caps bit, so -1 takes entry 2 and channel 1 takes entry 0,
// leaving SyncChannel at 7. In mode 1, a saved 5 takes entry 1 and sets SyncChannel to 1. On other
// boards, channel 1 selects entry 1, while channel 5 selects nothing but is still stored as
// SyncChannel.
INSTANTIATE_TEST_SUITE_P(
    Sources, SyncSourceTest,
    ::testing::Values(SyncSourceCase{"OwnSyncInputTakesItsEntry", 0x08000000u, 0, -1, 2, 7},
                      SyncSourceCase{"OwnSyncInputTakesTheFirstEntryForAChannel", 0x08000000u, 0, 1, 0, 7},
                      SyncSourceCase{"ModeOneTakesTheSyncInput", 0, 1, -1, 2, 7},
                      SyncSourceCase{"ModeOneBringsAChannelToItsTwo", 0, 1, 5, 1, 1},
                      SyncSourceCase{"OtherBoardsSelectAChannelTheyList", 0, 0, 1, 1, 1},
                      SyncSourceCase{"OtherBoardsSelectTheSyncInput", 0, 0, -1, 2, 7},
                      SyncSourceCase{"OtherBoardsTakeAChannelBeyondTheirInputsUnselected", 0, 0, 5, std::nullopt, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
