// The program ended as the system ends programs (Ctrl+C in its terminal, the terminal closed,
// kill, a stopped service or session): it closes as its close box closes it.
#include "tests/support/saved_config.h"
#include "tests/support/board_journal.h"
#include "tests/ui/startup/ProgramProcess.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/single_instance.h"
#include "ui/SecondCopyGuard.h"
#include "ui/TerminationSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Generous: only a program that does not end waits this long.
constexpr int kDeadlineMs = 60000;

const char* const kStartConfiguration = "Language = 0                  ;\r\n"
                                        "Device = \"SimBoardA\"          ;\r\n"
                                        "FadingRate = 37               ;\r\n";

std::set<std::string> SavedKeys(const std::string& path)
{
    std::istringstream text(ReadTextFile(path));
    std::set<std::string> keys;
    for (std::string line; std::getline(text, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        key.erase(key.find_last_not_of(' ') + 1);
        keys.insert(key);
    }
    return keys;
}

// The calls after the board's last set-up.
std::vector<std::string> CallsAfterSetup(const std::string& journal)
{
    const std::vector<std::string> calls = JournalCalls(journal);
    const auto setup = std::find(calls.rbegin(), calls.rend(), "Setup");
    return {setup.base(), calls.end()};
}

bool OtherCopyRuns()
{
    HANDLE mutex = CreateMutex(nullptr, FALSE, INSTANCE_MUTEX_NAME);
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (mutex)
        CloseHandle(mutex);
    return existed;
}

class TerminationSignal : public testing::Test {
protected:
    // The keys a close through the close box saves from the same start configuration.
    static void SetUpTestSuite()
    {
        if (!closedKeys_.empty())
            return;
        const StartupRegistry registry;
        const std::string config = registry.Directory().File("start.cfg");
        WriteTextFile(config, kStartConfiguration);
        const ScopedEnvironmentVariable closeAtOnce("QUORVI_CLOSE_AFTER_MS", "0");
        ProgramProcess program({"/c", config});
        if (program.WaitForEnd(kDeadlineMs) && program.ExitStatus() == 0)
            closedKeys_ = SavedKeys(config);
    }

    void SetUp() override
    {
        ASSERT_FALSE(closedKeys_.empty()) << "the program closed through its close box saved nothing";
        WriteTextFile(config, kStartConfiguration);
        registry.AddBoardSwitch("A", "\"Journal\"=\"" + journal + "\"");
    }

    // The program started on the configuration, once its board is set up.
    std::unique_ptr<ProgramProcess> StartAndWaitForTheBoard()
    {
        auto program =
            std::make_unique<ProgramProcess>(std::vector<std::string>{"/c", config}, registry.Directory().Path());
        EXPECT_TRUE(
            ProcessEventsUntil([this] { return std::ranges::count(JournalCalls(journal), "Setup") > 0; }, kDeadlineMs));
        return program;
    }

    // Saved whole at the close: every key a close-box close saves, with the values read at the start.
    void ExpectSavedWhole() const
    {
        EXPECT_EQ(SavedKeys(config), closedKeys_);
        const std::string saved = ReadTextFile(config);
        EXPECT_EQ(EntryValue(saved, "FadingRate"), "37");
        EXPECT_EQ(EntryValue(saved, "Device"), "\"SimBoardA\"");
    }

    // The board was stopped and released last.
    void ExpectStoppedAndReleased() const
    {
        const std::vector<std::string> calls = CallsAfterSetup(journal);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "Release");
        EXPECT_GE(std::ranges::count(calls, "Stop"), 1);
    }

    StartupRegistry registry;
    const std::string journal = registry.Directory().File("journal.txt");
    const std::string config = registry.Directory().File("start.cfg");
    static std::set<std::string> closedKeys_;
};

std::set<std::string> TerminationSignal::closedKeys_;

class EachTerminationSignal : public TerminationSignal, public testing::WithParamInterface<int> { };

TEST_P(EachTerminationSignal, ClosesAsTheCloseBoxDoes)
{
    const auto program = StartAndWaitForTheBoard();
    program->Signal(GetParam());

    ASSERT_TRUE(program->WaitForEnd(kDeadlineMs));
    EXPECT_EQ(program->ExitStatus(), 0);
    ExpectSavedWhole();
    ExpectStoppedAndReleased();
    EXPECT_FALSE(OtherCopyRuns());
}

INSTANTIATE_TEST_SUITE_P(Signals, EachTerminationSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(TerminationSignals::Name(info.param)).substr(3);
                         });

TEST_F(TerminationSignal, ASecondSignalDuringTheCloseStartsNoSecondClose)
{
    registry.AddBoardSwitch("A", "\"StopDelayMs\"=dword:000003e8");
    const auto program = StartAndWaitForTheBoard();
    program->Signal(SIGTERM);
    // The close saves first, then stops the board, which takes a second.
    ASSERT_TRUE(ProcessEventsUntil([&] { return EntryValue(ReadTextFile(config), "MainWindowRect") != "<missing>"; },
                                   kDeadlineMs));
    program->Signal(SIGINT);

    ASSERT_TRUE(program->WaitForEnd(kDeadlineMs));
    EXPECT_EQ(program->ExitStatus(), 0);
    ExpectSavedWhole();
    const std::vector<std::string> calls = CallsAfterSetup(journal);
    EXPECT_EQ(std::ranges::count(calls, "Release"), 1);
    EXPECT_EQ(std::ranges::count(calls, "Stop"), 1);
}

TEST_F(TerminationSignal, ACloseWhoseBoardNeverStopsEndsAfterSaving)
{
    registry.AddBoardSwitch("A", "\"StopDelayMs\"=dword:7fffffff");
    const auto program = StartAndWaitForTheBoard();
    program->Signal(SIGTERM);

    ASSERT_TRUE(program->WaitForEnd(kDeadlineMs));
    EXPECT_EQ(program->ExitStatus(), 128 + SIGTERM);
    ExpectSavedWhole();
    EXPECT_EQ(std::ranges::count(CallsAfterSetup(journal), "Release"), 0);
}

// The close tells that the file could not be saved; nobody is there to read it.
TEST_F(TerminationSignal, AQuestionOfTheCloseIsAnsweredUnseenAndTraced)
{
    registry.TurnTraceLogOn();
    chmod(config.c_str(), 0444);
    const auto program = StartAndWaitForTheBoard();
    program->Signal(SIGHUP);

    ASSERT_TRUE(program->WaitForEnd(kDeadlineMs));
    EXPECT_EQ(program->ExitStatus(), 0);
    EXPECT_EQ(ReadTextFile(config), kStartConfiguration);
    ExpectStoppedAndReleased();
    const std::string log = ReadTextFile(registry.Directory().File("LOGFILE.TXT"));
    EXPECT_NE(log.find("Closing on SIGHUP: \""), std::string::npos) << log;
    EXPECT_NE(log.find("answered OK without being shown"), std::string::npos) << log;
}

}  // namespace
