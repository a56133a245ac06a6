// The main window's message map, which hands the session its messages and timers, and the
// window rectangle it keeps.
#include "platform/qt/messages.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"
#include "ui/StatusTexts.h"
#include "ui/WindowArrangement.h"

#include <QMoveEvent>
#include <QResizeEvent>

void TMainWindowForm::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOVE:
        // LParam packs the position as two 16-bit halves, x low and y high. The cast through
        // int16_t keeps negative coordinates: a window at x = -8 arrives as 0xFFF8 and is stored
        // as -8.
        State.MainWindowRect[0] = static_cast<std::int16_t>(message.LParam & 0xFFFF);
        State.MainWindowRect[1] = static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF);
        message.Result = 0;
        return;
    case WM_GETMINMAXINFO:
        // The minimum size is reapplied from State on every such message.
        setMinimumSize(State.MinFormWidth, State.MinFormHeight);
        message.Result = 0;
        return;
    case WM_TIMER:
        // The ready lamp's timer stands for the callback it has on the original platform.
        if (message.WParam == TIMER_ACQUISITION)
            session_.OnReady();
        else if (message.WParam == TIMER_HOTPLUG)
            session_.CheckHotPlug();
        else if (message.WParam == TIMER_READY_LAMP)
            session_.LampOff();
        else if (message.WParam == TIMER_BLOCK_WAIT)
            session_.WatchBlockWait();
        return;
    case WM_SYSCOMMAND: WMSysCommand(message); return;
    case WM_DATA_READY: session_.OnReady(); return;
    case WM_CONTINUE: session_.ContinueAcquisition(message.WParam); return;
    case WM_RUN_TOGGLE:
        repaint();
        session_.ToggleRun();
        return;
    default: return;
    }
}

void TMainWindowForm::Resizing(Qt::WindowStates state)
{
    // Minimised, maximised and full-screen geometry is not stored, so MainWindowRect keeps the
    // last normal rectangle.
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    State.MainWindowRect[0] = x();
    State.MainWindowRect[1] = y();
    State.MainWindowRect[2] = width();
    State.MainWindowRect[3] = height();
}

void TMainWindowForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    Resizing(windowState());
    // arrangement_ is made at the end of the constructor; the null check covers moves and resizes
    // that arrive before then.
    if (arrangement_)
        arrangement_->Moved();
}

void TMainWindowForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Resizing(windowState());
    if (arrangement_)
        arrangement_->Resized();
    // The status panels are refitted to the new width after every resize.
    status_->FitStatusPanels();
    update();
}
