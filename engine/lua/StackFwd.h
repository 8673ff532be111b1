#pragma once

#include <string>
#include <type_traits>

#include "engine/lua/Error.h"

struct lua_State;

namespace engine::lua {

// Conversion between a native type and Lua values; specialised in Stack.h,
// StackClass.h and StackRef.h (all included by Lua.h). Each specialisation has
//   static void Push(lua_State*, const T&)       native -> Lua
//   static <T or T&> Check(lua_State*, int)       Lua -> native, throws on mismatch
//   static bool Is(lua_State*, int)               would Check accept it (overloads)
//   static std::string Name(lua_State*)           what Check expects, for messages
template <class T>
struct Stack;

namespace detail {

// Which conversion a parameter, result or argument of type T uses: cv and
// references dropped; pointers to classes keep the pointer, without const.
template <class T>
struct StackSelect {
    using type = Stack<std::remove_cv_t<std::decay_t<T>>>;
};

template <class T>
requires(std::is_pointer_v<std::decay_t<T>>&&
             std::is_class_v<std::remove_pointer_t<std::decay_t<T>>>) struct StackSelect<T> {
    using type = Stack<std::remove_cv_t<std::remove_pointer_t<std::decay_t<T>>>*>;
};

template <class T>
using StackOf = typename StackSelect<T>::type;

template <class T>
void PushArg(lua_State* L, const T& value) {
    StackOf<T>::Push(L, value);
}

template <class R>
R ConvertResult(lua_State* L, int index) {
    try {
        return StackOf<R>::Check(L, index);
    } catch (const ConversionError& error) {
        throw ConversionError(std::string("Lua value: ") + error.what());
    }
}

template <class R>
constexpr bool kIsView =
    std::is_pointer_v<R>&& std::is_same_v<std::remove_cv_t<std::remove_pointer_t<R>>, char>;

}  // namespace detail

}  // namespace engine::lua
