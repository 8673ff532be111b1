/*
 * Collects reports in memory and mirrors them to a size-capped file. ReportException cuts the
 * fields to size, then either raises the count of the latest report or stores a new one and writes
 * its block. Write and WriteRepeats open the file on first need and rotate it when the next text
 * would pass the cap. The private file methods take no lock themselves: ReportException calls them
 * with mutex_ held.
 */
#include "engine/platform/DesktopCrashReporter.h"

#include <algorithm>
#include <bit>
#include <filesystem>

#include "engine/platform/CrashRecord.h"

namespace engine {

namespace {

// The limit covers the kept bytes, and the note comes on top: 20000 bytes at a limit of 16384 keep
// the first 16384 and say that 3616 were cut.
std::string Bounded(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, limit) + "…[" + std::to_string(text.size() - limit) + " bytes cut]";
}

}  // namespace

DesktopCrashReporter::DesktopCrashReporter(std::string reportFile, std::string crashDir)
    : DesktopCrashReporter(std::move(reportFile), std::move(crashDir), Limits{}) {}

DesktopCrashReporter::DesktopCrashReporter(std::string reportFile, std::string crashDir,
                                           Limits limits)
    : reportFile_(std::move(reportFile)), crashDir_(std::move(crashDir)), limits_(limits) {}

DesktopCrashReporter::~DesktopCrashReporter() {
    // A run of repeats may have ended between two powers of two, so its final count is still to be
    // written.
    if (!recent_.empty()) WriteRepeats(recent_.back());
}

void DesktopCrashReporter::Start(const std::string& appId) {
    std::lock_guard lock(mutex_);
    starts_.push_back(appId);
}

void DesktopCrashReporter::EnableUncaughtExceptionHandler() {
    std::lock_guard lock(mutex_);
    uncaughtHandler_ = true;
    // The identifier is copied at this point, so a Start that comes later does not change the
    // crash record.
    if (!crashDir_.empty()) CrashRecord::Install(crashDir_, starts_.empty() ? "" : starts_.back());
}

void DesktopCrashReporter::ReportException(const std::string& name, const std::string& message,
                                           const std::string& stack) {
    // Cutting comes before the comparison, so two long texts with the same kept part and the same
    // length count as one report.
    CrashReport report{Bounded(name, limits_.fieldBytes), Bounded(message, limits_.fieldBytes),
                       Bounded(stack, limits_.fieldBytes)};
    std::lock_guard lock(mutex_);
    ++received_;
    if (!recent_.empty() && recent_.back().SameAs(report)) {
        auto& last = recent_.back();
        // Five equal reports in a row write the counts 2 and 4 here, and 5 once a different report
        // arrives.
        ++last.count;
        // The count reaches the file at every power of two and when another report follows.
        if (std::has_single_bit(last.count)) WriteRepeats(last);
        return;
    }
    // The last count has to go out before the new block, or it would stand under the wrong report.
    if (!recent_.empty()) WriteRepeats(recent_.back());
    if (!first_) {
        first_ = report;
        firstInRecent_ = true;
    }
    // Stored before it is written, because Rotate looks at recent_ to tell whether the first
    // report is the one being written.
    recent_.push_back(std::move(report));
    writtenRepeats_ = 1;
    Write(Block(recent_.back()));
    // The limit is raised to at least 1, so the report just added stays for the next comparison.
    if (recent_.size() > std::max<std::size_t>(limits_.recentReports, 1)) {
        if (firstInRecent_) {
            // Copied again on leaving the deque, because its count may have grown since first_ was
            // set.
            first_ = recent_.front();
            firstInRecent_ = false;
        }
        recent_.pop_front();
    }
}

std::vector<CrashReport> DesktopCrashReporter::reports() const {
    std::lock_guard lock(mutex_);
    std::vector<CrashReport> out;
    out.reserve(recent_.size() + 1);
    if (first_ && !firstInRecent_) out.push_back(*first_);
    out.insert(out.end(), recent_.begin(), recent_.end());
    return out;
}

std::uint64_t DesktopCrashReporter::reportCount() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> DesktopCrashReporter::starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

bool DesktopCrashReporter::uncaughtHandlerEnabled() const {
    std::lock_guard lock(mutex_);
    return uncaughtHandler_;
}

bool DesktopCrashReporter::OpenFile() {
    if (file_.is_open()) return true;
    if (reportFile_.empty() || fileFailed_) return false;
    std::error_code ignored;
    const auto parent = std::filesystem::path(reportFile_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    file_.open(reportFile_, std::ios::binary | std::ios::app);
    if (!file_) {
        // A folder that cannot be written stays so; the reports stay in memory.
        fileFailed_ = true;
        return false;
    }
    // The file is opened for appending, so what an earlier run left counts toward the cap.
    const auto size = std::filesystem::file_size(reportFile_, ignored);
    fileSize_ = ignored ? 0 : size;
    return true;
}

void DesktopCrashReporter::Rotate() {
    file_.close();
    std::error_code ignored;
    std::filesystem::rename(reportFile_, olderReportFile(), ignored);
    // If the rename fails, the full file is deleted instead, so the new one still starts empty.
    if (ignored) std::filesystem::remove(reportFile_, ignored);
    if (!OpenFile()) return;
    // The first failure of the run is what a person looks for first (unless
    // it is the report about to be written).
    const bool firstIsCurrent = firstInRecent_ && recent_.size() == 1;
    if (first_ && !firstIsCurrent)
        Append(Block(firstInRecent_ ? recent_.front() : *first_, "first report of this run"));
}

std::string DesktopCrashReporter::Block(const CrashReport& report, const std::string& note) {
    // One block per report; the message may span lines, so the block is framed.
    std::string block =
        "== " + report.name + "\n" + report.message + "\n-- stack\n" + report.stack + "\n";
    if (!note.empty()) block += "-- " + note + "\n";
    return block;
}

void DesktopCrashReporter::Append(const std::string& text) {
    file_ << text;
    file_.flush();
    fileSize_ += text.size();
}

void DesktopCrashReporter::Write(const std::string& text) {
    if (!OpenFile()) return;
    // A text larger than the cap still goes into an empty file, since rotating that would gain
    // nothing.
    if (fileSize_ > 0 && fileSize_ + text.size() > limits_.fileBytes) Rotate();
    if (file_.is_open()) Append(text);
}

void DesktopCrashReporter::WriteRepeats(const CrashReport& report) {
    if (report.count == writtenRepeats_) return;
    writtenRepeats_ = report.count;
    const std::string line = "-- repeated: " + std::to_string(report.count) + " times\n";
    if (!OpenFile()) return;
    // After a rotation the count would follow the first report: repeat the block instead.
    if (fileSize_ + line.size() > limits_.fileBytes) {
        Rotate();
        // Takes off the leading "-- " and the newline, which Block adds itself: "-- repeated: 4
        // times" becomes "repeated: 4 times".
        if (file_.is_open()) Append(Block(report, line.substr(3, line.size() - 4)));
        return;
    }
    Append(line);
}

}  // namespace engine
