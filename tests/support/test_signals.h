#pragma once
// Blocks of signals whose content is known by construction, made as the simulated boards make
// theirs: a shape in 16-bit codes, seeded Gaussian noise, quantised to the board's bits and
// left-justified in 16 bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

struct QuantisedSignal {
    int samples;
    int bits;
    double noise;  // standard deviation in 16-bit codes
    unsigned seed;
};

// shape(i): the value of sample i in 16-bit codes before noise and quantisation.
inline std::vector<std::int16_t> QuantisedBlock(const QuantisedSignal& signal, const std::function<double(int)>& shape)
{
    std::mt19937 random(signal.seed);
    std::normal_distribution<double> noise(0.0, signal.noise);
    const double step = std::ldexp(1.0, 16 - signal.bits);
    std::vector<std::int16_t> block(static_cast<std::size_t>(signal.samples));
    for (int i = 0; i < signal.samples; ++i) {
        const double code = std::round((shape(i) + noise(random)) / step) * step;
        block[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::clamp(code, -32768.0, 32768.0 - step));
    }
    return block;
}

// The SNR that the dynamic parameters find for a tone of `amplitude` codes in such a block: the
// noise (the Gaussian's and the quantisation's step^2 / 12) spreads evenly over the samples / 2
// values of the spectrum, of which the SNR counts those outside the 2w beside DC and the bands of
// the fundamental and of the harmonics (w the band half-width, at least 1).
inline double ToneSnr(double amplitude, const QuantisedSignal& signal, int bandHalfWidth, int harmonics)
{
    const double step = std::ldexp(1.0, 16 - signal.bits);
    const double noise = signal.noise * signal.noise + step * step / 12.0;
    const int w = std::max(bandHalfWidth, 1);
    const int values = signal.samples / 2;
    const int counted = values - 1 - 2 * w - (harmonics + 1) * (2 * w + 1);
    return 10.0 * std::log10(amplitude * amplitude / 2.0 / noise * values / counted);
}

// A sine of `cycles` periods per block of `samples` and amplitude `amplitude` codes, with
// harmonic h (2, 3 ...) at harmonicsDbc[h - 2] dB below it.
inline std::function<double(int)> SineWithHarmonics(int samples, double cycles, double amplitude,
                                                    std::vector<double> harmonicsDbc)
{
    return [=](int i) {
        const double phase = 2.0 * std::numbers::pi * cycles * i / samples;
        double value = std::sin(phase + 0.4);
        for (std::size_t k = 0; k < harmonicsDbc.size(); ++k)
            value += std::pow(10.0, harmonicsDbc[k] / 20.0) * std::sin(static_cast<double>(k + 2) * phase + 1.1 * k);
        return amplitude * value;
    };
}

// A square wave of `period` samples (an even number), half of it at +amplitude, half at -amplitude.
inline std::function<double(int)> SquareWave(int period, double amplitude)
{
    return [=](int i) { return i % period < period / 2 ? amplitude : -amplitude; };
}
