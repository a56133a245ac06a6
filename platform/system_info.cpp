#include "platform/system_info.h"

#include "platform/library.h"

#include <cstdlib>
#include <filesystem>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {

std::string WithSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

std::string ConfigHome() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return WithSlash(xdg);
    const char* home = std::getenv("HOME");
    return WithSlash(home && *home ? home : "/tmp") + ".config/";
}

}  // namespace

std::string ProgramPath() {
    char buffer[4096];
    const DWORD length = GetModuleFileName(nullptr, buffer, sizeof buffer);
    return std::string(buffer, length);
}

std::string ProgramDirectory() {
    const std::string path = ProgramPath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string WritableDataDirectory() {
    const std::string programDirectory = ProgramDirectory();
    if (::access(programDirectory.c_str(), W_OK) == 0) return programDirectory;
    const std::string directory = ConfigHome() + "quorvi/";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    return directory;
}

std::uint64_t TotalPhysicalMemory() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

const char* ProgramVersion() { return QUORVI_VERSION; }
