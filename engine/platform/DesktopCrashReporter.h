#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/CrashReporter.h"

namespace engine {

struct CrashReport {
    std::string name;
    std::string message;
    std::string stack;
    bool operator==(const CrashReport&) const = default;
};

// The desktop stand-in: records everything it is told, and when given a file
// appends each report to it as it arrives, so a run leaves its reports behind.
// Given a crash directory, its uncaught-exception handler is real: a crash
// leaves a record there (CrashRecord) for the identifier last started with.
class DesktopCrashReporter final : public CrashReporter {
  public:
    explicit DesktopCrashReporter(std::string reportFile = {}, std::string crashDir = {});

    void Start(const std::string& appId) override;
    void EnableUncaughtExceptionHandler() override;
    void ReportException(const std::string& name, const std::string& message,
                         const std::string& stack) override;

    std::vector<CrashReport> reports() const;
    // Every Start call's identifier, in order.
    std::vector<std::string> starts() const;
    bool uncaughtHandlerEnabled() const;
    const std::string& reportFile() const { return reportFile_; }

  private:
    void Append(const CrashReport& report) const;

    const std::string reportFile_;
    const std::string crashDir_;
    mutable std::mutex mutex_;
    std::vector<CrashReport> reports_;
    std::vector<std::string> starts_;
    bool uncaughtHandler_ = false;
};

}  // namespace engine
