#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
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

    // A summary line "ratio LABEL R.RRx (limit L.Lx)" per benchmark that ran;
    // a line without a limit says what it is shown for instead.
    struct RatioLine {
        const char* label;
        const char* name;
        double limit = 0;
        const char* reference = "";
    };
    void PrintRatios(std::initializer_list<RatioLine> lines, int labelWidth) const {
        for (const auto& line : lines) {
            const double ratio = value(std::string(line.name) + ".ratio");
            if (ratio < 0) continue;
            if (line.limit > 0)
                std::printf("ratio %-*s %.2fx (limit %.3gx)\n", labelWidth, line.label, ratio,
                            line.limit);
            else
                std::printf("ratio %-*s %.2fx (for reference: %s)\n", labelWidth, line.label, ratio,
                            line.reference);
        }
    }

  private:
    std::map<std::string, double> values_;
};
