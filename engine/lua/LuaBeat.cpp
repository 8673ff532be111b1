/*
 * Calls the global Lua beats from the engine's frame hooks and runs script coroutines as engine
 * tasks. LuaTasks.Start wraps a body in a Lua coroutine and hands it to Start, which launches
 * Drive. Drive alternates between Resume, which runs the script to its next yield and reads the
 * yielded values as a Wait, and a co_await on the matching engine wait. Start, Stop, Drive and
 * IsRunning share tasks_, and a task can drop out of it while its own first step is still running.
 * Lua errors from beats and tasks go to Report.
 */
#include "engine/lua/LuaBeat.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/lua/Bind.h"

namespace engine::lua {

namespace {

// The Lua half of LuaTasks: waits are yields with the marker first.
constexpr std::string_view kTaskLibrary = R"lua(
local marker, startThread = ...
local yield, create, select, unpack = coroutine.yield, coroutine.create, select, unpack
local tasks = LuaTasks
function tasks.Start(body, ...)
  local args, count = { ... }, select('#', ...)
  return startThread(create(function() return body(unpack(args, 1, count)) end))
end
local type, error, tostring = type, error, tostring
-- NaN fails every comparison, so 'not (t >= 0)' also refuses it.
local function duration(name, t, whole)
  if type(t) ~= 'number' or not (t >= 0) or (whole and t % 1 ~= 0) then
    error('LuaTasks.' .. name .. ': ' .. (whole and 'a whole number' or 'a number') ..
          ' >= 0 expected, got ' .. tostring(t), 3)
  end
  return t
end
function tasks.NextFrame() return yield(marker, 'frames', 1) end
function tasks.Frames(n) return yield(marker, 'frames', duration('Frames', n, true)) end
function tasks.Seconds(s) return yield(marker, 'seconds', duration('Seconds', s)) end
function tasks.RealSeconds(s) return yield(marker, 'realSeconds', duration('RealSeconds', s)) end
function tasks.EndOfFrame() return yield(marker, 'endOfFrame', 0) end
function tasks.NextFixedStep() return yield(marker, 'fixedStep', 0) end
)lua";

// Same order as the slots array in OnStart, which pairs the two by index.
const char* const kBeats[] = {"UpdateBeat", "LateUpdateBeat", "FixedUpdateBeat"};

}  // namespace

void LuaBeat::Attach(LuaState& vm) {
    globals_ = vm.Globals();
    // The marker records which machine LuaTasks was bound into, so attaching to a different
    // machine binds again and a repeated Attach does not.
    const bool bound = marker_.slot() && marker_.slot()->state() == vm.state();
    if (!bound) BindTasks(vm);
}

void LuaBeat::BindTasks(LuaState& vm) {
    lua_State* L = vm.state();
    lua_newtable(L);
    // A fresh table equals nothing but itself under a raw comparison, so ordinary yielded values
    // cannot pass for a wait.
    marker_ = LuaValue(detail::MakeRef(L, -1));
    lua_pop(L, 1);

    // The bound functions can outlive the component, so each tests self before using it.
    Ref<LuaBeat> self(this);
    BindFunction(vm, "LuaTasks.Stop", [self](int id) {
        if (self) self->Stop(id);
    });
    BindFunction(vm, "LuaTasks.IsRunning",
                 [self](int id) { return self && self->tasks_.count(id) != 0; });
    BindFunction(vm, "LuaTasks.StartThread", [self](LuaValue thread) {
        if (!self) throw Error("the LuaBeat component that ran tasks is gone");
        return self->Start(std::move(thread));
    });
    // The order matters: the native function is fetched, handed to the library chunk as an
    // upvalue, and then taken out of LuaTasks, leaving Start as the entry for scripts.
    LuaFunction startThread = vm.GetFunction("LuaTasks.StartThread");
    vm.Load(kTaskLibrary, "LuaTasks").Call(marker_, startThread);
    vm.GetTable("LuaTasks").Set("StartThread", nullptr);
}

void LuaBeat::OnStart() {
    LuaValue* slots[] = {&update_, &lateUpdate_, &fixedUpdate_};
    for (int i = 0; i < 3; ++i) {
        *slots[i] = globals_.Get(kBeats[i]);
        // Without a machine there are no globals to look in, so missing beats are reported just
        // when one was attached.
        if (globals_.valid() && slots[i]->IsNil())
            Report(LuaError(std::string("LuaBeat: the global ") + kBeats[i] + " is missing", {}));
    }
}

void LuaBeat::OnUpdate() {
    Beat(update_, Time::deltaTime(), Time::unscaledDeltaTime());
}

void LuaBeat::OnLateUpdate() {
    Beat(lateUpdate_);
}

void LuaBeat::OnFixedUpdate() {
    Beat(fixedUpdate_, Time::fixedDeltaTime());
}

void LuaBeat::Beat(const LuaValue& beat, auto... args) {
    if (!beat.valid()) return;
    try {
        beat.Call(args...);
    } catch (const LuaError& error) {
        Report(error);
    }
}

void LuaBeat::Report(const LuaError& error) const {
    if (onError_) {
        onError_(error);
        return;
    }
    std::fprintf(stderr, "Lua error: %s\n", error.what());
}

// The id is taken before the script runs. If task 1 starts another task in its first step, that
// one gets id 2.
int LuaBeat::Start(LuaValue thread) {
    int id = nextTask_++;
    tasks_[id] = TaskHandle();  // marks it running while its first step runs
    TaskHandle handle = StartTask(Drive(std::move(thread), id));
    // Drive erases the id itself when the script ends within its first step, so a missing id means
    // finished or stopped. In the stopped case the handle is still running and has to be stopped
    // here.
    if (!tasks_.count(id)) {
        // Stopped during its first step, when there was no handle to stop yet.
        if (handle.running()) StopTask(handle);
    } else if (handle.running()) {
        tasks_[id] = handle;
    } else {
        tasks_.erase(id);
    }
    return id;
}

void LuaBeat::Stop(int id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    // Copied out because erasing the entry invalidates the iterator. An unknown or finished id has
    // already returned above.
    TaskHandle handle = it->second;
    tasks_.erase(it);
    StopTask(handle);
}

// Holds the thread by value, so the reference lives in the task's frame and keeps the Lua
// coroutine from being collected between steps.
Task LuaBeat::Drive(LuaValue thread, int id) {
    for (;;) {
        Wait wait = Resume(thread);
        if (wait.kind == WaitFor::Done) break;
        switch (wait.kind) {
            case WaitFor::Frames: {
                // Counts beyond int are forever in practice; clamp, never cast them.
                constexpr double kMaxFrames = std::numeric_limits<int>::max();
                // Frames(0) still waits one frame, so a script looping on it cannot stall the
                // frame; Frames(3) awaits three times, and 1e12 is clamped to 2147483647.
                int frames =
                    wait.amount >= 1 ? static_cast<int>(std::min(wait.amount, kMaxFrames)) : 1;
                for (int i = 0; i < frames; ++i) co_await NextFrame();
                break;
            }
            case WaitFor::Seconds:
                co_await Seconds(wait.amount);
                break;
            case WaitFor::RealSeconds:
                co_await RealSeconds(wait.amount);
                break;
            case WaitFor::EndOfFrame:
                co_await EndOfFrame();
                break;
            case WaitFor::FixedStep:
                co_await NextFixedStep();
                break;
            case WaitFor::Done:
                break;
        }
    }
    // Does nothing when Stop has already removed the id during the last step.
    tasks_.erase(id);
}

// Runs one step of the script. A default Wait is Done, so each early return of {} ends the task:
// machine closed, no thread, script finished or script failed.
LuaBeat::Wait LuaBeat::Resume(const LuaValue& thread) {
    lua_State* L = thread.slot() ? thread.slot()->state() : nullptr;
    if (!L) return {};  // the machine is gone
    lua_rawgeti(L, LUA_REGISTRYINDEX, thread.slot()->ref());
    lua_State* co = lua_tothread(L, -1);
    lua_pop(L, 1);  // the reference keeps the thread alive
    if (!co) return {};
    // A coroutine that has not started holds its body function in slot 1, which lua_resume needs;
    // a yielded one is emptied, so its yield returns no values.
    lua_settop(co, lua_status(co) == LUA_YIELD ? 0 : 1);  // drop what the last wait yielded
    int status = lua_resume(co, 0);
    if (status == 0) return {};
    if (status != LUA_YIELD) {
        const char* message = lua_tostring(co, -1);
        std::string text = message ? message : "(error object is not a string)";
        // A failed coroutine's stack is not unwound, so the traceback can still be read from co.
        // It is built on L.
        luaL_traceback(L, co, nullptr, 0);
        std::string traceback = lua_tostring(L, -1);
        lua_pop(L, 1);
        Report(LuaError(std::move(text), std::move(traceback)));
        return {};
    }
    // The answer for a yield without the marker: wait one frame.
    Wait wait{WaitFor::Frames, 1};
    lua_rawgeti(co, LUA_REGISTRYINDEX, marker_.slot()->ref());
    // The marker pushed for the comparison counts too: a wait yields three values, making 4, while
    // a bare yield leaves 1 and fails the test before slot 1 is compared.
    bool marked = lua_gettop(co) >= 4 && lua_rawequal(co, 1, -1);
    lua_pop(co, 1);
    if (!marked) return wait;
    const char* name = lua_tostring(co, 2);
    std::string_view kind = name ? name : "";
    wait.amount = lua_tonumber(co, 3);
    if (!(wait.amount >= 0)) wait.amount = 0;  // NaN too; the Lua side refuses them already
    // The kind 'frames' matches none of these and keeps the default set above, with the amount
    // just read.
    if (kind == "seconds") wait.kind = WaitFor::Seconds;
    if (kind == "realSeconds") wait.kind = WaitFor::RealSeconds;
    if (kind == "endOfFrame") wait.kind = WaitFor::EndOfFrame;
    if (kind == "fixedStep") wait.kind = WaitFor::FixedStep;
    return wait;
}

}  // namespace engine::lua
