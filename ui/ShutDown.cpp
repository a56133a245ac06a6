// Closing the main window and releasing what the start-up bound.
#include "engine/Components.h"
#include "engine/Trace.h"
#include "platform/qt/messages.h"
#include "platform/single_instance.h"
#include "quorvi/IADCDevice.h"
#include "quorvi/IFasorix.h"
#include "ui/MainWindowForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>

#include <unistd.h>

void TMainWindowForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    QCoreApplication::quit();
}

void TMainWindowForm::FormClose()
{
    TraceScope trace("FormClose");
    SaveConfigurationOnClose();
    if (Running == 1)
        ButtonRunClick(nullptr);
    // A board that is not ready refuses the stop above; no block may be read after its
    // driver is gone.
    Running = 0;
    KillAcquisitionTimer();
    ReleaseDriver();
}

void TMainWindowForm::ReleaseEverything()
{
    TraceScope trace("DESTRUCTOR:\n");
    try {
        if (AutoSaveState.file >= 0) {
            ::close(AutoSaveState.file);
            AutoSaveState.file = -1;
            if (Settings)
                Settings->ResetAutoSaveFile();
        }
        if (LampTimerId)
            KillTimer(Handle(), LampTimerId);
        LampTimerId = 0;
        if (HotPlugTimerId)
            KillTimer(Handle(), HotPlugTimerId);
        HotPlugTimerId = 0;
        // The window is half gone: stop without the run button's screen updates.
        Running = 0;
        KillAcquisitionTimer();
        // Only objects made from a library in the window's own slots are the window's to
        // release; one handed in from outside ends with whoever loaded it.
        if (DriverSlot.module)
            ReleaseDriver();
        else if (ADC)
            ADC->Stop();
        ADC = nullptr;
        if (Display && DisplaySlot.module)
            Display->Release();
        if (DisplayAA && DisplayAASlot.module)
            DisplayAA->Release();
        if (SpectrumObject && SpectrumSlot.module)
            SpectrumObject->Release();
        Display = DisplayAA = nullptr;
        SpectrumObject = nullptr;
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
        for (FactorySlot* slot : {&DriverSlot, &DisplaySlot, &DisplayAASlot, &SpectrumSlot, &OrvanstorSlot, &TrelixSlot})
            FreeComponentSlot(*slot);
        OrvanstorFactory = TrelixFactory = nullptr;
        if (FileMapping)
            CloseHandle(FileMapping);
        FileMapping = nullptr;
    } catch (...) {
        TraceLine("\r\nException in TMainWindowForm::~TForm1()");
    }
}
