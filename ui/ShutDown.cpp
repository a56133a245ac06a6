// Closing the main window and releasing what the start-up bound.
#include "engine/Trace.h"
#include "platform/single_instance.h"
#include "ui/BoardPagesControls.h"
#include "ui/ClosingAnswers.h"
#include "ui/MainWindowForm.h"
#include "ui/SecondCopyGuard.h"
#include "ui/TerminationSignals.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>

void TMainWindowForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Asked again (a signal during a close-box close, main after its loop), it ends nothing twice.
    if (closed_)
        return;
    closed_ = true;
    FormClose();
    QCoreApplication::quit();
}

void TMainWindowForm::EndOnSignal(int signal)
{
    if (closingAnswers_)
        return;
    const char* name = TerminationSignals::Name(signal);
    TraceLine("\r\n%s: the program closes as its close box closes it", name);
    closingAnswers_ = std::make_unique<ClosingAnswers>(name);
    closingAnswers_->CloseOpenQuestions();
    QCoreApplication::exit(0);
}

void TMainWindowForm::SaveConfigurationForLogOut()
{
    TraceScope trace("Log-out");
    if (!State.BoardWithOtherCopy)
        session_.SaveCustomCfg(StartConfigArgument(), StartConfigArgument());
}

void TMainWindowForm::FormClose()
{
    TraceScope trace("FormClose");
    // A copy that never had a board would write no block size, rate or channels over the
    // configuration of the copy that has the board.
    if (!State.BoardWithOtherCopy)
        session_.SaveConfigurationOnClose(StartConfigArgument());
    session_.ReleaseOnClose();
}

void TMainWindowForm::ReleaseEverything()
{
    TraceScope trace("DESTRUCTOR:\n");
    try {
        session_.ReleaseBoardAndComponents();
        // The dialogs go while the window they call back into still exists.
        boardPages_.reset();
        delete Settings;
        Settings = nullptr;
        for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            delete dialog;
        ParamsWindow = nullptr;
        GainsPopup = nullptr;
        if (InstanceMutex)
            CloseHandle(InstanceMutex);
        InstanceMutex = nullptr;
        session_.FreeComponentLibraries();
        if (State.FileMapping)
            CloseHandle(State.FileMapping);
        State.FileMapping = nullptr;
    } catch (...) {
        TraceLine("\r\nException in TMainWindowForm::~TForm1()");
    }
}
