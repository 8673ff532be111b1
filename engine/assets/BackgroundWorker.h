#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace engine {

// One thread running jobs in submission order. Jobs get plain data only,
// never engine objects. Jobs still queued when the worker is destroyed are
// dropped (their futures report a broken promise).
class BackgroundWorker {
  public:
    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    std::future<void> Submit(std::function<void()> job);

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts after the queue exists
};

}  // namespace engine
