#pragma once
// Which form of the kernels the spectrum objects use: chosen once, when the library is attached.
#include <cstdint>

namespace fasorix {

struct SimdForm {
    const char* name;
    void (*realFft)(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                    bool inverse);
    void (*amplitudeSpectrum)(const float* data, float* out, int n, float* maximum);
    void (*logSpectrum)(const float* data, float* out, int n, float* maximum);
    // The plain form's power spectrum (the same values), vectorised.
    void (*powerSpectrum)(const float* data, float* out, int n, float* maximum);
    // Samples less their mean, times the window (null: none), into out[0 .. count).
    void (*loadInt16)(const std::int16_t* samples, int count, const float* window, float* out);
};

extern const SimdForm Sse2Form;
extern const SimdForm Avx2Form;
extern const SimdForm Avx512Form;

// The processor test: AVX-512 (foundation and 16-bit integer instructions) with AVX2 and FMA when
// present, else AVX2 with FMA, else SSE2 (every x86-64 processor). FASORIX_KERNELS = "plain",
// "sse2", "avx2" or "avx512" narrows the choice (an instruction set the processor lacks is never
// chosen); null means the plain form.
const SimdForm* ChooseSimdForm();
bool HasSimd();

// Process-wide choice, set by the library's Attach before any object exists.
extern int UseSimd;
extern const SimdForm* ActiveSimdForm;

}  // namespace fasorix
