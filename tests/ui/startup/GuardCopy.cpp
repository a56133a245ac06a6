// A copy of the program for the second-copy guard's tests: runs the guard, prints whether
// another copy ran (1) or not (0) and then holds its names until it is killed.
#include "tests/support/test_dialogs.h"
#include "ui/MainWindowForm.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestDialogResponder dialogs;
    dialogs.SetDefaultMessageBoxAnswer(IDYES);
    TMainWindowForm form;
    bool anotherCopyRuns = false;
    form.RunSecondCopyGuard(anotherCopyRuns);
    std::printf("%d\n", anotherCopyRuns ? 1 : 0);
    std::fflush(stdout);
    for (;;)
        pause();
}
