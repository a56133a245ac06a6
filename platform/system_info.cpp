/*
 * Finds the running program's path and directory, and picks the user folders of the XDG
 * base-directory rules as a fallback when a directory cannot be written, creating them on the way.
 * The home directory comes from $HOME, then the account database, then /tmp/.
 */
#include "platform/system_info.h"

#include "platform/library.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {

// Appends '/' only when missing: "/home/a" and "/home/a/" both give "/home/a/", and empty gives
// "/".
std::string WithSlash(std::string directory)
{
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

// $HOME, else the account's home directory; the temporary directory only when neither is known.
std::string HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return WithSlash(home);
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir == '/')
        return WithSlash(account->pw_dir);
    return "/tmp/";
}

struct XdgFolder {
    const char* variable;
    const char* underHome;
};

XdgFolder FolderOf(UserFolder kind)
{
    switch (kind) {
    case UserFolder::Configuration: return {"XDG_CONFIG_HOME", ".config/"};
    case UserFolder::Data: return {"XDG_DATA_HOME", ".local/share/"};
    // State breaks out to the return below, which also serves any value outside the three.
    case UserFolder::State: break;
    }
    return {"XDG_STATE_HOME", ".local/state/"};
}

// Every missing folder on the path, with the 0700 the base-directory rules ask for.
void CreateFolders(const std::string& path)
{
    // Starts past the leading '/' and makes each prefix ending before a slash, so "/h/q/" makes
    // "/h" then "/h/q"; mkdir errors are ignored.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
}

}  // namespace

std::string ProgramPath()
{
    char buffer[4096];
    const DWORD length = GetModuleFileName(nullptr, buffer, sizeof buffer);
    return std::string(buffer, length);
}

std::string ProgramDirectory()
{
    const std::string path = ProgramPath();
    const std::size_t slash = path.rfind('/');
    // Keeps the slash, so "/opt/q/bin" gives "/opt/q/"; a path without any '/' gives "./".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string UserFolderPath(UserFolder kind)
{
    const XdgFolder folder = FolderOf(kind);
    // Relative values are invalid by the base-directory rules and are ignored.
    if (const char* base = std::getenv(folder.variable); base && *base == '/')
        return WithSlash(base) + "quorvi/";
    return HomeDirectory() + folder.underHome + "quorvi/";
}

std::string WritableOr(const std::string& directory, UserFolder kind)
{
    if (::access(directory.c_str(), W_OK) == 0)
        return directory;
    const std::string fallback = UserFolderPath(kind);
    CreateFolders(fallback);
    return fallback;
}

std::string WritableDirectory(UserFolder kind)
{
    return WritableOr(ProgramDirectory(), kind);
}

std::uint64_t TotalPhysicalMemory()
{
    struct sysinfo info { };
    if (sysinfo(&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes, so it is multiplied into bytes; 0 when sysinfo
    // fails.
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

const char* ProgramVersion()
{
    return QUORVI_VERSION;
}
