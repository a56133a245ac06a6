#pragma once
// Loading 16-bit samples into the work buffer, written once and compiled with each form's
// instructions: the mean is the exact integer sum over the count (as a double it is what the
// running double sum gives), each sample less the mean times the window entry in double. The sum
// runs in 32-bit parts of at most 2^15 samples, which cannot overflow and vectorise.
// Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include <algorithm>
#include <cstdint>

namespace fasorix {
namespace {

// out[i] for i < count; window null: no window.
inline void CenterAndWindow(const std::int16_t* samples, int count, const float* window, float* out)
{
    constexpr int PartSamples = 32768;
    std::int64_t sum = 0;
    for (int start = 0; start < count; start += PartSamples) {
        const int end = std::min(count, start + PartSamples);
        std::int32_t part = 0;
        for (int i = start; i < end; ++i)
            part += samples[i];
        sum += part;
    }
    const double mean = count > 0 ? static_cast<double>(sum) / count : 0.0;
    if (window) {
        for (int i = 0; i < count; ++i)
            out[i] = static_cast<float>((samples[i] - mean) * window[i]);
    } else {
        for (int i = 0; i < count; ++i)
            out[i] = static_cast<float>(samples[i] - mean);
    }
}

}  // namespace
}  // namespace fasorix
