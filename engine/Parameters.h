#pragma once
// The parameter check: the driver checks and corrects the requested parameters, which are
// taken back into the requested state.
#include "engine/state/MainWindowState.h"

#include <cstdint>

// What the window shows while a check goes on, in the order the check learns it: a value
// shown may start a handler that the rest of the check must follow.
class CheckView {
public:
    virtual ~CheckView() = default;
    // The trigger delay as the driver took it, in the records' units.
    virtual void ShowRecordSyncDelay(int delay) = 0;
    virtual void ShowPacketNumber(int packets) = 0;
    virtual void ShowSyncLevel(int level) = 0;
    // An extended board's check is through: its trigger values as the state holds them.
    virtual void ShowTriggerValues() = 0;
    virtual void ChannelPairChanged() = 0;
    // A plain board is checked for this many channels: its rate and size lists follow.
    virtual void ShowPlainChannelCount(int count) = 0;
};

// A typed block size is taken above this many samples.
inline constexpr int kTypedBlockSizeFloor = 256;

// Whether SamplingRate, as a plain board's record answers it, is the rate of all its channels
// together; not in burst mode, nor where the board's extended caps say it takes each channel's.
bool RateCountsAllChannels(const MainWindowState& state);

// The rate in force in the terms a check asks in: a plain board is asked each channel's rate,
// while SamplingRate keeps what its record answered, the rate of all channels together.
float RateInForceAsAsked(const MainWindowState& state);

// The gain the gain list shows: the one chosen in it, else its first; 0 without a list.
int ChosenGain(const MainWindowState& state);

// The rate the check asks for: the typed rate, at rate mode 1, while there is one; else, while
// the rate slider is shown, the entry of the driver's rate list its position stands for (the two
// positions past the list: the first entry at rate mode 2 and 4) or its kHz without a list; else
// rate as it is.
void RequestedRate(const MainWindowState& state, float& rate, int& rateMode);

// The block the multi-record page asks for: the packet size chosen in the board's list times
// the packet number; 0 when no size is chosen, either is not above 0, or the product does not
// fit an int.
int MultiRecordBlockSize(const MainWindowState& state);

// The most packets the multi-record page offers with the packet size of index sizeIndex in the
// board's list: as many of it as the largest size holds, 1 for the largest size or none chosen.
int PacketNumberLimit(const DeviceDescription& device, int sizeIndex);

// The block size the check asks for: while the size slider is shown, the entry of the driver's
// size list its position stands for (or the position itself without a list) times a rate mode
// of 2 or 4; else a typed size above kTypedBlockSizeFloor; else size as it is.
void RequestedBlockSize(const MainWindowState& state, int& size);

// A channel range the board cannot have is brought within 0..MAX_CHANNELS.
void KeepChannelRangeValid(int& first, int& count);

// Builds the board's record, has the driver check it and takes the corrections back.
// first, count, rate and size are in and out; the result is the driver's.
int CheckRecord(MainWindowState& state, CheckView& view, int& first, int& count, float& rate, int& size, int gain);

// The samples per channel a checked block may have: within what the program holds, and a
// power of two from 1024 in spectrum mode.
int CheckedBlockSize(const MainWindowState& state, int size, int count);

// The block size as the size controls ask for it: on a board that counts its sizes over all
// channels, BlockSize (one channel's part after a check) times the channels checked; else
// BlockSize itself.
int BlockSizeAsAsked(const MainWindowState& state);

// The rate as a whole number, 0 for a value that has none.
std::int64_t TruncatedRate(float rate);
