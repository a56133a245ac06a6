#pragma once
// The board keys (engine/ConfigKeys: the rows whose role is the board's) of a loaded
// configuration whose board this session did not set up (its driver could not be loaded, the
// board was away, or another running copy holds the board): they are saved back as they were
// read, so that the user's board, rate, size, channels and autorun outlive a start without them,
// until the user chooses a board. The configuration itself is kept, so that a board that comes
// later is set up with it.
#include <map>
#include <memory>
#include <string>

class LoadConfigFile;
class SaveConfigFile;

class HeldBoardKeys {
public:
    // Keeps every board key the configuration holds; a configuration without a board holds none.
    void Hold(const std::shared_ptr<LoadConfigFile>& in);
    void Release();
    bool Holding() const { return !keys_.empty(); }
    // The board the held configuration names.
    const std::string& Device() const { return device_; }
    // The configuration the keys were held from; null when none is held.
    const std::shared_ptr<LoadConfigFile>& Configuration() const { return configuration_; }
    // Writes the key as it was read; false when it is not held.
    bool Write(SaveConfigFile& out, int key) const;

private:
    std::map<int, std::string> keys_;
    std::string device_;
    std::shared_ptr<LoadConfigFile> configuration_;
};
