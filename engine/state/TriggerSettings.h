#pragma once
// The hardware and software trigger.
#include "engine/state/Limits.h"

#include <cstdint>
#include <string>

// The trigger values typed or set with a pop-up slider on the Sync and Input pages.
enum class TriggerValue { Level, Prehistory, Delay, Offset0, Offset1 };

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
    int SyncInputIndex = 0;  // the sync input chosen in its box: 0 high impedance, 1 50 ohms
    int ChannelPrehistory[MAX_CHANNELS] = {};
    int SyncOffset[MAX_CHANNELS] = {};

    // The settings window's trigger choices that the board's records carry, written by the
    // handlers of their controls. Until a board lists its own sync sources, the list is the
    // one the settings window is built with: four inputs, "Ext" and "Master".
    int SyncSourceIndex = 0;  // the sync inputs, then "Ext", then "Master"; -1 none chosen
    int SyncSourceChoices = 6;
    std::uint8_t AcSync = 0;
    int SyncHysteresis = 0;
    int TypedSyncDelay = 0;  // what the delay edit holds, also before Enter takes it as SyncDelay
    // What the level, prehistory and delay edits hold, typed or shown, until Enter takes them.
    std::string TypedSyncLevel = "0";
    std::string TypedPrehistory = "0";
    std::string TypedSyncDelayText = "0";
    // The edit holds a delay, which the records carry in sixteenths; while the board takes a
    // hysteresis there instead (its label shown), the value goes as it is.
    std::uint8_t SyncDelayInSixteenths = 1;
};
