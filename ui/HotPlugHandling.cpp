// Hot plug as the window shows it: the connection checked on the timer's tick, the user told
// when the board goes away and when it is back, and its parameters applied again.
#include "engine/HotPlug.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "ui/MainWindowForm.h"
#include "ui/NoticeWindows.h"
#include "ui/QtText.h"

#include <QPointer>

namespace {

constexpr LocalText kDisconnected{"Device is disconnected", "Устройство отключено"};
constexpr LocalText kInitialising{"Initialising the device...", "Идет инициализация устройства..."};
constexpr LocalText kReconnected{"Device is reconnected", "Устройство снова подключено"};
constexpr LocalText kReinitFailed{"Failed to initialise", "Не удалось инициализировать"};
constexpr LocalText kReinitFailedWhat{"the reconnected device", "заново подключенное устройство"};

}  // namespace

TFormHotPlug* TMainWindowForm::HotPlugWindow()
{
    if (auto* window = findChild<TFormHotPlug*>(QString(), Qt::FindDirectChildrenOnly))
        return window;
    auto* window = new TFormHotPlug(this);
    window->SetLanguage(State.Language);
    return window;
}

void TMainWindowForm::StartHotPlugTimer()
{
    if (HotPlugTimerId) {
        KillTimer(Handle(), HotPlugTimerId);
        HotPlugTimerId = 0;
    }
    if (!TakeUpHotPlug(State))
        return;
    HotPlugTimerId = SetTimer(Handle(), TIMER_HOTPLUG, HOTPLUG_PERIOD_MS);
}

void TMainWindowForm::CheckHotPlug()
{
    if (!State.ADC)
        return;
    FitStatusPanels();
    if (!State.SetupDone) {
        SetUpReturnedBoard();
        return;
    }
    const ConnectionChange change = CheckConnection(State, boardAway_);
    if (change == ConnectionChange::Unchanged)
        return;

    TFormHotPlug* window = HotPlugWindow();
    if (change == ConnectionChange::WentAway) {
        ShowCycleStatus(Localized(kDisconnected));
        window->ClearTexts();
        window->SetUpperText(QText(kDisconnected, State.Language));
        window->StopProgress();
        window->Timer2->start();
        ShowHotPlugWindow();
        return;
    }

    boardAway_ = 0;
    window->Timer2->stop();
    window->ClearTexts();
    window->SetUpperText(QText(kInitialising, State.Language));
    if (window->isVisible())
        window->repaint();
    const bool ok = ReinitialiseBoard(State);
    window->ClearTexts();
    if (ok) {
        window->SetUpperText(QText(kReconnected, State.Language));
        window->StartProgress();
        ShowCycleStatus(Localized(kReconnected));
    } else {
        window->SetUpperText(QText(kReinitFailed, State.Language));
        window->SetLowerText(QText(kReinitFailedWhat, State.Language));
        window->StopProgress();
        ShowCycleStatus([](int language) {
            return std::string(kReinitFailed.For(language)) + " " + kReinitFailedWhat.For(language);
        });
    }
    ReapplyAfterReconnect();
    ShowHotPlugWindow();
}

void TMainWindowForm::SetUpReturnedBoard()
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

void TMainWindowForm::ShowHotPlugWindow()
{
    TFormHotPlug* window = HotPlugWindow();
    if (window->isVisible() || hotPlugShowing_)
        return;
    hotPlugShowing_ = 1;
    // Shown from the event loop, not inside the tick: a timer does not fire again inside
    // the nested loop of its own tick, and the checks must go on while the window is up.
    // The loop goes on dispatching, so the main window may be gone when it returns.
    QPointer<TFormHotPlug> shown(window);
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            QPointer<TMainWindowForm> self(this);
            if (shown)
                ShowModal(*shown);
            if (shown)
                shown->Timer2->stop();
            if (self)
                hotPlugShowing_ = 0;
        },
        Qt::QueuedConnection);
}

void TMainWindowForm::ReapplyAfterReconnect()
{
    // The board forgot its parameters while it was away: the ones it had are applied again
    // before its next block, as they were. They are not checked again: that would take the
    // controls and the driver's corrections anew, and the board would come back with other
    // channels, rate or size than it went with. A board that refuses them ends the run after
    // a few tries, whether or not its re-initialisation went well.
    State.ReinitRequired = 1;
    if (State.Running)
        PostMessage(Handle(), WM_CONTINUE, 0, 0);
}
