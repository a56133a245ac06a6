// The second-copy guard between copies of the program: copies started in this process, and
// copies as processes of their own, one of which is killed and leaves nothing that keeps the
// next one out.
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/RunningCopy.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "ui/MainWindowForm.h"
#include "ui/SecondCopyGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

class SecondCopyGuard : public testing::Test {
protected:
    // The guard of a window of this process; true when it went on.
    bool RunGuard(bool& anotherCopyRuns, bool& published)
    {
        TMainWindowForm form;
        const bool goOn = RunSecondCopyGuard(form.Handle(), form.State.FileMapping, anotherCopyRuns);
        published = form.State.FileMapping != nullptr;
        return goOn;
    }

    StartupRegistry registry;
    TestDialogResponder dialogs;
};

// A copy of the program started in this process, whose second-copy question gets the answer
// given; it holds its own handle of the mutex, which the window's shut-down closes.
class StartedCopy {
public:
    explicit StartedCopy(TestDialogResponder& dialogs, int answer = IDYES)
    {
        dialogs.ClearQuestions();
        dialogs.SetDefaultMessageBoxAnswer(answer);
        result = form->Start();
        asked = dialogs.Count(QuestionKind::MessageBox);
        mutex_ = std::exchange(InstanceMutex, nullptr);
    }
    ~StartedCopy() { Close(); }
    void Close()
    {
        if (!form)
            return;
        InstanceMutex = mutex_;
        form.reset();
    }

    std::unique_ptr<TMainWindowForm> form = std::make_unique<TMainWindowForm>();
    TMainWindowForm::StartupResult result{};
    std::size_t asked = 0;

private:
    HANDLE mutex_ = nullptr;
};

// A holds the board; B, answered Yes, runs for files only; A closes. The next copy, C, finds
// nobody holding the board and takes it as the first copy would, without a question; a copy
// started while C holds it is asked again.
TEST_F(SecondCopyGuard, TheFirstCopyToStartAfterTheBoardsCopyClosedTakesTheBoard)
{
    auto a = std::make_unique<StartedCopy>(dialogs);
    ASSERT_EQ(a->result, TMainWindowForm::StartupResult::Ready);
    ASSERT_TRUE(a->form->State.DeviceReady);
    StartedCopy b(dialogs);
    ASSERT_EQ(b.asked, 1u);
    ASSERT_FALSE(b.form->State.DeviceReady);
    ASSERT_EQ(b.form->State.BoardWithOtherCopy, 1);
    a.reset();

    StartedCopy c(dialogs);
    EXPECT_EQ(c.result, TMainWindowForm::StartupResult::Ready);
    EXPECT_EQ(c.asked, 0u);
    EXPECT_TRUE(c.form->State.DeviceReady);
    EXPECT_TRUE(c.form->ButtonRun->isEnabled());
    EXPECT_NE(c.form->State.FileMapping, nullptr);
    EXPECT_EQ(c.form->State.BoardWithOtherCopy, 0);
    EXPECT_EQ(c.form->windowTitle().toStdString().find("board held by the other copy"), std::string::npos);

    StartedCopy d(dialogs, IDNO);
    EXPECT_EQ(d.asked, 1u);
    EXPECT_EQ(d.result, TMainWindowForm::StartupResult::Declined);
    EXPECT_FALSE(d.form->State.DeviceReady);
}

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
    ASSERT_TRUE(RunSecondCopyGuard(form.Handle(), form.State.FileMapping, anotherCopyRuns));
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
