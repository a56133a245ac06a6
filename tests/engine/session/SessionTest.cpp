// The session with no window: a simulated board set up, a run whose block is read, processed and
// handed on to the next start, the stop, and a hot-plug board that goes away and comes back.
// What the window would be told is what the fake view notes; its timers tick and its queue runs
// when the test says.
#include "tests/components/boards/board_harness.h"
#include "tests/engine/session/FakeSessionView.h"

#include "engine/session/Session.h"
#include "tests/support/board_journal.h"
#include "tests/support/wait_until.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SessionTest : public testing::Test {
protected:
    SessionTest() { view.session = &session; }

    ~SessionTest() override
    {
        session.ReleaseBoardAndComponents();
        session.FreeComponentLibraries();
    }

    // Board C listed alone, with blocks ready at once; more switches as given.
    void UseBoardC(const std::vector<std::pair<std::string, std::int64_t>>& switches = {})
    {
        registry.AddDriver("SimBoardC", BoardLibraryPath("C"));
        registry.SetSwitch("C", "TimeScalePercent", 0);
        for (const auto& [name, value] : switches)
            registry.SetSwitch("C", name, value);
    }

    // The board chosen in the device list as a user chooses it, set up.
    void ChooseTheBoard()
    {
        ASSERT_EQ(session.DiscoverBoards(), 1);
        session.State.DeviceIndex = 0;
        session.BoardChosen();
    }

    // The poll timer's ticks until the block awaited is read.
    void TickUntilABlockIsRead()
    {
        view.Pump();
        ASSERT_TRUE(view.timers.count(TIMER_ACQUISITION));
        session.State.DataValid = 0;
        ASSERT_TRUE(WaitUntil([&] {
            session.OnReady();
            return session.State.DataValid != 0;
        }));
    }

    BoardRegistry registry;
    FakeSessionView view;
    Session session{view};
};

TEST_F(SessionTest, ABoardChosenIsLoadedSetUpAndItsControlsShown)
{
    const std::string journal = registry.Directory().File("journal.txt");
    UseBoardC();
    registry.SetSwitch("C", "Journal", journal);
    ChooseTheBoard();

    EXPECT_EQ(session.State.ChosenDeviceName(), "SimBoardC");
    EXPECT_TRUE(session.State.SetupDone);
    EXPECT_TRUE(session.State.DeviceReady);
    EXPECT_EQ(JournalLines(journal, "Setup").size(), 1u);
    EXPECT_NE(JournalLines(journal, "Setup").front().find(" -> 1"), std::string::npos);
    EXPECT_TRUE(view.Told("ShowBoardList"));
    EXPECT_TRUE(view.Told("ShowBoardResources"));
    EXPECT_TRUE(view.Told("ShowBoardChannels 4"));
    EXPECT_TRUE(view.Told("ShowConnectionSpeed USB 1.1"));
    EXPECT_TRUE(view.Told("ShowStatus Device driver setup is ok"));
    EXPECT_TRUE(view.Told("ShowRunAllowed 1"));
    // Board C tells whether it is connected: the session watches it.
    EXPECT_TRUE(session.State.HotPlug);
    EXPECT_TRUE(session.TimerSet(TIMER_HOTPLUG));
    EXPECT_TRUE(view.timers.count(TIMER_HOTPLUG));
    EXPECT_EQ(view.messages, 0);
}

TEST_F(SessionTest, ARunReadsAndProcessesABlockAsksForTheNextAndStops)
{
    const std::string journal = registry.Directory().File("journal.txt");
    UseBoardC();
    registry.SetSwitch("C", "Journal", journal);
    ChooseTheBoard();
    session.State.BlockSize = 1024;

    session.ToggleRun();
    EXPECT_TRUE(session.State.Running);
    EXPECT_TRUE(view.Told("ShowRunState 1"));
    EXPECT_TRUE(session.TimerSet(TIMER_BLOCK_WAIT));
    EXPECT_EQ(JournalLines(journal, "Start").size(), 1u);

    TickUntilABlockIsRead();
    EXPECT_EQ(JournalLines(journal, "GetData").size(), 1u);
    EXPECT_FALSE(session.TimerSet(TIMER_ACQUISITION)) << "a polled block ends its poll";
    EXPECT_EQ(session.State.PendingBlock, session.State.BlockSize);
    EXPECT_EQ(view.told.back(), "InvalidatePlot");

    // The plot painted the block: the next one is asked for.
    session.BlockPainted();
    EXPECT_EQ(session.State.PendingBlock, 0);
    view.Pump();
    EXPECT_EQ(JournalLines(journal, "Start").size(), 2u);
    TickUntilABlockIsRead();
    EXPECT_EQ(JournalLines(journal, "GetData").size(), 2u);

    session.ToggleRun();
    EXPECT_FALSE(session.State.Running);
    EXPECT_EQ(view.told.back(), "ShowRunState 0");
    EXPECT_FALSE(session.TimerSet(TIMER_ACQUISITION));
    EXPECT_FALSE(session.TimerSet(TIMER_BLOCK_WAIT));
    EXPECT_FALSE(view.timers.count(TIMER_BLOCK_WAIT));
    // The painted block asks for nothing once the run has stopped.
    session.BlockPainted();
    view.Pump();
    EXPECT_EQ(JournalLines(journal, "Start").size(), 2u);
    EXPECT_EQ(view.messages, 0);
}

TEST_F(SessionTest, AHotPlugBoardThatGoesAwayIsToldAndIsInitialisedAgainWhenBack)
{
    // Away 300 ms after its set-up, back 300 ms later.
    UseBoardC({{"UnplugAfterMs", 300}, {"ReplugAfterMs", 300}});
    ChooseTheBoard();
    ASSERT_TRUE(session.State.SetupDone);
    session.ToggleRun();
    TickUntilABlockIsRead();

    ASSERT_TRUE(WaitUntil([&] {
        session.CheckHotPlug();
        return session.State.DeviceConnected == 0;
    }));
    EXPECT_TRUE(view.Told("ShowCycleStatus Device is disconnected"));
    EXPECT_TRUE(view.Told("ShowHotPlugNotice Away"));
    EXPECT_TRUE(view.Told("ShowHotPlugWindow"));

    ASSERT_TRUE(WaitUntil([&] {
        session.CheckHotPlug();
        return session.State.DeviceConnected == 1;
    }));
    const std::vector<std::string> back(view.told.end() - 4, view.told.end());
    EXPECT_EQ(back,
              (std::vector<std::string>{"ShowHotPlugNotice Initialising", "ShowHotPlugNotice Reconnected",
                                        "ShowCycleStatus Device is reconnected", "ShowHotPlugWindow"}));
    // Its parameters are applied again, as they were, before its next block.
    EXPECT_TRUE(session.State.ReinitRequired);
    session.BlockPainted();
    view.Pump();
    EXPECT_FALSE(session.State.ReinitRequired);
    TickUntilABlockIsRead();
    EXPECT_TRUE(session.State.Running);
    EXPECT_EQ(view.told.back(), "InvalidatePlot");
    EXPECT_EQ(view.messages, 0);
}

}  // namespace
