// Hot plug: the connection checked on the timer's tick, the user told when the board goes away
// and when it is back, and its parameters applied again; a board that was away at its set-up is
// set up when it comes.
#include "engine/HotPlug.h"
#include "engine/session/HotPlugTexts.h"
#include "engine/session/Session.h"

void Session::StartHotPlugTimer()
{
    if (TimerSet(TIMER_HOTPLUG))
        KillSessionTimer(TIMER_HOTPLUG);
    if (!TakeUpHotPlug(State))
        return;
    SetSessionTimer(TIMER_HOTPLUG, HOTPLUG_PERIOD_MS);
}

void Session::CheckHotPlug()
{
    if (!State.ADC)
        return;
    view_.FitStatusPanels();
    if (!State.SetupDone) {
        SetUpReturnedBoard();
        return;
    }
    const ConnectionChange change = CheckConnection(State, boardAway_);
    if (change == ConnectionChange::Unchanged)
        return;

    if (change == ConnectionChange::WentAway) {
        view_.ShowCycleStatus(Localized(kBoardDisconnected), false);
        view_.ShowHotPlugNotice(HotPlugNotice::Away);
        view_.ShowHotPlugWindow();
        return;
    }

    boardAway_ = 0;
    view_.ShowHotPlugNotice(HotPlugNotice::Initialising);
    if (ReinitialiseBoard(State)) {
        view_.ShowHotPlugNotice(HotPlugNotice::Reconnected);
        view_.ShowCycleStatus(Localized(kBoardReconnected), false);
    } else {
        view_.ShowHotPlugNotice(HotPlugNotice::ReinitFailed);
        view_.ShowCycleStatus(
            [](int language) {
                return std::string(kReinitFailed.For(language)) + " " + kReinitFailedWhat.For(language);
            },
            false);
    }
    ReapplyAfterReconnect();
    view_.ShowHotPlugWindow();
}

void Session::SetUpReturnedBoard()
{
    if (!awaitingBoard_ || !State.HotPlug)
        return;
    if (!BoardConnected(State))
        return;
    // As if the user had chosen the board again; a set-up that finds it away once more waits
    // for it again. The set-up ends the hold of the configuration that names the board, and
    // rebuilds its controls: the board then takes that configuration as it would have at start.
    awaitingBoard_ = 0;
    const HeldBoardKeys configured = State.ConfiguredBoard;
    SetupDevice(false, false);
    const int device = State.DeviceIndex;
    if (State.DeviceReady && configured.Holding() && device >= 0 && device < MAX_DEVICES
        && configured.Device() == State.DeviceNames[device])
        ApplyConfiguredBoard(configured.Configuration());
}

void Session::ReapplyAfterReconnect()
{
    // The board forgot its parameters while it was away: the ones it had are applied again
    // before its next block, as they were. They are not checked again: that would take the
    // controls and the driver's corrections anew, and the board would come back with other
    // channels, rate or size than it went with. A board that refuses them ends the run after
    // a few tries, whether or not its re-initialisation went well.
    State.ReinitRequired = 1;
    if (State.Running)
        view_.PostContinuation(0);
}
