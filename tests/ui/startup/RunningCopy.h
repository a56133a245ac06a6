#pragma once
// A copy of the guard program (tests/ui/startup/GuardCopy.cpp) running as a process of its
// own: it reports what its second-copy guard found and holds its names until it is closed.
#include "tests/support/temp_dir.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

inline std::string GuardCopyProgram()
{
    return std::string(std::getenv("QUORVI_BUILD_DIR")) + "/tests/startup_guard_copy";
}

// The guard copy program placed in another directory (a hard link, else a copy).
inline std::string GuardCopyIn(const TempDir& directory)
{
    const std::string program = directory.File("startup_guard_copy");
    std::error_code error;
    std::filesystem::create_hard_link(GuardCopyProgram(), program, error);
    if (error)
        std::filesystem::copy_file(GuardCopyProgram(), program, error);
    return program;
}

class RunningCopy {
public:
    // The program started with this process's environment, or with another runtime directory.
    explicit RunningCopy(const std::string& program = GuardCopyProgram(), const std::string& runtimeDirectory = {})
    {
        int channel[2];
        if (pipe(channel) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, channel[0]);
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
            if (runtimeDirectory.empty() || std::string(*variable).rfind("XDG_RUNTIME_DIR=", 0) != 0)
                variables.emplace_back(*variable);
        if (!runtimeDirectory.empty())
            variables.push_back("XDG_RUNTIME_DIR=" + runtimeDirectory);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(channel[1]);
        output_ = fdopen(channel[0], "r");
    }
    ~RunningCopy()
    {
        Close();
        if (output_)
            std::fclose(output_);
    }

    // What the copy's guard found: 0 alone, 1 another copy ran, -1 no answer.
    int Answer()
    {
        if (!answered_ && output_)
            answered_ = std::fscanf(output_, "%d %d", &anotherCopy_, &questions_) == 2;
        return answered_ ? anotherCopy_ : -1;
    }
    // The questions the copy was asked, -1 before it answered.
    int Questions() { return Answer() >= 0 ? questions_ : -1; }
    void Kill() { End(SIGKILL); }
    // Closes the copy as the program closes; true when it ended normally.
    bool Close() { return End(SIGTERM); }

private:
    bool End(int signal)
    {
        if (pid_ <= 0)
            return false;
        ::kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    bool answered_ = false;
    int anotherCopy_ = -1;
    int questions_ = -1;
};
