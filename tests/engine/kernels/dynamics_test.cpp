/*
 * Checks the dynamic measurements taken from a power spectrum: SINAD, ENOB, SFDR, SNR and THD,
 * plus the fundamental's bin, where harmonics fold, band sums and the blending of results between
 * blocks. Test signals are built here or by the shared signal helpers and turned into a power
 * spectrum by the reference implementation. They then go to CalcDynamicParams with the matching
 * window's band half-width, so every window index meets the same expectations. Small hand-made
 * spectra pin the edge rules: how near DC or Nyquist the fundamental may lie, and when the results
 * become NaN.
 */
#include "engine/kernels/dynamics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "reference_spectrum.h"
#include "tests/support/test_signals.h"

namespace {

constexpr int kN = 4096;

struct Tone {
    int cycles;
    double amplitude;
    double phase;
};

// Samples of a sum of coherent tones, quantised to `bits` and scaled to 16-bit codes.
std::vector<std::int16_t> QuantisedTones(const std::vector<Tone>& tones, int bits)
{
    // top is 2^(bits-1), for example 2048 for 12 bits. Clamping to -2048..2047 and then
    // multiplying by 2^(16-bits) = 16 puts each step of the smaller converter on every 16th 16-bit
    // code.
    const double top = std::ldexp(1.0, bits - 1);
    std::vector<std::int16_t> samples(kN);
    for (int i = 0; i < kN; ++i) {
        double x = 0.0;
        for (const Tone& t : tones)
            x += t.amplitude * std::sin(2.0 * std::numbers::pi * t.cycles * i / kN + t.phase);
        const double code = std::clamp(std::round(x), -top, top - 1.0);
        samples[i] = static_cast<std::int16_t>(code * std::ldexp(1.0, 16 - bits));
    }
    return samples;
}

struct Measured {
    bool ok;
    double results[DynamicResultCount];
    int peak;
};

Measured Measure(const std::vector<std::int16_t>& samples, int windowIndex, int harmonics)
{
    // The spectrum's window and the band half-width both come from the same index, so the band
    // counted around each line always matches the window used.
    const std::vector<float> power = reference::PowerSpectrum(samples, WindowTypeForIndex(windowIndex));
    Measured m{};
    m.ok = CalcDynamicParams(power.data(), static_cast<int>(power.size()), harmonics, m.results,
                             WindowBandHalfWidth(windowIndex), &m.peak);
    return m;
}

class EachWindow : public testing::TestWithParam<int> { };

TEST_P(EachWindow, IdealTwelveBitSineGivesTwelveEffectiveBits)
{
    // 127 cycles in 4096 samples: coprime, so the quantisation error spreads as noise.
    const Measured m = Measure(QuantisedTones({{127, 2047.0, 0.3}}, 12), GetParam(), 3);
    ASSERT_TRUE(m.ok);
    // The peak is reported as an array index, one below the tone's 127 cycles.
    EXPECT_EQ(m.peak, 126);
    EXPECT_NEAR(m.results[ResultEnob], 12.0, 0.2);
    // An ideal N-bit quantiser gives a SINAD of 6.02 N + 1.76 dB, here about 74 dB for 12 bits;
    // the tolerance is a fifth of a bit.
    EXPECT_NEAR(m.results[ResultSinad], 6.02 * 12 + 1.76, 0.2 * 6.02);
}

TEST_P(EachWindow, SecondHarmonicAtMinusSixtyDbcGivesThdOfMinusSixty)
{
    // 30 against 30000 is 1/1000, which is -60 dBc. That harmonic is also the largest spur, so
    // SFDR is +60, and SNR stays above SINAD because the harmonic is left out of the noise.
    const std::vector<Tone> tones{{127, 30000.0, 0.3}, {254, 30.0, 1.1}};
    const Measured m = Measure(QuantisedTones(tones, 16), GetParam(), 3);
    ASSERT_TRUE(m.ok);
    EXPECT_NEAR(m.results[ResultThd], -60.0, 0.5);
    EXPECT_NEAR(m.results[ResultSfdr], 60.0, 0.5);
    EXPECT_GT(m.results[ResultSnr], m.results[ResultSinad]);
}

TEST_P(EachWindow, HarmonicAboveNyquistIsFoundWhereItFoldsBack)
{
    // Fundamental at bin 1501: its second harmonic (bin 3002) appears at bin 1094.
    const std::vector<Tone> tones{{1501, 30000.0, 0.3}, {3002, 30.0, 1.1}};
    // 1094 is 4096 - 3002, the mirror of bin 3002 about the Nyquist bin 2048.
    const Measured m = Measure(QuantisedTones(tones, 16), GetParam(), 3);
    ASSERT_TRUE(m.ok);
    EXPECT_NEAR(m.results[ResultThd], -60.0, 0.5);
}

// Board A's channel 0 as the simulated board makes it: 1024 samples of 14 bits, a tone on bin 23
// near full scale, Gaussian noise of one 14-bit step (4 codes).
constexpr int kBoardBlock = 1024;
constexpr double kBoardAmplitude = 0.9 * 32768.0;

QuantisedSignal BoardBlock(unsigned seed)
{
    // The fields are length, bits, noise in codes and seed. Seed 0 is used only to work out the
    // expected SNR, and the measured blocks use seeds from 1 up.
    return {kBoardBlock, 14, 4.0, seed};
}

// The largest distance of a result from its expected value over many noise seeds, and its seed.
struct Worst {
    double distance = 0.0;
    unsigned seed = 0;
    void Take(double value, double expected, unsigned s)
    {
        // The negated <= lets a NaN value always replace the worst, because every comparison with
        // NaN is false. Its distance then becomes infinite, so the EXPECT_LT below fails and names
        // that seed.
        if (!(std::abs(value - expected) <= distance)) {
            distance = std::isnan(value) ? INFINITY : std::abs(value - expected);
            seed = s;
        }
    }
};

TEST_P(EachWindow, SineWithKnownHarmonicsKeepsItsThdAndSnrOnEveryNoiseSeed)
{
    // Harmonics 2 and 3 at -60 and -70 dBc, nothing at 4: THD = 10 log10(10^-6 + 10^-7).
    const double thd = 10.0 * std::log10(1e-6 + 1e-7);
    // The expected SNR uses the same band half-width as the measurement and 3 harmonics, so it
    // follows any change to BoardBlock or the window.
    const double snr = ToneSnr(kBoardAmplitude, BoardBlock(0), WindowBandHalfWidth(GetParam()), 3);
    Worst worstThd;
    Worst worstSnr;
    // Only the largest deviation over the 300 seeds is kept, so a failure reports one seed that
    // can be replayed.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::vector<std::int16_t> block =
            QuantisedBlock(BoardBlock(seed), SineWithHarmonics(kBoardBlock, 23, kBoardAmplitude, {-60.0, -70.0}));
        const Measured m = Measure(block, GetParam(), 3);
        ASSERT_TRUE(m.ok) << "seed " << seed;
        worstThd.Take(m.results[ResultThd], thd, seed);
        worstSnr.Take(m.results[ResultSnr], snr, seed);
    }
    // The noise in the harmonics' bands moves THD by a few tenths of a dB.
    EXPECT_LT(worstThd.distance, 0.5) << "THD off by " << worstThd.distance << " dB with seed " << worstThd.seed;
    // The noise of a block sums a few hundred bins: its own spread is a few tenths of a dB.
    EXPECT_LT(worstSnr.distance, 1.5) << "SNR off by " << worstSnr.distance << " dB with seed " << worstSnr.seed;
}

struct SquareCase {
    int harmonics;
    double thd;
};

class SquareWaveOfEachWindow : public testing::TestWithParam<std::tuple<int, SquareCase>> { };

TEST_P(SquareWaveOfEachWindow, ThdComesFromItsOddHarmonics)
{
    const auto [window, c] = GetParam();
    Worst worst;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // 16 periods of 64 samples: the fundamental on bin 16, its harmonics on bins 48, 80 ...
        const Measured m = Measure(QuantisedBlock(BoardBlock(seed), SquareWave(64, 16384.0)), window, c.harmonics);
        ASSERT_TRUE(m.ok) << "seed " << seed;
        // With 3 harmonics (h = 2..4) only h = 3 counts, giving 10 log10(1/9) = -9.54 dB. With 5
        // harmonics, h = 3 and 5 give 10 log10(1/9 + 1/25) = -8.21 dB.
        worst.Take(m.results[ResultThd], c.thd, seed);
    }
    // A square of 32 samples up and 32 down holds harmonic h at sin(pi/64) / sin(h pi/64) of the
    // fundamental, slightly above 1/h: 0.03 dB for the third, 0.04 dB with the fifth.
    EXPECT_LT(worst.distance, 0.1) << "THD off by " << worst.distance << " dB with seed " << worst.seed;
}

// A square wave holds its odd harmonics h at 1/h of the fundamental's amplitude and no even ones,
// so harmonics 2 .. H+1 give THD = 10 log10 of the sum of 1/h^2 over the odd h among them.
INSTANTIATE_TEST_SUITE_P(Windows, SquareWaveOfEachWindow,
                         testing::Combine(testing::Values(0, 1, 2),
                                          testing::Values(SquareCase{3, 10.0 * std::log10(1.0 / 9)},
                                                          SquareCase{5, 10.0 * std::log10(1.0 / 9 + 1.0 / 25)})),
                         [](const auto& info) {
                             // Names such as WindowIndex2Harmonics5 keep the generated test names
                             // plain identifiers, as googletest requires.
                             return "WindowIndex" + std::to_string(std::get<0>(info.param)) + "Harmonics"
                                 + std::to_string(std::get<1>(info.param).harmonics);
                         });

// Index 0 is the rectangular window, with type 0 and half-width 0 as WindowChoice pins.
INSTANTIATE_TEST_SUITE_P(Windows, EachWindow, testing::Values(0, 1, 2),
                         [](const auto& info) { return "WindowIndex" + std::to_string(info.param); });

struct FoldCase {
    int harmonic;
    double x;
    int n;
    int expected;
};

class HarmonicFolding : public testing::TestWithParam<FoldCase> { };

TEST_P(HarmonicFolding, PlacesHarmonicAtItsAliasBin)
{
    const FoldCase& c = GetParam();
    // x is the fundamental's array index and n the number of bins, so the full length is 2n.
    // Harmonic h sits at bin (x + 1) h, is folded back into 0..n, and is returned as an array
    // index, or -1 on DC or when n is 0.
    EXPECT_EQ(HarmonicIndex(c.harmonic, c.x, c.n), c.expected);
}

// n = 512 (N = 1024), fundamental at array index 200 = bin 201.
INSTANTIATE_TEST_SUITE_P(Bins, HarmonicFolding,
                         testing::Values(FoldCase{2, 200.0, 512, 401},  // bin 402, below Nyquist
                                         FoldCase{3, 200.0, 512, 420},  // bin 603 -> 1024 - 603 = 421
                                         FoldCase{6, 200.0, 512, 181},  // bin 1206 -> 1206 - 1024 = 182
                                         FoldCase{2, 255.5, 512, 510},  // bin 513 -> 1024 - 513 = 511
                                         FoldCase{2, 255.0, 512, 511},  // bin 512: Nyquist itself
                                         FoldCase{2, 511.0, 512, -1},   // bin 1024 aliases onto DC
                                         FoldCase{5, 200.0, 0, -1}));

// Flat noise floor with one strong line at `peak`.
std::vector<float> LineOnFloor(int n, int peak, float floor = 1e-6f, float line = 1.0f)
{
    std::vector<float> p(n, floor);
    p[peak] = line;
    return p;
}

struct EdgeCase {
    const char* name;
    int n;
    int peak;
    int w;
    bool accepted;
};

class FundamentalPlacement : public testing::TestWithParam<EdgeCase> { };

TEST_P(FundamentalPlacement, AcceptsOnlyLinesClearOfBothEnds)
{
    const EdgeCase& c = GetParam();
    const std::vector<float> p = LineOnFloor(c.n, c.peak);
    double results[DynamicResultCount];
    int peak = -1;
    EXPECT_EQ(CalcDynamicParams(p.data(), c.n, 3, results, c.w, &peak), c.accepted);
    // A rejected line reports peak 0, neither -1 nor its real bin, and every result is NaN.
    EXPECT_EQ(peak, c.accepted ? c.peak : 0);
    if (!c.accepted) {
        for (double r : results)
            EXPECT_TRUE(std::isnan(r));
    } else {
        EXPECT_GT(results[ResultSinad], 0.0);
    }
}

// The rows fit the rule 2w <= peak <= n - 1 - w, with w raised to at least 1. With w = 4 and n =
// 512, bins 8 to 507 pass. A rectangular window (w = 0) first accepts bin 2, and a 6-bin spectrum
// leaves no room at all.
INSTANTIATE_TEST_SUITE_P(Edges, FundamentalPlacement,
                         testing::Values(EdgeCase{"TooNearDc", 512, 7, 4, false},
                                         EdgeCase{"FirstClearOfDc", 512, 8, 4, true},
                                         EdgeCase{"LastClearOfNyquist", 512, 507, 4, true},
                                         EdgeCase{"TooNearNyquist", 512, 508, 4, false},
                                         EdgeCase{"RectangularRaisedToOne", 64, 1, 0, false},
                                         EdgeCase{"RectangularAcceptsSecond", 64, 2, 0, true},
                                         EdgeCase{"SpectrumShorterThanExcludedBand", 6, 5, 4, false}),
                         [](const auto& info) { return info.param.name; });

TEST(DynamicParams, FundamentalBesideExcludedBandCountsOnlyTheNoiseAboveIt)
{
    // w = 4: bins 1..8 never count as noise; the line at 8 has its band 4..12, of which
    // only 9..12 lie in the counted total.
    const std::vector<float> p = LineOnFloor(512, 8, 1e-6f);
    double results[DynamicResultCount];
    // Passing nullptr for the peak shows that the peak output may be left out.
    ASSERT_TRUE(CalcDynamicParams(p.data(), 512, 0, results, 4, nullptr));
    const double fundamental = 1.0 + 8 * 1e-6;  // p[4..12]
    const double noise = (511 - 12) * 1e-6;     // p[13..511]
    EXPECT_NEAR(results[ResultSinad], 10.0 * std::log10(fundamental / noise), 1e-3);
}

TEST(DynamicParams, SingleLineWithoutNoiseHasItsFrequencyButNoRatios)
{
    std::vector<float> p(256, 0.0f);
    p[40] = 5.0f;
    double results[DynamicResultCount];
    int peak = -1;
    // Every other bin holds zero power, so there is no noise to divide by. The call fails and
    // every ratio is NaN, yet the peak is still reported.
    EXPECT_FALSE(CalcDynamicParams(p.data(), 256, 3, results, 4, &peak));
    EXPECT_EQ(peak, 40);
    for (double r : results)
        EXPECT_TRUE(std::isnan(r));
}

TEST(DynamicParams, NoHarmonicsLeavesSnrAndThdUnmeasured)
{
    const std::vector<float> p = LineOnFloor(256, 40, 1e-4f);
    double results[DynamicResultCount];
    // With 0 harmonics there are no harmonic bands, so SNR and THD stay NaN while SINAD, ENOB and
    // SFDR are still measured.
    ASSERT_TRUE(CalcDynamicParams(p.data(), 256, 0, results, 1, nullptr));
    EXPECT_GT(results[ResultSinad], 0.0);
    EXPECT_NEAR(results[ResultEnob], (results[ResultSinad] - 1.76) / 6.02, 1e-12);
    EXPECT_GT(results[ResultSfdr], 0.0);
    EXPECT_TRUE(std::isnan(results[ResultSnr]));
    EXPECT_TRUE(std::isnan(results[ResultThd]));
}

struct PositionCase {
    const char* name;
    double cycles;  // in 4096 samples
    double noise;   // codes
};

class RectangularPosition : public testing::TestWithParam<PositionCase> { };

TEST_P(RectangularPosition, PlacesTheToneWhereItIs)
{
    const PositionCase& c = GetParam();
    const std::vector<std::int16_t> block =
        QuantisedBlock({kN, 16, c.noise, 7}, SineWithHarmonics(kN, c.cycles, 20000.0, {}));
    // Window 0 is rectangular, so the off-bin tones (300.25, 300.5, 299.7 cycles) leak into their
    // neighbours. The estimate must still land within 0.02 of the true fractional bin.
    const std::vector<float> p = reference::PowerSpectrum(block, 0);
    const int peak = static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin());
    // Bin b is array index b - 1.
    EXPECT_NEAR(RectangularLinePosition(p.data(), kN / 2, peak), c.cycles - 1.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Tones, RectangularPosition,
                         testing::Values(PositionCase{"OnABinAmidNoise", 300.0, 40.0},
                                         PositionCase{"AQuarterAbove", 300.25, 1.0},
                                         PositionCase{"HalfWay", 300.5, 1.0},
                                         PositionCase{"ThreeTenthsBelow", 299.7, 1.0}),
                         [](const auto& info) { return info.param.name; });

TEST(DynamicParams, SpurSearchWithoutCandidatesKeepsWeakestBin)
{
    // n = 8, w = 2, fundamental at 4: both spur ranges are empty.
    const std::vector<float> p{0.2f, 0.3f, 0.3f, 0.5f, 10.0f, 0.5f, 0.01f, 0.2f};
    double results[DynamicResultCount];
    ASSERT_TRUE(CalcDynamicParams(p.data(), 8, 0, results, 2, nullptr));
    const double fundamental = 0.3 + 0.5 + 10.0 + 0.5 + 0.01;  // p[2..6]
    const double aroundWeakest = 10.0 + 0.5 + 0.01 + 0.2;      // p[4..7]
    // The weakest bin, p[6] = 0.01, stands as the spur. Its band of w = 2, clipped at the array
    // end, covers p[4..7].
    EXPECT_NEAR(results[ResultSfdr], 10.0 * std::log10(fundamental / aroundWeakest), 1e-5);
}

TEST(BandPower, SumsClippedBandAndLeansTowardHeavierSide)
{
    const std::vector<float> p{0.0f, 1.0f, 4.0f, 3.0f, 0.0f};
    double position = 0.0;
    // Band 2 ± 1 sums 1 + 4 + 3 = 8, and its position leans half a bin toward the heavier
    // neighbour, 3 over 1. Band 0 ± 2 clips to 0..2 and sums 5, and band 4 ± 3 clips to 1..4 and
    // sums 8. A band wholly past the end gives 0, an INT_MAX centre and half-width cover every bin
    // without overflow, and a null array gives 0 with the position left on the centre, 2.
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, 2, 1, &position), 8.0);
    EXPECT_DOUBLE_EQ(position, 2.5);
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, 0, 2, &position), 5.0);
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, 4, 3, nullptr), 8.0);
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, -1, 1, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, 9, 2, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, INT_MAX, INT_MAX, &position), 8.0);
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, INT_MIN, 3, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(BandPower(nullptr, 5, 2, 1, &position), 0.0);
    EXPECT_DOUBLE_EQ(position, 2.0);
}

TEST(BandPower, LineWithNothingBesideItStaysAtItsBin)
{
    const std::vector<float> p{0.0f, 0.0f, 7.0f, 0.0f, 0.0f};
    double position = -1.0;
    // Equal neighbours on both sides leave the position on the centre bin.
    EXPECT_DOUBLE_EQ(BandPower(p.data(), 5, 2, 2, &position), 7.0);
    EXPECT_DOUBLE_EQ(position, 2.0);
}

TEST(WindowChoice, MapsIndexToTypeAndBandHalfWidth)
{
    struct Row {
        int index, type, halfWidth;
    };
    // The out-of-range indices -1, 3 and 9 map to the nearest end: -1 to rectangular, 3 and 9 to
    // index 2's window.
    for (const Row& r : {Row{-1, 0, 0}, Row{0, 0, 0}, Row{1, 6, 4}, Row{2, 7, 6}, Row{3, 7, 6}, Row{9, 7, 6}}) {
        EXPECT_EQ(WindowTypeForIndex(r.index), r.type) << r.index;
        EXPECT_EQ(WindowBandHalfWidth(r.index), r.halfWidth) << r.index;
    }
}

TEST(SpectralParams, WritesRequestedResultsAndPeak)
{
    const std::vector<float> p = LineOnFloor(512, 100, 1e-5f);
    const SpectralAveraging replace{1, 1.0, 0.0};
    float out[5] = {-1, -1, -1, -1, -1};
    int peak = -1;
    // The second argument is the window index. Index 1 has half-width 4, so the expected values
    // come from CalcDynamicParams with w = 4. An averaging count of 1 replaces the old values
    // outright, and only 3 of the 5 outputs are requested.
    CalcSpectralParams(&replace, 1, p.data(), 512, 3, out, 3, &peak);
    EXPECT_EQ(peak, 100);
    double expected[DynamicResultCount];
    CalcDynamicParams(p.data(), 512, 3, expected, 4, nullptr);
    EXPECT_FLOAT_EQ(out[0], static_cast<float>(expected[ResultSinad]));
    EXPECT_FLOAT_EQ(out[2], static_cast<float>(expected[ResultSfdr]));
    EXPECT_EQ(out[3], -1.0f);  // only the first three were asked for
}

TEST(SpectralParams, BlendsWhenAveragingRecordCountsMoreThanOne)
{
    const std::vector<float> p = LineOnFloor(512, 100, 1e-5f);
    float fresh[5];
    CalcSpectralParams(nullptr, 0, p.data(), 512, 3, fresh, 5, nullptr);
    const SpectralAveraging half{2, 0.5, 0.5};
    float out[5] = {0, 0, 0, 0, 0};
    // fresh is measured with no averaging record. With a count of 2 and two weights of 0.5, out
    // starts at 0, so the blend is half of fresh.
    CalcSpectralParams(&half, 0, p.data(), 512, 3, out, 5, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(out[i], fresh[i] * 0.5f);
}

TEST(SpectralParams, NoUsableFundamentalWritesNoValues)
{
    const std::vector<float> p = LineOnFloor(512, 3, 1e-5f);
    float out[5] = {7, 7, 7, 7, 7};
    int peak = -1;
    // Window index 2 has half-width 6, so bin 3 is far below the 2w = 12 needed to be clear of DC.
    // Every output becomes NaN and the peak becomes 0.
    CalcSpectralParams(nullptr, 2, p.data(), 512, 3, out, 5, &peak);
    EXPECT_EQ(peak, 0);
    for (float v : out)
        EXPECT_TRUE(std::isnan(v));
}

TEST(SpectralParams, BlendingTakesTheNewValueWhereEitherIsNotMeasured)
{
    const SpectralAveraging half{2, 0.5, 0.5};
    const std::vector<float> line = LineOnFloor(512, 100, 1e-5f);
    float fresh[5];
    CalcSpectralParams(nullptr, 0, line.data(), 512, 3, fresh, 5, nullptr);
    const float unmeasured = std::numeric_limits<float>::quiet_NaN();
    float out[5] = {unmeasured, unmeasured, unmeasured, unmeasured, unmeasured};
    // An unmeasured (NaN) old value is replaced by the new one instead of turning the blend into
    // NaN. Then a line at bin 1 cannot be measured, so its NaN values replace the measured ones.
    CalcSpectralParams(&half, 0, line.data(), 512, 3, out, 5, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(out[i], fresh[i]);
    const std::vector<float> beside = LineOnFloor(512, 1, 1e-5f);
    CalcSpectralParams(&half, 0, beside.data(), 512, 3, out, 5, nullptr);
    for (float v : out)
        EXPECT_TRUE(std::isnan(v));
}

TEST(SpectralParams, UnusableArgumentsWriteNothing)
{
    const std::vector<float> p = LineOnFloor(512, 100, 1e-5f);
    float out[5] = {7, 7, 7, 7, 7};
    int peak = -1;
    // Each call has exactly one unusable argument: no spectrum, zero bins, zero outputs, or no
    // output array. None of them touches the peak or out.
    CalcSpectralParams(nullptr, 0, nullptr, 512, 3, out, 5, &peak);
    CalcSpectralParams(nullptr, 0, p.data(), 0, 3, out, 5, &peak);
    CalcSpectralParams(nullptr, 0, p.data(), 512, 3, out, 0, &peak);
    CalcSpectralParams(nullptr, 0, p.data(), 512, 3, nullptr, 5, &peak);
    EXPECT_EQ(peak, -1);
    EXPECT_EQ(out[0], 7.0f);
}

TEST(SpectralParams, NegativeHarmonicsCountAsNone)
{
    const std::vector<float> p = LineOnFloor(512, 100, 1e-5f);
    float out[5];
    // Negative harmonics behave like 0: SNR and THD stay unmeasured while SINAD is still positive.
    CalcSpectralParams(nullptr, 0, p.data(), 512, -4, out, 5, nullptr);
    EXPECT_GT(out[ResultSinad], 0.0f);
    EXPECT_TRUE(std::isnan(out[ResultSnr]));
    EXPECT_TRUE(std::isnan(out[ResultThd]));
}

}  // namespace
