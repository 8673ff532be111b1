// The desktop crash reporter under a flood: memory and files stay bounded
// while the first and the last report stay findable.

#include "engine/platform/DesktopCrashReporter.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sanitizer/allocator_interface.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// Heap bytes in use: what the reports keep, without what the allocator (or
// the address sanitizer's quarantine of freed blocks) holds on to.
long HeapInUse() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The two conditions are nested because a preprocessor without __has_feature could not parse
    // the call, even behind a defined() on the same line.
    return long(__sanitizer_get_current_allocated_bytes());
#endif
#endif
    return long(mallinfo2().uordblks);
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing file counts as 0 bytes instead of throwing. An upper bound alone would therefore also
// pass for a file that was never made.
std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

TEST(DesktopCrashReporterTest, AHundredThousandErrorsKeepMemoryAndFilesBounded) {
    testing::TempDir dir;
    const std::string file = dir.str() + "/CrashReports.txt";
    const std::string stack(200, 's');
    // Measured after the shared strings are built, so the growth is down to the reporter and a few
    // locals. Keeping the 200-byte stack of all reports would take about 20 MB, far above the 4
    // MiB allowed below.
    const long before = HeapInUse();
    {
        // The inner block ends the reporter before its file is read back, so whatever its
        // destructor still writes is included.
        DesktopCrashReporter reporter(file);
        reporter.ReportException("LogError", "first failure", stack);
        for (int i = 1; i < 100000; ++i)
            reporter.ReportException("LogError", "frame " + std::to_string(i), stack);
        reporter.ReportException("LogError", "last failure", stack);

        const long grown = HeapInUse() - before;
        EXPECT_LT(grown, 4l << 20) << "the heap grew by " << grown;
        // One first report, 99999 from the loop and one last: the counter goes on counting reports
        // that are no longer kept.
        EXPECT_EQ(reporter.reportCount(), 100001u);
        const auto kept = reporter.reports();
        // The bound has room for the first report and a hundred others.
        EXPECT_LE(kept.size(), 101u);
        EXPECT_EQ(kept.front().message, "first failure");
        EXPECT_EQ(kept.back().message, "last failure");
        const DesktopCrashReporter::Limits limits;
        EXPECT_LE(SizeOf(file), limits.fileBytes);
        EXPECT_LE(SizeOf(reporter.olderReportFile()), limits.fileBytes);
        EXPECT_GT(SizeOf(reporter.olderReportFile()), 0u) << "the full file was rotated";
    }
    // The first report was written long before the file was last rotated. Finding it at the top
    // again shows that a fresh file starts with a copy of it, marked as the first of the run.
    const std::string text = Slurp(file);
    EXPECT_EQ(text.rfind("== LogError\nfirst failure\n", 0), 0u) << "a new file opens with it";
    EXPECT_NE(text.find("-- first report of this run\n"), std::string::npos);
    EXPECT_NE(text.find("== LogError\nlast failure\n"), std::string::npos);
}

TEST(DesktopCrashReporterTest, IdenticalRepeatsCollapseIntoACount) {
    testing::TempDir dir;
    const std::string file = dir.str() + "/CrashReports.txt";
    {
        DesktopCrashReporter reporter(file);
        for (int i = 0; i < 100000; ++i) reporter.ReportException("LogError", "nil value", "at x");
        reporter.ReportException("LogError", "other", "");
        // The same report as before, but after a different one: it starts a new entry instead of
        // adding to the earlier 100000.
        reporter.ReportException("LogError", "nil value", "at x");
        reporter.ReportException("LogError", "nil value", "at x");
        reporter.ReportException("LogError", "nil value", "at x");

        const std::vector<CrashReport> expected{{"LogError", "nil value", "at x", 100000},
                                                {"LogError", "other", "", 1},
                                                {"LogError", "nil value", "at x", 3}};
        EXPECT_EQ(reporter.reports(), expected);
        // 100000 + 1 + 3: the total counts repeats, not entries.
        EXPECT_EQ(reporter.reportCount(), 100004u);
    }
    const std::string text = Slurp(file);
    // With a line at 2, 4, 8 and so on, 100000 repeats take 16 lines up to 65536 and one more for
    // the total.
    EXPECT_LT(text.size(), 2000u) << "repeats cost a line per doubling";
    // The exact total stands directly before the next different report, so it has to be written
    // when the run of repeats ends.
    const auto total = text.find("-- repeated: 100000 times\n== LogError\nother\n");
    EXPECT_NE(total, std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(
        "== LogError\nnil value\n-- stack\nat x\n-- repeated: 2 times\n-- repeated: 3 times\n"))
        << "the last count reaches the file when the reporter goes";
}

TEST(DesktopCrashReporterTest, SmallCapsRotateToOneOlderFileAndCutLongFields) {
    testing::TempDir dir;
    const std::string file = dir.str() + "/CrashReports.txt";
    DesktopCrashReporter::Limits limits;
    limits.recentReports = 3;
    limits.fieldBytes = 64;
    limits.fileBytes = 600;
    DesktopCrashReporter reporter(file, {}, limits);
    // The message is 10000 bytes and the cap 64, so 9936 bytes are cut and the marker says so. The
    // marker comes on top of the 64 bytes kept.
    reporter.ReportException("LogError", std::string(10000, 'm'), "");
    // Fifty different messages, so none of them collapses into a count, and together they overflow
    // the 600-byte file.
    for (int i = 0; i < 50; ++i) reporter.ReportException("LogError", std::to_string(i), "");

    const auto kept = reporter.reports();
    ASSERT_EQ(kept.size(), 4u) << "the first and the three most recent";
    EXPECT_EQ(kept[0].message, std::string(64, 'm') + "…[9936 bytes cut]");
    // The loop's last messages are 47, 48 and 49; they follow the first report at index 0.
    EXPECT_EQ(kept[1].message, "47");
    EXPECT_EQ(kept[3].message, "49");
    EXPECT_LE(SizeOf(file), limits.fileBytes);
    EXPECT_LE(SizeOf(reporter.olderReportFile()), limits.fileBytes);
    // The reporter is still alive here, so the reports must have reached the file without waiting
    // for its destructor.
    const std::string text = Slurp(file);
    EXPECT_EQ(text.rfind("== LogError\n" + kept[0].message + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("== LogError\n49\n"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
        << "two files at most";
}

}  // namespace
}  // namespace engine
