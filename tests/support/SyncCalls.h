#pragma once

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct SyncCall {
    std::string path;
    bool directory = false;
    std::thread::id thread;  // calls of other threads may come between
};

// Records every fsync of the process while it lives, and lets a test fail
// chosen ones: fault answers the errno to fail a call with, 0 to let it run.
// One at a time.
class SyncCalls {
  public:
    using Fault = std::function<int(const SyncCall&)>;
    explicit SyncCalls(Fault fault = {}) : fault_(std::move(fault)) {
        std::lock_guard lock(ActiveMutex());
        Active() = this;
    }
    ~SyncCalls() {
        std::lock_guard lock(ActiveMutex());
        Active() = nullptr;
    }
    SyncCalls(const SyncCalls&) = delete;
    SyncCalls& operator=(const SyncCalls&) = delete;

    std::vector<SyncCall> calls() const {
        std::lock_guard lock(ActiveMutex());
        return calls_;
    }

    // The errno to fail with, or 0; called by the process's fsync.
    static int Record(int fd) {
        std::lock_guard lock(ActiveMutex());
        SyncCalls* active = Active();
        if (!active) return 0;
        SyncCall call;
        std::error_code ignored;
        call.path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored);
        struct stat info {};
        call.directory = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        call.thread = std::this_thread::get_id();
        active->calls_.push_back(call);
        return active->fault_ ? active->fault_(call) : 0;
    }

  private:
    static SyncCalls*& Active() {
        static SyncCalls* active = nullptr;
        return active;
    }
    static std::mutex& ActiveMutex() {
        static std::mutex mutex;
        return mutex;
    }
    Fault fault_;
    std::vector<SyncCall> calls_;
};

}  // namespace test_support

// The test program's own fsync stands in front of the C library's, so the
// code under test is watched without a seam of its own.
extern "C" __attribute__((weak)) int fsync(int fd) {
    if (const int error = test_support::SyncCalls::Record(fd)) {
        errno = error;
        return -1;
    }
    using Real = int (*)(int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
