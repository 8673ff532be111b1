#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "engine/lua/pb/Schema.h"
#include "engine/lua/pb/Wire.h"

namespace engine::pb {

// Everything the module keeps for one Lua state. It lives in a userdata
// (collected with the state) and is the first upvalue of every pb function.
// The userdata's environment is an array of every field name as a Lua
// string, indexed by Field::nameSlot: pushing a name from there costs an
// array read instead of hashing and interning the text again. After the
// names, indexed by MessageType::gatherSlot and arrayGatherSlot, it caches
// the encoder's gatherers for each message type (see Encoder.cpp). They
// call the base library's type and rawget, kept at 1 and 2 in the
// userdata's metatable; `gatherers` is false when the globals did not hold
// the real ones when the module was first opened, and the encoder then
// reads every field through the C API.
//
// Finalizers may run pb functions inside any allocation of another pb call.
// Calls that hold types or the name array across allocations count
// themselves in `inUse` (see TypesInUse); while it is nonzero, replaced and
// removed types stay alive, and new names are appended to the array in use
// instead of replacing it.
struct Database {
    Schema schema;
    // Output buffers of pb.encode, one per nesting level: a finalizer run by
    // an allocation inside an encode may encode again before it finishes.
    std::vector<std::unique_ptr<Writer>> writers;
    int encodeDepth = 0;
    int inUse = 0;
    int lastSlot = 0;  // the highest slot given in the name array
    bool gatherers = false;

    // The message type last looked up by name, for the schema version it was
    // found in: a script encoding one type over and over skips the hashing.
    const MessageType* findMessage(std::string_view name) {
        if (lastType_ && lastVersion_ == schema.version() && lastName_ == name) return lastType_;
        const MessageType* type = schema.findMessage(name);
        if (type) {
            lastName_.assign(name);
            lastVersion_ = schema.version();
        }
        lastType_ = type;
        return type;
    }

  private:
    std::string lastName_;
    uint64_t lastVersion_ = 0;
    const MessageType* lastType_ = nullptr;
};

class TypesInUse {
  public:
    explicit TypesInUse(Database& db) : db_(db) { ++db_.inUse; }
    ~TypesInUse() {
        if (--db_.inUse == 0) db_.schema.releaseRetired();
    }
    TypesInUse(const TypesInUse&) = delete;
    TypesInUse& operator=(const TypesInUse&) = delete;

  private:
    Database& db_;
};

Database& databaseOf(lua_State* L);

// Pushes a field's name from the array at `names`. A field of a type whose
// load has not finished (seen from a finalizer) has no slot yet.
inline void pushFieldName(lua_State* L, int names, const Field& f) {
    if (f.nameSlot != 0)
        lua_rawgeti(L, names, f.nameSlot);
    else
        lua_pushlstring(L, f.name.data(), f.name.size());
}

// Pushes the field name array; valid until the next load or clear.
void pushFieldNames(lua_State* L);

// Gives the fields their name slots after a change of the schema.
void rebuildFieldNames(lua_State* L);

// Registers the reflection calls (type, types, field, fields, enum, defaults)
// into the module table on top of the stack; the database is at `db`.
void registerReflection(lua_State* L, int db);

}  // namespace engine::pb
