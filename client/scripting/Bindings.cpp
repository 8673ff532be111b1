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
}

void BindScriptingClasses(engine::lua::LuaState& vm) {
    engine::lua::Bind<LuaManager>(vm, "LuaManager")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return LuaManager::instance.get(); })
        .Property("cpuTypeStr", &LuaManager::cpuTypeStr, &LuaManager::SetCpuTypeStr)
        .Method("DoFile", &LuaManager::DoFile)
        .Method("Call", [](LuaManager& self, const std::string& func) { self.Call(func); })
        .Method("Call", [](LuaManager& self, const std::string& func,
                           const LuaValue& a) { self.Call(func, a); })
        .Method("Call", [](LuaManager& self, const std::string& func, const LuaValue& a,
                           const LuaValue& b) { self.Call(func, a, b); })
        .Method("Call", [](LuaManager& self, const std::string& func, const LuaValue& a,
                           const LuaValue& b, const LuaValue& c) { self.Call(func, a, b, c); })
        .Method("GetFunction", &LuaManager::GetFunction)
        .Method("LuaEventInit", &LuaManager::LuaEventInit)
        .Method("LuaGC", &LuaManager::LuaGC);
}

}  // namespace client
