#pragma once

namespace engine {

// Something that finishes on a later frame: callers poll isDone (tasks
// co_await Until on it) and may show progress. Main thread only.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    // 0..1; exactly 1 once done.
    virtual float progress() const { return done_ ? 1.0f : 0.0f; }

  protected:
    void MarkDone() { done_ = true; }

  private:
    bool done_ = false;
};

}  // namespace engine
