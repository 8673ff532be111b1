#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CrashReporter.h"

namespace engine {

struct CrashReport {
    std::string name;
    std::string message;
    std::string stack;
    // How many times in a row it was reported.
    std::uint64_t count = 1;
    bool SameAs(const CrashReport& other) const {
        return name == other.name && message == other.message && stack == other.stack;
    }
    bool operator==(const CrashReport&) const = default;
};

// The desktop stand-in: keeps the first report and the most recent ones, and
// when given a file appends each report to it as it arrives, so a run leaves
// its reports behind. A report identical to the one before only counts up.
// The file is capped: when full it becomes reportFile + ".1" (replacing the
// older one) and a new file starts with the run's first report, so a
// failing-every-frame script costs neither memory nor disk without bound.
// Given a crash directory, its uncaught-exception handler is real: a crash
// leaves a record there (CrashRecord) for the identifier last started with.
class DesktopCrashReporter final : public CrashReporter {
  public:
    struct Limits {
        std::size_t recentReports = 100;     // distinct reports kept in memory
        std::size_t fieldBytes = 16 << 10;   // per name, message and stack
        std::uintmax_t fileBytes = 1 << 20;  // per file, two files at most
    };

    explicit DesktopCrashReporter(std::string reportFile = {}, std::string crashDir = {});
    DesktopCrashReporter(std::string reportFile, std::string crashDir, Limits limits);
    ~DesktopCrashReporter() override;

    void Start(const std::string& appId) override;
    void EnableUncaughtExceptionHandler() override;
    void ReportException(const std::string& name, const std::string& message,
                         const std::string& stack) override;

    // The first report (when it has left the recent ones) and the recent ones, in order.
    std::vector<CrashReport> reports() const;
    // Every report received, repeats included.
    std::uint64_t reportCount() const;
    // Every Start call's identifier, in order.
    std::vector<std::string> starts() const;
    bool uncaughtHandlerEnabled() const;
    const std::string& reportFile() const { return reportFile_; }
    std::string olderReportFile() const { return reportFile_ + ".1"; }

  private:
    static std::string Block(const CrashReport& report, const std::string& note = {});
    void Write(const std::string& text);  // rotating first when the file is full
    void Append(const std::string& text);
    void WriteRepeats(const CrashReport& report);
    bool OpenFile();
    void Rotate();

    const std::string reportFile_;
    const std::string crashDir_;
    const Limits limits_;
    mutable std::mutex mutex_;
    std::optional<CrashReport> first_;
    std::deque<CrashReport> recent_;
    bool firstInRecent_ = false;
    std::uint64_t received_ = 0;
    std::uint64_t writtenRepeats_ = 1;  // of recent_.back(), as the file says
    std::ofstream file_;
    std::uintmax_t fileSize_ = 0;
    bool fileFailed_ = false;
    std::vector<std::string> starts_;
    bool uncaughtHandler_ = false;
};

}  // namespace engine
