#pragma once

#include "client/base/CompositeFormat.h"
#include "engine/lua/Reference.h"

struct lua_State;

namespace client {

// Script values as format arguments: integral numbers as integers (so
// "{0:D3}" works), other values the scripts cannot name natively by their
// tostring-like text.
FormatArg ScriptArgAt(lua_State* L, int index);
FormatArg ScriptArg(lua_State* L, const engine::lua::LuaValue& value);
// A sequence of values; "n" (as table.pack sets it) counts trailing nils.
FormatArgs ScriptArgs(lua_State* L, const engine::lua::LuaTable& args);
std::string ScriptText(lua_State* L, const engine::lua::LuaValue& value);

}  // namespace client
