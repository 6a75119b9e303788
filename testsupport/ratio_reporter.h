#pragma once

// For the benchmarks that compare our code with the same work done straight
// through the library below it: the console report, keeping the mean time of
// each benchmark for the ratios printed at the end (of a benchmark repeated,
// the best of its repetitions).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations > 0) {
                const double s = r.real_accumulated_time / static_cast<double>(r.iterations);
                const auto [known, fresh] = seconds.emplace(r.benchmark_name(), s);
                if (!fresh) known->second = std::min(known->second, s);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Mean time of `ours` over that of `theirs`; 0 when either did not run.
    double ratio(const std::string& ours, const std::string& theirs) const {
        const auto a = seconds.find(ours);
        const auto b = seconds.find(theirs);
        if (a == seconds.end() || b == seconds.end() || b->second <= 0) return 0;
        return a->second / b->second;
    }
};

}  // namespace testsupport
