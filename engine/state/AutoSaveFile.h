#pragma once
// The autosave file that the settings window opens and the acquisition cycle writes each block to.
#include <string>

struct SaveDataAsReadyStruct {
    int file = -1;  // descriptor of the open file, -1 when none
    bool toOneFile = false;
    bool enabled = false;
    int counter = 0;
    std::string base;  // the name the blocks' files are named after, as the file page holds it
    std::string path;  // the file the blocks go into now: base, or base and its number
    // When no file could be opened: the folder or file that could not be made, and errno.
    std::string failedPath;
    int error = 0;
};
