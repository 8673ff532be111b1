#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/lua/Error.h"
#include "engine/lua/Reference.h"

namespace engine::lua {

class LuaState;

// Drives the scripts from the frame loop. Every frame it calls the global
// beats with the time steps:
//   UpdateBeat(deltaTime, unscaledDeltaTime)   with the frame's updates
//   LateUpdateBeat()                           with the late updates
//   FixedUpdateBeat(fixedDeltaTime)            at each fixed step
// Each beat is anything callable (a function, or a table with __call); they
// are looked up on the component's first frame.
//
// It also runs script coroutines as engine tasks, so scripts can wait:
//   local id = LuaTasks.Start(function(...) ... end, ...)
//   LuaTasks.NextFrame()  LuaTasks.Frames(n)  LuaTasks.Seconds(s)
//   LuaTasks.RealSeconds(s)  LuaTasks.EndOfFrame()  LuaTasks.NextFixedStep()
//   LuaTasks.Stop(id)  LuaTasks.IsRunning(id)
// The waits yield the running coroutine; a bare coroutine.yield() waits one
// frame. Tasks belong to this component and end with it.
class LuaBeat : public Behaviour {
  public:
    using ErrorHandler = std::function<void(const LuaError&)>;

    std::string_view TypeName() const override { return "LuaBeat"; }

    // Binds LuaTasks into the machine, driven by this component; scripts can
    // start tasks before the beats are attached.
    void BindTasks(LuaState& vm);
    // Gives the machine (binding LuaTasks unless BindTasks did). Beats start
    // on the next frame.
    void Attach(LuaState& vm);
    // Where Lua errors raised by beats and tasks go (stderr by default): the
    // frame goes on either way.
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    int runningLuaTasks() const { return static_cast<int>(tasks_.size()); }

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

  private:
    enum class WaitFor { Done, Frames, Seconds, RealSeconds, EndOfFrame, FixedStep };
    struct Wait {
        WaitFor kind = WaitFor::Done;
        double amount = 0;
    };

    int Start(LuaValue thread);
    Task Drive(LuaValue thread, int id);
    Wait Resume(const LuaValue& thread);
    void Stop(int id);
    void Beat(const LuaValue& beat, auto... args);
    void Report(const LuaError& error) const;

    LuaTable globals_;
    LuaValue marker_;  // first value of the yields the waits make
    LuaValue update_, lateUpdate_, fixedUpdate_;
    std::map<int, TaskHandle> tasks_;
    int nextTask_ = 1;
    ErrorHandler onError_;
};

}  // namespace engine::lua
