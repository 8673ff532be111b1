#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Console.h"

namespace engine {

struct ConsoleLine {
    LogLevel level;
    std::string text;
    bool operator==(const ConsoleLine&) const = default;
};

// Collects console lines for as long as it lives; for tests.
class ConsoleCapture {
  public:
    ConsoleCapture();

    std::vector<ConsoleLine> lines() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<ConsoleLine> lines_;
    Subscription subscription_;  // last: ends before the lines go
};

}  // namespace engine
