// The fast form on AVX2 with FMA; compiled for those instructions alone and called only
// when the processor test found them. Transforms too small for four-element registers
// (m < 16) take the SSE2 form.
#include "spectrum/fft_kernel.h"
#include "spectrum/kernels.h"
#include "spectrum/load_kernel.h"
#include "spectrum/planned_fft_kernel.h"
#include "spectrum/simd/avx2.h"
#include "spectrum/simd_choice.h"
#include "spectrum/spectrum_kernel.h"

namespace fasorix {
namespace {
using Fft = FftKernel<Avx2Vocabulary>;
using Planned = PlannedFft<Avx2Vocabulary>;
using Spectra = SpectrumKernel<Avx2Vocabulary>;
// The first pass takes four vectors of Width complex elements per group, so a smaller transform
// cannot fill one group and goes to the SSE2 form.
constexpr int SmallestComplexSize = 4 * int(Avx2Vocabulary::Width);
}  // namespace

void ComplexFftAvx2(float* data, const float* twiddles, int m, bool fullTable)
{
    if (m < SmallestComplexSize)
        return ComplexFftSse2(data, twiddles, m, fullTable);
    // From here on, m is at least SmallestComplexSize, so every first-pass group is whole.
    Fft::complexFft(data, twiddles, std::size_t(m), fullTable);
}

void RealSplitAvx2(float* data, const float* twiddles, int m, float c)
{
    // There is no size check here, unlike the two transforms beside it.
    Fft::realSplit(data, twiddles, std::size_t(m), c);
}

void RealFftAvx2(float* data, const float* twiddles, const std::uint32_t* swapList, int n, bool inverse)
{
    // n real points are carried by n/2 complex elements, so the threshold is compared against n/2
    // rather than n.
    if (n / 2 < SmallestComplexSize)
        return RealFftSse2(data, twiddles, swapList, n, inverse);
    Fft::realFft(data, twiddles, swapList, std::size_t(n), inverse);
}

void RealFftPlannedAvx2(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                        bool inverse)
{
    // When the plan does not fit this size, the in-place AVX2 transform runs, and it may in turn
    // hand small sizes to SSE2.
    if (!Planned::fits(plan, std::size_t(n)))
        return RealFftAvx2(data, twiddles, swapList, n, inverse);
    Planned::realFft(data, twiddles, plan, std::size_t(n), inverse);
}

void AmplitudeSpectrumAvx2(const float* data, float* out, int n, float* maximum)
{
    // One kernel serves the amplitude and log spectra; its last flag selects the logarithmic
    // output.
    Spectra::run(data, out, n, maximum, false);
}

void LogSpectrumAvx2(const float* data, float* out, int n, float* maximum)
{
    Spectra::run(data, out, n, maximum, true);
}

void PowerSpectrumAvx2(const float* data, float* out, int n, float* maximum)
{
    // The power spectrum has its own kernel entry rather than a flag of run.
    Spectra::power(data, out, n, maximum);
}

void LoadInt16SamplesAvx2(const std::int16_t* samples, int count, const float* window, float* out)
{
    CenterAndWindow(samples, count, window, out);
}

// The entries follow SimdForm's order: name, real transform, amplitude, log and power spectra,
// then 16-bit loading. The complex and split entry points above are not part of the form.
const SimdForm Avx2Form{"avx2",          RealFftPlannedAvx2, AmplitudeSpectrumAvx2,
                        LogSpectrumAvx2, PowerSpectrumAvx2,  LoadInt16SamplesAvx2};

}  // namespace fasorix
