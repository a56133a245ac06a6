#pragma once
// A second copy started from the program directory of a running copy would read the same
// configuration and set up the same board. The first copy announces itself with a named
// mutex and publishes its directory in a named mapping.
inline constexpr const char* INSTANCE_MUTEX_NAME = "__Quorvi__is__present__already__";
inline constexpr const char* INSTANCE_MAPPING_NAME = "$QUORVI_FILE_MAP$";
inline constexpr unsigned INSTANCE_MAPPING_SIZE = 265;

// Creates or opens the named mutex into InstanceMutex; true when it existed already.
bool IsAnotherInstanceRunning();
