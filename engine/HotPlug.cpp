// Hot plug: once a second the board's connection is checked; the user is told when it goes
// away, and the driver re-initialises it when it comes back.
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"
#include "ui/NoticeWindows.h"

#include <QPointer>

TFormHotPlug* TMainWindowForm::HotPlugWindow()
{
    auto* window = findChild<TFormHotPlug*>(QString(), Qt::FindDirectChildrenOnly);
    return window ? window : new TFormHotPlug(this);
}

void TMainWindowForm::StartHotPlugTimer()
{
    if (HotPlugTimerId) {
        KillTimer(Handle(), HotPlugTimerId);
        HotPlugTimerId = 0;
    }
    int supported = 0;
    if (!ADC || ADC->Param(ADCP_HOTPLUG, &supported) < 1 || supported == 0) {
        HotPlug = 0;
        return;
    }
    HotPlug = 1;
    HotPlugTimerId = SetTimer(Handle(), TIMER_HOTPLUG, HOTPLUG_PERIOD_MS);
}

void TMainWindowForm::CheckHotPlug()
{
    if (!ADC)
        return;
    FitStatusPanels();
    if (!SetupDone)
        return;
    int connected = 0;
    ADC->Param(ADCP_CONNECTED, &connected);
    if (DeviceConnected && connected)
        return;
    if (!DeviceConnected && !connected)
        return;

    const bool russian = Language == 1;
    // The window's modal loop goes on dispatching: the main window may be closed, or the
    // driver released, before it returns.
    QPointer<TMainWindowForm> self(this);
    QPointer<TFormHotPlug> window(HotPlugWindow());
    auto showModally = [&] {
        if (!window->isVisible())
            ShowModal(*window);
        return self && window && ADC;
    };

    if (DeviceConnected) {
        DeviceConnected = 0;
        window->ClearTexts();
        window->SetUpperText(russian ? QString::fromUtf8("Устройство отключено") : QString("Device is disconnected"));
        window->StopProgress();
        window->Timer2->start();
        showModally();
        if (window)
            window->Timer2->stop();
        return;
    }

    DeviceConnected = 1;
    window->Timer2->stop();
    window->ClearTexts();
    window->SetUpperText(russian ? QString::fromUtf8("Идет инициализация устройства...") : QString("Init device..."));
    if (!showModally())
        return;
    window->repaint();
    int ok = 0;
    ADC->Param(ADCP_REINIT, &ok);
    window->ClearTexts();
    if (ok) {
        ReinitRequired = 1;
        ReapplyAfterReconnect();
        window->SetUpperText(russian ? QString::fromUtf8("Устройство снова подключено") : QString("Device is reconnected"));
        window->StartProgress();
    } else {
        window->SetUpperText(russian ? QString::fromUtf8("Не удалось инициализировать") : QString("Failed to initialize"));
        window->SetLowerText(russian ? QString::fromUtf8("заново подключенное устройство") : QString("reconnected device"));
        window->StopProgress();
    }
    showModally();
}

void TMainWindowForm::ReapplyAfterReconnect()
{
    // The board forgot its parameters while it was away: the next start applies them again.
    if (Running)
        PostMessage(Handle(), WM_CONTINUE, 0, 0);
}
