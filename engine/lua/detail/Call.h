#pragma once

#include "engine/lua/StackFwd.h"
#include "engine/lua/detail/LuaEntry.h"
#include "engine/lua/detail/VmLife.h"

namespace engine::lua::detail {

// A call into Lua in progress: the referenced value is on top of the stack
// of `L`. The message handler is the one in slot 1 when that slot holds it
// (LuaState keeps it there on the host's stack), else it is pushed below the
// callee; whatever else the stack holds is never taken for a handler.
struct CallFrame {
    lua_State* L = nullptr;
    bool handlerPushed = false;
};

// Out of line, off the fast path: the handler is pushed only when slot 1
// does not hold it, and a failed call throws.
void PushHandler(lua_State* L, const VmLife& vm);
[[noreturn]] void ThrowCallError(const CallFrame& frame);

// Whether slot 1 holds the layer's handler (null before it is installed).
inline bool HoldsHandler(lua_State* L, const VmLife& vm) {
    const void* first = lua_topointer(L, 1);
    return first && first == vm.handlerObject;
}

// Pushes the referenced value, and the message handler when needed; L is
// null when the reference is empty or its machine is gone. Inline, as every
// call from native code starts here: the check of slot 1 is one API call.
inline CallFrame BeginCall(const RefSlot* slot) {
    if (!slot) return {};
    const VmLife& vm = slot->vm();
    lua_State* L = vm.L;
    if (!L) return {};
    const bool pushed = !HoldsHandler(L, vm);
    if (pushed) PushHandler(L, vm);
    lua_rawgeti(L, kRegistryIndex, slot->ref());
    return {L, pushed};
}

enum class TableOp { Get, Set };
// Like BeginCall, with the table helper for `op` and then the table pushed.
CallFrame BeginTableOp(const RefSlot* slot, TableOp op);

// Pops `count` values, and the message handler if it was pushed.
inline void EndCall(const CallFrame& frame, int count) {
    const int popped = count + (frame.handlerPushed ? 1 : 0);
    if (popped != 0) lua_settop(frame.L, -popped - 1);
}

// Protected call of the callee with the `nargs` values above it. On failure
// the stack is put back and LuaError thrown; on success `nresults` results
// are left for the caller, who ends with EndCall.
inline void InvokeCall(const CallFrame& frame, int nargs, int nresults) {
    const int handler = frame.handlerPushed ? -(nargs + 2) : 1;
    if (lua_pcall(frame.L, nargs, nresults, handler) != 0) ThrowCallError(frame);
    if (nresults == 0) EndCall(frame, 0);
}

// Pushes call arguments; if one fails, what was pushed goes again.
template <class... A>
void PushArgs(const CallFrame& frame, int alreadyPushed, const A&... args) {
    if constexpr (sizeof...(A) > 0) {
        int pushed = alreadyPushed;
        try {
            ((PushArg(frame.L, args), ++pushed), ...);
        } catch (...) {
            EndCall(frame, pushed);
            throw;
        }
    }
}

// Pops the results (and handler) however the caller leaves.
class ResultGuard {
  public:
    ResultGuard(const CallFrame& frame, int count) : frame_(frame), count_(count) {}
    ~ResultGuard() { EndCall(frame_, count_); }
    ResultGuard(const ResultGuard&) = delete;
    ResultGuard& operator=(const ResultGuard&) = delete;

  private:
    CallFrame frame_;
    int count_;
};

// The message handler of every protected call: message plus traceback.
int MessageHandler(lua_State* L);
// Leaves the host's stack holding only the message handler, in slot 1.
void InstallHandler(lua_State* L, VmLife& vm);

// Calls the function lying under its `nargs` arguments on top of the stack,
// protected and with the message handler. Leaves the results in their place,
// or throws LuaError with function and arguments popped.
void ProtectedCall(lua_State* L, int tracebackRef, int nargs, int nresults);

}  // namespace engine::lua::detail
