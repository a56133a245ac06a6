#pragma once
// What a loaded configuration asks for where the board's lists or the window decide what is
// taken: each is set when the file holds a usable value, and the loading step that resolves it
// puts what is taken into the records the rest of the program reads (SamplingRate, BlockSize,
// FromChannel, SyncChannel, the windows' places ...). Nothing else reads these.
#include "engine/state/Limits.h"

#include <array>
#include <optional>
#include <string>

struct ConfigRequest {
    std::optional<int> Language;  // 0 English, 1 Russian, 2 the language as it is
    std::optional<std::string> Device;
    std::optional<int> BaseAddress;
    std::optional<int> Irq;
    std::optional<int> Drq;
    std::optional<float> SamplingRate;
    std::optional<float> TimerRate;  // the rate the timers' settings give, over the rate's own
    std::optional<int> BlockSize;
    std::optional<int> FirstChannel;
    std::optional<int> ChannelsNumber;
    std::optional<int> Gain;
    std::optional<float> Range;
    std::optional<bool> ExternalStart;
    std::optional<bool> BurstMode;
    std::optional<int> Synchronization;  // 0 off, 1 rising edge, 2 falling edge
    std::optional<int> SyncSource;       // a channel, or -1 the sync input
    std::optional<int> Impedance;        // 0 1 MOhm, 1 50 Ohm
    std::optional<bool> Autorun;
    // The stored gains and channels: each channel's gain (1 for those a shorter list leaves out),
    // and the first, last and viewed channel (-1 all) as the channel lists number them.
    std::optional<std::array<int, MAX_CHANNELS>> StoredGains;
    std::optional<std::array<int, 3>> StoredChannels;
    // The multi-record controls' packet size (an index in the board's list) and count.
    std::optional<int> PacketSizeIndex;
    std::optional<int> PacketNumber;
    // Window places: left, top, width, height of the frame's corner and the client; the settings
    // window's left and top.
    std::optional<std::array<int, 4>> MainWindowRect;
    std::optional<std::array<int, 4>> ParamWindowRect;
    std::optional<std::array<int, 4>> MarkerWindowRect;
    std::optional<std::array<int, 2>> SetupWindowPos;
    std::optional<bool> MainWindowMaximised;
    std::optional<bool> ParamWindowShown;
    std::optional<bool> MarkersWindowShown;
};
