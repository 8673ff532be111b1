#pragma once

#include "engine/lua/pb/Schema.h"
#include "engine/lua/pb/Wire.h"

struct lua_State;

namespace engine::pb {

// Everything the module keeps for one Lua state. It lives in a userdata
// (collected with the state) and is the first upvalue of every pb function.
struct Database {
    Schema schema;
    Writer scratch;  // reused by pb.encode
};

Database& databaseOf(lua_State* L);

// Registers the reflection calls (type, types, field, fields, enum, defaults)
// into the module table on top of the stack; the database is at `db`.
void registerReflection(lua_State* L, int db);

}  // namespace engine::pb
