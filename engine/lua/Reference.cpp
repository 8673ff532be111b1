/*
 * Answers questions about a held Lua value by pushing it on its machine's stack, looking at the
 * top and popping it again. Inert references return early: nil, zero length.
 */
#include "engine/lua/Reference.h"

#include <lua.hpp>

#include "engine/lua/StackRef.h"

namespace engine::lua {

bool LuaValue::IsNil() const {
    detail::CallFrame frame = detail::BeginCall(slot_.get());
    if (!frame.L) return true;
    bool nil = lua_isnil(frame.L, -1);
    detail::EndCall(frame, 1);
    return nil;
}

bool operator==(const LuaValue& a, const LuaValue& b) {
    if (a.slot_ == b.slot_) return true;
    // Two inert references are equal, whichever machines they came from; an inert one never equals
    // a live one.
    if (!a.valid() || !b.valid()) return !a.valid() && !b.valid();
    // Registry refs mean something only within one machine.
    if (a.slot_->life() != b.slot_->life()) return false;
    lua_State* L = a.slot_->state();
    lua_rawgeti(L, LUA_REGISTRYINDEX, a.slot_->ref());
    lua_rawgeti(L, LUA_REGISTRYINDEX, b.slot_->ref());
    bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

LuaFunction LuaTable::GetFunction(std::string_view key) const {
    return Get<LuaFunction>(key);
}

std::size_t LuaTable::Length() const {
    detail::CallFrame frame = detail::BeginCall(slot_.get());
    if (!frame.L) return 0;
    std::size_t length = lua_istable(frame.L, -1) ? lua_objlen(frame.L, -1) : 0;
    detail::EndCall(frame, 1);
    return length;
}

}  // namespace engine::lua
