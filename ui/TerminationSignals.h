#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to close the program. The handler does only what is
// safe in a handler: at the first signal it arms the close's deadline (alarm) and writes the
// signal's number into a pipe, whose notifier reports it on the thread that made the object;
// later signals change nothing, so no second close starts. A close still running at the
// deadline (a driver that never returns from its stop) ends the process there, with what the
// close saved before it. A signal ignored when the program started stays ignored (nohup).
// One object for the program's life.
#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // From the first signal to the end of the process.
    static constexpr unsigned CloseDeadlineSeconds = 5;

    TerminationSignals();
    // The handlers the program started with come back, and a deadline armed is cancelled:
    // the close has ended.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // "SIGTERM", "SIGINT" or "SIGHUP".
    static const char* Name(int signal);

signals:
    void Received(int signal);

private:
    void ReadPipe();

    QSocketNotifier* notifier_ = nullptr;
};
