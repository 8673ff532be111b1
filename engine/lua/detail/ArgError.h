#pragma once

#include <lua.hpp>

#include <string>

#include "engine/lua/Error.h"

namespace engine::lua::detail {

// Thrown by conversions: which stack slot failed and why. Bound functions turn
// it into a Lua error that names the argument; native callers see the text.
class ArgError : public ConversionError {
  public:
    enum class Reason { WrongType, Destroyed, BadValue };

    ArgError(int index, Reason reason, std::string detail)
        : ConversionError(detail), index_(index), reason_(reason) {}

    int index() const { return index_; }
    Reason reason() const { return reason_; }

  private:
    int index_;
    Reason reason_;
};

// What the value at `index` is, for messages: "nil", "number", a class name...
std::string Describe(lua_State* L, int index);

[[noreturn]] void ThrowWrongType(lua_State* L, int index, const std::string& expected);
[[noreturn]] void ThrowBadValue(int index, std::string detail);
[[noreturn]] void ThrowDestroyed(int index, const std::string& className);

}  // namespace engine::lua::detail
