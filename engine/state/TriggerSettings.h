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

    // The settings window's trigger choices that the board's records carry.
    int SyncSourceIndex = -1;  // the sync inputs, then "Ext", then "Master"; -1 none chosen
    int SyncSourceChoices = 0;
    int SyncInputChoice = 0;  // the second sync input chosen
    std::uint8_t AcSync = 0;
    int SyncHysteresis = 0;
    std::uint8_t RisingEdgeChosen = 0;  // as the tool bar's edge buttons show
    std::uint8_t FallingEdgeChosen = 0;
    int TypedSyncDelay = 0;  // what the delay edit holds
    // The edit holds a delay, which the records carry in sixteenths; while the board takes a
    // hysteresis there instead (its label shown), the value goes as it is.
    std::uint8_t SyncDelayInSixteenths = 1;
};
