// Hot plug as the window shows it: the hot-plug window's texts when the board goes away and
// when it is back, and the window shown from the event loop.
#include "engine/session/HotPlugTexts.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/NoticeWindows.h"
#include "ui/QtText.h"

#include <QPointer>

TFormHotPlug* TMainWindowForm::HotPlugWindow()
{
    if (auto* window = findChild<TFormHotPlug*>(QString(), Qt::FindDirectChildrenOnly))
        return window;
    auto* window = new TFormHotPlug(this);
    window->SetLanguage(State.Language);
    return window;
}

void TMainWindowForm::ShowHotPlugNotice(HotPlugNotice notice)
{
    TFormHotPlug* window = HotPlugWindow();
    const int language = State.Language;
    switch (notice) {
    case HotPlugNotice::Away:
        window->ClearTexts();
        window->SetUpperText(QText(kBoardDisconnected, language));
        window->StopProgress();
        window->Timer2->start();
        return;
    case HotPlugNotice::Initialising:
        window->Timer2->stop();
        window->ClearTexts();
        window->SetUpperText(QText(kBoardInitialising, language));
        if (window->isVisible())
            window->repaint();
        return;
    case HotPlugNotice::Reconnected:
        window->ClearTexts();
        window->SetUpperText(QText(kBoardReconnected, language));
        window->StartProgress();
        return;
    case HotPlugNotice::ReinitFailed:
        window->ClearTexts();
        window->SetUpperText(QText(kReinitFailed, language));
        window->SetLowerText(QText(kReinitFailedWhat, language));
        window->StopProgress();
        return;
    }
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
