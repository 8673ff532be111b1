#pragma once

#include <string>

namespace client {

// The client's side of the crash-report SDK: started once per start-up, and,
// once connected to the log, told of every logged error as a caught exception.
class CrashReportHelper {
  public:
    // The SDK's application identifier: a setting of the build.
#ifdef GC_CRASH_REPORT_APP_ID
    static constexpr const char* appId = GC_CRASH_REPORT_APP_ID;
#else
    static constexpr const char* appId = "0a1b2c3d4e";
#endif

    // Starts the SDK with appId and turns on its handler of uncaught exceptions.
    static void Start();
    // Makes every error the log takes a report of ReportLogError, from now on.
    static void ConnectLog();
    // Reported as the exception "LogError" with the text and an empty stack.
    static void ReportLogError(const std::string& text);
};

}  // namespace client
