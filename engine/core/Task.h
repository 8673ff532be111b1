#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class TaskContext;
class TaskScheduler;

// A resumable per-frame task: a coroutine started on a behaviour with StartTask.
// It is lazy: nothing runs until it is started or awaited by another task.
class [[nodiscard]] Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskContext* context = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Awaiting a task runs it to its end inside the awaiting task.
    struct Awaiter {
        Handle child;
        bool await_ready() const { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            child.promise().context = parent.promise().context;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() & { return Awaiter{handle_}; }
    Awaiter operator co_await() && { return Awaiter{handle_}; }

  private:
    friend class TaskContext;
    explicit Task(Handle h) : handle_(h) {}
    void Release() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

// A weak view of a started task.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskContext> context) : context_(std::move(context)) {}
    bool running() const;
    void Stop() const;
    const std::weak_ptr<TaskContext>& context() const { return context_; }

  private:
    std::weak_ptr<TaskContext> context_;
};

// What a suspended task waits for.
enum class WaitKind { NextFrame, Seconds, RealSeconds, EndOfFrame, NextFixedStep, Until };

// The running state of one started task and its chain of awaited tasks.
class TaskContext : public std::enable_shared_from_this<TaskContext> {
  public:
    TaskContext(Behaviour* owner, Task root, TaskScheduler* scheduler);
    ~TaskContext();

    Behaviour* owner() const { return owner_; }
    bool cancelled() const { return cancelled_; }
    bool finished() const { return finished_; }

    // Called by the awaiters: park the suspended coroutine until the wait is over.
    void Wait(std::coroutine_handle<> leaf, WaitKind kind, double seconds = 0,
              std::function<bool()> condition = {});
    // Called by the scheduler.
    void Resume();
    bool ConditionMet() const { return condition_ && condition_(); }
    // Ends the task; a task that is running right now is ended at its next wait.
    void Cancel();

    // Start: runs the first step synchronously.
    void Start();

  private:
    void Finish();

    Behaviour* owner_;
    Task root_;
    TaskScheduler* scheduler_;
    std::coroutine_handle<> leaf_;
    std::function<bool()> condition_;
    bool running_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
};

namespace detail {
template <class P>
TaskContext* ContextOf(std::coroutine_handle<P> h) {
    return h.promise().context;
}
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const { return kind == WaitKind::Until && condition && condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        ContextOf(h)->Wait(h, kind, seconds, std::move(condition));
    }
    void await_resume() const {}
};
}  // namespace detail

// Resumes in the next frame, after the updates.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Resumes on the first frame whose scaled time has advanced by the given seconds.
inline detail::WaitAwaiter Seconds(double s) {
    return {WaitKind::Seconds, s, {}};
}
// Like Seconds, on unscaled time.
inline detail::WaitAwaiter RealSeconds(double s) {
    return {WaitKind::RealSeconds, s, {}};
}
// Resumes after rendering, at the end of this frame.
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
// Resumes after the next fixed step's updates.
inline detail::WaitAwaiter NextFixedStep() {
    return {WaitKind::NextFixedStep, 0, {}};
}
// Goes on at once when the condition holds, else checks it once per frame.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace engine
