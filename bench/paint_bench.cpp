// Cost of one paint into a full-HD picture through the display libraries, as the program loads
// them: time traces of 8 and 32 channels and spectra of 8 channels, each for a short block and a
// long one. Above a few samples per pixel column the display draws one minimum-maximum line per
// column, so the long block should cost at most twice the short one.
#include "bench/minimum_time_reporter.h"
#include "platform/library.h"
#include "quorvi/IComponentFactory.h"
#include "quorvi/ILUPANEL.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Each case runs at the short block and at its long one: the traces' long block is 1024 times the
// short one, the spectra's 256 times, so a ratio near 1 means the cost follows the picture rather
// than the sample count.
constexpr int kShortBlock = 1024;
constexpr int kLongTraces = 1048576;
constexpr int kLongSpectrum = 262144;
constexpr double kTargetRatio = 2.0;

// Holds one display object from one library; display stays null when the library, its
// StaticFactory or the ILUPANEL instance is missing, which Paint turns into a skipped benchmark.
struct LoadedDisplay {
    HMODULE module = nullptr;
    ILUPANEL* display = nullptr;

    explicit LoadedDisplay(const char* fileName)
    {
        module = LoadLibrary((std::string(QUORVI_LIBRARY_DIR) + "/" + fileName).c_str());
        auto* factory = module ? static_cast<IComponentFactory*>(GetProcAddress(module, "StaticFactory")) : nullptr;
        if (factory)
            display = static_cast<ILUPANEL*>(factory->CreateInstance("ILUPANEL", 0));
    }
    // The object is released before its library is freed, since Release runs code inside that
    // library.
    ~LoadedDisplay()
    {
        if (display)
            display->Release();
        if (module)
            FreeLibrary(module);
    }
};

// Sines of a few periods over the block with noise, as codes.
std::vector<std::int16_t> Traces(int points, int channels)
{
    // Frame-major and interleaved: sample c of frame i sits at i * channels + c. The fixed seed
    // gives every run the same picture.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(points) * channels);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 300.0);
    for (int i = 0; i < points; ++i)
        for (int c = 0; c < channels; ++c) {
            // Channel c shows (c % 8 + 1) * 3 periods over the block: channel 0 three, channel 7
            // twenty-four, and channel 8 repeats channel 0.
            const double phase = 2 * M_PI * (c % 8 + 1) * 3.0 * i / points;
            samples[static_cast<std::size_t>(i) * channels + c] =
                static_cast<std::int16_t>(std::lround(12000 * std::sin(phase) + noise(random)));
        }
    return samples;
}

// Logarithmic spectra: a noise floor with a few lines.
std::vector<float> Spectra(int points, int channels)
{
    std::vector<float> values(static_cast<std::size_t>(points) * channels);
    std::mt19937 random(11);
    std::normal_distribution<float> floor(0.5f, 0.3f);
    for (int j = 0; j < points; ++j)
        for (int c = 0; c < channels; ++c) {
            // Lines recur every points / 16 + 1 bins, shifted by c * 3 per channel: at 1024 points
            // the period is 65, so channel 0 has lines at j = 64, 129, … and channel 2 at j = 5,
            // 70, …
            const bool line = (j + 1) % (points / 16 + 1) == c * 3 % (points / 16 + 1);
            values[static_cast<std::size_t>(j) * channels + c] = line ? 5.5f : floor(random);
        }
    return values;
}

enum class Kind { Traces, Spectra };

void Paint(benchmark::State& state, const char* library, Kind kind)
{
    const int channels = static_cast<int>(state.range(0));
    const int points = static_cast<int>(state.range(1));
    LoadedDisplay loaded(library);
    if (!loaded.display) {
        state.SkipWithError("display library not found");
        return;
    }
    ILUPANEL& display = *loaded.display;
    DisplayStyleRecord style{0x40000000,         10, 8, 10,     0xF0F0F0, 0xA0A0A0, 0xF0F0F0, 0, 0x640000, 0xC0000000u,
                             "DejaVu Sans Mono", 6,  6, nullptr};
    display.SetStyle(&style);
    const int flags = DISP_FLAG_STANDARD;
    // Param takes a non-const pointer, hence the cast.
    display.Param(DISP_FLAGS, const_cast<int*>(&flags));
    const std::vector<std::int16_t> traces =
        kind == Kind::Traces ? Traces(points, channels) : std::vector<std::int16_t>();
    const std::vector<float> spectra = kind == Kind::Spectra ? Spectra(points, channels) : std::vector<float>();
    std::vector<COLORREF> colours(static_cast<std::size_t>(channels));
    // Multiplies a base colour by the channel number and keeps 24 bits: channel 0 gets 0x102030,
    // channel 1 0x204060, and all 32 channels differ.
    for (int c = 0; c < channels; ++c)
        colours[static_cast<std::size_t>(c)] = 0x102030u * static_cast<COLORREF>(c + 1) & 0xFFFFFFu;
    const std::vector<float> offsets(static_cast<std::size_t>(channels), 0.0f);
    const RECT plot{0, 0, kWidth, kHeight};
    // The last pair of the trace axis spans every 16-bit code, and the spectrum axis's last pair
    // spans the noise floor and the 5.5 lines.
    const float traceAxis[6] = {0, 10, -1, 1, -32767, 32768};
    const float spectrumAxis[6] = {0, 500, -120, 0, -0.5f, 5.5f};
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // One paint: a fresh painter on the same image, the axes and frame, the data, then EndPaint,
    // all before the painter closes at the end of the lambda.
    const auto paint = [&] {
        QPainter painter(&image);
        DisplayPaintResult result{};
        if (kind == Kind::Traces) {
            display.Paint(&painter, &plot, traceAxis, points, &result, 0);
            display.DrawTraces(traces.data(), points, channels, 0, colours.data(), offsets.data(), nullptr, 0);
        } else {
            display.Paint(&painter, &plot, spectrumAxis, points, &result, 0);
            display.DrawSpectrum(spectra.data(), points, channels, 0, colours.data(), nullptr, nullptr, 0);
        }
        display.EndPaint();
    };
    // The program paints block after block with the same axes: what a first paint sets up once
    // (fonts, the frame and labels kept for later paints) is not part of one paint.
    paint();
    for (auto _ : state)
        paint();
    // Items are samples drawn, points × channels per paint.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points) * channels);
}

struct Case {
    const char* name;
    Kind kind;
    int channels;
    int longBlock;
};

// Each case is registered once per library; the two trace cases share a name and differ only in
// their channel argument.
constexpr Case kCases[] = {
    {"Traces", Kind::Traces, 8, kLongTraces},
    {"Traces", Kind::Traces, 32, kLongTraces},
    {"Spectra", Kind::Spectra, 8, kLongSpectrum},
};

struct Library {
    const char* label;
    const char* file;
};

constexpr Library kLibraries[] = {{"Plain", "libLupanel.so"}, {"Antialiased", "libLupanel1.so"}};

// For example "PaintTracesPlain"; the reporter's keys add the arguments, as in
// "PaintTracesPlain/8/1024".
std::string BenchmarkName(const Library& library, const Case& c)
{
    return std::string("Paint") + c.name + library.label;
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a platform of the caller's own, painting runs offscreen, so no display is needed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Library& library : kLibraries)
        for (const Case& c : kCases)
            benchmark::RegisterBenchmark(BenchmarkName(library, c).c_str(), Paint, library.file, c.kind)
                ->Args({c.channels, kShortBlock})
                ->Args({c.channels, c.longBlock})
                ->Repetitions(bench::kRepetitions)
                ->Unit(benchmark::kMillisecond);
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nLong block / short block, shortest processor time of %d repetitions, %d x %d pixels\n",
                bench::kRepetitions, kWidth, kHeight);
    for (const Library& library : kLibraries)
        for (const Case& c : kCases) {
            const std::string name = BenchmarkName(library, c);
            // For example "PaintTracesPlain/32/", giving the keys ".../32/1048576" and
            // ".../32/1024"; when a run was skipped its time is 0 and PrintRatio prints no line
            // for that case.
            const std::string prefix = name + "/" + std::to_string(c.channels) + "/";
            bench::MinimumTimeReporter::PrintRatio(name + " " + std::to_string(c.channels) + " ch, "
                                                       + std::to_string(c.longBlock) + " / "
                                                       + std::to_string(kShortBlock) + " points",
                                                   reporter.Cpu(prefix + std::to_string(c.longBlock)),
                                                   reporter.Cpu(prefix + std::to_string(kShortBlock)), kTargetRatio);
        }
    benchmark::Shutdown();
    return 0;
}
