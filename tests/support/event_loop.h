#pragma once
// Turning the event loop in tests until a condition holds. The deadline is a safety net that
// only fails the test, never a timing check: a test never waits for a fixed time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <memory>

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

// Turns the event loop until everything posted so far, paint requests included, has been handled.
inline bool ProcessEventsPostedSoFar(int ms = 10000)
{
    // Posted at the paint requests' low priority, behind them; it marks itself passed as it is
    // deleted once handled.
    class Marker : public QEvent {
    public:
        explicit Marker(std::shared_ptr<bool> passed) : QEvent(Type()), passed_(std::move(passed)) { }
        ~Marker() override { *passed_ = true; }

    private:
        static QEvent::Type Type()
        {
            static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
            return type;
        }
        std::shared_ptr<bool> passed_;
    };
    auto passed = std::make_shared<bool>(false);
    QCoreApplication::postEvent(QCoreApplication::instance(), new Marker(passed), Qt::LowEventPriority);
    return ProcessEventsUntil([&] { return *passed; }, ms);
}

// Turns the event loop until everything posted so far has been handled and then a timer of `ms`
// has ticked twice: by then a timer of that period or a shorter one left running has ticked too
// (timers fire in the order they fall due).
inline bool ProcessEventsPastTwoTicksOf(int ms)
{
    if (!ProcessEventsPostedSoFar())
        return false;
    QTimer witness;
    witness.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    QObject::connect(&witness, &QTimer::timeout, [&ticks] { ++ticks; });
    witness.start(ms);
    return ProcessEventsUntil([&] { return ticks >= 2; });
}
