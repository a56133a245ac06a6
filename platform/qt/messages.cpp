#include "platform/qt/messages.h"

#include "platform/qt/window_handles.h"
#include "platform/qt/window_table.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <future>
#include <memory>

namespace {

constexpr const char* TimerIdProperty = "quorviTimerId";
// A period of 0 still ticks, as on Windows. Shorter periods than Windows grants (10 ms) are kept:
// the acquisition poll asks for 1 ms, and a block read 10 ms late is a gap in a gapless run.
constexpr UINT MinimumTimerMs = 1;

// A message sent from another thread: posted to the window's thread, and the sender is
// answered when the event ends, handled or not (the window may die first).
class CrossThreadMessageEvent : public WindowMessageEvent {
public:
    CrossThreadMessageEvent(UINT message, WPARAM wParam, LPARAM lParam, std::promise<LRESULT> answer)
        : WindowMessageEvent(message, wParam, lParam), answer_(std::move(answer))
    {
    }
    ~CrossThreadMessageEvent() override { answer_.set_value(result); }

private:
    std::promise<LRESULT> answer_;
};

QTimer* FindTimer(QObject* window, UINT_PTR id)
{
    for (QObject* child : window->children()) {
        auto* timer = qobject_cast<QTimer*>(child);
        const QVariant timerId = child->property(TimerIdProperty);
        if (timer && timerId.isValid() && timerId.value<quint64>() == id)
            return timer;
    }
    return nullptr;
}

bool OnCurrentThread(const QObject* window)
{
    return window->thread() == QThread::currentThread();
}

}  // namespace

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return WithLiveWindow(window, [&](QObject* object) {
        QCoreApplication::postEvent(object, new WindowMessageEvent(message, wParam, lParam));
    });
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    QObject* object = WindowObject(window);
    if (!object)
        return 0;
    if (OnCurrentThread(object)) {
        WindowMessageEvent event(message, wParam, lParam);
        QCoreApplication::sendEvent(object, &event);
        return event.result;
    }
    std::promise<LRESULT> answer;
    std::future<LRESULT> result = answer.get_future();
    const bool posted = WithLiveWindow(window, [&](QObject* live) {
        QCoreApplication::postEvent(live, new CrossThreadMessageEvent(message, wParam, lParam, std::move(answer)));
    });
    return posted ? result.get() : 0;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT ms)
{
    QObject* object = WindowObject(window);
    if (!object || id == 0 || !OnCurrentThread(object))
        return 0;
    QTimer* timer = FindTimer(object, id);
    if (!timer) {
        timer = new QTimer(object);
        timer->setProperty(TimerIdProperty, QVariant::fromValue<quint64>(id));
        QObject::connect(timer, &QTimer::timeout, object, [object, id] {
            WindowMessageEvent event(WM_TIMER, id, 0);
            QCoreApplication::sendEvent(object, &event);
        });
    }
    timer->start(static_cast<int>(std::clamp<UINT>(ms, MinimumTimerMs, 0x7FFFFFFF)));
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    QObject* object = WindowObject(window);
    if (!object || !OnCurrentThread(object))
        return FALSE;
    QTimer* timer = FindTimer(object, id);
    if (!timer || !timer->isActive())
        return FALSE;
    timer->stop();
    return TRUE;
}
