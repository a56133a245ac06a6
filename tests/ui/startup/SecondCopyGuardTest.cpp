// The second-copy guard between real processes: a copy that is killed leaves nothing that
// keeps the next one out.
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/RunningCopy.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "ui/MainWindowForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SecondCopyGuard : public testing::Test {
protected:
    // The guard of a window of this process; true when it went on.
    bool RunGuard(bool& anotherCopyRuns, bool& published)
    {
        TMainWindowForm form;
        const bool goOn = form.RunSecondCopyGuard(anotherCopyRuns);
        published = form.State.FileMapping != nullptr;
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

TEST_F(SecondCopyGuard, ACopyFromAnotherDirectoryLeavesTheFirstCopysNamesWhenItCloses)
{
    TempDir otherDirectory;
    RunningCopy first;
    ASSERT_EQ(first.Answer(), 0);
    RunningCopy fromElsewhere(GuardCopyIn(otherDirectory));
    EXPECT_EQ(fromElsewhere.Answer(), 0);
    EXPECT_EQ(fromElsewhere.Questions(), 0);
    EXPECT_TRUE(fromElsewhere.Close());

    RunningCopy third;
    EXPECT_EQ(third.Answer(), 1);
    EXPECT_EQ(third.Questions(), 1);
}

TEST_F(SecondCopyGuard, ACopyWithAnotherRuntimeDirectoryLeavesTheFirstCopysNames)
{
    TempDir otherRuntime;
    RunningCopy first;
    ASSERT_EQ(first.Answer(), 0);
    RunningCopy elsewhere(GuardCopyProgram(), otherRuntime.Path());
    EXPECT_EQ(elsewhere.Answer(), 0);
    EXPECT_TRUE(elsewhere.Close());

    RunningCopy third;
    EXPECT_EQ(third.Answer(), 1);
    EXPECT_EQ(third.Questions(), 1);
}

TEST_F(SecondCopyGuard, OnlyTheCopyThatPublishedTheDirectoryRemovesIt)
{
    RunningCopy first;
    ASSERT_EQ(first.Answer(), 0);
    {
        RunningCopy second;
        EXPECT_EQ(second.Answer(), 1);
        EXPECT_TRUE(second.Close());
    }
    RunningCopy third;
    EXPECT_EQ(third.Questions(), 1);
    EXPECT_TRUE(first.Close());
    third.Kill();

    RunningCopy afterwards;
    EXPECT_EQ(afterwards.Answer(), 0);
    EXPECT_EQ(afterwards.Questions(), 0);
}

}  // namespace
