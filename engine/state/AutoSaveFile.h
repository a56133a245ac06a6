#pragma once
// The autosave file that the settings window opens and the acquisition cycle writes each block to.
#include <string>

struct SaveDataAsReadyStruct {
    int file = -1;  // descriptor of the open file, -1 when none
    bool toOneFile = false;
    bool enabled = false;
    int counter = 0;
    std::string path;
    // When no file could be opened: the folder or file that could not be made, and errno.
    std::string failedPath;
    int error = 0;
};
