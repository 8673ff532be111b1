#include "client/scripting/LuaManager.h"

#include "client/startup/StubTrace.h"

namespace client {

void LuaManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("LuaManager.OnCreate");
}

void LuaManager::OnDestroy() {
    StubTrace::Record("LuaManager.OnDestroy");
    Manager::OnDestroy();
}

void LuaManager::Init() {
    StubTrace::Record("LuaManager.Init");
}

void LuaManager::Call(const std::string& func) {
    StubTrace::Record("LuaManager.Call(" + func + ")");
}

engine::lua::LuaFunction LuaManager::GetFunction(const std::string& func, bool) {
    StubTrace::Record("LuaManager.GetFunction(" + func + ")");
    return {};
}

void LuaManager::LuaEventInit() {
    StubTrace::Record("LuaManager.LuaEventInit");
}

}  // namespace client
