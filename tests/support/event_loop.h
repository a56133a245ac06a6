#pragma once
// Turning the event loop in tests: until a condition holds (a safety deadline, not a timing
// check), or for a while.
#include <QCoreApplication>
#include <QElapsedTimer>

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
