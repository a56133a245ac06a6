// The spectrum object through the library's binary interface only, as the program uses it.
// ctest runs this program once with the form the processor test chooses and once per
// FASORIX_KERNELS setting, so both forms are checked through the same calls.
#include "tests/spectrum/fasorix_library.h"
#include "tests/spectrum/fftw_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace fasorix {
namespace {

using testing::AllSizes;
using testing::CreateSpectrumObject;
using testing::FactoryOf;
using testing::PackedReference;
using testing::RandomSamples;
using testing::RelativeError;
using testing::TransformTolerance;

// The same coefficients as window type 7 in the kernel tests, periodic over n, computed here in
// double to check the library's windowing.
double BlackmanHarris7(int i, int n)
{
    const double coefficients[] = {0.27105140069342415,   -0.43329793923448606, 0.21812299954311062,
                                   -0.0659254463880309,   0.010811742098372268, -0.0007765848252250934,
                                   1.3887217350903198e-05};
    double w = 0.0;
    for (int k = 0; k < 7; ++k)
        w += coefficients[k] * std::cos(6.283185307179586 * k * i / n);
    return w;
}

// The library is loaded once for the whole suite, and each test gets a new object from the
// exported factory. If loading fails, factory stays null and every test stops in SetUp with the
// loader's message. TearDown expects Release to return 0, so each test must end holding exactly
// the one reference it was given.
class SpectrumObject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        module = LoadLibrary(testing::FasorixPath().c_str());
        factory = FactoryOf(module);
    }
    // Runs after every test's TearDown has released its object, so no object outlives the unloaded
    // library.
    static void TearDownTestSuite()
    {
        FreeLibrary(module);
        module = nullptr;
        factory = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(factory, nullptr) << "cannot load " << testing::FasorixPath() << ": " << LibraryLoadError();
        object = CreateSpectrumObject(factory);
        ASSERT_NE(object, nullptr);
    }
    void TearDown() override
    {
        if (object) {
            EXPECT_EQ(object->Release(), 0);
        }
    }

    // Copies the GetSize() floats of the work buffer, so later calls cannot change a value already
    // taken for comparison.
    std::vector<float> Data() const { return {object->GetData(), object->GetData() + object->GetSize()}; }

    // The packed spectrum of the given samples, written straight into the work buffer.
    std::vector<float> Forward(const std::vector<float>& samples)
    {
        // Writing straight into the buffer bypasses the loaders' mean removal and windowing. The
        // caller must already have called Setup with exactly samples.size().
        std::memcpy(object->GetData(), samples.data(), samples.size() * sizeof(float));
        object->Transform(false);
        return Data();
    }

    static inline HMODULE module = nullptr;
    static inline IComponentFactory* factory = nullptr;
    IFasorix* object = nullptr;
};

// The name must match the whole of IFasorix, with case ignored; prefixes, longer names, the empty
// string and null are refused. AddRef returning 2 shows a new object starts with one reference.
TEST_F(SpectrumObject, FactoryAcceptsOnlyTheWholeInterfaceNameInAnyCase)
{
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"IFasorix", true}, {"ifasorix", true}, {"IFASORIX", true}, {"IFasorixX", false},
                          {"IFasori", false}, {"", false},        {nullptr, false},   {"ILUPANEL", false}};
    for (const Case& c : cases) {
        IFasorix* created = CreateSpectrumObject(factory, c.name);
        EXPECT_EQ(created != nullptr, c.accepted) << (c.name ? c.name : "(null)");
        if (created) {
            EXPECT_EQ(created->AddRef(), 2) << "a new object holds one reference";
            EXPECT_EQ(created->Release(), 1);
            EXPECT_EQ(created->Release(), 0);
        }
    }
}

// After a balanced AddRef and Release the object must still work, shown by Setup succeeding.
TEST_F(SpectrumObject, ReleaseOfASecondReferenceKeepsTheObject)
{
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_TRUE(object->Setup(64, 0, false));
    EXPECT_EQ(object->GetSize(), 64);
}

// Before Setup, size is 0 and the buffer null. Loading returns 0, Transform does nothing, every
// spectrum returns 0, and the sentinel 5s in out stay untouched.
TEST_F(SpectrumObject, BeforeSetupNothingIsWrittenAndResultsAreZero)
{
    std::vector<float> out(8, 5.0f);
    const std::vector<std::int16_t> samples(8, 3);
    EXPECT_EQ(object->GetSize(), 0);
    EXPECT_EQ(object->GetData(), nullptr);
    EXPECT_EQ(object->LoadInt16(samples.data(), 8), 0);
    object->Transform(false);
    object->GetMagnitudePhase(out.data());
    EXPECT_EQ(object->GetAmplitude(out.data()), 0.0f);
    EXPECT_EQ(object->GetPower(out.data()), 0.0f);
    EXPECT_EQ(object->GetLogAmplitude(out.data()), 0.0f);
    EXPECT_EQ(out, std::vector<float>(8, 5.0f));
}

// Each case starts from size 512, so a refused size must leave 512 in place. Accepted sizes round
// up: 1000 to 1024 and 15 to 16. 0, 1, -7, anything above 262144 and INT_MAX are refused.
TEST_F(SpectrumObject, SetupRoundsUpToAPowerOfTwoAndRefusesOutOfRangeSizes)
{
    struct Case {
        int size;
        bool accepted;
        int n;
    };
    const Case cases[] = {{1000, true, 1024},     {15, true, 16},       {16, true, 16},
                          {262144, true, 262144}, {0, false, 512},      {1, false, 512},
                          {-7, false, 512},       {262145, false, 512}, {2147483647, false, 512}};
    for (const Case& c : cases) {
        ASSERT_TRUE(object->Setup(512, 0, false));
        EXPECT_EQ(object->Setup(c.size, 0, false), c.accepted) << c.size;
        EXPECT_EQ(object->GetSize(), c.n) << c.size;
    }
}

// Setup with the same size must keep the buffer pointer and its contents, while a new window type
// still takes effect. The impulse 1024 at index 100 has mean 1, so it loads as 1023 × w[100]. A
// different size then gives a new, all-zero buffer.
TEST_F(SpectrumObject, SameSizeAgainKeepsTheBuffersAndOnlyRecomputesTheWindow)
{
    ASSERT_TRUE(object->Setup(1024, 6, false));
    std::vector<float> samples = RandomSamples(1024, 11);
    samples[0] = 5.0f;
    std::memcpy(object->GetData(), samples.data(), samples.size() * sizeof(float));
    float* buffer = object->GetData();
    ASSERT_TRUE(object->Setup(1024, 6, false));
    ASSERT_TRUE(object->Setup(1024, 7, false));
    EXPECT_EQ(object->GetData(), buffer);
    EXPECT_EQ(Data(), samples) << "a rebuild would have cleared the work buffer";

    std::vector<float> impulse(1024, 0.0f);
    impulse[100] = 1024.0f;  // mean 1, so the centred impulse is 1023
    object->LoadFloat(impulse.data(), 1024);
    EXPECT_NEAR(object->GetData()[100], 1023.0 * BlackmanHarris7(100, 1024), 1e-3) << "now the 7-term window";

    ASSERT_TRUE(object->Setup(2048, 7, false));
    EXPECT_EQ(object->GetSize(), 2048);
    EXPECT_EQ(Data(), std::vector<float>(2048, 0.0f));
}

// Type -3 is treated as no window: the impulse 64 has mean 1, leaving 63 at index 16 and -1
// elsewhere. Type 12 acts as type 7.
TEST_F(SpectrumObject, WindowTypesOutsideTheRangeAreClamped)
{
    std::vector<float> samples(64, 0.0f);
    samples[16] = 64.0f;  // mean 1
    ASSERT_TRUE(object->Setup(64, -3, false));
    object->LoadFloat(samples.data(), 64);
    EXPECT_FLOAT_EQ(object->GetData()[16], 63.0f) << "type -3 is no window";
    EXPECT_FLOAT_EQ(object->GetData()[1], -1.0f);
    ASSERT_TRUE(object->Setup(64, 12, false));
    object->LoadFloat(samples.data(), 64);
    EXPECT_NEAR(object->GetData()[16], 63.0 * BlackmanHarris7(16, 64), 1e-4) << "type 12 is the 7-term window";
}

// The mean is taken over the 100 given samples only. They are multiplied by the first 100 values
// of the 128-point Hann window, not by a window stretched to 100, the remaining 28 floats are
// zero, and the return value is the full size 128.
TEST_F(SpectrumObject, ShortBlockIsCentredWindowedWithTheStartOfTheWindowAndZeroPadded)
{
    ASSERT_TRUE(object->Setup(128, 1, false));
    std::vector<std::int16_t> samples(100);
    double sum = 0.0;
    for (int i = 0; i < 100; ++i) {
        samples[std::size_t(i)] = std::int16_t(1000 + 37 * i - (i * i) % 211);
        sum += samples[std::size_t(i)];
    }
    EXPECT_EQ(object->LoadInt16(samples.data(), 100), 128);
    const double mean = sum / 100;
    for (int i = 0; i < 128; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(6.283185307179586 * i / 128);
        const double expected = i < 100 ? (samples[std::size_t(i)] - mean) * hann : 0.0;
        ASSERT_NEAR(object->GetData()[i], expected, 1e-3) << i;
    }
}

// A count of 64 is cut to the size 16. The mean of fifteen 7s and one 23 is 8, so index 3 becomes
// 15 and the others -1. A count of 0 or a null pointer clears the buffer and still returns the
// size 16.
TEST_F(SpectrumObject, LoadingClampsTheCountAndAnEmptyBlockIsAllZero)
{
    ASSERT_TRUE(object->Setup(16, 0, false));
    std::vector<std::int32_t> wide(64, 7);
    wide[3] = 23;
    EXPECT_EQ(object->LoadInt32(wide.data(), 64), 16) << "reads 16 of the 64";
    EXPECT_FLOAT_EQ(object->GetData()[3], 15.0f);
    EXPECT_FLOAT_EQ(object->GetData()[0], -1.0f);
    const std::int16_t none[1] = {99};
    EXPECT_EQ(object->LoadInt16(none, 0), 16);
    EXPECT_EQ(Data(), std::vector<float>(16, 0.0f));
    object->LoadInt32(wide.data(), 16);
    EXPECT_EQ(object->LoadFloat(nullptr, 16), 16);
    EXPECT_EQ(Data(), std::vector<float>(16, 0.0f));
}

// The window type does not matter here, because Forward writes the samples directly without
// windowing.
TEST_F(SpectrumObject, ForwardTransformMatchesFftwForEverySize)
{
    for (int n : AllSizes()) {
        ASSERT_TRUE(object->Setup(n, 0, false));
        const std::vector<float> samples = RandomSamples(n, unsigned(n) * 3);
        EXPECT_LT(RelativeError(Forward(samples).data(), PackedReference(samples)), TransformTolerance(n)) << n;
    }
}

// The third Setup argument asks for the inverse table, without which Transform(true) does nothing.
TEST_F(SpectrumObject, ForwardThenInverseGivesHalfNTimesTheInput)
{
    for (int n : AllSizes()) {
        ASSERT_TRUE(object->Setup(n, 0, true));
        const std::vector<float> samples = RandomSamples(n, unsigned(n) * 5);
        Forward(samples);
        object->Transform(true);
        std::vector<float> expected(samples);
        for (float& e : expected)
            e *= float(n / 2);
        EXPECT_LT(RelativeError(object->GetData(), expected), 2 * TransformTolerance(n)) << n;
    }
}

// Without an inverse table, Transform(true) leaves the packed spectrum as it was. A later Setup of
// the same size that asks for the inverse must rebuild, so the round trip then gives n/2 = 32
// times each sample.
TEST_F(SpectrumObject, InverseWithoutAnInverseTableLeavesTheBuffer)
{
    ASSERT_TRUE(object->Setup(64, 0, false));
    const std::vector<float> packed = Forward(RandomSamples(64, 1));
    object->Transform(true);
    EXPECT_EQ(Data(), packed);
    ASSERT_TRUE(object->Setup(64, 0, true)) << "asking for the inverse later rebuilds with it";
    std::vector<float> samples = RandomSamples(64, 2);
    Forward(samples);
    object->Transform(true);
    EXPECT_NEAR(object->GetData()[5], samples[5] * 32.0f, 1e-4);
}

// A unit cosine at bin 4 of 256 samples peaks at n/2 = 128. Output starts at bin 1, so the peak is
// out[3], and power and log10 give 16384 and log10(128). out[n/2] is a sentinel, and every
// spectrum given a null buffer must return 0.
TEST_F(SpectrumObject, SpectraOfAToneReportItsBinAndLargestValue)
{
    const int n = 256;
    ASSERT_TRUE(object->Setup(n, 0, false));
    std::vector<float> tone(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        tone[std::size_t(i)] = float(std::cos(6.283185307179586 * 4 * i / n));
    std::vector<float> out(std::size_t(n / 2 + 1), -7.0f);
    struct Case {
        float (IFasorix::*spectrum)(float*);
        double peak;
        double tolerance;
    };
    const Case cases[] = {{&IFasorix::GetAmplitude, n / 2.0, 1e-3},
                          {&IFasorix::GetPower, (n / 2.0) * (n / 2.0), 0.5},
                          {&IFasorix::GetLogAmplitude, std::log10(n / 2.0), 1e-4}};
    for (const Case& c : cases) {
        // The forward transform is repeated for each case so every spectrum reads the same fresh
        // packed buffer.
        Forward(tone);
        const float largest = (object->*c.spectrum)(out.data());
        EXPECT_NEAR(out[3], c.peak, c.tolerance) << "bin 4 is output 3";
        EXPECT_NEAR(largest, c.peak, c.tolerance);
        EXPECT_EQ(out[std::size_t(n / 2)], -7.0f) << "N/2 values only";
        EXPECT_EQ((object->*c.spectrum)(nullptr), 0.0f);
    }
}

// A constant 3 loads as all zeros after mean removal, so the spectrum is all zero. Its logarithm
// is 0 in the plain form and about -38.23 in the fast forms, so the expectation follows
// FASORIX_KERNELS.
TEST_F(SpectrumObject, AllZeroLogSpectrumDependsOnTheForm)
{
    ASSERT_TRUE(object->Setup(64, 0, false));
    object->LoadFloat(std::vector<float>(64, 3.0f).data(), 64);
    object->Transform(false);
    std::vector<float> out(32);
    const float largest = object->GetLogAmplitude(out.data());
    const float expected = testing::PlainFormExpected() ? 0.0f : -38.23f;
    EXPECT_NEAR(largest, expected, 0.01f);
    for (float v : out)
        EXPECT_NEAR(v, expected, 0.01f);
}

// A unit impulse at sample 1 has X[k] = cos θ + i sin θ with θ = -2πk/16, so every magnitude is 1.
// The phase comes out as atan2(re, im) = atan2(cos θ, sin θ). Bins 1..7 fill 14 = n - 2 floats,
// leaving out[14] as a sentinel.
TEST_F(SpectrumObject, MagnitudePhaseWritesNMinusTwoFloats)
{
    ASSERT_TRUE(object->Setup(16, 0, false));
    std::vector<float> samples(16, 0.0f);
    samples[1] = 1.0f;  // X[k] = e^(-2 pi i k / 16)
    Forward(samples);
    std::vector<float> out(15, -9.0f);
    object->GetMagnitudePhase(out.data());
    for (int k = 1; k < 8; ++k) {
        const double angle = -6.283185307179586 * k / 16;
        EXPECT_NEAR(out[std::size_t(2 * (k - 1))], 1.0, 1e-6) << k;
        EXPECT_NEAR(out[std::size_t(2 * (k - 1) + 1)], std::atan2(std::cos(angle), std::sin(angle)), 1e-5) << k;
    }
    EXPECT_EQ(out[14], -9.0f);
    // Called with null only to run that path; a crash here fails the run.
    object->GetMagnitudePhase(nullptr);
}

}  // namespace
}  // namespace fasorix
