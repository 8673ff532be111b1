#pragma once

struct lua_State;

namespace engine::lua::detail {

class RefSlot;

// A call into Lua in progress: the message handler and the function sit above
// `base` on the stack of `L`.
struct CallFrame {
    lua_State* L = nullptr;
    int base = 0;
};

// Pushes the message handler and the referenced value; L is null when the
// reference is empty or its machine is gone.
CallFrame BeginCall(const RefSlot* slot);

enum class TableOp { Get, Set };
// Like BeginCall, with the helper for `op` pushed before the table.
CallFrame BeginTableOp(const RefSlot* slot, TableOp op);
// Protected call of what BeginCall pushed with `nargs` arguments; throws
// LuaError (stack back at base) when the Lua code fails.
void InvokeCall(const CallFrame& frame, int nargs, int nresults);
void RestoreTop(lua_State* L, int top);

// Puts the stack back however the call is left.
class CallGuard {
public:
    explicit CallGuard(const CallFrame& frame) : frame_(frame) {}
    ~CallGuard() { RestoreTop(frame_.L, frame_.base); }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    CallFrame frame_;
};

// The message handler of every protected call: message plus traceback.
int MessageHandler(lua_State* L);
// Calls the function lying under its `nargs` arguments on top of the stack,
// protected and with the message handler. Leaves the results in their place,
// or throws LuaError with function and arguments popped.
void ProtectedCall(lua_State* L, int tracebackRef, int nargs, int nresults);

}  // namespace engine::lua::detail
