// libFasorix.so loaded as the program loads it (the platform loader, the exported StaticFactory,
// one object per size made by CreateInstance("IFasorix") and set up without a window) and called
// only through IFasorix, against FFTW's single-precision real transform:
// - the forward transform, N = 256 to 262144: Fasorix transforms in place, so each of its
//   iterations first copies the input into the work buffer, as loading a block does; FFTW
//   transforms out of place from the unchanged input with a plan made once per size, before
//   any measurement, with FFTW_MEASURE;
// - the amplitude, power and logarithmic spectra of the packed spectrum, against the plain
//   loops of references.h built for the instruction set of the form the library chose.
// Every round runs each Fasorix benchmark and then its anchor (paired_rounds.h); the ratios
// Fasorix / anchor per round are printed as their minimum and median. The form the library
// chooses follows FASORIX_KERNELS as in the program.
#include "bench/paired_rounds.h"
#include "bench/references.h"
#include "platform/library.h"
#include "quorvi/IFasorix.h"
#include "spectrum/simd_choice.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kSmallestSize = 256;
constexpr int kLargestSize = 262144;
constexpr int kLargeSize = 4096;  // the targets change here

std::vector<int> Sizes()
{
    std::vector<int> sizes;
    for (int n = kSmallestSize; n <= kLargestSize; n *= 2)
        sizes.push_back(n);
    return sizes;
}

std::vector<float> Input(int n)
{
    std::mt19937 generator(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> samples(static_cast<std::size_t>(n));
    for (float& s : samples)
        s = uniform(generator);
    return samples;
}

struct FasorixLibrary {
    HMODULE module = nullptr;
    IComponentFactory* factory = nullptr;
    std::map<int, IFasorix*> objects;  // set up for each size
};

FasorixLibrary& Library()
{
    static FasorixLibrary library;
    return library;
}

bool LoadFasorix()
{
    FasorixLibrary& library = Library();
    const std::string path = std::string(QUORVI_LIBRARY_DIR) + "/libFasorix.so";
    library.module = LoadLibrary(path.c_str());
    library.factory =
        library.module ? static_cast<IComponentFactory*>(GetProcAddress(library.module, "StaticFactory")) : nullptr;
    if (!library.factory) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), LibraryLoadError().c_str());
        return false;
    }
    for (int n : Sizes()) {
        auto* object = static_cast<IFasorix*>(library.factory->CreateInstance("IFasorix", 0));
        if (!object || !object->Setup(n, 0, false)) {
            std::fprintf(stderr, "libFasorix.so cannot set up an object of %d points\n", n);
            return false;
        }
        library.objects[n] = object;
    }
    return true;
}

void UnloadFasorix()
{
    FasorixLibrary& library = Library();
    for (auto& [n, object] : library.objects)
        object->Release();
    library.objects.clear();
    FreeLibrary(library.module);
}

IFasorix& ObjectOf(int n)
{
    return *Library().objects.at(n);
}

// The object's work buffer holding the packed spectrum of Input(n).
void TransformInput(IFasorix& object, const std::vector<float>& input)
{
    std::memcpy(object.GetData(), input.data(), input.size() * sizeof(float));
    object.Transform(false);
}

void FasorixTransform(benchmark::State& state)
{
    const int n = int(state.range(0));
    IFasorix& object = ObjectOf(n);
    const std::vector<float> input = Input(n);
    for (auto _ : state) {
        TransformInput(object, input);
        benchmark::DoNotOptimize(object.GetData());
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

constexpr unsigned kFftwFlags = FFTW_MEASURE;
constexpr const char* kFftwFlagsText = "FFTW_MEASURE";

void PlanFftw()
{
    for (int n : Sizes()) {
        FftwPlan& p = FftwPlans()[n];
        p.in = fftwf_alloc_real(static_cast<std::size_t>(n));
        p.out = fftwf_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
        p.plan = fftwf_plan_dft_r2c_1d(n, p.in, p.out, kFftwFlags);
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
// ("n1fv_32_avx512" and the like); codelets without a suffix are scalar.
std::set<std::string> FftwKernels()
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
    return sets;
}

void FftwTransform(benchmark::State& state)
{
    const FftwPlan& p = FftwPlans().at(int(state.range(0)));
    for (auto _ : state) {
        fftwf_execute(p.plan);
        benchmark::DoNotOptimize(p.out);
        benchmark::ClobberMemory();
    }
}

// The spectra, through the object and through the reference chosen for the library's form.
const bench::References* ReferenceInUse = nullptr;

enum class Spectrum { Amplitude, Power, Logarithm };

template <Spectrum Kind> void FasorixSpectrum(benchmark::State& state)
{
    const int n = int(state.range(0));
    IFasorix& object = ObjectOf(n);
    TransformInput(object, Input(n));
    std::vector<float> out(static_cast<std::size_t>(n / 2));
    for (auto _ : state) {
        float largest = 0.0f;
        if constexpr (Kind == Spectrum::Amplitude)
            largest = object.GetAmplitude(out.data());
        else if constexpr (Kind == Spectrum::Power)
            largest = object.GetPower(out.data());
        else
            largest = object.GetLogAmplitude(out.data());
        benchmark::DoNotOptimize(largest);
        benchmark::ClobberMemory();
    }
}

template <Spectrum Kind> void ReferenceSpectrum(benchmark::State& state)
{
    const int n = int(state.range(0));
    IFasorix& object = ObjectOf(n);
    TransformInput(object, Input(n));
    const float* packed = object.GetData();
    const bench::References& reference = *ReferenceInUse;
    const bench::SpectrumFunction spectrum = Kind == Spectrum::Amplitude ? reference.amplitude
        : Kind == Spectrum::Power                                        ? reference.power
                                                                         : reference.logarithm;
    std::vector<float> out(static_cast<std::size_t>(n / 2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(spectrum(packed, out.data(), n));
        benchmark::ClobberMemory();
    }
}

struct Pair {
    const char* subject;
    void (*measureSubject)(benchmark::State&);
    const char* anchor;
    void (*measureAnchor)(benchmark::State&);
};

const Pair kPairs[] = {
    {"FasorixTransform", FasorixTransform, "FftwTransform", FftwTransform},
    {"FasorixAmplitude", FasorixSpectrum<Spectrum::Amplitude>, "ReferenceAmplitude",
     ReferenceSpectrum<Spectrum::Amplitude>},
    {"FasorixPower", FasorixSpectrum<Spectrum::Power>, "ReferencePower", ReferenceSpectrum<Spectrum::Power>},
    {"FasorixLogarithm", FasorixSpectrum<Spectrum::Logarithm>, "ReferenceLogarithm",
     ReferenceSpectrum<Spectrum::Logarithm>},
};

void RegisterRounds()
{
    for (int round = 0; round < bench::kRounds; ++round)
        for (const Pair& pair : kPairs)
            for (int n : Sizes()) {
                bench::RegisterRun(pair.subject, pair.measureSubject, n);
                bench::RegisterRun(pair.anchor, pair.measureAnchor, n);
            }
}

// The targets of the transform for the form the library chose: {from kLargeSize on, below}.
struct Targets {
    double large = 0.0;
    double small = 0.0;
};

Targets TargetsFor(const fasorix::SimdForm* form)
{
    if (form == &fasorix::Avx512Form)
        return {0.8, 1.0};
    if (form == &fasorix::Avx2Form)
        return {1.0, 0.0};
    return {};
}

void PrintAnchor(const fasorix::SimdForm* form)
{
    std::printf("\n%s; plans made once per size with %s, out of place; codelets in the plans:", fftwf_version,
                kFftwFlagsText);
    const std::set<std::string> kernels = FftwKernels();
    for (const std::string& set : kernels)
        std::printf(" %s", set.c_str());
    std::printf("\n");
#ifdef QUORVI_BENCH_SYSTEM_FFTW
    std::printf("WARNING: this is the system's FFTW, not the one bench/build_fftw.sh builds with AVX2, "
                "AVX-512 and FMA codelets\n");
#endif
    if (!kernels.contains("avx512") && !kernels.contains("avx2"))
        std::printf("WARNING: FFTW's plans use neither AVX2 nor AVX-512 codelets\n");
    std::printf("libFasorix.so chose the %s form; spectra against the loops built for %s\n",
                form ? form->name : "plain", ReferenceInUse->instructions);
}

void PrintRatios(const bench::MinimumTimeReporter& reporter, const fasorix::SimdForm* form)
{
    const Targets targets = TargetsFor(form);
    std::printf("\nFasorix / anchor, processor time per round, %d rounds\n", bench::kRounds);
    for (const Pair& pair : kPairs)
        for (int n : Sizes()) {
            const std::string argument = "/" + std::to_string(n);
            const bool transform = pair.measureSubject == FasorixTransform;
            const double target = !transform ? 0.0 : n >= kLargeSize ? targets.large : targets.small;
            const std::string label = std::string(pair.subject) + " / " + pair.anchor + " at N = " + std::to_string(n);
            bench::PrintPairedRatio(
                label, bench::RatioOfRounds(reporter, pair.subject + argument, pair.anchor + argument), target);
        }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!LoadFasorix())
        return 1;
    const fasorix::SimdForm* form = fasorix::ChooseSimdForm();
    ReferenceInUse = &bench::ReferencesFor(form ? form->name : nullptr);
    PlanFftw();
    RegisterRounds();
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintAnchor(form);
    PrintRatios(reporter, form);
    ForgetFftw();
    UnloadFasorix();
    benchmark::Shutdown();
    return 0;
}
