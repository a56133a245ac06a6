#pragma once
// Loading 16-bit samples into the work buffer, written once and compiled with each form's
// instructions: the mean is the exact integer sum over the count (as a double it is what the
// running double sum gives), each sample less the mean times the window entry in double.
// Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include <cstdint>

namespace fasorix {
namespace {

// out[i] for i < count; window null: no window.
inline void CenterAndWindow(const std::int16_t* samples, int count, const float* window, float* out)
{
    std::int64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += samples[i];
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
