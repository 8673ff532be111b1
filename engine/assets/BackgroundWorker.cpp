/*
 * Runs submitted jobs one at a time on a single thread, in the order they were queued; the future
 * from Submit tells when a job has ended.
 */
#include "engine/assets/BackgroundWorker.h"

namespace engine {

BackgroundWorker::BackgroundWorker() : thread_([this] { Run(); }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped, and their futures become ready with a broken_promise
        // error. The lock must be released before join, as Run needs it to see stopping_.
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

std::future<void> BackgroundWorker::Submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    auto future = task.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return future;
}

void BackgroundWorker::Run() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so Submit does not have to wait for a long job.
        task();  // a throwing job stores its exception in the future
    }
}

}  // namespace engine
