#pragma once
// The acquisition parameters asked for and those the board applied.
#include "engine/state/Limits.h"

#include <cstdint>

struct AcquisitionSettings {
    float SamplingRate = 0.0f;
    std::int64_t RoundedRate = 0;
    std::int64_t AppliedRate = 0;
    float ActualRate = 0.0f;
    float HeaderRate = 0.0f;
    int BlockSize = 0;
    int AppliedBlockSize = 0;
    int FirstChannel = 0;
    int AppliedFirstChannel = 0;
    int ChannelsRequested = 0;
    int ChannelCount = 0;
    int Gain = 0;
    int AppliedGain = 0;
    int TimerDelay[3] = {20, 20, 20};
    float ResultingSampRate = 1000.0f;
    std::uint8_t UseTimerSettings = 0;
    int* ExtSyncGain = nullptr;
    int ExtSyncGainCount = 0;
    int ExtSyncGainIndex = 0;
    int AppliedExtSyncGainIndex = -1;

    // The settings window's choices that the board's records carry.
    std::uint8_t UseTimerRecord = 0;  // a plain board takes the record with its timers' dividers
    int CounterMode[3] = {0, 0, 0};   // the timers' modes as listed; 0 leaves a timer as it is
    std::uint8_t PackMode = 0;        // samples in bursts at BurstRate
    std::uint8_t ExternalStart = 0;
    std::uint8_t ExternalClock = 0;
    std::uint8_t Differential = 0;
    std::uint8_t MultiRecord = 0;  // a block of PacketNumber packets of the listed size
    int PacketSizeIndex = -1;
    int PacketNumber = 0;
    int FrequencySwitch = 0;  // 0 or 1; 0 on a board that has no switch
    int InputFilter = 0;      // 0 none, 1 and 2 the board's filters
    std::uint8_t AcChannel0 = 0;
    std::uint8_t AcChannel1 = 0;
    std::uint8_t ChannelSelected[MAX_CHANNELS] = {};  // the channels of a group ticked at 2x and 4x rate
};
