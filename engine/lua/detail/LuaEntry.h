#pragma once

// The few LuaJIT entry points the inline call path (Call.h) uses, declared
// here so that headers holding references need not pull in <lua.hpp>.
// Call.cpp includes both and checks that they agree.

struct lua_State;

extern "C" {
const void* lua_topointer(lua_State* L, int idx);
void lua_rawgeti(lua_State* L, int idx, int n);
void lua_settop(lua_State* L, int idx);
int lua_pcall(lua_State* L, int nargs, int nresults, int errfunc);
}

namespace engine::lua::detail {
constexpr int kRegistryIndex = -10000;  // LUA_REGISTRYINDEX
}  // namespace engine::lua::detail
