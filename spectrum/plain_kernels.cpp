// The plain form: the FFT on the double-precision scalar vocabulary, and the spectra with
// their intermediates in double precision, each output rounded to float.
#include "spectrum/fast_log10_constants.h"
#include "spectrum/fft_kernel.h"
#include "spectrum/kernels.h"
#include "spectrum/load_kernel.h"
#include "spectrum/planned_fft_kernel.h"
#include "spectrum/simd/scalar.h"

#include <bit>
#include <cmath>
#include <limits>

namespace fasorix {
namespace {

using PlainFft = FftKernel<PairVocabulary>;
using PlannedPlainFft = PlannedFft<PairVocabulary>;

// The squared magnitude of bin k, read as the float pair at 2k and 2k+1 and summed in double.
double Power(const float* data, int k)
{
    const double re = data[2 * k];
    const double im = data[2 * k + 1];
    return re * re + im * im;
}

// Bins 1..n/2-1, then the Nyquist bin, each through valueOf(power); returns the largest.
template <class ValueOf> float Spectrum(const float* data, float* out, int n, ValueOf valueOf)
{
    const int half = n / 2;
    float largest = -std::numeric_limits<float>::infinity();
    for (int k = 1; k <= half; ++k) {
        // The Nyquist bin has no pair of its own: its real value sits in element 0's imaginary
        // slot, data[1]. For n = 8, half is 4, so bins 1 to 3 come from Power and bin 4 comes from
        // data[1]; they fill out[0..3].
        const double power = k < half ? Power(data, k) : double(data[1]) * data[1];
        const float value = static_cast<float>(valueOf(power));
        out[k - 1] = value;
        // A NaN never compares greater, so it is stored but never returned. For n below 2 the loop
        // does not run and the result stays negative infinity.
        if (value > largest)
            largest = value;
    }
    return largest;
}

}  // namespace

void ComplexFft(float* data, const float* twiddles, int m, bool fullTable)
{
    PlainFft::complexFft(data, twiddles, std::size_t(m), fullTable);
}

void RealSplit(float* data, const float* twiddles, int m, float c)
{
    PlainFft::realSplit(data, twiddles, std::size_t(m), c);
}

void RealFft(float* data, const float* twiddles, const std::uint32_t* swapList, int n, bool inverse)
{
    PlainFft::realFft(data, twiddles, swapList, std::size_t(n), inverse);
}

void RealFftPlanned(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                    bool inverse)
{
    // Falls back to the in-place transform when there is no plan or this size has no planned
    // passes.
    if (!PlannedPlainFft::fits(plan, std::size_t(n)))
        return PlainFft::realFft(data, twiddles, swapList, std::size_t(n), inverse);
    PlannedPlainFft::realFft(data, twiddles, plan, std::size_t(n), inverse);
}

void LoadInt16Samples(const std::int16_t* samples, int count, const float* window, float* out)
{
    CenterAndWindow(samples, count, window, out);
}

void MagnitudePhase(const float* data, float* out, int n)
{
    // Only bins 1 to n/2-1 are written here, with no Nyquist bin, so out receives n-2 floats.
    for (int k = 1; k < n / 2; ++k) {
        out[2 * (k - 1)] = static_cast<float>(std::sqrt(Power(data, k)));
        // The phase takes the real part as atan2's first argument, as stored spectra expect.
        out[2 * (k - 1) + 1] = static_cast<float>(std::atan2(double(data[2 * k]), double(data[2 * k + 1])));
    }
}

float AmplitudeSpectrum(const float* data, float* out, int n)
{
    return Spectrum(data, out, n, [](double power) { return std::sqrt(power); });
}

float PowerSpectrum(const float* data, float* out, int n)
{
    return Spectrum(data, out, n, [](double power) { return power; });
}

float LogSpectrum(const float* data, float* out, int n)
{
    return Spectrum(data, out, n, [](double power) {
        const double amplitude = std::sqrt(power);
        // A zero amplitude gives 0 instead of log10(0), which is negative infinity.
        return amplitude > 0.0 ? std::log10(amplitude) : 0.0;
    });
}

float FastLog10(float x)
{
    using namespace log10_constants;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    // For positive finite x, this gives f in [0.5, 1) with the same mantissa, and e on the next
    // line gives x = f * 2^e.
    const std::uint32_t mantissaBits = (bits & 0x7FFFFFu) | 0x3F000000u;
    const float f = std::bit_cast<float>(mantissaBits);
    float e = float(int(bits >> 23) - 126);
    float numerator;
    float denominator;
    // Above the SqrtHalfBits threshold, z is taken for g = 2f with e lowered by one; otherwise it
    // is taken for g = f. In both cases z = 2(g-1)/(g+1) and x = g * 2^e.
    if (mantissaBits > SqrtHalfBits) {
        numerator = f - 0.5f;
        denominator = 0.5f * numerator + 0.5f;
        e -= 1.0f;
    } else {
        numerator = f - 1.0f;
        denominator = 0.5f * f + 0.5f;
    }
    const float z = numerator / denominator;
    const float w = z * z;
    // A rational correction in w = z*z refines z into r. The last line combines r with e through
    // the named constants.
    const float ratio = (A * w - B) / (w - C);
    const float r = z + z * w * ratio;
    return F * ((r - D * e) + E * e);
}

}  // namespace fasorix
