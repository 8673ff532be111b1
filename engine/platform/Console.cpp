/*
 * Sends each line to stdout or stderr while echo is on, then to the subscribed sinks in any case.
 * Sinks, the echo flag and the output mutex share one state object, made on first use.
 */
#include "engine/platform/Console.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/base/Listeners.h"

namespace engine {

// Function-local static: the console may be used during the static
// initialisation of other files.
struct Console::State {
    Listeners<LogLevel, const std::string&> sinks;
    std::atomic<bool> echo{true};
    std::mutex outputMutex;
};

Console::State& Console::state() {
    static State instance;
    return instance;
}

void Console::Write(LogLevel level, std::string_view text) {
    const std::string line(text);
    if (state().echo.load()) {
        // Keeps prefix, text and newline of one call together when several threads write. The lock
        // ends with this block, so sinks run without holding it.
        std::lock_guard lock(state().outputMutex);
        FILE* stream = level == LogLevel::Info ? stdout : stderr;
        const auto prefix = Prefix(level);
        std::fwrite(prefix.data(), 1, prefix.size(), stream);
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    }
    state().sinks.Raise(level, line);
}

Subscription Console::AddSink(Sink sink) {
    return state().sinks.Subscribe(std::move(sink));
}

void Console::SetEcho(bool echo) {
    state().echo.store(echo);
}

bool Console::echo() {
    return state().echo.load();
}

std::string_view Console::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[I] ";
        case LogLevel::Warning:
            return "[W] ";
        case LogLevel::Error:
            return "[E] ";
    }
    // Reached only by a value cast from outside the enum.
    return "[?] ";
}

void Console::Reset() {
    SetEcho(true);
}

}  // namespace engine
