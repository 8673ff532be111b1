#include "client/scripting/LuaLookup.h"

#include "client/scripting/LuaManager.h"
#include "engine/lua/LuaState.h"

namespace client {

engine::lua::LuaFunction LuaLookup::Find(const std::string& dottedName) {
    if (machine_) {
        engine::lua::LuaFunction func = machine_->GetFunction(dottedName);
        if (!func) Debugger::LogError("Lua function {0} not exists", {dottedName});
        return func;
    }
    if (!LuaManager::instance) return {};
    return LuaManager::instance->GetFunction(dottedName, true);
}

}  // namespace client
