#pragma once

#include <lua.hpp>

namespace engine::lua::detail {

// Registry references for the binding layer's own tables and functions.
inline int NewRef(lua_State* L) {
    return luaL_ref(L, LUA_REGISTRYINDEX);
}
inline void PushRef(lua_State* L, int ref) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

}  // namespace engine::lua::detail
