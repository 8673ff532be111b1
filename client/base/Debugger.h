#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/base/CompositeFormat.h"
#include "client/base/LogFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"

namespace client {

// The log facade: lines go to the console and, once the game log is open, to
// that file with a time stamp. debugLevel decides what passes: 0 everything,
// 1 warnings and errors, 2 errors, 3 nothing. Every error also reaches the
// crash sink, whatever the level. Main thread only.
class Debugger {
  public:
    // Where every logged error goes besides the log. The crash reporter sits
    // above this folder, so it installs itself here.
    using CrashSink = void (*)(const std::string& text);

    static inline int debugLevel = 0;

    static void Log(std::string_view value);
    static void Log(std::string_view format, const FormatArgs& args);
    static void LogWarning(std::string_view value);
    static void LogWarning(std::string_view format, const FormatArgs& args);
    static void LogError(std::string_view value);
    // Formats only with a non-empty list; otherwise the text goes as it is.
    static void LogError(std::string_view format, const FormatArgs& args);

    // Opens the game log in path unless one is open; nothing at level 3.
    // False when no file is open afterwards.
    static bool Create(const std::string& path);
    static void Close();
    // One time-stamped line in the game log, whatever the level; no console.
    static void WriteGame(std::string_view msg);

    static void MarkStart(const std::string& tag);
    // Writes "<tag> usetime:<milliseconds>" to the game log and forgets the tag.
    static void MarkEnd(const std::string& tag);

    // The open game log's path, or empty.
    static std::string gameLogPath();

    // None drops the errors' reports.
    static void SetCrashSink(CrashSink sink) { _crashSink = sink; }

  private:
    static void Emit(engine::LogLevel level, std::string_view consoleText,
                     std::string_view fileText);
    static void ReportError(std::string_view text);

    static inline CrashSink _crashSink = nullptr;
    static inline std::unique_ptr<LogFile> _fileStreamGame;
    static inline std::map<std::string, double> _markTimes;  // start, in epoch milliseconds
};

}  // namespace client
