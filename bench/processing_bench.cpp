// Block processing of the main window, with libFasorix.so as the program loads it:
// - spectrum mode, 8 channels x 65536 samples (7-term Blackman-Harris window, averaging over 8
//   blocks, channel statistics), in amplitudes and in dB (the program's default), against a
//   reference doing the same work with FFTW in float, built with the program's flags;
// - time mode, 8 channels x 1048576 samples with channel statistics, against one copy of the block;
// - painting the processed spectrum block through the plain display.
// Each round runs every pair, the program's work and then its anchor (paired_rounds.h); the
// ratios per round are printed as their minimum and median.
#include "bench/paired_rounds.h"
#include "engine/Processing.h"
#include "platform/library.h"
#include "platform/sleep.h"
#include "quorvi/IFasorix.h"
#include "spectrum/simd_choice.h"
#include "tests/support/controls.h"
#include "ui/MainWindowForm.h"
#include "ui/PlotArea.h"
#include "ui/settings/PreviewDisplay.h"

#include <QApplication>
#include <QImage>
#include <emmintrin.h>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kChannels = 8;
constexpr int kSpectrumSamples = 65536;
constexpr int kTimeSamples = 1048576;
constexpr int kAveraging = 8;
constexpr double kSpectrumTarget = 0.6;
constexpr double kTimeTarget = 4.0;

template <class T> T* LoadObject(const char* file, const char* name)
{
    HMODULE module = LoadLibrary((std::string(QUORVI_LIBRARY_DIR) + "/" + file).c_str());
    auto* factory = module ? static_cast<IComponentFactory*>(GetProcAddress(module, "StaticFactory")) : nullptr;
    return factory ? static_cast<T*>(factory->CreateInstance(name, 0)) : nullptr;
}

std::vector<short> Block(int samples)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 20.0);
    std::vector<short> block(static_cast<std::size_t>(kChannels) * samples);
    for (int i = 0; i < samples; ++i)
        for (int c = 0; c < kChannels; ++c) {
            const double v = 12000.0 * std::sin(2.0 * M_PI * (101.0 + 37.0 * c) * i / kSpectrumSamples) + noise(random);
            block[static_cast<std::size_t>(i) * kChannels + c] = static_cast<short>(std::lround(v));
        }
    return block;
}

// A display that draws nothing, for the settings window's preview.
class SilentDisplay : public ILUPANEL {
public:
    int Unused0() override { return 0; }
    int Release() override { return 0; }
    int SetStyle(const DisplayStyleRecord*) override { return 0; }
    int Param(int, void*) override { return 0; }
    int Paint(HDC, const RECT*, const float*, int, DisplayPaintResult*, int) override { return 0; }
    int DrawTraces(const std::int16_t*, int, int, int, const COLORREF*, const float*, const MarkerStyle*, int) override
    {
        return 0;
    }
    int Unused6() override { return 0; }
    int DrawSpectrum(const float*, int, int, int, const COLORREF*, const float*, const MarkerStyle*, int) override
    {
        return 0;
    }
    int EndPaint() override { return 0; }
    int MouseMove(const RECT*, int, int) override { return 0; }
    int MouseButton(const RECT*, int, int, int) override { return 0; }
};

struct Program {
    Program()
    {
        SetStatusPauseMs(0);
        form = std::make_unique<TMainWindowForm>();
        form->State.SpectrumObject = LoadObject<IFasorix>("libFasorix.so", "IFasorix");
        form->State.Display = LoadObject<ILUPANEL>("libLupanel.so", "ILUPANEL");
        DisplayStyleRecord style{0x40000000, 10,       10,       10,       0x000000,
                                 0xFFFFFF,   0xC0C0C0, 0x000000, 0x640000, static_cast<std::uint32_t>(0xC0000000),
                                 nullptr,    6,        6,        nullptr};
        if (form->State.Display)
            form->State.Display->SetStyle(&style);
        form->State.ReverseChannels = 0;
        form->State.Running = 1;
        form->State.Averaging = kAveraging;
        form->State.CalcParams = 1;
        form->State.DeviceMode = 1;
        form->State.ActualRate = 1e6f;
        // The window list as the program fills it when the spectrum library binds; 2 is the 7-term one.
        Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), 2);
        form->State.InfoChannels = 0xFFFFFFFFu;
        form->State.ChannelCount = form->State.BufferChannels = kChannels;
        form->State.DataValid = 1;
        form->show();  // a shown window paints in its paint events, not after processing
    }

    // The block of the mode, assigned when the mode changes, and the spectrum's vertical scale
    // (0 amplitudes, 1 dB). The scale's handler hands the mode back to the tool bar's spectrum
    // button, so the mode is set after it.
    void Use(bool spectrum, int scale = 0)
    {
        if (form->State.AmplitudeMode != scale)
            Choose(Control<TRadioGroup>(form->Settings, "RadioGroupFFTAmpMode"), scale);
        if (spectrumMode != spectrum || form->State.Samples.IsEmpty()) {
            const std::vector<short> block = Block(spectrum ? kSpectrumSamples : kTimeSamples);
            form->State.Samples.Assign(block.data(), static_cast<int>(block.size()));
            form->State.DisplaySampleCount = static_cast<int>(block.size());
        }
        spectrumMode = spectrum;
        form->State.SpectrumMode = spectrum ? 1 : 0;
    }

    SilentDisplay preview;
    ScopedPreviewDisplaySource source{[this](FactorySlot&) -> ILUPANEL* { return &preview; }};
    std::unique_ptr<TMainWindowForm> form;
    bool spectrumMode = false;
};

Program* ProgramInUse = nullptr;

Program& TheProgram()
{
    return *ProgramInUse;
}

// Amplitudes (the amplitude mode, 0) or their logarithms (the dB mode, 1, the program's default).
template <bool Logarithmic> void ProcessBlock(benchmark::State& state)
{
    TheProgram().Use(true, Logarithmic ? 1 : 0);
    TMainWindowForm& form = *TheProgram().form;
    if (!form.State.SpectrumObject) {
        state.SkipWithError("libFasorix.so not loaded");
        return;
    }
    for (auto _ : state) {
        form.State.PendingBlock = kSpectrumSamples;
        benchmark::DoNotOptimize(form.session().ProcessData());
    }
    if (form.State.View.Mode != 1 || form.State.View.Points != kSpectrumSamples / 2
        || form.State.View.Channels != kChannels || form.State.WindowFunction != 2)
        state.SkipWithError("the block was not processed into the windowed spectra of all channels");
}

// glibc's vector decimal logarithm of four floats, the one the compiler calls for vectorised
// loops (libmvec).
extern "C" __m128 _ZGVbN4v_log10f(__m128 x);

// The same work written directly against FFTW and built with the program's flags, in float, as
// loops that the compiler vectorises for the instruction set of every x86-64 processor (SSE2): the
// block split into one run per channel; per channel its statistics (exact integer sums), its mean
// removed and window applied, FFTW's real transform and the amplitudes (square roots four at a
// time) or their decimal logarithms (glibc's vector logarithm) with their largest value; then the
// spectra interleaved and averaged. The block, the window and FFTW's plan are made once; the
// statistics and the averaged spectra carry over from block to block, as the program's do.
class Reference {
public:
    explicit Reference(bool logarithmic)
        : logarithmic_(logarithmic), block_(Block(kSpectrumSamples)), window_(kSpectrumSamples),
          work_(kSpectrumSamples), spectrum_(kHalf + 1), runs_(block_.size()),
          spectra_(static_cast<std::size_t>(kChannels) * kHalf), average_(spectra_.size())
    {
        static const double a[7] = {0.27105140069342415,   -0.43329793923448606, 0.21812299954311062,
                                    -0.0659254463880309,   0.010811742098372268, -0.0007765848252250934,
                                    1.3887217350903198e-05};
        for (int i = 0; i < kSpectrumSamples; ++i) {
            double w = 0.0;
            for (int k = 0; k < 7; ++k)
                w += a[k] * std::cos(2.0 * M_PI * k * i / kSpectrumSamples);
            window_[static_cast<std::size_t>(i)] = static_cast<float>(w);
        }
        plan_ = fftwf_plan_dft_r2c_1d(kSpectrumSamples, work_.data(), spectrum_.data(), FFTW_MEASURE);
    }
    ~Reference() { fftwf_destroy_plan(plan_); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    void Run()
    {
        Split(block_.data(), runs_.data());
        largest_ = 0.0f;
        for (int c = 0; c < kChannels; ++c) {
            const std::int16_t* run = runs_.data() + static_cast<std::ptrdiff_t>(c) * kSpectrumSamples;
            const float mean = Statistics(run, stats_[c]);
            Window(run, mean, window_.data(), work_.data());
            fftwf_execute(plan_);
            largest_ = std::max(largest_,
                                Spectrum(spectrum_.data(), spectra_.data() + static_cast<std::ptrdiff_t>(c) * kHalf));
        }
        Average(spectra_.data(), average_.data());
    }

    const float* Averaged() const { return average_.data(); }

private:
    static constexpr int kHalf = kSpectrumSamples / 2;
    static constexpr float kWeight = 1.0f / kAveraging;

    struct Stats {
        std::int16_t min, max;
        float mean, deviation, rms;
    };

    static void Split(const std::int16_t* __restrict block, std::int16_t* __restrict runs)
    {
#pragma GCC ivdep
        for (int i = 0; i < kSpectrumSamples; ++i)
            for (int c = 0; c < kChannels; ++c)
                runs[c * kSpectrumSamples + i] = block[i * kChannels + c];
    }

    // The run's statistics blended into the channel's; returns the run's mean.
    static float Statistics(const std::int16_t* run, Stats& s)
    {
        std::int64_t sum = 0;
        std::int64_t squares = 0;
        std::int16_t lo = run[0];
        std::int16_t hi = run[0];
        for (int i = 0; i < kSpectrumSamples; ++i) {
            const std::int32_t x = run[i];
            sum += x;
            squares += x * x;
            lo = x < lo ? std::int16_t(x) : lo;
            hi = x > hi ? std::int16_t(x) : hi;
        }
        const double mean = double(sum) / kSpectrumSamples;
        const double meanSquare = double(squares) / kSpectrumSamples;
        const double variance = meanSquare - mean * mean;
        const float a = kWeight, b = 1.0f - kWeight;
        s.min = static_cast<std::int16_t>(s.min * b + lo * a);
        s.max = static_cast<std::int16_t>(s.max * b + hi * a);
        s.mean = static_cast<float>(s.mean * b + mean * a);
        s.deviation = static_cast<float>(s.deviation * b + (variance > 0.0 ? std::sqrt(variance) : 0.0) * a);
        s.rms = static_cast<float>(s.rms * b + std::sqrt(meanSquare) * a);
        return static_cast<float>(mean);
    }

    static void Window(const std::int16_t* __restrict run, float mean, const float* __restrict window,
                       float* __restrict work)
    {
        for (int i = 0; i < kSpectrumSamples; ++i)
            work[i] = (float(run[i]) - mean) * window[i];
    }

    // Bins 1 .. N/2 - 1, then the Nyquist bin; returns the largest value.
    float Spectrum(const fftwf_complex* bins, float* out) const
    {
        const float* z = &bins[0][0];
        __m128 best = _mm_set1_ps(-std::numeric_limits<float>::infinity());
        for (int k = 1; k + 4 <= kHalf; k += 4) {
            const __m128 a = _mm_loadu_ps(z + 2 * k), b = _mm_loadu_ps(z + 2 * k + 4);
            const __m128 re = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 im = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
            const __m128 amplitude = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(re, re), _mm_mul_ps(im, im)));
            const __m128 value = logarithmic_ ? _ZGVbN4v_log10f(amplitude) : amplitude;
            _mm_storeu_ps(out + k - 1, value);
            best = _mm_max_ps(best, value);
        }
        float largest = Largest(best);
        for (int k = kHalf - 3; k <= kHalf; ++k) {
            const float re = z[2 * k], im = k < kHalf ? z[2 * k + 1] : 0.0f;
            const float amplitude = std::sqrt(re * re + im * im);
            out[k - 1] = logarithmic_ ? std::log10(amplitude) : amplitude;
            largest = std::max(largest, out[k - 1]);
        }
        return largest;
    }

    static float Largest(__m128 v)
    {
        const __m128 m = _mm_max_ps(v, _mm_movehl_ps(v, v));
        return _mm_cvtss_f32(_mm_max_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1))));
    }

    static void Average(const float* __restrict spectra, float* __restrict average)
    {
        const float a = kWeight, b = 1.0f - kWeight;
#pragma GCC ivdep
        for (int k = 0; k < kHalf; ++k)
            for (int c = 0; c < kChannels; ++c)
                average[k * kChannels + c] = average[k * kChannels + c] * b + spectra[c * kHalf + k] * a;
    }

    bool logarithmic_;
    std::vector<std::int16_t> block_;
    std::vector<float> window_;
    std::vector<float> work_;
    std::vector<fftwf_complex> spectrum_;
    std::vector<std::int16_t> runs_;
    std::vector<float> spectra_;
    std::vector<float> average_;
    Stats stats_[kChannels] = {};
    float largest_ = 0.0f;
    fftwf_plan plan_;
};

template <bool Logarithmic> void ReferenceBlock(benchmark::State& state)
{
    static Reference reference(Logarithmic);
    for (auto _ : state) {
        reference.Run();
        benchmark::DoNotOptimize(reference.Averaged());
        benchmark::ClobberMemory();
    }
}

void TimeBlock(benchmark::State& state)
{
    TheProgram().Use(false);
    TMainWindowForm& form = *TheProgram().form;
    for (auto _ : state) {
        form.State.PendingBlock = kTimeSamples;
        benchmark::DoNotOptimize(form.session().ProcessData());
    }
}

void CopyBlock(benchmark::State& state)
{
    const std::vector<short> block = Block(kTimeSamples);
    std::vector<short> copy(block.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), block.data(), block.size() * sizeof(short));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void PaintBlock(benchmark::State& state)
{
    TheProgram().Use(true);
    TMainWindowForm& form = *TheProgram().form;
    if (!form.State.Display || !form.State.SpectrumObject) {
        state.SkipWithError("display or spectrum library not loaded");
        return;
    }
    form.State.PendingBlock = kSpectrumSamples;
    form.session().ProcessData();
    auto* plot = static_cast<TPlotArea*>(form.centralWidget());
    plot->resize(1280, 720);
    QImage image(plot->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        plot->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

struct Pair {
    const char* label;
    const char* subject;
    void (*measureSubject)(benchmark::State&);
    const char* anchor;
    void (*measureAnchor)(benchmark::State&);
    double target;
};

const Pair kPairs[] = {
    {"Spectrum mode in amplitudes, 8 ch x 65536: processing / reference", "ProcessAmplitudes", ProcessBlock<false>,
     "ReferenceAmplitudes", ReferenceBlock<false>, kSpectrumTarget},
    {"Spectrum mode in dB, 8 ch x 65536: processing / reference", "ProcessDecibels", ProcessBlock<true>,
     "ReferenceDecibels", ReferenceBlock<true>, kSpectrumTarget},
    {"Time mode, 8 ch x 1048576: processing / one copy of the block", "TimeBlock", TimeBlock, "CopyBlock", CopyBlock,
     kTimeTarget},
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Program program;
    ProgramInUse = &program;
    const fasorix::SimdForm* form = fasorix::ChooseSimdForm();
    benchmark::Initialize(&argc, argv);
    for (int round = 0; round < bench::kRounds; ++round)
        for (const Pair& pair : kPairs) {
            bench::RegisterRun(pair.subject, pair.measureSubject)->Unit(benchmark::kMillisecond);
            bench::RegisterRun(pair.anchor, pair.measureAnchor)->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("PaintBlock", PaintBlock)
        ->Repetitions(bench::kRepetitions)
        ->Unit(benchmark::kMillisecond);
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%s; libFasorix.so chose the %s form\n", fftwf_version, form ? form->name : "plain");
#ifdef QUORVI_BENCH_SYSTEM_FFTW
    std::printf("WARNING: this is the system's FFTW, not the one bench/build_fftw.sh builds with AVX2, "
                "AVX-512 and FMA codelets\n");
#endif
    std::printf("Processor time per round, %d rounds\n", bench::kRounds);
    for (const Pair& pair : kPairs)
        bench::PrintPairedRatio(pair.label, bench::RatioOfRounds(reporter, pair.subject, pair.anchor), pair.target);
    benchmark::Shutdown();
    return 0;
}
