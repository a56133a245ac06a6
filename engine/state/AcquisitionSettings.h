#pragma once
// The acquisition parameters asked for and those the board applied.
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
};
