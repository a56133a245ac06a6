#pragma once
// How a block is processed: spectrum or time, the parameters computed and the averaging.
#include "engine/ConfigRanges.h"
#include "engine/state/Limits.h"

#include <array>
#include <cstdint>

struct ProcessingSettings {
    int InfoViewChannel = -1;
    std::uint8_t CalcParams = 0;
    std::uint8_t ShowSpectralParams = 0;
    int HarmonicsNumber = 3;
    int Averaging = key_range::Averaging.Default();
    // The spectrum is asked for (the spectrum button is down, as the configuration keeps it), and
    // shown: asked for while the spectrum library is there.
    std::uint8_t SpectrumChosen = 0;
    std::uint8_t SpectrumMode = 0;
    // The settings window's spectrum and measurement choices, written by their handlers.
    int WindowFunction = 1;                     // index in the window list: none, 4-term or 7-term
    int AmplitudeMode = 1;                      // 0: amplitudes in volts, 1: in dB
    int DbFloor = key_range::FFTMin.Default();  // bottom of the dB scale
    std::uint32_t InfoChannels = 0xFFFFFFFFu;   // bit c: board channel c is measured and shown
    std::uint32_t InfoLines = 0x1Fu;            // bit i: the measurement view shows statistics line i
    std::array<std::uint8_t, 2> WorkFlags{};    // kept only for the configuration

    bool InfoChannelTicked(int channel) const
    {
        return channel >= 0 && channel < MAX_CHANNELS && (InfoChannels >> channel & 1u) != 0;
    }
};
