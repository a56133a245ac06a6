// The fast form on SSE2, which every x86-64 processor has.
#include "spectrum/fft_kernel.h"
#include "spectrum/kernels.h"
#include "spectrum/load_kernel.h"
#include "spectrum/planned_fft_kernel.h"
#include "spectrum/simd/sse2.h"
#include "spectrum/simd_choice.h"
#include "spectrum/spectrum_kernel.h"

namespace fasorix {
namespace {
using Fft = FftKernel<Sse2Vocabulary>;
using Planned = PlannedFft<Sse2Vocabulary>;
using Spectra = SpectrumKernel<Sse2Vocabulary>;
}  // namespace

void ComplexFftSse2(float* data, const float* twiddles, int m, bool fullTable)
{
    // There is no size fallback here, because SSE2 is the end of the chain that the AVX2 form
    // falls back to for small transforms.
    Fft::complexFft(data, twiddles, std::size_t(m), fullTable);
}

void RealSplitSse2(float* data, const float* twiddles, int m, float c)
{
    // The split step runs on any m; the constant c passed in decides its direction.
    Fft::realSplit(data, twiddles, std::size_t(m), c);
}

void RealFftSse2(float* data, const float* twiddles, const std::uint32_t* swapList, int n, bool inverse)
{
    // This transform permutes either by the swap list or, when that is null, by bit reversal
    // before the complex transform.
    Fft::realFft(data, twiddles, swapList, std::size_t(n), inverse);
}

void RealFftPlannedSse2(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                        bool inverse)
{
    // When the plan does not fit, the in-place SSE2 transform runs directly, which is the same
    // work RealFftSse2 does.
    if (!Planned::fits(plan, std::size_t(n)))
        return Fft::realFft(data, twiddles, swapList, std::size_t(n), inverse);
    Planned::realFft(data, twiddles, plan, std::size_t(n), inverse);
}

void AmplitudeSpectrumSse2(const float* data, float* out, int n, float* maximum)
{
    // The same kernel computes both amplitude and log spectra; the last flag picks the logarithmic
    // output.
    Spectra::run(data, out, n, maximum, false);
}

void LogSpectrumSse2(const float* data, float* out, int n, float* maximum)
{
    Spectra::run(data, out, n, maximum, true);
}

void PowerSpectrumSse2(const float* data, float* out, int n, float* maximum)
{
    // The power spectrum uses a separate kernel entry rather than a flag of run.
    Spectra::power(data, out, n, maximum);
}

void LoadInt16SamplesSse2(const std::int16_t* samples, int count, const float* window, float* out)
{
    // The loader writes only out[0 .. count); the object zero-fills the rest of the buffer
    // afterwards.
    CenterAndWindow(samples, count, window, out);
}

// Sse2Form refers only to this file's functions, so choosing it never calls into the AVX2 or
// AVX-512 code.
const SimdForm Sse2Form{"sse2",          RealFftPlannedSse2, AmplitudeSpectrumSse2,
                        LogSpectrumSse2, PowerSpectrumSse2,  LoadInt16SamplesSse2};

}  // namespace fasorix
