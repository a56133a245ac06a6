#pragma once
// Reading a configuration file's keys: every value is checked against its key's range, and a
// key of the records is read into its field.
#include "engine/texts/LocalText.h"

#include <string>

class LoadConfigFile;
struct MainWindowState;

class ConfigReader {
public:
    // namedFile: the user named the file, which then names no user file of its own.
    explicit ConfigReader(LoadConfigFile& in, bool namedFile = false) : in_(in), namedFile_(namedFile) { }

    LoadConfigFile& File() { return in_; }
    bool NamedFile() const { return namedFile_; }

    // The key's value when the file holds one, checked against the key's range (ConfigKeys):
    // an unusable value gives the key's default and a trace line, or counts as missing when
    // the key has none; a usable one is taken in the key's steps. False: the key is missing,
    // and *out is as it was.
    bool Int(int key, int* out);
    bool Float(int key, float* out);
    bool Flag(int key, bool* out);
    // The key read into its record field; false when the file holds no usable value or the key
    // is applied by a step of the loader rather than read as it stands.
    bool Load(int key, MainWindowState& state);
    // A saved window rectangle (left, top, width, height) or position (left, top), each number
    // within the key's range and the sizes above 0; false when missing or unusable.
    bool WindowRect(int key, int rect[4]);
    bool WindowPair(int key, int pair[2]);
    // Whether either file has the key, with whatever value, an empty one too.
    bool Holds(int key);
    // An entry of a list key inside the key's range; one outside is traced and left out.
    bool ListEntryUsable(int key, double value);

private:
    // Whether *value (read: whether the reader took a number at all) may be used; an unusable
    // one becomes the key's default.
    bool Usable(int key, bool read, double* value);
    template <typename T> bool Take(int key, bool number, T read, T* out);

    // Whether every number of a window place is within the key's range, with a trace line
    // when one is not.
    bool PlaceUsable(int key, const int* numbers, int count);

    LoadConfigFile& in_;
    bool namedFile_;
};

// Why an opened configuration file is not used. Both empty: it holds a usable key and may be
// applied. status is for the status bar; notice is kept for a file that is there and unusable
// (a missing file is no fault: the first start has none).
struct ConfigFileCheck {
    LocalizedText status;
    LocalizedText notice;

    bool Usable() const { return !status; }
};

ConfigFileCheck CheckConfigurationFile(LoadConfigFile& in, const std::string& file);
