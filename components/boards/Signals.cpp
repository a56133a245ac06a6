#include "Signals.h"

#include <cmath>
#include <numbers>

namespace boards {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double DbToRatio(double db) { return std::pow(10.0, db / 20.0); }

double Sine(double cycles, std::int64_t index) {
    // fmod keeps the phase exact for long runs of blocks.
    return std::sin(kTwoPi * std::fmod(cycles * static_cast<double>(index), 1.0));
}

SignalValue HarmonicSine(std::int64_t index, double range) {
    const double amplitude = kSineAmplitude * range;
    const double value = amplitude * (Sine(kSineCycles, index) +
                                      DbToRatio(kSecondHarmonicDbc) * Sine(2 * kSineCycles, index) +
                                      DbToRatio(kThirdHarmonicDbc) * Sine(3 * kSineCycles, index));
    return {0.0, value};
}

SignalValue Square(std::int64_t index, double range) {
    constexpr std::int64_t period = 64;
    return {0.0, (index % period < period / 2 ? 0.5 : -0.5) * range};
}

SignalValue Triangle(std::int64_t index, double range) {
    constexpr std::int64_t period = 128;
    const double phase = static_cast<double>(index % period) / period;  // 0..1
    const double value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    return {0.0, 0.5 * value * range};
}

SignalValue TwoTones(std::int64_t index, double range) {
    return {0.0, 0.4 * range * (Sine(37.0 / 1024.0, index) + Sine(101.0 / 1024.0, index))};
}

SignalValue PulseTrain(std::int64_t index, double range) {
    constexpr std::int64_t period = 2048;
    constexpr std::int64_t width = 256;
    const double height = 0.6 * range;
    const double mean = height * width / period;
    return {mean, (index % period < width ? height : 0.0) - mean};
}

SignalValue Chirp(std::int64_t index, double range) {
    constexpr std::int64_t period = 8192;
    constexpr double startCycles = 1.0 / 1024.0;
    constexpr double endCycles = 1.0 / 16.0;
    const double k = static_cast<double>(index % period);
    const double cycles = startCycles * k + (endCycles - startCycles) * k * k / (2.0 * period);
    return {0.0, 0.5 * range * std::sin(kTwoPi * std::fmod(cycles, 1.0))};
}

SignalValue DcLevel(double range) { return {kDcLevel * range, 0.0}; }

SignalValue Overdriven(std::int64_t index, double range) { return {0.0, 1.5 * range * Sine(5.0 / 1024.0, index)}; }

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double Uniform(std::uint64_t bits) { return (static_cast<double>(bits >> 11) + 0.5) / 9007199254740992.0; }

}  // namespace

SignalValue CleanSignal(int channel, std::int64_t index, double range) {
    if (index < 0) index = 0;
    switch (((channel % 8) + 8) % 8) {
        case 0: return HarmonicSine(index, range);
        case 1: return Square(index, range);
        case 2: return Triangle(index, range);
        case 3: return TwoTones(index, range);
        case 4: return PulseTrain(index, range);
        case 5: return Chirp(index, range);
        case 6: return DcLevel(range);
        default: return Overdriven(index, range);
    }
}

double GaussianNoise(std::uint64_t seed, int channel, std::int64_t index) {
    const std::uint64_t key = SplitMix(seed ^ SplitMix(static_cast<std::uint64_t>(channel) ^
                                                       SplitMix(static_cast<std::uint64_t>(index))));
    const double u1 = Uniform(key);
    const double u2 = Uniform(SplitMix(key));
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
}

double NoiseDeviation(int channel, double range, double boardNoise) {
    return channel % 8 == 6 ? kDcDeviation * range : boardNoise;
}

double FrontEndVolts(const SignalValue& signal, const ChannelFrontEnd& frontEnd) {
    double volts = frontEnd.acCoupled ? signal.ac : signal.dc + signal.ac;
    if (frontEnd.fiftyOhm) volts *= 0.5;
    return volts + frontEnd.offsetVolts;
}

std::int16_t ToSampleCode(double inputVolts, const ChannelFrontEnd& frontEnd) {
    const int bits = frontEnd.bits < 1 ? 1 : (frontEnd.bits > 16 ? 16 : frontEnd.bits);
    const double fullScale = static_cast<double>(1 << (bits - 1));
    const double range = frontEnd.range > 0 ? frontEnd.range : 1.0;
    double code = std::nearbyint(inputVolts * frontEnd.gain / range * fullScale);
    if (!(code >= -fullScale)) code = -fullScale;  // also catches NaN
    if (code > fullScale - 1) code = fullScale - 1;
    return static_cast<std::int16_t>(static_cast<int>(code) * (1 << (16 - bits)));
}

}  // namespace boards
