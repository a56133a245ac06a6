#pragma once
// Checks that need a folder the test cannot write. Root passes every permission check, so such
// a check runs in a child process that gives root up; the folder's write permission is taken
// away as well, which holds for any other user.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/types.h>

// The ids the child takes when the test runs as root; no account of that number needs to exist.
inline constexpr uid_t ChildUserId = 65534;
inline constexpr gid_t ChildGroupId = 65534;

// False only when this process is root and a child of it cannot give root up (no CAP_SETUID).
bool ChildCanGiveUpRoot();
#define SKIP_UNLESS_CHILD_CAN_GIVE_UP_ROOT()                                                                           \
    do {                                                                                                               \
        if (!ChildCanGiveUpRoot())                                                                                     \
            GTEST_SKIP() << "running as root, and a child process cannot give root up here";                           \
    } while (0)

// Forks and returns body()'s result as the child's exit status. The child's exit status, or -1
// when it did not exit normally.
int RunInChild(const std::function<int()>& body);
// RunInChild, where the child gives up root first when it has it.
int RunWithoutRoot(const std::function<int()>& check);
// A folder the child of RunWithoutRoot may write into: made with mode 0700 and owned by the
// child's user.
void MakeChildFolder(const std::string& path);
// Lets the child of RunWithoutRoot read and pass through a folder of the test's (mode 0755).
void LetChildThrough(const std::string& path);
// Takes the write permission of a folder away for everybody (mode 0555).
void MakeReadOnly(const std::string& path);
