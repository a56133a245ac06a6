#pragma once
// What an accepted parameter record means to the simulated board: block length, pacing,
// channels, front ends and trigger. Built from a record after its corrections.
#include "Signals.h"

#include <array>
#include <cstdint>
#include <vector>

namespace boards {

inline constexpr int kMaxChannels = 32;

struct Acquisition {
    int recordType = 0;
    int frames = 0;             // samples per channel in one block
    double frameRate = 1.0;     // frames per second, paces the blocks
    bool notifyAllowed = true;  // records 1 and 2 ask for the message explicitly

    // Channels delivered: a range (plain boards and sizes over all channels) or the
    // channels flagged in use, through grouping (1, 2 or 4 physical channels per logical one).
    bool channelRange = false;
    int firstChannel = 0;
    int channelCount = 1;
    bool reversed = false;
    int groupMode = 1;
    int logicalChannels = 1;  // channels a record can flag: physical channels / groupMode
    std::uint32_t selection = 0;
    std::array<bool, kMaxChannels> inUse{};
    std::array<ChannelFrontEnd, kMaxChannels> frontEnds{};  // by physical channel

    bool triggerOn = false;
    int triggerChannel = 0;  // physical channel, kExternalTrigger for the trigger input
    bool rising = true;
    double triggerVolts = 0.0;
    int prehistory = 0;

    int PhysicalChannel(int logical) const;
};

inline constexpr int kExternalTrigger = -1;

// Physical channels of one GetData call, in buffer order.
std::vector<int> DeliveredChannels(const Acquisition& acquisition, int readFlags, int channelsInUse);

// Physical channels the board acquires for a block: every channel that a GetData call may
// deliver, whatever its flags and the channels in use it is told after the start.
std::vector<int> AcquiredChannels(const Acquisition& acquisition);

}  // namespace boards
