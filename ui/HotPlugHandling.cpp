#include "ui/HotPlugHandling.h"

#include "engine/session/HotPlugTexts.h"
#include "platform/qt/dialogs.h"
#include "ui/NoticeWindows.h"
#include "ui/QtText.h"

#include <QPointer>

TFormHotPlug* HotPlugWindowOf(QWidget& owner, int language)
{
    if (auto* window = owner.findChild<TFormHotPlug*>(QString(), Qt::FindDirectChildrenOnly))
        return window;
    auto* window = new TFormHotPlug(&owner);
    window->SetLanguage(language);
    return window;
}

HotPlugNotices::HotPlugNotices(QWidget& owner, const int& language) : owner_(owner), language_(language) {}

void HotPlugNotices::Show(HotPlugNotice notice)
{
    TFormHotPlug* window = HotPlugWindowOf(owner_, language_);
    const int language = language_;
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

void HotPlugNotices::ShowWindow()
{
    TFormHotPlug* window = HotPlugWindowOf(owner_, language_);
    if (window->isVisible() || showing_)
        return;
    showing_ = true;
    // Shown from the event loop, not inside the tick: a timer does not fire again inside
    // the nested loop of its own tick, and the checks must go on while the window is up.
    // The loop goes on dispatching, so the owner (and this, which it owns) may be gone when
    // it returns.
    QPointer<TFormHotPlug> shown(window);
    QPointer<QWidget> owner(&owner_);
    QMetaObject::invokeMethod(
        &owner_,
        [this, shown, owner] {
            if (shown)
                ShowModal(*shown);
            if (shown)
                shown->Timer2->stop();
            if (owner)
                showing_ = false;
        },
        Qt::QueuedConnection);
}
