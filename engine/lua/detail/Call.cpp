#include "engine/lua/detail/Call.h"

#include <lua.hpp>

#include <string>

#include "engine/lua/Error.h"
#include "engine/lua/detail/VmLife.h"

namespace engine::lua::detail {

namespace {

constexpr std::string_view kTracebackHead = "\nstack traceback:";

// The handler joined message and traceback; split them again at the last
// traceback head (a nested error may carry one of its own). `extra` values
// below the message go too.
[[noreturn]] void ThrowPopped(lua_State* L, int extra) {
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // Copied before the pop, since Lua may collect the string once it is off the stack.
    // "boom\nstack traceback:..." becomes "boom" and "stack traceback:...", the newline between
    // them dropped.
    std::string full = text ? std::string(text, length) : std::string("(error without message)");
    lua_pop(L, 1 + extra);
    auto at = full.rfind(kTracebackHead);
    if (at == std::string::npos) throw LuaError(std::move(full), {});
    throw LuaError(full.substr(0, at), full.substr(at + 1));
}

}  // namespace

// The declarations the inline call path uses must be LuaJIT's: redeclaring
// a C function with another signature does not compile.
static_assert(kRegistryIndex == LUA_REGISTRYINDEX);

void PushHandler(lua_State* L, const VmLife& vm) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, vm.traceback);
}

void ThrowCallError(const CallFrame& frame) {
    ThrowPopped(frame.L, frame.handlerPushed ? 1 : 0);
}

RefSlot::~RefSlot() {
    // A null L means the machine is gone and its registry with it, so there is nothing to release.
    if (vm_->L) luaL_unref(vm_->L, LUA_REGISTRYINDEX, ref_);
}

int MessageHandler(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (!message) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
            message = lua_tostring(L, -1);
        else
            message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, message, 1);
    return 1;
}

CallFrame BeginTableOp(const RefSlot* slot, TableOp op) {
    if (!slot || !slot->state()) return {};
    lua_State* L = slot->state();
    const bool pushed = !HoldsHandler(L, slot->vm());
    if (pushed) PushHandler(L, slot->vm());
    lua_rawgeti(L, LUA_REGISTRYINDEX,
                op == TableOp::Get ? slot->vm().tableGet : slot->vm().tableSet);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot->ref());
    return {L, pushed};
}

void InstallHandler(lua_State* L, VmLife& vm) {
    lua_settop(L, 0);
    lua_rawgeti(L, LUA_REGISTRYINDEX, vm.traceback);
    vm.handlerObject = lua_topointer(L, 1);
}

void ProtectedCall(lua_State* L, int tracebackRef, int nargs, int nresults) {
    // With top 5 and two arguments the function is at 3. The handler is inserted there and moves
    // it to 4; removing slot 3 afterwards slides the results into the function's old place.
    int function = lua_gettop(L) - nargs;
    lua_rawgeti(L, LUA_REGISTRYINDEX, tracebackRef);
    lua_insert(L, function);
    int status = lua_pcall(L, nargs, nresults, function);
    if (status != 0) ThrowPopped(L, 1);
    lua_remove(L, function);
}

}  // namespace engine::lua::detail
