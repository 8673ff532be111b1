#pragma once

namespace engine::lua {
class LuaState;
}

namespace client {

// Every client class the scripts see, folder by folder; each folder's
// Bindings.cpp defines its function.
void BindClientClasses(engine::lua::LuaState& vm);

void BindStartupClasses(engine::lua::LuaState& vm);
void BindScriptingClasses(engine::lua::LuaState& vm);
void BindResourceClasses(engine::lua::LuaState& vm);
void BindUIClasses(engine::lua::LuaState& vm);
void BindNetworkClasses(engine::lua::LuaState& vm);
void BindSdkClasses(engine::lua::LuaState& vm);

}  // namespace client
