/*
 * Records console lines through a sink that the constructor subscribes, and answers queries on
 * them under a mutex, because sinks run on whichever thread logs.
 */
#include "engine/platform/ConsoleCapture.h"

namespace engine {

ConsoleCapture::ConsoleCapture()
    : subscription_(Console::AddSink([this](LogLevel level, const std::string& text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, text});
      })) {}

std::vector<ConsoleLine> ConsoleCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> ConsoleCapture::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& line : lines_) {
        if (line.level == level) result.push_back(line.text);
    }
    return result;
}

bool ConsoleCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
