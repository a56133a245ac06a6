#pragma once
// The console table as usual, and the shortest time of every benchmark over its repetitions,
// from which each program prints its ratios on lines of their own. On a shared machine the
// shortest run is the one least disturbed by other work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRepetitions = 5;

class MinimumTimeReporter : public benchmark::ConsoleReporter {
public:
    // Times in seconds per iteration; processor time of the benchmark's thread unless the
    // benchmark measures the whole process.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const std::string name = Key(run.run_name.function_name, run.run_name.args);
            Keep(cpu_, name, run.cpu_accumulated_time / double(run.iterations));
            Keep(real_, name, run.real_accumulated_time / double(run.iterations));
            cpuRuns_[name].push_back(run.cpu_accumulated_time / double(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    static std::string Key(const std::string& function, const std::string& args)
    {
        return args.empty() ? function : function + "/" + args;
    }

    // 0 when the benchmark did not run.
    double Cpu(const std::string& name) const { return Find(cpu_, name); }
    double Real(const std::string& name) const { return Find(real_, name); }
    // Every processor time of the benchmark, in the order the runs came.
    std::vector<double> CpuRuns(const std::string& name) const
    {
        const auto found = cpuRuns_.find(name);
        return found == cpuRuns_.end() ? std::vector<double>() : found->second;
    }

    // One line: "<label>: <ratio> (target at most <target>: met|NOT met)"; nothing when a time is missing.
    static void PrintRatio(const std::string& label, double numerator, double denominator, double target)
    {
        if (numerator <= 0 || denominator <= 0)
            return;
        const double ratio = numerator / denominator;
        std::printf("%s: %.2f (target at most %.2f: %s)\n", label.c_str(), ratio, target,
                    ratio <= target ? "met" : "NOT met");
    }

private:
    static void Keep(std::map<std::string, double>& times, const std::string& name, double seconds)
    {
        const auto [entry, added] = times.try_emplace(name, seconds);
        if (!added && seconds < entry->second)
            entry->second = seconds;
    }
    static double Find(const std::map<std::string, double>& times, const std::string& name)
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> cpu_;
    std::map<std::string, double> real_;
    std::map<std::string, std::vector<double>> cpuRuns_;
};

}  // namespace bench
