#pragma once

// Conversions of Lua references and native callbacks.

#include <functional>
#include <memory>

#include "engine/lua/Reference.h"
#include "engine/lua/StackClass.h"
#include "engine/lua/detail/Invoke.h"

namespace engine::lua {

namespace detail {

// A reference to the value at `index` (nil gives an empty reference).
std::shared_ptr<RefSlot> MakeRef(lua_State* L, int index);
// Pushes the referenced value; nil for an empty or dead reference or one
// from another machine.
void PushRef(lua_State* L, const LuaValue& value);
// Hands a native callable (owned by its userdata) to Lua as a function.
void PushCallable(lua_State* L, std::unique_ptr<Record> record);

template <class T, int LuaType>
struct ReferenceStack {
    static void Push(lua_State* L, const T& value) { PushRef(L, value); }
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || LuaType == LUA_TNONE || lua_type(L, index) == LuaType;
    }
    static T Check(lua_State* L, int index) {
        if (!Is(L, index)) ThrowWrongType(L, index, Name(L));
        return T(MakeRef(L, index));
    }
    static std::string Name(lua_State*) {
        return LuaType == LUA_TNONE ? "any value" : lua_typename(nullptr, LuaType);
    }
};

}  // namespace detail

template <>
struct Stack<LuaValue> : detail::ReferenceStack<LuaValue, LUA_TNONE> {};
template <>
struct Stack<LuaFunction> : detail::ReferenceStack<LuaFunction, LUA_TFUNCTION> {};
template <>
struct Stack<LuaTable> : detail::ReferenceStack<LuaTable, LUA_TTABLE> {};

// Native callbacks: a Lua function fills a std::function parameter (nil
// leaves it empty); a std::function result becomes a callable Lua function.
// A callback whose machine is gone does nothing and returns R{}.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    using Function = std::function<R(A...)>;

    static void Push(lua_State* L, const Function& function) {
        if (!function) {
            lua_pushnil(L);
            return;
        }
        using Rec = detail::FunctionRecord<Function, R, A...>;
        detail::PushCallable(L, std::make_unique<Rec>("", "native callback",
                                                      detail::MemberKind::Function, function));
    }
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || lua_isfunction(L, index);
    }
    static Function Check(lua_State* L, int index) {
        LuaFunction function = Stack<LuaFunction>::Check(L, index);
        if (!function) return {};
        return [function = std::move(function)](A... args) -> R {
            return function.template Call<R>(args...);
        };
    }
    static std::string Name(lua_State*) { return "function"; }
};

}  // namespace engine::lua
