#pragma once
// The hardware and software trigger.
#include "engine/state/Limits.h"

#include <cstdint>

struct TriggerSettings {
    std::uint8_t SyncOn = 0;
    std::uint8_t SyncRising = 1;
    std::uint8_t SoftSync = 0;
    int SoftSyncMode = 0;
    int SoftSyncSmoothing = 8;
    int SyncLevel = 0;
    int Prehistory = 0;
    int SyncDelay = 0;
    int SyncChannel = 0;
    int SyncInputIndex = 0;
    int ChannelPrehistory[MAX_CHANNELS] = {};
    int SyncOffset[MAX_CHANNELS] = {};
};
