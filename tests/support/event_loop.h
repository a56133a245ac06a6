#pragma once
// Turning the event loop in tests: until a condition holds (a safety deadline, not a timing
// check), until everything posted so far has been handled, or for a while.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <functional>

inline bool ProcessEventsUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline void ProcessEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Turns the event loop until every event posted so far has been handled, and every one those
// post in turn (a layout that lays out another): a marker posted behind them at the lowest
// priority stays behind them. False when the deadline passed first.
inline bool ProcessPostedEvents(int ms = 10000)
{
    class Marker : public QObject {
    public:
        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            passed = true;
            return true;
        }
        bool passed = false;
    };
    Marker marker;
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
    return ProcessEventsUntil([&] { return marker.passed; }, ms);
}
