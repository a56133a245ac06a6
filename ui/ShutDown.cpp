// Closing the main window and releasing what the start-up bound.
#include "engine/AutoSave.h"
#include "engine/Components.h"
#include "engine/Trace.h"
#include "platform/qt/messages.h"
#include "platform/single_instance.h"
#include "quorvi/IADCDevice.h"
#include "ui/ClosingAnswers.h"
#include "ui/MainWindowForm.h"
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
        SaveCustomCfg(StartConfigPath.empty() ? nullptr : StartConfigPath.c_str());
}

void TMainWindowForm::FormClose()
{
    TraceScope trace("FormClose");
    // A copy that never had a board would write no block size, rate or channels over the
    // configuration of the copy that has the board.
    if (!State.BoardWithOtherCopy)
        SaveConfigurationOnClose();
    if (State.Running == 1)
        ButtonRunClick(nullptr);
    // A board that is not ready refuses the stop above; no block may be read after its
    // driver is gone.
    State.Running = 0;
    KillAcquisitionTimer();
    ReleaseDriver();
}

void TMainWindowForm::ReleaseEverything()
{
    TraceScope trace("DESTRUCTOR:\n");
    try {
        CloseAutoSaveFile(State.AutoSaveState);
        if (LampTimerId)
            KillTimer(Handle(), LampTimerId);
        LampTimerId = 0;
        if (HotPlugTimerId)
            KillTimer(Handle(), HotPlugTimerId);
        HotPlugTimerId = 0;
        // The window is half gone: stop without the run button's screen updates.
        State.Running = 0;
        KillAcquisitionTimer();
        // Only objects made from a library in the window's own slots are the window's to
        // release; one handed in from outside ends with whoever loaded it.
        if (State.DriverSlot.module)
            ReleaseDriver();
        else if (State.ADC)
            State.ADC->Stop();
        State.ADC = nullptr;
        ReleaseComponentObjects(State);
        // The dialogs go while the window they call back into still exists.
        delete Settings;
        Settings = nullptr;
        for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            delete dialog;
        ParamsWindow = nullptr;
        GainsPopup = nullptr;
        if (InstanceMutex)
            CloseHandle(InstanceMutex);
        InstanceMutex = nullptr;
        FreeComponentSlots(State);
        if (State.FileMapping)
            CloseHandle(State.FileMapping);
        State.FileMapping = nullptr;
    } catch (...) {
        TraceLine("\r\nException in TMainWindowForm::~TForm1()");
    }
}
