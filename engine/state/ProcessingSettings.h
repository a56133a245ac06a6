#pragma once
// How a block is processed: spectrum or time, the parameters computed and the averaging.
#include <cstdint>

struct ProcessingSettings {
    int InfoViewChannel = -1;
    std::uint8_t CalcParams = 0;
    std::uint8_t ShowSpectralParams = 0;
    int HarmonicsNumber = 3;
    int Averaging = 1;
    std::uint8_t SpectrumMode = 0;
};
