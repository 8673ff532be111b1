#pragma once

// The protocol buffer module for Lua scripts: pb.load, pb.encode, pb.decode and
// the reflection calls. See docs/pb.md for the conventions scripts rely on.

struct lua_State;

extern "C" int luaopen_pb(lua_State* L);
