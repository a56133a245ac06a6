// The registry calls a program start makes (the components' keys, the boards' list, each
// board's library and simulation switches), against a registry of the program's own sections
// and against one with 5 000 more sections of other products. A start reads the file once and
// sorts out only the keys it goes below, so the large registry should cost at most five times
// the small one per start and about the same per call once read.
#include "bench/minimum_time_reporter.h"
#include "platform/registry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Also the argument of the large runs, so their names end in "/5000" (see main).
constexpr int kForeignSections = 5000;
// Passed to PrintRatio as the bound for the large / small ratio of whole starts.
constexpr double kStartTarget = 5.0;
constexpr double kCallsTarget = 1.5;

// StartCalls queries the path of each of these under Base library.
const char* const Components[] = {"LUPANEL", "LUPANEL1", "ORVANSTOR", "TRELIX", "Fasorix"};
// Each gets a Drivers section; no Simulation section is written, so every simulation lookup of a
// start is a miss.
const char* const Boards[] = {"SimBoardA", "SimBoardB", "SimBoardC", "SimBoardD", "SimBoardE", "Kolvex9PCI"};

std::string ProgramSections()
{
    std::string text = "Windows Registry Editor Version 5.00\n";
    for (const char* name : Components)
        text += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Base library\\1.0\\" + std::string(name)
            + "]\n\"path\"=\"/opt/quorvi/lib/" + name + ".so\"\n";
    for (const char* name : Boards)
        text += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\" + std::string(name)
            + "]\n\"path\"=\"/opt/quorvi/lib/" + name + ".so\"\n";
    // Present in both files but never queried by StartCalls.
    text += "\n[HKEY_CURRENT_USER\\software\\vantorel\\quorvi]\n\"LogMode\"=dword:00000000\n";
    return text;
}

// Spread over 50 products. For example, i = 123 gives "Product 23\Part 123" with a path and a
// dword.
std::string ForeignSections(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other Vendor\\Product " + std::to_string(i % 50) + "\\Part "
            + std::to_string(i) + "]\n\"path\"=\"/opt/other/" + std::to_string(i) + ".so\"\n\"Level\"=dword:00000003\n";
    return text;
}

class RegistryFile {
public:
    // Writes the program's sections and then the foreign ones, and points QUORVI_REGISTRY at the
    // file, replacing any earlier value.
    explicit RegistryFile(int extraSections)
    {
        char directory[] = "/tmp/quorvi-registry-bench-XXXXXX";
        // mkdtemp fills in the X's; without a directory there is nothing to measure.
        if (!::mkdtemp(directory))
            std::abort();
        directory_ = directory;
        path_ = directory_ + "/registry.reg";
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        const std::string text = ProgramSections() + ForeignSections(extraSections);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        ::setenv("QUORVI_REGISTRY", path_.c_str(), 1);
    }
    // The file is removed first, because rmdir only removes an empty directory.
    ~RegistryFile()
    {
        ::unlink(path_.c_str());
        ::rmdir(directory_.c_str());
    }

    // Another modification time, an hour or more in the past: the next call parses the file
    // again, as the first call of a start does.
    void LookChanged()
    {
        timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        // Consecutive calls always step back by a different number of seconds: 3601, 3602 and so
        // on, wrapping to 3600 on the 3600th call.
        times[0].tv_sec -= 3600 + (++age_ % 3600);
        times[1] = times[0];
        ::utimensat(AT_FDCWD, path_.c_str(), times, 0);
    }

private:
    std::string directory_;
    std::string path_;
    int age_ = 0;
};

// Returns the size left by the query of "path", or 0 when the key does not open. Summing these
// makes the result depend on every call.
DWORD QueryPath(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return 0;
    char path[256];
    DWORD size = sizeof path, type = REG_NONE;
    RegQueryValueEx(handle, "path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(handle);
    return size;
}

// The calls of one start: about sixty.
DWORD StartCalls()
{
    DWORD total = 0;
    for (const char* name : Components)
        total += QueryPath(std::string("SOFTWARE\\Brenmark LTD\\Base library\\1.0\\") + name);
    HKEY drivers = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0", 0, KEY_READ, &drivers)
        != ERROR_SUCCESS)
        return total;
    char name[50];
    for (DWORD index = 0;; ++index) {
        // Reset on each pass, because RegEnumKeyEx overwrites it with the length of the name it
        // returned.
        DWORD size = sizeof name;
        if (RegEnumKeyEx(drivers, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        total += QueryPath(std::string("SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\") + name);
        // A miss at the open, since the file has no Simulation sections.
        total += QueryPath(std::string("SOFTWARE\\Brenmark LTD\\Simulation\\") + name);
    }
    RegCloseKey(drivers);
    return total;
}

void BM_RegistryStart(benchmark::State& state)
{
    RegistryFile registry(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Only the start's calls are timed; the new modification time makes each one parse the
        // file again.
        state.PauseTiming();
        registry.LookChanged();
        state.ResumeTiming();
        benchmark::DoNotOptimize(StartCalls());
    }
}
// Run as BM_RegistryStart/0 and BM_RegistryStart/5000, the names main looks up.
BENCHMARK(BM_RegistryStart)
    ->Arg(0)
    ->Arg(kForeignSections)
    ->Repetitions(bench::kRepetitions)
    ->Unit(benchmark::kMicrosecond);

void BM_RegistryCallsOnceParsed(benchmark::State& state)
{
    RegistryFile registry(static_cast<int>(state.range(0)));
    // Forces one parse and one full start outside the timed loop, so the loop measures calls on a
    // registry already read.
    registry.LookChanged();
    StartCalls();
    for (auto _ : state)
        benchmark::DoNotOptimize(StartCalls());
}
BENCHMARK(BM_RegistryCallsOnceParsed)
    ->Arg(0)
    ->Arg(kForeignSections)
    ->Repetitions(bench::kRepetitions)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string large = "/" + std::to_string(kForeignSections);
    std::printf("\nWith %d sections of other products / with the program's alone, shortest processor time of %d "
                "repetitions\n",
                kForeignSections, bench::kRepetitions);
    // The time with the foreign sections divided by the time with the program's sections alone.
    bench::MinimumTimeReporter::PrintRatio("Start, the file read once", reporter.Cpu("BM_RegistryStart" + large),
                                           reporter.Cpu("BM_RegistryStart/0"), kStartTarget);
    bench::MinimumTimeReporter::PrintRatio("Calls of a start once read",
                                           reporter.Cpu("BM_RegistryCallsOnceParsed" + large),
                                           reporter.Cpu("BM_RegistryCallsOnceParsed/0"), kCallsTarget);
    benchmark::Shutdown();
    return 0;
}
