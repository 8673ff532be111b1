#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/lua/Reference.h"

struct lua_State;

namespace engine::lua {

namespace detail {
class VmState;
}

// The Lua virtual machine (LuaJIT) with the standard libraries and the
// binding layer's support. Everything here runs protected: Lua errors come
// back as LuaError with message and traceback. Main thread only.
class LuaState {
  public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Closes the machine. Every reference into it turns inert. Idempotent.
    void Dispose();
    bool IsOpen() const { return L_ != nullptr; }
    // Lua code of this machine is running (a native function was called from
    // it); the machine cannot be closed until that call returns.
    bool insideCall() const;
    lua_State* state() const { return L_.get(); }
    // Empties the host's stack but for the message handler in slot 1, which
    // spares calls from the host a registry lookup. lua_settop(L, 0) is safe
    // too: calls then push the handler themselves.
    void ClearStack();

    // Compiles and runs a chunk; `chunkName` appears in messages and tracebacks.
    void DoString(std::string_view code, std::string_view chunkName);
    // Compiles a chunk without running it.
    LuaFunction Load(std::string_view code, std::string_view chunkName);

    // Looks up a dotted global name ("Network.Response"): every part before
    // the last names a nested table. Empty when something on the way is
    // missing or the value has another type.
    LuaFunction GetFunction(std::string_view dottedName) const;
    LuaTable GetTable(std::string_view dottedName) const;
    LuaValue GetValue(std::string_view dottedName) const;
    LuaTable Globals() const;

    // Calls a function by its dotted name; nothing happens (R{}) when the
    // function is missing or the machine is closed.
    template <class R = void, class... A>
    R Call(std::string_view dottedName, const A&... args) const {
        return GetFunction(dottedName).template Call<R>(args...);
    }

    // Memory in use by the machine, in bytes.
    std::size_t MemoryBytes() const;
    void CollectGarbage();

    // The machine's panic handler, for the rare error outside a protected
    // call: writes the message to stderr and throws LuaPanic.
    static int Panic(lua_State* L);

    detail::VmState& vm() const { return *vm_; }

  private:
    struct Closer {
        void operator()(lua_State* L) const;
    };

    // Pushes the value at a dotted name (nil when missing); returns its type.
    int PushResolved(std::string_view dottedName) const;

    std::shared_ptr<detail::VmLife> life_;
    std::unique_ptr<lua_State, Closer> L_;
    std::unique_ptr<detail::VmState> vm_;
};

}  // namespace engine::lua
