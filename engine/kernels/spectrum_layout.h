#pragma once
// Sizes, rates and frequencies of the per-channel spectra of a block. A spectrum of an
// N-point transform holds N/2 values per channel: bins 1 .. N/2-1, then the Nyquist
// bin, no DC; value j stands for (j + 1) * rate / N.
#include <cstdint>

inline constexpr int kMaxTransformInput = 262144;
inline constexpr int kShortestTransform = 16;

// Samples per channel handed to the transform: the block, at most 262144; data read
// from a file is cut to the largest power of two not above that. 0 for no block.
int TransformInputLength(int blockSamples, bool fromFile);

// Whether the spectrum object refuses an input of this length as too short: it pads an input
// up to a power of two, and its shortest transform is kShortestTransform.
bool TransformInputTooShort(int inputLength);

// Sampling rate of one channel from the board's rate. The board's rate counts all
// channels, and is divided by the channel count, unless the board has the extended
// capability record without the all-channels bit (0x08000000 of its capabilities).
// The extended record's bit 0x20000 of its third word undoes that division; packed
// samples multiply the rate by the channel count.
struct ChannelRateInput {
    double actualRate;
    int channelCount;
    int deviceMode;  // 1: board with the extended capability record
    std::uint32_t deviceCaps;
    bool hasExtCaps;
    std::uint32_t extCapsWord2;  // third 32-bit word of the extended record
    bool packed;
};
double PerChannelRate(const ChannelRateInput& in);

// Frequency of spectrum value `index` of `half` values per channel (half = N/2):
// rate * 0.5 * (index + 1) / half. 0 when half is below 1.
double SpectrumValueFrequency(double rate, int index, int half);
