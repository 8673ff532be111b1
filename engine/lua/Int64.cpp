#include "engine/lua/Int64.h"

#include <cmath>
#include <cstring>
#include <lua.hpp>

#include "engine/lua/detail/ArgError.h"

namespace engine::lua {

namespace detail {

namespace {

// The helpers live in the registry, made once per machine: making a box and
// telling its type need the FFI, which the C API does not reach.
char helpersKey;

constexpr const char* kHelpers = R"(
local ffi = require("ffi")
local i64, u64 = ffi.typeof("int64_t"), ffi.typeof("uint64_t")
local istype = ffi.istype
return {
  box = function() return i64() end,
  kind = function(v) return istype(i64, v) or istype(u64, v) end,
})";

// Pushes the helper named `name`.
void PushHelper(lua_State* L, const char* name) {
    lua_pushlightuserdata(L, &helpersKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        if (luaL_loadstring(L, kHelpers) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            const std::string message = lua_tostring(L, -1);
            lua_pop(L, 1);
            throw LuaError("64-bit integers need the ffi module: " + message, {});
        }
        lua_pushlightuserdata(L, &helpersKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

constexpr int kCData = 10;  // LuaJIT's type tag for cdata

}  // namespace

void PushInt64(lua_State* L, std::int64_t value) {
    PushHelper(L, "box");
    lua_call(L, 0, 1);
    // A cdata's pointer is its payload.
    std::memcpy(const_cast<void*>(lua_topointer(L, -1)), &value, sizeof value);
}

bool ToInt64(lua_State* L, int index, std::int64_t& out) {
    const int type = lua_type(L, index);
    if (type == LUA_TNUMBER) {
        const lua_Number n = lua_tonumber(L, index);
        if (std::trunc(n) != n || n < -0x1p63 || n >= 0x1p63) return false;
        out = static_cast<std::int64_t>(n);
        return true;
    }
    if (type != kCData) return false;
    const int absolute =
        index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
    PushHelper(L, "kind");
    lua_pushvalue(L, absolute);
    lua_call(L, 1, 1);
    const bool boxed = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (boxed) std::memcpy(&out, lua_topointer(L, absolute), sizeof out);
    return boxed;
}

}  // namespace detail

Int64 Stack<Int64>::Check(lua_State* L, int index) {
    Int64 result;
    if (!detail::ToInt64(L, index, result.value)) {
        if (lua_type(L, index) == LUA_TNUMBER) {
            detail::ThrowBadValue(index, "number has no 64-bit integer representation");
        }
        detail::ThrowWrongType(L, index, "64-bit integer");
    }
    return result;
}

}  // namespace engine::lua
