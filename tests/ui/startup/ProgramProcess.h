#pragma once
// The built program (build/bin/quorvi) running as a process of its own, with this process's
// environment (the test's registry, runtime directory and offscreen platform) and the
// termination signals as the system delivers them by default: signalled, and waited for.
#include "tests/support/event_loop.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

class ProgramProcess {
public:
    // The arguments after the program's name; the current directory is directory unless empty.
    explicit ProgramProcess(const std::vector<std::string>& arguments, const std::string& directory = {})
    {
        const std::string program = std::string(std::getenv("QUORVI_BUILD_DIR")) + "/bin/quorvi";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!directory.empty())
            posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        // Whatever the test runner ignores or blocks, the program gets the signals a terminal gives.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t set;
        sigemptyset(&set);
        posix_spawnattr_setsigmask(&attributes, &set);
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&set, signal);
        posix_spawnattr_setsigdefault(&attributes, &set);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    // A program still running is killed.
    ~ProgramProcess()
    {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const
    {
        if (pid_ > 0 && !status_)
            ::kill(pid_, signal);
    }
    // True once the program has ended; false when it still runs after ms.
    bool WaitForEnd(int ms)
    {
        return ProcessEventsUntil([this] { return Ended(); }, ms);
    }
    // Its exit status once it has exited; -1 while it runs or when a signal ended it.
    int ExitStatus() const { return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1; }

private:
    bool Ended()
    {
        int status = 0;
        if (!status_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = status;
        return status_.has_value() || pid_ <= 0;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};
