// The rate and block size a parameter check asks for, from the tool bar's sliders or the typed
// values as the records hold them, with no window.
#include "engine/Parameters.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// One slider case: whether the driver's rate list is set, the slider position, and the rate and
// rate mode expected back.
struct RateCase {
    const char* name;
    bool listed;  // the driver gave the rates 8000 down to 1000
    int position;
    float rate;
    int mode;
};

class RequestedRateTest : public testing::TestWithParam<RateCase> { };

TEST_P(RequestedRateTest, TheShownSliderGivesItsPositionsRate)
{
    const RateCase& c = GetParam();
    // The list runs from fastest to slowest, so position p is expected to read entry 7 − p. For
    // example, position 3 reads list[4], 4000.
    float list[8] = {8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000};
    auto state = std::make_unique<MainWindowState>();
    // Without a list, position 7 is expected to give 7 × 1000 = 7000. Positions 8 and 9, past the
    // list's end, keep its fastest rate (8000) and raise the mode to 2 and 4.
    if (c.listed) {
        state->RateList = list;
        state->RateCount = 8;
    }
    state->RateSliderPosition = c.position;
    float rate = 0.0f;
    int mode = 1;
    RequestedRate(*state, rate, mode);
    EXPECT_EQ(rate, c.rate);
    EXPECT_EQ(mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, RequestedRateTest,
    testing::Values(RateCase{"SlowestOfTheList", true, 0, 1000, 1}, RateCase{"FastestOfTheList", true, 7, 8000, 1},
                    RateCase{"TwiceTheFastest", true, 8, 8000, 2}, RateCase{"FourTimesTheFastest", true, 9, 8000, 4},
                    RateCase{"WithinTheList", true, 3, 4000, 1}, RateCase{"KilohertzWithoutAList", false, 7, 7000, 1}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

TEST(RequestedRate, ATypedRateRulesWhetherTheSliderIsShownOrNot)
{
    auto state = std::make_unique<MainWindowState>();
    // Without a rate list, position 50 reads as 50 × 1000 = 50000.
    state->RateSliderPosition = 50;
    for (const bool shown : {false, true}) {
        state->RateSliderShown = shown;
        state->TypedRate = 0.0f;
        float rate = 123.0f;
        int mode = 1;
        RequestedRate(*state, rate, mode);
        // With nothing typed and the slider hidden, the rate passed in (123) is expected back
        // untouched. A typed 2500 replaces it whether the slider is shown or not.
        EXPECT_EQ(rate, shown ? 50000.0f : 123.0f) << "nothing typed, slider shown: " << shown;
        state->TypedRate = 2500.0f;
        RequestedRate(*state, rate, mode);
        EXPECT_EQ(rate, 2500.0f) << "typed, slider shown: " << shown;
    }
}

struct SizeCase {
    const char* name;
    bool listed;  // the driver gave the sizes 1024 to 8192
    int position;
    int rateMode;
    int size;
};

class RequestedBlockSizeTest : public testing::TestWithParam<SizeCase> { };

// The size read from the slider is multiplied by the rate mode. For example, position 1 reads
// 2048, and at rate mode 4 gives 2048 × 4 = 8192. Without a list, position 3000 at mode 2 gives
// 6000.
TEST_P(RequestedBlockSizeTest, TheShownSliderGivesItsPositionsSizeForEveryGroupedChannel)
{
    const SizeCase& c = GetParam();
    int sizes[4] = {1024, 2048, 4096, 8192};
    auto state = std::make_unique<MainWindowState>();
    if (c.listed) {
        state->SizeList = sizes;
        state->SizeCount = 4;
    }
    state->SizeSliderPosition = c.position;
    state->RateMode = c.rateMode;
    int size = 0;
    RequestedBlockSize(*state, size);
    EXPECT_EQ(size, c.size);
}

INSTANTIATE_TEST_SUITE_P(Positions, RequestedBlockSizeTest,
                         testing::Values(SizeCase{"EntryOfTheList", true, 1, 1, 2048},
                                         SizeCase{"BeyondTheListItsLast", true, 9, 1, 8192},
                                         SizeCase{"AtFourTimesTheRate", true, 1, 4, 8192},
                                         SizeCase{"ThePositionWithoutAList", false, 3000, 2, 6000},
                                         SizeCase{"NoMoreThanAnIntHolds", false, INT_MAX / 2 + 1, 4, INT_MAX}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(RequestedBlockSize, WithTheSliderNotShownATypedSizeAboveTheFloorCounts)
{
    auto state = std::make_unique<MainWindowState>();
    state->SizeSliderShown = 0;
    int size = 1000;
    // A typed size equal to kTypedBlockSizeFloor does not count, so the 1000 passed in stays. 4000
    // is above the floor and replaces it.
    state->TypedBlockSize = kTypedBlockSizeFloor;
    RequestedBlockSize(*state, size);
    EXPECT_EQ(size, 1000);
    state->TypedBlockSize = 4000;
    RequestedBlockSize(*state, size);
    EXPECT_EQ(size, 4000);
}

// The multi-record block: the packet size chosen times the packet number, 0 for what cannot be.
TEST(MultiRecordBlockSize, IsTheChosenPacketSizeTimesThePacketNumber)
{
    const struct {
        int sizeIndex;
        int packetNumber;
        int block;
    } cases[] = {{1, 8, 8192}, {-1, 8, 0}, {3, 1, 0}, {2, 0, 0}, {0, 65536, 0}};
    int sizes[3] = {65536, 1024, -4};
    auto state = std::make_unique<MainWindowState>();
    state->PacketSizeList = sizes;
    state->PacketSizeCount = 3;
    for (const auto& c : cases) {
        state->PacketSizeIndex = c.sizeIndex;
        state->PacketNumber = c.packetNumber;
        EXPECT_EQ(MultiRecordBlockSize(*state), c.block) << c.sizeIndex << " x " << c.packetNumber;
    }
}

}  // namespace
