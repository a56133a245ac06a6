#pragma once
// A second copy started from the program directory of a running copy would read the same
// configuration and set up the same board. The first copy announces itself with a named
// mutex and publishes its directory in a named mapping.
#include "engine/texts/LocalText.h"
#include "quorvi/WinTypes.h"

inline constexpr const char* INSTANCE_MUTEX_NAME = "__Quorvi__is__present__already__";
inline constexpr const char* INSTANCE_MAPPING_NAME = "$QUORVI_FILE_MAP$";
inline constexpr unsigned INSTANCE_MAPPING_SIZE = 265;

// The named mutex of this copy, closed at the shut-down.
extern HANDLE InstanceMutex;

// Creates or opens the named mutex into InstanceMutex; true when it existed already.
bool IsAnotherInstanceRunning();
// The guard of the start-up: false when the user declined to run a second copy (the question
// goes over owner); anotherCopyRuns then tells the configuration loading to skip the driver
// set-up. The copy that holds the board keeps its mapping in fileMapping until it closes.
bool RunSecondCopyGuard(HWND owner, HANDLE& fileMapping, bool& anotherCopyRuns);
// What the status bar and the caption say while another copy holds the board.
LocalizedText BoardHeldStatus();
LocalizedText BoardHeldCaption();
