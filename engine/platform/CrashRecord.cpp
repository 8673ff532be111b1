/*
 * Prepares everything a crash handler needs while the process is still healthy, then writes the
 * record from static buffers with plain system calls. Install fills the buffers before it
 * registers the handlers. A fatal signal or std::terminate leads to WriteRecord and then EndBy,
 * which ends the process by that signal.
 */
#include "engine/platform/CrashRecord.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

namespace engine {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kMaxFrames = 64;

// A signal handler can reach nothing else: the path and identifier are laid
// out here beforehand, so writing the record needs no allocation.
struct Prepared {
    char path[4096] = {};
    char appId[128] = {};
};
Prepared prepared;
char alternateStack[64 * 1024];

// write may take only part of the text, so the loop goes on from where it stopped. An error ends
// it, and the rest of this text is dropped.
void Put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

void PutNumber(int fd, long long value) {
    char digits[24];
    // Digits are filled in from the end of the buffer: for 11, the two digits land at 22 and 21,
    // and printing starts at 21.
    int i = sizeof digits - 1;
    digits[i] = '\0';
    const bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose positive counterpart does
    // not fit the signed type.
    unsigned long long v = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        digits[--i] = char('0' + v % 10);
        v /= 10;
    } while (v != 0 && i > 1);
    if (negative) digits[--i] = '-';
    Put(fd, digits + i);
}

const char* NameOf(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "signal";
    }
}

void WriteRecord(int signal, const char* cause) {
    const int fd = ::open(prepared.path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    Put(fd, "signal: ");
    Put(fd, NameOf(signal));
    Put(fd, " (");
    PutNumber(fd, signal);
    Put(fd, ")\ncause: ");
    Put(fd, cause);
    Put(fd, "\napp: ");
    Put(fd, prepared.appId);
    Put(fd, "\ntime: ");
    PutNumber(fd, (long long)::time(nullptr));
    Put(fd, "\nbacktrace:\n");
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

// The default action is restored before the signal is unblocked and raised, so OnSignal does not
// run again and add a second record. Should raise return, the exit code still names the signal:
// 139 for SIGSEGV, which is 11 on Linux.
void EndBy(int signal) {
    ::signal(signal, SIG_DFL);
    // A handler runs with its own signal blocked; let the raised one through.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void OnSignal(int signal) {
    WriteRecord(signal, "signal");
    EndBy(signal);
}

void OnTerminate() {
    WriteRecord(SIGABRT, "terminate");
    EndBy(SIGABRT);
}

void Copy(char* to, size_t size, const std::string& from) {
    // Longer text is cut to leave room for the terminating zero, so size must be at least 1.
    const size_t n = std::min(size - 1, from.size());
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

std::string CrashRecord::PathFor(const std::string& directory) {
    return directory + "/crash-" + std::to_string(::getpid()) + ".txt";
}

void CrashRecord::Install(const std::string& directory, const std::string& appId) {
    std::error_code ignored;
    // A failure here is not reported: without the directory, the open in WriteRecord fails and no
    // record is written.
    std::filesystem::create_directories(directory, ignored);
    Copy(prepared.path, sizeof prepared.path, PathFor(directory));
    Copy(prepared.appId, sizeof prepared.appId, appId);
    // backtrace loads its unwinder on first use, which may allocate: not in a handler.
    void* warm[1];
    ::backtrace(warm, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;  // a stack overflow still gets its record
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    // Without this flag the handler would run on the ordinary stack, which has no room left after
    // an overflow.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    std::set_terminate(&OnTerminate);
}

}  // namespace engine
