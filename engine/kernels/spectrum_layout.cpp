/*
 * Sizes the transform input, derives one channel's sampling rate and gives each spectrum value its
 * frequency.
 */
#include "engine/kernels/spectrum_layout.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kCapsRateOverAllChannels = 0x08000000;
constexpr std::uint32_t kExtCapsRatePerChannel = 0x20000;

}  // namespace

int TransformInputLength(int blockSamples, bool fromFile)
{
    if (blockSamples < 1)
        return 0;
    const int length = std::min(blockSamples, kMaxTransformInput);
    // For example, 100000 samples read from a file become 65536, while live data keeps 100000.
    return fromFile ? static_cast<int>(std::bit_floor(static_cast<unsigned>(length))) : length;
}

bool TransformInputTooShort(int inputLength)
{
    return inputLength <= kShortestTransform / 2;
}

double PerChannelRate(const ChannelRateInput& in)
{
    double rate = in.actualRate;
    const bool ratePerChannel = in.deviceMode == 1 && !(in.deviceCaps & kCapsRateOverAllChannels);
    const bool divided = !ratePerChannel && in.channelCount != 0;
    // For example, a rate of 400000 with 4 channels gives 100000; the extended bit or packing
    // multiplies it back to 400000.
    if (divided)
        rate /= in.channelCount;
    if (in.hasExtCaps && divided && (in.extCapsWord2 & kExtCapsRatePerChannel))
        rate *= in.channelCount;
    if (in.packed)
        rate *= in.channelCount;
    return rate;
}

double SpectrumValueFrequency(double rate, int index, int half)
{
    // With rate 1000 and half 512, index 511 gives 500 and index 0 gives about 0.98.
    return half < 1 ? 0.0 : rate * 0.5 * (index + 1.0) / half;
}
