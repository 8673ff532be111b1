#pragma once

#include <string>

#include "engine/lua/pb/Schema.h"

// The Lua functions that hand a message's fields to the encoder in one call.
namespace engine::pb::encode {

// Field values are fetched by small Lua functions made for each message
// type (see makeGatherer): one lua_call hands over every field of a message,
// or of a run of array elements, in a form that takes one API call to read.
// Messages with more fields than a Lua frame holds, and states whose type and
// rawget were not the builtins, read field by field with lua_rawget.
constexpr int kMaxGathered = 200;
// Array elements one call of the array gatherer hands over, at most: the
// bits of one number say which of them were tables.
constexpr int kMaxRun = 16;

// `function(t) return <field 1>, <field 2>, ... end`
std::string messageGathererCode(const MessageType& type);
// `function(a, i)` for elements i .. i+run-1 of array a: a number whose bit
// j is set when element i+j is a table, then every field of each element
// (of an empty table for the others).
std::string arrayGathererCode(const MessageType& type, int run);
// How many elements one call of the array gatherer takes; 0 for none.
int runOf(const MessageType& type);

}  // namespace engine::pb::encode
