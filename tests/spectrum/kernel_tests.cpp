// The kernels called directly: tables, permutations, both forms of the transform and the
// spectra, against FFTW and against each other.
#include "spectrum/kernels.h"
#include "tests/spectrum/fftw_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace fasorix {
namespace {

using testing::AllSizes;
using testing::PackedReference;
using testing::RandomSamples;
using testing::RelativeError;
using testing::TransformTolerance;

// One real-transform implementation under test: the function takes the work buffer, the twiddle
// table, the swap list (or nullptr), n and the inverse flag. The available flag is read at static
// initialisation and makes the parameterised tests skip forms the processor cannot run; name
// becomes the test-name suffix.
struct Form {
    std::string name;
    void (*realFft)(float*, const float*, const std::uint32_t*, int, bool);
    bool available;
};

// True only when both AVX2 and FMA are present. __builtin_cpu_init has to run first because Forms
// calls this during static initialisation, which may come before the compiler's own CPU detection
// has run.
bool ProcessorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Includes the AVX2 check, so an available avx512 form always implies AVX2 and FMA as well.
bool ProcessorHasAvx512()
{
    __builtin_cpu_init();
    return ProcessorHasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

// Plain is kept as its own object because FastForm and the planned and spectrum tests use it as
// the reference for the faster forms.
const Form Plain{"plain", RealFft, true};
// Plain must stay first: FastForm is built from Forms minus its first entry. sse2 is marked
// available unconditionally, as every x86-64 processor has it.
const Form Forms[] = {
    Plain,
    {"sse2", RealFftSse2, true},
    {"avx2", RealFftAvx2, ProcessorHasAvx2()},
};

// The tables a spectrum object keeps for one size.
struct Tables {
    // The twiddle tables hold n floats each, and the swap list holds n/2 + 1 entries because it
    // describes n/2 complex elements plus one leading count. For n above MaxSwapListSize, swapList
    // is nullptr, so the kernel receives no list even though one was built.
    explicit Tables(int n)
        : forward(static_cast<std::size_t>(n)), inverse(static_cast<std::size_t>(n)),
          swaps(static_cast<std::size_t>(n / 2 + 1))
    {
        MakeTwiddles(forward.data(), n, false);
        MakeTwiddles(inverse.data(), n, true);
        MakeSwapTable(swaps.data(), n / 2);
        swapList = n <= MaxSwapListSize ? swaps.data() : nullptr;
    }
    std::vector<float> forward;
    std::vector<float> inverse;
    std::vector<std::uint32_t> swaps;
    const std::uint32_t* swapList;
};

// Takes the samples by value, so the caller's vector is untouched, and builds fresh tables for
// each call. The result is the packed spectrum: DC in float 0, Nyquist in float 1, then the re/im
// pairs.
std::vector<float> Forward(const Form& form, std::vector<float> data)
{
    const Tables tables(int(data.size()));
    form.realFft(data.data(), tables.forward.data(), tables.swapList, int(data.size()), false);
    return data;
}

// With 8 elements, 3-bit reversal swaps only 1↔4 (001↔100) and 3↔6 (011↔110). The list therefore
// starts with the count 4 of the indices that follow, then holds those two pairs.
TEST(SwapList, OfEightElementsListsTwoPairs)
{
    std::vector<std::uint32_t> list(5);
    MakeSwapTable(list.data(), 8);
    EXPECT_EQ(list, (std::vector<std::uint32_t>{4, 1, 4, 3, 6}));
}

// Reverses the low log2(m) bits of i, taking one bit per pass as bit doubles up to m. For example,
// i = 1 and m = 8 gives r = 1, then 2, then 4, and the loop stops at bit 8.
std::size_t Reversed(std::size_t i, int m)
{
    std::size_t r = 0;
    for (int bit = 1; bit < m; bit *= 2, i >>= 1)
        r = (r << 1) | (i & 1);
    return r;
}

// Each float starts out holding its own index, so after permutation complex element i must hold
// the pair that began at Reversed(i). This lets one check cover both the list-driven SwapByTable
// and the on-the-fly BitReverse.
TEST(Permutation, ListAndOnTheFlyFormsPutEveryElementAtItsReversedIndex)
{
    for (int m = 8; m <= 131072; m *= 2) {
        std::vector<float> data(static_cast<std::size_t>(2 * m));
        for (int i = 0; i < 2 * m; ++i)
            data[std::size_t(i)] = float(i);
        std::vector<float> byList = data;
        std::vector<std::uint32_t> list(static_cast<std::size_t>(m + 1));
        MakeSwapTable(list.data(), m);
        // The leading count never exceeds m, which the m + 1 sized buffer needs.
        EXPECT_LE(list[0], std::uint32_t(m)) << m;
        SwapByTable(byList.data(), list.data());
        BitReverse(data.data(), m);
        for (int i = 0; i < m; ++i) {
            const float source = float(2 * Reversed(static_cast<std::size_t>(i), m));
            ASSERT_EQ(data[std::size_t(2 * i)], source) << "m " << m << " element " << i;
            ASSERT_EQ(data[std::size_t(2 * i + 1)], source + 1) << "m " << m << " element " << i;
            ASSERT_EQ(byList[std::size_t(2 * i)], source) << "m " << m << " element " << i;
        }
    }
}

// Periodic Hann, 0.5 - 0.5cos(2πi/16): i = 8 gives 1, i = 4 and i = 12 give 0.5, and i = 0 and i =
// 16 give 0. The buffer has 18 floats because the window is read up to index n.
TEST(Windows, HannOfSixteenPoints)
{
    std::vector<float> w(18);
    MakeWindow(w.data(), 16, 1);
    EXPECT_NEAR(w[0], 0.0f, 1e-7);
    EXPECT_NEAR(w[16], 0.0f, 1e-7);
    EXPECT_FLOAT_EQ(w[8], 1.0f);
    EXPECT_FLOAT_EQ(w[4], 0.5f);
    EXPECT_FLOAT_EQ(w[12], 0.5f);
}

// Row t - 1 holds the cosine coefficients of window type t, and the window is periodic over n,
// with each value checked at i = 0..n.
TEST(Windows, EveryTypeIsItsPeriodicCosineSumAndUnknownTypesAreFlat)
{
    const std::vector<std::vector<double>> sums = {
        {0.5, -0.5},
        {0.54, -0.46},
        {0.2810639, -0.5208972, 0.1980399},
        {0.42, -0.5, 0.08},
        {0.4265907, -0.49656062, 0.07684867},
        {0.35875, -0.48829, 0.14128, -0.01168},
        {0.27105140069342415, -0.43329793923448606, 0.21812299954311062, -0.0659254463880309, 0.010811742098372268,
         -0.0007765848252250934, 1.3887217350903198e-05},
    };
    const int n = 64;
    for (int type = 1; type <= 7; ++type) {
        std::vector<float> w(n + 2);
        MakeWindow(w.data(), n, type);
        for (int i = 0; i <= n; ++i) {
            double expected = 0.0;
            for (std::size_t k = 0; k < sums[std::size_t(type - 1)].size(); ++k)
                expected += sums[std::size_t(type - 1)][k] * std::cos(6.283185307179586 * double(k) * i / n);
            ASSERT_NEAR(w[std::size_t(i)], expected, 1e-6) << "type " << type << " i " << i;
        }
    }
    // Types outside 1..7 must leave a flat window of ones in the first n values; the buffer is
    // pre-zeroed so any value left unwritten would show.
    for (int type : {0, -1, 8, 12}) {
        std::vector<float> w(n + 2, 0.0f);
        MakeWindow(w.data(), n, type);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(w[std::size_t(i)], 1.0f) << "type " << type;
    }
}

// The complex kernel is fed bit-reversed input and must return natural order, so the input is
// scattered through Reversed first. The expected result is a direct O(m²) DFT in double with the
// forward sign e^(-i). The table here has m floats for an m-point complex transform, whereas the
// real transform passes an n-float table with m = n/2.
TEST(ComplexTransform, WithATableOfItsOwnSizeMatchesTheDft)
{
    const int m = 64;
    std::vector<float> table(static_cast<std::size_t>(m));
    MakeTwiddles(table.data(), m, false);
    const std::vector<float> input = RandomSamples(2 * m, 3);
    std::vector<float> data(static_cast<std::size_t>(2 * m));
    for (int i = 0; i < m; ++i) {
        const std::size_t r = Reversed(static_cast<std::size_t>(i), m);
        data[2 * r] = input[std::size_t(2 * i)];
        data[2 * r + 1] = input[std::size_t(2 * i + 1)];
    }
    std::vector<float> expected(static_cast<std::size_t>(2 * m));
    for (int k = 0; k < m; ++k) {
        double re = 0.0, im = 0.0;
        for (int i = 0; i < m; ++i) {
            const double a = -6.283185307179586 * double(i) * k / m;
            re += input[std::size_t(2 * i)] * std::cos(a) - input[std::size_t(2 * i + 1)] * std::sin(a);
            im += input[std::size_t(2 * i)] * std::sin(a) + input[std::size_t(2 * i + 1)] * std::cos(a);
        }
        expected[std::size_t(2 * k)] = float(re);
        expected[std::size_t(2 * k + 1)] = float(im);
    }
    std::vector<void (*)(float*, const float*, int, bool)> forms = {ComplexFft, ComplexFftSse2};
    if (ProcessorHasAvx2())
        forms.push_back(ComplexFftAvx2);
    for (auto* complexFft : forms) {
        std::vector<float> work = data;
        complexFft(work.data(), table.data(), m, false);
        EXPECT_LT(RelativeError(work.data(), expected), TransformTolerance(m));
    }
}

// GTEST_SKIP in SetUp skips the test body, so a form the processor lacks is reported as skipped
// rather than failed.
class TransformForm : public ::testing::TestWithParam<Form> {
protected:
    void SetUp() override
    {
        if (!GetParam().available)
            GTEST_SKIP() << "the processor lacks " << GetParam().name;
    }
};

// Only DC survives: 64 × 0.75 = 48 in float 0. Every other float, including the Nyquist value in
// float 1, must be near zero.
TEST_P(TransformForm, ConstantGivesOnlyTheSumAtDc)
{
    const int n = 64;
    const std::vector<float> result = Forward(GetParam(), std::vector<float>(static_cast<std::size_t>(n), 0.75f));
    EXPECT_FLOAT_EQ(result[0], n * 0.75f);
    for (int i = 1; i < n; ++i)
        EXPECT_NEAR(result[std::size_t(i)], 0.0f, 1e-5) << i;
}

// Bin k occupies floats 2k and 2k + 1, so bin 4 is floats 8 and 9. A unit cosine gives +n/2 = 32
// in the real part, and a unit sine gives -32 in the imaginary part because of the forward sign.
TEST_P(TransformForm, CosineAndSineOfBinFourLandInItsPair)
{
    const int n = 64;
    std::vector<float> cosine(static_cast<std::size_t>(n)), sine(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        cosine[std::size_t(i)] = float(std::cos(6.283185307179586 * 4 * i / n));
        sine[std::size_t(i)] = float(std::sin(6.283185307179586 * 4 * i / n));
    }
    const std::vector<float> c = Forward(GetParam(), cosine), s = Forward(GetParam(), sine);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(c[std::size_t(i)], i == 8 ? n / 2.0f : 0.0f, 1e-4) << i;
        EXPECT_NEAR(s[std::size_t(i)], i == 9 ? -n / 2.0f : 0.0f, 1e-4) << i;
    }
}

// Each size gets its own seed, so every size sees different samples, and the tolerance grows with
// log2(n).
TEST_P(TransformForm, MatchesFftwOnRandomInputOfEverySize)
{
    for (int n : AllSizes()) {
        const std::vector<float> samples = RandomSamples(n, unsigned(n));
        const std::vector<float> result = Forward(GetParam(), samples);
        EXPECT_LT(RelativeError(result.data(), PackedReference(samples)), TransformTolerance(n)) << "N " << n;
    }
}

// The pair of transforms is unnormalised and scales the input by n/2; for n = 16 that is 8. The
// tolerance is doubled because the error of two transforms adds up.
TEST_P(TransformForm, ForwardThenInverseGivesHalfNTimesTheInput)
{
    for (int n : AllSizes()) {
        const Tables tables(n);
        const std::vector<float> samples = RandomSamples(n, unsigned(n) + 1);
        std::vector<float> data = samples;
        GetParam().realFft(data.data(), tables.forward.data(), tables.swapList, n, false);
        GetParam().realFft(data.data(), tables.inverse.data(), tables.swapList, n, true);
        std::vector<float> expected(samples);
        for (float& e : expected)
            e *= float(n / 2);
        EXPECT_LT(RelativeError(data.data(), expected), 2 * TransformTolerance(n)) << "N " << n;
    }
}

// The name generator turns each parameter into a suffix such as Forms/TransformForm.Test/avx2.
INSTANTIATE_TEST_SUITE_P(Forms, TransformForm, ::testing::ValuesIn(Forms),
                         [](const auto& info) { return info.param.name; });

// A separate suite so that it can be instantiated without the plain form, which would otherwise be
// compared with itself.
class FastForm : public TransformForm { };

// Compares against the plain kernel, not FFTW, so any difference between the plain and fast code
// paths shows even when both are within tolerance of FFTW.
TEST_P(FastForm, AgreesWithThePlainFormOnRandomInput)
{
    for (int n : AllSizes()) {
        const std::vector<float> samples = RandomSamples(n, unsigned(n) + 2);
        const std::vector<float> fast = Forward(GetParam(), samples);
        EXPECT_LT(RelativeError(fast.data(), Forward(Plain, samples)), TransformTolerance(n)) << "N " << n;
    }
}

// begin + 1 drops Plain, which is the first entry of Forms.
INSTANTIATE_TEST_SUITE_P(Forms, FastForm,
                         ::testing::ValuesIn(std::vector<Form>(std::begin(Forms) + 1, std::end(Forms))),
                         [](const auto& info) { return info.param.name; });

// The transform with its twiddles regrouped into a plan, in every form.
struct PlannedForm {
    std::string name;
    // Besides the twiddle table, it receives the plan that MakeFftPlan derives from that table.
    void (*realFft)(float*, const float*, const float*, const std::uint32_t*, int, bool);
    bool available;
};

// Unlike Forms, this list includes an avx512 form.
const PlannedForm PlannedForms[] = {
    {"plain", RealFftPlanned, true},
    {"sse2", RealFftPlannedSse2, true},
    {"avx2", RealFftPlannedAvx2, ProcessorHasAvx2()},
    {"avx512", RealFftPlannedAvx512, ProcessorHasAvx512()},
};

// gtest calls this overload to print the parameter in failure messages instead of dumping its
// bytes.
void PrintTo(const PlannedForm& form, std::ostream* out)
{
    *out << form.name;
}

class PlannedTransform : public ::testing::TestWithParam<PlannedForm> {
protected:
    void SetUp() override
    {
        if (!GetParam().available)
            GTEST_SKIP() << "the processor lacks " << GetParam().name;
    }
    // The plan's length comes from FftPlanSize(n) and is filled from the given twiddle table.
    // Forward and inverse each need their own plan.
    static std::vector<float> Plan(const std::vector<float>& twiddles, int n)
    {
        std::vector<float> plan(static_cast<std::size_t>(FftPlanSize(n)));
        MakeFftPlan(plan.data(), twiddles.data(), n);
        return plan;
    }
    // Hands the kernel nullptr when FftPlanSize gave no floats, rather than whatever data()
    // returns for an empty vector.
    static const float* Data(const std::vector<float>& plan) { return plan.empty() ? nullptr : plan.data(); }
};

// Checked against both FFTW and the unplanned plain form, so the plan's regrouping may not change
// the results beyond tolerance.
TEST_P(PlannedTransform, MatchesFftwAndTheInPlaceFormOfEverySize)
{
    for (int n : AllSizes()) {
        const Tables tables(n);
        const std::vector<float> plan = Plan(tables.forward, n);
        const std::vector<float> samples = RandomSamples(n, unsigned(n) + 3);
        std::vector<float> planned = samples;
        GetParam().realFft(planned.data(), tables.forward.data(), Data(plan), tables.swapList, n, false);
        EXPECT_LT(RelativeError(planned.data(), PackedReference(samples)), TransformTolerance(n)) << "N " << n;
        EXPECT_LT(RelativeError(planned.data(), Forward(Plain, samples)), TransformTolerance(n)) << "N " << n;
    }
}

// The inverse uses a plan built from the inverse table. Reusing the forward plan would pair the
// inverse twiddles with the wrong regrouping.
TEST_P(PlannedTransform, ForwardThenInverseGivesHalfNTimesTheInput)
{
    for (int n : AllSizes()) {
        const Tables tables(n);
        const std::vector<float> forwardPlan = Plan(tables.forward, n);
        const std::vector<float> inversePlan = Plan(tables.inverse, n);
        const std::vector<float> samples = RandomSamples(n, unsigned(n) + 4);
        std::vector<float> data = samples;
        GetParam().realFft(data.data(), tables.forward.data(), Data(forwardPlan), tables.swapList, n, false);
        GetParam().realFft(data.data(), tables.inverse.data(), Data(inversePlan), tables.swapList, n, true);
        std::vector<float> expected(samples);
        for (float& e : expected)
            e *= float(n / 2);
        EXPECT_LT(RelativeError(data.data(), expected), 2 * TransformTolerance(n)) << "N " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PlannedTransform, ::testing::ValuesIn(PlannedForms),
                         [](const auto& info) { return info.param.name; });

// The spectra in every form; the power spectrum of the fast forms keeps the plain form's values.
struct SpectrumForm {
    std::string name;
    float (*amplitude)(const float*, float*, int);
    float (*logarithm)(const float*, float*, int);
    float (*power)(const float*, float*, int);
    bool available;
};

void PrintTo(const SpectrumForm& form, std::ostream* out)
{
    *out << form.name;
}

// Starts the maximum at 0 and returns whatever the kernel stored through the last argument.
template <void (*Kernel)(const float*, float*, int, float*)>
float ReturningMaximum(const float* data, float* out, int n)
{
    float maximum = 0.0f;
    Kernel(data, out, n, &maximum);
    return maximum;
}

const SpectrumForm SpectrumForms[] = {
    {"plain", AmplitudeSpectrum, LogSpectrum, PowerSpectrum, true},
    {"sse2", ReturningMaximum<AmplitudeSpectrumSse2>, ReturningMaximum<LogSpectrumSse2>,
     ReturningMaximum<PowerSpectrumSse2>, true},
    {"avx2", ReturningMaximum<AmplitudeSpectrumAvx2>, ReturningMaximum<LogSpectrumAvx2>,
     ReturningMaximum<PowerSpectrumAvx2>, ProcessorHasAvx2()},
    {"avx512", ReturningMaximum<AmplitudeSpectrumAvx512>, ReturningMaximum<LogSpectrumAvx512>,
     ReturningMaximum<PowerSpectrumAvx512>, ProcessorHasAvx512()},
};

class Spectra : public ::testing::TestWithParam<SpectrumForm> {
protected:
    void SetUp() override
    {
        if (!GetParam().available)
            GTEST_SKIP() << "the processor lacks " << GetParam().name;
    }
};

// Bins 1 to 7 are (3k, 4k), with magnitude 5k, and the output is bins 1..7 followed by the Nyquist
// magnitude |-8| = 8. That makes 8 values, with out[8] left as the sentinel. The largest value is
// bin 7 at 35; power is 25k², Nyquist 64 and maximum 1225 = 35², all compared exactly.
TEST_P(Spectra, OfSixteenPointsHoldSevenBinsThenNyquist)
{
    std::vector<float> packed(16);
    packed[0] = 100.0f;  // DC: never reported
    packed[1] = -8.0f;   // Nyquist
    for (int k = 1; k < 8; ++k) {
        packed[std::size_t(2 * k)] = 3.0f * float(k);
        packed[std::size_t(2 * k + 1)] = 4.0f * float(k);
    }
    std::vector<float> out(9, -1.0f);
    const float largest = GetParam().amplitude(packed.data(), out.data(), 16);
    for (int k = 1; k < 8; ++k)
        EXPECT_NEAR(out[std::size_t(k - 1)], 5.0f * float(k), 1e-5) << k;
    EXPECT_NEAR(out[7], 8.0f, 1e-5);
    EXPECT_EQ(out[8], -1.0f);
    EXPECT_NEAR(largest, 35.0f, 1e-5);
    out.assign(9, -1.0f);
    EXPECT_EQ(GetParam().power(packed.data(), out.data(), 16), 1225.0f);
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(out[std::size_t(k - 1)], 25.0f * float(k * k)) << k;
    EXPECT_EQ(out[7], 64.0f);
    EXPECT_EQ(out[8], -1.0f);
}

// The input is a real packed spectrum from the plain transform. Amplitude may differ by relative
// 1e-6 and the logarithm by 3e-5 absolute, but power must equal the plain values bit for bit.
TEST_P(Spectra, AgreeWithThePlainFormOnRandomInput)
{
    for (int n : {16, 32, 64, 1024, 4096}) {
        const std::vector<float> packed = Forward(Plain, RandomSamples(n, 7));
        std::vector<float> expected(static_cast<std::size_t>(n / 2)), out(static_cast<std::size_t>(n / 2));
        const float expectedMax = AmplitudeSpectrum(packed.data(), expected.data(), n);
        const float largest = GetParam().amplitude(packed.data(), out.data(), n);
        EXPECT_LT(RelativeError(out.data(), expected), 1e-6) << n;
        EXPECT_NEAR(largest, expectedMax, expectedMax * 1e-6) << n;
        LogSpectrum(packed.data(), expected.data(), n);
        GetParam().logarithm(packed.data(), out.data(), n);
        for (int i = 0; i < n / 2; ++i)
            ASSERT_NEAR(out[std::size_t(i)], expected[std::size_t(i)], 3e-5) << "N " << n << " bin " << i;
        const float expectedPower = PowerSpectrum(packed.data(), expected.data(), n);
        EXPECT_EQ(GetParam().power(packed.data(), out.data(), n), expectedPower) << n;
        EXPECT_EQ(out, expected) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, Spectra, ::testing::ValuesIn(SpectrumForms),
                         [](const auto& info) { return info.param.name; });

// Only the fast forms, since for an all-zero spectrum they give FastLog10(0) where the plain form
// gives 0.
class FastSpectra : public Spectra { };

TEST_P(FastSpectra, AllZeroSpectrumHasTheLogarithmOfZeroAmplitude)
{
    const std::vector<float> zeros(64, 0.0f);
    std::vector<float> out(32);
    const float largest = GetParam().logarithm(zeros.data(), out.data(), 64);
    for (float v : out)
        EXPECT_NEAR(v, -38.23f, 0.01f);
    EXPECT_NEAR(largest, -38.23f, 0.01f);
    EXPECT_EQ(GetParam().amplitude(zeros.data(), out.data(), 64), 0.0f);
    for (float v : out)
        EXPECT_EQ(v, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Forms, FastSpectra,
                         ::testing::ValuesIn(std::vector<SpectrumForm>(std::begin(SpectrumForms) + 1,
                                                                       std::end(SpectrumForms))),
                         [](const auto& info) { return info.param.name; });

// Loading converts int16 samples to float, optionally multiplied by a window, and every fast form
// must match LoadInt16Samples exactly. The samples put -32768 at every seventh index and spread
// the others over the full int16 range. The counts cover empty, tiny and odd lengths as well as
// the full 4096. Each buffer has one extra float holding -1, so a write past count fails the
// comparison.
TEST(Loading, EveryFormGivesThePlainFormsValuesExactly)
{
    struct LoadForm {
        const char* name;
        void (*load)(const std::int16_t*, int, const float*, float*);
        bool available;
    };
    const LoadForm forms[] = {{"sse2", LoadInt16SamplesSse2, true},
                              {"avx2", LoadInt16SamplesAvx2, ProcessorHasAvx2()},
                              {"avx512", LoadInt16SamplesAvx512, ProcessorHasAvx512()}};
    std::vector<float> window(4097);
    MakeWindow(window.data(), 4096, 7);
    std::vector<std::int16_t> samples(4096);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i % 7 == 0 ? -32768 : static_cast<int>(i * 7919) % 65536 - 32768);
    for (int count : {0, 1, 5, 100, 4095, 4096})
        for (const float* w : {static_cast<const float*>(nullptr), static_cast<const float*>(window.data())}) {
            std::vector<float> expected(static_cast<std::size_t>(count) + 1, -1.0f);
            LoadInt16Samples(samples.data(), count, w, expected.data());
            for (const LoadForm& form : forms) {
                if (!form.available)
                    continue;
                std::vector<float> actual(expected.size(), -1.0f);
                form.load(samples.data(), count, w, actual.data());
                EXPECT_EQ(actual, expected) << form.name << " count " << count << (w ? " windowed" : "");
            }
        }
}

// The plain logarithm gives 0 for zero amplitude, both per bin and as the returned largest value.
TEST(PlainSpectra, AllZeroSpectrumGivesZeroLogarithms)
{
    const std::vector<float> zeros(64, 0.0f);
    std::vector<float> out(32, 1.0f);
    EXPECT_EQ(LogSpectrum(zeros.data(), out.data(), 64), 0.0f);
    for (float v : out)
        EXPECT_EQ(v, 0.0f);
}

// With n = 8: DC 0, Nyquist 2, bin 1 = (3, 4), bin 2 = (0, -1), bin 3 = (1, 0). Power is 25, 1, 1,
// then Nyquist 4, with maximum 25. MagnitudePhase writes n - 2 floats of magnitude and phase for
// bins 1..3, and its phase is atan2(re, im), with the real part as the first argument: bin 2 gives
// atan2(0, -1) = π.
TEST(PlainSpectra, PowerIsTheSquaredAmplitudeAndPhaseTakesTheRealPartFirst)
{
    std::vector<float> packed = {0.0f, 2.0f, 3.0f, 4.0f, 0.0f, -1.0f, 1.0f, 0.0f};
    std::vector<float> power(4), pairs(6);
    EXPECT_FLOAT_EQ(PowerSpectrum(packed.data(), power.data(), 8), 25.0f);
    EXPECT_EQ(power, (std::vector<float>{25.0f, 1.0f, 1.0f, 4.0f}));
    MagnitudePhase(packed.data(), pairs.data(), 8);
    EXPECT_FLOAT_EQ(pairs[0], 5.0f);
    EXPECT_FLOAT_EQ(pairs[1], float(std::atan2(3.0, 4.0)));
    EXPECT_FLOAT_EQ(pairs[3], float(std::atan2(0.0, -1.0)));
}

// The error bound is absolute and is checked over twenty decades in steps of 1.37%. x is rounded
// to float before both calls so that both see the same input. At 0 the result is finite, not
// -infinity.
TEST(FastLogarithm, MeetsItsStatedAccuracy)
{
    EXPECT_NEAR(FastLog10(1.0f), 0.0f, 2e-7);
    EXPECT_NEAR(FastLog10(10.0f), 1.0f, 3e-6);
    EXPECT_NEAR(FastLog10(0.0f), -38.23f, 0.01f);
    for (double x = 1e-10; x <= 1e10; x *= 1.0137)
        ASSERT_NEAR(FastLog10(float(x)), std::log10(double(float(x))), 3e-5) << x;
}

}  // namespace
}  // namespace fasorix
