#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints as the console reporter does and keeps every counter of every run,
// as "Name.counter" or "Name/arg:value.counter", for the summary lines.
class CounterReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            for (const auto& [name, counter] : run.counters)
                values_[key + "." + name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // -1 when the run or the counter is missing (filtered out, failed).
    double value(const std::string& key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? -1.0 : found->second;
    }

  private:
    std::map<std::string, double> values_;
};
