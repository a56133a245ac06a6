// The second-copy guard between real processes: a copy that is killed leaves nothing that
// keeps the next one out.
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "ui/MainWindowForm.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class RunningCopy {
public:
    RunningCopy()
    {
        int channel[2];
        if (pipe(channel) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, channel[0]);
        const std::string program = std::string(std::getenv("QUORVI_BUILD_DIR")) + "/tests/startup_guard_copy";
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(channel[1]);
        output_ = fdopen(channel[0], "r");
    }
    ~RunningCopy()
    {
        Kill();
        if (output_)
            std::fclose(output_);
    }

    // What the copy's guard found: 0 alone, 1 another copy ran, -1 no answer.
    int Answer()
    {
        int value = -1;
        if (!output_ || std::fscanf(output_, "%d", &value) != 1)
            return -1;
        return value;
    }
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
};

class SecondCopyGuard : public testing::Test {
protected:

    // The guard of a window of this process; true when it went on.
    bool RunGuard(bool& anotherCopyRuns, bool& published)
    {
        TMainWindowForm form;
        const bool goOn = form.RunSecondCopyGuard(anotherCopyRuns);
        published = form.FileMapping != nullptr;
        return goOn;
    }

    StartupRegistry registry;
    TestDialogResponder dialogs;
};

TEST_F(SecondCopyGuard, AKilledFirstCopyLeavesTheNextCopyAlone)
{
    RunningCopy first;
    ASSERT_EQ(first.Answer(), 0);

    bool anotherCopyRuns = false;
    bool published = false;
    dialogs.QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(RunGuard(anotherCopyRuns, published));
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_FALSE(published);

    dialogs.ClearQuestions();
    dialogs.QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(RunGuard(anotherCopyRuns, published));
    EXPECT_TRUE(anotherCopyRuns);
    EXPECT_FALSE(published);

    first.Kill();
    dialogs.ClearQuestions();
    EXPECT_TRUE(RunGuard(anotherCopyRuns, published));
    EXPECT_FALSE(anotherCopyRuns);
    EXPECT_TRUE(published);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

TEST_F(SecondCopyGuard, ACopyStartedWhileThisOneRunsFindsIt)
{
    TMainWindowForm form;
    bool anotherCopyRuns = true;
    ASSERT_TRUE(form.RunSecondCopyGuard(anotherCopyRuns));
    ASSERT_FALSE(anotherCopyRuns);
    RunningCopy second;
    EXPECT_EQ(second.Answer(), 1);
}

}  // namespace
