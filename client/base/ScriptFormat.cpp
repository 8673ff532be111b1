#include "client/base/ScriptFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/lua/Lua.h"

namespace client {

using engine::lua::LuaTable;
using engine::lua::LuaValue;

FormatArg ScriptArgAt(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return std::monostate{};
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: {
            const double number = lua_tonumber(L, index);
            if (std::trunc(number) == number && std::abs(number) < 9.0e15)
                return static_cast<std::int64_t>(number);
            return number;
        }
        case LUA_TSTRING: {
            std::size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            return std::string(text, size);
        }
        default:
            break;
    }
    if (luaL_callmeta(L, index, "__tostring")) {
        std::size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        std::string out = text ? std::string(text, size) : std::string();
        lua_pop(L, 1);
        return out;
    }
    return fmt::format("{}: {}", luaL_typename(L, index), lua_topointer(L, index));
}

FormatArg ScriptArg(lua_State* L, const LuaValue& value) {
    engine::lua::detail::PushArg(L, value);
    FormatArg arg = ScriptArgAt(L, -1);
    lua_pop(L, 1);
    return arg;
}

std::string ScriptText(lua_State* L, const LuaValue& value) {
    return ValueText(ScriptArg(L, value));
}

FormatArgs ScriptArgs(lua_State* L, const LuaTable& args) {
    FormatArgs out;
    engine::lua::detail::PushArg(L, args);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "n");
        const int count = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1))
                                              : static_cast<int>(lua_objlen(L, -2));
        lua_pop(L, 1);
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, -1, i);
            out.push_back(ScriptArgAt(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return out;
}

}  // namespace client
