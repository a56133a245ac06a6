#pragma once
// The block as read and as processed, and what was measured from it.
#include "Classes/mbuffer.h"
#include "engine/kernels/statistics.h"
#include "engine/state/Limits.h"

#include <cstdint>

// Averaging record of the dynamic parameters.
struct SpectralAverage {
    int count;
    double weight;
    double complement;
};

struct BlockResults {
    MBufferTemplate<short> Samples;
    MBufferTemplate<short> ChannelSamples;
    MBufferTemplate<float> DisplayData;
    MBufferTemplate<float> Spectrum;
    MBufferTemplate<float> SpectrumAvg;
    ChannelStats Stats[MAX_CHANNELS] = {};
    SpectralAverage SpectralAvg = {1, 1.0, 0.0};
    std::uint8_t AverageStarted = 0;
};
