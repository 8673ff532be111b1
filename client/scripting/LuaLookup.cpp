/*
 * Resolves dotted Lua names against a machine installed through UseMachine, or else through
 * LuaManager, which comes back to LookUp for the search itself.
 */
#include "client/scripting/LuaLookup.h"

#include "client/scripting/LuaManager.h"
#include "engine/lua/LuaState.h"

namespace client {

engine::lua::LuaFunction LookUp(const engine::lua::LuaState& vm, std::string_view dottedName) {
    try {
        return vm.GetFunction(dottedName);
    } catch (const engine::lua::LuaError&) {
        return {};
    }
}

engine::lua::LuaFunction LuaLookup::Find(const std::string& dottedName) {
    // An installed machine wins even while LuaManager exists. LookUp reports nothing, so the miss
    // is logged here.
    if (_machine) {
        engine::lua::LuaFunction func = LookUp(*_machine, dottedName);
        if (!func) Debugger::LogError("Lua function {0} not exists", {dottedName});
        return func;
    }
    // Without a manager the result is empty and nothing is logged.
    if (!LuaManager::instance) return {};
    return LuaManager::instance->GetFunction(dottedName, true);
}

engine::lua::LuaFunction LuaLookup::FindQuiet(const std::string& dottedName) {
    if (_machine) return LookUp(*_machine, dottedName);
    if (!LuaManager::instance) return {};
    return LuaManager::instance->GetFunction(dottedName, false);
}

}  // namespace client
