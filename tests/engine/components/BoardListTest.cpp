// The list of usable boards made from the registry, and the chosen driver loaded and
// released, with no window: broken entries are skipped, and a failure says why.
#include "engine/Components.h"
#include "engine/DriverChange.h"
#include "tests/components/boards/board_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The registry lists Broken, SimBoardA, Missing and SimBoardD in that order. ListUsableBoards
// returns 2 and packs the usable names from index 0 in registry order, so a skipped entry leaves
// no gap in DeviceNames.
TEST(BoardList, ListsTheUsableBoardsInRegistryOrderAndSkipsTheBrokenOnes)
{
    BoardRegistry registry;
    registry.AddDriver("Broken", BoardLibraryPath("NoCaps"));
    registry.AddDriver("SimBoardA", BoardLibraryPath("A"));
    registry.AddDriver("Missing", BoardLibraryPath("A") + ".missing");
    registry.AddDriver("SimBoardD", BoardLibraryPath("D"));
    ComponentObjects components;
    EXPECT_EQ(ListUsableBoards(components), 2);
    EXPECT_STREQ(components.DeviceNames[0], "SimBoardA");
    EXPECT_STREQ(components.DeviceNames[1], "SimBoardD");
    // Listing the boards loads each library only to test it, and it leaves no library held in
    // DriverSlot afterwards.
    EXPECT_EQ(components.DriverSlot.module, nullptr);
}

TEST(BoardList, NoUsableBoardIsAnEmptyListAndTheWarningSaysWhatTheRegistryHolds)
{
    BoardRegistry registry;
    registry.AddDriver("NoFamily", BoardLibraryPath("NoFamily"));
    ComponentObjects components;
    EXPECT_EQ(ListUsableBoards(components), 0);
    const std::string text = NoUsableBoardText();
    EXPECT_NE(text.find("Failed to load any device driver"), std::string::npos);
    // The warning counts what the registry holds: here one entry, none of them usable. It names
    // the registry file by the path built from the fixture's own directory.
    EXPECT_NE(text.find("Drivers\\1.0 in the registry file " + registry.Directory().File("registry.reg")
                        + ": 1 entries, none usable"),
              std::string::npos)
        << text;
}

TEST(BoardDriver, LoadsTheListedBoardAndReleasesItWithEverythingItHandedOut)
{
    BoardRegistry registry;
    registry.AddDriver("SimBoardA", BoardLibraryPath("A"));
    MainWindowState state;
    ASSERT_EQ(ListUsableBoards(state), 1);
    std::string why;
    state.ADC = LoadBoardDriver(state, 0, 1, why);
    ASSERT_NE(state.ADC, nullptr);
    EXPECT_NE(state.DriverSlot.module, nullptr);
    ASSERT_TRUE(state.ADC->Param(ADCP_BASE_LIST, &state.BaseList));
    ASSERT_NE(state.BaseList, nullptr);
    // These fields are set by hand so that the checks below show that ReleaseBoardDriver resets
    // them as well as the driver, its slot and the base list the driver handed out.
    state.BaseCount = 1;
    state.SetupDone = 1;
    state.AppliedGain = 4;
    state.ChannelGains.Add(2);

    EXPECT_TRUE(ReleaseBoardDriver(state));
    EXPECT_EQ(state.ADC, nullptr);
    EXPECT_EQ(state.DriverSlot.module, nullptr);
    EXPECT_EQ(state.BaseList, nullptr);
    EXPECT_EQ(state.BaseCount, 0);
    EXPECT_EQ(state.ChannelGains.count, 0);
    EXPECT_EQ(state.SetupDone, 0);
    EXPECT_EQ(state.AppliedGain, 0);
    // A second release finds no driver loaded and returns false, so callers can tell a real
    // release from a repeated one.
    EXPECT_FALSE(ReleaseBoardDriver(state));
}

TEST(BoardDriver, AnIndexOutsideTheListLoadsNothingAndAMissingLibrarySaysWhy)
{
    const std::string missing = BoardLibraryPath("A") + ".missing";
    BoardRegistry registry;
    registry.AddDriver("Gone", missing);
    ComponentObjects components;
    // DeviceNames is filled by hand rather than by ListUsableBoards, so index 0 names an entry
    // whose library file does not exist.
    std::snprintf(components.DeviceNames[0], sizeof components.DeviceNames[0], "Gone");
    std::string why = "before";
    // Index 1 is past the single named device, so nothing is loaded, and the earlier text "before"
    // in why is cleared to empty.
    EXPECT_EQ(LoadBoardDriver(components, 1, 1, why), nullptr);
    EXPECT_EQ(why, "");
    EXPECT_EQ(LoadBoardDriver(components, 0, 1, why), nullptr);
    // Index 0 reaches the missing library, and the reason it gives contains that library's path.
    EXPECT_NE(why.find(missing), std::string::npos) << why;
}

}  // namespace
