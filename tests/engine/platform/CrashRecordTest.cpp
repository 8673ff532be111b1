/*
 * Crashes real child processes in several ways and checks the text record each one leaves. The
 * child installs the handlers through DesktopCrashReporter and then runs the case's crash; the
 * parent waits, checks which signal ended it and reads the file named after the child's process
 * id. The record must start with signal, cause, app and time in that order, and a backtrace must
 * follow.
 */
#include "engine/platform/CrashRecord.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/platform/DesktopCrashReporter.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// One way to die and what its record must say. The cause differs from the signal for an exception
// that leaves its thread: std::terminate ends in abort, so the signal is SIGABRT while the cause
// reads "terminate".
struct CrashCase {
    const char* what;
    std::function<void()> crash;
    int signal;
    const char* name;
    const char* cause;
};

// The volatile target keeps the compiler from dropping the store through the null pointer.
volatile int* nowhere = nullptr;

// Each case crashes a child process on purpose; the parent reads its record.
TEST(CrashRecordTest, AChildThatCrashesLeavesARecordAndEndsByTheSignal) {
    const CrashCase cases[] = {
        {"a null write", [] { *nowhere = 1; }, SIGSEGV, "SIGSEGV", "signal"},
        {"abort", [] { std::abort(); }, SIGABRT, "SIGABRT", "signal"},
        {"bus error", [] { std::raise(SIGBUS); }, SIGBUS, "SIGBUS", "signal"},
        {"floating point", [] { std::raise(SIGFPE); }, SIGFPE, "SIGFPE", "signal"},
        {"illegal instruction", [] { __builtin_trap(); }, SIGILL, "SIGILL", "signal"},
        {"an exception that leaves its thread",
         [] { std::thread([] { throw std::runtime_error("lost"); }).join(); }, SIGABRT, "SIGABRT",
         "terminate"},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        const std::string logDir = dir.str() + "/data/Log";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Through the reporter the host installs, as start-up drives it.
            DesktopCrashReporter reporter({}, logDir);
            reporter.Start("0a1b2c3d4e");
            reporter.EnableUncaughtExceptionHandler();
            c.crash();
            // Reached if the crash returned after all; the child then exits normally and
            // WIFSIGNALED fails in the parent. _exit skips the exit handlers copied from the test
            // process.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child) << c.what;
        ASSERT_TRUE(WIFSIGNALED(status)) << c.what;
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.what;

        const std::string path = logDir + "/crash-" + std::to_string(child) + ".txt";
        std::ifstream in(path);
        ASSERT_TRUE(in) << c.what << ": " << path;
        std::stringstream text;
        text << in.rdbuf();
        const std::string record = text.str();
        const std::string head = std::string("signal: ") + c.name + " (" +
                                 std::to_string(c.signal) + ")\ncause: " + c.cause +
                                 "\napp: 0a1b2c3d4e\ntime: ";
        EXPECT_EQ(record.rfind(head, 0), 0u) << c.what << "\n" << record;
        const auto backtrace = record.find("backtrace:\n");
        ASSERT_NE(backtrace, std::string::npos) << record;
        // "backtrace:\n" is 11 characters long, so at least 10 more must follow it.
        EXPECT_GT(record.size(), backtrace + 20) << "frames follow";
    }
}

}  // namespace
}  // namespace engine
