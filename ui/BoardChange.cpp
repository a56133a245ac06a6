// Changing the board from the settings window's device list: the run stopped, the driver
// changed through the engine, and the controls rebuilt for the new board.
#include "engine/DriverChange.h"
#include "engine/Processing.h"
#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "platform/sleep.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"

#include <string>

namespace {

constexpr LocalText kCannotLoadDriver{"Cannot load the driver!", "Не грузится драйвер!"};
constexpr LocalText kDriverNotLoaded{"Failed to load the chosen device driver",
                                     "Не удалось загрузить выбранный драйвер устройства"};
constexpr LocalText kDriverInitError{"An internal error happened while the driver was initialised:\n"
                                     "restart the program, and contact the developer\n"
                                     "if this message keeps appearing",
                                     "Произошла внутренняя ошибка при инициализации драйвера:\n"
                                     "перезапустите программу и обратитесь к разработчику,\n"
                                     "если это сообщение будет регулярно появляться"};

}  // namespace

void TMainWindowForm::ComboBoxDeviceChange(QObject*)
{
    // The user's choice replaces the board a configuration named.
    State.ConfiguredBoard.Release();
    DoDeviceChange(true);
}

void TMainWindowForm::ForgetDriverLists()
{
    ForgetBoardLists(State);
    DropGainRows();
}

// The block and what was measured from it were the old board's: no window shows them, and
// nothing is read out or measured until the new board's first block.
void TMainWindowForm::ForgetShownBlock()
{
    ForgetBlock(State);
    ClearMarkersInfo(State);
    if (ParamsWindow)
        ParamsWindow->ShowPicture({});
    if (State.ShowFrameRate)
        StatusBar1->SetPanelText(0, QString());
    InvalidatePlotArea();
}

void TMainWindowForm::ReleaseDriver()
{
    if (!ReleaseBoardDriver(State))
        return;
    DropGainRows();
    awaitingBoard_ = 0;
    if (HotPlugTimerId) {
        KillTimer(Handle(), TIMER_HOTPLUG);
        HotPlugTimerId = 0;
    }
}

void TMainWindowForm::DoDeviceChange(bool doSetup)
{
    TraceScope trace("DoDeviceChange");
    try {
        if (State.Running) {
            ButtonRunClick(nullptr);
            Sleep(100);
        }
        if (State.ADC) {
            ReleaseDriver();
            MakeInterfaces(1);
            MakeInterfaces(2);
        }
        State.DeviceReady = 0;
        ButtonRun->SetKind(bkRetry);
        ButtonRun->SetCaption(RunCaption(false));
        ButtonRun->setEnabled(false);
        // A rate typed for the old board is not carried over to the new one's rates.
        State.TypedRate = 0.0f;
        ForgetShownBlock();

        TraceLine("\r\nLoading driver");
        std::string why;
        State.ADC = LoadBoardDriver(State, State.DeviceIndex, State.DeviceCount, why);
        if (!State.ADC) {
            TraceLine("\r\nCould not load driver %s", why.c_str());
            ShowEngineStatus([why](int language) {
                const std::string status = kCannotLoadDriver.For(language);
                return why.empty() ? status : status + " " + why;
            });
            MessageBox(Handle(), kDriverNotLoaded.For(State.Language), AppTitle, MB_ICONERROR);
            return;
        }
        TraceLine("\r\nDriver's loaded successfully");
        State.LibraryVersion.clear();
        try {
            State.LibraryVersion = DriverLibraryVersion(State.ADC);
        } catch (...) {
            State.LibraryVersion.clear();
        }
        MakeInterfaces(1);
        if (doSetup) {
            SetupDevice(false, false);
            // The set-up painted the plot before it checked the new board's values: until the
            // first block the axes show the block size and rate checked.
            InvalidatePlotArea();
        }
    } catch (...) {
        TraceLine("\r\nException during configuring the new driver");
        State.SetupDone = 0;
        ShowDriverInitError();
    }
}

void TMainWindowForm::ShowDriverInitError()
{
    MessageBox(Handle(), kDriverInitError.For(State.Language), AppTitle, MB_ICONERROR);
}
