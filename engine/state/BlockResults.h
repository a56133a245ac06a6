#pragma once
// The block as read and as processed, and what was measured from it.
#include "Classes/mbuffer.h"
#include "engine/kernels/statistics.h"
#include "engine/state/Limits.h"

#include <cstdint>
#include <initializer_list>

// Averaging record of the dynamic parameters.
struct SpectralAverage {
    int count;
    double weight;
    double complement;
};

struct BlockResults {
    MBufferTemplate<short> Samples;
    MBufferTemplate<short> ChannelSamples;
    MBufferTemplate<float> Spectrum;
    MBufferTemplate<float> SpectrumAvg;
    ChannelStats Stats[MAX_CHANNELS] = {};
    SpectralAverage SpectralAvg = {1, 1.0, 0.0};
    std::uint8_t AverageStarted = 0;
    // Scratch of the spectrum: one channel's samples on their way to the transform, and its
    // spectrum on its way into Spectrum.
    MBufferTemplate<short> WorkSamples;
    MBufferTemplate<float> WorkSpectrum;
    // Scratch of the spectra of all channels at once: the block split into one run of samples per
    // channel, and the channels' spectra one after the other before they are interleaved.
    MBufferTemplate<short> ChannelRuns;
    MBufferTemplate<float> ChannelSpectra;
    // Values behind the view's data that the traces may draw from.
    int DisplaySampleCount = 0;
    // Samples per channel of the transform that the spectrum object refused for the block shown,
    // which therefore has no spectrum; 0 while its spectrum or traces are shown.
    int RefusedTransformInput = 0;

    // Values that can be read from data on when it points into Samples or ChannelSamples; 0 when
    // it points into neither.
    int ValuesFrom(const short* data) const
    {
        for (const MBufferTemplate<short>* buffer : {&Samples, &ChannelSamples}) {
            if (buffer->IsEmpty())
                continue;
            const short* begin = buffer->GetShorts();
            const short* end = begin + buffer->GetSize();
            if (data >= begin && data < end)
                return static_cast<int>(end - data);
        }
        return 0;
    }
};
