#pragma once
// An independent double-precision reference for the spectra the engine measures: mean
// removal, a periodic cosine-sum window, a radix-2 FFT and the power layout of bins
// 1 .. N/2-1 followed by the Nyquist bin.
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

namespace reference {

inline std::vector<double> WindowCoefficients(int type)
{
    switch (type) {
    case 6: return {0.35875, -0.48829, 0.14128, -0.01168};
    case 7:
        return {0.27105140069342415,  -0.43329793923448606,   0.21812299954311062,   -0.0659254463880309,
                0.010811742098372268, -0.0007765848252250934, 1.3887217350903198e-05};
    default: return {1.0};
    }
}

inline void Fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> w = std::polar(1.0, angle * static_cast<double>(k));
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// N/2 power values of the windowed, mean-removed samples (N a power of two).
template <typename Sample> std::vector<float> PowerSpectrum(const std::vector<Sample>& samples, int windowType)
{
    const std::size_t n = samples.size();
    double mean = 0.0;
    for (Sample s : samples)
        mean += s;
    mean /= static_cast<double>(n);
    const std::vector<double> coefficients = WindowCoefficients(windowType);
    std::vector<std::complex<double>> data(n);
    for (std::size_t i = 0; i < n; ++i) {
        double w = 0.0;
        for (std::size_t k = 0; k < coefficients.size(); ++k)
            w += coefficients[k]
                * std::cos(2.0 * std::numbers::pi * static_cast<double>(k * i) / static_cast<double>(n));
        data[i] = (samples[i] - mean) * w;
    }
    Fft(data);
    std::vector<float> power(n / 2);
    for (std::size_t k = 1; k <= n / 2; ++k)
        power[k - 1] = static_cast<float>(std::norm(data[k]));
    return power;
}

}  // namespace reference
