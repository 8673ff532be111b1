/*
 * Asks the script side for an effect and hangs it under this object. OnCreate finds the module
 * handle, OnStart calls FXManager.Spawn with that module's name, and OnDestroy calls
 * FXManager.Clear with it. Without a handle the later two do nothing.
 */
#include "client/resources/FXLoadAgent.h"

#include <exception>

#include "client/base/Debugger.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ScriptHost.h"
#include "engine/core/Node.h"
#include "engine/lua/Lua.h"

namespace client {

namespace {

// Empty when there is no machine or no such function (logged).
engine::lua::LuaFunction FindFunction(const std::string& dottedName) {
    ScriptHost* scripts = ScriptHost::current();
    return scripts ? scripts->GetFunction(dottedName, true) : engine::lua::LuaFunction();
}

}  // namespace

void FXLoadAgent::OnCreate() {
    _resMod = GetComponentInParent<ResModuleUtility>(true);
    if (!_resMod) Debugger::LogError("<FXLoadAgent> 找不到ResModuleUtility");
}

void FXLoadAgent::OnStart() {
    if (!_resMod) return;
    // The module name is filled in by ResModuleUtility::OnCreate, so it is read here and not in
    // our own OnCreate.
    engine::lua::LuaFunction spawn = FindFunction("FXManager.Spawn");
    if (!spawn) return;
    try {
        _fx = spawn.Call<engine::Ref<engine::SceneObject>>(fxSn, _resMod->moduleName, autoDespawn);
    } catch (const std::exception& e) {
        Debugger::LogError(e.what());
        return;
    }
    if (!_fx) return;
    // The local position and scale are set after the new parent, so they are relative to this
    // object. Rotation is left as it came.
    _fx->SetParent(sceneObject(), false);
    _fx->node()->SetLocalPosition({0, 0, 0});
    _fx->node()->SetLocalScale({1, 1, 1});
}

void FXLoadAgent::OnDestroy() {
    if (!_resMod) return;
    engine::lua::LuaFunction clear = FindFunction("FXManager.Clear");
    if (!clear) return;
    try {
        // Only the module name is passed, not _fx, so the request concerns the module and not this
        // one effect.
        clear.Call(_resMod->moduleName);
    } catch (const std::exception& e) {
        Debugger::LogError(e.what());
    }
}

}  // namespace client
