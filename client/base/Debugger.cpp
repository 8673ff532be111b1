/*
 * Filters messages by level and passes them to the console and the game log. The logging methods
 * end in Emit, which writes to the console and then calls WriteGame, where the time stamp is
 * added; without an open file that second step does nothing. Timing marks share a static map and
 * go straight to WriteGame, so the level does not affect them.
 */
#include "client/base/Debugger.h"

#include <fmt/format.h>

#include <filesystem>

namespace client {

namespace {

constexpr int kInfo = 0;
constexpr int kWarning = 1;
constexpr int kError = 2;

std::string TimeStamped(std::string_view msg) {
    const auto now = engine::Clock::Now();
    // Fields are padded to two digits, as in "[09:05:07]text".
    return fmt::format("[{:02}:{:02}:{:02}]{}", now.hour, now.minute, now.second, msg);
}

}  // namespace

void Debugger::Log(std::string_view value) {
    if (debugLevel > kInfo) return;
    Emit(engine::LogLevel::Info, value, value);
}

void Debugger::Log(std::string_view format, const FormatArgs& args) {
    // Checked before formatting, so a suppressed message costs no formatting and its bad format
    // cannot throw.
    if (debugLevel > kInfo) return;
    const std::string text = CompositeFormat(format, args);
    Emit(engine::LogLevel::Info, text, text);
}

void Debugger::LogWarning(std::string_view value) {
    if (debugLevel > kWarning) return;
    // Only the file copy gets the prefix; the console receives the level separately.
    Emit(engine::LogLevel::Warning, value, "WARNING: " + std::string(value));
}

void Debugger::LogWarning(std::string_view format, const FormatArgs& args) {
    if (debugLevel > kWarning) return;
    const std::string text = CompositeFormat(format, args);
    Emit(engine::LogLevel::Warning, text, text);
}

void Debugger::LogError(std::string_view value) {
    // Must precede the level check, or level 3 would keep errors from the crash sink.
    ReportError(value);
    if (debugLevel > kError) return;
    Emit(engine::LogLevel::Error, value, value);
}

void Debugger::LogError(std::string_view format, const FormatArgs& args) {
    // Keeps braces in a plain message from being parsed as placeholders and throwing.
    if (args.empty()) return LogError(format);
    const std::string text = CompositeFormat(format, args);
    LogError(std::string_view(text));
}

bool Debugger::Create(const std::string& path) {
    if (debugLevel >= 3) return false;
    std::string error;
    if (_fileStreamGame) {
        // The open file is kept; only the directory is made sure of.
        std::error_code ignored;
        std::filesystem::create_directories(path, ignored);
        return true;
    }
    _fileStreamGame = LogFile::Create(path, ".game.log", error);
    // No file is open at this point, so this message reaches the console and the sink only.
    if (!_fileStreamGame) LogError("<Debugger> game log not opened: " + error);
    return _fileStreamGame != nullptr;
}

void Debugger::Close() {
    _fileStreamGame.reset();
}

void Debugger::WriteGame(std::string_view msg) {
    if (_fileStreamGame) _fileStreamGame->WriteLine(TimeStamped(msg));
}

void Debugger::MarkStart(const std::string& tag) {
    // A tag already running keeps its first start time; a repeated MarkStart does not restart it.
    _markTimes.try_emplace(tag, engine::Clock::PreciseMilliseconds());
}

void Debugger::MarkEnd(const std::string& tag) {
    auto it = _markTimes.find(tag);
    if (it == _markTimes.end()) return;
    const double milliseconds = engine::Clock::PreciseMilliseconds() - it->second;
    // Erasing lets the same tag be timed again, since MarkStart does not overwrite.
    _markTimes.erase(it);
    WriteGame(tag + " usetime:" + ValueText(milliseconds));
}

std::string Debugger::gameLogPath() {
    return _fileStreamGame ? _fileStreamGame->path() : std::string();
}

void Debugger::Emit(engine::LogLevel level, std::string_view consoleText,
                    std::string_view fileText) {
    engine::Console::Write(level, consoleText);
    WriteGame(fileText);
}

void Debugger::ReportError(std::string_view text) {
    if (_crashSink) _crashSink(std::string(text));
}

}  // namespace client
