#include "engine/platform/DesktopCrashReporter.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/CrashRecord.h"

namespace engine {

DesktopCrashReporter::DesktopCrashReporter(std::string reportFile, std::string crashDir)
    : reportFile_(std::move(reportFile)), crashDir_(std::move(crashDir)) {}

void DesktopCrashReporter::Start(const std::string& appId) {
    std::lock_guard lock(mutex_);
    starts_.push_back(appId);
}

void DesktopCrashReporter::EnableUncaughtExceptionHandler() {
    std::lock_guard lock(mutex_);
    uncaughtHandler_ = true;
    if (!crashDir_.empty()) CrashRecord::Install(crashDir_, starts_.empty() ? "" : starts_.back());
}

void DesktopCrashReporter::ReportException(const std::string& name, const std::string& message,
                                           const std::string& stack) {
    std::lock_guard lock(mutex_);
    reports_.push_back({name, message, stack});
    Append(reports_.back());
}

std::vector<CrashReport> DesktopCrashReporter::reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

std::vector<std::string> DesktopCrashReporter::starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

bool DesktopCrashReporter::uncaughtHandlerEnabled() const {
    std::lock_guard lock(mutex_);
    return uncaughtHandler_;
}

void DesktopCrashReporter::Append(const CrashReport& report) const {
    if (reportFile_.empty()) return;
    std::error_code ignored;
    const auto parent = std::filesystem::path(reportFile_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    std::ofstream out(reportFile_, std::ios::binary | std::ios::app);
    // One block per report; the message may span lines, so the block is framed.
    out << "== " << report.name << "\n" << report.message << "\n-- stack\n" << report.stack << "\n";
}

}  // namespace engine
