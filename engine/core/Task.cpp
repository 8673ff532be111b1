/*
 * Runs a chain of coroutines as one task owned by a behaviour. Start and the scheduler enter
 * through Resume, which continues the innermost coroutine until it calls Wait and is parked again,
 * or until the root ends. Finish and Cancel remove the task from its owner's list.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/platform/Console.h"

namespace engine {

// An awaited task passes control straight to its parent; a root has none, so the no-op handle
// returns to Resume.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

bool TaskHandle::running() const {
    auto c = context_.lock();
    return c && !c->cancelled() && !c->finished();
}

void TaskHandle::Stop() const {
    if (auto c = context_.lock()) c->Cancel();
}

TaskContext::TaskContext(Behaviour* owner, Task root, TaskScheduler* scheduler)
    : owner_(owner), root_(std::move(root)), scheduler_(scheduler) {
    // Awaited tasks copy this pointer from their parent, so waits deep in the chain reach the same
    // context.
    root_.handle_.promise().context = this;
}

TaskContext::~TaskContext() = default;

void TaskContext::Start() {
    leaf_ = root_.handle_;
    Resume();
}

void TaskContext::Wait(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                       std::function<bool()> condition) {
    leaf_ = leaf;
    condition_ = std::move(condition);
    if (cancelled_) return;  // parked nowhere: Resume tears it down on return
    scheduler_->Park(shared_from_this(), kind, seconds);
}

void TaskContext::Resume() {
    if (cancelled_ || finished_ || !leaf_) return;
    auto keepAlive = shared_from_this();
    // Emptied so that a second Resume before the next Wait does nothing.
    auto leaf = std::exchange(leaf_, {});
    {
        SceneObject::BusyScope busy(owner_->sceneObject());
        running_ = true;
        leaf.resume();
        running_ = false;
    }
    if (root_.done()) {
        Finish();
    } else if (cancelled_) {
        root_ = Task();
    }
}

void TaskContext::Finish() {
    finished_ = true;
    // Read before root_ is reset, which destroys the promise holding it.
    if (auto error = root_.handle_.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Console::Error("Task of " + std::string(owner_->TypeName()) + " on \"" +
                           owner_->name() + "\" failed: " + e.what());
        } catch (...) {
            Console::Error("Task of " + std::string(owner_->TypeName()) + " failed");
        }
    }
    root_ = Task();
    auto self = shared_from_this();
    std::erase(owner_->tasks_, self);
}

void TaskContext::Cancel() {
    if (cancelled_ || finished_) return;
    cancelled_ = true;
    auto self = shared_from_this();
    std::erase(owner_->tasks_, self);
    // A running coroutine must not be destroyed; Resume does it once control returns.
    if (!running_) root_ = Task();
}

}  // namespace engine
