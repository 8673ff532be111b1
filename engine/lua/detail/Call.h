#pragma once

#include "engine/lua/StackFwd.h"

namespace engine::lua::detail {

class RefSlot;
struct VmLife;

// A call into Lua in progress: the referenced value is on top of the stack
// of `L`. The message handler is the one in slot 1 when that slot holds it
// (LuaState keeps it there on the host's stack), else it is pushed below the
// callee; whatever else the stack holds is never taken for a handler.
struct CallFrame {
    lua_State* L = nullptr;
    bool handlerPushed = false;
};

// Pushes the referenced value, and the message handler when needed; L is
// null when the reference is empty or its machine is gone.
CallFrame BeginCall(const RefSlot* slot);

enum class TableOp { Get, Set };
// Like BeginCall, with the table helper for `op` and then the table pushed.
CallFrame BeginTableOp(const RefSlot* slot, TableOp op);

// Protected call of the callee with the `nargs` values above it. On failure
// the stack is put back and LuaError thrown; on success `nresults` results
// are left for the caller, who ends with EndCall.
void InvokeCall(const CallFrame& frame, int nargs, int nresults);
// Pops `count` values, and the message handler if it was pushed.
void EndCall(const CallFrame& frame, int count);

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
