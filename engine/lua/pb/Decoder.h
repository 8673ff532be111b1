#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/lua/pb/Schema.h"

struct lua_State;

namespace engine::pb {

class DecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Decodes `bytes` into the table at stack index `index`. Fields on the wire
// overwrite singular fields and append to repeated ones; absent repeated and
// map fields get empty tables where the table has no value. Absent scalars
// are not stored: the table gets the type's defaults metatable (see below)
// unless it has a metatable already. `fresh` says the table is known to be
// empty; `names` is the stack index of the field name array. Throws
// WireError or DecodeError.
void decodeMessage(lua_State* L, const MessageType& type, std::string_view bytes, int index,
                   int names, bool fresh);

// Pushes {__index = defaults}, where defaults holds the default of every
// singular scalar field without presence: made once per type and state, and
// shared by every message decoded as the type.
void pushDefaultsMetatable(lua_State* L, const MessageType& type, int names);

}  // namespace engine::pb
