// The component libraries bound at start and the boards listed, and everything released when
// the window closes and goes.
#include "engine/Components.h"
#include "engine/AutoSave.h"
#include "engine/Trace.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"
#include "quorvi/IADCDevice.h"

#include <string>

namespace {

// %1 the board, %2 why.
constexpr LocalText kBoardNotLoaded{"Board %1 could not be loaded: %2", "Не удалось загрузить плату %1: %2"};

}  // namespace

void Session::BindDataAndTrelixLibraries()
{
    LoadWriterAndTrelix(State);
}

bool Session::BindDisplayLibraries()
{
    return LoadDisplayObjects(State);
}

bool Session::BindSpectrumLibrary()
{
    return LoadSpectrumObject(State);
}

int Session::DiscoverBoards()
{
    const int listed = ListUsableBoards(State);
    State.DeviceIndex = State.DeviceCount > 0 ? 0 : -1;
    view_.ShowBoardList();
    if (listed == 0)
        view_.ShowMessage(NoUsableBoardText(), AppTitle, MB_ICONWARNING);
    return listed;
}

void Session::ReportBoardNotLoaded(const std::string& name)
{
    std::string why;
    ProbeBoardDriver(name.c_str(), &why);
    TraceLine("\r\nBoard %s could not be loaded: %s", name.c_str(), why.c_str());
    view_.ShowStatus([name, why](int language) { return FormatText(kBoardNotLoaded, language, {name, why}); }, false);
}

void Session::ReleaseOnClose()
{
    if (State.Running == 1)
        ToggleRun();
    // A board that is not ready refuses the stop above; no block may be read after its
    // driver is gone.
    State.Running = 0;
    KillAcquisitionTimer();
    ReleaseDriver();
}

void Session::ReleaseBoardAndComponents()
{
    CloseAutoSaveFile(State.AutoSaveState);
    KillSessionTimer(TIMER_READY_LAMP);
    if (TimerSet(TIMER_HOTPLUG))
        KillSessionTimer(TIMER_HOTPLUG);
    // The window is half gone: stop without the run button's screen updates.
    State.Running = 0;
    KillAcquisitionTimer();
    // Only objects made from a library in the session's own slots are its to release; one
    // handed in from outside ends with whoever loaded it.
    if (State.DriverSlot.module)
        ReleaseDriver();
    else if (State.ADC)
        State.ADC->Stop();
    State.ADC = nullptr;
    ReleaseComponentObjects(State);
}

void Session::FreeComponentLibraries()
{
    FreeComponentSlots(State);
}
