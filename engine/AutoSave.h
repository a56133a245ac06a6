#pragma once
// Autosave: every block read is written to the data file the settings window opened, with a
// description beside it that tells how to read the samples back.
#include "engine/state/AutoSaveFile.h"
#include "engine/texts/LocalText.h"

#include <string>

struct MainWindowState;

// How the block's autosave ended.
struct AutoSaveOutcome {
    // Set when autosave must stop: what could not be done, and which file or folder and why.
    const LocalText* stopped = nullptr;
    std::string failure;
    // The pair of files of a block that could not be written whole is to be removed.
    bool dropBlockFiles = false;
};

// Writes the pending block and its description to state.AutoSaveState, which holds the file
// OpenNextAutoSaveFile opened (or why none could be opened). The description names the board
// chosen and gives each channel's range by the gains chosen for the channels chosen. The first
// failure ends the block: nothing is written after it.
AutoSaveOutcome WriteAutoSaveBlock(MainWindowState& state);

// The pair of files (".dat" and ".txt") of the block at `path`, removed.
void RemoveAutoSaveBlockFiles(const std::string& path);

// Opens the file the next block goes into, below `base`: the one file for all blocks (opened
// once), or the next numbered file that no earlier run left behind. False when the one file
// was open already and nothing changed.
bool OpenNextAutoSaveFile(SaveDataAsReadyStruct& file, const std::string& base);
void CloseAutoSaveFile(SaveDataAsReadyStruct& file);
