// Block processing of the main window:
// - spectrum mode, 8 channels x 65536 samples (7-term Blackman-Harris window, averaging over 8
//   blocks, channel statistics, amplitude spectra), against a reference doing the same work with
//   FFTW in the same precision: statistics, mean removal and window in double, real transform,
//   amplitudes with their largest value, interleaving and averaging;
// - time mode, 8 channels x 1048576 samples with channel statistics, against one copy of the block;
// - painting the processed spectrum block through the plain display.
// Prints the two ratios of processing, from the shortest processor time of each benchmark.
#include "bench/minimum_time_reporter.h"
#include "engine/Processing.h"
#include "platform/library.h"
#include "platform/sleep.h"
#include "quorvi/IFasorix.h"
#include "ui/MainWindowForm.h"
#include "ui/PlotArea.h"
#include "ui/settings/PreviewDisplay.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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

template <class T>
T* LoadObject(const char* file, const char* name)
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
    int DrawTraces(const std::int16_t*, int, int, int, const COLORREF*, const float*, const MarkerStyle*, int) override { return 0; }
    int Unused6() override { return 0; }
    int DrawSpectrum(const float*, int, int, int, const COLORREF*, const float*, const MarkerStyle*, int) override { return 0; }
    int EndPaint() override { return 0; }
    int MouseMove(const RECT*, int, int) override { return 0; }
    int MouseButton(const RECT*, int, int, int) override { return 0; }
};

struct Program {
    Program()
    {
        SetStatusPauseMs(0);
        form = std::make_unique<TMainWindowForm>();
        form->SpectrumObject = LoadObject<IFasorix>("libFasorix.so", "IFasorix");
        form->Display = LoadObject<ILUPANEL>("libLupanel.so", "ILUPANEL");
        DisplayStyleRecord style{0x40000000, 10, 10, 10, 0x000000, 0xFFFFFF, 0xC0C0C0, 0x000000,
                                 0x640000, static_cast<std::uint32_t>(0xC0000000), nullptr, 6, 6, nullptr};
        if (form->Display)
            form->Display->SetStyle(&style);
        form->ReverseChannels = 0;
        form->Running = 1;
        form->Averaging = kAveraging;
        form->CalcParams = 1;
        form->DeviceMode = 1;
        form->ActualRate = 1e6f;
        form->Settings->ComboBoxWindow->SetItemIndex(2);
        form->Settings->RadioGroupFFTAmpMode->SetItemIndex(0);  // amplitudes, as the reference
        for (TCheckBox* box : form->Settings->InfoChannelBoxes)
            if (box)
                box->SetChecked(true);
        form->ChannelCount = form->BufferChannels = kChannels;
        form->DataValid = 1;
        form->show();  // a shown window paints in its paint events, not after processing
    }

    // The block of the mode, assigned when the mode changes.
    void Use(bool spectrum)
    {
        if (spectrumMode == spectrum && !form->Samples.IsEmpty())
            return;
        spectrumMode = spectrum;
        const std::vector<short> block = Block(spectrum ? kSpectrumSamples : kTimeSamples);
        form->Samples.Assign(block.data(), static_cast<int>(block.size()));
        DisplaySampleCount = static_cast<int>(block.size());
        form->SpectrumMode = spectrum ? 1 : 0;
    }

    SilentDisplay preview;
    ScopedPreviewDisplaySource source{[this](FactorySlot&) -> ILUPANEL* { return &preview; }};
    std::unique_ptr<TMainWindowForm> form;
    bool spectrumMode = false;
};

Program* ProgramInUse = nullptr;

Program& TheProgram() { return *ProgramInUse; }

void ProcessBlock(benchmark::State& state)
{
    TheProgram().Use(true);
    TMainWindowForm& form = *TheProgram().form;
    if (!form.SpectrumObject) {
        state.SkipWithError("libFasorix.so not loaded");
        return;
    }
    for (auto _ : state) {
        form.PendingBlock = kSpectrumSamples;
        benchmark::DoNotOptimize(form.ProcessData());
    }
}

// The same work written directly against FFTW, in the program's precision.
struct Reference {
    Reference()
        : block(Block(kSpectrumSamples)), window(kSpectrumSamples), work(kSpectrumSamples),
          spectrum(kSpectrumSamples / 2 + 1), amplitude(static_cast<std::size_t>(kChannels) * (kSpectrumSamples / 2)),
          average(amplitude.size())
    {
        static const double a[7] = {0.27105140069342415, -0.43329793923448606, 0.21812299954311062,
                                    -0.0659254463880309,  0.010811742098372268, -0.0007765848252250934,
                                    1.3887217350903198e-05};
        for (int i = 0; i < kSpectrumSamples; ++i) {
            double w = 0.0;
            for (int k = 0; k < 7; ++k)
                w += a[k] * std::cos(2.0 * M_PI * k * i / kSpectrumSamples);
            window[static_cast<std::size_t>(i)] = static_cast<float>(w);
        }
        plan = fftwf_plan_dft_r2c_1d(kSpectrumSamples, work.data(), spectrum.data(), FFTW_MEASURE);
    }
    ~Reference() { fftwf_destroy_plan(plan); }

    void Run()
    {
        const float a = 1.0f / kAveraging;
        const float b = 1.0f - a;
        const int half = kSpectrumSamples / 2;
        largest = 0.0f;
        for (int c = 0; c < kChannels; ++c) {
            double sum = 0.0, squares = 0.0;
            short lo = block[static_cast<std::size_t>(c)], hi = lo;
            for (int i = 0; i < kSpectrumSamples; ++i) {
                const short x = block[static_cast<std::size_t>(i) * kChannels + c];
                sum += x;
                squares += double(x) * x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                work[static_cast<std::size_t>(i)] = x;
            }
            const double mean = sum / kSpectrumSamples;
            const double meanSquare = squares / kSpectrumSamples;
            const double variance = meanSquare - mean * mean;
            Stats& s = stats[c];
            s.min = static_cast<short>(s.min * b + lo * a);
            s.max = static_cast<short>(s.max * b + hi * a);
            s.mean = static_cast<float>(s.mean * b + mean * a);
            s.deviation = static_cast<float>(s.deviation * b + (variance > 0.0 ? std::sqrt(variance) : 0.0) * a);
            s.rms = static_cast<float>(s.rms * b + std::sqrt(meanSquare) * a);
            for (int i = 0; i < kSpectrumSamples; ++i)
                work[static_cast<std::size_t>(i)] =
                    static_cast<float>((work[static_cast<std::size_t>(i)] - mean) * window[static_cast<std::size_t>(i)]);
            fftwf_execute(plan);
            for (int j = 0; j < half; ++j) {
                const fftwf_complex& z = spectrum[static_cast<std::size_t>(j + 1)];
                const float value = std::sqrt(z[0] * z[0] + z[1] * z[1]);
                largest = std::max(largest, value);
                amplitude[static_cast<std::size_t>(j) * kChannels + c] = value;
            }
        }
        for (std::size_t k = 0; k < average.size(); ++k)
            average[k] = average[k] * b + amplitude[k] * a;
    }

    struct Stats {
        short min, max;
        float mean, deviation, rms;
    };
    std::vector<short> block;
    std::vector<float> window;
    std::vector<float> work;
    std::vector<fftwf_complex> spectrum;
    std::vector<float> amplitude;
    std::vector<float> average;
    Stats stats[kChannels] = {};
    float largest = 0.0f;
    fftwf_plan plan;
};

void ReferenceBlock(benchmark::State& state)
{
    static Reference reference;
    for (auto _ : state) {
        reference.Run();
        benchmark::DoNotOptimize(reference.average.data());
    }
}

void TimeBlock(benchmark::State& state)
{
    TheProgram().Use(false);
    TMainWindowForm& form = *TheProgram().form;
    for (auto _ : state) {
        form.PendingBlock = kTimeSamples;
        benchmark::DoNotOptimize(form.ProcessData());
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
    if (!form.Display || !form.SpectrumObject) {
        state.SkipWithError("display or spectrum library not loaded");
        return;
    }
    form.PendingBlock = kSpectrumSamples;
    form.ProcessData();
    auto* plot = static_cast<TPlotArea*>(form.centralWidget());
    plot->resize(1280, 720);
    QImage image(plot->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        plot->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Program program;
    ProgramInUse = &program;
    benchmark::Initialize(&argc, argv);
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> benchmarks[] = {{"ReferenceBlock", ReferenceBlock},
                                                           {"ProcessBlock", ProcessBlock},
                                                           {"CopyBlock", CopyBlock},
                                                           {"TimeBlock", TimeBlock},
                                                           {"PaintBlock", PaintBlock}};
    for (const auto& [name, function] : benchmarks)
        benchmark::RegisterBenchmark(name, function)->Repetitions(bench::kRepetitions)->Unit(benchmark::kMillisecond);
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nShortest processor time of %d repetitions\n", bench::kRepetitions);
    bench::MinimumTimeReporter::PrintRatio("Spectrum mode, 8 ch x 65536: processing / FFTW reference",
                                           reporter.Cpu("ProcessBlock"), reporter.Cpu("ReferenceBlock"), kSpectrumTarget);
    bench::MinimumTimeReporter::PrintRatio("Time mode, 8 ch x 1048576: processing / one copy of the block",
                                           reporter.Cpu("TimeBlock"), reporter.Cpu("CopyBlock"), kTimeTarget);
    benchmark::Shutdown();
    return 0;
}
