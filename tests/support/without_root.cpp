/*
 * Runs checks in a forked child that drops root when it has it, and prepares folders for that
 * child. RunInChild returns a result as the child's exit status, and GiveUpRoot is the child's
 * first step.
 */
#include "tests/support/without_root.h"

#include <filesystem>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool GiveUpRoot()
{
    if (::geteuid() != 0)
        return true;
    // Supplementary groups and the group id are dropped before the user id, because once the user
    // id is no longer root the process may not change them.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(ChildGroupId, ChildGroupId, ChildGroupId) == 0
        && ::setresuid(ChildUserId, ChildUserId, ChildUserId) == 0;
}

}  // namespace

int RunInChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    // _exit keeps the child from running the test process's exit handlers and destructors, and
    // only the low 8 bits of body()'s result reach the parent.
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool ChildCanGiveUpRoot()
{
    // The trial drop happens in a child, so this process keeps root.
    return ::geteuid() != 0 || RunInChild([] { return GiveUpRoot() ? 0 : 1; }) == 0;
}

int RunWithoutRoot(const std::function<int()>& check)
{
    // 126 marks a child that could not give root up, so the check never runs as root.
    return RunInChild([&check] { return GiveUpRoot() ? check() : 126; });
}

void MakeChildFolder(const std::string& path)
{
    fs::create_directories(path);
    fs::permissions(path, fs::perms::owner_all);
    if (::geteuid() == 0 && ::chown(path.c_str(), ChildUserId, ChildGroupId) != 0)
        throw std::runtime_error("cannot hand " + path + " to the child's user");
}

void LetChildThrough(const std::string& path)
{
    fs::permissions(path,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                        | fs::perms::others_exec);
}

void MakeReadOnly(const std::string& path)
{
    fs::permissions(path,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec
                        | fs::perms::others_read | fs::perms::others_exec);
}
