#pragma once
// Where a configuration is saved. A file that exists and is not a configuration the program can
// read back (a sound file named by mistake, a text without any key, a file too large to read) is
// never replaced: the configuration goes under a new name beside it instead.
#include <string>

struct ConfigSaveTarget {
    std::string path;      // where to write; empty when no new name was free
    bool renamed = false;  // path is not the requested one
};

// False for a missing or empty file and for a configuration (a text holding a line
// "<key> = ..." of the key table, or nothing but blank and comment lines); true for anything
// else, also for a file that cannot be read; false when the path cannot be looked at.
bool IsForeignToConfiguration(const std::string& path);

// The requested path, or the first of "<name>.saved.cfg", "<name>.saved-2.cfg", ... that may be
// written (<name> is the requested path without its ".cfg").
ConfigSaveTarget ChooseConfigSaveTarget(const std::string& requested);

// The file a start reads for the requested one: the requested file while it is there and a
// configuration; else the configuration a save put beside it, when there is one, so that what
// was saved there comes back (renamed: path is that one).
ConfigSaveTarget ChooseConfigStartFile(const std::string& requested);

// Status texts: language 1 Russian, any other English. error is an errno value. startFile: the
// requested file is the one the program starts from.
std::string ConfigNotSavedText(int language, const std::string& path, int error);
std::string ConfigSavedElsewhereText(int language, const std::string& requested, const std::string& saved,
                                     bool startFile);
std::string ConfigReadElsewhereText(int language, const std::string& requested, const std::string& read);
