// One block of 8 channels x 65536 samples in spectrum mode (7-term Blackman-Harris window,
// averaging, channel statistics): the main window's processing against a reference doing
// the same work with FFTW (mean removal, window, real transform, power spectrum,
// statistics, averaging), and painting the processed block through the plain display.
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
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 8;
constexpr int kSamples = 65536;
constexpr int kAveraging = 8;

template <class T>
T* LoadObject(const char* file, const char* name)
{
    HMODULE module = LoadLibrary((std::string(QUORVI_LIBRARY_DIR) + "/" + file).c_str());
    auto* factory = module ? static_cast<IComponentFactory*>(GetProcAddress(module, "StaticFactory")) : nullptr;
    return factory ? static_cast<T*>(factory->CreateInstance(name, 0)) : nullptr;
}

std::vector<short> Block()
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 20.0);
    std::vector<short> block(static_cast<std::size_t>(kChannels) * kSamples);
    for (int i = 0; i < kSamples; ++i)
        for (int c = 0; c < kChannels; ++c) {
            const double v = 12000.0 * std::sin(2.0 * M_PI * (101.0 + 37.0 * c) * i / kSamples) + noise(random);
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
        form->SpectrumMode = 1;
        form->ReverseChannels = 0;
        form->Running = 1;
        form->Averaging = kAveraging;
        form->CalcParams = 1;
        form->DeviceMode = 1;
        form->ActualRate = 1e6f;
        form->Settings->ComboBoxWindow->SetItemIndex(2);
        form->Settings->RadioGroupFFTAmpMode->SetItemIndex(0);  // amplitudes, like the power of the reference
        for (TCheckBox* box : form->Settings->InfoChannelBoxes)
            if (box)
                box->SetChecked(true);
        const std::vector<short> block = Block();
        form->Samples.Assign(block.data(), static_cast<int>(block.size()));
        form->ChannelCount = form->BufferChannels = kChannels;
        form->DataValid = 1;
        DisplaySampleCount = static_cast<int>(block.size());
        form->show();  // a shown window paints in its paint events, not after processing
    }

    SilentDisplay preview;
    ScopedPreviewDisplaySource source{[this](FactorySlot&) -> ILUPANEL* { return &preview; }};
    std::unique_ptr<TMainWindowForm> form;
};

Program* ProgramInUse = nullptr;

Program& TheProgram() { return *ProgramInUse; }

void ProcessBlock(benchmark::State& state)
{
    TMainWindowForm& form = *TheProgram().form;
    if (!form.SpectrumObject) {
        state.SkipWithError("libFasorix.so not loaded");
        return;
    }
    for (auto _ : state) {
        form.PendingBlock = kSamples;
        benchmark::DoNotOptimize(form.ProcessData());
    }
}

// The same work written directly against FFTW.
struct Reference {
    Reference()
        : block(Block()), window(kSamples), work(kSamples), spectrum(kSamples / 2 + 1),
          power(static_cast<std::size_t>(kChannels) * (kSamples / 2)), average(power.size())
    {
        static const double a[7] = {0.27105140069342, 0.43329793923448, 0.21812299954311,
                                    0.06592544638803, 0.01081174209837, 0.00077658482522,
                                    0.00001388721735};
        for (int i = 0; i < kSamples; ++i) {
            double w = 0.0;
            for (int k = 0; k < 7; ++k)
                w += (k % 2 ? -a[k] : a[k]) * std::cos(2.0 * M_PI * k * i / kSamples);
            window[static_cast<std::size_t>(i)] = static_cast<float>(w);
        }
        plan = fftwf_plan_dft_r2c_1d(kSamples, work.data(), spectrum.data(), FFTW_MEASURE);
    }
    ~Reference() { fftwf_destroy_plan(plan); }

    void Run()
    {
        const float a = 1.0f / kAveraging;
        const float b = 1.0f - a;
        for (int c = 0; c < kChannels; ++c) {
            double sum = 0.0, squares = 0.0;
            short lo = 32767, hi = -32768;
            for (int i = 0; i < kSamples; ++i) {
                const short x = block[static_cast<std::size_t>(i) * kChannels + c];
                sum += x;
                squares += double(x) * x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                work[static_cast<std::size_t>(i)] = x;
            }
            stats[c] = {lo, hi, sum / kSamples, std::sqrt(squares / kSamples)};
            const float mean = static_cast<float>(sum / kSamples);
            for (int i = 0; i < kSamples; ++i)
                work[static_cast<std::size_t>(i)] = (work[static_cast<std::size_t>(i)] - mean) * window[static_cast<std::size_t>(i)];
            fftwf_execute(plan);
            for (int j = 0; j < kSamples / 2; ++j) {
                const fftwf_complex& z = spectrum[static_cast<std::size_t>(j + 1)];
                const std::size_t k = static_cast<std::size_t>(j) * kChannels + c;
                power[k] = z[0] * z[0] + z[1] * z[1];
                average[k] = average[k] * b + power[k] * a;
            }
        }
    }

    struct Stats {
        short min, max;
        double mean, rms;
    };
    std::vector<short> block;
    std::vector<float> window;
    std::vector<float> work;
    std::vector<fftwf_complex> spectrum;
    std::vector<float> power;
    std::vector<float> average;
    Stats stats[kChannels] = {};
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

void PaintBlock(benchmark::State& state)
{
    TMainWindowForm& form = *TheProgram().form;
    if (!form.Display || !form.SpectrumObject) {
        state.SkipWithError("display or spectrum library not loaded");
        return;
    }
    form.PendingBlock = kSamples;
    form.ProcessData();
    auto* plot = static_cast<TPlotArea*>(form.centralWidget());
    plot->resize(1280, 720);
    QImage image(plot->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        plot->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

BENCHMARK(ReferenceBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintBlock)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Program program;
    ProgramInUse = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
