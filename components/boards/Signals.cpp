#include "Signals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace boards {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Periods of the stepped shapes in reference samples, and the chirp's sweep.
constexpr double kSquarePeriod = 64;
constexpr double kTrianglePeriod = 128;
constexpr double kPulsePeriod = 2048;
constexpr double kPulseWidth = 256;
constexpr double kChirpPeriod = 8192;
constexpr double kChirpStartCycles = 1.0 / 1024.0;
constexpr double kChirpEndCycles = 1.0 / 16.0;
constexpr double kToneCycles[2] = {37.0 / 1024.0, 101.0 / 1024.0};
constexpr double kOverdrivenCycles = 5.0 / 1024.0;

double DbToRatio(double db)
{
    return std::pow(10.0, db / 20.0);
}

int KindOf(int channel)
{
    return ((channel % 8) + 8) % 8;
}

// Cycles run to their fraction, as the phase of a long run of blocks stays exact.
double Sine(double cycles, double position)
{
    return std::sin(kTwoPi * std::fmod(cycles * position, 1.0));
}

double PulseMean(double range)
{
    return 0.6 * range * kPulseWidth / kPulsePeriod;
}

double ChirpCycles(double k)
{
    return kChirpStartCycles * k + (kChirpEndCycles - kChirpStartCycles) * k * k / (2.0 * kChirpPeriod);
}

double SquareValue(double phase, double range)
{
    return (phase < kSquarePeriod / 2 ? 0.5 : -0.5) * range;
}

double TriangleValue(double position, double range)
{
    const double phase = position / kTrianglePeriod;  // 0..1
    return 0.5 * (phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase) * range;
}

double PulseValue(double position, double range)
{
    return (position < kPulseWidth ? 0.6 * range : 0.0) - PulseMean(range);
}

// Where a position lies within a period that is a power of two: the quotient, its floor and
// the product are exact, so this is fmod(position, period) without a division.
double WithinPeriod(double position, double period)
{
    return position - std::floor(position * (1.0 / period)) * period;
}

double PeriodOf(int kind)
{
    switch (kind) {
    case 1: return kSquarePeriod;
    case 2: return kTrianglePeriod;
    case 4: return kPulsePeriod;
    case 5: return kChirpPeriod;
    default: return 0;
    }
}

std::uint64_t SplitMix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t NoiseKey(std::uint64_t seed, int channel)
{
    return SplitMix(seed ^ SplitMix(static_cast<std::uint64_t>(channel)));
}

// A 32-bit mixer that spreads every input bit over the whole word.
std::uint32_t Mix32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

// The high half of a sample's index and the channel's key, folded into what its low half is
// mixed with.
std::uint32_t NoiseSalt(std::uint64_t key, std::int64_t index)
{
    return static_cast<std::uint32_t>(SplitMix(key ^ (static_cast<std::uint64_t>(index) >> 32)));
}

// Four 8-bit uniform values (the bytes of the mixed word) summed, centred and scaled to a
// standard deviation of 1.
double NoiseOfBits(std::uint32_t bits)
{
    const std::uint32_t sum = (bits & 0xFF) + ((bits >> 8) & 0xFF) + ((bits >> 16) & 0xFF) + (bits >> 24);
    // Each byte has the variance (256^2 - 1) / 12.
    constexpr double kPerDeviation = 1.0 / 147.7827662218735;  // 1 / sqrt(4 * (256^2 - 1) / 12)
    return (static_cast<double>(static_cast<int>(sum) - 510)) * kPerDeviation;
}

double NoiseOf(std::uint64_t key, std::int64_t index)
{
    return NoiseOfBits(Mix32(static_cast<std::uint32_t>(index) ^ NoiseSalt(key, index)));
}

// The converter of a front end, with what it needs worked out once.
struct Converter {
    double gain;
    double range;
    double fullScale;
    int shift;

    explicit Converter(const ChannelFrontEnd& frontEnd)
        : gain(frontEnd.gain), range(frontEnd.range > 0 ? frontEnd.range : 1.0)
    {
        const int bits = frontEnd.bits < 1 ? 1 : (frontEnd.bits > 16 ? 16 : frontEnd.bits);
        fullScale = static_cast<double>(1 << (bits - 1));
        shift = 16 - bits;
    }

    // Rounded to the nearest code (ties to even, as nearbyint does by default) and clipped; a value
    // clipped first rounds to the same code, and the sum with 1.5 * 2^52 rounds a clipped value exactly.
    std::int16_t Code(double inputVolts) const
    {
        double code = inputVolts * gain / range * fullScale;
        if (!(code >= -fullScale))
            code = -fullScale;  // also catches NaN
        if (code > fullScale - 1)
            code = fullScale - 1;
        constexpr double kRound = 6755399441055744.0;
        code = (code + kRound) - kRound;
        return static_cast<std::int16_t>(static_cast<int>(code) * (1 << shift));
    }
};

// The loops every sample goes through, also built for AVX2 and chosen when the library is
// loaded (the same arithmetic: the file keeps products and sums apart).
// volts[i] += deviation * noise of sample first + i, in pieces that keep the high half of the
// index (and so the salt) the same.
__attribute__((target_clones("avx2", "default"))) void AddNoise(double* volts, int count, std::int64_t first,
                                                                std::uint64_t key, double deviation)
{
    for (int i = 0; i < count;) {
        const std::int64_t index = first + i;
        const std::uint32_t low = static_cast<std::uint32_t>(index);
        const std::uint32_t salt = NoiseSalt(key, index);
        const int piece = static_cast<int>(std::min<std::int64_t>(count - i, (std::int64_t{1} << 32) - low));
        for (int k = 0; k < piece; ++k)
            volts[i + k] += deviation * NoiseOfBits(Mix32((low + static_cast<std::uint32_t>(k)) ^ salt));
        i += piece;
    }
}

// As FrontEndVolts: the constant part unless AC coupled (dc is then 0), halved at 50 Ohm (factor),
// then the offset.
__attribute__((target_clones("avx2", "default"))) void ToInputVolts(double* volts, int count, double dc, double factor,
                                                                    double offset)
{
    for (int i = 0; i < count; ++i)
        volts[i] = (dc + volts[i]) * factor + offset;
}

// The shapes other than tones, as CleanSignal makes them: each sample's position within the period.
__attribute__((target_clones("avx2", "default"))) void SteppedShape(double* ac, int count, std::int64_t first,
                                                                    double step, int kind, double range)
{
    const double period = PeriodOf(kind);
    const double base = static_cast<double>(first);  // base + i is exact, as is first + i
    switch (kind) {
    case 1:
        for (int i = 0; i < count; ++i)
            ac[i] = SquareValue(WithinPeriod((base + i) * step, period), range);
        break;
    case 2:
        for (int i = 0; i < count; ++i)
            ac[i] = TriangleValue(WithinPeriod((base + i) * step, period), range);
        break;
    default:
        for (int i = 0; i < count; ++i)
            ac[i] = PulseValue(WithinPeriod((base + i) * step, period), range);
        break;
    }
}

__attribute__((target_clones("avx2", "default"))) void ToCodes(const double* volts, int count,
                                                               const Converter& converter, std::int16_t* codes)
{
    for (int i = 0; i < count; ++i)
        codes[i] = converter.Code(volts[i]);
}

}  // namespace

double SignalReferenceRate(double highestRate)
{
    return highestRate / 10.0;
}

double SignalScale(double referenceRate, double rate)
{
    const bool usable = referenceRate > 0 && rate > 0 && std::isfinite(referenceRate) && std::isfinite(rate);
    return usable ? referenceRate / rate : 1.0;
}

std::int64_t LongestSignalPeriod(double scale)
{
    constexpr double kMostSamples = 1 << 26;
    return static_cast<std::int64_t>(std::min(std::ceil(kChirpPeriod / scale), kMostSamples)) + 1;
}

SignalValue CleanSignal(int channel, std::int64_t index, double scale, double range)
{
    const double position = static_cast<double>(index < 0 ? 0 : index) * scale;
    switch (KindOf(channel)) {
    case 0: {
        const double value = kSineAmplitude * range
            * (Sine(kSineCycles, position) + DbToRatio(kSecondHarmonicDbc) * Sine(2 * kSineCycles, position)
               + DbToRatio(kThirdHarmonicDbc) * Sine(3 * kSineCycles, position));
        return {0.0, value};
    }
    case 1: return {0.0, SquareValue(WithinPeriod(position, kSquarePeriod), range)};
    case 2: return {0.0, TriangleValue(WithinPeriod(position, kTrianglePeriod), range)};
    case 3: return {0.0, 0.4 * range * (Sine(kToneCycles[0], position) + Sine(kToneCycles[1], position))};
    case 4: return {PulseMean(range), PulseValue(WithinPeriod(position, kPulsePeriod), range)};
    case 5: {
        const double cycles = ChirpCycles(WithinPeriod(position, kChirpPeriod));
        return {0.0, 0.5 * range * std::sin(kTwoPi * std::fmod(cycles, 1.0))};
    }
    case 6: return {kDcLevel * range, 0.0};
    default: return {0.0, 1.5 * range * Sine(kOverdrivenCycles, position)};
    }
}

double SampleNoise(std::uint64_t seed, int channel, std::int64_t index)
{
    return NoiseOf(NoiseKey(seed, channel), index);
}

double NoiseDeviation(int channel, double range, double boardNoise)
{
    return channel % 8 == 6 ? kDcDeviation * range : boardNoise;
}

double FrontEndVolts(const SignalValue& signal, const ChannelFrontEnd& frontEnd)
{
    double volts = frontEnd.acCoupled ? signal.ac : signal.dc + signal.ac;
    if (frontEnd.fiftyOhm)
        volts *= 0.5;
    return volts + frontEnd.offsetVolts;
}

std::int16_t ToSampleCode(double inputVolts, const ChannelFrontEnd& frontEnd)
{
    return Converter(frontEnd).Code(inputVolts);
}

ChannelSamples::ChannelSamples(const ChannelSignal& signal, std::int64_t firstIndex)
    : signal_(signal), kind_(KindOf(signal.channel)), index_(firstIndex < 0 ? 0 : firstIndex),
      dc_(CleanSignal(signal.channel, 0, signal.scale, signal.frontEnd.range).dc)
{
}

// A run at a time, in steps that each run through the whole run: the varying part, the noise,
// the front end and the converter.
void ChannelSamples::Fill(std::int16_t* out, int count, std::ptrdiff_t stride)
{
    const Converter converter(signal_.frontEnd);
    const ChannelFrontEnd& frontEnd = signal_.frontEnd;
    const double deviation = signal_.noiseDeviation;
    const std::uint64_t key = NoiseKey(signal_.seed, signal_.channel);
    const double dc = frontEnd.acCoupled ? 0.0 : dc_;
    const double factor = frontEnd.fiftyOhm ? 0.5 : 1.0;
    double volts[kRun];
    std::int16_t codes[kRun];
    for (int done = 0; done < count;) {
        const int n = std::min(kRun, count - done);
        CleanRun(volts, n);
        ToInputVolts(volts, n, dc, factor, frontEnd.offsetVolts);
        if (deviation > 0)
            AddNoise(volts, n, index_, key, deviation);
        ToCodes(volts, n, converter, codes);
        for (int i = 0; i < n; ++i)
            out[static_cast<std::ptrdiff_t>(done + i) * stride] = codes[i];
        index_ += n;
        done += n;
    }
}

// The next `count` values of the signal's varying part.
void ChannelSamples::CleanRun(double* ac, int count)
{
    const double range = signal_.frontEnd.range;
    switch (kind_) {
    case 0: {
        std::fill(ac, ac + count, 0.0);
        const double amplitude = kSineAmplitude * range;
        AddTone(ac, count, kSineCycles, amplitude);
        AddTone(ac, count, 2 * kSineCycles, amplitude * DbToRatio(kSecondHarmonicDbc));
        AddTone(ac, count, 3 * kSineCycles, amplitude * DbToRatio(kThirdHarmonicDbc));
        break;
    }
    case 1:
    case 2:
    case 4: SteppedShape(ac, count, index_, signal_.scale, kind_, range); break;
    case 3:
        std::fill(ac, ac + count, 0.0);
        AddTone(ac, count, kToneCycles[0], 0.4 * range);
        AddTone(ac, count, kToneCycles[1], 0.4 * range);
        break;
    case 5:
        std::fill(ac, ac + count, 0.0);
        AddChirp(ac, count, 0.5 * range);
        break;
    case 6: std::fill(ac, ac + count, 0.0); break;
    default:
        std::fill(ac, ac + count, 0.0);
        AddTone(ac, count, kOverdrivenCycles, 1.5 * range);
        break;
    }
}

// ac[i] += amplitude * sin(2 pi ChirpCycles(position of sample i within the period)), in pieces
// that do not cross the period's end. Within a piece the phase grows by a step that itself grows
// by the same amount from sample to sample: four interleaved phasors, each turned by its own
// step, and each step turned by the common growth of four samples, all from exact values at
// the piece's start.
void ChannelSamples::AddChirp(double* ac, int count, double amplitude) const
{
    const double step = signal_.scale;
    for (int i = 0; i < count;) {
        const double first = WithinPeriod(static_cast<double>(index_ + i) * step, kChirpPeriod);
        // Samples before the position passes the period's end (at least the first).
        const int piece = std::clamp(static_cast<int>(std::ceil((kChirpPeriod - first) / step)), 1, count - i);
        const auto phase = [&](int k) { return kTwoPi * std::fmod(ChirpCycles(first + k * step), 1.0); };
        // Growth of the phase from sample k to k + 4: 4a + b(4k + 6) with b twice the curvature.
        const double curvature = kTwoPi * (kChirpEndCycles - kChirpStartCycles) / (2.0 * kChirpPeriod) * step * step;
        double re[4], im[4], turnRe[4], turnIm[4];
        for (int lane = 0; lane < 4; ++lane) {
            re[lane] = std::cos(phase(lane));
            im[lane] = std::sin(phase(lane));
            const double turn =
                kTwoPi * kChirpStartCycles * 4 * step + curvature * (8.0 * (first / step) + 8.0 * lane + 16.0);
            turnRe[lane] = std::cos(turn);
            turnIm[lane] = std::sin(turn);
        }
        const double growRe = std::cos(32.0 * curvature);
        const double growIm = std::sin(32.0 * curvature);
        int k = 0;
        for (; k + 4 <= piece; k += 4)
            for (int lane = 0; lane < 4; ++lane) {
                ac[i + k + lane] += amplitude * im[lane];
                const double nextRe = re[lane] * turnRe[lane] - im[lane] * turnIm[lane];
                im[lane] = re[lane] * turnIm[lane] + im[lane] * turnRe[lane];
                re[lane] = nextRe;
                const double nextTurnRe = turnRe[lane] * growRe - turnIm[lane] * growIm;
                turnIm[lane] = turnRe[lane] * growIm + turnIm[lane] * growRe;
                turnRe[lane] = nextTurnRe;
            }
        for (int lane = 0; k < piece; ++k, ++lane)
            ac[i + k] += amplitude * im[lane];
        i += piece;
    }
}

// ac[i] += amplitude * sin(2 pi cycles * position of sample i): the first sample's phase exact, as
// CleanSignal takes it, the others by rotating four interleaved phasors by four samples' turn,
// which keeps the products independent of each other. Each run starts exact again, so the
// rounding of the rotations never grows beyond a few hundred steps.
void ChannelSamples::AddTone(double* ac, int count, double cycles, double amplitude) const
{
    const double perSample = cycles * signal_.scale;
    const double start = std::fmod(cycles * (static_cast<double>(index_) * signal_.scale), 1.0);
    double re[4];
    double im[4];
    const double turnRe = std::cos(kTwoPi * perSample);
    const double turnIm = std::sin(kTwoPi * perSample);
    re[0] = std::cos(kTwoPi * start);
    im[0] = std::sin(kTwoPi * start);
    for (int lane = 1; lane < 4; ++lane) {
        re[lane] = re[lane - 1] * turnRe - im[lane - 1] * turnIm;
        im[lane] = re[lane - 1] * turnIm + im[lane - 1] * turnRe;
    }
    const double turn2Re = turnRe * turnRe - turnIm * turnIm;
    const double turn2Im = 2.0 * turnRe * turnIm;
    const double turn4Re = turn2Re * turn2Re - turn2Im * turn2Im;
    const double turn4Im = 2.0 * turn2Re * turn2Im;
    int i = 0;
    for (; i + 4 <= count; i += 4)
        for (int lane = 0; lane < 4; ++lane) {
            ac[i + lane] += amplitude * im[lane];
            const double nextRe = re[lane] * turn4Re - im[lane] * turn4Im;
            im[lane] = re[lane] * turn4Im + im[lane] * turn4Re;
            re[lane] = nextRe;
        }
    for (int lane = 0; i < count; ++i, ++lane)
        ac[i] += amplitude * im[lane];
}

void FillFrames(std::vector<ChannelSamples>& channels, std::int16_t* buffer, int count)
{
    constexpr int kFramesPerRun = 1024;
    const int stride = static_cast<int>(channels.size());
    if (stride < 1 || count < 1)
        return;
    const int frames = (count + stride - 1) / stride;
    for (int first = 0; first < frames; first += kFramesPerRun)
        for (int slot = 0; slot < stride; ++slot) {
            const int slotFrames = (count - slot + stride - 1) / stride;
            const int run = std::min(kFramesPerRun, slotFrames - first);
            if (run > 0)
                channels[static_cast<std::size_t>(slot)].Fill(
                    buffer + static_cast<std::ptrdiff_t>(first) * stride + slot, run, stride);
        }
}

}  // namespace boards
