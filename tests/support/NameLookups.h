#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

// Watches the process's name lookups (getaddrinfo) while it lives: records
// the names asked, and can make one name a slow name server's, answered
// (as 127.0.0.1) only once released or after a limit, so that a test can see
// who waits for it. One at a time. A test program that uses it defines the
// process's getaddrinfo once, calling Ask (tests/client/NameLookupHook.cpp).
class NameLookups {
  public:
    explicit NameLookups(std::string slowName = {},
                         std::chrono::milliseconds limit = std::chrono::seconds(5))
        : slowName_(std::move(slowName)), limit_(limit) {
        std::lock_guard lock(Mutex());
        Active() = this;
    }
    ~NameLookups() {
        Release();
        std::unique_lock lock(Mutex());
        // A lookup still inside the wait must leave before this goes.
        changed_.wait(lock, [this] { return waiting_ == 0; });
        Active() = nullptr;
    }
    NameLookups(const NameLookups&) = delete;
    NameLookups& operator=(const NameLookups&) = delete;

    std::vector<std::string> names() const {
        std::lock_guard lock(Mutex());
        return names_;
    }
    // Whether a lookup of the slow name is waiting now.
    bool waiting() const {
        std::lock_guard lock(Mutex());
        return waiting_ > 0;
    }
    void Release() {
        std::lock_guard lock(Mutex());
        released_ = true;
        changed_.notify_all();
    }

    // The name to look up in its place; called by the process's getaddrinfo.
    static std::string Ask(const char* name) {
        std::unique_lock lock(Mutex());
        NameLookups* active = Active();
        if (!active || !name) return name ? name : "";
        active->names_.push_back(name);
        if (name != active->slowName_) return name;
        ++active->waiting_;
        active->changed_.wait_for(lock, active->limit_, [active] { return active->released_; });
        --active->waiting_;
        active->changed_.notify_all();
        return "127.0.0.1";
    }

  private:
    static NameLookups*& Active() {
        static NameLookups* active = nullptr;
        return active;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    const std::string slowName_;
    const std::chrono::milliseconds limit_;
    std::vector<std::string> names_;
    int waiting_ = 0;
    bool released_ = false;
    std::condition_variable changed_;
};

}  // namespace test_support
