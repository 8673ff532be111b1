#pragma once

#include <string>

#include "engine/lua/Reference.h"

namespace client {

// The scripts as resources reach them. The machine's owner sits above this
// folder, so it installs itself here on creation and removes itself when it goes.
class ScriptHost {
  public:
    // The function at a dotted global path; empty when missing (logged as
    // "Lua function {0} not exists" when beLogMiss) or when there is no machine.
    virtual engine::lua::LuaFunction GetFunction(const std::string& func, bool beLogMiss) = 0;
    // A full collection of the machine's garbage.
    virtual void LuaGC() = 0;

    // The installed host, or null.
    static ScriptHost* current() { return _current; }
    static void Install(ScriptHost* host) { _current = host; }
    // Only the host that is installed takes itself out.
    static void Remove(const ScriptHost* host) {
        if (_current == host) _current = nullptr;
    }

  protected:
    ~ScriptHost() = default;

  private:
    static inline ScriptHost* _current = nullptr;
};

}  // namespace client
