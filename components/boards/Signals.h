#pragma once
// The test signals of the simulated boards. Each is defined in time, by frequencies in hertz:
// at the board's reference rate (a tenth of its highest rate) a signal has the periods stated
// below in samples, and at any other rate it keeps its frequencies, so that the rate changes
// the picture as it would with a real signal. A sample's place in the signal is its index in
// samples of the reference rate (index x reference rate / rate), so the phase runs on from block
// to block. Noise is a hash of (seed, channel, index), so a block reads the same however often
// it is read.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace boards {

// Cycles per sample at the reference rate.
inline constexpr double kSineCycles = 23.0 / 1024.0;
inline constexpr double kSecondHarmonicDbc = -60.0;
inline constexpr double kThirdHarmonicDbc = -70.0;
inline constexpr double kSineAmplitude = 0.8;  // of the input range
inline constexpr double kDcLevel = 0.25;       // channel 6 mean, of the input range
inline constexpr double kDcDeviation = 0.02;   // channel 6 standard deviation, of the input range

// The rate at which the signals have the periods stated here, from the board's highest rate.
double SignalReferenceRate(double highestRate);

// Samples of the reference rate per sample at `rate` (1 when either rate is unusable).
double SignalScale(double referenceRate, double rate);

// Samples at this scale in the longest period of any signal: how far a trigger search looks.
std::int64_t LongestSignalPeriod(double scale);

// One signal split into its constant part (removed by AC coupling) and the rest.
struct SignalValue {
    double dc;
    double ac;
};

// Noise-free signal of a board channel (its number modulo 8 picks the kind) at sample `index`,
// in volts for an input range of `range` volts, one sample at a time.
SignalValue CleanSignal(int channel, std::int64_t index, double scale, double range);

// Standard deviation of the noise on a channel: channel 6 has its own known one, the others
// the board's noise setting.
double NoiseDeviation(int channel, double range, double boardNoise);

// A value of mean 0 and standard deviation 1, fixed for (seed, channel, index): the sum of four
// independent uniform values (of 256 levels), so its tails end at 3.46.
double SampleNoise(std::uint64_t seed, int channel, std::int64_t index);

// Analogue front end and converter of one channel.
struct ChannelFrontEnd {
    double range = 1.0;  // volts at gain 1
    double gain = 1.0;
    double offsetVolts = 0.0;
    bool acCoupled = false;
    bool fiftyOhm = false;  // halves the amplitude
    int bits = 16;
};

// Volts at the converter input (before gain) without noise: what a hardware trigger compares.
double FrontEndVolts(const SignalValue& signal, const ChannelFrontEnd& frontEnd);

// Quantised to the converter's bits, clipped to its range and left-justified in 16 bits.
std::int16_t ToSampleCode(double inputVolts, const ChannelFrontEnd& frontEnd);

// Everything that makes the samples of one channel.
struct ChannelSignal {
    int channel = 0;
    double scale = 1.0;
    ChannelFrontEnd frontEnd;
    double noiseDeviation = 0.0;  // volts
    std::uint64_t seed = 0;
};

// The samples of one channel from `firstIndex` on, as CleanSignal, SampleNoise, FrontEndVolts and
// ToSampleCode give them one by one, made a run at a time: steady tones by rotation from an exact
// start of every run (equal to the sine of each sample up to rounding), the other shapes as
// CleanSignal makes them.
class ChannelSamples {
public:
    ChannelSamples(const ChannelSignal& signal, std::int64_t firstIndex);

    // The next `count` samples into out[0], out[stride], ...
    void Fill(std::int16_t* out, int count, std::ptrdiff_t stride);

private:
    static constexpr int kRun = 256;

    void CleanRun(double* ac, int count);
    void AddTone(double* ac, int count, double cycles, double amplitude) const;
    void AddChirp(double* ac, int count, double amplitude) const;

    ChannelSignal signal_;
    int kind_;
    std::int64_t index_;
    double dc_;
};

// `count` values of interleaved frames, channel k of each frame from channels[k], a run of frames
// at a time so that the part of the buffer being written stays in the cache. The last frame may
// be cut short.
void FillFrames(std::vector<ChannelSamples>& channels, std::int16_t* buffer, int count);

}  // namespace boards
