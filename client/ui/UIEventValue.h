#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/lua/Lua.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace client {

// The value a widget reports with an event, as the scripts receive it:
// nothing, a number, a bool, a text, a 2D or 3D vector, an object, an array
// of such values, or a value a script raised itself.
class UIEventValue {
  public:
    using Array = std::vector<UIEventValue>;
    using Value =
        std::variant<std::monostate, double, bool, std::string, engine::Vector2, engine::Vector3,
                     engine::Ref<engine::Object>, Array, engine::lua::LuaValue>;

    UIEventValue() = default;
    UIEventValue(int number) : _value(double(number)) {}
    UIEventValue(double number) : _value(number) {}
    UIEventValue(bool flag) : _value(flag) {}
    UIEventValue(std::string text) : _value(std::move(text)) {}
    UIEventValue(const char* text) : _value(std::string(text)) {}
    UIEventValue(engine::Vector2 v) : _value(v) {}
    UIEventValue(engine::Vector3 v) : _value(v) {}
    UIEventValue(engine::Object* object) : _value(engine::Ref<engine::Object>(object)) {}
    UIEventValue(Array items) : _value(std::move(items)) {}
    UIEventValue(engine::lua::LuaValue script) : _value(std::move(script)) {}

    const Value& value() const { return _value; }
    bool isNone() const { return std::holds_alternative<std::monostate>(_value); }

  private:
    Value _value;
};

}  // namespace client

namespace engine::lua {

// Arrays travel as the binding's native arrays (read by position from 0);
// from Lua, plain values come back as themselves and anything else as a reference.
template <>
struct Stack<client::UIEventValue> {
    static void Push(lua_State* L, const client::UIEventValue& value);
    static bool Is(lua_State*, int) { return true; }
    static client::UIEventValue Check(lua_State* L, int index);
    static std::string Name(lua_State*) { return "any value"; }
};

}  // namespace engine::lua
