// Changing the board: the run stopped, the driver in use released, the chosen one loaded and
// the controls rebuilt for it; and the board released for a data file.
#include "engine/DriverChange.h"
#include "engine/Trace.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"
#include "platform/sleep.h"
#include "quorvi/IADCDevice.h"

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

void Session::BoardChosen()
{
    State.ConfiguredBoard.Release();
    DoDeviceChange(true);
}

void Session::ForgetDriverLists()
{
    ForgetBoardLists(State);
    view_.DropGainRows();
}

// The block and what was measured from it were the old board's: no window shows them, and
// nothing is read out or measured until the new board's first block.
void Session::ForgetShownBlock()
{
    ForgetBlock(State);
    view_.ShowBlockForgotten();
}

void Session::ReleaseDriver()
{
    if (!ReleaseBoardDriver(State))
        return;
    view_.DropGainRows();
    awaitingBoard_ = 0;
    if (TimerSet(TIMER_HOTPLUG))
        KillSessionTimer(TIMER_HOTPLUG);
}

void Session::DoDeviceChange(bool doSetup)
{
    TraceScope trace("DoDeviceChange");
    try {
        if (State.Running) {
            ToggleRun();
            Sleep(100);
        }
        if (State.ADC) {
            ReleaseDriver();
            MakeInterfaces(1);
            MakeInterfaces(2);
        }
        State.DeviceReady = 0;
        view_.ShowRunAllowed(false);
        // A rate typed for the old board is not carried over to the new one's rates.
        State.TypedRate = 0.0f;
        ForgetShownBlock();

        TraceLine("\r\nLoading driver");
        std::string why;
        State.ADC = LoadBoardDriver(State, State.DeviceIndex, State.DeviceCount, why);
        if (!State.ADC) {
            TraceLine("\r\nCould not load driver %s", why.c_str());
            view_.ShowStatus(
                [why](int language) {
                    const std::string status = kCannotLoadDriver.For(language);
                    return why.empty() ? status : status + " " + why;
                },
                true);
            view_.ShowMessage(kDriverNotLoaded.For(State.Language), AppTitle, MB_ICONERROR);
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
            view_.InvalidatePlot();
        }
    } catch (...) {
        TraceLine("\r\nException during configuring the new driver");
        State.SetupDone = 0;
        ShowDriverInitError();
    }
}

void Session::ShowDriverInitError()
{
    view_.ShowMessage(kDriverInitError.For(State.Language), AppTitle, MB_ICONERROR);
}

void Session::ReleaseBoardForFileData()
{
    if (!State.ADC)
        return;
    State.ADC->Stop();
    Sleep(100);
    if (State.TrelixFactory)
        State.TrelixFactory->CreateInstance("SETUP", 0);
    State.ADC->Release();
    State.ADC = nullptr;
    ForgetDriverLists();
}
