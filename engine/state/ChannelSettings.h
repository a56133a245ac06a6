#pragma once
// The channels shown and acquired, their inputs, offsets and gains, and the channel being
// dragged on the plot.
#include "Classes/mlist.h"
#include "engine/state/Limits.h"

#include <cstdint>
#include <optional>

struct ChannelSettings {
    int ViewChannel = 0;
    int FromChannel = 0;
    int ToChannel = 0;
    std::uint8_t ReverseChannels = 1;
    int RateMode = 1;
    int ChannelPair = 0;
    int InputOffset[MAX_CHANNELS] = {};
    int ChannelFlags[MAX_CHANNELS] = {};
    int InputCoupling[MAX_CHANNELS] = {};
    int InputImpedance[MAX_CHANNELS] = {};
    int DefaultImpedance = 0;
    float InputRange = 5.0f;
    float UnitsPerCode = 5.0f;
    float ChannelOffset[MAX_CHANNELS] = {};
    float ChannelOffsetShown[MAX_CHANNELS] = {};
    MSimpleList<int> ChannelGains;
    MSimpleList<int> AppliedChannelGains;
    // Which gain control the window shows: the button of the per-channel gains pop-up, or the
    // one gain list for all channels (the window starts with the list).
    std::uint8_t GainsPerChannelShown = 0;
    std::uint8_t GainChoiceShown = 1;
    // The gain list for all channels: whether it is enabled (the board gave gains), and the
    // gain its item shows, none while it shows none.
    std::uint8_t GainListEnabled = 1;
    std::optional<int> GainListChoice;
    int ChannelListLength = 0;          // the channels the tool bar's channel lists offer
    std::uint8_t ManualInputRange = 0;  // the input range is chosen by hand, not the board's own
    int SelectedChannel = 0;
    int DragChannel = 0;
    int ChannelToolType = 0;
    std::uint8_t DragAllChannels = 0;
    std::uint8_t DragMode = 0;
    int DragLastCode = 0;
    int BufferChannels = 0;
};
