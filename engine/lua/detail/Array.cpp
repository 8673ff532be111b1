/*
 * Lets scripts index native vectors from 0 and turns class tables and type tags back into their
 * ClassInfo. An array travels as a userdata holding an ArrayBox, and one shared metatable, kept by
 * reference in the registry, routes indexing, length and printing to the handlers here. A handler
 * first recovers the ArrayBase from stack slot 1, and the two index handlers check the key before
 * any element is touched. PushArray gets the reference of that metatable from VmState.
 */
#include <cxxabi.h>

#include "engine/lua/StackClass.h"

namespace engine::lua::detail {

namespace {

ArrayBase& SelfArray(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (!box || box->kind != BoxKind::Array)
        luaL_error(L, "native array expected, got %s", luaL_typename(L, 1));
    return *static_cast<ArrayBox*>(box)->array;
}

// A 0-based position within the array at stack index 1, or a Lua error.
std::size_t Position(lua_State* L, ArrayBase& array) {
    // Callers have already made sure the key is a number; lua_tonumber would read any other text
    // as 0. With Length 3 the keys 0, 1 and 2 pass, while 3 and -1 raise the error.
    lua_Number n = lua_tonumber(L, 2);
    if (!FitsInteger<std::int64_t>(n) || n < 0 || n >= static_cast<lua_Number>(array.Length()))
        luaL_error(L, "native array index %f out of range (Length %d)", n,
                   static_cast<int>(array.Length()));
    return static_cast<std::size_t>(n);
}

bool IsLengthKey(lua_State* L) {
    // The type test comes first because lua_tolstring would turn a number key into a string in its
    // stack slot.
    if (lua_type(L, 2) != LUA_TSTRING) return false;
    std::size_t size = 0;
    const char* key = lua_tolstring(L, 2, &size);
    return std::string_view(key, size) == "Length";
}

// Element access converts native values; their exceptions become Lua errors.
template <class F>
int Guarded(lua_State* L, F body) {
    try {
        return body();
    } catch (const std::exception& error) {
        lua_pushfstring(L, "native array: %s", error.what());
    } catch (...) {
        // LuaJIT can unwind a Lua error as a foreign exception, which has no C++ type. It has to
        // travel on, or its own message would be replaced by the one below.
        if (!abi::__cxa_current_exception_type()) throw;
        lua_pushliteral(L, "native array: unknown C++ exception");
    }
    // Raised after the handlers are left, so the caught exception is already destroyed when
    // lua_error jumps away.
    return lua_error(L);
}

int ArrayIndex(lua_State* L) {
    ArrayBase& array = SelfArray(L);
    if (lua_type(L, 2) == LUA_TNUMBER) {
        std::size_t position = Position(L, array);
        return Guarded(L, [&] {
            array.PushAt(L, position);
            return 1;
        });
    }
    if (IsLengthKey(L)) {
        lua_pushnumber(L, static_cast<lua_Number>(array.Length()));
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

int ArrayNewIndex(lua_State* L) {
    ArrayBase& array = SelfArray(L);
    if (lua_type(L, 2) != LUA_TNUMBER)
        return luaL_error(L, "native arrays only take numeric indices");
    std::size_t position = Position(L, array);
    return Guarded(L, [&] {
        array.SetAt(L, position, 3);
        return 0;
    });
}

int ArrayLength(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(SelfArray(L).Length()));
    return 1;
}

int ArrayToString(lua_State* L) {
    lua_pushfstring(L, "native array (%d)", static_cast<int>(SelfArray(L).Length()));
    return 1;
}

}  // namespace

int CreateArrayMetatable(lua_State* L) {
    lua_newtable(L);
    const luaL_Reg functions[] = {{"__index", ArrayIndex}, {"__newindex", ArrayNewIndex},
                                  {"__len", ArrayLength},  {"__tostring", ArrayToString},
                                  {"__gc", CollectBox},    {nullptr, nullptr}};
    luaL_register(L, nullptr, functions);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void PushArray(lua_State* L, std::unique_ptr<ArrayBase> array) {
    int meta = VmState::From(L).arrayMetatable();
    // The box is built before the metatable is attached, so __gc can only ever meet a constructed
    // box.
    new (lua_newuserdata(L, sizeof(ArrayBox))) ArrayBox(std::move(array));
    lua_rawgeti(L, LUA_REGISTRYINDEX, meta);
    lua_setmetatable(L, -2);
}

const ClassInfo* ToClass(lua_State* L, int index) {
    if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return nullptr;
    lua_pushliteral(L, "__classinfo");
    lua_rawget(L, -2);
    const void* info = lua_touserdata(L, -1);
    lua_pop(L, 2);
    // Scripts can put any userdata under __classinfo, so the pointer is looked up among the known
    // classes before it is cast.
    if (!info || !VmState::From(L).Knows(info)) return nullptr;
    return static_cast<const ClassInfo*>(info);
}

const ClassInfo& RequireClass(lua_State* L, const void* tag, const std::type_info& type) {
    const ClassInfo* cls = VmState::From(L).FindByTag(tag);
    if (!cls) throw Error("native type " + CxxName(type) + " is not registered with Lua");
    return *cls;
}

}  // namespace engine::lua::detail
