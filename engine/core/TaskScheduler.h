#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

// Parks suspended tasks by what they wait for; the Player resumes them at the
// frame's fixed points. Entries are weak: a stopped task simply drops out.
class TaskScheduler {
  public:
    void Park(const std::shared_ptr<TaskContext>& task, WaitKind kind, double seconds);

    void ResumeFrameWaits();  // next frame, seconds, conditions
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    // Counts fixed steps, so a wait begun inside a step resumes in the next one.
    void BeginFixedStep() { ++fixedStep_; }
    size_t parkedCount() const;

  private:
    struct Entry {
        std::weak_ptr<TaskContext> task;
        WaitKind kind;
        long long frame;  // frame (or fixed step) in which the wait began
        double deadline;  // for timed waits
    };
    template <class Ready>
    static void ResumeAll(std::vector<Entry>& list, Ready&& ready);
    std::vector<Entry> frameWaits_;
    std::vector<Entry> endOfFrameWaits_;
    std::vector<Entry> fixedWaits_;
    long long fixedStep_ = 0;
};

}  // namespace engine
