// Samples per second of a simulated board's signals: board A's eight channels (14 bits, 5 V,
// its default noise; channel 6 with its own), as the board's worker makes a block of 8 x 262144
// samples, at the reference rate and at ten times it. The program, not the simulation, should
// limit board A at its fastest rate of 8 x 10 MHz: at least 200 million samples per second.
#include "bench/minimum_time_reporter.h"
#include "components/boards/Signals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kChannels = 8;
constexpr int kFrames = 262144;
constexpr double kRange = 5.0;
constexpr double kTargetSamplesPerSecond = 200e6;

void MakeBlock(benchmark::State& state)
{
    const double scale = static_cast<double>(state.range(0)) / 10.0;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(kChannels) * kFrames);
    std::int64_t first = 0;
    for (auto _ : state) {
        std::vector<boards::ChannelSamples> channels;
        for (int channel = 0; channel < kChannels; ++channel) {
            boards::ChannelFrontEnd frontEnd;
            frontEnd.range = kRange;
            frontEnd.bits = 14;
            channels.emplace_back(boards::ChannelSignal{channel, scale, frontEnd,
                                                        boards::NoiseDeviation(channel, kRange, kRange * 5e-5), 0},
                                  first);
        }
        boards::FillFrames(channels, buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
        first += kFrames;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("MakeBlock", MakeBlock)
        ->Arg(10)
        ->Arg(1)
        ->Repetitions(bench::kRepetitions)
        ->Unit(benchmark::kMillisecond);
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nShortest processor time of %d repetitions, 8 x %d samples per block\n", bench::kRepetitions,
                kFrames);
    for (const auto& [args, where] :
         {std::pair{"10", "the reference rate"}, std::pair{"1", "ten times the reference rate"}}) {
        const double seconds = reporter.Cpu(bench::MinimumTimeReporter::Key("MakeBlock", args));
        if (seconds <= 0)
            continue;
        const double rate = kChannels * static_cast<double>(kFrames) / seconds;
        std::printf("Samples per second at %s: %.0f million (target at least %.0f million: %s)\n", where, rate / 1e6,
                    kTargetSamplesPerSecond / 1e6, rate >= kTargetSamplesPerSecond ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
