#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

// The ratio of a pair, measured interleaved: batches of the baseline and the
// measured body alternate and the best batch of each counts, so load that
// comes and goes on the machine hits both alike. Counters: <baseline>_ns,
// <measured>_ns and "ratio".
template <class Baseline, class Measured>
void InterleavedRatio(benchmark::State& state, const Baseline& baseline, const Measured& measured,
                      int batch, const std::string& baselineName = "baseline",
                      const std::string& measuredName = "measured") {
    using Clock = std::chrono::steady_clock;
    auto time = [batch](const auto& body) {
        auto start = Clock::now();
        for (int i = 0; i < batch; ++i) body();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    double bestBaseline = 1e300, bestMeasured = 1e300;
    for (auto _ : state) {
        bestBaseline = std::min(bestBaseline, time(baseline));
        bestMeasured = std::min(bestMeasured, time(measured));
    }
    state.counters[baselineName + "_ns"] = bestBaseline / batch;
    state.counters[measuredName + "_ns"] = bestMeasured / batch;
    state.counters["ratio"] = bestMeasured / bestBaseline;
}
