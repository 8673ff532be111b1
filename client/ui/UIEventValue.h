#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/lua/Lua.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace client {

// A record a widget reports by value (a gesture's state, say): each script
// call receives its own copy, which later changes of the widget leave alone.
class UIEventRecord {
  public:
    virtual ~UIEventRecord() = default;
    virtual void Push(lua_State* L) const = 0;
};

template <class T>
class UIEventRecordOf final : public UIEventRecord {
  public:
    explicit UIEventRecordOf(T value) : _value(std::move(value)) {}
    void Push(lua_State* L) const override { engine::lua::detail::PushArg(L, _value); }

  private:
    T _value;
};

// The value a widget reports with an event, as the scripts receive it:
// nothing, a number, a bool, a text, a 2D or 3D vector, an object, an array
// of such values, a value a script raised itself, or a value record.
class UIEventValue {
  public:
    using Array = std::vector<UIEventValue>;
    using Value = std::variant<std::monostate, double, bool, std::string, engine::Vector2,
                               engine::Vector3, engine::Ref<engine::Object>, Array,
                               engine::lua::LuaValue, std::shared_ptr<const UIEventRecord>>;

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

    // A copy of a described value record.
    template <class T>
    static UIEventValue Record(T record) {
        UIEventValue out;
        out._value = std::shared_ptr<const UIEventRecord>(
            std::make_shared<UIEventRecordOf<T>>(std::move(record)));
        return out;
    }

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
