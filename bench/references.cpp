// Compiled once per instruction set, REFERENCE_SET naming it (bench/CMakeLists.txt).
#include "bench/references.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Two steps so that REFERENCE_SET is expanded before it is turned into text; stringising it
// directly would give the macro's own name.
#define REFERENCE_TEXT(set) #set
#define REFERENCE_NAME(set) REFERENCE_TEXT(set)

namespace bench::REFERENCE_SET {
namespace {

// Walks bins 1 to n/2 - 1 as re/im pairs from packed[2] on, then the Nyquist bin, handing valueOf
// the power. For n = 8, half is 4: bins 1..3 go to out[0..2] and the Nyquist bin to out[3].
// packed[0] is never read.
template <class ValueOf> float Spectrum(const float* packed, float* out, int n, ValueOf valueOf)
{
    const int half = n / 2;
    // lowest rather than zero, so that negative values such as logarithms below 1 can still be the
    // largest.
    float largest = std::numeric_limits<float>::lowest();
    for (int k = 1; k < half; ++k) {
        const float re = packed[2 * k];
        const float im = packed[2 * k + 1];
        const float value = valueOf(re * re + im * im);
        out[k - 1] = value;
        largest = std::max(largest, value);
    }
    // The Nyquist bin is stored as one real value in packed[1], so its power is that value
    // squared.
    out[half - 1] = valueOf(packed[1] * packed[1]);
    return std::max(largest, out[half - 1]);
}

float Amplitude(const float* packed, float* out, int n)
{
    return Spectrum(packed, out, n, [](float power) { return std::sqrt(power); });
}

float Power(const float* packed, float* out, int n)
{
    return Spectrum(packed, out, n, [](float power) { return power; });
}

float Logarithm(const float* packed, float* out, int n)
{
    return Spectrum(packed, out, n, [](float power) { return std::log10(std::sqrt(power)); });
}

}  // namespace

// Each build of this file publishes its Set under its own namespace, labelled with the instruction
// set's text.
const References Set{REFERENCE_NAME(REFERENCE_SET), Amplitude, Power, Logarithm};

}  // namespace bench::REFERENCE_SET
