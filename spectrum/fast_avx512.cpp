// The fast form on AVX-512; compiled for those instructions alone and called only when the
// processor test found them. Transform sizes without a plan take the AVX2 form.
#include "spectrum/kernels.h"
#include "spectrum/load_kernel.h"
#include "spectrum/planned_fft_kernel.h"
#include "spectrum/simd/avx512.h"
#include "spectrum/simd_choice.h"
#include "spectrum/spectrum_kernel.h"

namespace fasorix {
namespace {
using Planned = PlannedFft<Avx512Vocabulary>;
using Spectra = SpectrumKernel<Avx512Vocabulary>;
}  // namespace

void RealFftPlannedAvx512(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                          bool inverse)
{
    if (!Planned::fits(plan, std::size_t(n)))
        return RealFftPlannedAvx2(data, twiddles, plan, swapList, n, inverse);
    Planned::realFft(data, twiddles, plan, std::size_t(n), inverse);
}

void AmplitudeSpectrumAvx512(const float* data, float* out, int n, float* maximum)
{
    Spectra::run(data, out, n, maximum, false);
}

void LogSpectrumAvx512(const float* data, float* out, int n, float* maximum)
{
    Spectra::run(data, out, n, maximum, true);
}

void PowerSpectrumAvx512(const float* data, float* out, int n, float* maximum)
{
    Spectra::power(data, out, n, maximum);
}

void LoadInt16SamplesAvx512(const std::int16_t* samples, int count, const float* window, float* out)
{
    CenterAndWindow(samples, count, window, out);
}

const SimdForm Avx512Form{"avx512",          RealFftPlannedAvx512, AmplitudeSpectrumAvx512,
                          LogSpectrumAvx512, PowerSpectrumAvx512,  LoadInt16SamplesAvx512};

}  // namespace fasorix
