#pragma once
// FFTW's single-precision real transform as the independent reference, in the packed layout
// (float 0 DC, float 1 Nyquist, then re/im pairs), and the error measures the tests share.
#include <cmath>
#include <cstddef>
#include <fftw3.h>
#include <random>
#include <vector>

namespace fasorix::testing {

inline std::vector<float> PackedReference(const std::vector<float>& samples)
{
    const int n = int(samples.size());
    std::vector<float> in(samples);
    std::vector<fftwf_complex> out(static_cast<std::size_t>(n / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in.data(), out.data(), FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    std::vector<float> packed(static_cast<std::size_t>(n));
    packed[0] = out[0][0];
    packed[1] = out[std::size_t(n / 2)][0];
    for (int k = 1; k < n / 2; ++k) {
        packed[std::size_t(2 * k)] = out[std::size_t(k)][0];
        packed[std::size_t(2 * k + 1)] = out[std::size_t(k)][1];
    }
    return packed;
}

inline std::vector<float> RandomSamples(int n, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> samples(static_cast<std::size_t>(n));
    for (float& s : samples)
        s = uniform(generator);
    return samples;
}

// ||a - b|| / ||b|| over all floats.
inline double RelativeError(const float* a, const std::vector<float>& b)
{
    double difference = 0.0, norm = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        difference += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
        norm += double(b[i]) * b[i];
    }
    return std::sqrt(difference / norm);
}

// A few float epsilons per stage of an n-point transform.
inline double TransformTolerance(int n)
{
    return 4.0 * 1.1920929e-7 * std::log2(double(n));
}

inline std::vector<int> AllSizes()
{
    std::vector<int> sizes;
    for (int n = 16; n <= 262144; n *= 2)
        sizes.push_back(n);
    return sizes;
}

}  // namespace fasorix::testing
