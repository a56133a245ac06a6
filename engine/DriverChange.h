#pragma once
// Changing the board: the chosen driver loaded, its library's version read, and the driver in
// use released with everything it handed out by pointer.
#include "engine/state/MainWindowState.h"

#include <string>

class IADCDevice;

// Loads the driver of the index-th of the listed boards into DriverSlot and makes its object.
// Null when the index names none of them (why stays empty), or when the library or the object
// is missing (why says which).
IADCDevice* LoadBoardDriver(ComponentObjects& components, int index, int listed, std::string& why);

// The library version a.b.c.d when all four parts answer exactly 1, else empty.
std::string DriverLibraryVersion(IADCDevice* device);

// Forgets the lists and records the driver handed out by pointer, and the per-channel gains
// taken from its gain list.
void ForgetBoardLists(MainWindowState& state);

// Stop, "SETUP" to TRELIX, Release, library freed, the driver's lists forgotten; nothing is
// applied or set up any more. False, doing nothing, when no driver is loaded.
bool ReleaseBoardDriver(MainWindowState& state);
