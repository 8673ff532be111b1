#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace engine {

// A component with an enabled flag and the fixed moments the Player calls.
class Behaviour : public Component {
  public:
    Behaviour() = default;
    ~Behaviour() override;
    std::string_view TypeName() const override { return "Behaviour"; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Its object is active in the hierarchy and the flag is set.
    bool isActiveAndEnabled() const { return enabledActive_; }

    // Runs the task's first step now, then drives it from the frame loop.
    // Needs an object active in the hierarchy; otherwise logs and returns an empty handle.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();
    size_t runningTaskCount() const;

  protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // For behaviours with no per-frame moments (colliders, static renderers):
    // the update passes leave them out, so thousands cost the frame nothing.
    // OnCreate, OnEnable, OnStart, OnDisable and OnDestroy still run. Call it
    // from the constructor.
    void SkipFrameCalls() { frameCalls_ = false; }

  private:
    friend class SceneObject;
    friend class Player;
    friend class TaskContext;

    bool enabled_ = true;
    bool frameCalls_ = true;
    bool created_ = false;
    bool enabledActive_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    int updateSlot_ = -1;  // index in the Player's update list
    std::vector<std::shared_ptr<TaskContext>> tasks_;
};

}  // namespace engine
