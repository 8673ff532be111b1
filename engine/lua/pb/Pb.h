#pragma once

// The protocol buffer module for Lua scripts: pb.load, pb.encode, pb.decode and
// the reflection calls. See docs/pb.md for the conventions scripts rely on.

#include <string_view>

struct lua_State;

extern "C" int luaopen_pb(lua_State* L);

namespace engine::pb {

// pb.decode(type, bytes) for bytes held outside Lua, such as a receive
// buffer: they are read in place, never copied into a Lua string. Uses the
// types loaded in L (luaopen_pb must have run there). Pushes what pb.decode
// returns and gives the count; raises a Lua error for an unknown type.
int decodeView(lua_State* L, const char* type, std::string_view bytes);

}  // namespace engine::pb
