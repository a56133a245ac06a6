#pragma once
// Pairs measured side by side: every round runs each pair's subject and then its anchor once, so
// that the two of a pair run seconds apart under the same load of a shared machine. The ratio
// subject / anchor is taken within each round; a pair prints the minimum and the median of its
// ratios over the rounds, and a target is met when the median is at most the target.
#include "bench/minimum_time_reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRounds = kRepetitions;
inline constexpr double kPairMinTime = 0.2;  // seconds per run of one benchmark

// One run of a benchmark of a round, with the argument when it is not negative.
inline benchmark::internal::Benchmark* RegisterRun(const std::string& name, void (*function)(benchmark::State&),
                                                   long long argument = -1)
{
    auto* run = benchmark::RegisterBenchmark(name.c_str(), function);
    if (argument >= 0)
        run->Arg(argument);
    return run->MinTime(kPairMinTime)->Repetitions(1);
}

struct PairedRatio {
    double minimum = 0.0;
    double median = 0.0;
    std::size_t rounds = 0;
};

// The ratio of the subject's i-th run to the anchor's i-th run, over the rounds both ran.
inline PairedRatio RatioOfRounds(const std::vector<double>& subject, const std::vector<double>& anchor)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < subject.size() && i < anchor.size(); ++i)
        if (subject[i] > 0 && anchor[i] > 0)
            ratios.push_back(subject[i] / anchor[i]);
    if (ratios.empty())
        return {};
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const double median = n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    return {ratios.front(), median, n};
}

inline PairedRatio RatioOfRounds(const MinimumTimeReporter& reporter, const std::string& subject,
                                 const std::string& anchor)
{
    return RatioOfRounds(reporter.CpuRuns(subject), reporter.CpuRuns(anchor));
}

// "<label>: min 0.71, median 0.74 of 5 rounds (target at most 0.80: met)"; target 0: none.
// Nothing when the pair did not run.
inline void PrintPairedRatio(const std::string& label, const PairedRatio& ratio, double target)
{
    if (ratio.rounds == 0)
        return;
    std::printf("%s: min %.2f, median %.2f of %zu rounds", label.c_str(), ratio.minimum, ratio.median, ratio.rounds);
    if (target > 0)
        std::printf(" (target at most %.2f: %s)", target, ratio.median <= target ? "met" : "NOT met");
    std::printf("\n");
}

}  // namespace bench
