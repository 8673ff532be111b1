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
// overwrite singular fields and append to repeated ones; absent singular
// scalars get their defaults where the table has no value. `fresh` says the
// table is known to be empty; `names` is the stack index of the field name
// array. Throws WireError or DecodeError.
void decodeMessage(lua_State* L, const MessageType& type, std::string_view bytes, int index,
                   int names, bool fresh);

}  // namespace engine::pb
