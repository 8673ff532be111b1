/*
 * Turns stack values into shared registry references and back, and wraps native callables as Lua
 * closures that own their record through a userdata box.
 */
#include "engine/lua/StackRef.h"

namespace engine::lua::detail {

std::shared_ptr<RefSlot> MakeRef(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return nullptr;
    lua_pushvalue(L, index);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return std::make_shared<RefSlot>(VmState::From(L).life(), ref);
}

void PushRef(lua_State* L, const LuaValue& value) {
    const auto& slot = value.slot();
    if (!value.valid() || slot->life() != VmState::From(L).life()) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot->ref());
}

void PushCallable(lua_State* L, std::unique_ptr<Record> record) {
    VmState& vm = VmState::From(L);
    int meta = vm.callableMetatable();
    record->SetLife(vm.life().get());
    new (lua_newuserdata(L, sizeof(CallableBox))) CallableBox(std::move(record));
    lua_rawgeti(L, LUA_REGISTRYINDEX, meta);
    lua_setmetatable(L, -2);
    // The closure takes the box off the stack as its upvalue, so the record stays alive until Lua
    // collects the closure and the box's __gc runs.
    lua_pushcclosure(L, DispatchOwnedRecord, 1);
}

}  // namespace engine::lua::detail
