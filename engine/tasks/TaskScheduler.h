#pragma once

#include <memory>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

// Parks suspended tasks by what they wait for; the Player resumes them at the
// frame's fixed points. Entries are weak: a stopped task simply drops out.
class TaskScheduler {
  public:
    void Park(const std::shared_ptr<TaskContext>& task, WaitKind kind, double seconds);

    void ResumeFrameWaits();  // next frame, seconds, conditions
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    size_t parkedCount() const;

  private:
    struct Entry {
        std::weak_ptr<TaskContext> task;
        WaitKind kind;
        int frame;        // frame in which the wait began
        double deadline;  // for timed waits
    };
    static void ResumeAll(std::vector<Entry>& list, bool (*ready)(const Entry&));
    std::vector<Entry> frameWaits_;
    std::vector<Entry> endOfFrameWaits_;
    std::vector<Entry> fixedWaits_;
};

}  // namespace engine
