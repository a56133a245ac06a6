// Cost of one paint of eight channels into a full-HD picture, for a short and a long block.
// The long block should cost about the same as the short one: above a few samples per pixel
// column the display draws one minimum-maximum line per column.
#include "platform/library.h"
#include "quorvi/IComponentFactory.h"
#include "quorvi/ILUPANEL.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 8;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct LoadedDisplay {
    HMODULE module = nullptr;
    ILUPANEL* display = nullptr;
};

LoadedDisplay Load(const char* fileName) {
    LoadedDisplay loaded;
    loaded.module = LoadLibrary((std::string(QUORVI_LIBRARY_DIR) + "/" + fileName).c_str());
    if (!loaded.module) return loaded;
    auto* factory = static_cast<IComponentFactory*>(GetProcAddress(loaded.module, "StaticFactory"));
    if (factory) loaded.display = static_cast<ILUPANEL*>(factory->CreateInstance("ILUPANEL", 0));
    return loaded;
}

std::vector<std::int16_t> Signals(int points) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(points) * kChannels);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 300.0);
    for (int i = 0; i < points; ++i)
        for (int c = 0; c < kChannels; ++c) {
            const double phase = 2 * M_PI * (c + 1) * 3.0 * i / points;
            samples[static_cast<std::size_t>(i) * kChannels + c] =
                static_cast<std::int16_t>(std::lround(12000 * std::sin(phase) + noise(random)));
        }
    return samples;
}

void PaintBlock(benchmark::State& state, const char* library) {
    const int points = static_cast<int>(state.range(0));
    LoadedDisplay loaded = Load(library);
    if (!loaded.display) {
        state.SkipWithError("display library not found");
        return;
    }
    ILUPANEL& display = *loaded.display;
    DisplayStyleRecord style{0x40000000, 10, 8, 10, 0xF0F0F0, 0xA0A0A0, 0xF0F0F0, 0, 0x640000,
                             0xC0000000u, "DejaVu Sans Mono", 6, 6, nullptr};
    display.SetStyle(&style);
    const int flags = DISP_FLAG_STANDARD;
    display.Param(DISP_FLAGS, const_cast<int*>(&flags));
    const std::vector<std::int16_t> samples = Signals(points);
    const COLORREF colours[kChannels] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                         0xFF00FF, 0xFFFF00, 0x808080, 0xFFFFFF};
    const float offsets[kChannels] = {};
    const RECT plot{0, 0, kWidth, kHeight};
    const float axis[6] = {0, 10, -1, 1, -32767, 32768};
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        DisplayPaintResult result{};
        display.Paint(&painter, &plot, axis, points, &result, 0);
        display.DrawTraces(samples.data(), points, kChannels, 0, colours, offsets, nullptr, 0);
        display.EndPaint();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points) * kChannels);
    display.Release();
    FreeLibrary(loaded.module);
}

void PaintPlain(benchmark::State& state) { PaintBlock(state, "libLupanel.so"); }
void PaintAntialiased(benchmark::State& state) { PaintBlock(state, "libLupanel1.so"); }

BENCHMARK(PaintPlain)->Arg(2048)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintAntialiased)->Arg(2048)->Arg(65536)->Unit(benchmark::kMillisecond);

// Prints, after the usual table, how much longer the long block takes than the short one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                perIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"PaintPlain", "PaintAntialiased"}) {
            const auto shortBlock = perIteration_.find(std::string(name) + "/2048");
            const auto longBlock = perIteration_.find(std::string(name) + "/65536");
            if (shortBlock == perIteration_.end() || longBlock == perIteration_.end()) continue;
            std::printf("%s: 65536 points cost %.2f times 2048 points\n", name,
                        longBlock->second / shortBlock->second);
        }
    }

private:
    std::map<std::string, double> perIteration_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
