#pragma once
// The anchors of Fasorix's spectra: each spectrum as the plain loop a careful engineer would write,
// which the compiler vectorises, built with -O3 -ffast-math once per instruction set (see
// bench/CMakeLists.txt), so that each run compares against the set of the form the library chose.
// -ffast-math lets the maxima and glibc's vector logarithm vectorise: it only makes the anchors
// faster.
#include <cstring>

namespace bench {

// The N/2 values of a packed spectrum (float 1 the Nyquist bin, then re/im pairs): bins 1..N/2-1,
// then the Nyquist bin; returns the largest.
using SpectrumFunction = float (*)(const float* packed, float* out, int n);

struct References {
    const char* instructions;
    SpectrumFunction amplitude;
    SpectrumFunction power;
    SpectrumFunction logarithm;
};

namespace baseline {
extern const References Set;  // the x86-64 baseline
}
namespace avx2 {
extern const References Set;  // AVX2 with FMA
}
namespace avx512 {
extern const References Set;  // AVX-512 in 512-bit registers
}

// The set for a form of Fasorix by its name ("avx512", "avx2", else the baseline).
inline const References& ReferencesFor(const char* form)
{
    if (form && std::strcmp(form, "avx512") == 0)
        return avx512::Set;
    if (form && std::strcmp(form, "avx2") == 0)
        return avx2::Set;
    return baseline::Set;
}

}  // namespace bench
