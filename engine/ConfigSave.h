#pragma once
// Saving the whole working state as a configuration file: every key is written from the
// records.
#include "engine/texts/LocalText.h"

struct MainWindowState;

struct ConfigSaveOutcome {
    bool saved = false;    // false: the file could not be written (the old one is then whole)
    LocalizedText notice;  // why not, or the new name it went under; empty: saved as asked
};

// path: the file, or null for auto.cfg. A file that is not a configuration is kept and the save
// goes beside it under a new name (ConfigSaveTarget); startFile: the file is the one the program
// starts from, whose next start then reads the new name.
ConfigSaveOutcome SaveConfiguration(const MainWindowState& state, const char* path, bool startFile = false);
