/*
 * Hands the scripts their view of the client through one entry point that passes the same machine
 * to each folder's binder in turn. The scripting folder's own binder is defined here too and
 * describes LuaManager. A binder not called from that entry point leaves its classes out of this
 * pass.
 */
#include "client/scripting/Bindings.h"

#include "client/scripting/LuaManager.h"
#include "engine/lua/Bind.h"

namespace client {

namespace {

using engine::lua::LuaValue;

}  // namespace

void BindClientClasses(engine::lua::LuaState& vm) {
    BindStartupClasses(vm);
    BindScriptingClasses(vm);
    BindResourceClasses(vm);
    BindUIClasses(vm);
    BindNetworkClasses(vm);
    BindSdkClasses(vm);
}

void BindScriptingClasses(engine::lua::LuaState& vm) {
    // A pointer to a template method needs fixed argument types, so Call is bound through one
    // lambda per argument count, from none to three; a longer call needs another lambda here. The
    // instance lambda reads the pointer when it runs, not at binding time.
    engine::lua::Bind<LuaManager>(vm, "LuaManager")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return LuaManager::instance.get(); })
        .Property("cpuTypeStr", &LuaManager::cpuTypeStr, &LuaManager::SetCpuTypeStr)
        .Method("DoFile", &LuaManager::DoFile)
        // Scripts get the first result, nil when the function is missing.
        .Method("Call",
                [](LuaManager& self, const std::string& func) { return self.Call<LuaValue>(func); })
        .Method("Call", [](LuaManager& self, const std::string& func,
                           const LuaValue& a) { return self.Call<LuaValue>(func, a); })
        .Method("Call", [](LuaManager& self, const std::string& func, const LuaValue& a,
                           const LuaValue& b) { return self.Call<LuaValue>(func, a, b); })
        .Method("Call",
                [](LuaManager& self, const std::string& func, const LuaValue& a, const LuaValue& b,
                   const LuaValue& c) { return self.Call<LuaValue>(func, a, b, c); })
        .Method("GetFunction", &LuaManager::GetFunction)
        .Method("LuaEventInit", &LuaManager::LuaEventInit)
        .Method("LuaGC", &LuaManager::LuaGC)
        .ReadOnlyField("onFocus", &LuaManager::onFocus)
        .ReadOnlyField("onPause", &LuaManager::onPause)
        .ReadOnlyField("onQuit", &LuaManager::onQuit)
        .ReadOnlyField("onBackClick", &LuaManager::onBackClick);
}

}  // namespace client
