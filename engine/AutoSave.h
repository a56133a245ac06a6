#pragma once
// Autosave: every block read is written to the data file the settings window opened, with a
// description beside it that tells how to read the samples back.
#include "engine/state/AutoSaveFile.h"
#include "engine/state/Limits.h"
#include "engine/texts/LocalText.h"

#include <string>

struct MainWindowState;

// What the window's controls show when the block is written: the gain of each board channel
// (each above 0), the first channel chosen and the board's name.
struct AutoSaveShown {
    int gains[MAX_CHANNELS] = {};
    int firstChannel = 0;
    std::string board;
};

// How the block's autosave ended.
struct AutoSaveOutcome {
    // The file was closed: whoever else holds its descriptor must forget it.
    bool fileClosed = false;
    // Set when autosave must stop: what could not be done, and which file or folder and why.
    const LocalText* stopped = nullptr;
    std::string failure;
    // The pair of files of a block that could not be written whole is to be removed.
    bool dropBlockFiles = false;
};

// Writes the pending block and its description to state.AutoSaveState, which holds the file
// OpenNextAutoSaveFile opened (or why none could be opened). The first failure ends the block:
// nothing is written after it.
AutoSaveOutcome WriteAutoSaveBlock(MainWindowState& state, const AutoSaveShown& shown);

// The pair of files (".dat" and ".txt") of the block at `path`, removed.
void RemoveAutoSaveBlockFiles(const std::string& path);

// Opens the file the next block goes into, below `base`: the one file for all blocks (opened
// once), or the next numbered file that no earlier run left behind. False when the one file
// was open already and nothing changed.
bool OpenNextAutoSaveFile(SaveDataAsReadyStruct& file, const std::string& base);
void CloseAutoSaveFile(SaveDataAsReadyStruct& file);
