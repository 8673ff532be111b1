/*
 * Keeps suspended tasks in three lists, for frame, end-of-frame and fixed-step waits, and resumes
 * them when the matching method is called. Park files a wait with a stamp and, for timed waits, a
 * deadline; ResumeAll tests the entries and keeps those not yet due. Entries refer to their tasks
 * weakly, so ended tasks drop out at the next pass.
 */
#include "engine/core/TaskScheduler.h"

#include "engine/core/Time.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {
// Absorbs the rounding of summed frame steps, so 60 steps of 1/60 s reach 1 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void TaskScheduler::Park(const std::shared_ptr<TaskContext>& task, WaitKind kind, double seconds) {
    Entry e{task, kind, kind == WaitKind::NextFixedStep ? fixedStep_ : Time::frameCount(), 0};
    switch (kind) {
        case WaitKind::Seconds:
            // Seconds(0.5) parked at time 2.0 is due at 2.5.
            e.deadline = Time::timeAsDouble() + seconds;
            break;
        case WaitKind::RealSeconds:
            e.deadline = Time::unscaledTimeAsDouble() + seconds;
            break;
        default:
            break;
    }
    switch (kind) {
        case WaitKind::EndOfFrame:
            endOfFrameWaits_.push_back(std::move(e));
            break;
        case WaitKind::NextFixedStep:
            fixedWaits_.push_back(std::move(e));
            break;
        default:
            frameWaits_.push_back(std::move(e));
            break;
    }
}

template <class Ready>
void TaskScheduler::ResumeAll(std::vector<Entry>& list, Ready&& ready) {
    // Resumed tasks may park again in this same list, so the walk uses a moved-out batch; new
    // waits are not tested until the next call.
    auto batch = std::move(list);
    list.clear();
    std::vector<Entry> kept;
    for (auto& e : batch) {
        auto task = e.task.lock();
        if (!task || task->cancelled() || task->finished()) continue;
        bool go = false;
        try {
            go = ready(e);
        } catch (const std::exception& ex) {
            // A failing wait condition ends its own task, not the frame.
            Console::Error(std::string("Task wait condition failed: ") + ex.what());
            task->Cancel();
            continue;
        }
        if (!go) {
            kept.push_back(std::move(e));
            continue;
        }
        task->Resume();
    }
    // Waits begun while resuming go after the ones still waiting.
    kept.insert(kept.end(), std::make_move_iterator(list.begin()),
                std::make_move_iterator(list.end()));
    list = std::move(kept);
}

void TaskScheduler::ResumeFrameWaits() {
    ResumeAll(frameWaits_, [](const Entry& e) {
        // A wait parked in frame 10 is first tested in frame 11, so even Seconds(0) skips a frame.
        if (e.frame >= Time::frameCount()) return false;
        switch (e.kind) {
            case WaitKind::Seconds:
                // With the tolerance, a deadline of 2.5 is met at 2.4999995.
                return Time::timeAsDouble() + kTimeTolerance >= e.deadline;
            case WaitKind::RealSeconds:
                return Time::unscaledTimeAsDouble() + kTimeTolerance >= e.deadline;
            case WaitKind::Until:
                // The lock succeeds because ResumeAll holds the task during this test.
                return e.task.lock()->ConditionMet();
            default:
                return true;
        }
    });
}

void TaskScheduler::ResumeEndOfFrame() {
    ResumeAll(endOfFrameWaits_, [](const Entry&) { return true; });
}

void TaskScheduler::ResumeFixedStep() {
    // A wait stamped with step 7 resumes once fixedStep_ has reached 8.
    ResumeAll(fixedWaits_, [this](const Entry& e) { return e.frame < fixedStep_; });
}

size_t TaskScheduler::parkedCount() const {
    return frameWaits_.size() + endOfFrameWaits_.size() + fixedWaits_.size();
}

}  // namespace engine
