#pragma once
// The test signals of the simulated boards. Each is a function of the sample index alone
// (frequencies are fractions of the per-channel rate), so the phase runs on from block to
// block whatever the rate, and noise is a hash of (seed, channel, index), so a block reads
// the same however often it is read.
#include <cstdint>

namespace boards {

// Frequencies in cycles per sample.
inline constexpr double kSineCycles = 23.0 / 1024.0;
inline constexpr double kSecondHarmonicDbc = -60.0;
inline constexpr double kThirdHarmonicDbc = -70.0;
inline constexpr double kSineAmplitude = 0.8;     // of the input range
inline constexpr double kDcLevel = 0.25;          // channel 6 mean, of the input range
inline constexpr double kDcDeviation = 0.02;      // channel 6 standard deviation, of the input range

// One signal split into its constant part (removed by AC coupling) and the rest.
struct SignalValue {
    double dc;
    double ac;
};

// Noise-free signal of a board channel (its number modulo 8 picks the kind), in volts for
// an input range of `range` volts.
SignalValue CleanSignal(int channel, std::int64_t index, double range);

// Standard normal value, fixed for (seed, channel, index).
double GaussianNoise(std::uint64_t seed, int channel, std::int64_t index);

// Standard deviation of the noise on a channel: channel 6 has its own known one, the others
// the board's noise setting.
double NoiseDeviation(int channel, double range, double boardNoise);

// Analogue front end and converter of one channel.
struct ChannelFrontEnd {
    double range = 1.0;      // volts at gain 1
    double gain = 1.0;
    double offsetVolts = 0.0;
    bool acCoupled = false;
    bool fiftyOhm = false;   // halves the amplitude
    int bits = 16;
};

// Volts at the converter input (before gain) without noise: what a hardware trigger compares.
double FrontEndVolts(const SignalValue& signal, const ChannelFrontEnd& frontEnd);

// Quantised to the converter's bits, clipped to its range and left-justified in 16 bits.
std::int16_t ToSampleCode(double inputVolts, const ChannelFrontEnd& frontEnd);

}  // namespace boards
