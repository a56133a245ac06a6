#pragma once
// The configuration file's vocabulary: one table of key numbers, names, comments, ranges and
// the record fields the values live in, that both saving and loading address, so that the two
// cannot drift apart.
#include "engine/ConfigRanges.h"
#include "engine/state/Limits.h"

#include <array>
#include <optional>
#include <string>

struct MainWindowState;
class SaveConfigFile;
class ConfigReader;

enum ConfigKey : int {
    CfgLanguage = 0,
    CfgBlockSize = 1,
    CfgSamplingRate = 2,
    CfgGain = 3,
    CfgFirstChannel = 4,
    CfgChannelsNumber = 5,
    CfgAutorun = 6,
    CfgCycleMode = 7,
    CfgDevice = 8,
    CfgBaseAddress = 9,
    CfgIRQ = 10,
    CfgDRQ = 11,
    CfgRange = 12,
    CfgFSW = 13,
    CfgChan0State = 14,
    CfgChan1State = 15,
    CfgChanSyncState = 16,
    CfgBirstMode = 17,
    CfgExternalStart = 18,
    CfgFontSize = 20,
    CfgXCells = 21,
    CfgYCells = 22,
    CfgFFTMin = 23,
    CfgZoomPercent = 24,
    CfgXScale = 25,
    CfgYScale = 26,
    CfgWindowFunction = 29,
    CfgAveraging = 30,
    CfgM2Mode = 31,
    CfgSynchronization = 32,
    CfgColorSchemeNo = 33,
    CfgSyncLevel = 34,
    CfgSyncSource = 35,
    CfgPrehistory = 36,
    CfgOffset0 = 37,
    CfgOffset1 = 38,
    CfgAnalisysMode = 39,
    CfgPixelMode = 40,
    CfgNormalHiQuolity = 41,
    CfgFadingRate = 42,
    CfgParamWindow = 43,
    CfgCalcParam = 44,
    CfgShowParamsAt = 45,
    CfgParamColums = 46,
    CfgMarkersWindow = 47,
    CfgLinkMarkers = 50,
    CfgColorScheme0 = 52,  // ... CfgColorScheme0 + 9
    CfgMainWindowRect = 62,
    CfgParamWindowRect = 63,
    CfgMarkerWindowRect = 64,
    CfgSetupWindowPos = 65,
    CfgMainWinWax = 66,
    CfgUserConfigFile = 67,
    CfgTimer0Mode = 68,
    CfgTimer0Delay = 69,
    CfgTimer1Mode = 70,
    CfgTimer1Delay = 71,
    CfgTimer2Mode = 72,
    CfgTimer2Delay = 73,
    CfgUseTimerSettings = 74,
    CfgResultingSampRate = 75,
    CfgBlockSizesList = 76,
    CfgSamplingRatesList = 77,
    CfgSnapMarker1ToMax = 78,
    CfgSnapMarker2ToMax = 79,
    CfgMarker1SnapWidth = 80,
    CfgMarker2SnapWidth = 81,
    CfgHarmonicsNumber = 101,
    CfgMarker1Type = 105,
    CfgMarker2Type = 106,
    CfgUseMultiRecord = 120,
    CfgPacketSizeIndex = 121,
    CfgPacketNumber = 122,
    CfgSyncDelay = 123,
    CfgActiveChannel = 124,
    CfgShowReady = 130,
    CfgShowTime = 131,
    CfgWork1 = 138,
    CfgWork2 = 139,
    CfgGains = 146,
    CfgChannel = 147,
    CfgCursor = 148,
    CfgManualInput = 149,
};

inline constexpr int ColorSchemeKeyCount = 10;
// The most entries BlockSizesList and SamplingRatesList keep: the recent values the size and
// rate boxes offer.
inline constexpr int RecentListLength = 10;
// The header written first and the line written before the colour schemes.
inline constexpr int ConfigHeaderText = 3300;
inline constexpr int ColorSchemesTitleText = 5551;

// What a save writes from: the records, and whether the user named the file.
struct ConfigSource {
    const MainWindowState& state;
    bool explicitName;  // a file the user named keeps its user-file entry empty
};

// Where a key's value lives. Every key is written from the records and read into them: into its
// field where the value is taken as it stands, else into what the configuration asks for
// (ConfigRequest), which a loading step resolves against the board or the window.
struct ConfigField {
    void (*save)(const ConfigSource& from, SaveConfigFile& out, int key) = nullptr;
    // False when the file holds no usable value: the field stays as it was. Null for the keys
    // that are written and never read.
    bool (*load)(ConfigReader& in, MainWindowState& state, int key) = nullptr;
};

// The stages of loading, in their order: the board's change and set-up come between the
// first two and the last.
enum class LoadStage {
    Appearance,  // the language, colours, window places and tool windows
    Board,       // the board and its resources
    Settings,    // everything that the board's lists and set-up come before
};

struct ConfigKeyRole {
    LoadStage stage;
    // The board names the value or its lists decide what is taken of it: a board not set up
    // keeps the key as it was read, and a board set up later takes it then.
    bool board;
    // Written as quoted text.
    bool text;
};

struct ConfigKeyEntry {
    int number;
    const char* name;
    const char* comment;  // empty: the entry is written without one
    bool written;         // false: only ever read
    ConfigRange range;
    ConfigKeyRole role;
    ConfigField field;
};

// The pair of channels whose offsets the file holds: the one the settings show, or the first
// when that lies outside the channels.
int ShownChannelPair(const MainWindowState& state);

// What the Gains key holds: every channel's gain, those of the per-channel gains, else the gain
// list's for the first channel while the list is in use; 1 for the others.
std::array<int, MAX_CHANNELS> GainsInForce(const MainWindowState& state);
// What the Channel key holds: the first and last channel and the view channel (-1 all), as the
// channel lists number them: 0 for a channel the lists do not offer, and 0 0 -1 while they offer
// none.
std::array<int, 3> ChannelsInForce(const MainWindowState& state);

// The key's range; the key must be one.
const ConfigRange& KeyRange(int key);
// Every key in key-number order, which is also the order of the saved file.
const ConfigKeyEntry* ConfigKeys(int* count);
// The key's entry, or null for a number that is no key.
const ConfigKeyEntry* FindConfigKey(int number);
// The key's name as the reader and writer address it.
int KeyText(int key);
// The configuration texts by number, or nothing for a number that is not one of them.
std::optional<std::string> ConfigurationText(int number);
// The file to save or load: path, or auto.cfg where the program keeps its own files.
std::string ConfigurationFilePath(const char* path);
// Makes the configuration texts the program's numbered texts.
void InstallConfigurationTexts();
