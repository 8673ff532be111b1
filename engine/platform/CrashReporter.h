#pragma once

#include <memory>
#include <string>

namespace engine {

// The crash-report SDK as the client sees it: started once with the
// application identifier, told to catch uncaught exceptions, and handed
// every caught exception the client wants reported. Safe to call from any thread.
class CrashReporter {
  public:
    virtual ~CrashReporter() = default;

    virtual void Start(const std::string& appId) = 0;
    virtual void EnableUncaughtExceptionHandler() = 0;
    virtual void ReportException(const std::string& name, const std::string& message,
                                 const std::string& stack) = 0;

    // The reporter in use: a desktop stand-in unless the host installed another.
    static std::shared_ptr<CrashReporter> Current();
    // Replaces the reporter in use; none puts a fresh desktop stand-in back.
    static void Install(std::shared_ptr<CrashReporter> reporter);
};

}  // namespace engine
