// The console table, plus each benchmark's figures kept for the ratios a
// bench prints after it: the median under --benchmark_repetitions (the mean
// and spread are only shown), otherwise the single run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tt::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double seconds = 0;     // wall time per iteration
        double cpuSeconds = 0;  // CPU time per iteration
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
            Result& out = results_[r.run_name.str()];
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            out.seconds = r.GetAdjustedRealTime() / unit;
            out.cpuSeconds = r.GetAdjustedCPUTime() / unit;
            for (const auto& [name, counter] : r.counters) out.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The result of the benchmark named `name`, with any arguments the
    // registration added after it ("replay/level1" finds
    // "replay/level1/iterations:3" but not "replay/level10"); nullptr if none ran.
    const Result* find(std::string_view name) const {
        for (const auto& [run, result] : results_)
            if (run == name || (run.size() > name.size() && run.compare(0, name.size(), name) == 0 &&
                                run[name.size()] == '/'))
                return &result;
        return nullptr;
    }
    // Wall seconds per iteration of `name`, 0 if it did not run.
    double seconds(std::string_view name) const {
        const Result* r = find(name);
        return r ? r->seconds : 0.0;
    }

private:
    std::map<std::string, Result> results_;
};

}  // namespace tt::bench
