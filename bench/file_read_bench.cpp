// The first pass over a block just read from a raw data file, as the conversion after the
// open-data window makes it, against the same pass over the block once it has been passed over.
// Each round runs the pair (paired_rounds.h); the ratio's median is wanted at most 1.5: a first
// pass much slower than a later one holds the window after its OK, where no progress is shown.
#include "bench/paired_rounds.h"
#include "engine/ReadDataFile.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kSamples = 32 << 20;
constexpr int kShift = 4;  // 12-bit unsigned samples, right-justified
constexpr double kTarget = 1.5;

// Reads without a question or a progress window, and is never cancelled.
class SilentRead : public FileReadConversation {
public:
    bool AgreeToReadTheFirstSamples(const std::string&, std::uint64_t, std::int64_t) override { return true; }
    void ShowProgress(int) override { }
    void StepProgress() override { }
    bool Cancelled() override { return false; }
    void EndProgress() override { }
};

struct DataFile {
    DataFile()
    {
        std::vector<std::int16_t> samples(kSamples);
        for (int i = 0; i < kSamples; ++i)
            samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 4096);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(kSamples * 2));
    }

    // Read into new memory each time, as every read of the program is.
    bool ReadInto(MBufferTemplate<short>& samples) const
    {
        SilentRead conversation;
        SampleFileFormat format;
        LocalizedText why;
        samples.Free();
        return ReadSampleFile(path, RawFile, conversation, samples, format, why) == FileReadOutcome::Read
            && samples.GetSize() == kSamples;
    }

    TempDir dir;
    std::string path = dir.File("block.dat");
};

const DataFile& TheFile()
{
    static const DataFile file;
    return file;
}

void ConvertJustRead(benchmark::State& state)
{
    MBufferTemplate<short> samples;
    for (auto _ : state) {
        state.PauseTiming();
        const bool read = TheFile().ReadInto(samples);
        state.ResumeTiming();
        if (!read) {
            state.SkipWithError("the file could not be read");
            return;
        }
        ConvertSamples(samples.ItemPtr(0), kSamples, kShift, false);
        benchmark::ClobberMemory();
    }
}

void ConvertAgain(benchmark::State& state)
{
    MBufferTemplate<short> samples;
    if (!TheFile().ReadInto(samples)) {
        state.SkipWithError("the file could not be read");
        return;
    }
    ConvertSamples(samples.ItemPtr(0), kSamples, kShift, false);
    for (auto _ : state) {
        ConvertSamples(samples.ItemPtr(0), kSamples, kShift, false);
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int round = 0; round < bench::kRounds; ++round) {
        bench::RegisterRun("ConvertJustRead", ConvertJustRead)->Unit(benchmark::kMillisecond);
        bench::RegisterRun("ConvertAgain", ConvertAgain)->Unit(benchmark::kMillisecond);
    }
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nProcessor time per round, %d rounds\n", bench::kRounds);
    bench::PrintPairedRatio("Conversion of 32 Mi samples: just read / passed over before",
                            bench::RatioOfRounds(reporter, "ConvertJustRead", "ConvertAgain"), kTarget);
    benchmark::Shutdown();
    return 0;
}
