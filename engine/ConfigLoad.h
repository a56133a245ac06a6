#pragma once
// Loading a configuration into the records. The keys are read through the key table
// (engine/ConfigKeys) into their fields, or into what the configuration asks for
// (ConfigRequest) where the board's lists decide what is taken; the functions below resolve
// those requests against the board the records describe. The session's load
// (engine/session/Load.cpp) runs the stages with its steps that change the board and the
// windows between them.
#include "engine/ConfigKeys.h"
#include "engine/ConfigListValues.h"

#include <optional>

class ConfigReader;
struct MainWindowState;

// Reads every key of the stage that the file holds; a missing key leaves its field as it was.
void ReadConfigurationStage(ConfigReader& in, MainWindowState& state, LoadStage stage);

// The listed board the configuration names; none when it names none or one not listed.
std::optional<int> RequestedDeviceIndex(const MainWindowState& state);

// The impedance asked for where the channels or the default have another; none otherwise.
std::optional<int> RequestedImpedanceChange(const MainWindowState& state);

// The language to show: the one asked for, or the one in force for "2"; English where the
// fonts have no Cyrillic. Nothing when none was asked for.
std::optional<int> RequestedLanguage(const MainWindowState& state);

// The board's resources asked for, chosen where the board lists them.
void TakeRequestedResources(MainWindowState& state);

// Burst mode and the external start where the board offers them, else off.
void TakeRequestedInputMode(MainWindowState& state);

// The input range asked for, found in the range list or added to it.
std::optional<ListedRange> TakeRequestedRange(MainWindowState& state);

// The rate asked for, taken from the board's rate list (RateMode 1 with it, or 2 for the
// doubled rate; the rate slider's position with it). Returns the rate held over for a board
// without a list (0: none asked for, or taken).
float TakeRequestedRate(MainWindowState& state);

// The block size asked for: the first listed size that holds it (the size slider's position
// being its index), or as asked without a list (the position being the size). False when none
// was asked for.
bool TakeRequestedBlockSize(MainWindowState& state);

// The rate held over for a board without a rate list, once the rate slider has the board's
// range: on an extended board the slider at its whole kHz, the rate taken down to them where it
// lies more than 1001 Hz above; on a plain board whose rate counts all channels, the slider at
// the whole kHz of each of `channels` channels, the rate as it stands. A rate between the
// slider's kHz is kept as the typed rate the check asks for; ResultingSampRate is the rate asked.
void TakeHeldRate(MainWindowState& state, float rate, int channels);

// The first channel and the count asked for, within the listed channels (both must be asked
// for), and the gain asked for where the board's gain list has it.
bool TakeRequestedChannels(MainWindowState& state, int listedChannels);
bool TakeRequestedGain(MainWindowState& state);

// The gain's index in the board's gain list; -1 when the list does not hold it.
int GainListIndex(const DeviceDescription& device, int gain);

// The stored gains and channels: each channel's gain (or the one gain) where the board's gain
// list holds it, else the list's first gain (1 without a list); the first, last and viewed
// channel where the channel lists offer them, else the first entry (all channels viewed). A file
// without them leaves the gains and the channels in force when the load began (the board's set-up
// in between starts its lists afresh), and the one gain its Gain key took. True where
// the board counts its block and rate over all channels and was last checked with another
// channel range, which gave it another block and rate for each channel.
bool TakeStoredGainsAndChannels(MainWindowState& state);

// The trigger asked for: on with its edge, or off. False when none was asked for.
bool TakeRequestedSynchronization(MainWindowState& state);

// The sync source asked for on this board; the sync-source choice to select, if any.
std::optional<int> TakeRequestedSyncSource(MainWindowState& state);

// The timers' settings in use as their box says, and the rate they give where the
// configuration holds it; false when it does not.
bool TakeRequestedTimerRate(MainWindowState& state);

// A board's trigger level is a signed byte; the program's software trigger takes the whole
// 16-bit code.
void KeepSyncLevelInRange(MainWindowState& state);

// The packet size (its index in the board's list, 0 for -1) and the packet count that the
// multi-record controls take: those asked for, else those in force when the load began (the
// board's set-up and check in between may show others).
int RequestedPacketSizeIndex(const MainWindowState& state, int inForce);
int RequestedPacketNumber(const MainWindowState& state, int inForce);
