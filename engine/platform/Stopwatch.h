#pragma once

#include <chrono>

namespace engine {

// Measures real elapsed time across start and stop, like a hand stopwatch.
// Not thread-safe: callers that share one guard it themselves.
class Stopwatch {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts or resumes; a running stopwatch goes on unchanged.
    void Start() {
        if (!running_) {
            started_ = Clock::now();
            running_ = true;
        }
    }
    void Stop() {
        if (!running_) return;
        accumulated_ += Clock::now() - started_;
        running_ = false;
    }
    // Stopped, at zero.
    void Reset() {
        accumulated_ = {};
        running_ = false;
    }
    bool running() const { return running_; }
    double elapsedSeconds() const {
        auto total = accumulated_;
        if (running_) total += Clock::now() - started_;
        return std::chrono::duration<double>(total).count();
    }

  private:
    Clock::duration accumulated_{};
    Clock::time_point started_{};
    bool running_ = false;
};

}  // namespace engine
