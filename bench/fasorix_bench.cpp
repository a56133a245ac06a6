// Fasorix's forward real transform (plain and fast forms) and its spectra against FFTW's
// single-precision real transform, on the same inputs; prints the ratio Fasorix / FFTW per N.
// A Fasorix transform works in place, so each of its iterations first copies the input into
// the work buffer, as loading a block does; FFTW transforms out of place from the unchanged input.
// With --benchmark_repetitions the ratios use each benchmark's shortest repetition.
#include "spectrum/kernels.h"
#include "spectrum/simd_choice.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace fasorix;

constexpr int Sizes[] = {1024, 4096, 16384, 65536, 262144};

std::vector<float> Input(int n)
{
    std::mt19937 generator(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> samples(static_cast<std::size_t>(n));
    for (float& s : samples)
        s = uniform(generator);
    return samples;
}

struct Tables {
    explicit Tables(int n)
        : twiddles(static_cast<std::size_t>(n)), swaps(static_cast<std::size_t>(n / 2 + 1))
    {
        MakeTwiddles(twiddles.data(), n, false);
        MakeSwapTable(swaps.data(), n / 2);
    }
    const std::uint32_t* swapList(int n) const { return n <= MaxSwapListSize ? swaps.data() : nullptr; }
    std::vector<float> twiddles;
    std::vector<std::uint32_t> swaps;
};

using RealFftFunction = void (*)(float*, const float*, const std::uint32_t*, int, bool);

void Transform(benchmark::State& state, RealFftFunction realFft)
{
    const int n = int(state.range(0));
    const std::vector<float> input = Input(n);
    const Tables tables(n);
    std::vector<float> work(input.size());
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        realFft(work.data(), tables.twiddles.data(), tables.swapList(n), n, false);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
}

void Fftw(benchmark::State& state)
{
    const int n = int(state.range(0));
    float* in = fftwf_alloc_real(static_cast<std::size_t>(n));
    fftwf_complex* out = fftwf_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const std::vector<float> input = Input(n);
    std::memcpy(in, input.data(), input.size() * sizeof(float));
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}

using SpectrumFunction = float (*)(const float*, float*, int);
using FastSpectrumFunction = void (*)(const float*, float*, int, float*);

std::vector<float> PackedSpectrum(int n)
{
    std::vector<float> work = Input(n);
    const Tables tables(n);
    RealFft(work.data(), tables.twiddles.data(), tables.swapList(n), n, false);
    return work;
}

void PlainSpectrum(benchmark::State& state, SpectrumFunction spectrum)
{
    const int n = int(state.range(0));
    const std::vector<float> packed = PackedSpectrum(n);
    std::vector<float> out(static_cast<std::size_t>(n / 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(spectrum(packed.data(), out.data(), n));
}

void FastSpectrum(benchmark::State& state, FastSpectrumFunction spectrum)
{
    const int n = int(state.range(0));
    const std::vector<float> packed = PackedSpectrum(n);
    std::vector<float> out(static_cast<std::size_t>(n / 2));
    float maximum = 0.0f;
    for (auto _ : state) {
        spectrum(packed.data(), out.data(), n, &maximum);
        benchmark::DoNotOptimize(maximum);
    }
}

// Keeps the shortest processor time of every benchmark over its repetitions for the ratio
// table: the transforms are single-threaded, and on a shared machine the processor time and
// the shortest run are the least disturbed by other work.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto [entry, added] = times.try_emplace(run.run_name.function_name + "/" + run.run_name.args,
                                                          run.GetAdjustedCPUTime());
            if (!added && run.GetAdjustedCPUTime() < entry->second)
                entry->second = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios(const std::vector<std::string>& forms) const
    {
        std::printf("\nForward transform processor time / FFTW processor time (FFTW_MEASURE)\n%10s", "N");
        for (const std::string& form : forms)
            std::printf("%12s", form.c_str());
        std::printf("\n");
        for (int n : Sizes) {
            const auto fftw = times.find("Fftw/" + std::to_string(n));
            if (fftw == times.end())
                continue;
            std::printf("%10d", n);
            for (const std::string& form : forms) {
                const auto mine = times.find("Transform" + form + "/" + std::to_string(n));
                if (mine == times.end())
                    std::printf("%12s", "-");
                else
                    std::printf("%12.2f", mine->second / fftw->second);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> times;
};

void Register(const char* name, auto function, auto argument)
{
    auto* b = benchmark::RegisterBenchmark(name, function, argument);
    for (int n : Sizes)
        b->Arg(n);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> forms = {"Plain", "Sse2"};
    Register("TransformPlain", Transform, RealFft);
    Register("TransformSse2", Transform, RealFftSse2);
    const SimdForm* chosen = ChooseSimdForm();
    if (chosen == &Avx2Form) {
        forms.push_back("Avx2");
        Register("TransformAvx2", Transform, RealFftAvx2);
    }
    auto* fftw = benchmark::RegisterBenchmark("Fftw", Fftw);
    for (int n : Sizes)
        fftw->Arg(n);
    Register("AmplitudePlain", PlainSpectrum, AmplitudeSpectrum);
    Register("PowerPlain", PlainSpectrum, PowerSpectrum);
    Register("LogPlain", PlainSpectrum, LogSpectrum);
    if (chosen) {
        Register("AmplitudeFast", FastSpectrum, chosen->amplitudeSpectrum);
        Register("LogFast", FastSpectrum, chosen->logSpectrum);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(forms);
    benchmark::Shutdown();
    return 0;
}
