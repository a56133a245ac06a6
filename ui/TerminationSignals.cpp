/*
 * Turns SIGTERM, SIGINT and SIGHUP into the Received signal through a pipe. The constructor makes
 * a non-blocking, close-on-exec pipe with a read notifier, then installs the deadline handler and
 * the request handlers. A handler writes one byte into the pipe, and ReadPipe reads it back on the
 * notifier's thread. The pipe ends, the saved handlers and the first signal live in file-scope
 * variables that every object shares.
 */
#include "ui/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The order of this list is the index into startHandlers and installed.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};
// 0 means no signal has come yet; OnCloseDeadline builds the exit status from it.
std::atomic<int> firstSignal{0};
struct sigaction startHandlers[std::size(kSignals)];
bool installed[std::size(kSignals)] = {};
struct sigaction startAlarmHandler;

static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use lock-free atomics");

void OnTerminationSignal(int signal)
{
    int none = 0;
    // Only the handler that finds 0 goes on; a later signal finds the first one's number and
    // returns.
    if (!firstSignal.compare_exchange_strong(none, signal))
        return;
    // write may change errno, and the interrupted code may still read it.
    const int savedErrno = errno;
    alarm(TerminationSignals::CloseDeadlineSeconds);
    const unsigned char number = static_cast<unsigned char>(signal);
    // The pipe is non-blocking, so a full pipe makes this write fail instead of blocking inside
    // the handler.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

void OnCloseDeadline(int)
{
    static constexpr char kText[] = "quorvi: the close did not end in time; the program ends without it\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kText, sizeof kText - 1);
    // 128 plus the signal's number, the usual shell status; SIGTERM (15) gives 143.
    _exit(128 + firstSignal.load());
}

struct sigaction Handler(void (*function)(int))
{
    struct sigaction action = {};
    action.sa_handler = function;
    // Interrupted system calls restart, and none of the three signals can interrupt a handler that
    // is running.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    return action;
}

bool IgnoredAtStart(int signal)
{
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

TerminationSignals::TerminationSignals()
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);
    // The SIGALRM handler is in place before any request handler can arm the alarm.
    const struct sigaction deadline = Handler(OnCloseDeadline);
    sigaction(SIGALRM, &deadline, &startAlarmHandler);
    const struct sigaction request = Handler(OnTerminationSignal);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        installed[i] = !IgnoredAtStart(kSignals[i]) && sigaction(kSignals[i], &request, &startHandlers[i]) == 0;
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (installed[i])
            sigaction(kSignals[i], &startHandlers[i], nullptr);
    // The deadline is cancelled before SIGALRM gets its start handler back.
    alarm(0);
    sigaction(SIGALRM, &startAlarmHandler, nullptr);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

const char* TerminationSignals::Name(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

void TerminationSignals::ReadPipe()
{
    unsigned char number = 0;
    // Reads until the empty non-blocking pipe makes read fail, emitting once for each byte.
    while (::read(pipeEnds[0], &number, 1) == 1)
        emit Received(number);
}
