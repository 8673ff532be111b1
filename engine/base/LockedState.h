#pragma once

#include <mutex>
#include <utility>

namespace engine {

// A class-wide state shared between threads: every access runs under one
// mutex, so no caller can reach the state without holding it.
template <typename T>
class LockedState {
  public:
    LockedState() = default;
    explicit LockedState(T initial) : state_(std::move(initial)) {}
    LockedState(const LockedState&) = delete;
    LockedState& operator=(const LockedState&) = delete;

    // Runs f(T&) under the lock and returns what it returns.
    template <typename F>
    decltype(auto) With(F&& f) {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)(state_);
    }
    // Runs f(const T&) under the lock and returns what it returns.
    template <typename F>
    decltype(auto) Read(F&& f) const {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)(std::as_const(state_));
    }

  private:
    mutable std::mutex mutex_;
    T state_{};
};

}  // namespace engine
