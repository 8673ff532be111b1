#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "client/base/Debugger.h"
#include "engine/lua/Reference.h"

namespace engine::lua {
class LuaState;
}

namespace client {

// The function at a dotted global path; empty when missing, also when a
// table's __index on the way raises (that counts as missing, not as a failure).
engine::lua::LuaFunction LookUp(const engine::lua::LuaState& vm, std::string_view dottedName);

// How native components reach the scripts' functions: looked up through
// LuaManager with the missing-function log on, and called so that a failure
// inside Lua is logged instead of unwinding through the engine's callbacks.
class LuaLookup {
  public:
    // Empty when the function is missing or there is no machine.
    static engine::lua::LuaFunction Find(const std::string& dottedName);
    // The same without the missing-function log, for optional functions.
    static engine::lua::LuaFunction FindQuiet(const std::string& dottedName);

    // Calls func when it exists; false when it is missing or failed (logged).
    template <class... A>
    static bool CallLogged(const engine::lua::LuaFunction& func, const A&... args) {
        if (!func) return false;
        try {
            func.Call(args...);
            return true;
        } catch (const std::exception& e) {
            Debugger::LogError(e.what());
            return false;
        }
    }

    // Tests that run without LuaManager resolve against their own machine;
    // null goes back to LuaManager.
    static void UseMachine(engine::lua::LuaState* vm) { _machine = vm; }

  private:
    static inline engine::lua::LuaState* _machine = nullptr;
};

}  // namespace client
