#pragma once
// Program location, the places the program writes to, and memory status.
#include <cstdint>
#include <string>

// Full path of the running program (/proc/self/exe).
std::string ProgramPath();
// Directory of the running program, with a trailing '/'.
std::string ProgramDirectory();

// The user's folders of the XDG base-directory rules, where the program's files go when its
// own directory cannot be written: auto.cfg and the user file (Configuration), the default
// autosave folder (Data), the trace log when the current directory is not writable (State).
enum class UserFolder { Configuration, Data, State };
// $XDG_CONFIG_HOME/quorvi/, $XDG_DATA_HOME/quorvi/ or $XDG_STATE_HOME/quorvi/; a variable that
// is unset or not an absolute path stands for ~/.config, ~/.local/share or ~/.local/state.
std::string UserFolderPath(UserFolder kind);
// `directory` (ending in '/') when this process may write into it, else UserFolderPath(kind),
// created on first use.
std::string WritableOr(const std::string& directory, UserFolder kind);
// The program's directory when it is writable, else UserFolderPath(kind). Ends in '/'.
std::string WritableDirectory(UserFolder kind);

// Total physical memory in bytes.
std::uint64_t TotalPhysicalMemory();
// The project version from CMake, "major.minor.patch".
const char* ProgramVersion();
