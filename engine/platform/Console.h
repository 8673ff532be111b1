#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Subscription.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's console. Info goes to stdout, warnings and errors to stderr,
// one line per call, each starting with "[I] ", "[W] " or "[E] ". Sinks see
// every line (without prefix) whether or not echo is on. Safe to call from
// any thread; sinks run on the logging thread.
class Console {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static Subscription AddSink(Sink sink);

    // Tests turn echo off to keep their output quiet.
    static void SetEcho(bool echo);
    static bool echo();

    static std::string_view Prefix(LogLevel level);

    // Echo back on. Sinks stay: they belong to their subscriptions.
    static void Reset();

  private:
    struct State;
    static State& state();
};

}  // namespace engine
