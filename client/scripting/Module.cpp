/*
 * Describes LuaManager to the reflection layer, so that scripts can reach the manager that runs
 * them through its instance property and call its methods by name.
 */
#include "client/scripting/Module.h"

#include "client/scripting/LuaManager.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::lua::LuaValue;
using engine::reflect::Class;

void Describe() {
    // Call is a template and has to be bound through concrete lambdas, one for each count from
    // zero to three arguments after the function name. A further count needs its own entry here.
    // The instance getter reads the pointer whenever it is invoked, so no manager has to exist
    // when this description runs.
    Class<LuaManager>("LuaManager")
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

}  // namespace

engine::reflect::Module ScriptingModule() {
    // Only the address of Describe is stored; nothing is bound until the holder of the module
    // calls it.
    return {.name = "client/scripting", .describe = &Describe};
}

}  // namespace client
