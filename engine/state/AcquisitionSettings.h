#pragma once
// The acquisition parameters asked for and those the board applied.
#include "engine/ConfigRanges.h"
#include "engine/state/Limits.h"

#include <cstdint>
#include <string>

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
    // The tool bar's rate and size sliders as they stand, their ranges as the board gives them
    // (as built until a board sets them), and whether they are shown; the boxes for a typed rate
    // or size are shown instead of them.
    int RateSliderPosition = 1;
    int RateSliderMin = 1;
    int RateSliderMax = 500;
    int SizeSliderPosition = 1024;
    int SizeSliderMin = 1024;
    int SizeSliderMax = 65535;
    std::uint8_t RateSliderShown = 1;
    std::uint8_t SizeSliderShown = 1;
    int TimerDelay[3] = {key_range::TimerDelay.Default(), key_range::TimerDelay.Default(),
                         key_range::TimerDelay.Default()};
    float ResultingSampRate = 1000.0f;
    std::uint8_t UseTimerSettings = 0;
    // What the timer page's divider and rate edits hold, also before applying takes them as
    // TimerDelay and ResultingSampRate.
    std::string TypedTimerDelay[3] = {std::to_string(key_range::TimerDelay.Default()),
                                      std::to_string(key_range::TimerDelay.Default()),
                                      std::to_string(key_range::TimerDelay.Default())};
    std::string TypedTimerRate = "1000";  // ResultingSampRate's first value
    int* ExtSyncGain = nullptr;
    int ExtSyncGainCount = 0;
    int ExtSyncGainIndex = 0;
    int AppliedExtSyncGainIndex = -1;

    // The settings window's choices that the board's records carry, written by the handlers
    // of their controls; each starts as its control is built.
    std::uint8_t UseTimerRecord = 0;  // a plain board takes the record with its timers' dividers
    // The timers' modes as listed: 0 leaves a timer as it is, 1 to 6 are its modes 0 to 5.
    int CounterMode[3] = {key_range::TimerMode.Default(), key_range::TimerMode.Default(),
                          key_range::TimerMode.Default()};
    std::uint8_t PackMode = 0;          // samples in bursts at BurstRate
    std::uint8_t BurstModeOffered = 0;  // the board samples in bursts (its box enabled)
    // The board's inputs take the coupling, the impedance and the offset chosen on the Input page
    // (the groups and edits enabled; the offsets' as built until a board says).
    std::uint8_t CouplingOffered = 0;
    std::uint8_t ImpedanceOffered = 0;
    std::uint8_t OffsetsOffered = 1;
    std::uint8_t ExternalStart = 0;
    std::uint8_t ExternalStartOffered = 1;  // the board takes an external start (its box enabled)
    std::uint8_t ExternalClock = 0;
    std::uint8_t Differential = 0;
    std::uint8_t MultiRecord = 0;  // a block of PacketNumber packets of the listed size
    int PacketSizeIndex = -1;
    int PacketNumber = 1;
    int FrequencySwitch = 0;                          // the switch's item: 0 off, 1 and 2 the board's rates, as saved
    std::uint8_t FrequencySwitchOffered = 1;          // the board has the switch (its group enabled)
    int InputFilter = 0;                              // 0 none, 1 high-pass, 2 low-pass
    std::uint8_t ChannelSelected[MAX_CHANNELS] = {};  // the channels of a group ticked at 2x and 4x rate
};
