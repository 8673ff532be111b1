#pragma once

#include <memory>
#include <vector>

#include "engine/lua/pb/Schema.h"
#include "engine/lua/pb/Wire.h"

struct lua_State;

namespace engine::pb {

// Everything the module keeps for one Lua state. It lives in a userdata
// (collected with the state) and is the first upvalue of every pb function.
// The userdata's environment is an array of every field name as a Lua
// string, indexed by Field::nameSlot: pushing a name from there costs an
// array read instead of hashing and interning the text again. After the
// names, indexed by MessageType::gatherSlot, it caches the encoder's gatherer
// for each message type (see Encoder.cpp).
struct Database {
    Schema schema;
    // Output buffers of pb.encode, one per nesting level: a finalizer run by
    // an allocation inside an encode may encode again before it finishes.
    std::vector<std::unique_ptr<Writer>> writers;
    int encodeDepth = 0;
};

Database& databaseOf(lua_State* L);

// Pushes the field name array; valid until the next load or clear.
void pushFieldNames(lua_State* L);

// Gives every field its name slot anew; called after each change of the schema.
void rebuildFieldNames(lua_State* L);

// Registers the reflection calls (type, types, field, fields, enum, defaults)
// into the module table on top of the stack; the database is at `db`.
void registerReflection(lua_State* L, int db);

}  // namespace engine::pb
