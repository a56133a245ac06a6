#pragma once
// Program location, writable data directory and memory status.
#include <cstdint>
#include <string>

// Full path of the running program (/proc/self/exe).
std::string ProgramPath();
// Directory of the running program, with a trailing '/'.
std::string ProgramDirectory();
// Where the program writes its own files (auto.cfg, autosave default): the program's
// directory when it is writable, else $XDG_CONFIG_HOME/quorvi/ (created on first use).
// Always ends in '/'.
std::string WritableDataDirectory();
// Total physical memory in bytes.
std::uint64_t TotalPhysicalMemory();
// The project version from CMake, "major.minor.patch".
const char* ProgramVersion();
