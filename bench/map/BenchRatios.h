#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Prints the usual table and keeps each benchmark's real and CPU time per iteration in ms, so
// that a run can end with its comparisons against the reference and the goal.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                millis_[run.benchmark_name()] = run.GetAdjustedRealTime() * toMillis(run.time_unit);
                cpuMillis_[run.benchmark_name()] =
                    run.GetAdjustedCPUTime() * toMillis(run.time_unit);
            }
        }
    }

    // Wall-clock time; on a busy machine it includes waiting for a core.
    double millis(const std::string& name) const { return find(millis_, name); }
    // Processor time of the benchmark's thread.
    double cpuMillis(const std::string& name) const { return find(cpuMillis_, name); }

private:
    static double toMillis(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-6;
            case benchmark::kMicrosecond:
                return 1e-3;
            case benchmark::kMillisecond:
                return 1.0;
            default:
                return 1e3;
        }
    }

    static double find(const std::map<std::string, double>& times, const std::string& name) {
        const auto found = times.find(name);
        return found == times.end() ? -1.0 : found->second;
    }

    std::map<std::string, double> millis_;
    std::map<std::string, double> cpuMillis_;
};
