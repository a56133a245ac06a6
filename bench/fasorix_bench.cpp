// Fasorix's forward real transform, in every form the processor has, and its spectra against
// FFTW's single-precision real transform on the same inputs; prints the ratio Fasorix / FFTW
// per N and form. The transforms run with the plan a spectrum object keeps. A Fasorix transform
// works in place, so each of its iterations first copies the input into the work buffer, as
// loading a block does; FFTW transforms out of place from the unchanged input. FFTW is planned
// once per size, before any measurement, so every repetition times the same plan. The ratios
// use each benchmark's shortest processor time over its repetitions.
#include "bench/minimum_time_reporter.h"
#include "spectrum/kernels.h"
#include "spectrum/simd_choice.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fasorix;

constexpr int Sizes[] = {1024, 4096, 16384, 65536, 262144};
constexpr int LargeSize = 16384;  // from here on the fast form should take at most 0.8 of FFTW's time

std::vector<float> Input(int n)
{
    std::mt19937 generator(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> samples(static_cast<std::size_t>(n));
    for (float& s : samples)
        s = uniform(generator);
    return samples;
}

// The tables and the plan a spectrum object keeps for one size.
struct Tables {
    explicit Tables(int n)
        : twiddles(static_cast<std::size_t>(n)), swaps(static_cast<std::size_t>(n / 2 + 1)),
          plan(static_cast<std::size_t>(FftPlanSize(n)))
    {
        MakeTwiddles(twiddles.data(), n, false);
        MakeSwapTable(swaps.data(), n / 2);
        MakeFftPlan(plan.data(), twiddles.data(), n);
    }
    const std::uint32_t* swapList(int n) const { return n <= MaxSwapListSize ? swaps.data() : nullptr; }
    const float* planData() const { return plan.empty() ? nullptr : plan.data(); }
    std::vector<float> twiddles;
    std::vector<std::uint32_t> swaps;
    std::vector<float> plan;
};

using RealFftFunction = void (*)(float*, const float*, const float*, const std::uint32_t*, int, bool);

struct Form {
    const char* name;
    RealFftFunction realFft;
    double largeTarget;  // at most this times FFTW from LargeSize on; 0: no target
    double smallTarget;  // below LargeSize
};

void Transform(benchmark::State& state, RealFftFunction realFft)
{
    const int n = int(state.range(0));
    const std::vector<float> input = Input(n);
    const Tables tables(n);
    std::vector<float> work(input.size());
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        realFft(work.data(), tables.twiddles.data(), tables.planData(), tables.swapList(n), n, false);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
}

struct FftwPlan {
    float* in = nullptr;
    fftwf_complex* out = nullptr;
    fftwf_plan plan = nullptr;
};

std::map<int, FftwPlan>& FftwPlans()
{
    static std::map<int, FftwPlan> plans;
    return plans;
}

constexpr unsigned FftwFlags = FFTW_MEASURE;
constexpr const char* FftwFlagsText = "FFTW_MEASURE";

void PlanFftw()
{
    for (int n : Sizes) {
        FftwPlan& p = FftwPlans()[n];
        p.in = fftwf_alloc_real(static_cast<std::size_t>(n));
        p.out = fftwf_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
        p.plan = fftwf_plan_dft_r2c_1d(n, p.in, p.out, FftwFlags);
        const std::vector<float> input = Input(n);
        std::memcpy(p.in, input.data(), input.size() * sizeof(float));
    }
}

void ForgetFftw()
{
    for (auto& [n, p] : FftwPlans()) {
        fftwf_destroy_plan(p.plan);
        fftwf_free(p.out);
        fftwf_free(p.in);
    }
    FftwPlans().clear();
}

// The instruction sets of the codelets FFTW chose for these plans, from their printed form
// ("n1fv_32_avx" and the like); codelets without a suffix are scalar.
std::string FftwKernels()
{
    static const std::regex codelet("\"[a-z0-9]+_[0-9]+(_([a-z0-9_]+))?\"");
    std::set<std::string> sets;
    for (const auto& [n, p] : FftwPlans()) {
        char* text = fftwf_sprint_plan(p.plan);
        if (!text)
            continue;
        const std::string plan(text);
        std::free(text);
        for (std::sregex_iterator it(plan.begin(), plan.end(), codelet), end; it != end; ++it)
            sets.insert((*it)[2].matched ? (*it)[2].str() : "scalar");
    }
    std::string list;
    for (const std::string& set : sets)
        list += (list.empty() ? "" : ", ") + set;
    return list;
}

void Fftw(benchmark::State& state)
{
    const FftwPlan& p = FftwPlans().at(int(state.range(0)));
    for (auto _ : state) {
        fftwf_execute(p.plan);
        benchmark::DoNotOptimize(p.out);
        benchmark::ClobberMemory();
    }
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

void Register(const std::string& name, auto function, auto argument)
{
    auto* b = benchmark::RegisterBenchmark(name.c_str(), function, argument);
    for (int n : Sizes)
        b->Arg(n);
    b->Repetitions(bench::kRepetitions);
}

void PrintRatios(const bench::MinimumTimeReporter& reporter, const std::vector<Form>& forms)
{
    std::printf("\nForward transform / FFTW, shortest processor time of %d repetitions\n", bench::kRepetitions);
    for (const Form& form : forms)
        for (int n : Sizes) {
            const double fftw = reporter.Cpu(bench::MinimumTimeReporter::Key("Fftw", std::to_string(n)));
            const double mine = reporter.Cpu(
                bench::MinimumTimeReporter::Key(std::string("Transform") + form.name, std::to_string(n)));
            const double target = n >= LargeSize ? form.largeTarget : form.smallTarget;
            const std::string label = std::string(form.name) + " / FFTW at N = " + std::to_string(n);
            if (target > 0)
                bench::MinimumTimeReporter::PrintRatio(label, mine, fftw, target);
            else if (mine > 0 && fftw > 0)
                std::printf("%s: %.2f\n", label.c_str(), mine / fftw);
        }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PlanFftw();
    const SimdForm* chosen = ChooseSimdForm();
    std::vector<Form> forms = {{"Plain", RealFftPlanned, 0, 0}, {"Sse2", RealFftPlannedSse2, 1.5, 1.5}};
    if (chosen == &Avx2Form || chosen == &Avx512Form)
        forms.push_back({"Avx2", RealFftPlannedAvx2, 0.8, 1.0});
    if (chosen == &Avx512Form)
        forms.push_back({"Avx512", RealFftPlannedAvx512, 0.8, 1.0});
    for (const Form& form : forms)
        Register(std::string("Transform") + form.name, Transform, form.realFft);
    auto* fftw = benchmark::RegisterBenchmark("Fftw", Fftw);
    for (int n : Sizes)
        fftw->Arg(n);
    fftw->Repetitions(bench::kRepetitions);
    Register("AmplitudePlain", PlainSpectrum, AmplitudeSpectrum);
    Register("PowerPlain", PlainSpectrum, PowerSpectrum);
    Register("LogPlain", PlainSpectrum, LogSpectrum);
    if (chosen) {
        Register("AmplitudeFast", FastSpectrum, chosen->amplitudeSpectrum);
        Register("LogFast", FastSpectrum, chosen->logSpectrum);
    }
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%s; plans made once per size with %s, out of place; codelets in the plans: %s\n", fftwf_version,
                FftwFlagsText, FftwKernels().c_str());
    std::printf("Fasorix chooses the %s form on this processor\n", chosen ? chosen->name : "plain");
    PrintRatios(reporter, forms);
    ForgetFftw();
    benchmark::Shutdown();
    return 0;
}
