#pragma once

// 64-bit integers for scripts. A Lua number is exact only to 2^53, so these
// travel as LuaJIT boxed integers (int64_t cdata, written 123LL in scripts).

#include <cstdint>
#include <string>

#include "engine/lua/StackFwd.h"

namespace engine::lua {

struct Int64 {
    std::int64_t value = 0;
    bool operator==(const Int64&) const = default;
};

namespace detail {

void PushInt64(lua_State* L, std::int64_t value);
// An int64_t or uint64_t box (the bits as they are), or an integral number
// from -2^63 up to 2^63; none otherwise.
bool ToInt64(lua_State* L, int index, std::int64_t& out);

}  // namespace detail

// Pushed as a boxed int64_t; a boxed int64_t or uint64_t, or an integral
// plain number in range, is accepted.
template <>
struct Stack<Int64> {
    static void Push(lua_State* L, Int64 value) { detail::PushInt64(L, value.value); }
    static bool Is(lua_State* L, int index) {
        std::int64_t ignored = 0;
        return detail::ToInt64(L, index, ignored);
    }
    static Int64 Check(lua_State* L, int index);
    static std::string Name(lua_State*) { return "64-bit integer"; }
};

}  // namespace engine::lua
