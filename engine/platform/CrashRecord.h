#pragma once

#include <string>

namespace engine {

// Turns a crash into a file: handlers for SIGSEGV, SIGABRT, SIGBUS, SIGFPE and
// SIGILL and a terminate handler write "crash-<pid>.txt" into a directory
// (the signal, the application identifier, the time, a backtrace), using only
// async-signal-safe calls, then let the process end by the signal.
class CrashRecord {
  public:
    // Creates the directory now; a later Install replaces the earlier one.
    static void Install(const std::string& directory, const std::string& appId);
    // The file a crash of this process would write.
    static std::string PathFor(const std::string& directory);
};

}  // namespace engine
