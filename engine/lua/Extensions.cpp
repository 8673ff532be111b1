/*
 * Loads a fixed list of library modules into a machine so that scripts can require them. Each
 * opener runs inside OpenModule under a protected call of its own, so a Lua error raised while
 * opening does not end in the panic handler.
 */
#include "engine/lua/Extensions.h"

#include <lua.hpp>

#include "engine/lua/LuaState.h"
#include "engine/lua/detail/Call.h"
#include "engine/lua/detail/VmLife.h"
#include "engine/lua/detail/VmState.h"
#include "engine/lua/pb/Pb.h"

extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace engine::lua {

namespace {

struct Module {
    const char* name;
    lua_CFunction open;
};

// (name, open): calls open as require would and stores what it gives in
// _LOADED[name]. Some libraries register themselves there too; the result wins.
int OpenModule(lua_State* L) {
    const char* name = lua_tostring(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushvalue(L, 2);
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
    // An opener that gives nothing is recorded as true: a nil entry would make require treat the
    // module as not loaded.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_setfield(L, -2, name);
    return 0;
}

}  // namespace

void OpenExtensions(LuaState& vm) {
    lua_State* L = vm.state();
    // A closed machine has no state to open modules into.
    if (!L) return;
    const Module modules[] = {
        {"pb", luaopen_pb},       {"lpeg", luaopen_lpeg},
        {"bit", luaopen_bit},     {"socket.core", luaopen_socket_core},
        {"cjson", luaopen_cjson}, {"cjson.safe", luaopen_cjson_safe},
    };
    for (const Module& module : modules) {
        lua_pushcfunction(L, OpenModule);
        lua_pushstring(L, module.name);
        lua_pushcfunction(L, module.open);
        detail::ProtectedCall(L, vm.vm().life()->traceback, 2, 0);
    }
}

}  // namespace engine::lua
