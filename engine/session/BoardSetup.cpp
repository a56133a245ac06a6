// Setting the board up with the resources chosen in the device page's lists: the notice while
// the driver works, and the messages on the outcome.
#include "engine/DriverSetup.h"
#include "engine/Trace.h"
#include "engine/session/HotPlugTexts.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"
#include "platform/sleep.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <cstdint>
#include <string>

namespace {

// Each text carries two language forms, and For picks the one for State.Language.
constexpr LocalText kIrqBusy{"The chosen interrupt (IRQ) is used by another device.\n"
                             "This could make the program work incorrectly,\n"
                             "so this interrupt will not be used.",
                             "Выбранное прерывание занято другим устройством\n"
                             "Из-за этого возможна некорректная работа программы\n"
                             "Поэтому данное прерывание не будет использовано"};
constexpr LocalText kDrqBusy{"The chosen DMA channel is used by another device.\n"
                             "This could make the program work incorrectly,\n"
                             "so this DMA channel will not be used.",
                             "Выбранный канал ПДП занят другим устройством,\n"
                             "из-за чего возможна некорректная работа программы,\n"
                             "Этот канал ПДП использован не будет."};
constexpr LocalText kNoControllerInfo{"Could not get the information about the interface\n"
                                      "controller of the external device. Please check\n"
                                      "the controller's settings in the BIOS.",
                                      "Не удалось получить сведения о контроллере\n"
                                      "интерфейса внешнего устройства. Проверьте,\n"
                                      "пожалуйтса, настройки контроллера в BIOS."};
constexpr LocalText kSetupFailedStatus{"Could not set up the device driver", "Не удалось настроить драйвер"};
constexpr LocalText kSetupDone{"Device driver setup is ok", "Драйвер настроен успешно"};

}  // namespace

// SetupDevice clears BoardIdentity and calls this first, so during a set-up the caption shows no
// board name until a successful set-up restores or reads one.
void Session::ComposeBoardCaption()
{
    State.BoardCaption = BoardCaptionText(State.BoardIdentity, State.LibraryVersion, State.Language);
    view_.ShowBoardCaption();
}

void Session::ChangeIRQ()
{
    const int index = State.ChosenIrqIndex;
    // Nothing happens without a driver or IRQ list, before any set-up chose an interrupt, for an
    // index out of range, or when the chosen interrupt is already the one set up. The index may
    // equal IrqCount, which is the closing no-interrupt entry.
    if (!State.ADC || !State.IrqList || State.SetupIrqIndex < 0 || index < 0 || index > State.IrqCount
        || index == State.SetupIrqIndex)
        return;
    if (IrqBusy(State.ADC, State.IrqList[index])) {
        view_.ShowMessage(kIrqBusy.For(State.Language), AppTitle, MB_ICONWARNING);
        // A busy interrupt on a board already set up, or one with no default to fall back on, puts
        // the list back on the set-up choice and stops. On a first set-up the default is chosen
        // instead and the set-up goes on with it.
        if (State.SetupDone || State.DefaultIrqIndex < 0) {
            State.ChosenIrqIndex = State.SetupIrqIndex;
            view_.ShowResourceChoice();
            return;
        }
        State.ChosenIrqIndex = State.DefaultIrqIndex;
        view_.ShowResourceChoice();
    }
    // A light set-up that warns if the driver itself reports the interrupt busy.
    SetupDevice(true, true);
}

void Session::ChangeDRQ()
{
    const int index = State.ChosenDrqIndex;
    // Unlike the IRQ list, this list has no entry at DrqCount. A busy DMA channel always puts the
    // choice back without a set-up.
    if (!State.ADC || !State.DrqList || State.SetupDrqIndex < 0 || index < 0 || index >= State.DrqCount
        || index == State.SetupDrqIndex)
        return;
    if (DrqBusy(State.ADC, State.DrqList[index])) {
        view_.ShowMessage(kDrqBusy.For(State.Language), AppTitle, MB_ICONWARNING);
        State.ChosenDrqIndex = State.SetupDrqIndex;
        view_.ShowResourceChoice();
        return;
    }
    SetupDevice(true, false);
}

void Session::ResourceChosen(BoardResource list, int index)
{
    switch (list) {
    case BoardResource::Irq:
        State.ChosenIrqIndex = index;
        ChangeIRQ();
        return;
    case BoardResource::Drq:
        State.ChosenDrqIndex = index;
        ChangeDRQ();
        return;
    case BoardResource::Base:
        State.ChosenBaseIndex = index;
        // Another base address of a board that counts over all its channels sets it up whole.
        SetupDevice(!(State.DeviceCaps & ADCCAP_ALL_CHANNELS), false);
        return;
    }
}

void Session::TestAfterSetupChosen(bool test)
{
    // A full set-up follows the choice, so a test that was just turned on runs on the board at
    // once.
    State.TestAfterSetup = test ? 1 : 0;
    SetupDevice(false, false);
}

void Session::SetupDevice(bool light, bool warnOnBusyIrq)
{
    // A running acquisition is stopped for the set-up and restarted at the end only when the board
    // comes out ready; after a failure it stays stopped.
    const bool wasRunning = State.Running != 0;
    // A light set-up of a board set up before keeps its name, as it keeps the caption.
    const std::string identityBefore = State.BoardIdentity;
    // Cleared first, so only a not-connected result further down leaves the session waiting for
    // the board.
    awaitingBoard_ = 0;
    try {
        State.BoardIdentity.clear();
        ComposeBoardCaption();
        TraceScope trace("SetupDevice");
        KillAcquisitionTimer();
        if (wasRunning) {
            ToggleRun();
            Sleep(100);
        }
        // Stays 0 until a set-up succeeds, so any failure or exception leaves the run disallowed
        // at the end.
        State.DeviceReady = 0;
        if (State.ADC) {
            // An index of -1 is passed for a resource list the board does not have.
            const int baseIndex = State.BaseList ? State.ChosenBaseIndex : -1;
            const int irqIndex = State.IrqList ? State.ChosenIrqIndex : -1;
            const int drqIndex = State.DrqList ? State.ChosenDrqIndex : -1;
            const int base = ResourceListEntry(State.BaseList, State.BaseCount, baseIndex);
            // The IRQ list keeps its closing "no interrupt" entry beyond IrqCount.
            int irq = ResourceListEntry(State.IrqList, State.IrqCount + 1, irqIndex);
            const int drq = ResourceListEntry(State.DrqList, State.DrqCount, drqIndex);
            // An interrupt found busy before the call is dropped to 0 (no interrupt), and the
            // default index is recorded as the one set up.
            if (IrqBusy(State.ADC, irq)) {
                irq = 0;
                State.SetupIrqIndex = State.DefaultIrqIndex;
            } else {
                State.SetupIrqIndex = irqIndex;
            }
            State.SetupDrqIndex = drqIndex;

            view_.RepaintPlot();
            view_.ShowSetupNotice(true);
            int result = 0;
            // With an interrupt, the driver is asked to notify the window with WM_DATA_READY. If
            // it reports the interrupt busy, the set-up is repeated without one and irq becomes 0.
            if (irq != 0) {
                const DriverNotifyRecord notify{view_.WindowHandle(), WM_DATA_READY, 0};
                result = State.ADC->Setup(base, drq, static_cast<std::uint32_t>(irq) | ADC_IRQ_WITH_NOTIFY, &notify);
                if (result == ADC_SETUP_IRQ_BUSY) {
                    if (warnOnBusyIrq)
                        view_.ShowMessage(kIrqBusy.For(State.Language), AppTitle, MB_ICONWARNING);
                    irq = 0;
                    result = State.ADC->Setup(base, drq, 0, nullptr);
                }
            } else {
                result = State.ADC->Setup(base, drq, 0, nullptr);
            }
            view_.ShowConnectionSpeed(UsbSpeedName(State.ADC));
            view_.ShowSetupNotice(false);

            // Rates are read and the acquisition controls rebuilt from them whatever the result,
            // and the hot-plug timer starts on failure too.
            ReadRatesAfterSetup(State, State.ADC);
            MakeInterfaces(2);
            TraceLine("\r\nSetup returned %d", result);
            StartHotPlugTimer();
            // Holds the interrupt actually used, which is 0 when the set-up ran without one.
            State.NotifyMode = irq;

            // Results below 1 are failures. Only the not-connected and no-controller-information
            // results of a hot-plug board are handled apart; every other result gets a failure
            // text made from its value.
            if (result < 1) {
                State.SetupDone = 0;
                if (result == ADC_SETUP_NOT_CONNECTED && State.HotPlug) {
                    State.DeviceConnected = 0;
                    view_.ShowStatus(Localized(kBoardDisconnected), false);
                    view_.WarnBoardAway();
                    // Only now: a check while the warning is up must not set the board up
                    // inside this set-up.
                    awaitingBoard_ = 1;
                } else if (result == ADC_SETUP_NO_CONTROLLER_INFO && State.HotPlug) {
                    State.DeviceConnected = 0;
                    view_.ShowMessage(kNoControllerInfo.For(State.Language), AppTitle, MB_ICONWARNING);
                } else {
                    view_.ShowStatus(Localized(kSetupFailedStatus), true);
                    view_.ShowCaption(AppTitle);
                    view_.ShowMessage(SetupFailedText(result, State.Language), AppTitle, MB_ICONERROR);
                }
            } else if (!State.TestAfterSetup || State.ADC->Test() != 0) {
                // Reached when the set-up succeeded and, if testing is on, Test returned nonzero.
                // A failed test leaves DeviceReady at 0 and shows no message.
                State.DeviceConnected = 1;
                State.DeviceReady = 1;
                State.BoardWithOtherCopy = 0;
                // A light set-up of a board already set up keeps its caption and controls.
                // Otherwise the name is read, the controls are rebuilt, and the lists are set to
                // the resources actually used, including the default interrupt when the chosen one
                // was busy.
                if (light && State.SetupDone) {
                    State.BoardIdentity = identityBefore;
                    ComposeBoardCaption();
                } else {
                    const BoardName board = ReadBoardName(State.ADC);
                    // An empty label leaves the identity cleared and the window caption unchanged.
                    if (!board.label.empty()) {
                        view_.ShowCaption(AppTitle + " [" + board.label + "]");
                        State.BoardIdentity = board.identity;
                    }
                    ComposeBoardCaption();
                    MakeInterfaces(2);
                    if (State.BaseList)
                        State.ChosenBaseIndex = baseIndex;
                    if (State.IrqList)
                        State.ChosenIrqIndex = State.SetupIrqIndex;
                    if (State.DrqList)
                        State.ChosenDrqIndex = State.SetupDrqIndex;
                    view_.ShowResourceChoice();
                    State.SetupDone = 1;
                }
                view_.ShowStatus(Localized(kSetupDone), true);
                // The configured board is set up at last: from now on its keys follow the window.
                if (State.DeviceIndex >= 0 && State.ConfiguredBoard.Device() == State.ChosenDeviceName())
                    State.ConfiguredBoard.Release();
                if (State.TrelixFactory)
                    State.TrelixFactory->CreateInstance("Setup", reinterpret_cast<std::intptr_t>(State.ADC));
            }
        }
    } catch (...) {
        TraceLine("\r\nException during setup");
        State.SetupDone = 0;
        ShowDriverInitError();
    }
    // Reached after an exception too, so the run control always ends up following DeviceReady and
    // the driver.
    const bool ready = State.DeviceReady && State.ADC;
    view_.ShowRunAllowed(ready);
    if (ready && wasRunning)
        ToggleRun();
}
