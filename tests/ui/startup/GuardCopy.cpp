// A copy of the program for the second-copy guard's tests: runs the guard, prints whether
// another copy ran (1) or not (0) and how many questions it was asked, then holds its names
// until it is killed, or closes as the program closes on SIGTERM.
#include "tests/support/test_dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/SecondCopyGuard.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <signal.h>

namespace {

volatile std::sig_atomic_t closeAsked = 0;

void AskToClose(int)
{
    closeAsked = 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // SIGTERM is held back until the copy waits for it, so that one sent earlier is not missed.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigset_t waiting;
    sigprocmask(SIG_BLOCK, &term, &waiting);
    std::signal(SIGTERM, AskToClose);
    QApplication application(argc, argv);
    TestDialogResponder dialogs;
    dialogs.SetDefaultMessageBoxAnswer(IDYES);
    TMainWindowForm form;
    bool anotherCopyRuns = false;
    RunSecondCopyGuard(form.Handle(), form.State.FileMapping, anotherCopyRuns);
    std::printf("%d %zu\n", anotherCopyRuns ? 1 : 0, dialogs.Count(QuestionKind::MessageBox));
    std::fflush(stdout);
    while (!closeAsked)
        sigsuspend(&waiting);
    return 0;
}
