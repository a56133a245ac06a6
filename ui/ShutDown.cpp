// Closing the main window and releasing what the start-up bound.
#include "engine/Trace.h"
#include "platform/single_instance.h"
#include "ui/MainWindowForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>

void TMainWindowForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    QCoreApplication::quit();
}

void TMainWindowForm::FormClose()
{
    TraceScope trace("FormClose");
    // A copy that never had a board would write no block size, rate or channels over the
    // configuration of the copy that has the board.
    if (!State.BoardWithOtherCopy)
        SaveConfigurationOnClose();
    session_.ReleaseOnClose();
}

void TMainWindowForm::ReleaseEverything()
{
    TraceScope trace("DESTRUCTOR:\n");
    try {
        session_.ReleaseBoardAndComponents();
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
        session_.FreeComponentLibraries();
        if (State.FileMapping)
            CloseHandle(State.FileMapping);
        State.FileMapping = nullptr;
    } catch (...) {
        TraceLine("\r\nException in TMainWindowForm::~TForm1()");
    }
}
