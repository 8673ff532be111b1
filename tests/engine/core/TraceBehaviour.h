/*
 * A behaviour for tests that appends its label and the name of the moment to a caller's vector as
 * its lifecycle hooks run, so several instances sharing one vector reveal their order relative to
 * each other. Updates are counted as well as logged.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

// Records every fixed moment as "<label>.<moment>" into a shared trace.
class TraceBehaviour : public Behaviour {
  public:
    TraceBehaviour(std::vector<std::string>* trace, std::string label)
        : trace_(trace), label_(std::move(label)) {}
    std::string_view TypeName() const override { return "TraceBehaviour"; }

    int updates = 0;
    int fixedUpdates = 0;

  protected:
    void OnCreate() override { Log("create"); }
    void OnEnable() override { Log("enable"); }
    void OnStart() override { Log("start"); }
    void OnUpdate() override {
        ++updates;
        Log("update");
    }
    void OnLateUpdate() override { Log("late"); }
    // Counted but left out of the trace, so the number of fixed steps does not alter the expected
    // sequence.
    void OnFixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }

  private:
    void Log(const char* moment) { trace_->push_back(label_ + "." + moment); }
    // Not owned; it must outlive the behaviour, because OnDestroy still writes to it.
    std::vector<std::string>* trace_;
    std::string label_;
};

}  // namespace engine::test
