#pragma once
// Saving the whole working state as a configuration file: the keys of the records are written
// from their fields, the keys whose values still live in the window's controls by the window.
#include "engine/LocalText.h"

class SaveConfigFile;
struct MainWindowState;

class ConfigWindowValues {
public:
    virtual ~ConfigWindowValues() = default;
    // Writes a key whose value lives in a window control.
    virtual void Write(SaveConfigFile& out, int key) = 0;
};

struct ConfigSaveOutcome {
    bool saved = false;    // false: the file could not be written (the old one is then whole)
    LocalizedText notice;  // why not, or the new name it went under; empty: saved as asked
};

// path: the file, or null for auto.cfg. A file that is not a configuration is kept and the save
// goes beside it under a new name (ConfigSaveTarget).
ConfigSaveOutcome SaveConfiguration(const MainWindowState& state, const char* path, ConfigWindowValues& window);
