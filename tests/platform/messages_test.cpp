/*
 * Tests the Win32-style window messages built on Qt: RegisterWindow gives a QObject a handle, and
 * PostMessage, SendMessage and SetTimer turn into WindowMessageEvents that reach the object's
 * event(). RecordingWindow stores each delivery together with the thread that handled it and
 * answers with twice the wParam, so a test can check both where a message arrived and what
 * SendMessage returned; onMessage lets a test act from inside a delivery. Posted messages wait in
 * the queue until the window's thread runs its event loop, which the tests drive through
 * ProcessEventsUntil and ProcessEventsPastTwoTicksOf. The cases cover per-thread ordering, handles
 * of destroyed windows, sends across threads and timers.
 */
#include "platform/qt/messages.h"
#include "platform/qt/window_handles.h"
#include "tests/support/event_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One handled message as the window saw it, with the thread that ran event() for it.
struct Delivery {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    QThread* thread;
};

// A window as the main window is one: it takes WindowMessageEvents in event().
class RecordingWindow : public QObject {
public:
    // The handle stays usable while the object lives; PostingToAWindowThatIsGoneFails shows it
    // stops resolving once the object is deleted.
    RecordingWindow() { handle = RegisterWindow(this); }

    bool event(QEvent* event) override
    {
        // Every other event goes to QObject, so Qt's own event handling for this object keeps
        // working.
        if (event->type() != WindowMessageEvent::EventType())
            return QObject::event(event);
        auto* message = static_cast<WindowMessageEvent*>(event);
        deliveries.push_back({message->message, message->wParam, message->lParam, QThread::currentThread()});
        // The reply lets send tests check the result: a wParam of 21 comes back as 42.
        message->result = static_cast<LRESULT>(message->wParam) * 2;
        if (onMessage)
            onMessage(*message);
        // Returning true marks the message as handled.
        return true;
    }

    std::size_t Count(UINT message) const
    {
        return static_cast<std::size_t>(std::count_if(deliveries.begin(), deliveries.end(),
                                                      [&](const Delivery& d) { return d.message == message; }));
    }

    HWND handle;
    std::vector<Delivery> deliveries;
    std::function<void(WindowMessageEvent&)> onMessage;
};

// A private message number above WM_USER, so it cannot be taken for a system message.
constexpr UINT WM_DATA = WM_USER + 1;

TEST(Messages, PostedMessagesFromEachThreadArriveInOrderOnTheWindowsThread)
{
    RecordingWindow window;
    // Three threads posting 500 messages each give 1500 deliveries to wait for.
    constexpr int Threads = 3, PerThread = 500;
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i)
                EXPECT_TRUE(PostMessage(window.handle, WM_DATA, i, t));
        });
    for (auto& poster : posters)
        poster.join();
    // The threads are joined first so all 1500 posts are queued; nothing is delivered until this
    // thread processes events.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.deliveries.size() == Threads * PerThread; }));

    // next[t] is the sequence number expected next from thread t: messages of different threads
    // may interleave, but thread 1's message 3 must come after its message 2.
    std::vector<WPARAM> next(Threads, 0);
    for (const auto& delivery : window.deliveries) {
        EXPECT_EQ(delivery.message, WM_DATA);
        EXPECT_EQ(delivery.thread, QThread::currentThread());
        ASSERT_EQ(delivery.wParam, next[delivery.lParam]) << "out of order from thread " << delivery.lParam;
        ++next[delivery.lParam];
    }
}

TEST(Messages, PostingToAWindowThatIsGoneFails)
{
    auto window = std::make_unique<RecordingWindow>();
    const HWND handle = window->handle;
    EXPECT_EQ(WindowObject(handle), window.get());
    // Destroying the window must make its handle stop resolving.
    window.reset();
    EXPECT_EQ(WindowObject(handle), nullptr);
    EXPECT_FALSE(PostMessage(handle, WM_DATA, 1, 2));
    EXPECT_EQ(SendMessage(handle, WM_DATA, 1, 2), 0);
    // A timer id of 0 is the failure answer.
    EXPECT_EQ(SetTimer(handle, 1, 10), 0u);
    EXPECT_FALSE(PostMessage(nullptr, WM_DATA, 1, 2));

    RecordingWindow later;
    // Since handles are never reused, a stale handle cannot reach a window created later.
    EXPECT_NE(later.handle, handle) << "handles are never reused";
}

TEST(Messages, UnregisteredWindowReceivesNothingAndRegisteringTwiceKeepsTheHandle)
{
    RecordingWindow window;
    // Registering an already registered object returns its existing handle instead of a new one.
    EXPECT_EQ(RegisterWindow(&window), window.handle);
    UnregisterWindow(window.handle);
    // After UnregisterWindow the handle refuses posts even though the object still lives.
    EXPECT_FALSE(PostMessage(window.handle, WM_DATA, 1, 0));
    // A null object gets no handle.
    EXPECT_EQ(RegisterWindow(nullptr), nullptr);
}

TEST(Messages, PostsRacingTheWindowsDestructionLandOrFailCleanly)
{
    // Repeated for 20 rounds so that the post and the deletion meet at different moments.
    for (int round = 0; round < 20; ++round) {
        auto* window = new RecordingWindow;
        const HWND handle = window->handle;
        std::atomic<bool> failed{false};
        std::thread poster([&] {
            // The poster keeps posting until a post fails, which has to happen once the window is
            // deleted; otherwise join never returns.
            while (PostMessage(handle, WM_DATA, 0, 0))
                std::this_thread::yield();
            failed = true;
        });
        // Delivers some of the posts already queued while the poster is still running.
        QCoreApplication::processEvents();
        // Deleted while posts may still be in flight from the other thread.
        delete window;
        poster.join();
        EXPECT_TRUE(failed);
        // Processes any posts queued before the deletion, so they are handled within this round
        // and do not spill into the next one.
        QCoreApplication::processEvents();
    }
}

TEST(Messages, SendMessageDeliversAtOnceAndReturnsTheResult)
{
    RecordingWindow window;
    // On the window's own thread the message is delivered at once without an event loop: 21 gives
    // 42.
    EXPECT_EQ(SendMessage(window.handle, WM_DATA, 21, 0), 42);
    ASSERT_EQ(window.deliveries.size(), 1u);
    EXPECT_EQ(window.deliveries[0].thread, QThread::currentThread());
}

TEST(Messages, SendMessageFromAnotherThreadWaitsForTheWindowsThread)
{
    RecordingWindow window;
    std::atomic<LRESULT> result{-1};
    // The sender blocks inside SendMessage until this thread processes the event; -1 marks that it
    // has not returned yet.
    std::thread sender([&] { result = SendMessage(window.handle, WM_DATA, 5, 0); });
    ASSERT_TRUE(ProcessEventsUntil([&] { return result != -1; }));
    sender.join();
    // The handler answered 5 with 10 on the main thread, and the blocked sender received that
    // answer.
    EXPECT_EQ(result, 10);
    ASSERT_EQ(window.deliveries.size(), 1u);
    EXPECT_EQ(window.deliveries[0].thread, QThread::currentThread());
}

TEST(Messages, TimerDeliversItsOwnIdUntilKilled)
{
    RecordingWindow window;
    constexpr UINT_PTR TimerId = 77;
    // Success returns the caller's own id.
    EXPECT_EQ(SetTimer(window.handle, TimerId, 10), TimerId);
    // Setting the same id again restarts that timer rather than adding a second one.
    EXPECT_EQ(SetTimer(window.handle, TimerId, 10), TimerId) << "the same id restarts the timer";
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.Count(WM_TIMER) >= 3; }));
    // Each tick carries the timer's id in wParam.
    for (const auto& delivery : window.deliveries)
        EXPECT_EQ(delivery.wParam, TimerId);

    EXPECT_TRUE(KillTimer(window.handle, TimerId));
    // Killing an id that is already gone, or was never set, returns false.
    EXPECT_FALSE(KillTimer(window.handle, TimerId));
    EXPECT_FALSE(KillTimer(window.handle, 12345));
    const std::size_t ticks = window.Count(WM_TIMER);
    // Waiting past two periods after the kill must bring no further ticks.
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(10));
    EXPECT_EQ(window.Count(WM_TIMER), ticks);
    // Id 0 is refused, because 0 is the failure answer.
    EXPECT_EQ(SetTimer(window.handle, 0, 10), 0u);
}

TEST(Messages, TimersKeepSeparateIdsAndMayBeKilledFromTheirOwnTick)
{
    RecordingWindow window;
    // Timer 1 is killed from inside its own first tick.
    window.onMessage = [&](WindowMessageEvent& message) {
        if (message.message == WM_TIMER && message.wParam == 1)
            KillTimer(window.handle, 1);
    };
    SetTimer(window.handle, 1, 10);
    SetTimer(window.handle, 2, 10);
    // Three ticks of timer 2 show that it keeps running after timer 1 is killed; timer 1 must have
    // ticked exactly once.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return std::count_if(window.deliveries.begin(), window.deliveries.end(),
                             [](const Delivery& d) { return d.wParam == 2; })
            >= 3;
    }));
    EXPECT_EQ(std::count_if(window.deliveries.begin(), window.deliveries.end(),
                            [](const Delivery& d) { return d.wParam == 1; }),
              1);
}

TEST(Messages, TimersDieWithTheirWindow)
{
    auto window = std::make_unique<RecordingWindow>();
    ASSERT_NE(SetTimer(window->handle, 3, 10), 0u);
    const HWND handle = window->handle;
    window.reset();
    // The timer went away with the window, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(handle, 3));
    // Running the event loop past two periods must deliver no tick to the deleted window.
    EXPECT_TRUE(ProcessEventsPastTwoTicksOf(10));
}

}  // namespace
